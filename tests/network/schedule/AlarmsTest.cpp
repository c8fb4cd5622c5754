/*
 * Runs the schedule's alarm passes on a node map and checks the lines that the folder's alarm
 * script records. It covers instrument alarms (kind 0), link alarms (kind 1), the network blackout
 * (kind 2), the test alarm and opening the script in an editor. Each pass helper waits for the
 * scripts it started before it returns, so AlarmCalls() lists runs in the order the passes raised
 * them. Blackout timing follows the fixture's clock_: Advance moves time on, and Step changes the
 * wall clock.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>
#include <thread>

#include "foundation/catalogue/FilledText.h"
#include "foundation/catalogue/InstrTable.h"
#include "foundation/catalogue/Tokens.h"
#include "foundation/core/LogChannel.h"
#include "foundation/core/TextConv.h"
#include "network/schedule/AlarmScriptCommands.h"
#include "network/schedule/Alarms.h"
#include "network/schedule/OuterScripts.h"
#include "tests/network/schedule/ScheduleFixture.h"
#include "tests/support/LogCapture.h"

using namespace PardeloStravon;

namespace {

class AlarmsTest : public NetworkTest::ScheduleFixture {
 protected:
  // Periodic reception is on for every test; PeriodicReceptionOff switches it off to show that
  // both node passes depend on it.
  AlarmsTest() { SetRx(true); }

  // The room name reaches the script line with blanks turned into underscores, so "Cold room 3"
  // appears as Cold_room_3.
  Node& AddRoom(int address, const std::wstring& name) {
    Node& node = Add(address);
    NodeOpt opt = node.Opt();
    opt.nm_ = name;
    node.SetOpt(opt);
    return node;
  }

  // The script's line for an alarm of this network.
  std::string Line(const char* on, const char* kind, int address, const std::string& room,
                   int number) {
    // The fields run: 6, raised (1) or cleared (0), kind, address, room, alarm number, then the
    // number's text from the TC100 table with blanks turned into underscores.
    std::wstring text = InstrByCode(L"TC100").AlarmText(number);
    return std::string("6|") + on + "|" + kind + "|" + std::to_string(address) + "|" + room + "|" +
           std::to_string(number) + "|" + ToUtf8(BlanksToUnderscores(text));
  }

  // Each pass waits for the script it started, so the calls keep its order.
  bool InstrPass() { return Settled(InstrAlarmPass(Opt(), Folder())); }
  bool LinkPass() { return Settled(LinkAlarmPass(Opt(), Folder())); }
  bool Blackout() { return Settled(NetBlackoutAlarm(Opt(), Folder())); }

  // Fails the test if a started script has not ended within 20 s, then hands back the pass's own
  // result unchanged.
  static bool Settled(bool result) {
    EXPECT_TRUE(Platform::WaitForStartedProcesses(std::chrono::seconds(20)));
    return result;
  }
};

}  // namespace

// Raising 3 then 5 gives two raised lines and no clear of 3. The clear that follows names the last
// alarm, 5, and the node's stored alarm drops to 0.
TEST_F(AlarmsTest, InstrumentAlarm_IsReportedRaisedChangedAndClearedWithItsNumberAndText) {
  Node& node = AddRoom(12, L"Cold room 3");
  SetLink(node, Node::yes_link);
  SetAlarm(node, 3);
  EXPECT_TRUE(InstrPass());
  EXPECT_FALSE(InstrPass());  // reported once
  SetAlarm(node, 5);
  EXPECT_TRUE(InstrPass());  // another alarm: raised, the old one not cleared
  SetAlarm(node, 0);
  EXPECT_TRUE(InstrPass());
  EXPECT_EQ(AlarmCalls(), (std::vector<std::string>{Line("1", "0", 12, "Cold_room_3", 3),
                                                   Line("1", "0", 12, "Cold_room_3", 5),
                                                   Line("0", "0", 12, "Cold_room_3", 5)}));
  EXPECT_EQ(node.State().alarm_, 0);
}

TEST_F(AlarmsTest, InstrumentAlarmWhileTheLinkIsDown_WaitsForTheLinkToComeBack) {
  Node& node = AddRoom(4, L"Hall");
  SetLink(node, Node::yes_link);
  SetAlarm(node, 7);
  ASSERT_TRUE(InstrPass());
  // While the link is lost, the clear of alarm 7 is held: the pass reports nothing and the node
  // keeps 7 as its stored alarm.
  SetLink(node, Node::lost_link);
  SetAlarm(node, 0);
  EXPECT_FALSE(InstrPass());
  EXPECT_EQ(node.State().alarm_, 7);
  SetLink(node, Node::yes_link);
  // The clear line comes at the first pass after yes_link returns.
  EXPECT_TRUE(InstrPass());
  EXPECT_EQ(AlarmCalls(),
            (std::vector<std::string>{Line("1", "0", 4, "Hall", 7), Line("0", "0", 4, "Hall", 7)}));
}

// A pass reports one node. With nodes 9 and 2 both in alarm 1, the first pass reports address 2,
// the second reports 9, and the third finds nothing new.
TEST_F(AlarmsTest, TwoNodesInAlarmAtOnce_AreReportedOnConsecutivePassesLowerAddressFirst) {
  for (int a : {9, 2}) {
    Node& node = AddRoom(a, L"R");
    SetLink(node, Node::yes_link);
    SetAlarm(node, 1);
  }
  EXPECT_TRUE(InstrPass());
  EXPECT_EQ(AlarmCalls(), (std::vector<std::string>{Line("1", "0", 2, "R", 1)}));
  EXPECT_TRUE(InstrPass());
  EXPECT_FALSE(InstrPass());
  EXPECT_EQ(AlarmCalls().back(), Line("1", "0", 9, "R", 1));
}

TEST_F(AlarmsTest, LinkAlarm_IsRaisedWhenTheLinkIsLostOrNeverMadeAndClearedWhenItReturns) {
  Node& node = AddRoom(6, L"Dock 1");
  // Kind 1 lines carry the node's stored alarm number, here 2, with the room and text as for an
  // instrument alarm.
  SetAlarm(node, 2);
  // None of these four states raises a link alarm. Only lost_link and no_link raise one, and
  // yes_link clears one that stands.
  for (Node::InstrLink link : {Node::to_check, Node::not_yet, Node::int_link, Node::yes_link}) {
    SetLink(node, link);
    EXPECT_FALSE(LinkPass()) << link;
  }
  SetLink(node, Node::lost_link);
  EXPECT_TRUE(LinkPass());
  SetLink(node, Node::yes_link);
  EXPECT_TRUE(LinkPass());
  SetLink(node, Node::no_link);
  EXPECT_TRUE(LinkPass());
  EXPECT_EQ(AlarmCalls(), (std::vector<std::string>{Line("1", "1", 6, "Dock_1", 2),
                                                   Line("0", "1", 6, "Dock_1", 2),
                                                   Line("1", "1", 6, "Dock_1", 2)}));
}

TEST_F(AlarmsTest, NodeNotActingOnLinkAlarms_IsNeverReported) {
  Node& node = AddRoom(6, L"Dock");
  NodeOpt opt = node.Opt();
  opt.actOnLinkAlarm_ = false;
  node.SetOpt(opt);
  SetLink(node, Node::lost_link);
  EXPECT_FALSE(LinkPass());
  EXPECT_TRUE(AlarmCalls().empty());
}

TEST_F(AlarmsTest, PeriodicReceptionOff_NodePassesReportNothing) {
  Node& node = AddRoom(6, L"Dock");
  SetLink(node, Node::lost_link);
  SetAlarm(node, 2);
  // Reception is switched off after the node is already in alarm 2 with its link lost, yet both
  // the instrument pass and the link pass stay silent.
  SetRx(false);
  EXPECT_FALSE(InstrPass());
  EXPECT_FALSE(LinkPass());
  EXPECT_TRUE(AlarmCalls().empty());
}

TEST_F(AlarmsTest, IsNetBlackout_WhenEveryPeriodicallyReadNodeIsFailing) {
  typedef std::vector<std::pair<Node::InstrLink, bool>> Nodes;  // link, read periodically
  // Only nodes with xr_ set count. There is a blackout when at least one such node exists and each
  // of them is in no_link, not_yet, int_link or lost_link. One in yes_link or to_check, or no such
  // node at all, means no blackout.
  struct Case {
    Nodes nodes;
    bool blackout;
  } cases[] = {
      {{}, false},
      {{{Node::lost_link, false}}, false},  // no node read periodically
      {{{Node::no_link, true}, {Node::not_yet, true}, {Node::int_link, true}}, true},
      {{{Node::lost_link, true}, {Node::yes_link, false}}, true},
      {{{Node::lost_link, true}, {Node::yes_link, true}}, false},
      {{{Node::lost_link, true}, {Node::to_check, true}}, false},
  };
  for (const auto& c : cases) {
    // Nodes take addresses 1, 2 and so on, and the countdown after the check erases them again so
    // cases share no nodes. With three nodes, address ends at 4 and nodes 3, 2 and 1 are erased.
    int address = 1;
    for (const auto& n : c.nodes) {
      Node& node = Add(address++);
      SetLink(node, n.first);
      NodeOpt opt = node.Opt();
      opt.xr_ = n.second;
      node.SetOpt(opt);
    }
    EXPECT_EQ(IsNetBlackout(Opt()), c.blackout) << c.nodes.size();
    while (--address > 0) Net().ErasePresent(address);
  }
}

// With a 300 s time-out, the first failing pass only arms the deadline: nothing happens at 299 s,
// and the alarm is raised at 300 s. The pass keeps returning true while the alarm stands but
// starts no second script. The clear resets netAlarmDeadline_ to 0.
TEST_F(AlarmsTest, Blackout_IsRaisedAfterItsIntervalAndClearedAtTheFirstTickWithout) {
  Node& node = Add(1);
  SetLink(node, Node::lost_link);
  EXPECT_FALSE(Blackout());  // the debounce starts
  clock_.Advance(299);
  EXPECT_FALSE(Blackout());
  clock_.Advance(1);
  EXPECT_TRUE(Blackout());
  EXPECT_TRUE(Blackout());  // stands, reported once
  SetLink(node, Node::yes_link);
  EXPECT_FALSE(Blackout());
  EXPECT_EQ(AlarmCalls(), (std::vector<std::string>{"6|1|2|0||0|", "6|0|2|0||0|"}));
  EXPECT_EQ(Opt().NetState().netAlarmDeadline_, 0);
}

// The line silent, the blackout armed, and the wall clock stepped meanwhile
// (a time service correcting a battery clock after a power cut): the alarm
// comes at its time-out of elapsed time, and the outage's length in the log
// is the time that passed, not the step.
TEST_F(AlarmsTest, WallClockSteppedDuringASilence_BlackoutAtItsTimeOutAndTheTrueOutageLogged) {
  const struct {
    long step;
    long silence;  // seconds of elapsed time before the line answers again
    bool raised;
    const wchar_t* lasted;
  } cases[] = {
      {-3600, 360, true, L"6:00"},
      {-325, 360, true, L"6:00"},
      {3600, 360, true, L"6:00"},
      {600, 30, false, nullptr},  // a short silence with a step ahead raises nothing
      {3600, 30, false, nullptr},
  };
  Node& node = Add(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    // Node 1 and the script folder are shared by all cases, so each case captures the log afresh
    // and compares only the calls made after callsBefore.
    TestSupport::LogCapture activity(ActivityLog);
    const std::size_t callsBefore = AlarmCalls().size();
    SetLink(node, Node::lost_link);
    EXPECT_FALSE(Blackout());  // the debounce starts
    clock_.Advance(15);
    // The wall clock is stepped 15 s into the silence. The loop then checks, second by second,
    // that the alarm holds off until 300 s of elapsed time, whatever the step.
    clock_.Step(c.step);
    long passed = 15;
    bool raisedAt300 = false;
    for (; passed < c.silence; ++passed) {
      const bool raised = Blackout();
      EXPECT_EQ(raised, passed >= 300) << passed << " s into the silence";
      raisedAt300 = raisedAt300 || raised;
      clock_.Advance(1);
    }
    EXPECT_EQ(raisedAt300, c.raised);
    SetLink(node, Node::yes_link);
    EXPECT_FALSE(Blackout());
    std::vector<std::string> calls = AlarmCalls();
    calls.erase(calls.begin(), calls.begin() + static_cast<long>(callsBefore));
    // A 30 s silence ends before the time-out, so neither a raised nor a cleared line may appear,
    // even after an hour's step ahead.
    if (!c.raised) {
      EXPECT_TRUE(calls.empty());
      continue;
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"6|1|2|0||0|", "6|0|2|0||0|"}));
    // For a 360 s silence, passes run up to 359 s with the clock advanced after each one. The
    // clear pass therefore comes at 360 s and is logged once as 6:00.
    EXPECT_EQ(activity.Count(std::wstring(L"The line answers again after an outage of ") + c.lasted + L"\n"), 1)
        << ToUtf8(activity.Text());
  }
}

TEST_F(AlarmsTest, BlackoutAlarmSwitchedOffWhileStanding_ClearsOnlyOnceSwitchedOnAgain) {
  Node& node = Add(1);
  SetLink(node, Node::lost_link);
  Blackout();
  clock_.Advance(300);
  ASSERT_TRUE(Blackout());

  // Switching onNetAlarm_ off while the alarm stands makes the pass return false but leaves
  // netAlarm_ set. The link's return then clears nothing, and the clear line is written only at
  // the first pass after the option is on again.
  NetOptRecord opt = Opt().Options();
  opt.onNetAlarm_ = false;
  Opt().SetOptions(opt);
  EXPECT_FALSE(Blackout());
  EXPECT_TRUE(Opt().NetState().netAlarm_);
  SetLink(node, Node::yes_link);
  EXPECT_FALSE(Blackout());

  opt.onNetAlarm_ = true;
  Opt().SetOptions(opt);
  EXPECT_FALSE(Blackout());
  EXPECT_EQ(AlarmCalls(), (std::vector<std::string>{"6|1|2|0||0|", "6|0|2|0||0|"}));
}

TEST_F(AlarmsTest, TestAlarm_StartsTheScriptAsForARaisedInstrumentAlarm) {
  TestAlarm(doc_);
  // The test alarm's line is fixed: raised, kind 0, address 0, room test_room, number 0 and text
  // test_alarm.
  EXPECT_EQ(AlarmCalls(), (std::vector<std::string>{"6|1|0|0|test_room|0|test_alarm"}));
}

// A stand-in for the desktop's opener notes what it was asked to open and
// ends with a status: 0 when it found an editor, 3 (as xdg-open does) when
// it found none, which is said once and written to the error log.
TEST_F(AlarmsTest, EditTheAlarm_OpensTheFoldersAlarmScriptInTheDesktopEditorOrSaysThatNoneOpened) {
  for (const int status : {0, 3}) {
    SCOPED_TRACE(status);
    TestSupport::TempDir bin;
    // The shell script named xdg-open writes its argument count and first argument to a file named
    // opened beside itself, then exits with the case's status. owner_all makes it executable.
    TestSupport::WriteFileBytes(bin.File("xdg-open"),
                                "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$(dirname \"$0\")/opened\"\nexit " +
                                    std::to_string(status) + "\n");
    std::filesystem::permissions(bin.File("xdg-open"), std::filesystem::perms::owner_all);
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    // The script's folder comes first on PATH only around the EditTheAlarm call, and the old PATH
    // is restored before the wait.
    setenv("PATH", (bin.Path().string() + ":" + path).c_str(), 1);
    TestSupport::LogCapture errors(ErrorLog);
    std::vector<std::wstring> said;
    // said is touched only under saidLock, both in the callback and when the test reads it after
    // the wait.
    std::mutex saidLock;

    EditTheAlarm(doc_, [&](const std::wstring& text) {
      std::lock_guard<std::mutex> lock(saidLock);
      said.push_back(text);
    });

    setenv("PATH", path.c_str(), 1);
    ASSERT_TRUE(Platform::WaitForStartedProcesses(std::chrono::seconds(20)));
    // A count of 1 followed by the full path of alarm.bat shows that the script path is handed
    // over as a single argument.
    EXPECT_EQ(TestSupport::ReadFileBytes(bin.File("opened")),
              "1\n" + folder_.Dir().File("alarm.bat").string() + "\n");
    std::lock_guard<std::mutex> lock(saidLock);
    // With status 0 nothing is said and nothing is logged. With status 3 there is exactly one
    // message from CTW_PR_Open_Ended with the opener's path and the status, plus one matching
    // error line.
    if (status == 0) {
      EXPECT_TRUE(said.empty());
      EXPECT_EQ(errors.Count(L"Error in EditTheAlarm()"), 0);
      continue;
    }
    ASSERT_EQ(said.size(), 1u);
    const std::wstring opener = FromUtf8(bin.File("xdg-open").string());
    EXPECT_EQ(said[0], FilledText(CTW_PR_Open_Ended, {opener, L"3"}));
    EXPECT_EQ(errors.Count(L"Error in EditTheAlarm(): \"" + opener + L"\" ended at once with status 3"), 1)
        << ToUtf8(errors.Text());
  }
}

TEST_F(AlarmsTest, EditTheAlarm_WithoutAnyEditorTellsTheUserInABoxNamingTheScript) {
  // No opener, no terminal, no editor variables: nothing can open the script.
  TestSupport::TempDir bin;
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  const std::string visual = std::getenv("VISUAL") ? std::getenv("VISUAL") : "";
  const std::string editor = std::getenv("EDITOR") ? std::getenv("EDITOR") : "";
  // An empty PATH folder and unset VISUAL and EDITOR leave nothing that can open the script.
  // Afterwards the editor variables are set again only if they held a non-empty value.
  setenv("PATH", bin.Path().string().c_str(), 1);
  unsetenv("VISUAL");
  unsetenv("EDITOR");

  EditTheAlarm(doc_);

  setenv("PATH", path.c_str(), 1);
  if (!visual.empty()) setenv("VISUAL", visual.c_str(), 1);
  if (!editor.empty()) setenv("EDITOR", editor.c_str(), 1);
  const std::wstring script = FromUtf8(folder_.Dir().File("alarm.bat").string());
  // Without a callback the message lands in doc_.messages_ exactly once, filled with the script's
  // full path.
  ASSERT_EQ(doc_.messages_.size(), 1u);
  EXPECT_EQ(doc_.messages_[0], FilledText(CTW_PR_No_Text_Editor, {script}));
  EXPECT_NE(doc_.messages_[0].find(script), std::wstring::npos);
}

TEST_F(AlarmsTest, BlackoutTestOnTheWatchdog_NeverMeetsAMapTheGuiThreadIsChanging) {
  for (int a = 1; a <= 20; ++a) Add(a);
  std::atomic<bool> done{false};
  std::thread watchdog([&] {
    while (!done) IsNetBlackout(Opt());
  });
  // Each round inserts one of addresses 21 to 25, then erases and reinserts one of 1 to 5, while
  // the watchdog thread reads the map. Round 7, for example, inserts 23, erases and reinserts 3,
  // then erases 23. The map must end with its 20 nodes.
  for (int round = 0; round < 200; ++round) {
    const int address = 21 + round % 5;
    Net().InsertNew(address, Node(L"TC100"));
    Net().EraseIfPresent(address - 20);
    Net().InsertNew(address - 20, Node(L"TC100"));
    Net().EraseIfPresent(address);
  }
  done = true;
  watchdog.join();
  EXPECT_EQ(Net().Size(), 20u);
}
