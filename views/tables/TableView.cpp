/*
 * Gives each text table a scrolled window that paints in tenths of a millimetre (y up) through the
 * view, and tracks which strips the view invalidated so a paint can tell whether it is a partial,
 * row-only one. The window holds a plain pointer to its view and the view a weak reference to the
 * window; whichever goes first cuts the other's link, so neither calls into a destroyed object.
 * The subclass's Impl is made at the initial update and dropped when the window is destroyed, and
 * painting, measuring and printing all do nothing while it is absent.
 */
#include "views/tables/TableView.h"

#include <wx/dcclient.h>
#include <wx/dcscreen.h>

#include <algorithm>
#include <cmath>

#include "document/QziDocIMFC.h"
#include "document/QziDocIStd.h"
#include "document/ShellServices.h"
#include "document/gui/MainFrameBase.h"
#include "document/gui/ChildFrm.h"
#include "document/gui/QziDoc.h"
#include "foundation/catalogue/Dictionary.h"
#include "network/nodes/InstrNetOpt.h"
#include "platform/gui/ResourceIds.h"
#include "platform/gui/ScrollBars.h"
#include "views/tables/PrintFailureReport.h"
#include "views/tables/TablePrint.h"

namespace PardeloStravon {

using Platform::DrawSurface;
using Platform::MM_LOMETRIC;

TableWindow::TableWindow(wxWindow* parent, TableView* view)
    : wxScrolledCanvas(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL | wxFULL_REPAINT_ON_RESIZE),
      view_(view) {
  SetBackgroundColour(*wxWHITE);
  SetScrollRate(10, 10);
  Bind(wxEVT_PAINT, &TableWindow::OnPaint, this);
  Bind(wxEVT_DESTROY, &TableWindow::OnDestroy, this);
}

void TableWindow::SetScrolledArea(wxSize size) {
  // An unchanged size returns here, so repeated paints post no relayout.
  if (size == area_) return;
  area_ = size;
  SetVirtualSize(size);
  // The toolkit shows or hides the bars for the new area only when it lays
  // the window out, which a paint (where the area is set) must not do.
  if (relayoutPosted_) return;
  relayoutPosted_ = true;
  // One relayout at most is queued at a time; later sizes set before it runs are picked up by that
  // same relayout.
  CallAfter([this] {
    relayoutPosted_ = false;
    Platform::RelayoutScrollBars(*this);
  });
}

void TableWindow::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  // A paint may come before the view's initial update (the first view of a
  // document exists while its file is read) or after the view went.
  if (!view_) return;
  DoPrepareDC(dc);
  view_->Paint(dc, GetUpdateRegion());
}

void TableWindow::OnDestroy(wxWindowDestroyEvent& event) {
  // Acts only on this window's own destruction, and only once, because view_ is cleared before the
  // view drops its Impl.
  if (event.GetEventObject() == this && view_) {
    TableView* view = view_;
    view_ = nullptr;
    view->WindowDestroyed();
  }
  // Skip lets other handlers of the destroy event still run.
  event.Skip();
}

TableView::TableView() {
  Target().OnCommand(Platform::ID_FILE_PRINT, [this] { Print(true); });
  Target().OnCommand(Platform::ID_FILE_PRINT_DIRECT, [this] { Print(false); });
  Target().OnCommand(Platform::ID_FILE_PRINT_PREVIEW, [this] { Preview(); });
}

TableView::~TableView() {
  // The window may outlive the view; clearing its pointer keeps later paints and the destroy
  // handler from reaching this view.
  if (TableWindow* w = window_.get()) w->Detach();
}

wxWindow* TableView::CreateViewWindow(ChildFrm& frame) {
  auto* window = new TableWindow(&frame, this);
  // window_ is set before SetContentExtent, which does nothing without a window.
  window_ = window;
  SetContentExtent(1000, 1000);
  return window;
}

double TableView::WindowScale() {
  // Asked once: every invalidation converts with it.
  static const double scale = [] {
    const int ppi = wxScreenDC().GetPPI().GetHeight();
    // The scale is pixels per tenth of a millimetre; at 96 ppi it is 96 / 254 ≈ 0.378.
    return (ppi > 0 ? ppi : 96) / 254.0;
  }();
  return scale;
}

wxRect TableView::LogicalToClient(int left, int top, int right, int bottom) const {
  TableWindow* w = window_.get();
  if (!w) return wxRect();
  // As the paints' surface maps MM_LOMETRIC (y up) at the window's scroll
  // position. Worked out here: a context made on the window for it would
  // have the toolkit paint what is pending at every invalidation.
  wxPoint scroll;
  w->CalcUnscrolledPosition(0, 0, &scroll.x, &scroll.y);
  const double s = WindowScale();
  const double x1 = left * s - scroll.x, x2 = right * s - scroll.x;
  // The y values are negated because logical y grows upward while client y grows downward.
  const double y1 = -top * s - scroll.y, y2 = -bottom * s - scroll.y;
  const int l = static_cast<int>(std::floor(std::min(x1, x2))), t = static_cast<int>(std::floor(std::min(y1, y2)));
  const int r = static_cast<int>(std::ceil(std::max(x1, x2))), b = static_cast<int>(std::ceil(std::max(y1, y2)));
  // At scale 0.378 with no scroll, the strip left 100, right 200, top −50, bottom −100 gives x
  // 37.8…75.6 and y 18.9…37.8, so the rect is (37, 18, 39 × 20), inflated to (36, 17, 41 × 22).
  wxRect rect(l, t, r - l, b - t);
  // Anti-aliased text may reach the next pixel.
  rect.Inflate(1);
  return rect;
}

std::pair<int, int> TableView::RowsTouched(const wxRegion& update, int lineStep) const {
  const wxRect box = update.GetBox();
  TableWindow* w = window_.get();
  // Rows run downward, so lineStep must be negative; otherwise the empty pair (0, −1) is returned.
  if (lineStep >= 0 || box.IsEmpty() || !w) return {0, -1};
  const double s = WindowScale();
  int sx = 0, sy = 0;
  w->CalcUnscrolledPosition(box.GetLeft(), box.GetTop(), &sx, &sy);
  const double yTop = sy / s;  // units below the origin
  const double yBottom = (sy + box.GetHeight()) / s;
  // With lineStep −40, no scroll and an update 38 pixels high at scale 0.378, yTop is 0 and
  // yBottom ≈ 100.5, giving rows 0 to 3.
  return {std::max(0, static_cast<int>((yTop - 10) / -lineStep) - 1), static_cast<int>((yBottom + 10) / -lineStep) + 1};
}

void TableView::InvalidateStrip(int left, int top, int right, int bottom) {
  TableWindow* w = window_.get();
  if (!w) return;
  const wxRect r = LogicalToClient(left, top, right, bottom);
  pending_.Union(r);
  w->RefreshRect(r, true);
}

void TableView::InvalidateAll() {
  if (TableWindow* w = window_.get()) w->Refresh(true);
}

void TableView::SetContentExtent(int width, int height) {
  TableWindow* w = window_.get();
  if (!w) return;
  const double s = WindowScale();
  // abs accepts extents given with y negative, as MM_LOMETRIC heights are; 1000 units at scale
  // 0.378 becomes 378 pixels.
  w->SetScrolledArea(wxSize(static_cast<int>(std::ceil(std::abs(width) * s)), static_cast<int>(std::ceil(std::abs(height) * s))));
}

void TableView::Paint(wxPaintDC& dc, const wxRegion& update) {
  wxRegion outside(update);
  outside.Subtract(pending_);
  // The paint counts as row-only when nothing of the update lies outside the strips this view
  // invalidated.
  const bool rowPaint = !update.IsEmpty() && outside.IsEmpty();
  // pending_ is cleared before the early return below, so strips from a paint that drew nothing do
  // not carry over into the next paint.
  pending_.Clear();
  // The document's content may go before the windows of its views.
  if (!Ready() || !HasContent()) return;
  DrawSurface surface(dc);
  surface.SetMapMode(MM_LOMETRIC);
  PaintTable(surface, update, rowPaint);
}

void TableView::OnUpdate(wxView*, wxObject*) { InvalidateAll(); }

void TableView::SetStatus(const std::wstring& text) {
  if (ChildFrm* frame = Frame()) frame->SetStatusPanes(text);
}

void TableView::SetCaption(const std::wstring& token) {
  if (ChildFrm* frame = Frame()) frame->SetTitle(DictText(token) + GetDoc(this)->GetTitle().ToStdWstring());
}

void TableView::RefreshMenu() {
  if (ChildFrm* frame = Frame()) frame->RefreshMenu();
}

QziDocIStd& TableView::Std() const { return GetDoc(this)->Std(); }

InstrNet& TableView::Net() const { return Std().NetOpt().Network(); }

QziDocIMFC& TableView::Fonts() const { return *GetDoc(this)->GetF()->GetIMFC(); }

bool TableView::HasContent() const {
  auto* doc = dynamic_cast<QziDoc*>(GetDocument());
  // A document that is not a QziDoc, or whose content pointer is empty, counts as having no
  // content.
  return doc && doc->GetF().get();
}

void TableView::OnInitialUpdate() {
  // MakeImpl must come first: MeasureOnClient returns early without a Table().
  MakeImpl();
  SetContentExtent(1000, 1000);
  InvalidateAll();
  MeasureOnClient();
}

void TableView::MeasureOnClient() {
  TableWindow* w = window_.get();
  if (!w || !Table()) return;
  wxClientDC dc(w);
  DrawSurface surface(dc);
  Table()->Measure(surface);
}

int TableView::CountPrintPages(wxDC& dc, const Platform::PageGeometry& geometry) {
  if (!Table() || !HasContent()) return 0;
  // The surface takes the page geometry's ppi, so the table measures and draws in printer units
  // rather than screen units.
  DrawSurface surface(dc, geometry.ppi);
  TablePrintInfo info;
  info.geometry = geometry;
  return Table()->BeginPrinting(surface, info);
}

void TableView::PrintPage(wxDC& dc, TablePrintInfo& info) {
  if (!Table() || !HasContent()) return;
  DrawSurface surface(dc, info.geometry.ppi);
  Table()->OnPrint(surface, info);
}

void TableView::Print(bool withDialog) {
  if (!Ready()) return;
  TablePrintout printout(DictText(PrintTitleToken()), Window());
  if (!Platform::PrintDocumentPrintout(printout, withDialog, Window()))
    ReportPrintFailure(L"TableView::Print()", Platform::PrintFailure::PrintFailed);
}

void TableView::Preview() {
  if (!Ready()) return;
  const wxString title = DictText(PrintTitleToken());
  // The preview receives two separate printouts, each with the same title and window.
  if (!Platform::PreviewPrintout(std::make_unique<TablePrintout>(title, Window()),
                                 std::make_unique<TablePrintout>(title, Window()), TheMainFrame(), title))
    ReportPrintFailure(L"TableView::Preview()", Platform::PrintFailure::PreviewFailed);
}

}  // namespace PardeloStravon
