#include "network/schedule/PeriodicActions.h"

#include <exception>

#include "foundation/catalogue/InstrTable.h"
#include "foundation/core/Clock.h"
#include "foundation/core/LogChannel.h"
#include "foundation/core/TextConv.h"
#include "foundation/core/TimeStamp.h"
#include "network/DocServices.h"
#include "network/schedule/ExchangeHook.h"
#include "network/schedule/LinkStates.h"
#include "network/schedule/RecordingFiles.h"
#include "network/schedule/Schedule.h"
#include "network/serial/MemoryTransactions.h"
#include "network/threads/SerialExecutor.h"

namespace PardeloStravon {
namespace {

// What tells the four actions apart.
struct Action {
  const wchar_t* start;     // the function's name for the error log
  bool readings;            // x, g: the readings frame; y, h: the settings frame
  bool records;             // g, h: the values go to the recording file
  bool (*due)(const NodeOpt&, const NodeSt&);
  void (*advance)(const NodeOpt&, NodeSt&);
  void (*advanceBase)(const NodeOpt&, NodeSt&);  // g and h move x and y along
  bool (*atStartup)(const NodeOpt&);
  DocSignal ok;
  DocSignal ko;
};

const Action X{L"StartX()", true, false, DueX, AdvanceX, nullptr,
               [](const NodeOpt& o) { return o.act_ && o.xr_ && o.xt_; }, dsRxOk, dsRxKo};
const Action Y{L"StartY()", false, false, DueY, AdvanceY, nullptr,
               [](const NodeOpt& o) { return o.act_ && o.yr_ && o.yt_; }, dsRyOk, dsRyKo};
const Action G{L"StartG()", true, true, DueG, AdvanceG, AdvanceX,
               [](const NodeOpt& o) { return o.act_ && o.gr_ && o.gt_; }, dsRgOk, dsRgKo};
const Action H{L"StartH()", false, true, DueH, AdvanceH, AdvanceY,
               [](const NodeOpt& o) { return o.act_ && o.hr_ && o.ht_; }, dsRhOk, dsRhKo};

void LogFailure(const wchar_t* function, int address, const std::exception& e) {
  ErrorLog << TimeStamp() + L" Error in " + function + L" for instrument nr. " + ToWStr(address) +
                  L": " + ToWide(e.what())
           << std::endl;
}

// How an action takes the line: an answering or unknown instrument its
// full attempts and its at-start-up rule; a failing one a single attempt
// when due, or, forced, at once without moving its due time.
enum class Try { normal, failing, forced };

bool Enabled(const Action& a, const NodeOpt& o) {
  if (!o.act_) return false;
  if (&a == &X) return o.xr_;
  if (&a == &Y) return o.yr_;
  if (&a == &G) return o.gr_;
  return o.hr_;
}

// Advances the schedule when the action is due; whether it is to run. A
// failing instrument is asked only when due: the at-start-up rule would ask
// it at every visit.
bool TakeTurn(const Action& a, Node& node, Try how) {
  const NodeOpt opt = node.Opt();
  bool due = false;
  node.UpdateState([&](NodeSt& st) {
    due = a.due(opt, st);
    if (!due) return;
    a.advance(opt, st);
    if (a.advanceBase) a.advanceBase(opt, st);
  });
  if (due) return true;
  if (how == Try::forced) return Enabled(a, opt);
  return how == Try::normal && a.atStartup(opt) &&
         !(a.readings ? node.HasReadings() : node.HasSettings());
}

// Stores the outcome in the node and records it, on the thread that
// completed the exchange: neither waits for the window thread. Whether the
// action succeeded, its record included.
bool Settle(const Action& a, Node& node, int address, const NodeSt& st, const InstrPars& pars,
            const std::wstring& folder, const InstrParValues& values, bool ok,
            std::time_t readAt) {
  node.UpdateState([&](NodeSt& own) {
    own.link_ = st.link_;
    own.linkDeadline_ = st.linkDeadline_;
  });
  if (!ok) return false;
  try {
    if (a.readings) {
      node.LatestReadings(values);
      if (a.records) return RegisterReadings(address, pars, values, folder, readAt);
    } else {
      node.LatestSettings(values);
      if (a.records) return RegisterSettings(address, pars, values, folder, readAt);
    }
  } catch (const std::exception& e) {
    LogFailure(a.start, address, e);
    return false;
  }
  return true;
}

// GUI thread: only the announcement; a node gone meanwhile hears nothing.
void Announce(const Action& a, const NodeRef& ref, const ConnFun& conn, bool done) {
  if (!FindNode(ref)) return;
  conn(ref.address_, done ? a.ok : a.ko);
}

bool Start(const Action& a, InstrNet& net, Node& node, int address, const std::wstring& folder,
           const ConnFun& conn, const GuiPoster& poster, const SerComm::SerialLogSink* sink,
           Try how = Try::normal) {
  if (!TakeTurn(a, node, how)) return false;

  const InstrPars all = node.Type().Pars();
  const InstrPars pars = a.readings ? ReadablePars(all) : SettablePars(all);
  InstrParValues values = DefaultValues(pars);
  NodeSt st = node.State();
  const NodeOpt& opt = node.Opt();
  bool ok = false;
  try {
    // A failing instrument gets one attempt: its full time-outs, at every
    // turn, are what the answering instruments would wait for.
    const int attempts = how == Try::normal ? SerComm::ReadAttempts : 1;
    ok = a.readings ? ReadingsExchange(opt, st, pars, address, values, sink, attempts)
                    : SettingsExchange(opt, st, pars, address, values, sink, attempts);
  } catch (const std::exception& e) {
    // The node still hears of the failure and its link state follows it.
    LogFailure(a.start, address, e);
    NextLinkState(st, false, opt.lostLinkDelay_);
  }
  // A read given up because the document closes is no failure of the
  // instrument's link: nothing of it is told.
  if (!ok && SerComm::ReadsCut()) return true;
  // The reading's time is when the line answered it.
  const std::time_t readAt = Now();
  AfterExchange(address);
  // An executor the watchdog gave up on leaves the node to its successor:
  // the check and the store are one step against the retirement.
  bool done = false;
  if (!UnlessRetired([&] { done = Settle(a, node, address, st, pars, folder, values, ok, readAt); }))
    return true;
  const NodeRef ref = RefOf(net, address, node);
  const Action* action = &a;
  // What the window thread still gets is display work: a task it drops
  // loses no record and no link state.
  poster([=] { Announce(*action, ref, conn, done); });
  return true;
}

}  // namespace

ConnFun MakeConnFun(DocServices& doc) {
  return ConnFun{[&doc](int address, DocSignal signal) { doc.EmitDocSignal(address, signal); }};
}

NodeRef RefOf(InstrNet& net, int address, const Node& node) {
  return NodeRef{&net, address, node.Serial()};
}

Node* FindNode(const NodeRef& ref) {
  if (!ref.net_->IsPresent(ref.address_)) return nullptr;
  Node& node = ref.net_->GetPresent(ref.address_);
  return node.Serial() == ref.serial_ ? &node : nullptr;
}

bool StartX(InstrNet& net, Node& node, int address, const ConnFun& conn, const GuiPoster& poster,
            const SerComm::SerialLogSink* sink) {
  return Start(X, net, node, address, L"", conn, poster, sink);
}

bool StartY(InstrNet& net, Node& node, int address, const ConnFun& conn, const GuiPoster& poster,
            const SerComm::SerialLogSink* sink) {
  return Start(Y, net, node, address, L"", conn, poster, sink);
}

bool StartG(InstrNet& net, Node& node, int address, const std::wstring& folder,
            const ConnFun& conn, const GuiPoster& poster, const SerComm::SerialLogSink* sink) {
  return Start(G, net, node, address, folder, conn, poster, sink);
}

bool StartH(InstrNet& net, Node& node, int address, const std::wstring& folder,
            const ConnFun& conn, const GuiPoster& poster, const SerComm::SerialLogSink* sink) {
  return Start(H, net, node, address, folder, conn, poster, sink);
}

bool StartFailingTry(InstrNet& net, Node& node, int address, const std::wstring& folder,
                     const ConnFun& conn, const GuiPoster& poster,
                     const SerComm::SerialLogSink* sink, bool forced) {
  const NodeOpt opt = node.Opt();
  const Try how = forced ? Try::forced : Try::failing;
  if (opt.gr_ || opt.xr_)
    return Start(G, net, node, address, folder, conn, poster, sink, how) ||
           Start(X, net, node, address, L"", conn, poster, sink, how);
  return Start(H, net, node, address, folder, conn, poster, sink, how) ||
         Start(Y, net, node, address, L"", conn, poster, sink, how);
}

}  // namespace PardeloStravon
