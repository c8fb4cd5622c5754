/*
 * Lays out the settings form as template items: the form itself, six command buttons, four paging
 * buttons, then a label and a value control for each shown parameter. Columns lays out the flowing
 * columns, moving to a new one on request or when a block would cross a column's row limit.
 * LayOutForm also records each parameter's control id and whether it is a check box. FormInputOf
 * collects the node's parameter flags, form options, font and captions into that input.
 */
#include "views/form/FormLayout.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/catalogue/Dictionary.h"
#include "foundation/catalogue/InstrParPure.h"
#include "foundation/catalogue/InstrTable.h"
#include "foundation/catalogue/Tokens.h"
#include "foundation/core/ShownText.h"
#include "network/nodes/Node.h"
#include "platform/Utf.h"
#include "platform/gui/WindowStyles.h"

namespace PardeloStravon {
namespace {

using namespace Platform;

constexpr WinStyle FormStyle = WS_CHILD | DS_SETFONT | DS_FIXEDSYS;
constexpr WinStyle ButtonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
constexpr WinStyle TitleStyle = WS_CHILD | WS_VISIBLE | SS_CENTERIMAGE;
constexpr WinStyle BoxStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
constexpr WinStyle EditStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_MULTILINE | ES_RIGHT;

// Vertical step from one row to the next.
constexpr int Pitch = 9;
constexpr int ColumnTop = FormColumnTop;
constexpr int FirstColumn = 2;
constexpr int LabelWidth = 72;
constexpr int MinWidth = 462;

class Columns {
 public:
  // At least one row per column, so the modulo in PlaceBlock never divides by zero.
  Columns(int rows, int columnWidth) : rows_(std::max(rows, 1)), columnWidth_(columnWidth) {}

  // Room for a block of k more rows: a new column when asked, or when the
  // block would cross the end of the column.
  void PlaceBlock(int k, bool newColumn) {
    bool start = newColumn;
    // Looks at every row count from count_ to count_ + k. Example: rows_ 10, count_ 8, k 3 reaches
    // 10, a column end, so the block moves.
    for (int r = count_; !start && r <= count_ + k; ++r) start = r % rows_ == 0;
    // At a column's top nothing moves, so no column is left empty.
    if (!start || y_ == ColumnTop) return;
    x_ += columnWidth_;
    y_ = ColumnTop;
    // Rounds count_ up to a multiple of rows_, for example 8 up to 10, so the row limit counts
    // from the new column.
    count_ = (count_ + rows_ - 1) / rows_ * rows_;
  }

  void BlankLine() {
    // No gap at a column's top; a blank line does not count as a row.
    if (y_ != ColumnTop) y_ += Pitch;
  }

  void NextRow() {
    y_ += Pitch;
    ++count_;
  }

  int x_ = FirstColumn;
  int y_ = ColumnTop;
  int count_ = 0;

 private:
  int rows_;
  int columnWidth_;
};

}  // namespace

// Example: lfHeight -16 gives 16 * 12 / 27 = 7 by integer division.
int FormFontSize(int lfHeight) { return std::abs(lfHeight) * 12 / 27; }

FormLayout LayOutForm(const FormLayoutInput& in) {
  // With dhms the columns are 119 wide and titles 116; without it they are 109 and 106.
  const int valueWidth = in.dhms ? 42 : 32;
  const int columnWidth = valueWidth + 77;
  const int titleWidth = valueWidth + 74;

  FormLayout out;
  std::vector<InterfItem>& items = out.items;
  // Item 0 is the form; its size is set after the layout (see the end).
  items.emplace_back(0, 0, FormStyle, in.title, 0, 0, 0, 0, 0, FormFontSize(in.lfHeight), in.face);
  // Six buttons of width 60 at 2 + 62k end at 372; the page buttons at 374, 396, 418 and 440 end
  // at 460, within MinWidth.
  for (int k = 0; k < 6; ++k)
    items.emplace_back(FormButtonFirst + k, ClassButton, ButtonStyle, in.buttons[k], 2 + 62 * k, -1, 60, 13, 0, 0,
                       L"");
  const wchar_t* pages[4] = {L"|<", L"<", L">", L">|"};
  for (int k = 0; k < 4; ++k)
    items.emplace_back(FormButtonFirst + 6 + k, ClassButton, ButtonStyle, pages[k], 374 + 22 * k, -1, 20, 13, 0, 0,
                       L"");

  const std::size_t n = in.pars.size();
  // Parameters that get no control keep id 0.
  out.rows.assign(n, {0, false});
  Columns col(in.rows, columnWidth);
  int nextId = FormFirstControlId;
  int lastGroup = -1;
  int lastSub = -1;
  int height = 0;
  // Ids are consecutive from FormFirstControlId, placed at the current row; returns the id used.
  auto add = [&](int atom, WinStyle style, const std::wstring& text, int x, int cx, int cy, WinStyle ex) {
    items.emplace_back(nextId, atom, style, ShownText(text), x, col.y_, cx, cy, ex, 0, L"");
    return nextId++;
  };

  for (std::size_t i = 0; i < n; ++i) {
    const FormPar& p = in.pars[i];
    const InstrParOptFrm& f = in.frm.at(i);
    // Hidden parameters are skipped unless the supervisor is on, so group and sub-group changes
    // are tracked only among shown rows.
    if (p.pad || p.slave || (!in.supervisor && !f.frmDefOpt_)) continue;
    const int subIdx = f.frmSubIdx_;
    const InstrParOptFrmSub& s = in.frmSub.at(subIdx);
    const int grpIdx = s.frmGrpIdx_;
    const InstrParOptFrmGrp& g = in.frmGrp.at(grpIdx);

    if (g.frmDefOptGrp_ && grpIdx != lastGroup) {
      lastGroup = grpIdx;
      col.BlankLine();
      // Asks room for three rows, so the title does not end a column by itself.
      col.PlaceBlock(3, g.frmGrpNewCol_);
      add(ClassStatic, TitleStyle, g.frmTextOptGrp_, col.x_, titleWidth - 2, 10, 0);
      col.NextRow();
    }
    if (s.frmDefOptSub_ && subIdx != lastSub) {
      lastSub = subIdx;
      col.PlaceBlock(1, s.frmSubNewCol_);
      add(ClassStatic, TitleStyle, s.frmTextOptSub_, col.x_, titleWidth - 2, 10, 0);
      col.NextRow();
    }
    col.PlaceBlock(0, f.frmNewCol_);
    add(ClassStatic, TitleStyle, f.frmTextOpt_, col.x_, LabelWidth - 2, 10, 0);

    // Editable only when free or under the supervisor, settable, not the net address and not
    // read-only.
    const bool editable = (f.frmFreeOpt_ || in.supervisor) && p.set && !p.maNetAdd && !p.ro;
    if (p.isBool) {
      // A non-editable box uses BS_3STATE, which does not change its state on its own when
      // clicked.
      const WinStyle style = BoxStyle | (editable ? BS_AUTO3STATE : BS_3STATE);
      out.rows[i] = {add(ClassButton, style, L"", col.x_ + 72, 9, 10, 0), true};
      // A bit-main parameter followed by its bit-sub gets a second box on the same row; skipping i
      // gives the sub no label or row of its own.
      if (p.bitMain && i + 1 < n && in.pars[i + 1].bitSub) {
        out.rows[i + 1] = {add(ClassButton, style, L"", col.x_ + 83, 9, 10, 0), true};
        ++i;
      }
    } else {
      const WinStyle style = EditStyle | (editable ? 0 : ES_READONLY);
      out.rows[i] = {add(ClassEdit, style, L".", col.x_ + 72, valueWidth, 11, WS_EX_CLIENTEDGE), false};
    }
    col.NextRow();
    // y_ restarts with each column, so the height is the deepest row over all columns.
    height = std::max(height, col.y_);
  }

  // At least MinWidth, else wide enough to include the last column.
  items[0].cx_ = std::max(MinWidth, col.x_ + columnWidth);
  items[0].cy_ = height + 1;
  return out;
}

FormLayoutInput FormInputOf(const Node& node, bool supervisor, int rows, bool dhms, const LOGFONTW& font) {
  FormLayoutInput in;
  for (const InstrParPure* par : node.Type().Pars()) {
    FormPar p;
    p.pad = par->ParIsPad();
    p.slave = par->ParIsSlave();
    p.set = par->ParIsSet();
    p.maNetAdd = par->ParIsMaNetAdd();
    p.ro = par->ParIsRO();
    p.bitMain = par->ParIsBitMain();
    p.bitSub = par->ParIsBitSub();
    p.isBool = par->ParRange()->BitCount() == 1;
    in.pars.push_back(p);
  }
  in.frm = node.OptFrm();
  in.frmSub = node.OptFrmSub();
  in.frmGrp = node.OptFrmGrp();
  in.supervisor = supervisor;
  in.rows = rows;
  in.dhms = dhms;
  in.lfHeight = font.lfHeight;
  std::u16string face;
  // Copies at most 32 characters of the face name, stopping at the first NUL.
  for (int i = 0; i < 32 && font.lfFaceName[i]; ++i) face += font.lfFaceName[i];
  in.face = Platform::Utf16ToWide(face);
  in.title = DictText(CTW_Program_Title);
  // Same order as the six command buttons laid out at the top of the form.
  const std::wstring* tokens[6] = {&CTW_Refresh,  &CTW_Receive_Status, &CTW_Receive_Set,
                                   &CTW_Send_Set, &CTW_Save_Set,       &CTW_Load_Set};
  for (int k = 0; k < 6; ++k) in.buttons[k] = DictText(*tokens[k]);
  return in;
}

}  // namespace PardeloStravon
