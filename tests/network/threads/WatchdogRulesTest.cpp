// The serial watchdog's rules, turn by turn, on times the test chooses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/core/Clock.h"
#include "network/threads/WatchdogRules.h"

using namespace PardeloStravon;

namespace {

// What one turn sees; the executor exists unless `none`.
struct Turn {
  std::time_t now;
  // An absent word leaves its flag false, except "none", which clears executorExists; an empty
  // string is a running executor with no heartbeat, not ended, no silence and no stop.
  const char* seen;      // words: "beat", "none", "ended", "silent", "stop"
  // Compared as a whole string with Words, so the words must follow this order and an empty string
  // means no decision at all.
  const char* expected;  // words in this order: forget abandon busy restart script start end
};

// All turns of one scenario share one WatchDeadlines, so a count begun in one turn is still
// running in the next.
struct Scenario {
  const char* name;
  long blackoutInterval;
  std::vector<Turn> turns;
};

// Both sides are padded with spaces so only whole words match: " beat silent " contains " silent
// ", but "silent" would not match inside a longer word.
bool Has(const std::string& words, const std::string& word) {
  return (" " + words + " ").find(" " + word + " ") != std::string::npos;
}

// Joins the set decision flags with single spaces in one fixed order; abandon, clearBusy and
// startExecutor give "abandon busy start".
std::string Words(const WatchDecision& d) {
  std::string s;
  auto add = [&s](bool on, const char* w) {
    if (on) s += (s.empty() ? "" : " ") + std::string(w);
  };
  add(d.forgetEnded, "forget");
  add(d.abandon, "abandon");
  add(d.clearBusy, "busy");
  add(d.requestRestart, "restart");
  add(d.resuscitate, "script");
  add(d.startExecutor, "start");
  add(d.endWatch, "end");
  return s;
}

// Default timings: the heartbeat count starts at the first turn without a beat, so a turn at 1031
// leads to abandoning at 1091, 60 s on. Silence at 1000 asks for a restart from 1099. A script run
// at 1101 restarts the count, so the next restart comes at 1201.
const Scenario scenarios[] = {
    {"heartbeat lost for the limit abandons and replaces the executor",
     300,
     {{1000, "", ""}, {1059, "", ""}, {1060, "", "abandon busy start"}, {1061, "", ""}}},
    {"a heartbeat in between starts the count again",
     300,
     {{1000, "", ""},
      {1030, "beat", ""},
      {1031, "", ""},
      {1090, "", ""},
      {1091, "", "abandon busy start"}}},
    {"an executor that ended by itself is forgotten and replaced at once",
     300,
     {{1000, "ended", "forget start"}}},
    {"no executor: a new one is started", 300, {{1000, "none", "start"}}},
    {"an executor that ends in the turn the heartbeat rule fires is not abandoned",
     300,
     {{1000, "", ""}, {1060, "ended", "forget busy start"}}},
    {"silence for a third of the interval asks for a restart at every turn, then the script "
     "runs once the executor has ended",
     300,
     {{1000, "beat silent", ""},
      {1098, "beat silent", ""},
      {1099, "beat silent", "restart"},
      {1100, "beat silent", "restart"},
      {1101, "ended silent", "forget script start"},
      {1102, "beat silent", ""},
      {1200, "beat silent", ""},
      {1201, "beat silent", "restart"}}},
    {"silence that ends before the executor does: a new executor without the script",
     300,
     {{1000, "beat silent", ""},
      {1099, "beat silent", "restart"},
      {1100, "ended", "forget start"}}},
    {"an executor that ignores the restart request is abandoned after the limit, and the "
     "script runs in the same turn",
     300,
     {{1000, "beat silent", ""},
      {1099, "beat silent", "restart"},
      {1158, "beat silent", "restart"},
      {1159, "beat silent", "abandon busy script start"}}},
    {"a blackout interval below 4 s still waits a second of silence: a new executor has its "
     "first exchange",
     3,
     {{1000, "beat silent", ""},
      {1001, "beat silent", "restart"},
      {1002, "ended silent", "forget script start"}}},
    {"the stop request ends the watchdog once the executor has gone",
     300,
     {{1000, "beat stop", ""}, {1005, "ended stop", "forget end"}}},
    {"an executor still running the stop limit after the stop request is abandoned",
     300,
     {{1000, "beat stop", ""}, {1059, "beat stop", ""}, {1060, "beat stop", "abandon busy end"}}},
    {"a stop request without an executor ends the watchdog at once",
     300,
     {{1000, "none stop", "end"}}},
};

TEST(WatchdogRules, EveryRuleFiresAtItsTimeInOrder) {
  for (const Scenario& s : scenarios) {
    SCOPED_TRACE(s.name);
    // Fresh deadlines per scenario keep counts from leaking from one scenario into the next.
    WatchDeadlines deadlines;
    const ThreadTimings timings;
    for (const Turn& turn : s.turns) {
      SCOPED_TRACE(turn.now);
      const std::string seen = turn.seen;
      WatchObservation o;
      o.now = turn.now;
      o.heartbeat = Has(seen, "beat");
      o.executorExists = !Has(seen, "none");
      o.executorEnded = Has(seen, "ended");
      o.blackout = Has(seen, "silent");
      o.blackoutInterval = s.blackoutInterval;
      o.stopRequested = Has(seen, "stop");
      EXPECT_EQ(Words(DecideWatchTurn(o, deadlines, timings)), turn.expected);
    }
  }
}

TEST(WatchdogRules, RestartTimeIsTheTruncatedShareOfTheInterval) {
  const ThreadTimings timings;
  const struct {
    long interval;
    long expected;
  } cases[] = {{300, 99}, {100, 33}, {4, 1}, {3, 1}, {0, 1}, {-5, 1}};
  for (const auto& c : cases)
    EXPECT_EQ(BlackoutRestartTime(c.interval, timings), c.expected) << c.interval;
}

// With heartbeatLimit 2 and no heartbeat, the count begins at 1000 and the turn at 1002 abandons
// and replaces the executor.
TEST(WatchdogRules, ShortenedHeartbeatLimitAbandonsSooner) {
  ThreadTimings fast;
  fast.heartbeatLimit = 2;
  WatchDeadlines deadlines;
  WatchObservation o;
  o.executorExists = true;
  o.now = 1000;
  EXPECT_EQ(Words(DecideWatchTurn(o, deadlines, fast)), "");
  o.now = 1002;
  EXPECT_EQ(Words(DecideWatchTurn(o, deadlines, fast)), "abandon busy start");
}

// The line silent and the wall clock stepped back or ahead an hour into
// the silence: the restart request and the abandoning of an executor that
// stays come at their time-outs of elapsed time, read through the
// watchdog's own clock.
TEST(WatchdogRules, WallClockSteppedDuringASilence_RestartAndAbandonAtTheirTimeOuts) {
  // One pass steps the clock an hour back, the other an hour ahead, both at loop second 15.
  for (const long step : {-3600L, 3600L}) {
    SCOPED_TRACE(step);
    TestClock clock(1000000);
    const ThreadTimings timings;
    WatchDeadlines deadlines;
    WatchObservation o;
    o.heartbeat = true;
    o.executorExists = true;
    o.blackout = true;
    o.blackoutInterval = 300;  // restart after 99 s, abandon 60 s later
    std::string decisions;
    for (long second = 0; second <= 160; ++second) {
      if (second == 15) clock.Step(step);
      // The time comes from WatchNow over the TestClock, so the expected seconds are counted in
      // loop turns and an hour's step must not shift them.
      o.now = WatchNow();
      const std::string d = Words(DecideWatchTurn(o, deadlines, timings));
      // Only turns that decide something are recorded, as "second:words ", so a missing or extra
      // decision changes the whole string.
      if (!d.empty()) decisions += std::to_string(second) + ":" + d + " ";
      clock.Advance(1);
    }
    std::string expected;
    // A restart is asked for at every turn from 99 to 158; at 159, 60 s after the first request,
    // the executor is abandoned. Turn 160 decides nothing, because the new executor starts a fresh
    // count.
    for (long second = 99; second < 159; ++second) expected += std::to_string(second) + ":restart ";
    expected += "159:abandon busy script start ";
    EXPECT_EQ(decisions, expected);
  }
}

}  // namespace
