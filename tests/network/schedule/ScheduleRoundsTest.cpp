// The record of rounds of the schedule that take longer than the shortest
// recording interval: once per change, never at every round.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "foundation/core/Clock.h"
#include "foundation/core/LogChannel.h"
#include "network/schedule/ScheduleRounds.h"
#include "tests/support/LogCapture.h"

using namespace PardeloStravon;

namespace {

// The instruments that worked in one round, each with what it cost (s).
typedef std::vector<std::pair<int, long>> Round;

std::vector<std::wstring> Lines(const std::wstring& text) {
  std::vector<std::wstring> lines;
  std::wistringstream in(text);
  for (std::wstring line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace

TEST(ScheduleRounds, RoundsLongerThanTheShortestRecordingInterval_AreRecordedOncePerChange) {
  const std::wstring fits = L"A round of the periodic schedule fits again in the shortest "
                            L"recording interval";
  const Round start = {{1, 5}, {2, 4}, {3, 3}};  // every instrument's settings at once
  const Round quiet = {{1, 1}, {2, 1}};
  const Round slowBy4 = {{1, 1}, {4, 9}, {5, 3}};
  const Round slowBy5 = {{1, 1}, {4, 3}, {5, 9}};
  struct Case {
    const char* name;
    long shortest;
    std::vector<Round> rounds;
    std::vector<std::wstring> lines;  // the end of each record, in order
  } cases[] = {
      {"one long round says nothing", 10, {start, quiet, quiet}, {}},
      {"long rounds in a row: one record, and one when they fit again",
       10,
       {quiet, slowBy4, slowBy4, slowBy4, slowBy4, quiet, quiet},
       {L"took 13 s, longer than the shortest recording interval of 10 s; instrument nr. 4 "
        L"cost 9 s of it",
        fits}},
      {"another instrument costs the rounds: one more record",
       10,
       {slowBy4, slowBy4, slowBy5, slowBy5, quiet},
       {L"instrument nr. 4 cost 9 s of it", L"instrument nr. 5 cost 9 s of it", fits}},
      {"rounds within the interval", 20, {slowBy4, slowBy4, slowBy5}, {}},
      {"nothing records", 0, {slowBy4, slowBy4, slowBy4}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestClock clock(1000000);
    TestSupport::LogCapture activity(ActivityLog);
    RoundWatch watch;
    for (const Round& round : c.rounds) {
      watch.Begin();
      for (const auto& [address, cost] : round) {
        clock.Advance(cost);
        watch.NodeCost(address, cost);
      }
      watch.End(c.shortest);
    }
    const std::vector<std::wstring> lines = Lines(activity.Text());
    ASSERT_EQ(lines.size(), c.lines.size()) << activity.Text();
    for (std::size_t i = 0; i < lines.size(); ++i)
      EXPECT_TRUE(lines[i].ends_with(c.lines[i])) << lines[i];
  }
}
