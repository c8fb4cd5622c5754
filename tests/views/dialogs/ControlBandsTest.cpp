/*
 * Tests PlanControlBands, which gives each control rectangle a band holding about the given share
 * of controls and closes a band only between rows. A table of cases sets the expected band of each
 * control and each band's top and bottom. Every case also checks two rules directly: each control
 * lies inside its band's rows, and no band reaches below the top of the next.
 */
#include <gtest/gtest.h>

#include <vector>

#include "views/dialogs/ControlBands.h"

using namespace PardeloStravon;

namespace {

// Rows of three controls 20 pixels high, 4 apart, from y.
std::vector<wxRect> Rows(int rows, int y = 0) {
  // Control r, c stands at x 10 + 50c and y y + 24r, so Rows(3) spans rows 0 to 20, 24 to 44 and
  // 48 to 68, which are the pairs the cases expect.
  std::vector<wxRect> rects;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < 3; ++c) rects.emplace_back(10 + c * 50, y + r * 24, 45, 20);
  return rects;
}

std::vector<wxRect> Joined(std::vector<wxRect> a, const std::vector<wxRect>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Which band each control stands on, and each band's rows.
TEST(ControlBands, BandsCloseBetweenRowsAfterTheirShare_AndControlsOutOfOrderShareOne) {
  // With three controls a band the first row would fill band 0, but the middle control now ends at
  // 44, so the second row joins band 0, giving rows {0, 44} and then {48, 68}.
  std::vector<wxRect> tall = Rows(3);
  tall[1].height = 44;  // the first row's middle control reaches into the second row
  struct Case {
    const char* name;
    std::vector<wxRect> rects;
    std::size_t perBand;
    std::vector<std::size_t> bandOf;
    std::vector<std::pair<int, int>> rows;
  } cases[] = {
      {"no controls", {}, 2, {}, {}},
      {"fewer than a band", Rows(1), 4, {0, 0, 0}, {{0, 20}}},
      {"a band closes at the end of the row that fills it", Rows(3), 4, {0, 0, 0, 0, 0, 0, 1, 1, 1}, {{0, 44}, {48, 68}}},
      {"one row a band", Rows(2), 3, {0, 0, 0, 1, 1, 1}, {{0, 20}, {24, 44}}},
      {"a tall control keeps its band open until the rows below it",
       tall, 3, {0, 0, 0, 0, 0, 0, 1, 1, 1}, {{0, 44}, {48, 68}}},
      {"a control above a closed band: all on one",
       Joined(Rows(2), {wxRect(10, 5, 45, 20)}), 3, {0, 0, 0, 0, 0, 0, 0}, {{0, 44}}},
      {"a control above its own band's top but below the one before",
       Joined(Rows(1), {wxRect(10, 40, 45, 20), wxRect(10, 30, 45, 20)}), 3, {0, 0, 0, 1, 1}, {{0, 20}, {30, 60}}},
      {"empty controls take no rows", {wxRect(0, 0, 10, 10), wxRect(0, 10, 0, 0), wxRect(0, 10, 10, 10)}, 1,
       {0, 1, 2}, {{0, 10}, {10, 10}, {10, 20}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ControlBands bands = PlanControlBands(c.rects, c.perBand);
    EXPECT_EQ(bands.bandOf, c.bandOf);
    EXPECT_EQ(bands.rows, c.rows);
    // Every control within its band's rows; no band shares a row with the next.
    for (std::size_t i = 0; i < c.rects.size() && i < bands.bandOf.size(); ++i) {
      const auto& [top, bottom] = bands.rows.at(bands.bandOf[i]);
      EXPECT_LE(top, c.rects[i].GetTop()) << i;
      EXPECT_GE(bottom, c.rects[i].GetTop() + c.rects[i].height) << i;
    }
    // Bands may touch: the empty-controls case has rows {10, 10} followed by {10, 20}, which
    // passes since only overlap is refused.
    for (std::size_t k = 1; k < bands.rows.size(); ++k) EXPECT_LE(bands.rows[k - 1].second, bands.rows[k].first) << k;
  }
}

}  // namespace
