/*
 * Groups controls into horizontal bands in one pass over their rectangles, and falls back to a
 * single band when the order would make bands overlap.
 */
#include "views/dialogs/ControlBands.h"

#include <algorithm>

namespace PardeloStravon {
namespace {

ControlBands OneBand(const std::vector<wxRect>& rects) {
  ControlBands one;
  one.bandOf.assign(rects.size(), 0);
  if (rects.empty()) return one;
  // Bottoms are exclusive, one past GetBottom, so a band's second value is the first row below it.
  int top = rects.front().GetTop(), bottom = rects.front().GetBottom() + 1;
  for (const wxRect& r : rects) {
    top = std::min(top, r.GetTop());
    bottom = std::max(bottom, r.GetBottom() + 1);
  }
  one.rows.emplace_back(top, bottom);
  return one;
}

}  // namespace

ControlBands PlanControlBands(const std::vector<wxRect>& rects, std::size_t perBand) {
  ControlBands bands;
  std::size_t inBand = 0;
  for (const wxRect& r : rects) {
    // With zero height, GetBottom()+1 equals top; the max keeps bottom from going below top.
    const int top = r.GetTop(), bottom = std::max(top, r.GetBottom() + 1);
    // A perBand of 0 counts as 1. Example with perBand 2 and rows 0–10, 0–10, 5–15: the third
    // control's top, 5, is above the band's bottom, 10, so the band stays open and grows to 0–15.
    const bool closes = !bands.rows.empty() && inBand >= std::max<std::size_t>(perBand, 1) &&
                        top >= bands.rows.back().second;
    if (bands.rows.empty() || closes) {
      bands.rows.emplace_back(top, bottom);
      inBand = 0;
    } else {
      // Above the band closed before: it would share its rows.
      if (bands.rows.size() > 1 && top < bands.rows[bands.rows.size() - 2].second) return OneBand(rects);
      auto& [bandTop, bandBottom] = bands.rows.back();
      bandTop = std::min(bandTop, top);
      bandBottom = std::max(bandBottom, bottom);
    }
    // Pushed once per control, so bandOf lines up index for index with rects.
    bands.bandOf.push_back(bands.rows.size() - 1);
    ++inBand;
  }
  return bands;
}

}  // namespace PardeloStravon
