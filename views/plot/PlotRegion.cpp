#include "views/plot/PlotRegion.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "views/plot/PlotLayout.h"
#include "views/plot/RowNames.h"

namespace PardeloStravon {

namespace {

// The smallest character height, in pixels, that a row's texts take on a
// screen to make room for its name.
constexpr int MinRowTextHeight = 9;

// The lowest axis area in pixels whose curve still shows its shape: lower
// rows run together into one dark band.
constexpr int MinRowAreaHeight = 5;

// Whether shown is name, or could be name cut in its middle.
bool ReadsAs(const std::wstring& shown, const std::wstring& name) {
  if (shown == name) return true;
  const std::size_t cut = shown.find(L'\u2026');
  if (cut == std::wstring::npos) return false;
  const std::size_t end = shown.size() - cut - 1;
  return cut + end < name.size() && name.compare(0, cut, shown, 0, cut) == 0 &&
         name.compare(name.size() - end, end, shown, cut + 1, end) == 0;
}

}  // namespace

namespace {
std::atomic<unsigned long> nextId{1};
}

PlotRegion::PlotRegion() : id_(nextId++) {}

void PlotRegion::Layout(const std::wstring& layout) {
  const std::vector<double> y = ParseRowLayout(layout);
  std::vector<std::shared_ptr<PlotRegion>> rows;
  for (std::size_t i = 0; i + 1 < y.size(); ++i) {
    auto r = std::make_shared<PlotRegion>();
    r->parent_ = this;
    r->top_ = y[i];
    r->bottom_ = y[i + 1];
    rows.push_back(std::move(r));
  }
  children_ = std::move(rows);
}

std::shared_ptr<PlotRegion> PlotRegion::GetChild(std::size_t i) const {
  return i < children_.size() ? children_[i] : nullptr;
}

void PlotRegion::ZoomAll(wxDC& gfx, bool recurse) {
  if (objects_.empty()) {
    axis_.SetLimits(PlotRect{});
  } else {
    PlotRect r = objects_.front()->GetExtent();
    for (const auto& o : objects_) {
      const PlotRect e = o->GetExtent();
      r.left = std::min(r.left, e.left);
      r.right = std::max(r.right, e.right);
      r.bottom = std::min(r.bottom, e.bottom);
      r.top = std::max(r.top, e.top);
    }
    axis_.SetLimits(r);
  }
  if (recurse)
    for (const auto& c : children_) c->ZoomAll(gfx, true);
}

void PlotRegion::ZoomRegion(wxDC&, const PlotRect& r) { axis_.SetLimits(r); }

double PlotRegion::PixelToDataX(int pixelX) const {
  return PlotTransform{axis_.GetLimits(), AxisArea()}.DataX(pixelX);
}

void PlotRegion::Draw(wxDC& dc, const wxRect& rect) {
  rect_ = rect;
  if (brush_) brush_->Fill(dc, rect);
  beside_.clear();
  if (children_.empty()) {
    axis_.UpdateLabels(dc);
    axis_.Draw(dc, rect, objects_);
    return;
  }
  // Each drawing starts with the rows drawing their own names.
  for (const auto& c : children_) c->axis_.SetOutsideName(-1);
  // A row too low for its name takes a smaller text, down to a floor
  // still read on a screen (paper has room); a name that still does not
  // fit is cut with an ellipsis when drawn, never left out.
  double scale = 1;
  std::vector<wxRect> rows = LayOutRows(dc, rect, scale);
  if (!PlotOnPaper()) {
    double floor = 1;
    for (const auto& c : children_)
      if (c->children_.empty()) {
        SelectPlotFont(dc, c->axis_.GetLeftLabel().GetFont());
        const int height = dc.GetCharHeight();
        if (height > 0) floor = std::min(floor, MinRowTextHeight / static_cast<double>(height));
      }
    auto fit = [&] {
      for (std::size_t k = 0; k < children_.size(); ++k)
        if (children_[k]->children_.empty() &&
            children_[k]->axis_.NameLength(dc, children_[k]->axis_.NameRoom(rows[k].height)) >
                children_[k]->axis_.NameRoom(rows[k].height))
          return false;
      return true;
    };
    while (!fit() && scale > floor) {
      scale = std::max(floor, scale - 0.05);
      rows = LayOutRows(dc, rect, scale);
    }
    if (!fit() && IsColumn() && !NamesReadAlong(dc, rows)) {
      DrawNamesBeside(dc, rect, scale);
      return;
    }
  }
  if (TooLow(rows)) return DrawTooLow(dc, rect);
  for (std::size_t k = 0; k < children_.size(); ++k) children_[k]->DrawLaidOut(dc, rows[k]);
}

bool PlotRegion::TooLow(const std::vector<wxRect>& rows) const {
  if (!IsColumn() || axis_.GetNote().GetString().empty()) return false;
  for (std::size_t k = 0; k < children_.size() && k < rows.size(); ++k)
    if (children_[k]->axis_.AxisArea(rows[k]).height < MinRowAreaHeight) return true;
  return false;
}

void PlotRegion::DrawTooLow(wxDC& dc, const wxRect& rect) {
  // No row stands where the pointer or a zoom would look for one.
  for (const auto& c : children_) c->rect_ = wxRect();
  const PlotText& note = axis_.GetNote();
  SelectPlotFont(dc, note);
  const int pad = std::max(2, dc.GetCharHeight() / 4);
  const std::wstring text = FitPlotString(dc, note, note.GetString(), rect.width - 2 * pad);
  if (text.empty()) return;
  const wxPoint middle(rect.x + rect.width / 2, rect.y + rect.height / 2);
  wxRect box = note.BoxAround(dc, text, PlotTextFoot::Middle);
  box.Offset(middle);
  note.DrawString(dc, text, middle, PlotTextFoot::Middle);
  beside_.push_back({box, text});
}

bool PlotRegion::NamesReadAlong(wxDC& dc, const std::vector<wxRect>& rows) const {
  // Cut along its row, a name keeps a few characters and reads unlike the
  // others'.
  constexpr std::size_t Least = 3;
  std::vector<std::wstring> wholes, shown;
  for (std::size_t k = 0; k < children_.size(); ++k) {
    const PlotText& name = children_[k]->axis_.GetLeftLabel();
    if (!name.IsVisible() || name.GetString().empty()) continue;
    const std::wstring& whole = name.GetString();
    const std::wstring cut = children_[k]->axis_.NameAlong(dc, rows[k]);
    if (cut != whole && cut.size() < std::min(Least, whole.size() - 1) + 1) return false;
    wholes.push_back(whole);
    shown.push_back(cut);
  }
  // No shown name may read as another row's: its start and its end both
  // those of another name.
  for (std::size_t k = 0; k < shown.size(); ++k)
    for (std::size_t j = 0; j < wholes.size(); ++j)
      if (j != k && ReadsAs(shown[k], wholes[j])) return false;
  return true;
}

bool PlotRegion::IsColumn() const {
  return !children_.empty() && std::all_of(children_.begin(), children_.end(),
                                           [](const auto& c) { return c->children_.empty(); });
}

void PlotRegion::DrawNamesBeside(wxDC& dc, const wxRect& rect, double scale) {
  // The rows' middles once they keep no room for names along them.
  for (const auto& c : children_) c->axis_.SetOutsideName(0);
  std::vector<wxRect> rows = LayOutRows(dc, rect, scale);
  std::vector<int> middles;
  for (std::size_t k = 0; k < children_.size(); ++k) {
    const wxRect area = children_[k]->axis_.AxisArea(rows[k]);
    middles.push_back(area.y + area.height / 2);
  }
  int pitch = rect.height;
  for (std::size_t k = 1; k < middles.size(); ++k) pitch = std::min(pitch, middles[k] - middles[k - 1]);
  // Across, in the rows' own text; as many columns as keep each name clear
  // of its neighbours', every row's name in the next column to the one
  // above it.
  PlotText looks = children_[0]->axis_.GetLeftLabel();
  looks.SetAngle(0);
  looks.SetAlign(0);
  SelectPlotFont(dc, looks);
  const int height = dc.GetCharHeight(), gap = std::max(2, height / 4);
  const std::size_t columns = std::clamp<std::size_t>(
      pitch > 0 ? static_cast<std::size_t>((height + gap + pitch - 1) / pitch) : children_.size(), 1,
      children_.size());
  auto width = [&](const std::wstring& t) { return t.empty() ? 0 : dc.GetTextExtent(t).x; };
  std::vector<std::wstring> names;
  int widest = 0;
  for (const auto& c : children_) {
    names.push_back(c->axis_.GetLeftLabel().GetString());
    widest = std::max(widest, width(names.back()));
  }
  // At most a third of the width for the names.
  const int column = std::max(1, std::min(widest, rect.width / 3 / static_cast<int>(columns) - gap));
  names = DistinctFittedNames(names, width, column);
  const int room = static_cast<int>(columns) * (column + gap);
  for (const auto& c : children_) c->axis_.SetOutsideName(room);
  rows = LayOutRows(dc, rect, scale);
  if (TooLow(rows)) return DrawTooLow(dc, rect);
  for (std::size_t k = 0; k < children_.size(); ++k) children_[k]->DrawLaidOut(dc, rows[k]);

  beside_.clear();
  for (std::size_t k = 0; k < children_.size(); ++k) {
    const wxRect area = children_[k]->axis_.AxisArea(rows[k]);
    const wxPoint anchor(rect.x + children_[k]->axis_.GetPad() + static_cast<int>(k % columns) * (column + gap),
                         area.y + area.height / 2);
    wxRect box = looks.BoxAround(dc, names[k], PlotTextFoot::Middle);
    box.Offset(anchor);
    // The first and last names stay inside the plot.
    const int shift = std::max(0, rect.y - box.y) - std::max(0, box.GetBottom() - rect.GetBottom());
    box.Offset(0, shift);
    looks.DrawString(dc, names[k], anchor + wxPoint(0, shift), PlotTextFoot::Middle);
    beside_.push_back({box, names[k]});
  }
}

std::vector<wxRect> PlotRegion::LayOutRows(wxDC& dc, const wxRect& rect, double scale) {
  // Rows of one column line up: the widest automatic side borders serve all.
  int left = 0, right = 0;
  bool column = true;
  for (const auto& c : children_) {
    if (!c->children_.empty()) {
      column = false;
      continue;
    }
    c->axis_.SetRowTextScale(scale);
    c->axis_.UpdateLabels(dc);
    const PlotAutoBorders a = c->axis_.GetAutoBorders();
    if (a.left) left = std::max(left, c->axis_.GetBorders().left);
    if (a.right) right = std::max(right, c->axis_.GetBorders().right);
  }
  std::vector<wxRect> rows;
  for (const auto& c : children_) {
    if (c->children_.empty()) c->axis_.WidenAutoBorders(left, right);
    // Shared boundaries round alike, so rows neither overlap nor leave gaps.
    const int top = rect.y + static_cast<int>(std::lround((1.0 - c->top_) * rect.height));
    const int bottom = rect.y + static_cast<int>(std::lround((1.0 - c->bottom_) * rect.height));
    rows.emplace_back(rect.x, top, rect.width, bottom - top);
  }
  if (!column || children_.empty()) return rows;
  // Every row's axis area keeps its share of the height the rows' texts
  // leave: the title above the first row and the time below the last take
  // room of their own, which the layout's fractions cannot know. The last
  // row's share beyond the one above it is the room the layout keeps for
  // the time below it, which its border now takes.
  std::vector<double> share(children_.size());
  double shares = 0;
  int texts = 0;
  for (std::size_t k = 0; k < children_.size(); ++k) {
    share[k] = children_[k]->top_ - children_[k]->bottom_;
    if (k + 1 == children_.size() && k > 0) share[k] = std::min(share[k], share[k - 1]);
    shares += std::max(0.0, share[k]);
    const PlotBorders b = children_[k]->axis_.GetBorders();
    texts += b.top + b.bottom;
  }
  const int free = rect.height - texts;
  if (free <= 0 || !(shares > 0)) return rows;
  double at = 0;
  int top = rect.y;
  for (std::size_t k = 0; k < children_.size(); ++k) {
    const PlotBorders b = children_[k]->axis_.GetBorders();
    at += b.top + b.bottom + free * std::max(0.0, share[k]) / shares;
    const int bottom = k + 1 == children_.size() ? rect.y + rect.height : rect.y + static_cast<int>(std::lround(at));
    rows[k] = wxRect(rect.x, top, rect.width, bottom - top);
    top = bottom;
  }
  return rows;
}

void PlotRegion::DrawLaidOut(wxDC& dc, const wxRect& rect) {
  if (!children_.empty()) {
    Draw(dc, rect);
    return;
  }
  rect_ = rect;
  if (brush_) brush_->Fill(dc, rect);
  axis_.Draw(dc, rect, objects_);
}

void PlotRegion::CollectDrawnTexts(std::vector<PlotDrawnText>& out) const {
  if (children_.empty()) {
    const std::vector<PlotDrawnText>& mine = axis_.DrawnTexts();
    out.insert(out.end(), mine.begin(), mine.end());
  }
  for (const auto& c : children_) c->CollectDrawnTexts(out);
  out.insert(out.end(), beside_.begin(), beside_.end());
}

std::shared_ptr<PlotRegion> PlotRegion::RegionAt(const std::shared_ptr<PlotRegion>& self, wxPoint p) const {
  if (!rect_.Contains(p)) return nullptr;
  for (const auto& c : children_)
    if (auto r = c->RegionAt(c, p)) return r;
  return self;
}

}  // namespace PardeloStravon
