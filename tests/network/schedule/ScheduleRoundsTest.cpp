// The record of rounds of the schedule that take longer than the shortest
// recording interval: as soon as a round passes it, then once per change of
// its cause, never at every round.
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

// A try of an instrument that does not answer, whichever it was.
constexpr int Silent = -1;

// The instruments that worked in one round, each with what it cost (s).
typedef std::vector<std::pair<int, long>> Round;

std::vector<std::wstring> Lines(const std::wstring& text) {
  std::vector<std::wstring> lines;
  std::wistringstream in(text);
  for (std::wstring line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace

TEST(ScheduleRounds, RoundsLongerThanTheShortestRecordingInterval_AreRecordedAtOnceAndOncePerCause) {
  const std::wstring fits = L"A round of the periodic schedule fits again in the shortest "
                            L"recording interval";
  const Round quiet = {{1, 1}, {2, 1}};
  const Round slowBy4 = {{1, 1}, {4, 9}, {5, 3}};
  const Round slowBy5 = {{1, 1}, {4, 3}, {5, 9}};
  // Every instrument's settings at once, the first one alone past the interval.
  const Round settings = {{1, 11}, {2, 4}, {3, 4}};
  struct Case {
    const char* name;
    long shortest;
    std::vector<Round> rounds;
    std::vector<std::wstring> lines;  // the end of each record, in order
  } cases[] = {
      {"one long round: one record while it runs, from the node that passed the interval",
       10,
       {quiet, settings},
       {L"has taken 11 s so far, longer than the shortest recording interval of 10 s; "
        L"instrument nr. 1 cost 11 s of it"}},
      {"long rounds in a row with one cause: one record, and one when they fit again",
       10,
       {quiet, slowBy4, slowBy4, slowBy4, slowBy4, quiet, quiet},
       {L"has taken 13 s so far, longer than the shortest recording interval of 10 s; "
        L"instrument nr. 4 cost 9 s of it",
        fits}},
      {"another instrument costs the rounds: one more record, at the end of its round",
       10,
       {slowBy4, slowBy4, slowBy5, slowBy5, quiet},
       {L"has taken 13 s so far, longer than the shortest recording interval of 10 s; "
        L"instrument nr. 4 cost 9 s of it",
        L"took 13 s, longer than the shortest recording interval of 10 s; instrument nr. 5 cost "
        L"9 s of it",
        fits}},
      {"instruments of equal cost take turns as the costliest: the one named stays",
       10,
       {{{4, 6}, {5, 6}}, {{4, 5}, {5, 6}}, {{4, 6}, {5, 5}}, {{4, 5}, {5, 6}}},
       {L"has taken 12 s so far, longer than the shortest recording interval of 10 s; "
        L"instrument nr. 4 cost 6 s of it"}},
      {"another costing more, but not twice as much: the one named stays",
       10,
       {{{4, 6}, {5, 5}}, {{4, 5}, {5, 9}}, {{4, 4}, {5, 8}}},
       {L"has taken 11 s so far, longer than the shortest recording interval of 10 s; "
        L"instrument nr. 4 cost 6 s of it"}},
      {"silent instruments tried one a round: one cause whichever was tried",
       10,
       {{{1, 2}, {2, 2}, {Silent, 9}}, {{1, 2}, {2, 2}, {Silent, 8}}, {{1, 2}, {2, 2}, {Silent, 9}}},
       {L"has taken 13 s so far, longer than the shortest recording interval of 10 s; the tries "
        L"of instruments that do not answer cost 9 s of it"}},
      {"after they fit again, a long round is told again",
       10,
       {slowBy4, quiet, slowBy4},
       {L"instrument nr. 4 cost 9 s of it", fits, L"instrument nr. 4 cost 9 s of it"}},
      {"rounds within the interval", 20, {slowBy4, slowBy4, slowBy5, settings}, {}},
      {"nothing records", 0, {slowBy4, slowBy4, settings}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestClock clock(1000000);
    TestSupport::LogCapture activity(ActivityLog);
    RoundWatch watch;
    for (const Round& round : c.rounds) {
      watch.Begin(c.shortest);
      for (const auto& [address, cost] : round) {
        clock.Advance(cost);
        if (address == Silent)
          watch.FailingCost(cost);
        else
          watch.NodeCost(address, cost);
      }
      watch.End();
    }
    const std::vector<std::wstring> lines = Lines(activity.Text());
    ASSERT_EQ(lines.size(), c.lines.size()) << activity.Text();
    for (std::size_t i = 0; i < lines.size(); ++i)
      EXPECT_TRUE(lines[i].ends_with(c.lines[i])) << lines[i];
  }
}

// The record comes while the round runs, not at its end: a round of
// hundreds of silent addresses may take an hour.
TEST(ScheduleRounds, LongRoundInProgress_IsRecordedBeforeItEnds) {
  TestClock clock(1000000);
  TestSupport::LogCapture activity(ActivityLog);
  RoundWatch watch;
  watch.Begin(10);
  for (int address = 1; address <= 3; ++address) {
    clock.Advance(4);
    watch.NodeCost(address, 4);
    EXPECT_EQ(activity.Count(L"longer than the shortest recording interval"), address == 3 ? 1 : 0)
        << "after instrument " << address;
  }
  for (int address = 4; address <= 100; ++address) {
    clock.Advance(4);
    watch.NodeCost(address, 4);
  }
  watch.End();
  EXPECT_EQ(activity.Count(L"longer than the shortest recording interval"), 1) << activity.Text();
}
