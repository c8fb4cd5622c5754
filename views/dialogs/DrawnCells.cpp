/*
 * Keeps cells that are drawn on band windows instead of made as controls, and paints them. Add
 * stores a cell by id and binds its band's paint event when the band gets its first cell. The
 * setters change the stored text or state and invalidate only that cell's rect, so every paint
 * draws from what is stored.
 */
#include "views/dialogs/DrawnCells.h"

#include <wx/dcclient.h>
#include <wx/window.h>

#include <stdexcept>

#include "platform/gui/DrawnControls.h"

namespace PardeloStravon {

void DrawnCells::Add(int id, wxWindow& band, const wxRect& rect, bool check) {
  // A repeated id is ignored: the first cell keeps its band, rect and kind, and no second paint
  // entry is made.
  if (!cells_.emplace(id, Cell{&band, rect, check, L"", 0}).second) return;
  ids_.push_back(id);
  std::vector<int>& onBand = onBand_[&band];
  // One paint handler per band. It holds this, so the object must live as long as the band can
  // paint.
  if (onBand.empty()) band.Bind(wxEVT_PAINT, [this, &band](wxPaintEvent&) { Paint(band); });
  onBand.push_back(id);
}

const DrawnCells::Cell& DrawnCells::At(int id) const {
  const auto found = cells_.find(id);
  if (found == cells_.end()) throw std::out_of_range("no drawn cell " + std::to_string(id));
  return found->second;
}

void DrawnCells::SetText(int id, const std::wstring& text) {
  Cell& cell = const_cast<Cell&>(At(id));
  if (cell.text == text) return;
  cell.text = text;
  Repaint(cell);
}

void DrawnCells::SetCheck(int id, int state) {
  Cell& cell = const_cast<Cell&>(At(id));
  if (cell.state == state) return;
  cell.state = state;
  Repaint(cell);
}

int DrawnCells::TextWidth(int id) const {
  const Cell& cell = At(id);
  return cell.text.empty() ? 0 : Platform::DisabledEditTextWidth(*cell.band, cell.text);
}

// A band not shown yet paints its cells when it first shows.
void DrawnCells::Repaint(const Cell& cell) const {
  if (cell.band->IsShown()) cell.band->RefreshRect(cell.rect);
}

void DrawnCells::Paint(wxWindow& band) {
  wxPaintDC dc(&band);
  const wxRegion& update = band.GetUpdateRegion();
  for (const int id : onBand_[&band]) {
    const Cell& cell = cells_.at(id);
    // A cell lying wholly outside the damaged region is skipped, so a single-cell refresh draws
    // one cell.
    if (update.Contains(cell.rect) == wxOutRegion) continue;
    if (cell.check)
      Platform::DrawDisabledCheck(band, dc, cell.rect, cell.state);
    else
      Platform::DrawDisabledEdit(band, dc, cell.rect, cell.text);
  }
}

}  // namespace PardeloStravon
