#pragma once
// The cells of a scrolled table the user can never change (texts and check
// boxes shown disabled) are drawn by the band they stand on rather than
// made as controls: they take no focus, so the keys pass them by as they
// passed the disabled controls, and a table opens with half the controls.
// Each cell keeps what it shows; setting it repaints it.
#include <wx/gdicmn.h>

#include <string>
#include <unordered_map>
#include <vector>

class wxPaintEvent;
class wxWindow;

namespace PardeloStravon {

class DrawnCells {
 public:
  DrawnCells() = default;
  DrawnCells(const DrawnCells&) = delete;
  DrawnCells& operator=(const DrawnCells&) = delete;

  // A cell under the id at rect on band (the band's pixels); band paints it.
  void Add(int id, wxWindow& band, const wxRect& rect, bool check);

  bool Has(int id) const { return cells_.count(id) != 0; }
  // Text cells show a text, check cells a box: 0 clear, 1 ticked, 2 mixed.
  bool IsCheck(int id) const { return At(id).check; }
  const std::wstring& Text(int id) const { return At(id).text; }
  int Check(int id) const { return At(id).state; }
  void SetText(int id, const std::wstring& text);
  void SetCheck(int id, int state);

  wxWindow& Band(int id) const { return *At(id).band; }
  const wxRect& Rect(int id) const { return At(id).rect; }
  // The pixels the cell's text takes; it shows whole when no wider than Rect.
  int TextWidth(int id) const;
  // The ids of the cells, in the order they were added.
  const std::vector<int>& Ids() const { return ids_; }

 private:
  struct Cell {
    wxWindow* band;
    wxRect rect;
    bool check;
    std::wstring text;
    int state = 0;
  };

  const Cell& At(int id) const;
  void Repaint(const Cell& cell) const;
  void Paint(wxWindow& band);

  std::unordered_map<int, Cell> cells_;
  std::vector<int> ids_;
  // The cells each band paints, by band.
  std::unordered_map<wxWindow*, std::vector<int>> onBand_;
};

}  // namespace PardeloStravon
