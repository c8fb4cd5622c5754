// Instruments that stop answering with the lost-link delay the monitor
// ships with (an hour): from their first failed exchange they cost the line
// one attempt a round, so the answering ones keep their recording interval;
// after an outage of the whole line every room is tried again at once, and
// a plant-wide outage raises the blackout alarm alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "foundation/core/LogChannel.h"
#include "network/schedule/PeriodicStep.h"
#include "network/serial/MemoryTransactions.h"
#include "network/schedule/TickPasses.h"
#include "platform/ProcessStarter.h"
#include "tests/network/schedule/ChargedLine.h"
#include "tests/network/schedule/ScheduleFixture.h"
#include "tests/support/LineFixture.h"
#include "tests/support/LogCapture.h"

using namespace PardeloStravon;
using Simulator::Fault;
using Simulator::InstrumentSimulator;

namespace {

Simulator::Options PacedInstruments() {
  Simulator::Options o;
  o.paced = true;  // at the line's 960 characters a second
  return o;
}

// A silent attempt costs the test's clock its second whatever its real
// time-out: a shorter one keeps ten minutes of outage short.
SerComm::LineTimings QuickSilence() {
  SerComm::LineTimings t = NetworkTest::FastTimings();
  t.colonDeadline = 250;
  return t;
}

// The test's clock charged by the line (ChargedLine); the alarm passes run
// once a turn, as the tick would.
class FailingInstrumentsTest : public NetworkTest::ScheduleFixture {
 protected:
  FailingInstrumentsTest() : line_(PacedInstruments(), QuickSilence()) {
    SetRx(true);
    poster_ = [this](const GuiTask& task) {
      lineClock_.Charge();
      inner_(task);
    };
  }

  // Instruments 1 to n recording their readings every `interval` seconds,
  // with the monitor's default lost-link delay unless told; the first
  // `answering` of them answer.
  void Plant(int n, int answering, long interval) {
    for (int a = 1; a <= n; ++a) {
      Node& node = Add(a);
      NodeOpt opt = node.Opt();
      opt.yr_ = opt.hr_ = false;  // records its readings, nothing else
      opt.gs_ = opt.xs_ = interval;
      node.SetOpt(opt);
      if (a <= answering) Answer(a);
    }
  }

  void Answer(int address) {
    Node& node = Net().GetPresent(address);
    sim_.SetReadingsFrame(address, VUC(FrameLength(ReadablePars(node.Type().Pars()))));
  }

  // One turn of the executor and one of the tick; the completions run at
  // once, so each record carries the time its reading completed.
  void Turn() {
    lineClock_.Step(Opt(), Folder(), poster_);
    const std::time_t now = Now();
    for (const auto& [address, signal] : RunTasks())
      if (signal == dsRgOk || signal == dsRxOk) recorded_[address].push_back(now);
    RunAlarmPasses(Opt(), Folder());
  }

  void RunFor(long seconds) {
    const std::time_t end = Now() + seconds;
    while (Now() < end) Turn();
  }

  // The records of the instrument from `from` on.
  std::vector<std::time_t> RecordsFrom(int address, std::time_t from) {
    std::vector<std::time_t> times;
    for (std::time_t t : recorded_[address])
      if (t >= from) times.push_back(t);
    return times;
  }

  // Every gap between two records within one exchange (its three attempts
  // at most) of the interval.
  void ExpectKeptInterval(int address, std::time_t from, std::time_t to, long interval) {
    const std::vector<std::time_t> times = RecordsFrom(address, from);
    ASSERT_GE(times.size(), static_cast<std::size_t>((to - from) / interval - 1))
        << "instrument " << address;
    for (std::size_t i = 1; i < times.size(); ++i)
      EXPECT_NEAR(times[i] - times[i - 1], interval, SerComm::ReadAttempts)
          << "instrument " << address << " record " << i << " at " << times[i] - from << " s";
  }

  NetworkTest::SimulatedLine line_;
  InstrumentSimulator& sim_ = line_.Sim();
  NetworkTest::SinkRecorder rec_;
  GuiPoster inner_ = doc_.GetGuiPoster();
  NetworkTest::ChargedLine lineClock_{rec_, clock_};
  std::map<int, std::vector<std::time_t>> recorded_;
};

constexpr long Interval = 10;
constexpr long Window = 120;

}  // namespace

TEST_F(FailingInstrumentsTest, ThreeOfEightAnswerFromTheStart_EachRecordedAtItsInterval) {
  Plant(8, 3, Interval);
  ASSERT_EQ(Net().GetPresent(8).Opt().lostLinkDelay_, 3600);
  const std::time_t start = Now();
  RunFor(Window);
  for (int a = 1; a <= 3; ++a) {
    ExpectKeptInterval(a, start, Now(), Interval);
    EXPECT_LE(RecordsFrom(a, start).front() - start, Interval) << "instrument " << a;
  }
  for (int a = 4; a <= 8; ++a) {
    // Within its delay all the while: failing, not lost, and tried.
    EXPECT_EQ(Net().GetPresent(a).State().link_, Node::not_yet) << "instrument " << a;
    EXPECT_GE(sim_.Requests(a), 2) << "instrument " << a;
  }
  EXPECT_TRUE(AlarmCalls().empty());
}

TEST_F(FailingInstrumentsTest, FiveOfEightCut_TheOthersKeepTheirIntervalAndARepairedOneIsHeardAtOnce) {
  Plant(8, 8, Interval);
  while (recorded_.size() < 8) Turn();
  RunFor(2 * Interval);

  for (int a = 4; a <= 8; ++a) sim_.ArmFault(Fault::silence, InstrumentSimulator::forever, a);
  const std::time_t cut = Now();
  RunFor(Window);
  for (int a = 1; a <= 3; ++a) ExpectKeptInterval(a, cut, Now(), Interval);
  for (int a = 4; a <= 8; ++a)
    EXPECT_EQ(Net().GetPresent(a).State().link_, Node::int_link) << "instrument " << a;

  // Instrument 6 is repaired.
  sim_.ClearFaults();
  for (int a : {4, 5, 7, 8}) sim_.ArmFault(Fault::silence, InstrumentSimulator::forever, a);
  const std::time_t repaired = Now();
  RunFor(2 * Interval);
  const std::vector<std::time_t> heard = RecordsFrom(6, repaired);
  ASSERT_FALSE(heard.empty());
  EXPECT_LE(heard.front() - repaired, Interval + 1);
  for (int a = 1; a <= 3; ++a) ExpectKeptInterval(a, repaired, Now(), Interval);
  EXPECT_TRUE(AlarmCalls().empty());
}

// Twelve answering rooms and two silent ones, recording every 10 s: a round
// of the plant takes longer than that. One activity record says so while
// the first such round runs, and no other while it stays so, though rooms
// of equal cost and the silent ones taking turns could each be named.
TEST_F(FailingInstrumentsTest, RoundsPastTheRecordingInterval_OneRecordWhileTheFirstRuns) {
  TestSupport::LogCapture activity(ActivityLog);
  Plant(14, 12, Interval);
  RunFor(Window);
  EXPECT_EQ(activity.Count(L"longer than the shortest recording interval of 10 s"), 1)
      << activity.Text();
  EXPECT_EQ(activity.Count(L" so far, longer than"), 1) << activity.Text();
  EXPECT_EQ(activity.Count(L"fits again"), 0);
}

// Twenty rooms, lost-link delay 60 s, blackout time-out 30 s, and the line
// silent for ten minutes: one blackout alarm raised and cleared, no lost-link
// alarm for a room that answers at its first attempt after the return, and
// every room recorded again within two rounds of the return.
TEST_F(FailingInstrumentsTest, TenMinuteOutage_BlackoutAloneAndEveryRoomBackWithinTwoRounds) {
  constexpr int Rooms = 20;
  constexpr long RoomInterval = 30;  // a round of twenty rooms fits in it
  Plant(Rooms, Rooms, RoomInterval);
  for (int a = 1; a <= Rooms; ++a) {
    NodeOpt opt = Net().GetPresent(a).Opt();
    opt.lostLinkDelay_ = 60;
    Net().GetPresent(a).SetOpt(opt);
  }
  NetOptRecord net = Opt().Options();
  net.onNetAlarm_ = true;
  net.intNetAlarm_ = 30;
  Opt().SetOptions(net);
  while (recorded_.size() < Rooms) Turn();
  RunFor(2 * RoomInterval);
  // A round: the time the plant takes to record every room once.
  std::time_t lastFirst = 0;
  const std::time_t before = Now();
  RunFor(RoomInterval);
  for (int a = 1; a <= Rooms; ++a) lastFirst = std::max(lastFirst, RecordsFrom(a, before).front());
  const long round = std::max<long>(lastFirst - before, RoomInterval);

  sim_.ArmFault(Fault::silence, InstrumentSimulator::forever);
  RunFor(600);
  for (int a = 1; a <= Rooms; ++a)
    ASSERT_EQ(Net().GetPresent(a).State().link_, Node::lost_link) << "room " << a;
  ASSERT_TRUE(Platform::WaitForStartedProcesses(std::chrono::seconds(20)));
  ASSERT_EQ(AlarmCalls(), (std::vector<std::string>{"6|1|2|0||0|"}));

  sim_.ClearFaults();
  const std::time_t back = Now();
  RunFor(3 * round);
  for (int a = 1; a <= Rooms; ++a) {
    const std::vector<std::time_t> times = RecordsFrom(a, back);
    ASSERT_FALSE(times.empty()) << "room " << a;
    EXPECT_LE(times.front() - back, 2 * round) << "room " << a;
    EXPECT_EQ(Net().GetPresent(a).State().link_, Node::yes_link) << "room " << a;
  }
  ASSERT_TRUE(Platform::WaitForStartedProcesses(std::chrono::seconds(20)));
  EXPECT_EQ(AlarmCalls(), (std::vector<std::string>{"6|1|2|0||0|", "6|0|2|0||0|"}));
}
