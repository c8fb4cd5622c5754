/*
 * Moves each node's wall-clock due times back onto their period grid after a clock step back, for
 * one due time, one node or the whole network, and reports whether any moved.
 */
#include "network/nodes/DueTimes.h"

#include "foundation/core/Clock.h"
#include "foundation/core/Duration.h"
#include "network/nodes/InstrNet.h"

namespace PardeloStravon {

bool RebaseDueTime(NoInit<long, 0>& next, long period, long long stepBack) {
  // A period below MinPeriod is raised to it before any comparison.
  if (period < MinPeriod) period = MinPeriod;
  if (stepBack <= 0) return false;
  const std::time_t now = Now();
  const long due = next;
  // Compared without a subtraction that a loaded extreme could overflow.
  if (due <= now) return false;
  const long long ahead = static_cast<long long>(due) - now;
  // With period 600 and stepBack 3600: a due time 2000 s ahead moves (1400 beyond a period), one
  // 500 s ahead stays, and one 5000 s ahead stays as set.
  if (ahead <= period || ahead - period > stepBack) return false;
  next = static_cast<long>(NextPeriodTime(due, period));
  return true;
}

bool RebaseDueTimes(const NodeOpt& opt, NodeSt& st, long long stepBack) {
  bool moved = RebaseDueTime(st.xn_, opt.xs_, stepBack);
  // The call stands before || so every due time is tried even after one has moved.
  moved = RebaseDueTime(st.yn_, opt.ys_, stepBack) || moved;
  moved = RebaseDueTime(st.gn_, opt.gs_, stepBack) || moved;
  moved = RebaseDueTime(st.hn_, opt.hs_, stepBack) || moved;
  moved = RebaseDueTime(st.pn_, opt.ps_, stepBack) || moved;
  moved = RebaseDueTime(st.vn_, opt.vs_, stepBack) || moved;
  return moved;
}

bool RebaseNetworkDueTimes(InstrNet& net, long long stepBack) {
  bool moved = false;
  for (InstrNet::Handle h = net.Begin(); !(h == net.End()); h = net.Next(h)) {
    Node& node = h->second;
    const NodeOpt opt = node.Opt();
    node.UpdateState([&](NodeSt& st) { moved = RebaseDueTimes(opt, st, stepBack) || moved; });
  }
  return moved;
}

}  // namespace PardeloStravon
