#include "network/schedule/PeriodicStep.h"

#include <algorithm>
#include <climits>
#include <optional>

#include "foundation/core/Clock.h"
#include "network/DocServices.h"
#include "network/nodes/DueTimes.h"
#include "network/nodes/InstrNetOpt.h"
#include "network/schedule/LinkStates.h"
#include "network/schedule/PeriodicActions.h"
#include "network/schedule/Schedule.h"
#include "network/schedule/ScheduleClockStep.h"
#include "network/schedule/ScheduleRounds.h"

namespace PardeloStravon {
namespace {

// Executor thread only. Empty: at the first node.
std::optional<int> lastVisited;
// The instrument tried last outside the walk; the next try goes to the one
// after it.
std::optional<int> lastOutsideTried;
// After the line answered again from silence: every failing instrument is
// tried once, in address order, before the walk goes on. Empty while no
// such round runs; else the address tried last in it (INT_MIN before the
// first).
std::optional<int> returnRound;
// An answering instrument was just found silent, and none answered since:
// the line may be down as a whole, and the next answering one gets one
// attempt instead of its full attempts, so that a cut of the whole line is
// known within one attempt per instrument.
bool lineFoundSilent = false;
ClockStepWatch clockSteps;
RoundWatch rounds;

// The first node after the address, or the first node at all.
InstrNet::Handle NextAfter(InstrNet& net, const std::optional<int>& after) {
  InstrNet::Handle h = net.Begin();
  if (after) {
    while (!(h == net.End()) && h->first <= *after) h = net.Next(h);
  }
  return h;
}

// Over the enabled actions of the active nodes.
template <typename Pick>
void EachPeriod(InstrNet& net, Pick pick) {
  for (InstrNet::Handle h = net.Begin(); !(h == net.End()); h = net.Next(h)) {
    const NodeOpt& o = h->second.Opt();
    if (!o.act_) continue;
    for (const auto& [on, period, records] :
         {std::tuple{o.xr_.get(), o.xs_.get(), false}, std::tuple{o.yr_.get(), o.ys_.get(), false},
          std::tuple{o.gr_.get(), o.gs_.get(), true}, std::tuple{o.hr_.get(), o.hs_.get(), true},
          std::tuple{o.pr_.get(), o.ps_.get(), false}, std::tuple{o.vr_.get(), o.vs_.get(), false}})
      if (on) pick(period, records);
  }
}

// 0 when no node records.
long ShortestRecording(InstrNet& net) {
  long shortest = LONG_MAX;
  EachPeriod(net, [&](long period, bool records) {
    if (records) shortest = std::min(shortest, period);
  });
  return shortest == LONG_MAX ? 0 : shortest;
}

bool Answering(const Node& node) { return node.State().link_ == Node::yes_link; }

// No instrument that takes part answers: the line (or the port) is down as
// a whole, or every instrument failed.
bool NoneAnswers(InstrNet& net) {
  bool any = false;
  for (InstrNet::Handle h = net.Begin(); !(h == net.End()); h = net.Next(h)) {
    if (!h->second.Opt().act_) continue;
    if (!IsLinkFailing(h->second.State())) return false;
    any = true;
  }
  return any;
}

// One visit of an instrument: its settings action (h, else y), then its
// readings action (g, else x), at one attempt once the settings found it
// silent.
bool Visit(InstrNet& net, Node& node, int address, const std::wstring& folder,
           const ConnFun& conn, const GuiPoster& poster, const SerComm::SerialLogSink* sink) {
  const bool settings = StartH(net, node, address, folder, conn, poster, sink) ||
                        StartY(net, node, address, conn, poster, sink);
  const bool readings = IsLinkFailing(node.State())
                            ? StartFailingTry(net, node, address, folder, conn, poster, sink, false)
                            : StartG(net, node, address, folder, conn, poster, sink) ||
                                  StartX(net, node, address, conn, poster, sink);
  return settings || readings;
}

// A visit of an answering instrument while the line was just found silent:
// one attempt of its readings when due (its settings wait for its answer).
bool VisitAnswering(InstrNet& net, Node& node, int address, const std::wstring& folder,
                    const ConnFun& conn, const GuiPoster& poster,
                    const SerComm::SerialLogSink* sink) {
  const bool ran = lineFoundSilent
                       ? StartFailingTry(net, node, address, folder, conn, poster, sink, false)
                       : Visit(net, node, address, folder, conn, poster, sink);
  if (ran) lineFoundSilent = IsLinkFailing(node.State());
  return ran;
}

// A try outside the walk: an instrument that answered costs the round as
// itself, the silent ones as one cause, whichever had its turn.
void Cost(const Node& node, int address, long long seconds) {
  if (Answering(node))
    rounds.NodeCost(address, seconds);
  else
    rounds.FailingCost(seconds);
}

// One try of the next instrument outside the walk (not heard yet, or
// failing), in address order round the network, that has its turn. These
// take one such try per round, so their time-outs never come between the
// answering instruments and their turns.
bool TryOneOutside(InstrNetOpt& options, const std::wstring& folder, const GuiPoster& poster,
                   const SerComm::SerialLogSink* sink) {
  InstrNet& net = options.Network();
  const ConnFun conn = MakeConnFun(*options.Doc());
  const auto tryFrom = [&](InstrNet::Handle h, std::optional<int> upTo) {
    for (; !(h == net.End()) && !(upTo && h->first > *upTo); h = net.Next(h)) {
      Node& node = h->second;
      if (Answering(node)) continue;
      const bool unknown = node.State().link_ == Node::to_check;
      const bool silentLine = !unknown && NoneAnswers(net);
      const long long start = ElapsedSeconds();
      const bool ran = unknown ? Visit(net, node, h->first, folder, conn, poster, sink)
                               : StartFailingTry(net, node, h->first, folder, conn, poster, sink, false);
      if (!ran) continue;
      Cost(node, h->first, ElapsedSeconds() - start);
      lastOutsideTried = h->first;
      if (Answering(node)) lineFoundSilent = false;
      // The line is back: the others need not wait one round each.
      if (silentLine && Answering(node)) returnRound = INT_MIN;
      return true;
    }
    return false;
  };
  const std::optional<int> last = lastOutsideTried;
  return tryFrom(NextAfter(net, last), std::nullopt) || (last && tryFrom(net.Begin(), last));
}

// The next try of the round after the line's return; false once every
// failing instrument had its one attempt.
bool TryNextAfterReturn(InstrNetOpt& options, const std::wstring& folder, const GuiPoster& poster,
                        const SerComm::SerialLogSink* sink) {
  InstrNet& net = options.Network();
  const ConnFun conn = MakeConnFun(*options.Doc());
  for (InstrNet::Handle h = NextAfter(net, *returnRound); !(h == net.End()); h = net.Next(h)) {
    returnRound = h->first;
    Node& node = h->second;
    if (!IsLinkFailing(node.State())) continue;
    const long long start = ElapsedSeconds();
    if (!StartFailingTry(net, node, h->first, folder, conn, poster, sink, true)) continue;
    Cost(node, h->first, ElapsedSeconds() - start);
    if (Answering(node)) lineFoundSilent = false;
    return true;
  }
  returnRound.reset();
  return false;
}

}  // namespace

bool PeriodicStep(InstrNetOpt& options, const std::wstring& folder, bool restart,
                  const GuiPoster& poster, const SerComm::SerialLogSink* sink) {
  if (restart) {
    lastVisited.reset();
    lastOutsideTried.reset();
  }
  InstrNet& net = options.Network();
  // Due times go back on their grid only when the wall clock was seen to
  // go back: one typed far ahead keeps its value at every visit.
  const long long step = clockSteps.Pass();
  if (step < 0) RebaseNetworkDueTimes(net, -step + ClockStepTolerance);
  if (!lastVisited) rounds.Begin(ShortestRecording(net));
  if (returnRound && TryNextAfterReturn(options, folder, poster, sink)) return true;
  for (;;) {
    const InstrNet::Handle h = NextAfter(net, lastVisited);
    if (h == net.End()) {
      lastVisited.reset();
      const bool tried = TryOneOutside(options, folder, poster, sink);
      rounds.End();
      return tried;
    }
    const int address = h->first;
    Node& node = h->second;
    lastVisited = address;
    if (!Answering(node)) continue;

    const long long start = ElapsedSeconds();
    const ConnFun conn = MakeConnFun(*options.Doc());
    if (VisitAnswering(net, node, address, folder, conn, poster, sink)) {
      rounds.NodeCost(address, ElapsedSeconds() - start);
      // The answering instruments that fell due meanwhile come before the
      // next one that may fail.
      if (IsLinkFailing(node.State())) lastVisited.reset();
      return true;
    }
  }
}

}  // namespace PardeloStravon
