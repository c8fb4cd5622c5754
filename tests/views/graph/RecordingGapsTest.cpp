// Where the recording of an instrument stopped, as a graph's curve breaks:
// more than two recording periods between the due times two consecutive
// records were written for; a missed recording, or a record late from the
// line's retries, is no gap. After the operator changed the period, a
// stretch recorded at the other one draws whole, at every zoom.
#include <gtest/gtest.h>

#include <algorithm>

#include "views/graph/GphLine.h"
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

namespace {

// A day or so recorded at one period and then at another, as after the
// operator changed it; the period in force is the second, whose grid runs
// through the first record of the second part.
struct PeriodChange {
  const char* what;
  long first, second;  // the periods of the two parts
  // An hour without records in either part, a missed recording whose next
  // record comes late, in either part: whether there is one.
  bool outageFirst, outageSecond, lateFirst, lateSecond;
};

constexpr std::time_t ChangeFrom = 1700000000;
constexpr long PartLength = 12 * 3600;

struct ChangedRecording {
  std::vector<long> times;           // seconds after ChangeFrom
  std::vector<std::size_t> outages;  // the first record after each outage
  std::time_t grid = 0;
};

ChangedRecording Record(const PeriodChange& c) {
  ChangedRecording r;
  const long secondStart = PartLength;
  r.grid = ChangeFrom + secondStart + 100 * c.second;
  for (int part = 0; part < 2; ++part) {
    const long period = part == 0 ? c.first : c.second, start = part == 0 ? 0 : secondStart;
    const bool outage = part == 0 ? c.outageFirst : c.outageSecond, late = part == 0 ? c.lateFirst : c.lateSecond;
    const long count = PartLength / period;
    // The outage and the late record a third and two thirds into the part.
    const long outFrom = count / 3, outTo = outFrom + 3600 / period, missed = 2 * count / 3;
    bool afterOutage = false;
    for (long k = 0; k < count; ++k) {
      if (outage && k >= outFrom && k < outTo) {
        afterOutage = true;
        continue;
      }
      if (late && k == missed) continue;
      if (afterOutage) r.outages.push_back(r.times.size());
      afterOutage = false;
      // A few seconds after the due time; the one after the miss late by
      // two thirds of a period.
      r.times.push_back(start + k * period + (late && k == missed + 1 ? 2 * period / 3 : 3));
    }
  }
  return r;
}

const PeriodChange Changes[] = {
    {"600 s then 60 s", 600, 60, false, false, false, false},
    {"60 s then 600 s", 60, 600, false, false, false, false},
    {"600 s then 60 s, an hour out in the 600 s part", 600, 60, true, false, false, false},
    {"600 s then 60 s, an hour out in the 60 s part", 600, 60, false, true, false, false},
    {"60 s then 600 s, an hour out in the 60 s part", 60, 600, true, false, false, false},
    {"60 s then 600 s, an hour out in the 600 s part", 60, 600, false, true, false, false},
    {"600 s then 60 s, an hour out in each part", 600, 60, true, true, false, false},
    {"60 s then 600 s, an hour out in each part", 60, 600, true, true, false, false},
    {"600 s then 60 s, a miss and a late record in each part", 600, 60, false, false, true, true},
    {"60 s then 600 s, a miss and a late record in each part", 60, 600, false, false, true, true},
    {"600 s then 60 s, all of it", 600, 60, true, true, true, true},
    {"60 s then 600 s, all of it", 60, 600, true, true, true, true},
    {"600 s throughout, an hour out and a late record", 600, 600, true, false, true, false},
    {"60 s throughout, an hour out and a late record", 60, 60, false, true, false, true},
};

}  // namespace

TEST(RecordingGaps, AfterAChangeOfPeriod_BreaksOnlyAtAnHourWithoutRecords_InEitherPart) {
  for (const PeriodChange& c : Changes) {
    SCOPED_TRACE(c.what);
    const ChangedRecording r = Record(c);
    EXPECT_EQ(RecordingGaps(r.times, ChangeFrom, c.second, r.grid), r.outages);
  }
}

TEST(RecordingGaps, AfterAChangeOfPeriod_TheThinnedDrawingBreaksOnlyAtTheHour) {
  // A whole day in a few pixel columns: many records each.
  const PlotTransform thin{PlotRect{0, 2 * PartLength, 0, 10}, wxRect(0, 0, 20, 100)};
  for (const PeriodChange& c : Changes) {
    SCOPED_TRACE(c.what);
    const ChangedRecording r = Record(c);
    const std::vector<std::size_t> gaps = RecordingGaps(r.times, ChangeFrom, c.second, r.grid);
    const std::vector<double> y(r.times.size(), 5.0);
    const std::vector<std::size_t> kept = ShownSamples(r.times, y, thin, &gaps);
    ASSERT_LT(kept.size(), r.times.size()) << "not thinned";
    // The thinned line breaks between two kept samples where a gap lies
    // between them: exactly at each outage, with both its ends kept.
    std::vector<std::size_t> keptBreaks;
    for (std::size_t k = 1; k < kept.size(); ++k) {
      const auto b = std::upper_bound(gaps.begin(), gaps.end(), kept[k - 1]);
      if (b != gaps.end() && *b <= kept[k]) keptBreaks.push_back(kept[k]);
    }
    EXPECT_EQ(keptBreaks, r.outages);
    for (std::size_t at : r.outages) EXPECT_TRUE(std::binary_search(kept.begin(), kept.end(), at - 1));
  }
}

namespace {

// Runs at the period in force around a few records at a longer one, as
// when the operator raised the period for minutes and lowered it again:
// the first long step is short of a whole long period (the change came
// between two of its due times), the last one a little over it.
struct ShortStretch {
  long inForce, longer;
};

std::vector<long> StretchTimes(const ShortStretch& s) {
  std::vector<long> times;
  long t = 3;
  for (int k = 0; k < 20; ++k, t += s.inForce) times.push_back(t);
  t -= s.inForce;
  for (long step : {s.longer * 77 / 100, s.longer - 1, s.longer - 2, s.longer * 108 / 100}) {
    t += step;
    times.push_back(t);
  }
  for (int k = 0; k < 20; ++k) times.push_back(t += s.inForce);
  return times;
}

}  // namespace

TEST(RecordingGaps, AShortStretchAtALongerPeriod_IsJoinedByItsOwnSpacing_NoLoneRecord) {
  const ShortStretch pairs[] = {{10, 60}, {10, 30}, {10, 120}, {60, 600}, {30, 300}, {60, 3600}};
  for (const ShortStretch& s : pairs) {
    SCOPED_TRACE(std::to_string(s.longer) + " s between runs at " + std::to_string(s.inForce) + " s");
    const std::vector<long> times = StretchTimes(s);
    EXPECT_EQ(RecordingGaps(times, 1700000000, s.inForce, 1700000000), std::vector<std::size_t>{});
  }
}

TEST(RecordingGaps, OutagesOfUnlikeLengthsAroundOneRecord_StayGaps) {
  constexpr long P = 10;
  const struct {
    const char* what;
    std::vector<long> steps;  // after a run at P, then a run at P again
    std::vector<std::size_t> gaps;  // as indices into the steps
  } cases[] = {
      {"one outage", {P, P, 40 * P, P, P}, {2}},
      {"two outages, one record between, unlike", {P, P, 25 * P, 70 * P, P}, {2, 3}},
      {"an outage after a stretch at a longer period", {P, 6 * P, 6 * P, 6 * P, 360 * P, P}, {4}},
      {"a stretch at a longer period with one miss in it", {P, P, 6 * P, 6 * P, 12 * P, 6 * P, P, P}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<long> times{3};
    for (int k = 0; k < 6; ++k) times.push_back(times.back() + P);
    const std::size_t before = times.size();
    for (long step : c.steps) times.push_back(times.back() + step);
    for (int k = 0; k < 6; ++k) times.push_back(times.back() + P);
    std::vector<std::size_t> expected;
    for (std::size_t g : c.gaps) expected.push_back(before + g);
    EXPECT_EQ(RecordingGaps(times, 1700000000, P, 1700000000), expected);
  }
}
