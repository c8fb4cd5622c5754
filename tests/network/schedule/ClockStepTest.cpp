// The wall clock stepped under a running schedule: due times it left far
// ahead go back on their grid, and the step leaves one activity record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/core/Clock.h"
#include "foundation/core/LogChannel.h"
#include "network/schedule/PeriodicStep.h"
#include "network/schedule/Schedule.h"
#include "network/schedule/ScheduleClockStep.h"
#include "tests/network/schedule/ScheduleFixture.h"
#include "tests/support/LineFixture.h"
#include "tests/support/LogCapture.h"

using namespace PardeloStravon;

namespace {

constexpr long Hour = 3600;
constexpr long Day = 86400;

const wchar_t* const SetBack = L"The wall clock was set back by ";
const wchar_t* const SetAhead = L"The wall clock was set ahead by ";

// A node with all six actions, none asked for at start-up; the longest
// period is an hour. The port does not open: every exchange fails at once.
class ClockStepTest : public NetworkTest::ScheduleFixture {
 protected:
  ClockStepTest() {
    SetRx(true);
    Node& node = Add(5);
    NodeOpt opt = node.Opt();
    opt.xt_ = opt.yt_ = opt.gt_ = opt.ht_ = false;
    opt.pr_ = opt.vr_ = true;
    opt.xs_ = 30;
    opt.ys_ = 1800;
    opt.gs_ = 300;
    opt.hs_ = Hour;
    opt.ps_ = Hour;
    opt.vs_ = 60;
    node.SetOpt(opt);
  }

  Node& Node5() { return Net().GetPresent(5); }

  // Every part of the schedule as the program runs it: the executor's walk
  // to its end, the completions, the print and plot passes.
  void Pass() {
    for (bool restart = true; PeriodicStep(Opt(), Folder(), restart, poster_, nullptr);)
      restart = false;
    RunTasks();
    PrintDue(Node5());
    PlotUpdateDue(Node5());
  }

  SerComm::ScopedLineTimings fast_{NetworkTest::FastTimings()};
};

}  // namespace

TEST_F(ClockStepTest, ClockSteppedUnderTheSchedule_EveryActionDueWithinItsPeriodAndOneRecord) {
  struct Case {
    const char* name;
    std::vector<long> steps;
    int back;   // records expected
    int ahead;
  } cases[] = {
      {"back an hour", {-Hour}, 1, 0},
      {"back a day", {-Day}, 1, 0},
      {"ahead a day, then back", {Day, -Day}, 1, 1},
      {"back by the tolerance of the clocks", {-ClockStepTolerance}, 0, 0},
      {"ahead within the longest period", {Hour - 60}, 0, 1},
      {"ahead by less than the shortest period", {20}, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pass();
    clock_.Advance(7);  // off every grid
    TestSupport::LogCapture activity(ActivityLog);
    for (long step : c.steps) {
      clock_.Step(step);
      Pass();
      clock_.Advance(1);
      Pass();  // a step is recorded at the pass that meets it, once
    }
    const NodeOpt opt = Node5().Opt();
    const NodeSt st = Node5().State();
    const std::time_t now = Now();
    const struct {
      const char* letter;
      long next;
      long period;
    } actions[] = {{"x", st.xn_, opt.xs_}, {"y", st.yn_, opt.ys_}, {"g", st.gn_, opt.gs_},
                   {"h", st.hn_, opt.hs_}, {"p", st.pn_, opt.ps_}, {"v", st.vn_, opt.vs_}};
    for (const auto& a : actions) {
      EXPECT_LE(a.next, now + a.period) << a.letter << " waits longer than its period";
      // The settings of an instrument that does not answer wait, due, for
      // its answer.
      if (a.letter != std::string("y") && a.letter != std::string("h"))
        EXPECT_GE(a.next, now - 1) << a.letter << " left behind";
    }
    EXPECT_EQ(activity.Count(SetBack), c.back) << activity.Text();
    EXPECT_EQ(activity.Count(SetAhead), c.ahead) << activity.Text();
  }
}

TEST_F(ClockStepTest, ClockSetBack_ActionRunsAgainAtItsNextGridPoint) {
  Pass();
  const long before = Node5().State().xn_;
  clock_.Step(-Day);
  Pass();
  // The grid of x is kept: a whole number of periods from where it was.
  const long after = Node5().State().xn_;
  EXPECT_LE(after, Now() + 30);
  EXPECT_EQ((before - after) % 30, 0);
  clock_.Set(after);
  Pass();
  EXPECT_EQ(Node5().State().xn_, after);  // a time equal to now is not yet due
  clock_.Advance(1);
  Pass();
  EXPECT_EQ(Node5().State().xn_, after + 30);
}

// "Next recording" and "Next print" typed days ahead in Edit instrument:
// no visit of the executor, no print pass and no step of the clock that
// leaves them ahead of where the step found them moves them.
TEST_F(ClockStepTest, DueTimesTypedDaysAhead_KeptThroughVisitsPassesAndSteps) {
  NodeOpt opt = Node5().Opt();
  opt.gs_ = Day;
  opt.ps_ = 7 * Day;
  Node5().SetOpt(opt);
  Pass();  // the schedule has seen both clocks once
  const long typed = static_cast<long>(Now()) + 3 * Day + 6 * Hour;
  Node5().UpdateState([typed](NodeSt& st) {
    st.gn_ = typed;
    st.pn_ = typed;
  });
  TestSupport::LogCapture activity(ActivityLog);
  for (const long step : {0L, -Hour, 2 * Hour, -ClockStepTolerance - 1}) {
    SCOPED_TRACE(step);
    for (int i = 0; i < 5; ++i) {
      Pass();
      clock_.Advance(13);
    }
    clock_.Step(step);
    Pass();
    EXPECT_EQ(Node5().State().gn_, typed);
    EXPECT_EQ(Node5().State().pn_, typed);
  }
  EXPECT_EQ(activity.Count(SetBack), 2) << activity.Text();
  EXPECT_EQ(activity.Count(SetAhead), 1) << activity.Text();
}
