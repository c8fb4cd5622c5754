/*
 * Maps the framework's mapping modes onto a toolkit context's user scale and onto the coordinates
 * handed to it. The constructor saves the context's scale and takes it as the base. SetMapMode and
 * ScaleViewportExt change the mode's scale and the y direction, and Apply always sets the context
 * to base times that scale. Points pass through ToDc, which handles the origin and the y flip
 * itself, because the context always counts y downward. Every call on a context that is not ok
 * does nothing, and the destructor puts back the saved scale.
 */
#include "platform/gui/DrawSurface.h"

#include <wx/graphics.h>
#include <wx/pen.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Platform {
namespace {

// Logical units per inch of the fixed modes.
double UnitsPerInch(int mode) {
  switch (mode) {
    case MM_LOMETRIC: return 254.0;
    case MM_HIMETRIC: return 2540.0;
    case MM_LOENGLISH: return 100.0;
    case MM_HIENGLISH: return 1000.0;
    case MM_TWIPS: return 1440.0;
    default: return 0.0;
  }
}

wxSize UsablePpi(const wxSize& ppi) {
  // A context that cannot say (a memory context without a bitmap) counts as
  // the common screen.
  return wxSize(ppi.GetWidth() > 0 ? ppi.GetWidth() : 96, ppi.GetHeight() > 0 ? ppi.GetHeight() : 96);
}

}  // namespace

// A context that is not ok gives an empty ppi here, which UsablePpi turns into 96 by 96.
DrawSurface::DrawSurface(wxDC& dc) : DrawSurface(dc, dc.IsOk() ? dc.GetPPI() : wxSize()) {}

DrawSurface::DrawSurface(wxDC& dc, const wxSize& ppi) : dc_(dc), ppi_(UsablePpi(ppi)) {
  if (!dc_.IsOk()) return;
  dc_.GetUserScale(&oldScaleX_, &oldScaleY_);
  // A zero or negative scale on the context is taken as 1, so that the modes still have a base to
  // multiply.
  baseX_ = oldScaleX_ > 0 ? oldScaleX_ : 1.0;
  baseY_ = oldScaleY_ > 0 ? oldScaleY_ : 1.0;
  Apply();
}

DrawSurface::~DrawSurface() {
  if (!dc_.IsOk()) return;
  // Restores the exact values saved, not the adjusted base.
  dc_.SetUserScale(oldScaleX_, oldScaleY_);
}

void DrawSurface::Apply() {
  if (!dc_.IsOk()) return;
  dc_.SetUserScale(baseX_ * scaleX_, baseY_ * scaleY_);
}

wxPoint DrawSurface::ToDc(int x, int y) const {
  // The context does the scaling, so only the origin and the direction are handled here: with
  // origin (0, 100) in a y-up mode, logical y 30 becomes 70.
  return wxPoint(x - windowOrg_.x, yUp_ ? windowOrg_.y - y : y - windowOrg_.y);
}

wxSize DrawSurface::TextExtent(const std::wstring& text) const {
  if (!dc_.IsOk()) return wxSize(0, 0);
  measuredChars_ += text.size();
  wxCoord w = 0, h = 0;
  dc_.GetTextExtent(text, &w, &h);
  return wxSize(w, h);
}

wxFont DrawSurface::SelectFont(const wxFont& font) {
  wxFont previous = dc_.GetFont();
  if (dc_.IsOk()) dc_.SetFont(font);
  return previous;
}

COLORREF DrawSurface::SetTextColor(COLORREF color) {
  const COLORREF previous = GetTextColor();
  if (dc_.IsOk()) dc_.SetTextForeground(wxColour(GetRValue(color), GetGValue(color), GetBValue(color)));
  return previous;
}

COLORREF DrawSurface::GetTextColor() const {
  const wxColour c = dc_.IsOk() ? dc_.GetTextForeground() : wxColour();
  return c.IsOk() ? RGB(c.Red(), c.Green(), c.Blue()) : RGB(0, 0, 0);
}

int DrawSurface::SetMapMode(int mode) {
  const bool scalable = mode == MM_ISOTROPIC || mode == MM_ANISOTROPIC;
  // Unknown modes are refused before any state changes.
  if (mode != MM_TEXT && !scalable && UnitsPerInch(mode) == 0.0) return 0;
  const int previous = mode_;
  mode_ = mode;
  if (mode == MM_TEXT) {
    scaleX_ = scaleY_ = 1.0;
    yUp_ = false;
  } else if (!scalable) {
    // At 96 ppi in MM_LOMETRIC the scale is 96 / 254, about 0.378, so 254 logical units (one inch)
    // span 96 base units.
    scaleX_ = ppi_.GetWidth() / UnitsPerInch(mode);
    scaleY_ = ppi_.GetHeight() / UnitsPerInch(mode);
    yUp_ = true;
  }
  Apply();
  return previous;
}

bool DrawSurface::ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom) {
  if (mode_ != MM_ISOTROPIC && mode_ != MM_ANISOTROPIC) return false;
  // A zero numerator is refused too: it would collapse the axis and make DeviceToLogical divide by
  // zero.
  if (xDenom == 0 || yDenom == 0 || xNum == 0 || yNum == 0) return false;
  scaleX_ *= static_cast<double>(xNum) / xDenom;
  scaleY_ *= static_cast<double>(yNum) / yDenom;
  // A negative factor turns an axis over, as on the framework's viewport.
  if (scaleY_ < 0) {
    scaleY_ = -scaleY_;
    yUp_ = !yUp_;
  }
  // Only the y axis is ever turned over; x keeps just its magnitude.
  scaleX_ = std::abs(scaleX_);
  // Both axes take the smaller factor so that logical units stay square: 2 and 3 give 2 and 2.
  if (mode_ == MM_ISOTROPIC) scaleX_ = scaleY_ = std::min(scaleX_, scaleY_);
  Apply();
  return true;
}

void DrawSurface::SetWindowOrg(int x, int y) {
  windowOrg_ = wxPoint(x, y);
  Apply();
}

wxSize DrawSurface::LogicalToDevice(const wxSize& size) const {
  if (!dc_.IsOk()) return wxSize(0, 0);
  return wxSize(static_cast<int>(std::lround(std::abs(size.GetWidth() * scaleX_))),
                static_cast<int>(std::lround(std::abs(size.GetHeight() * scaleY_))));
}

wxSize DrawSurface::DeviceToLogical(const wxSize& size) const {
  if (!dc_.IsOk()) return wxSize(0, 0);
  return wxSize(static_cast<int>(std::lround(std::abs(size.GetWidth() / scaleX_))),
                static_cast<int>(std::lround(std::abs(size.GetHeight() / scaleY_))));
}

wxRect DrawSurface::LogicalToDeviceRect(const wxPoint& a, const wxPoint& b, const wxPoint& scrollPos) const {
  // In y-up modes the device y grows as the logical y falls.
  const double sy = yUp_ ? -scaleY_ : scaleY_;
  const double x1 = (a.x - windowOrg_.x) * scaleX_ - scrollPos.x;
  const double x2 = (b.x - windowOrg_.x) * scaleX_ - scrollPos.x;
  const double y1 = (a.y - windowOrg_.y) * sy - scrollPos.y;
  const double y2 = (b.y - windowOrg_.y) * sy - scrollPos.y;
  // Floor and ceil widen the box outward: x from 1.2 to 3.7 gives left 1 and width 3.
  const int left = static_cast<int>(std::floor(std::min(x1, x2)));
  const int top = static_cast<int>(std::floor(std::min(y1, y2)));
  const int right = static_cast<int>(std::ceil(std::max(x1, x2)));
  const int bottom = static_cast<int>(std::ceil(std::max(y1, y2)));
  return wxRect(left, top, right - left, bottom - top);
}

void DrawSurface::DrawText(const std::wstring& text, int x, int y, TextAlign align) {
  if (!dc_.IsOk()) return;
  if (text.empty()) return;
  // The text is measured to shift it, which also adds to MeasuredChars.
  if (align == TextAlign::TopRight) x -= TextExtent(text).GetWidth();
  const wxPoint at = ToDc(x, y);
  // On a graphics context the toolkit's DrawText measures every text again
  // after drawing it, only to grow a bounding box nothing here reads: that
  // doubles the cost of each text. Drawn as it would draw it, without that.
  wxGraphicsContext* gc = dc_.GetGraphicsContext();
  // Text with several lines, or drawn with a logical function other than copy, goes through the
  // toolkit's own DrawText.
  if (gc && text.find(L'\n') == std::wstring::npos && dc_.GetLogicalFunction() == wxCOPY) {
    if (dc_.GetBackgroundMode() == wxBRUSHSTYLE_TRANSPARENT)
      gc->DrawText(text, at.x, at.y);
    else
      gc->DrawText(text, at.x, at.y, gc->CreateBrush(wxBrush(dc_.GetTextBackground())));
    return;
  }
  dc_.DrawText(text, at);
}

void DrawSurface::DrawLine(int x1, int y1, int x2, int y2) {
  if (!dc_.IsOk()) return;
  const wxPen old = dc_.GetPen();
  wxPen pen = old.IsOk() ? old : *wxBLACK_PEN;
  // One pixel of the context, or a logical unit where that is wider.
  const double perPixel = 1.0 / std::max(1e-9, std::min(baseX_ * scaleX_, baseY_ * scaleY_));
  pen.SetWidth(std::max(pen.GetWidth(), static_cast<int>(std::ceil(perPixel))));
  dc_.SetPen(pen);
  dc_.DrawLine(ToDc(x1, y1), ToDc(x2, y2));
  // The caller's pen is put back, so the widening stays within this one line.
  dc_.SetPen(old);
}

}  // namespace Platform
