#pragma once
// Due times are wall-clock seconds. One set before the wall clock went back
// (a time service stepping it, a hand correction, a flat clock battery)
// lies far ahead of now, and its action would wait out the whole step. Such
// a due time is put back on its grid (the first point of next + k x period
// not before now), but only when a step back was seen, and only a due time
// the step pushed more than a period ahead: one the user typed days ahead
// ("Next recording", "Next print") keeps its value.
#include "network/nodes/Node.h"

namespace PardeloStravon {

class InstrNet;

// True when the due time was moved: it lies more than a period ahead of
// now, and no further than a period plus `stepBack` seconds.
bool RebaseDueTime(NoInit<long, 0>& next, long period, long long stepBack);

// All six of a node; true when one moved.
bool RebaseDueTimes(const NodeOpt& opt, NodeSt& st, long long stepBack);

// Every node of the network, each under its record lock; true when a due
// time moved.
bool RebaseNetworkDueTimes(InstrNet& net, long long stepBack);

}  // namespace PardeloStravon
