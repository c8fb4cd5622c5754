#pragma once
// The four serial actions of one node (x receive readings, y receive
// settings, g record readings, h record settings). Each starts on the
// executor: it advances the schedule, runs the exchange synchronously on a
// copy of the node's state, stores the link state and the values in the
// node and records them (g, h) at once, stamped with the moment the line
// answered, and posts only the announcement of the outcome (the document
// signal) to the GUI thread: a stalled or dropping window thread delays and
// loses no record.
//
// A completion finds its node again by address and checks that it is still
// the node the action was started for: a node erased meanwhile, or erased
// and added again at the same address, is left alone.
#include <boost/function.hpp>
#include <cstdint>
#include <string>

#include "foundation/catalogue/Frames.h"
#include "network/DocSignal.h"
#include "network/nodes/InstrNet.h"
#include "network/serial/SerialPort.h"

namespace PardeloStravon {

class DocServices;

// Emits the document signal; copied into every completion and called on
// the GUI thread only.
struct ConnFun {
  boost::function<void(int, DocSignal)> fun_;

  void operator()(int address, DocSignal signal) const { fun_(address, signal); }
};

ConnFun MakeConnFun(DocServices& doc);

// One node of a network as an action saw it.
struct NodeRef {
  InstrNet* net_;
  int address_;
  std::uint64_t serial_;
};

NodeRef RefOf(InstrNet& net, int address, const Node& node);
// The node when it is still the one referred to; null otherwise.
Node* FindNode(const NodeRef& ref);

// Executor. True when the action ran (it was due, or asked for at start-up
// while the node holds no values of its kind), whatever the exchange gave.
bool StartX(InstrNet& net, Node& node, int address, const ConnFun& conn, const GuiPoster& poster,
            const SerComm::SerialLogSink* sink);
bool StartY(InstrNet& net, Node& node, int address, const ConnFun& conn, const GuiPoster& poster,
            const SerComm::SerialLogSink* sink);
bool StartG(InstrNet& net, Node& node, int address, const std::wstring& folder,
            const ConnFun& conn, const GuiPoster& poster, const SerComm::SerialLogSink* sink);
bool StartH(InstrNet& net, Node& node, int address, const std::wstring& folder,
            const ConnFun& conn, const GuiPoster& poster, const SerComm::SerialLogSink* sink);

// Executor, for an instrument that does not answer (its link not_yet,
// int_link, no_link or lost_link): one exchange of one attempt, its
// readings action (g, else x) when due, or, for an instrument that reads
// nothing, its settings action (h, else y). Its settings wait until it
// answers again. `forced` runs the action even when it is not due, without
// moving its due time. True when the action ran.
bool StartFailingTry(InstrNet& net, Node& node, int address, const std::wstring& folder,
                     const ConnFun& conn, const GuiPoster& poster,
                     const SerComm::SerialLogSink* sink, bool forced);

}  // namespace PardeloStravon
