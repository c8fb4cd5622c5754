#include "views/dialogs/DlgScroll.h"

#include <wx/scrolbar.h>
#include <wx/window.h>

#include <algorithm>
#include <limits>
#include <unordered_map>

#include "platform/gui/ControlsHost.h"
#include "platform/gui/WindowStyles.h"
#include "platform/gui/WindowFront.h"
#include "views/dialogs/ControlBands.h"
#include "views/dialogs/DialogBuilder.h"
#include "views/dialogs/DialogMetrics.h"

namespace PardeloStravon {
namespace Scroll {
namespace {

ScrollCode CodeOf(const wxEventType type) {
  if (type == wxEVT_SCROLLWIN_LINEUP) return SB_LINEUP;
  if (type == wxEVT_SCROLLWIN_LINEDOWN) return SB_LINEDOWN;
  if (type == wxEVT_SCROLLWIN_PAGEUP) return SB_PAGEUP;
  if (type == wxEVT_SCROLLWIN_PAGEDOWN) return SB_PAGEDOWN;
  if (type == wxEVT_SCROLLWIN_THUMBRELEASE) return SB_THUMBPOSITION;
  return SB_OTHER;  // tracking, top, bottom
}

// Few enough that adding a control walks a short list, many enough that
// the content holds few bands.
constexpr std::size_t ControlsPerBand = 200;

ControlBands PlanBands(wxWindow& content, const std::vector<InterfItem>& items) {
  const DialogMetrics& metrics = DialogMetrics::Of(content);
  std::vector<wxRect> rects;
  for (std::size_t i = 1; i < items.size(); ++i) rects.push_back(metrics.RectToPixels(items[i]));
  return PlanControlBands(rects, ControlsPerBand);
}

}  // namespace

DlgScroll::DlgScroll(wxWindow* parent, const std::vector<InterfItem>& items, const ShownTexts& shown,
                     const DrawnItem& drawn) {
  const InterfItem& dialog = items.at(0);
  Create(parent, wxID_ANY, dialog.text_, wxDefaultPosition, wxDefaultSize, DialogFrameStyle(dialog.style_));
  SetFont(DialogFont(dialog));
  // Always shown, so that the client size does not change with the range.
  content_ = new Platform::ControlsHost(this, wxPoint(0, 0), wxDefaultSize,
                                        wxVSCROLL | wxHSCROLL | wxALWAYS_SHOW_SB | wxTAB_TRAVERSAL);
  content_->SetFont(GetFont());
  // Tab goes from control to control: a window that takes the focus itself
  // keeps the toolkit from passing it on to the controls it holds; so do
  // the bands.
  content_->SetCanFocus(false);
  // The texts are known when the template is made: they get their room at once.
  PlanLabelsRoom(*content_, items, 1, std::numeric_limits<int>::min(), &shown);
  const ControlBands plan = PlanBands(*content_, items);
  // The items made as controls, the dialog's first as the builder wants it,
  // with their indices among all the items; the others are drawn.
  std::vector<InterfItem> made{dialog};
  std::vector<std::size_t> madeIndex{0}, drawnItems;
  for (std::size_t i = 1; i < items.size(); ++i) {
    if (drawn && drawn(items[i])) {
      drawnItems.push_back(i);
    } else {
      made.push_back(items[i]);
      madeIndex.push_back(i);
    }
  }
  {
    Platform::ControlsHost::Detached detached(*content_);
    for (const auto& [top, bottom] : plan.rows) {
      // As wide as its controls once they are made (FitBandsToControls).
      const wxSize size(1, std::max(1, bottom - top));
      bands_.push_back(new Platform::ControlsHost(content_, wxPoint(0, top), size, wxTAB_TRAVERSAL));
      bands_.back()->SetCanFocus(false);
      // Shown when it first comes into view (ShowBandsInView).
      bands_.back()->Hide();
    }
    controls_ = BuildControls(*content_, made, 1, [&](std::size_t j) -> wxWindow& {
      return *bands_[plan.bandOf[madeIndex[j] - 1]];
    });
  }
  // Every item's control, none where it is drawn: the drawn texts and boxes
  // take their room as the controls would have.
  std::vector<wxWindow*> all(items.size() - 1, nullptr);
  for (std::size_t j = 1; j < made.size(); ++j) all[madeIndex[j] - 1] = controls_[j - 1];
  GiveTextsRoom(*content_, items, all, 1, std::numeric_limits<int>::min(), &shown);
  PlaceDrawnCells(items, plan.bandOf, drawnItems);
  FitBandsToControls();
  SetClientSize(DialogSizeToPixels(*content_, dialog));
  content_->SetSize(GetClientSize());
  ShowBandsInView();
  Bind(wxEVT_INIT_DIALOG, &DlgScroll::OnInitDialogEvent, this);
  Bind(wxEVT_SIZE, &DlgScroll::OnDialogSize, this);
  content_->Bind(wxEVT_SIZE, &DlgScroll::OnContentSize, this);
  const wxEventTypeTag<wxScrollWinEvent> scrollEvents[] = {
      wxEVT_SCROLLWIN_LINEUP,     wxEVT_SCROLLWIN_LINEDOWN,     wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN,
      wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE, wxEVT_SCROLLWIN_TOP,    wxEVT_SCROLLWIN_BOTTOM};
  for (const auto& type : scrollEvents) content_->Bind(type, &DlgScroll::OnScrollWin, this);
  content_->Bind(wxEVT_MOUSEWHEEL, &DlgScroll::OnWheel, this);
  content_->Bind(wxEVT_CHILD_FOCUS, &DlgScroll::OnChildFocus, this);
  Platform::FrontWhenShown(*this);
}

// The toolkit would destroy the controls with a check after each one that
// walks all the others; from the first on, each goes at once.
DlgScroll::~DlgScroll() {
  for (wxWindow* control : controls_) delete control;
  while (!content_->GetChildren().empty()) delete content_->GetChildren().front();
}

// A band is as wide as its controls and drawn cells reach once their texts
// have room.
void DlgScroll::FitBandsToControls() {
  std::unordered_map<const wxWindow*, int> drawnRight;
  for (const int id : drawn_.Ids()) {
    int& right = drawnRight[&drawn_.Band(id)];
    right = std::max(right, drawn_.Rect(id).GetRight() + 1);
  }
  for (Platform::ControlsHost* band : bands_) {
    int right = 1;
    for (const wxWindow* control : band->GetChildren()) right = std::max(right, control->GetRect().GetRight() + 1);
    if (const auto found = drawnRight.find(band); found != drawnRight.end()) right = std::max(right, found->second);
    band->SetSize(wxSize(right, band->GetSize().y));
  }
}

void DlgScroll::PlaceDrawnCells(const std::vector<InterfItem>& items, const std::vector<std::size_t>& bandOf,
                                const std::vector<std::size_t>& drawnItems) {
  const DialogMetrics& metrics = DialogMetrics::Of(*content_);
  for (const std::size_t i : drawnItems) {
    const InterfItem& item = items[i];
    wxWindow& band = *bands_[bandOf[i - 1]];
    wxRect rect = metrics.RectToPixels(item);
    rect.Offset(-OriginIn(*content_, band));
    drawn_.Add(item.id_, band, rect, (item.atom_ & 0xFFFF) == Platform::ClassButton);
  }
}

void DlgScroll::SetFullSize(int cx, int cy) { model_.SetFullSize(cx, cy); }

void DlgScroll::OnInitDialog() {
  const wxSize window = GetSize();
  model_.SetFullSize(window.x, window.y);
  // Shown again after scrolling: the content goes back with the positions.
  Move(model_.VScroll(SB_THUMBPOSITION, 0));
  Move(model_.HScroll(SB_THUMBPOSITION, 0));
  model_.ResetPositions();
  lastFocus_ = nullptr;
}

void DlgScroll::OnInitDialogEvent(wxInitDialogEvent&) {
  TransferDataToWindow();
  OnInitDialog();
}

void DlgScroll::OnDialogSize(wxSizeEvent& event) {
  content_->SetSize(GetClientSize());
  event.Skip();
}

void DlgScroll::OnContentSize(wxSizeEvent& event) {
  event.Skip();
  const wxSize client = content_->GetClientSize();
  Move(model_.Resize(client.x, client.y));
  ShowBandsInView();
  ShowBars();
}

void DlgScroll::OnVScroll(ScrollCode code, int pos) {
  Move(model_.VScroll(code, pos));
  ShowBars();
}

void DlgScroll::OnHScroll(ScrollCode code, int pos) {
  Move(model_.HScroll(code, pos));
  ShowBars();
}

bool DlgScroll::OnMouseWheel(int delta, int linesPerNotch) {
  ContentMove moved;
  if (!model_.Wheel(delta, linesPerNotch, moved)) return false;
  Move(moved);
  ShowBars();
  return true;
}

void DlgScroll::OnScrollWin(wxScrollWinEvent& event) {
  const ScrollCode code = CodeOf(event.GetEventType());
  if (event.GetOrientation() == wxVERTICAL)
    OnVScroll(code, event.GetPosition());
  else
    OnHScroll(code, event.GetPosition());
}

void DlgScroll::OnWheel(wxMouseEvent& event) {
  if (event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL) return event.Skip();
  const int lines = event.IsPageScroll() ? WheelPageMode : event.GetLinesPerAction();
  if (!OnMouseWheel(event.GetWheelRotation(), lines)) event.Skip();
}

void DlgScroll::Move(const ContentMove& move) {
  if (move.dx == 0 && move.dy == 0) return;
  // Each control is moved on its own: moving the window's content at once
  // makes GTK reallocate the hidden labels of check boxes without text, and
  // it fails an assertion for every one.
  content_->Freeze();
  for (wxWindow* band : bands_) band->Move(band->GetPosition() + wxPoint(move.dx, move.dy));
  ShowBandsInView();
  content_->Thaw();
}

void DlgScroll::ShowBandsInView() {
  const int height = content_->GetClientSize().y;
  for (std::size_t k = 0; k < bands_.size(); ++k) {
    const wxRect rect = bands_[k]->GetRect();
    if (rect.GetBottom() >= 0 && rect.GetTop() < height) ShowBand(k);
  }
}

void DlgScroll::ShowBand(std::size_t band) {
  if (!bands_[band]->IsShown()) bands_[band]->Show();
}

std::size_t DlgScroll::BandIndexOf(const wxWindow& control) const {
  for (const wxWindow* w = &control; w != nullptr && w != content_; w = w->GetParent()) {
    const auto found = std::find(bands_.begin(), bands_.end(), w);
    if (found != bands_.end()) return static_cast<std::size_t>(found - bands_.begin());
  }
  return bands_.size();
}

void DlgScroll::ShowBandOf(const wxWindow& control) {
  const std::size_t band = BandIndexOf(control);
  if (band < bands_.size()) ShowBand(band);
}

void DlgScroll::ScrollIntoView(const wxWindow& control) {
  const wxRect rect(OriginIn(*content_, control), control.GetSize());
  const wxSize view = content_->GetClientSize();
  // How far the content must move up (or left) for the span to show.
  const auto shift = [](int start, int size, int room) {
    if (start < 0) return start;
    if (start + size > room) return std::min(start, start + size - room);
    return 0;
  };
  const int dy = shift(rect.y, rect.height, view.y), dx = shift(rect.x, rect.width, view.x);
  if (dy == 0 && dx == 0) return;
  if (dy != 0) Move(model_.VScroll(SB_THUMBPOSITION, model_.VPos() + dy));
  if (dx != 0) Move(model_.HScroll(SB_THUMBPOSITION, model_.HPos() + dx));
  ShowBars();
}

// Tab and Shift+Tab pass only to shown controls: the bands beside the
// focus are shown, the first and the last as neighbours, as Tab wraps. The
// control the focus moves to from another is scrolled into view: what is
// typed lands where the user sees it. The first focus (the table stands at
// its origin then) and the focus coming back to the same control, as when
// the window is activated again, leave the table where the user scrolled it.
void DlgScroll::OnChildFocus(wxChildFocusEvent& event) {
  event.Skip();
  const wxWindow* focused = wxWindow::FindFocus();
  if (focused == nullptr) focused = event.GetWindow();
  if (focused == nullptr || bands_.empty()) return;
  const std::size_t n = bands_.size(), band = BandIndexOf(*focused);
  if (band >= n) return;
  ShowBand((band + 1) % n);
  ShowBand((band + n - 1) % n);
  const bool moved = lastFocus_ != nullptr && focused != lastFocus_;
  lastFocus_ = focused;
  if (moved) ScrollIntoView(*focused);
}

// The bars run from 0 to the range with a box of a fifth of it; a content
// that fits leaves them disabled.
void DlgScroll::ShowBars() {
  const struct {
    int orient, range, page, pos;
  } bars[] = {{wxHORIZONTAL, model_.HRange(), model_.HPage(), model_.HPos()},
              {wxVERTICAL, model_.VRange(), model_.VPage(), model_.VPos()}};
  for (const auto& bar : bars) {
    if (bar.range == 0) {
      content_->SetScrollbar(bar.orient, 0, 0, 0);
      continue;
    }
    const int thumb = std::max(1, bar.page);
    content_->SetScrollbar(bar.orient, bar.pos, thumb, bar.range + thumb);
  }
}

}  // namespace Scroll
}  // namespace PardeloStravon
