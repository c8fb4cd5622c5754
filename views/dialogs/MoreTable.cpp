/*
 * Shows, defaults, reads back and checks the advanced options table through the MoreCells
 * interface, one row per parameter in parameter order. WalkRows drives all four passes: for each
 * row it gives the sub-group entry and group entry, and marks the rows where they change.
 * Sub-group and group cells and entries are touched only on those first rows. RefreshCells and
 * DefaultOptions each run their own NewColumnRule, so the shown catalogue default and the stored
 * default of a sub-group's new-column flag come out the same. The five option vectors are reached
 * through MoreOptions pointers, so even the const functions write into them.
 */
#include "views/dialogs/MoreTable.h"

#include <functional>
#include <optional>

#include "foundation/catalogue/Dictionary.h"
#include "foundation/catalogue/GroupTables.h"
#include "foundation/catalogue/InstrTable.h"
#include "foundation/catalogue/Tokens.h"
#include "foundation/core/TextLimits.h"
#include "foundation/gui/FieldExchange.h"
#include "foundation/values/ValueText.h"
#include "network/nodes/Node.h"

namespace PardeloStravon {
namespace {

// The rows in parameter order with the sub-group entry k and group entry g
// the options give each; newSub and newGrp mark where k, and then g, change.
// A group change is looked at only where the sub-group changes.
void WalkRows(const MoreOptions& o, const std::function<void(int i, int k, int g, bool newSub, bool newGrp)>& row) {
  // Both start at -1, which at() never accepts as an index, so row 0 always starts a sub-group and
  // a group.
  int lastK = -1, lastG = -1;
  const int n = static_cast<int>(o.pVIPOFrm_->size());
  for (int i = 0; i < n; ++i) {
    // at() throws std::out_of_range when frmSubIdx_ or frmGrpIdx_ lies outside its vector, so the
    // options must index each other consistently.
    const int k = o.pVIPOFrm_->at(static_cast<std::size_t>(i)).frmSubIdx_;
    const int g = o.pVIPOFrmSub_->at(static_cast<std::size_t>(k)).frmGrpIdx_;
    bool newSub = false, newGrp = false;
    // Example: k = 0,0,1,1 with g = 0,0,0,1 gives newSub on rows 0 and 2 and newGrp on row 0 only;
    // row 3's new group is never reported because its k did not change.
    if (k != lastK) {
      lastK = k;
      newSub = true;
      if (g != lastG) {
        lastG = g;
        newGrp = true;
      }
    }
    row(i, k, g, newSub, newGrp);
  }
}

std::wstring SubTitle(const InstrParPure& p) { return DictTextAt(static_cast<std::size_t>(p.ParSubGroup().groupSubDlg)); }

// Goes through the group record named by the sub-group, then takes that record's dialog text.
std::wstring GroupTitle(const InstrParPure& p) {
  return DictTextAt(static_cast<std::size_t>(GroupRecAt(p.ParSubGroup().groupSubGroup).groupDlg));
}

// A sub-group's default new-column flag: whether its first parameter turns
// settable or non-settable against the first one of the sub-group before.
class NewColumnRule {
 public:
  // Must be called once per sub-group, in order, with its first parameter. For example, settable
  // flags false, false, true, true, false give false, false, true, false, true; the first call is
  // always false.
  bool Next(const InstrParPure& first) {
    const bool result = previous_.has_value() && *previous_ != first.ParIsSet();
    previous_ = first.ParIsSet();
    return result;
  }

 private:
  // Empty until the first sub-group is seen.
  std::optional<bool> previous_;
};

// at() throws when i is past the parameters, so pars must have at least as many entries as the
// option rows.
const InstrParPure& Par(const InstrPars& pars, int i) { return *pars.at(static_cast<std::size_t>(i)); }

}  // namespace

// Every setter returns false where the row has no such cell, and that result is ignored. pars,
// values and the per-row option vectors are all indexed by the same row number.
void RefreshCells(MoreCells& cells, const Node& node, const MoreOptions& o, bool tmDhms) {
  const InstrPars pars = node.Type().Pars();
  const InstrParValues values = node.Values();
  const bool readings = node.HasReadings(), settings = node.HasSettings();
  NewColumnRule newColumn;
  WalkRows(o, [&](int i, int k, int g, bool newSub, bool newGrp) {
    const InstrParPure& p = Par(pars, i);
    const auto at = static_cast<std::size_t>(i);
    // A parameter that is both read and set shows its value when either kind has been received;
    // otherwise the cell shows asterisks.
    const bool hasValue = (p.ParIsRead() && readings) || (p.ParIsSet() && settings);
    cells.SetCellText(colValue, i, hasValue ? ValueToTextFmt(*p.ParRange(), values.at(at), tmDhms) : L"***");
    cells.SetCellText(colStatusText, i, p.ParSt());
    cells.SetCellCheck(colStatusDefault, i, p.ParIsDSt());
    cells.SetCellText(colStOpt, i, o.pVIPOSt_->at(at).stTextOpt_);
    cells.SetCellCheck(colStDef, i, o.pVIPOSt_->at(at).stDefOpt_);
    cells.SetCellText(colPlotText, i, p.ParSt());
    cells.SetCellCheck(colPlotDefault, i, p.ParIsDSt());
    cells.SetCellText(colPltOpt, i, o.pVIPOPlt_->at(at).pltTextOpt_);
    cells.SetCellCheck(colPltDef, i, o.pVIPOPlt_->at(at).pltDefOpt_);
    cells.SetCellText(colFormText, i, p.ParDlg());
    // These three fixed states match what DefaultOptions stores in frmDefOpt_, frmFreeOpt_ and
    // frmNewCol_.
    cells.SetCellCheck(colFormShown, i, 1);
    cells.SetCellCheck(colFormFree, i, 0);
    cells.SetCellCheck(colFormNewCol, i, 0);
    const InstrParOptFrm& frm = o.pVIPOFrm_->at(at);
    cells.SetCellText(colFrmOpt, i, frm.frmTextOpt_);
    cells.SetCellCheck(colFrmDef, i, frm.frmDefOpt_);
    cells.SetCellCheck(colFrmFree, i, frm.frmFreeOpt_);
    cells.SetCellCheck(colFrmNewCol, i, frm.frmNewCol_);
    if (newSub) {
      const InstrParOptFrmSub& sub = o.pVIPOFrmSub_->at(static_cast<std::size_t>(k));
      cells.SetCellText(colSubTitle, i, SubTitle(p));
      // The sub-group's default visibility is its first parameter's read flag, and the group's
      // (below) is its first parameter's set flag; DefaultOptions uses the same rules.
      cells.SetCellCheck(colSubShown, i, p.ParIsRead());
      // Called only under newSub, so it sees exactly one parameter per sub-group.
      cells.SetCellCheck(colSubNewCol, i, newColumn.Next(p));
      cells.SetCellText(colSubOpt, i, sub.frmTextOptSub_);
      cells.SetCellCheck(colSubDef, i, sub.frmDefOptSub_);
      cells.SetCellCheck(colSubNewColOpt, i, sub.frmSubNewCol_);
    }
    if (newGrp) {
      const InstrParOptFrmGrp& grp = o.pVIPOFrmGrp_->at(static_cast<std::size_t>(g));
      cells.SetCellText(colGrpTitle, i, GroupTitle(p));
      cells.SetCellCheck(colGrpShown, i, p.ParIsSet());
      cells.SetCellCheck(colGrpNewCol, i, 0);
      cells.SetCellText(colGrpOpt, i, grp.frmTextOptGrp_);
      cells.SetCellCheck(colGrpDef, i, grp.frmDefOptGrp_);
      cells.SetCellCheck(colGrpNewColOpt, i, grp.frmGrpNewCol_);
    }
  });
}

// The row count comes from pVIPOFrm_, so pVIPOSt_, pVIPOPlt_ and pars must be at least that long.
void DefaultOptions(const InstrPars& pars, const MoreOptions& o) {
  NewColumnRule newColumn;
  WalkRows(o, [&](int i, int k, int g, bool newSub, bool newGrp) {
    const InstrParPure& p = Par(pars, i);
    const auto at = static_cast<std::size_t>(i);
    o.pVIPOSt_->at(at).stTextOpt_ = p.ParSt();
    o.pVIPOSt_->at(at).stDefOpt_ = p.ParIsDSt();
    o.pVIPOPlt_->at(at).pltTextOpt_ = p.ParSt();
    o.pVIPOPlt_->at(at).pltDefOpt_ = p.ParIsDSt();
    InstrParOptFrm& frm = o.pVIPOFrm_->at(at);
    frm.frmTextOpt_ = p.ParDlg();
    frm.frmDefOpt_ = true;
    frm.frmFreeOpt_ = false;
    frm.frmNewCol_ = false;
    if (newSub) {
      InstrParOptFrmSub& sub = o.pVIPOFrmSub_->at(static_cast<std::size_t>(k));
      sub.frmTextOptSub_ = SubTitle(p);
      sub.frmDefOptSub_ = p.ParIsRead();
      sub.frmSubNewCol_ = newColumn.Next(p);
    }
    if (newGrp) {
      InstrParOptFrmGrp& grp = o.pVIPOFrmGrp_->at(static_cast<std::size_t>(g));
      grp.frmTextOptGrp_ = GroupTitle(p);
      grp.frmDefOptGrp_ = p.ParIsSet();
      grp.frmGrpNewCol_ = false;
    }
  });
}

// A getter that finds no cell returns false and leaves the option as it was. Only option columns
// are read back; catalogue columns are display only.
void ReadCells(MoreCells& cells, const MoreOptions& o) {
  WalkRows(o, [&](int i, int k, int g, bool newSub, bool newGrp) {
    const auto at = static_cast<std::size_t>(i);
    cells.GetCellText(colStOpt, i, o.pVIPOSt_->at(at).stTextOpt_);
    cells.GetCellCheck(colStDef, i, o.pVIPOSt_->at(at).stDefOpt_);
    cells.GetCellText(colPltOpt, i, o.pVIPOPlt_->at(at).pltTextOpt_);
    cells.GetCellCheck(colPltDef, i, o.pVIPOPlt_->at(at).pltDefOpt_);
    InstrParOptFrm& frm = o.pVIPOFrm_->at(at);
    cells.GetCellText(colFrmOpt, i, frm.frmTextOpt_);
    cells.GetCellCheck(colFrmDef, i, frm.frmDefOpt_);
    cells.GetCellCheck(colFrmFree, i, frm.frmFreeOpt_);
    cells.GetCellCheck(colFrmNewCol, i, frm.frmNewCol_);
    if (newSub) {
      InstrParOptFrmSub& sub = o.pVIPOFrmSub_->at(static_cast<std::size_t>(k));
      cells.GetCellText(colSubOpt, i, sub.frmTextOptSub_);
      cells.GetCellCheck(colSubDef, i, sub.frmDefOptSub_);
      cells.GetCellCheck(colSubNewColOpt, i, sub.frmSubNewCol_);
    }
    if (newGrp) {
      InstrParOptFrmGrp& grp = o.pVIPOFrmGrp_->at(static_cast<std::size_t>(g));
      cells.GetCellText(colGrpOpt, i, grp.frmTextOptGrp_);
      cells.GetCellCheck(colGrpDef, i, grp.frmDefOptGrp_);
      cells.GetCellCheck(colGrpNewColOpt, i, grp.frmGrpNewCol_);
    }
  });
}

// Rows are checked in order, and within a row the status, plot, form, sub-group and group cells in
// that order; the first refusal wins.
std::optional<CellRefusal> RefusedCell(MoreCells& cells, const InstrPars& pars, const MoreOptions& o) {
  std::optional<CellRefusal> refused;
  // A label cell's name: its column's heading and the row's own label.
  const auto check = [&](int column, int i, const std::wstring& heading, const std::wstring& rowLabel,
                         const std::wstring* shownBeforeValue) {
    std::wstring text;
    // Once a refusal is found, no further cell is read. A row without a cell of the column is
    // skipped.
    if (refused || !cells.GetCellText(column, i, text)) return;
    const std::wstring name = FieldName(DictText(heading)) + L" (" + DictText(CTW_Option) + L"): " + rowLabel;
    // Length is checked first, so an overlong cell is refused for length even if it would
    // otherwise count as blank.
    if (text.size() > MaxLabelLength)
      refused = CellRefusal{column, i, TextLengthPrompt(MaxLabelLength, name)};
    else if (shownBeforeValue && IsBlank(text) && !IsBlank(*shownBeforeValue))
      refused = CellRefusal{column, i, TextEmptyPrompt(name)};
  };
  WalkRows(o, [&](int i, int, int, bool newSub, bool newGrp) {
    const InstrParPure& p = Par(pars, i);
    const std::wstring status = p.ParSt();
    // Only the status and plot columns pass a compare text. A blank entry is refused there only
    // when the catalogue's own status text is not blank.
    check(colStOpt, i, CTW_Status_W, status, &status);
    check(colPltOpt, i, CTW_Graphic_W, status, &status);
    check(colFrmOpt, i, CTW_Form_W, p.ParDlg(), nullptr);
    if (newSub) check(colSubOpt, i, CTW_Form_W, SubTitle(p), nullptr);
    if (newGrp) check(colGrpOpt, i, CTW_Form_W, GroupTitle(p), nullptr);
  });
  return refused;
}

}  // namespace PardeloStravon
