#include "network/schedule/LinkStates.h"

#include "foundation/core/Clock.h"
#include "foundation/core/Duration.h"
#include "network/serial/InstrumentOperations.h"

namespace PardeloStravon {
void NextLinkState(NodeSt& st, bool answered, long lostLinkDelay) {
  if (answered) {
    st.link_ = Node::yes_link;
    return;
  }
  const Node::InstrLink link = st.link_;
  const bool answeredBefore = link == Node::yes_link || link == Node::int_link;
  // On the elapsed clock: a step of the wall clock neither loses a healthy
  // link nor keeps a dead one tolerated.
  const std::time_t now = static_cast<std::time_t>(ElapsedSeconds());
  switch (link) {
    case Node::to_check:
    case Node::yes_link:
      st.linkDeadline_ = static_cast<long>(TimePlus(now, lostLinkDelay));
      [[fallthrough]];
    case Node::not_yet:
    case Node::int_link: {
      // A deadline further off than the delay was set under a longer delay
      // than the one the user now asks for.
      const long latest = static_cast<long>(TimePlus(now, lostLinkDelay));
      if (st.linkDeadline_ > latest) st.linkDeadline_ = latest;
      if (now >= st.linkDeadline_)
        st.link_ = answeredBefore ? Node::lost_link : Node::no_link;
      else
        st.link_ = answeredBefore ? Node::int_link : Node::not_yet;
      break;
    }
    case Node::no_link:
    case Node::lost_link:
      break;
  }
}

bool IsLinkLost(const NodeSt& st) {
  return st.link_ == Node::no_link || st.link_ == Node::lost_link;
}

bool IsLinkFailing(const NodeSt& st) {
  return IsLinkLost(st) || st.link_ == Node::not_yet || st.link_ == Node::int_link;
}

bool ReadingsExchange(const NodeOpt& opt, NodeSt& st, const InstrPars& pars, int address,
                      InstrParValues& values, const SerComm::SerialLogSink* sink, int attempts) {
  const bool answered = ReceiveReadings(address, pars, values, sink, attempts);
  NextLinkState(st, answered, opt.lostLinkDelay_);
  return answered;
}

bool SettingsExchange(const NodeOpt& opt, NodeSt& st, const InstrPars& pars, int address,
                      InstrParValues& values, const SerComm::SerialLogSink* sink, int attempts) {
  const bool answered = ReceiveSettings(address, pars, values, sink, attempts);
  NextLinkState(st, answered, opt.lostLinkDelay_);
  return answered;
}

}  // namespace PardeloStravon
