/*
 * Turns wheel and key events into zoom factors and applies them to every row of a graph at once,
 * by choosing a new sample index range and handing it to SetIndexRange on the rows' parent. It
 * also maps a pointer pixel to a time and to the rows' values there. A factor above 1 narrows the
 * view around the pointer; a factor below 1 widens it around the view's middle.
 */
#include "views/graph/GphZoom.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "foundation/core/TimeFormat.h"
#include "views/graph/RowRange.h"

namespace PardeloStravon {

const double GphZoomOut = 1 / std::sqrt(std::sqrt(2.0));

namespace {

constexpr unsigned KeyZero = 48, KeyPlus = 187, KeyMinus = 189;

// Worked: a wheel delta of 240 gives two steps, about 0.707, while a delta under 120 gives zero
// steps and a factor of 1.
double ZoomOutSteps(long steps) { return std::pow(GphZoomOut, static_cast<double>(std::min(10L, steps))); }

}  // namespace

double WheelZoomFactor(short delta) { return delta <= 0 ? 2.0 : ZoomOutSteps(delta / 120); }

double KeyZoomFactor(unsigned key, unsigned repeat) {
  switch (key) {
    case KeyPlus: return 2.0;
    // repeat is capped at ten while still unsigned, so the cast to long cannot change it.
    case KeyMinus: return ZoomOutSteps(static_cast<long>(std::min(repeat, 10u)));
    default: return 0.0;
  }
}

bool KeyResets(unsigned key) { return key == KeyZero; }

bool ZoomRowsAround(wxDC& gfx, PlotRegion* row, double f, long centre) {
  if (!row || !row->GetParent()) return false;
  const PlotRect lim = row->GetAxe()->GetLimits();
  const long c = f > 1 ? centre : static_cast<long>((lim.left + lim.right) / 2);
  const int i0 = NearestIndex(row, static_cast<long>(lim.left));
  const int i1 = NearestIndex(row, static_cast<long>(lim.right));
  if (i1 == i0 + 1 && f >= 1) return false;
  if (i0 == 0 && static_cast<unsigned>(i1 + 1) == RowPointCount(row) && f <= 1) return false;
  // Half the new width in seconds. Limits 0..3600 with f = 2 give 900, so a pointer at 1800 shows
  // 900..2700; f = GphZoomOut widens 3600 to about 4281.
  const long half = static_cast<long>((lim.right - lim.left) / (2 * f));
  int a = NearestIndex(row, c - half);
  int b = NearestIndex(row, c + half);
  // A step always moves: by one sample when it would change nothing or
  // collapse to one sample.
  if (b == a || (a == i0 && b == i1)) {
    if (a != 0) --a; else ++b;
  }
  SetIndexRange(gfx, row->GetParent(), a, b, true);
  return true;
}

bool ZoomResetRows(wxDC& gfx, PlotRegion* row) {
  if (!row || !row->GetParent()) return false;
  PlotRegion* root = row->GetParent();
  SetIndexRange(gfx, root, 0, static_cast<int>(RowPointCount(row)) - 1, true);
  root->ZoomAll(gfx, true);
  return true;
}

long PixelToX(const PlotRegion* row, int pixelX) {
  return row ? static_cast<long>(row->PixelToDataX(pixelX)) : 0;
}

std::wstring PointerInfoText(const PlotRegion* row, int x, int y, std::time_t from,
                             const std::wstring& dateFormat) {
  if (!row) return L"";
  const long t = PixelToX(row, x);
  const unsigned i = static_cast<unsigned>(NearestIndex(row, t));
  // The pointer's time and the rows' values: the pixel, the seconds and the
  // sample's index mean nothing to the user.
  (void)y;
  std::wostringstream out;
  const PlotRegion* root = row->GetParent();
  if (!root) return L"";
  out << L"(" << FormatLocalTime(from + t, dateFormat, true);
  // Every row is read at the same index i, which holds when the rows share one X, as BuildPlot
  // gives them.
  for (std::size_t k = 0; k < root->GetNChildren(); ++k) {
    PlotRegion* rowK = root->GetChild(k).get();
    PlotAxis2D& axis = *rowK->GetAxe();
    out << L"," << axis.GetLeftLabel().GetString() << L"=";
    // A row of durations writes them as its scale does.
    if (axis.HasValueScale())
      out << axis.ValueText(1, RowYAt(rowK, i));
    else
      out << RowYAt(rowK, i);
  }
  out << L")";
  return out.str();
}

}  // namespace PardeloStravon
