/*
 * A window that shows a tree of plot regions and passes the pointer and keys to an optional
 * PlotEvent handler. Each paint goes through a buffered DC to DrawPlot, which clears the client
 * area to white, draws the root region and adds its row count to rowsDrawn_. Before each move or
 * wheel reaches the handler, its region_ is set to the region under the pointer in the last
 * drawing.
 */
#include "views/plot/PlotView.h"

#include <wx/dcbuffer.h>

#include <algorithm>

namespace PardeloStravon {

void PlotEvent::OnMouseMove(unsigned, wxPoint) {}
bool PlotEvent::OnMouseWheel(unsigned, short, wxPoint) { return false; }
void PlotEvent::OnKeyDown(unsigned, unsigned, unsigned) {}

PlotView::PlotView(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxWindow(parent, id, pos, size, wxFULL_REPAINT_ON_RESIZE | wxWANTS_CHARS), gfxBitmap_(8, 8, 24) {
  // wxAutoBufferedPaintDC in OnPaint needs this paint background style.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  gfx_.SelectObject(gfxBitmap_);
  Bind(wxEVT_PAINT, &PlotView::OnPaint, this);
  Bind(wxEVT_SIZE, &PlotView::OnSize, this);
  Bind(wxEVT_MOTION, &PlotView::OnMouse, this);
  Bind(wxEVT_LEFT_DOWN, &PlotView::OnMouse, this);
  Bind(wxEVT_MOUSEWHEEL, &PlotView::OnMouse, this);
  Bind(wxEVT_KEY_DOWN, &PlotView::OnKey, this);
}

// The bitmap is deselected here, before it and gfx_ are destroyed.
PlotView::~PlotView() { gfx_.SelectObject(wxNullBitmap); }

void PlotView::SetRegion(std::shared_ptr<PlotRegion> root) {
  root_ = std::move(root);
  SetDirty();
}

void PlotView::DestroyRegion() {
  root_.reset();
  SetDirty();
}

void PlotView::SetEvent(std::unique_ptr<PlotEvent> handler) {
  event_ = std::move(handler);
  // The handler keeps a pointer back to the view that owns it.
  if (event_) event_->view_ = this;
}

void PlotView::ClearEvent() { event_.reset(); }

void PlotView::SetDirty() { Refresh(false); }

// Returns 0 without a root, or the root's child count with a floor of 1, so a root with 3 rows
// gives 3 and a root without children gives 1.
std::size_t DrawPlotTree(wxDC& dc, PlotRegion* root, const wxRect& rect) {
  dc.SetBrush(*wxWHITE_BRUSH);
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.DrawRectangle(rect);
  if (!root) return 0;
  root->Draw(dc, rect);
  return std::max<std::size_t>(root->GetNChildren(), 1);
}

void PlotView::DrawPlot(wxDC& dc, const wxRect& rect) {
  rowsDrawn_ += DrawPlotTree(dc, root_.get(), rect);
  resizeNeeded_ = false;
}

void PlotView::OnDraw(wxDC& dc) { DrawPlot(dc, wxRect(GetClientSize())); }

void PlotView::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  OnDraw(dc);
}

void PlotView::OnSize(wxSizeEvent& e) {
  resizeNeeded_ = true;
  Refresh(false);
  e.Skip();
}

void PlotView::TrackRow(wxPoint p) {
  if (!event_) return;
  // RegionAt reads the rectangles of the last drawing, so the result is null where nothing was
  // drawn.
  event_->region_ = root_ ? root_->RegionAt(root_, p) : nullptr;
}

void PlotView::OnMouse(wxMouseEvent& e) {
  const wxPoint p = e.GetPosition();
  // A click only records the point and takes the focus; the handler is not told of it.
  if (e.LeftDown()) {
    leftLast_ = p;
    SetFocus();
    e.Skip();
    return;
  }
  // Scrolled, the view takes the focus as a click gives it: its keys then
  // reach it.
  if (e.GetEventType() == wxEVT_MOUSEWHEEL && FindFocus() != this) SetFocus();
  TrackRow(p);
  if (!event_) return;
  // The buttons and modifiers add up as bits: left button with shift gives 0x0005.
  unsigned flags = 0;
  if (e.LeftIsDown()) flags |= 0x0001;
  if (e.RightIsDown()) flags |= 0x0002;
  if (e.ShiftDown()) flags |= 0x0004;
  if (e.ControlDown()) flags |= 0x0008;
  if (e.MiddleIsDown()) flags |= 0x0010;
  if (e.GetEventType() == wxEVT_MOUSEWHEEL)
    event_->OnMouseWheel(flags, static_cast<short>(e.GetWheelRotation()), p);
  else
    event_->OnMouseMove(flags, p);
}

// Both characters of a plus or minus key give one code, so the shifted press acts like the plain
// one. Letters are raised to capitals, so 'a' and 'A' both give 65.
unsigned PlotView::SystemKeyCode(int k) {
  switch (k) {
    case '=':
    case '+':
      return 187;
    case '-':
    case '_':
      return 189;
    case WXK_NUMPAD_ADD:
      return 107;
    case WXK_NUMPAD_SUBTRACT:
      return 109;
    default:
      break;
  }
  if (k >= 'a' && k <= 'z') return static_cast<unsigned>(k - 'a' + 'A');
  return static_cast<unsigned>(k);
}

void PlotView::OnKey(wxKeyEvent& e) {
  // Alt with a key and F10 are the menus' (the system's keys, which never
  // reach a view); every key goes on to the menus' shortcuts afterwards,
  // as it would had the view not seen it.
  e.Skip();
  if (e.AltDown() || e.GetKeyCode() == WXK_F10) return;
  // Each event counts as one press with no flags.
  OnKeyDown(SystemKeyCode(e.GetKeyCode()), 1, 0);
}

void PlotView::OnKeyDown(unsigned key, unsigned repeat, unsigned flags) {
  if (event_) event_->OnKeyDown(key, repeat, flags);
}

}  // namespace PardeloStravon
