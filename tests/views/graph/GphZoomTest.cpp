/*
 * Checks the graph's zoom helpers against small fixed rows of samples without opening a window. It
 * covers the step factors that wheel turns and keys give, the nearest-sample lookup, and zoom
 * steps that move every row's shown range together. It also checks each row's own value limits and
 * grid steps, resetting to all samples, and the guards against a missing row or parent. Last, it
 * checks the pointer line's time and value text, including a duration row whose scale and pointer
 * text must match the form's text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "foundation/core/Duration.h"
#include "foundation/core/TextConv.h"
#include "foundation/values/ValueText.h"
#include "tests/support/ScopedTz.h"
#include "tests/views/graph/RowsFixture.h"
#include "views/graph/DurationScale.h"
#include "views/graph/GphZoom.h"
#include "views/graph/RowRange.h"

namespace {

using namespace PardeloStravon;
using TestSupport::RowsFixture;

// Sample times ten apart, so an x halfway between two samples is a tie, as at 5 or 45.
const std::vector<long> Times = {0, 10, 20, 30, 40, 50, 60, 70, 80, 90};
// Unordered values, so each shown range has its own minimum and maximum.
const std::vector<double> First = {5, 3, 8, 1, 9, 2, 7, 4, 6, 0};
const std::vector<double> Second = {10, 11, 12, 13, 14, 15, 16, 17, 18, 19};

// The fourth root of one half, about 0.8409: four outward steps undo one inward factor of 2.
const double Q = 1 / std::sqrt(std::sqrt(2.0));

// A turn of 0 or below zooms in by 2, and under 120 nothing moves. Each whole 120 is one outward
// step of Q, up to ten, so 1500 (twelve notches) stops at Q to the tenth.
TEST(GphZoomFactor, WheelAndKeysGiveTheStepOfTheirTurnOrCount) {
  struct Case {
    const char* what;
    double factor;
    double expected;
  } cases[] = {
      {"wheel 0 zooms in", WheelZoomFactor(0), 2.0},
      {"wheel -120 zooms in", WheelZoomFactor(-120), 2.0},
      {"wheel 1 is no whole notch", WheelZoomFactor(1), 1.0},
      {"wheel 119 is no whole notch", WheelZoomFactor(119), 1.0},
      {"wheel 120 widens one step", WheelZoomFactor(120), Q},
      {"wheel 240 widens two steps", WheelZoomFactor(240), Q * Q},
      {"wheel 1500 widens ten steps at most", WheelZoomFactor(1500), std::pow(Q, 10)},
      {"minus once", KeyZoomFactor(189, 1), Q},
      {"minus repeated 3", KeyZoomFactor(189, 3), std::pow(Q, 3)},
      {"minus repeated 12 is ten steps", KeyZoomFactor(189, 12), std::pow(Q, 10)},
      {"plus once", KeyZoomFactor(187, 1), 2.0},
      {"plus repeated 7 is still 2", KeyZoomFactor(187, 7), 2.0},
      {"keypad plus does nothing", KeyZoomFactor(107, 1), 0.0},
      {"keypad minus does nothing", KeyZoomFactor(109, 1), 0.0},
      {"'0' does not zoom by a factor", KeyZoomFactor('0', 1), 0.0},
  };
  // The key cases show minus repeating up to ten steps while plus stays 2 however often it
  // repeats, and a factor of 0 marks a key that does not zoom.
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(c.factor, c.expected) << c.what;
  EXPECT_DOUBLE_EQ(GphZoomOut, 0.8408964152537146);
  EXPECT_TRUE(KeyResets('0'));
  EXPECT_FALSE(KeyResets(324));  // the keypad's 0
}

// With samples at 0, 10, …, 90, x 4 is nearest sample 0 and x 5 is a tie that goes to sample 1.
// Any x below 0 gives 0 and any x above 90 gives 9.
TEST(GphNearestIndex, TiesGoToTheLaterSampleAndOutsideXClampsToTheEnds) {
  RowsFixture rows(Times, {First});
  struct Case {
    long x;
    int expected;
  } cases[] = {{-50, 0}, {0, 0}, {4, 0}, {5, 1}, {6, 1}, {44, 4}, {45, 5}, {90, 9}, {1000, 9}};
  for (const Case& c : cases) EXPECT_EQ(NearestIndex(rows.Row(), c.x), c.expected) << "x " << c.x;
}

// Zoom steps from a shown range: where they land, or that they change
// nothing.
TEST(GphZoomRows, StepsLandOnSamplesAndKeepTheirLimits) {
  // Each case starts from a shown pair of sample indexes and passes a factor and a centre x to the
  // zoom step.
  struct Case {
    const char* what;
    std::pair<int, int> before;
    double factor;
    long centre;
    std::optional<std::pair<int, int>> after;  // none: unchanged
  } cases[] = {
      {"in by 2 around the click", {0, 9}, 2.0, 45, std::make_pair(2, 7)},
      {"in by 2 around a click near the start", {0, 9}, 2.0, 10, std::make_pair(0, 3)},
      {"in by 2 around a click past the end keeps two", {0, 9}, 2.0, 500, std::make_pair(8, 9)},
      {"out around the middle widens by a sample", {2, 7}, Q, 0, std::make_pair(1, 7)},
      {"out by ten steps around the middle", {4, 5}, std::pow(Q, 10), 0, std::make_pair(2, 7)},
      {"in with two shown does nothing", {3, 4}, 2.0, 35, std::nullopt},
      {"factor 1 with two shown does nothing", {3, 4}, 1.0, 35, std::nullopt},
      {"out with all shown does nothing", {0, 9}, Q, 45, std::nullopt},
      {"factor 1 with all shown does nothing", {0, 9}, 1.0, 45, std::nullopt},
      {"factor 1 widens by one sample", {2, 7}, 1.0, 0, std::make_pair(1, 7)},
      {"factor 1 at the start widens at the end", {0, 6}, 1.0, 0, std::make_pair(0, 7)},
      {"a collapse to one sample keeps two", {0, 3}, 8.0, 12, std::make_pair(0, 1)},
      {"a collapse inside keeps the one before", {4, 8}, 16.0, 61, std::make_pair(5, 6)},
  };
  // A fresh fixture for each case, so no case starts from a range that an earlier case zoomed to.
  for (const Case& c : cases) {
    RowsFixture rows(Times, {First, Second});
    rows.Show(c.before.first, c.before.second);
    const bool changed = ZoomRowsAround(rows.Gfx(), rows.Row(1), c.factor, c.centre);
    // A case with no range after it must leave the range it started from.
    const std::pair<int, int> expected = c.after.value_or(c.before);
    EXPECT_EQ(changed, c.after.has_value()) << c.what;
    for (std::size_t k = 0; k < 2; ++k) EXPECT_EQ(rows.Shown(k), expected) << c.what << ", row " << k;
  }
}

// After zooming in, each row's y limits are the minimum and maximum of its own samples in the
// shown range. Row 0 shows values 1, 9, 2, 7, 4, 6, so its limits are 1 to 9 and its y step is 8 /
// 5. Row 1 shows 13 to 18, so its step is 5 / 5 = 1. The x range 30 to 80 gives a step of 50 / 5 =
// 10.
TEST(GphZoomRows, EachRowShowsExactlyItsOwnValueRangeWithFifthGridSteps) {
  RowsFixture rows(Times, {First, Second});
  rows.Show(0, 9);
  // Around 55 by 2: samples 3 to 8.
  ASSERT_TRUE(ZoomRowsAround(rows.Gfx(), rows.Row(0), 2.0, 55));
  ASSERT_EQ(rows.Shown(0), std::make_pair(3, 8));
  struct Expect {
    double bottom, top, yStep;
  } expect[] = {{1, 9, 8.0 / 5}, {13, 18, 1.0}};
  for (std::size_t k = 0; k < 2; ++k) {
    const PlotRect lim = rows.Row(k)->GetAxe()->GetLimits();
    EXPECT_DOUBLE_EQ(lim.left, 30) << k;
    EXPECT_DOUBLE_EQ(lim.right, 80) << k;
    EXPECT_DOUBLE_EQ(lim.bottom, expect[k].bottom) << k;
    EXPECT_DOUBLE_EQ(lim.top, expect[k].top) << k;
    EXPECT_DOUBLE_EQ(rows.Row(k)->GetAxe()->GetGridStep(PlotAxisX), 10) << k;
    EXPECT_DOUBLE_EQ(rows.Row(k)->GetAxe()->GetGridStep(PlotAxisY), expect[k].yStep) << k;
  }
  // Two samples of close values: the steps' floors.
  RowsFixture flat({0, 3, 4}, {{1.0, 1.05, 1.0}});
  flat.Show(1, 2);
  EXPECT_DOUBLE_EQ(flat.Row()->GetAxe()->GetGridStep(PlotAxisX), 1.0);
  EXPECT_DOUBLE_EQ(flat.Row()->GetAxe()->GetGridStep(PlotAxisY), 0.1);
}

// A reset also sets each row's bottom back to the minimum of all of that row's samples.
TEST(GphZoomReset, ShowsEverySampleAgain) {
  RowsFixture rows(Times, {First, Second});
  rows.Show(3, 4);
  ASSERT_TRUE(ZoomResetRows(rows.Gfx(), rows.Row(0)));
  for (std::size_t k = 0; k < 2; ++k) {
    EXPECT_EQ(rows.Shown(k), std::make_pair(0, 9));
    const PlotRect lim = rows.Row(k)->GetAxe()->GetLimits();
    EXPECT_DOUBLE_EQ(lim.bottom, *std::min_element(k ? Second.begin() : First.begin(), k ? Second.end() : First.end()));
  }
}

TEST(GphZoomRows, WithoutRowOrParentNothingHappens) {
  RowsFixture rows(Times, {First});
  EXPECT_FALSE(ZoomRowsAround(rows.Gfx(), nullptr, 2.0, 0));
  // The root region has no parent whose rows could zoom, so the call reports no change.
  EXPECT_FALSE(ZoomRowsAround(rows.Gfx(), rows.Root(), 2.0, 0));  // the root has no parent
  EXPECT_FALSE(ZoomResetRows(rows.Gfx(), nullptr));
  EXPECT_EQ(PixelToX(nullptr, 10), 0);
  EXPECT_EQ(PointerInfoText(nullptr, 1, 2, 0, L"%H"), L"");
}

TEST(GphPointerInfo, ShowsThePointersTimeAndEveryRowsValueOfTheNearerSampleOnly) {
  // The time text depends on the local zone, so the zone is fixed for the test.
  TestSupport::ScopedTz zone("Europe/Berlin");
  const std::time_t from = 1700000000;  // 23:13:20 local
  // The pointer's time is `from` plus the sample x in seconds, so x 2 reads 23:13:22. The first
  // value 21.456789 is written as 21.4568.
  RowsFixture rows({0, 10, 20, 30}, {{21.456789, 22.5, 23, 24}, {55, 56.125, 57, 58}});
  rows.Draw(wxRect(0, 0, 400, 300));
  // Finds the first pixel that maps to exactly x, and fails the test if no pixel does.
  auto pixelOf = [&](long x) {
    for (int px = 0; px < 400; ++px)
      if (PixelToX(rows.Row(0), px) == x) return px;
    ADD_FAILURE() << "no pixel shows x " << x;
    return 0;
  };
  struct Case {
    long x;
    std::wstring text;  // the time and the values only, no pixels nor indexes
  } cases[] = {
      {2, L"(23:13:22 14.11.2023,S0=21.4568,S1=55)"},
      {14, L"(23:13:34 14.11.2023,S0=22.5,S1=56.125)"},
      {15, L"(23:13:35 14.11.2023,S0=23,S1=57)"},  // a tie: the later
  };
  for (const Case& c : cases) {
    const int px = pixelOf(c.x);
    EXPECT_EQ(PointerInfoText(rows.Row(0), px, 7, from, L"%H:%M:%S\n%d.%m.%Y"), c.text);
  }
}

// A row of durations while durations show as days and h:mm:ss: its scale's
// numbers and the pointer line write a reading as the settings form and
// the status view do (one text for one reading), and a changing duration
// gets numbers at whole steps of time.
TEST(GphPointerInfo, ADurationReadsTheSameOnTheScaleInThePointerLineAndInTheForm) {
  TestSupport::ScopedTz zone("Europe/Berlin");
  // 5263463 seconds is 60 days (5184000) plus 22 h (79200) plus 263 s (4:23), which the form
  // writes as "60 22:04:23".
  const RTTRXML<Delay3> range(Delay3(0), Delay3(16777215), Delay3(0));
  const long reading = 5263463;
  boost::any value = range.DefaultValue();
  ASSERT_TRUE(TextToValue(range, std::to_wstring(reading), value));
  const std::wstring formText = ValueToTextFmt(range, value, true);
  ASSERT_EQ(formText, L"60 22:04:23");
  const struct {
    const char* name;
    std::vector<double> values;
  } cases[] = {{"a ripening hour", {5263226, 5263278, 5263400, 5263463}},
               {"a week of defrosts", {4660000, 4900000, 5100000, 5263463}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RowsFixture rows({0, 10, 20, 30}, {c.values, {21.5, 21.75, 22, 22.25}});
    PlotAxis2D& axis = *rows.Row(0)->GetAxe();
    axis.SetValueScale(DurationScale());
    rows.Draw(wxRect(0, 0, 1000, 600));
    // The pointer as far right as the row reaches: over its last sample.
    int px = 0;
    // Only a strictly larger x replaces px, so px ends as the first pixel that reaches the row's
    // largest x.
    for (int x = 0; x < 1000; ++x)
      if (PixelToX(rows.Row(0), x) > PixelToX(rows.Row(0), px)) px = x;
    ASSERT_EQ(NearestIndex(rows.Row(0), PixelToX(rows.Row(0), px)), 3);
    const std::wstring pointer = PointerInfoText(rows.Row(0), px, 7, 1700000000, L"%H:%M");
    EXPECT_NE(pointer.find(L",S0=" + formText + L",S1=22.25)"), std::wstring::npos) << ToUtf8(pointer);
    std::vector<PlotDrawnText> drawn;
    rows.Root()->CollectDrawnTexts(drawn);
    std::vector<std::wstring> numbers;
    for (double v : axis.Ticks(PlotAxisY)) {
      numbers.push_back(axis.ValueText(1, v));
      // Every number a whole duration, read back as the form reads it.
      EXPECT_EQ(DurationToText(TextToDuration(numbers.back())), numbers.back());
      // The step of time a tick must divide by: a day when the row spans over five days, else a
      // minute.
      EXPECT_EQ(std::fmod(v, c.values.back() - c.values.front() > 86400 * 5 ? 86400 : 60), 0.0) << v;
    }
    ASSERT_FALSE(numbers.empty());
    // Drawn as written (a dense side leaves some out).
    const bool shown = std::any_of(drawn.begin(), drawn.end(), [&](const PlotDrawnText& t) {
      return std::find(numbers.begin(), numbers.end(), t.text) != numbers.end();
    });
    EXPECT_TRUE(shown);
  }
}

}  // namespace
