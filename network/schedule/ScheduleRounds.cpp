#include "network/schedule/ScheduleRounds.h"

#include "foundation/core/Clock.h"
#include "foundation/core/LogChannel.h"
#include "foundation/core/TextConv.h"
#include "foundation/core/TimeStamp.h"

namespace PardeloStravon {
namespace {

// Costs are differences of whole seconds of the elapsed clock: two equal
// exchanges may differ by one.
constexpr long long Resolution = 1;

}  // namespace

void RoundWatch::Begin(long shortestRecording) {
  start_ = ElapsedSeconds();
  shortest_ = shortestRecording;
  costliest_.reset();
  cost_ = -1;
  failingCost_ = 0;
  reportedCost_ = -1;
}

void RoundWatch::NodeCost(int address, long long seconds) { Cost(Cause{false, address}, seconds); }

void RoundWatch::FailingCost(long long seconds) {
  failingCost_ += seconds;
  Cost(Cause{true, 0}, failingCost_);
}

void RoundWatch::Cost(const Cause& cause, long long seconds) {
  if (!start_) return;
  if (seconds > cost_) {
    cost_ = seconds;
    costliest_ = cause;
  }
  if (reported_ == cause && seconds > reportedCost_) reportedCost_ = seconds;
  // The first long round is told while it runs: a round of many silent
  // instruments may take an hour.
  const long long took = ElapsedSeconds() - *start_;
  if (!reported_ && shortest_ > 0 && took > shortest_) Report(*costliest_, cost_, took, true);
}

void RoundWatch::End() {
  if (!start_) return;
  const long long took = ElapsedSeconds() - *start_;
  start_.reset();
  const bool tooLong = shortest_ > 0 && took > shortest_ && costliest_;
  if (!tooLong) {
    if (reported_)
      ActivityLog << TimeStamp() + L" A round of the periodic schedule fits again in the "
                                   L"shortest recording interval\n";
    reported_.reset();
    return;
  }
  if (!reported_) {
    Report(*costliest_, cost_, took, false);
    return;
  }
  // The cause named stays while another does not clearly cost more: at
  // least twice as much, beyond the clock's resolution.
  if (2 * (reportedCost_ + Resolution) >= cost_) return;
  Report(*costliest_, cost_, took, false);
}

void RoundWatch::Report(const Cause& cause, long long cost, long long took, bool inProgress) {
  reported_ = cause;
  reportedCost_ = cost;
  const std::wstring length = inProgress ? L" has taken " + ToWStr(took) + L" s so far"
                                         : L" took " + ToWStr(took) + L" s";
  const std::wstring who = cause.failing ? std::wstring(L"the tries of instruments that do not answer")
                                         : L"instrument nr. " + ToWStr(cause.address);
  ActivityLog << TimeStamp() + L" A round of the periodic schedule" + length +
                     L", longer than the shortest recording interval of " + ToWStr(shortest_) +
                     L" s; " + who + L" cost " + ToWStr(cost) + L" s of it\n";
}

}  // namespace PardeloStravon
