// Where the recording of an instrument stopped, as a graph's curve breaks:
// more than two recording periods between the due times two consecutive
// records were written for; a missed recording, or a record late from the
// line's retries, is no gap.
#include <gtest/gtest.h>

#include "views/graph/RecordingGaps.h"

using namespace PardeloStravon;

TEST(RecordingGaps, BreakOnlyWhereMoreThanOneRecordingInARowIsMissing) {
  constexpr long P = 300;
  // The grid: due times at 1000 + k P; the next due time lies well after
  // the records, as a running schedule's does.
  constexpr std::time_t Grid = 1000 + 5000 * P, From = 1000 + 7 * P - 40;
  const struct {
    const char* what;
    std::vector<long> dueAndLate;  // per record: its due time, k P after the first, plus its lateness in s
    std::vector<std::size_t> gaps;
  } cases[] = {
      {"every record a few seconds late", {0, 2, P + 3, 2 * P + 1, 3 * P + 9}, {}},
      {"one missed, then on time", {0, 2, P + 2, 3 * P + 2, 4 * P + 2}, {}},
      {"one missed, then late from line faults", {0, 2, P + 2, 3 * P + 200, 4 * P + 2}, {}},
      {"one missed, then late by almost a period", {2, 2 * P + P - 1, 3 * P + 1}, {}},
      {"a late record, then a miss", {2, P + 250, 3 * P + 1}, {}},
      {"two missed in a row", {0, 2, P + 2, 4 * P + 2, 5 * P + 2}, {3}},
      {"two missed, the record before late", {P + 280, 4 * P + 1}, {1}},
      {"an hour, then a day", {2, P + 2, 13 * P + 2, 14 * P + 2, 302 * P + 5}, {2, 4}},
      {"records twice a period", {2, P / 2 + 2, P + 2, P + P / 2 + 2}, {}},
      {"one record", {2}, {}},
      {"none", {}, {}},
  };
  // The first due time is the grid point just after From.
  const long offset = static_cast<long>(From - (1000 + 7 * P));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<long> times;
    for (long t : c.dueAndLate) times.push_back(t - offset);
    EXPECT_EQ(RecordingGaps(times, From, P, Grid), c.gaps);
  }
  // Without a period there is no schedule to measure against.
  for (long period : {0L, -5L}) EXPECT_TRUE(RecordingGaps({0, 100000, 200000}, From, period, Grid).empty());
}
