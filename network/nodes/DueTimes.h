#pragma once
// Due times are wall-clock seconds. One set before the wall clock went back
// (a time service stepping it, a hand correction, a flat clock battery)
// lies far ahead of now, and its action would wait out the whole step. Such
// a due time is put back on its grid: the first point of next + k x period
// not before now. A due time at most one period ahead is already on it.
#include "network/nodes/Node.h"

namespace PardeloStravon {

// True when the due time was moved.
bool RebaseDueTime(NoInit<long, 0>& next, long period);

// The executor's four (x, y, g, h); true when one moved.
bool RebaseSerialDueTimes(const NodeOpt& opt, NodeSt& st);

// All six, as a loaded document holds them.
void RebaseDueTimes(const NodeOpt& opt, NodeSt& st);

}  // namespace PardeloStravon
