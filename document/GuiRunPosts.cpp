#include "document/GuiRunPosts.h"

namespace PardeloStravon {

bool GuiRunPosts::Claim() {
  using Clock = std::chrono::steady_clock;
  const Clock::rep now = Clock::now().time_since_epoch().count();
  if (waiting_.exchange(true)) {
    Clock::rep posted = postedAt_.load();
    const Clock::rep repeat = std::chrono::duration_cast<Clock::duration>(Repeat).count();
    // Only one of the threads that find the command stale posts it again.
    if (now - posted < repeat || !postedAt_.compare_exchange_strong(posted, now)) return false;
    return true;
  }
  postedAt_ = now;
  return true;
}

void GuiRunPosts::Running() { waiting_ = false; }

}  // namespace PardeloStravon
