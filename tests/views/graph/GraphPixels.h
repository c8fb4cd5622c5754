#pragma once
// What a test reads from a graph's picture, on screen or on paper: the
// plot's yellow, the rows' axis gradient, the curves' dark pixels, and the
// box a kind of pixel fills.
#include <wx/gdicmn.h>
#include <wx/image.h>

#include <algorithm>

namespace TestSupport {

inline bool Dark(const wxImage& im, int x, int y) {
  return im.GetRed(x, y) < 110 && im.GetGreen(x, y) < 110 && im.GetBlue(x, y) < 110;
}

// Between the axis gradient's blue (204, 204, 255) and pink (255, 204, 204).
inline bool AxisColoured(const wxImage& im, int x, int y) {
  const int r = im.GetRed(x, y), g = im.GetGreen(x, y), b = im.GetBlue(x, y);
  return g > 190 && g < 218 && r > 195 && b > 195 && r + b > 440 && r + b < 480;
}

inline bool Yellowish(const wxImage& im, int x, int y) {
  return im.GetRed(x, y) > 235 && im.GetGreen(x, y) > 235 && im.GetBlue(x, y) > 120 && im.GetBlue(x, y) < 222;
}

// The smallest rectangle within `within` holding every pixel that passes
// the test; empty where none does.
inline wxRect BoxOf(const wxImage& im, const wxRect& within, bool (*test)(const wxImage&, int, int)) {
  int left = within.GetRight() + 1, top = within.GetBottom() + 1, right = -1, bottom = -1;
  for (int y = within.y; y <= within.GetBottom(); ++y)
    for (int x = within.x; x <= within.GetRight(); ++x)
      if (test(im, x, y)) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  return right < 0 ? wxRect() : wxRect(wxPoint(left, top), wxPoint(right, bottom));
}

}  // namespace TestSupport
