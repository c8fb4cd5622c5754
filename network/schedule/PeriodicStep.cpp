#include "network/schedule/PeriodicStep.h"

#include <algorithm>
#include <climits>
#include <optional>

#include "foundation/core/Clock.h"
#include "network/DocServices.h"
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
// The lost instrument tried last; the next try goes to the one after it.
std::optional<int> lastLostTried;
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

long LongestPeriod(InstrNet& net) {
  long longest = 0;
  EachPeriod(net, [&](long period, bool) { longest = std::max(longest, period); });
  return longest;
}

// 0 when no node records.
long ShortestRecording(InstrNet& net) {
  long shortest = LONG_MAX;
  EachPeriod(net, [&](long period, bool records) {
    if (records) shortest = std::min(shortest, period);
  });
  return shortest == LONG_MAX ? 0 : shortest;
}

// One try of the next lost instrument, in address order round the network,
// that has its turn.
bool TryOneLost(InstrNetOpt& options, const std::wstring& folder, const GuiPoster& poster,
                const SerComm::SerialLogSink* sink) {
  InstrNet& net = options.Network();
  const ConnFun conn = MakeConnFun(*options.Doc());
  const auto tryFrom = [&](InstrNet::Handle h, std::optional<int> upTo) {
    for (; !(h == net.End()) && !(upTo && h->first > *upTo); h = net.Next(h)) {
      Node& node = h->second;
      if (!IsLinkLost(node.State())) continue;
      const long long start = ElapsedSeconds();
      const bool ran = StartLostTry(net, node, h->first, folder, conn, poster, sink);
      if (!ran) continue;
      rounds.NodeCost(h->first, ElapsedSeconds() - start);
      lastLostTried = h->first;
      return true;
    }
    return false;
  };
  const std::optional<int> last = lastLostTried;
  return tryFrom(NextAfter(net, last), std::nullopt) ||
         (last && tryFrom(net.Begin(), last));
}

}  // namespace

bool PeriodicStep(InstrNetOpt& options, const std::wstring& folder, bool restart,
                  const GuiPoster& poster, const SerComm::SerialLogSink* sink) {
  if (restart) lastVisited.reset();
  InstrNet& net = options.Network();
  clockSteps.Pass([&net] { return LongestPeriod(net); });
  if (!lastVisited) rounds.Begin();
  for (;;) {
    const InstrNet::Handle h = NextAfter(net, lastVisited);
    if (h == net.End()) {
      lastVisited.reset();
      // A lost instrument has the line once per round, so that its time-outs
      // never come between the answering ones and their turns.
      const bool tried = TryOneLost(options, folder, poster, sink);
      rounds.End(ShortestRecording(net));
      return tried;
    }
    const int address = h->first;
    Node& node = h->second;
    lastVisited = address;
    RebaseSerialTimes(node);
    if (IsLinkLost(node.State())) continue;

    const long long start = ElapsedSeconds();
    const ConnFun conn = MakeConnFun(*options.Doc());
    const bool settings = StartH(net, node, address, folder, conn, poster, sink) ||
                          StartY(net, node, address, conn, poster, sink);
    const bool readings = StartG(net, node, address, folder, conn, poster, sink) ||
                          StartX(net, node, address, conn, poster, sink);
    if (settings || readings) {
      rounds.NodeCost(address, ElapsedSeconds() - start);
      return true;
    }
  }
}

}  // namespace PardeloStravon
