/*
 * Walks the broadcast slots and, for each enabled slot whose time has passed, stores its next
 * time, asks its instrument for a broadcast and pauses. A ScopedBroadcastPause swaps the pause
 * function for its lifetime and puts the previous one back when it ends.
 */
#include "network/serial/PressureBroadcast.h"

#include <mutex>

#include "foundation/core/Clock.h"
#include "foundation/core/TextConv.h"
#include "foundation/core/TimeStamp.h"
#include "network/nodes/InstrNetOpt.h"
#include "network/serial/MemoryTransactions.h"

namespace PardeloStravon {
namespace {

std::mutex pauseMutex;
std::function<void(int)> pause = SleepSeconds;

// The function is copied under the lock and called outside it, so a long sleep does not block a
// ScopedBroadcastPause from being made or ended.
void Pause(int seconds) {
  std::function<void(int)> p;
  {
    std::lock_guard<std::mutex> lock(pauseMutex);
    p = pause;
  }
  p(seconds);
}

}  // namespace

ScopedBroadcastPause::ScopedBroadcastPause(std::function<void(int)> p) {
  std::lock_guard<std::mutex> lock(pauseMutex);
  previous_ = pause;
  pause = std::move(p);
}

ScopedBroadcastPause::~ScopedBroadcastPause() {
  std::lock_guard<std::mutex> lock(pauseMutex);
  pause = previous_;
}

void AskPressureBroadcast(InstrNetOpt& options, const SerComm::SerialLogSink* sink) {
  for (int slot = 0; slot < BroadcastSlots; ++slot) {
    const NetOptRecord opt = options.Options();
    if (!opt.periodicBroadcastEn_[slot]) continue;
    const std::time_t now = static_cast<std::time_t>(ElapsedSeconds());
    // Strictly later: with nextBroadcast_ 100 and an interval of 60, second 100 is skipped, and a
    // request at second 101 stores 161.
    if (!(now > options.NetState().nextBroadcast_[slot])) continue;
    // Only this slot's time is stored: the GUI thread owns the alarm fields.
    options.UpdateNetState([&](NetStateRecord& st) {
      st.nextBroadcast_[slot] = static_cast<long>(now + opt.periodicBroadcastInt_[slot]);
    });

    const int address = opt.periodicBroadcastAddr_[slot];
    SerComm::WriteToSink(sink, SerComm::atNotice,
                         L"\n" + TimeStamp() +
                             L" Going to ask broadcasting pressure from instrument nr. " +
                             ToWStr(address) + L" ...\n");
    // The result is not looked at: the completion notice is written and the pause taken whether or
    // not the port opened.
    SerComm::RequestBroadcast(address, sink);
    SerComm::WriteToSink(sink, SerComm::atNotice,
                         TimeStamp() + L" Request for pressure broadcast from instrument nr. " +
                             ToWStr(address) + L" completed.\n");
    Pause(BroadcastPauseSeconds);
  }
}

}  // namespace PardeloStravon
