#pragma once
// A node's link state follows the outcome of every periodic exchange: an
// answer makes it yes_link; a failure starts the lost-link delay and, once
// the delay has run out, counts the link as never made (no_link) or lost
// (lost_link). Those two are left only by an answer. The deadline
// (linkDeadline_) counts on the elapsed clock, never on the wall clock.
#include "foundation/catalogue/Frames.h"
#include "network/nodes/Node.h"
#include "network/serial/MemoryTransactions.h"
#include "network/serial/SerialPort.h"

namespace PardeloStravon {

// Moves the state's link and deadline after one exchange; the clock is read
// at the call.
void NextLinkState(NodeSt& st, bool answered, long lostLinkDelay);

// Whether the link counts as lost: the lost-link delay ran out.
bool IsLinkLost(const NodeSt& st);

// Whether the instrument failed its last exchange: lost, or within its
// lost-link delay (not_yet, int_link).
bool IsLinkFailing(const NodeSt& st);

// Executor: receive the readings (settings) frame of the instrument into
// the values and move the link state of the copy. Whether it answered.
bool ReadingsExchange(const NodeOpt& opt, NodeSt& st, const InstrPars& pars, int address,
                      InstrParValues& values, const SerComm::SerialLogSink* sink,
                      int attempts = SerComm::ReadAttempts);
bool SettingsExchange(const NodeOpt& opt, NodeSt& st, const InstrPars& pars, int address,
                      InstrParValues& values, const SerComm::SerialLogSink* sink,
                      int attempts = SerComm::ReadAttempts);

}  // namespace PardeloStravon
