/*
 * Compares the wall clock with the elapsed clock at each schedule pass to find a step of the wall
 * clock, and logs any step beyond the tolerance. A document saved while the clock stood ahead has
 * its due times moved back when it is loaded.
 */
#include "network/schedule/ScheduleClockStep.h"

#include "foundation/core/Clock.h"
#include "foundation/core/Duration.h"
#include "foundation/core/LogChannel.h"
#include "foundation/core/TextConv.h"
#include "foundation/core/TimeStamp.h"
#include "network/nodes/DueTimes.h"

namespace PardeloStravon {
namespace {

// Seconds, and the days and h:mm:ss form where it holds them.
std::wstring StepText(long long seconds) {
  std::wstring text = ToWStr(seconds) + L" s";
  // Larger steps are given in seconds alone.
  if (seconds <= 16777215) text += L" (" + DurationToText(static_cast<long>(seconds)) + L")";
  return text;
}

}  // namespace

long long ClockStepWatch::Pass() {
  const std::time_t wall = Now();
  const long long elapsed = ElapsedSeconds();
  const auto last = last_;
  last_ = std::make_pair(wall, elapsed);
  if (!last) return 0;
  // A step is how much the wall clock moved beyond the elapsed time. Example: with a previous pass
  // at (1000, 50) and this one at (990, 60), the step is -10 - 10 = -20, which is below -5, so it
  // is logged and -20 is returned.
  const long long step = (static_cast<long long>(wall) - last->first) - (elapsed - last->second);
  if (step < -ClockStepTolerance) {
    ActivityLog << TimeStamp() + L" The wall clock was set back by " + StepText(-step) +
                       L": the periodic actions go back on their grid\n";
    return step;
  }
  if (step > ClockStepTolerance) {
    // A computer that slept looks the same from here.
    ActivityLog << TimeStamp() + L" The wall clock was set ahead by " + StepText(step) +
                       L" (or the computer slept): the periodic actions missed meanwhile "
                       L"are skipped\n";
    return step;
  }
  return 0;
}

bool RebaseLoadedDueTimes(InstrNet& net, std::time_t savedAt) {
  // Example: a file saved 3600 s ahead of now gives ahead = 3600, and the due times are rebased by
  // 3605. This adds the tolerance in the same way as the rebase after a clock set back.
  const long long ahead = static_cast<long long>(savedAt) - Now();
  if (ahead <= ClockStepTolerance) return false;
  ActivityLog << TimeStamp() + L" The document was saved with the wall clock " + StepText(ahead) +
                     L" ahead of now: the periodic actions go back on their grid\n";
  RebaseNetworkDueTimes(net, ahead + ClockStepTolerance);
  return true;
}

}  // namespace PardeloStravon
