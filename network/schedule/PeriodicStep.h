#pragma once
// One turn of the executor's periodic work: the next answering node, in
// address order, that has a serial action to run gets one settings action
// (h, else y) and one readings action (g, else x). At the end of each walk
// one instrument outside it has its turn: one not heard yet (its first
// visit), or one that failed its last exchange (one attempt of its
// readings when due), so that the failing ones together cost each round
// one exchange at most, whatever their number and their lost-link delay.
// When one of them answers while no instrument did, every failing one is
// tried once, one attempt each, before the walk goes on: the plant comes
// back in about two rounds, not one instrument a round.
#include <string>

#include "network/DocSignal.h"
#include "network/serial/SerialPort.h"

namespace PardeloStravon {

class InstrNetOpt;

// Executor thread. `restart` puts the walk back on the first node; the
// executor sets it at its start and after every pause of the network. True
// when some action of some node ran; false when the walk reached the end of
// the network without work, and the next call starts at the first node.
//
// The walk remembers the address it visited last, never a position in the
// map, so a node erased meanwhile cannot leave it dangling.
bool PeriodicStep(InstrNetOpt& options, const std::wstring& folder, bool restart,
                  const GuiPoster& poster, const SerComm::SerialLogSink* sink);

}  // namespace PardeloStravon
