#include "network/schedule/ScheduleClockStep.h"

#include <algorithm>

#include "foundation/core/Clock.h"
#include "foundation/core/Duration.h"
#include "foundation/core/LogChannel.h"
#include "foundation/core/TextConv.h"
#include "foundation/core/TimeStamp.h"

namespace PardeloStravon {
namespace {

// Seconds, and the days and h:mm:ss form where it holds them.
std::wstring StepText(long long seconds) {
  std::wstring text = ToWStr(seconds) + L" s";
  if (seconds <= 16777215) text += L" (" + DurationToText(static_cast<long>(seconds)) + L")";
  return text;
}

}  // namespace

long long ClockStepWatch::Pass(const std::function<long()>& longestPeriod) {
  const std::time_t wall = Now();
  const long long elapsed = ElapsedSeconds();
  const auto last = last_;
  last_ = std::make_pair(wall, elapsed);
  if (!last) return 0;
  const long long step = (static_cast<long long>(wall) - last->first) - (elapsed - last->second);
  if (step < -ClockStepTolerance) {
    ActivityLog << TimeStamp() + L" The wall clock was set back by " + StepText(-step) +
                       L": the periodic actions go back on their grid\n";
    return step;
  }
  if (step > ClockStepTolerance && step > std::max<long long>(longestPeriod(), 0)) {
    // A computer that slept looks the same from here.
    ActivityLog << TimeStamp() + L" The wall clock was set ahead by " + StepText(step) +
                       L" (or the computer slept): the periodic actions missed meanwhile "
                       L"are skipped\n";
    return step;
  }
  return 0;
}

}  // namespace PardeloStravon
