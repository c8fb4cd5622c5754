#include <gtest/gtest.h>

#include "foundation/core/LogChannel.h"
#include "network/schedule/PeriodicStep.h"
#include "tests/network/schedule/ScheduleFixture.h"
#include "tests/support/LogCapture.h"

using namespace PardeloStravon;
using NetworkTest::GridTime;
using NetworkTest::StartTime;
using NetworkTest::Signal;

namespace {

// The serial port cannot open here: every exchange fails at once.
class PeriodicStepTest : public NetworkTest::ScheduleFixture {
 protected:
  bool Step(bool restart = false) { return PeriodicStep(Opt(), Folder(), restart, poster_, nullptr); }

  Node& AddWithoutStartup(int address) {
    Node& node = Add(address);
    NodeOpt opt = node.Opt();
    opt.xt_ = opt.yt_ = opt.gt_ = opt.ht_ = false;
    node.SetOpt(opt);
    return node;
  }

  static void Deactivate(Node& node) {
    NodeOpt opt = node.Opt();
    opt.act_ = false;
    node.SetOpt(opt);
  }
};

}  // namespace

TEST_F(PeriodicStepTest, NewNode_FirstStepRunsHThenG_XAndYWaitForTheTimesGAndHMoved) {
  Node& node = AddWithoutStartup(5);
  ASSERT_TRUE(Step(true));
  EXPECT_EQ(RunTasks(), (std::vector<Signal>{{5, dsRhKo}, {5, dsRgKo}}));
  const NodeSt st = node.State();
  EXPECT_EQ(st.xn_, GridTime + 30);  // g moved x, h moved y
  EXPECT_EQ(st.yn_, GridTime + 3600);
  EXPECT_EQ(st.gn_, GridTime + 300);
  EXPECT_EQ(st.hn_, GridTime + 3600);

  EXPECT_FALSE(Step());  // the walk reached the end
  EXPECT_FALSE(Step());  // nothing due from the first node on either
  EXPECT_TRUE(RunTasks().empty());

  clock_.Advance(30);
  ASSERT_TRUE(Step());
  EXPECT_EQ(RunTasks(), (std::vector<Signal>{{5, dsRxKo}}));
  EXPECT_EQ(node.State().xn_, GridTime + 60);
}

// The at-start-up rule asks an instrument not heard yet at its first visit;
// once it failed, it is asked only when due, at one attempt, so that its
// time-outs never come between the answering instruments and their turns.
TEST_F(PeriodicStepTest, NodeThatNeverAnswers_AskedAtItsFirstVisitThenOnlyWhenDue) {
  struct Case {
    bool yt, xt, gt;
    std::vector<Signal> firstVisit;
  } cases[] = {
      {false, true, true, {{5, dsRgKo}}},   // g instead of x
      {false, true, false, {{5, dsRxKo}}},  // x, since g is not asked for
      {true, true, true, {{5, dsRhKo}}},    // the settings found it silent: readings when due
      {false, false, false, {}},
  };
  for (const auto& c : cases) {
    Node& node = Add(5);
    NodeOpt opt = node.Opt();
    opt.xt_ = c.xt;
    opt.gt_ = c.gt;
    opt.yt_ = opt.ht_ = c.yt;
    node.SetOpt(opt);
    // Not yet due, and within a period of now, so on their grid.
    node.UpdateState([](NodeSt& st) {
      st.xn_ = st.gn_ = GridTime + 20;
      st.yn_ = st.hn_ = GridTime + 1000;
    });
    const std::string trace = "xt " + std::to_string(c.xt) + " gt " + std::to_string(c.gt) +
                              " yt " + std::to_string(c.yt);
    EXPECT_EQ(Step(true), !c.firstVisit.empty()) << trace;
    EXPECT_EQ(RunTasks(), c.firstVisit) << trace;
    EXPECT_EQ(node.State().xn_, GridTime + 20) << "a start-up run moves no due time";
    for (int visit = 1; visit < 3; ++visit) {
      EXPECT_FALSE(Step(true)) << visit;
      EXPECT_TRUE(RunTasks().empty());
    }
    clock_.Set(GridTime + 21);
    ASSERT_TRUE(Step(true));
    EXPECT_EQ(RunTasks(), (std::vector<Signal>{{5, dsRgKo}})) << trace;
    clock_.Set(StartTime);
    Net().ErasePresent(5);
  }
}

TEST_F(PeriodicStepTest, EachStepServesTheNextNodeWithWorkInAddressOrder) {
  for (int a : {3, 1, 2}) AddWithoutStartup(a);
  const std::vector<std::vector<Signal>> expected = {
      {{1, dsRhKo}, {1, dsRgKo}}, {{2, dsRhKo}, {2, dsRgKo}}, {{3, dsRhKo}, {3, dsRgKo}}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    ASSERT_TRUE(Step(i == 0));
    EXPECT_EQ(RunTasks(), expected[i]);
  }
  EXPECT_FALSE(Step());

  // Nothing due anywhere: false, and the next call starts at the first node.
  EXPECT_FALSE(Step());
  clock_.Advance(30);
  ASSERT_TRUE(Step());
  EXPECT_EQ(RunTasks(), (std::vector<Signal>{{1, dsRxKo}}));
}

TEST_F(PeriodicStepTest, RestartMark_PutsTheWalkBackOnTheFirstNode) {
  for (int a : {1, 2}) AddWithoutStartup(a);
  ASSERT_TRUE(Step(true));
  RunTasks();
  clock_.Advance(30);  // x of node 1 falls due
  ASSERT_TRUE(Step(true));
  // Node 1 failed: it has its one attempt at the end of the walk.
  EXPECT_EQ(RunTasks(), (std::vector<Signal>{{1, dsRxKo}}));
}

TEST_F(PeriodicStepTest, NodesErasedAroundTheLastVisited_TheWalkGoesOnAtTheNextAddress) {
  for (int a : {1, 2, 3, 4}) AddWithoutStartup(a);
  ASSERT_TRUE(Step(true));  // node 1
  ASSERT_TRUE(Step());      // node 2
  RunTasks();
  Net().ErasePresent(2);
  Net().ErasePresent(3);
  ASSERT_TRUE(Step());
  EXPECT_EQ(RunTasks(), (std::vector<Signal>{{4, dsRhKo}, {4, dsRgKo}}));
}

TEST_F(PeriodicStepTest, InactiveNodes_AreSkipped) {
  Deactivate(Add(1));
  AddWithoutStartup(2);
  ASSERT_TRUE(Step(true));
  EXPECT_EQ(RunTasks(), (std::vector<Signal>{{2, dsRhKo}, {2, dsRgKo}}));
}

TEST_F(PeriodicStepTest, FailedExchange_StoresTheNewLinkStateAndKeepsTheValues) {
  Node& node = AddWithoutStartup(5);
  SetAlarm(node, 3);
  ASSERT_TRUE(Step(true));
  RunTasks();
  const NodeSt st = node.State();
  EXPECT_EQ(st.link_, Node::not_yet);
  EXPECT_EQ(st.linkDeadline_, ElapsedSeconds() + 3600);
  EXPECT_EQ(AlarmCode(node.Type().Pars(), node.Values()), 3);
}

TEST_F(PeriodicStepTest, CompletionAfterItsNodeWasErased_DoesNothingAndLogsNothing) {
  AddWithoutStartup(5);
  ASSERT_TRUE(Step(true));
  Net().ErasePresent(5);
  TestSupport::LogCapture errors(ErrorLog);
  EXPECT_TRUE(RunTasks().empty());
  EXPECT_EQ(errors.Text(), L"");
}

TEST_F(PeriodicStepTest, CompletionForANodeErasedAndAddedAgain_LeavesTheNewNodeAlone) {
  AddWithoutStartup(5);
  ASSERT_TRUE(Step(true));
  Net().ErasePresent(5);
  Node& again = Add(5, L"TH200");
  TestSupport::LogCapture errors(ErrorLog);
  EXPECT_TRUE(RunTasks().empty());
  EXPECT_EQ(again.State().link_, Node::to_check);
  EXPECT_FALSE(again.HasReadings());
  EXPECT_EQ(errors.Text(), L"");
}
