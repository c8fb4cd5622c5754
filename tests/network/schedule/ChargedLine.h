#pragma once
// The test's clock following the line as the real one would: every request
// costs the real line about a second (a silent one its time-out, an answer
// shorter than the longest record the gap that ends the read), and a turn
// without work is the executor's one-second pause. A loaded machine then
// changes nothing in the plant's minutes.
#include <cstddef>
#include <string>

#include "foundation/core/Clock.h"
#include "network/nodes/InstrNetOpt.h"
#include "network/schedule/PeriodicStep.h"
#include "tests/support/LineFixture.h"

namespace NetworkTest {

class ChargedLine {
 public:
  ChargedLine(const SinkRecorder& rec, PardeloStravon::TestClock& clock) : rec_(rec), clock_(clock) {}

  // A second for every request sent since the last call.
  void Charge() {
    const auto& texts = rec_.Texts();
    for (; seen_ < texts.size(); ++seen_)
      if (texts[seen_].second == L"sent, now waiting for \":\" ... ") clock_.Advance(1);
  }

  // One turn of the executor's periodic step.
  void Step(PardeloStravon::InstrNetOpt& options, const std::wstring& folder,
            const PardeloStravon::GuiPoster& poster) {
    if (!PardeloStravon::PeriodicStep(options, folder, restart_, poster, rec_.Sink())) clock_.Advance(1);
    restart_ = false;
    Charge();
  }

 private:
  const SinkRecorder& rec_;
  PardeloStravon::TestClock& clock_;
  std::size_t seen_ = 0;
  bool restart_ = true;
};

}  // namespace NetworkTest
