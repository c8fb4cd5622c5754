// A line where most instruments of the document do not answer: removed
// ones left in the document, a cut segment. The answering instruments keep
// their recording interval; the silent ones reach their lost state and are
// then tried once per their own interval, with one attempt.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <vector>

#include "foundation/core/LogChannel.h"
#include "network/schedule/PeriodicStep.h"
#include "network/schedule/RecordingFiles.h"
#include "tests/network/schedule/ChargedLine.h"
#include "tests/network/schedule/ScheduleFixture.h"
#include "tests/support/LineFixture.h"
#include "tests/support/LogCapture.h"

using namespace PardeloStravon;

namespace {

constexpr int Instruments = 23;
constexpr int Answering = 3;        // addresses 1 to 3; 4 to 23 are silent
constexpr long Interval = 10;       // every instrument records its readings
constexpr long SilentInterval = 120;
constexpr long Window = 120;        // seconds of the test's clock

Simulator::Options PacedInstruments() {
  Simulator::Options o;
  o.paced = true;  // at the line's 960 characters a second
  return o;
}

// The test's clock follows the line as the real one would: every request
// costs the real line about a second (a silent one its time-out, an answer
// shorter than the longest record the gap that ends the read), and a turn
// without work is the executor's one-second pause. So a loaded machine
// changes nothing in the plant's two minutes.
class SilentNeighboursTest : public NetworkTest::ScheduleFixture {
 protected:
  SilentNeighboursTest() : line_(PacedInstruments()) {
    SetRx(true);
    for (int a = 1; a <= Instruments; ++a) {
      Node& node = Add(a);
      NodeOpt opt = node.Opt();
      opt.xr_ = opt.yr_ = opt.hr_ = false;  // records its readings, nothing else
      opt.gs_ = a <= Answering ? Interval : SilentInterval;
      opt.lostLinkDelay_ = 0;
      node.SetOpt(opt);
      if (a <= Answering) sim_.SetReadingsFrame(a, VUC(FrameLength(ReadablePars(node.Type().Pars()))));
    }
    poster_ = [this](const GuiTask& task) {
      lineClock_.Charge();
      inner_(task);
    };
  }

  // One turn of the executor; the completions run at once, so each record
  // carries the time its reading completed.
  void Turn() {
    lineClock_.Step(Opt(), Folder(), poster_);
    const std::time_t now = Now();
    for (const auto& [address, signal] : RunTasks())
      if (signal == dsRgOk) recorded_[address].push_back(now);
  }

  int RecordedLines(int address) {
    const auto path = folder_.Dir().Path() / MasterLogName(address);
    if (!std::filesystem::exists(path)) return 0;
    std::istringstream lines(TestSupport::ReadFileBytes(path));
    int n = 0;
    for (std::string line; std::getline(lines, line);) ++n;
    return n;
  }

  NetworkTest::SimulatedLine line_;
  Simulator::InstrumentSimulator& sim_ = line_.Sim();
  NetworkTest::SinkRecorder rec_;
  GuiPoster inner_ = doc_.GetGuiPoster();
  NetworkTest::ChargedLine lineClock_{rec_, clock_};
  std::map<int, std::vector<std::time_t>> recorded_;
};

}  // namespace

TEST_F(SilentNeighboursTest, ThreeOfTwentyThreeAnswer_TheyKeepTheirIntervalAndTheSilentAreTriedOncePerTheirs) {
  TestSupport::LogCapture activity(ActivityLog);

  // The first round asks every silent instrument with the full time-outs;
  // a lost-link delay of 0 makes the first failure final: never answered.
  while (recorded_.empty() || Net().GetPresent(Instruments).State().link_ == Node::to_check) Turn();
  for (int a = Answering + 1; a <= Instruments; ++a)
    EXPECT_EQ(Net().GetPresent(a).State().link_, Node::no_link) << "instrument " << a;

  // Two minutes from here on.
  recorded_.clear();
  std::map<int, int> requestsBefore;
  for (int a = Answering + 1; a <= Instruments; ++a) requestsBefore[a] = sim_.Requests(a);
  const std::time_t start = Now();
  while (Now() < start + Window) Turn();

  for (int a = 1; a <= Answering; ++a) {
    const std::vector<std::time_t>& times = recorded_[a];
    ASSERT_GE(times.size(), static_cast<std::size_t>(Window / Interval - 1)) << "instrument " << a;
    // The first record still catches up the slow first round; from there
    // on the grid holds.
    for (std::size_t i = 2; i < times.size(); ++i)
      EXPECT_NEAR(times[i] - times[i - 1], Interval, 1)
          << "instrument " << a << " record " << i << " at " << times[i] - start << " s";
    EXPECT_EQ(Net().GetPresent(a).State().link_, Node::yes_link);
  }
  for (int a = Answering + 1; a <= Instruments; ++a) {
    // One request (one attempt of one block) per interval at most.
    EXPECT_GE(sim_.Requests(a) - requestsBefore[a], 1) << "instrument " << a << " never tried";
    EXPECT_LE(sim_.Requests(a) - requestsBefore[a], Window / SilentInterval + 1)
        << "instrument " << a;
    EXPECT_EQ(Net().GetPresent(a).State().link_, Node::no_link) << "instrument " << a;
    EXPECT_EQ(RecordedLines(a), 0);
  }
  // Only the first round was long: once the silent instruments are lost,
  // every round fits in the recording interval, and there is nothing to say.
  EXPECT_EQ(activity.Count(L"longer than the shortest recording interval"), 0) << activity.Text();
  EXPECT_EQ(activity.Count(L"fits again"), 0);
}
