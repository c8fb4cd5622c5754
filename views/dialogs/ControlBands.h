#pragma once
// A scrolled table of thousands of controls stands on bands: windows of a
// few hundred controls each, one under the other. The toolkit keeps each
// window's children in lists it walks to the end for every child added, so
// one window holding all the controls made opening quadratic in them; and
// scrolling moves each band at once rather than each control.
#include <wx/gdicmn.h>

#include <cstddef>
#include <utility>
#include <vector>

namespace PardeloStravon {

struct ControlBands {
  // The band of each control, in the controls' order.
  std::vector<std::size_t> bandOf;
  // Each band's pixel rows: its controls' top and bottom.
  std::vector<std::pair<int, int>> rows;
};

// Bands for controls at these rectangles, in their tab order. A band closes
// after perBand controls, at the first control below all of its own; bands
// take the controls in their order and never share a row of pixels, so the
// tab order and what the pointer reaches stay as on one window. Controls
// out of that order (one above a band already closed) all share one band.
ControlBands PlanControlBands(const std::vector<wxRect>& rects, std::size_t perBand);

}  // namespace PardeloStravon
