#pragma once
// The network options' share of the document's one-second tick. The alarm
// passes run on the tick thread itself, so a window thread that is busy or
// stalled delays no alarm: the instrument-alarm pass, the blackout alarm,
// the lost-link pass while no blackout alarm stands. The print pass, which
// draws, stays on the GUI thread's tick.
#include <string>

#include "network/DocSignal.h"

namespace PardeloStravon {

class InstrNetOpt;

// Any one thread at a time, never while the network is paused. The
// instrument-alarm and lost-link passes do nothing while periodic reception
// is off; the blackout alarm runs every time. Failures are logged.
void RunAlarmPasses(InstrNetOpt& options, const std::wstring& folder);

// The handler of the document signal on the GUI thread: only a tick
// (address 0, dsTick) runs the print pass.
void RunTickPasses(InstrNetOpt& options, int address, DocSignal signal);

}  // namespace PardeloStravon
