#include "network/schedule/ScheduleRounds.h"

#include "foundation/core/Clock.h"
#include "foundation/core/LogChannel.h"
#include "foundation/core/TextConv.h"
#include "foundation/core/TimeStamp.h"

namespace PardeloStravon {

void RoundWatch::Begin() {
  start_ = ElapsedSeconds();
  costliest_ = 0;
  cost_ = -1;
}

void RoundWatch::NodeCost(int address, long long seconds) {
  if (seconds <= cost_) return;
  cost_ = seconds;
  costliest_ = address;
}

void RoundWatch::End(long shortestRecording) {
  if (!start_) return;
  const long long took = ElapsedSeconds() - *start_;
  start_.reset();
  const bool tooLong = shortestRecording > 0 && took > shortestRecording && cost_ >= 0;
  if (!tooLong) {
    longRounds_ = 0;
    if (reported_)
      ActivityLog << TimeStamp() + L" A round of the periodic schedule fits again in the "
                                   L"shortest recording interval\n";
    reported_.reset();
    return;
  }
  if (++longRounds_ < 2 || reported_ == costliest_) return;
  reported_ = costliest_;
  ActivityLog << TimeStamp() + L" A round of the periodic schedule took " + ToWStr(took) +
                     L" s, longer than the shortest recording interval of " +
                     ToWStr(shortestRecording) + L" s; instrument nr. " + ToWStr(costliest_) +
                     L" cost " + ToWStr(cost_) + L" s of it\n";
}

}  // namespace PardeloStravon
