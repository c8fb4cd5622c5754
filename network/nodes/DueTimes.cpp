#include "network/nodes/DueTimes.h"

#include "foundation/core/Clock.h"
#include "foundation/core/Duration.h"

namespace PardeloStravon {

bool RebaseDueTime(NoInit<long, 0>& next, long period) {
  if (period < MinPeriod) period = MinPeriod;
  const std::time_t now = Now();
  const long due = next;
  // Compared without a subtraction that a loaded extreme could overflow.
  if (due <= now || due - now <= period) return false;
  next = static_cast<long>(NextPeriodTime(due, period));
  return true;
}

bool RebaseSerialDueTimes(const NodeOpt& opt, NodeSt& st) {
  bool moved = RebaseDueTime(st.xn_, opt.xs_);
  moved = RebaseDueTime(st.yn_, opt.ys_) || moved;
  moved = RebaseDueTime(st.gn_, opt.gs_) || moved;
  moved = RebaseDueTime(st.hn_, opt.hs_) || moved;
  return moved;
}

void RebaseDueTimes(const NodeOpt& opt, NodeSt& st) {
  RebaseSerialDueTimes(opt, st);
  RebaseDueTime(st.pn_, opt.ps_);
  RebaseDueTime(st.vn_, opt.vs_);
}

}  // namespace PardeloStravon
