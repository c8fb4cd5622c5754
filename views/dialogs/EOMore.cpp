#include "views/dialogs/EOMore.h"

#include <wx/button.h>
#include <wx/display.h>
#include <wx/utils.h>

#include <memory>
#include <optional>
#include <unordered_set>

#include "foundation/catalogue/InstrTable.h"
#include "foundation/gui/DataExchange.h"
#include "foundation/gui/DialogControls.h"
#include "network/nodes/Node.h"
#include "platform/gui/CommandIds.h"
#include "platform/gui/ControlAccess.h"
#include "platform/gui/WindowStyles.h"
#include "views/dialogs/DialogBuilder.h"

namespace PardeloStravon {
namespace {

constexpr int IdOk = MoreFirstId;
constexpr int IdCancel = MoreFirstId + 1;
constexpr int IdDefault = MoreFirstId + 2;
constexpr int IdRefresh = MoreFirstId + 3;

// The parameter rows' edits get their texts from the first Refresh: made
// empty, they are spared setting the template's placeholder first.
std::vector<InterfItem> WithoutRowPlaceholders(std::vector<InterfItem> items, const MoreLayout& layout) {
  std::unordered_set<int> refreshed;
  for (const int column : {colValue, colStatusText, colStOpt, colPlotText, colPltOpt, colFormText, colFrmOpt})
    for (const int id : layout.ids_.at(column))
      if (id != 0) refreshed.insert(id);
  for (InterfItem& item : items)
    if (refreshed.count(item.id_) != 0) item.text_.clear();
  return items;
}

// The texts the first Refresh puts into the cells, by item: the edits get
// their room before they are made.
class ShownCells : public MoreCells {
 public:
  explicit ShownCells(const MoreLayout& layout) : layout_(layout) {}
  bool SetCellText(int column, int row, const std::wstring& text) override {
    const int id = layout_.ids_.at(column).at(row);
    if (id != 0) texts_[id] = text;
    return id != 0;
  }
  bool SetCellCheck(int column, int row, int) override { return layout_.ids_.at(column).at(row) != 0; }
  bool GetCellText(int, int, std::wstring&) override { return false; }
  bool GetCellCheck(int, int, bool&) override { return false; }

  ShownTexts ByItem(const std::vector<InterfItem>& items) const {
    ShownTexts shown(items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
      if (const auto found = texts_.find(items[i].id_); found != texts_.end()) shown[i] = found->second;
    return shown;
  }

 private:
  const MoreLayout& layout_;
  std::unordered_map<int, std::wstring> texts_;
};

// The cells the user can never change, disabled edits and check boxes of
// the table, are drawn: half the table's controls need not be made.
Scroll::DlgScroll::DrawnItem FixedCells(const MoreLayout& layout) {
  auto cells = std::make_shared<std::unordered_set<int>>();
  for (const std::vector<int>& column : layout.ids_)
    for (const int id : column)
      if (id != 0) cells->insert(id);
  return [cells](const InterfItem& item) {
    const int atom = item.atom_ & 0xFFFF;
    return (item.style_ & Platform::WS_DISABLED) != 0 &&
           (atom == Platform::ClassEdit || atom == Platform::ClassButton) && cells->count(item.id_) != 0;
  };
}

ShownTexts CellTexts(const std::vector<InterfItem>& items, const MoreLayout& layout, const MoreOptions& options) {
  ShownCells cells(layout);
  RefreshCells(cells, *layout.pNode_, options, layout.tmDhms_);
  return cells.ByItem(items);
}

}  // namespace

EOMore::EOMore(std::vector<InstrParOptSt>* pVIPOSt, std::vector<InstrParOptPlt>* pVIPOPlt,
               std::vector<InstrParOptFrm>* pVIPOFrm, std::vector<InstrParOptFrmSub>* pVIPOFrmSub,
               std::vector<InstrParOptFrmGrp>* pVIPOFrmGrp, MoreLayout layout, const std::vector<InterfItem>& items)
    : DlgScroll(nullptr, WithoutRowPlaceholders(items, layout),
                CellTexts(items, layout, MoreOptions{pVIPOSt, pVIPOPlt, pVIPOFrm, pVIPOFrmSub, pVIPOFrmGrp}),
                FixedCells(layout)),
      layout_(std::move(layout)),
      options_{pVIPOSt, pVIPOPlt, pVIPOFrm, pVIPOFrmSub, pVIPOFrmGrp} {
  using Platform::ToWxId;
  // Enter, Escape and the close box reach OK and Cancel as the buttons do.
  SetAffirmativeId(ToWxId(IdOk));
  SetEscapeId(ToWxId(IdCancel));
  Bind(wxEVT_BUTTON, &EOMore::OnOK, this, ToWxId(IdOk));
  Bind(wxEVT_BUTTON, &EOMore::OnCancel, this, ToWxId(IdCancel));
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDefault(); }, ToWxId(IdDefault));
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Refresh(); }, ToWxId(IdRefresh));
  Bind(wxEVT_CHAR_HOOK, &EOMore::OnCharHook, this);
  for (wxWindow* child : Controls()) {
    try {
      cells_.emplace(Platform::FromWxId(child->GetId()), child);
    } catch (const Platform::UnmappedId&) {
      // Not one of the table's controls.
    }
  }
  // Filled before the window is first shown: the toolkit then neither
  // redraws nor re-measures a shown cell for each text, and the first
  // showing needs no busy cursor, whose walk over the window's edits is
  // quadratic in them.
  Refresh();
  filled_ = true;
}

void EOMore::OnInitDialog() {
  std::optional<wxBusyCursor> wait;
  if (!filled_) wait.emplace();
  DlgScroll::OnInitDialog();
  const wxSize full = DialogSizeToPixels(Content(), InterfItem(0, 0, 0, L"", 0, 0, layout_.width_, layout_.height_, 0, 0, L""));
  SetFullSize(full.x, full.y);
  // Without a window manager nothing maximises: take the work area.
  Maximize(true);
  if (!IsMaximized()) SetSize(wxDisplay(static_cast<wxWindow*>(this)).GetClientArea());
  // Shown again: the cells show the node and the copies as they are now.
  if (!filled_) Refresh();
  filled_ = false;
}

void EOMore::Refresh() { RefreshCells(*this, *layout_.pNode_, options_, layout_.tmDhms_); }

void EOMore::OnDefault() {
  DefaultOptions(layout_.pNode_->Type().Pars(), options_);
  Refresh();
}

void EOMore::ReadControls() { ReadCells(*this, options_); }

void EOMore::OnOK(wxCommandEvent&) {
  // A label the document cannot hold is refused as the other dialogs'
  // fields are: the prompt, the focus on the cell, the dialog open.
  if (const auto refused = RefusedCell(*this, layout_.pNode_->Type().Pars(), options_)) {
    // A cell never scrolled into view must be shown to take the focus, and
    // in view for the user to see what the prompt is about.
    if (const wxWindow* cell = CellWindow(CellId(refused->column, refused->row))) {
      ShowBandOf(*cell);
      ScrollIntoView(*cell);
    }
    UpdateData(this, true, [&](DataExchange& dx) { dx.Fail(CellId(refused->column, refused->row), refused->prompt); });
    return;
  }
  ReadControls();
  EndModal(wxID_OK);
}

void EOMore::OnCancel(wxCommandEvent&) { EndModal(wxID_CANCEL); }

// Enter confirms wherever the focus is but on a button, as the framework's
// dialogs do.
void EOMore::OnCharHook(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  if ((key != WXK_RETURN && key != WXK_NUMPAD_ENTER) || dynamic_cast<wxButton*>(FindFocus()) != nullptr)
    return event.Skip();
  wxCommandEvent ok(wxEVT_BUTTON, GetAffirmativeId());
  ok.SetEventObject(this);
  ProcessWindowEvent(ok);
}

int EOMore::CellId(int column, int row) const {
  return layout_.ids_.at(static_cast<std::size_t>(column)).at(static_cast<std::size_t>(row));
}

wxWindow* EOMore::CellWindow(int id) {
  const auto found = cells_.find(id);
  return found == cells_.end() ? nullptr : found->second;
}

bool EOMore::SetCellText(int column, int row, const std::wstring& text) {
  const int id = CellId(column, row);
  if (id == 0) return false;
  if (Drawn().Has(id))
    Drawn().SetText(id, text);
  else if (wxWindow* cell = CellWindow(id))
    Platform::SetControlText(*cell, text);
  else
    EditSetText(this, id, text);
  return true;
}

bool EOMore::SetCellCheck(int column, int row, int state) {
  const int id = CellId(column, row);
  if (id == 0) return false;
  if (Drawn().Has(id))
    // A two-state box shows an indeterminate request as ticked.
    Drawn().SetCheck(id, state != 0 ? 1 : 0);
  else if (wxWindow* cell = CellWindow(id))
    Platform::SetCheckState(*cell, state);
  else
    ButtonSetCheck(this, id, state);
  return true;
}

bool EOMore::GetCellText(int column, int row, std::wstring& text) {
  const int id = CellId(column, row);
  if (id == 0) return false;
  if (Drawn().Has(id)) {
    text = Drawn().Text(id);
    return true;
  }
  wxWindow* cell = CellWindow(id);
  text = cell != nullptr ? Platform::ControlText(*cell) : EditGetText(this, id);
  return true;
}

bool EOMore::GetCellCheck(int column, int row, bool& check) {
  const int id = CellId(column, row);
  if (id == 0) return false;
  if (Drawn().Has(id)) {
    check = Drawn().Check(id) != 0;
    return true;
  }
  wxWindow* cell = CellWindow(id);
  check = cell != nullptr ? Platform::CheckState(*cell) != 0 : ButtonGetCheck(this, id);
  return true;
}

bool EditAdvancedOptions(std::vector<InstrParOptSt>& vIPOSt, std::vector<InstrParOptPlt>& vIPOPlt,
                         std::vector<InstrParOptFrm>& vIPOFrm, std::vector<InstrParOptFrmSub>& vIPOFrmSub,
                         std::vector<InstrParOptFrmGrp>& vIPOFrmGrp, Node& node, bool supervisor, bool tmDhms) {
  std::vector<InstrParOptSt> st = vIPOSt;
  std::vector<InstrParOptPlt> plt = vIPOPlt;
  std::vector<InstrParOptFrm> frm = vIPOFrm;
  std::vector<InstrParOptFrmSub> sub = vIPOFrmSub;
  std::vector<InstrParOptFrmGrp> grp = vIPOFrmGrp;
  std::optional<wxBusyCursor> wait(std::in_place);
  std::vector<InterfItem> items;
  MoreLayout layout = MakeMoreLayout(node, supervisor, tmDhms, items);
  EOMore dialog(&st, &plt, &frm, &sub, &grp, std::move(layout), items);
  wait.reset();
  const int result = dialog.ShowModal();
  if (result != wxID_OK) return false;
  vIPOSt = st;
  vIPOPlt = plt;
  vIPOFrm = frm;
  vIPOFrmSub = sub;
  vIPOFrmGrp = grp;
  return true;
}

}  // namespace PardeloStravon
