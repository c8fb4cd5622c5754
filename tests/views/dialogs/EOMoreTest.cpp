#include <gtest/gtest.h>

#include <gtk/gtk.h>
#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include <chrono>
#include <functional>

#include "foundation/catalogue/Dictionary.h"
#include "foundation/catalogue/Frames.h"
#include "foundation/catalogue/GroupTables.h"
#include "foundation/catalogue/InstrTable.h"
#include "foundation/catalogue/Tokens.h"
#include "foundation/core/TextLimits.h"
#include "foundation/values/ValueText.h"
#include "network/nodes/Node.h"
#include "platform/gui/CommandIds.h"
#include "platform/gui/WindowStyles.h"
#include "tests/support/GuiTest.h"
#include "tests/support/TestCatalogue.h"
#include "tests/views/dialogs/DialogDrive.h"
#include "tests/views/dialogs/DialogDriving.h"
#include "views/dialogs/DialogBuilder.h"
#include "views/dialogs/EOMore.h"
#include "views/dialogs/EditNodeCopies.h"

using namespace PardeloStravon;
using namespace TestSupport;

namespace {

constexpr int IdOk = MoreFirstId, IdCancel = MoreFirstId + 1, IdDefault = MoreFirstId + 2,
              IdRefresh = MoreFirstId + 3;
// Rows of the test type: the Delay3 reading, a settable reading, a setting,
// the pad that opens the third sub-group and the address after it.
constexpr int DelayRow = 1, BothRow = 3, SetRow = 5, PadRow = 6, AddressRow = 7, SettingRow = 8;

class EOMoreTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { LoadNetworkTestCatalogue(); }

  void SetUp() override {
    SetCurrentLanguage(0);
    copies_ = EditNodeCopies::Of(node_);
  }

  void StoreReadings() {
    const InstrPars readable = ReadablePars(node_.Type().Pars());
    InstrParValues values = DefaultValues(readable);
    ASSERT_TRUE(TextToValueFmt(*readable.at(1)->ParRange(), L"90", values.at(1), false));
    node_.LatestReadings(values);
  }

  // Runs the dialog on the copies; act drives it.
  bool Run(bool supervisor, bool dhms, const std::function<void(EOMore&)>& act) {
    ModalDriver driver([&](wxDialog& d) { act(dynamic_cast<EOMore&>(d)); });
    const bool result = EditAdvancedOptions(copies_.vIPOSt, copies_.vIPOPlt, copies_.vIPOFrm, copies_.vIPOFrmSub,
                                            copies_.vIPOFrmGrp, node_, supervisor, dhms);
    EXPECT_TRUE(driver.Acted());
    return result;
  }

  Node node_{MoreRunsType};
  EditNodeCopies copies_;
};

int Cell(EOMore& eo, int column, int row) { return eo.Layout().ids_.at(column).at(row); }
// What the cell shows, an edit's or a drawn cell's text.
std::wstring CellText(EOMore& eo, int column, int row) {
  std::wstring text;
  EXPECT_TRUE(eo.GetCellText(column, row, text)) << "no cell at " << column << ", " << row;
  return text;
}
// Whether the cell, a check box or a drawn box, shows ticked.
bool Ticked(EOMore& eo, int column, int row) {
  bool check = false;
  EXPECT_TRUE(eo.GetCellCheck(column, row, check)) << "no cell at " << column << ", " << row;
  return check;
}
// A check box the user may change.
wxCheckBox& CheckCell(EOMore& eo, int column, int row) {
  auto* box = dynamic_cast<wxCheckBox*>(eo.FindWindow(Platform::ToWxId(Cell(eo, column, row))));
  EXPECT_NE(box, nullptr) << "no check box at " << column << ", " << row;
  return *box;
}

const InstrParPure& Par(int i) { return *InstrByCode(MoreRunsType).Pars().at(i); }

// The last row of the table with a label cell; -1 when none has.
int LastLabelledRow(EOMore& eo) {
  const std::vector<int>& labels = eo.Layout().ids_.at(colStOpt);
  int last = -1;
  for (int i = 0; i < static_cast<int>(labels.size()); ++i)
    if (labels[i] != 0) last = i;
  return last;
}

}  // namespace

TEST_F(EOMoreTest, Refresh_ShowsValuesOrStarsAndDurationsInTheirForm) {
  const struct {
    const char* what;
    bool readings;
    bool dhms;
    const wchar_t* delay;  // the Delay3 reading's cell
    const wchar_t* both;   // a settable reading
  } cases[] = {
      {"no values yet", false, true, L"***", L"***"},
      {"readings, durations as days", true, true, L"1:30", nullptr},
      {"readings, plain seconds", true, false, L"90", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.readings) StoreReadings();
    EXPECT_FALSE(Run(false, c.dhms, [&](EOMore& eo) {
      EXPECT_EQ(CellText(eo, colValue, DelayRow), c.delay);
      if (c.both) {
        EXPECT_EQ(CellText(eo, colValue, BothRow), c.both);
      }
      if (c.readings) {
        EXPECT_NE(CellText(eo, colValue, BothRow), L"***");
      }
      EXPECT_EQ(CellText(eo, colValue, SetRow), L"***") << "no settings received";
      EXPECT_EQ(CellText(eo, colStatusText, DelayRow), Par(DelayRow).ParSt());
      EXPECT_EQ(CellText(eo, colFormText, SetRow), Par(SetRow).ParDlg());
      EXPECT_TRUE(Ticked(eo, colFormShown, SetRow));
      // The sub-group and group opened by the pad show their titles on the
      // pad's row, with the pad's flags and the sub-group's options.
      const GroupSubRec& sub = Par(PadRow).ParSubGroup();
      EXPECT_EQ(CellText(eo, colSubTitle, PadRow), DictTextAt(sub.groupSubDlg));
      EXPECT_EQ(CellText(eo, colGrpTitle, PadRow), DictTextAt(GroupRecAt(sub.groupSubGroup).groupDlg));
      EXPECT_EQ(CellText(eo, colSubOpt, PadRow), copies_.vIPOFrmSub.at(2).frmTextOptSub_);
      EXPECT_TRUE(Ticked(eo, colGrpShown, PadRow)) << "the pad is settable";
      EXPECT_FALSE(Ticked(eo, colSubNewCol, PadRow)) << "settable after settable";
      EXPECT_TRUE(Ticked(eo, colSubNewCol, BothRow)) << "settable after readable";
      EXPECT_TRUE(Ticked(eo, colSubShown, 0)) << "the slave that opens the table is readable";
      ClickButton(eo, IdCancel);
    }));
  }
}

TEST_F(EOMoreTest, RefreshButton_DropsWhatWasTyped) {
  copies_.vIPOSt.at(DelayRow).stTextOpt_ = L"Kept";
  EXPECT_FALSE(Run(false, false, [&](EOMore& eo) {
    TypeInto(eo, Cell(eo, colStOpt, DelayRow), L"typed");
    TypeInto(eo, Cell(eo, colSubOpt, PadRow), L"typed");
    ClickButton(eo, IdRefresh);
    EXPECT_EQ(CellText(eo, colStOpt, DelayRow), L"Kept");
    EXPECT_EQ(CellText(eo, colSubOpt, PadRow), copies_.vIPOFrmSub.at(2).frmTextOptSub_);
    ClickButton(eo, IdCancel);
  }));
}

// The cells are filled when the dialog is made; shown again, it shows the
// copies as they are then, and what was typed goes.
TEST_F(EOMoreTest, ShownAgain_ShowsTheCopiesAsTheyAreThen) {
  copies_.vIPOSt.at(DelayRow).stTextOpt_ = L"At first";
  std::vector<InterfItem> items;
  MoreLayout layout = MakeMoreLayout(node_, false, false, items);
  EOMore eo(&copies_.vIPOSt, &copies_.vIPOPlt, &copies_.vIPOFrm, &copies_.vIPOFrmSub, &copies_.vIPOFrmGrp,
            std::move(layout), items);
  EXPECT_EQ(CellText(eo, colStOpt, DelayRow), L"At first") << "before it is shown";
  eo.Show();
  PumpEvents();
  EXPECT_EQ(CellText(eo, colStOpt, DelayRow), L"At first");
  TypeInto(eo, Cell(eo, colStOpt, DelayRow), L"typed");
  eo.Hide();
  copies_.vIPOSt.at(DelayRow).stTextOpt_ = L"Then";
  eo.Show();
  PumpEvents();
  EXPECT_EQ(CellText(eo, colStOpt, DelayRow), L"Then");
  eo.Hide();
}

// Default writes the catalogue's values into every entry, those of the pad
// and the slaves included, and into a disabled pass-free cell's option.
TEST_F(EOMoreTest, DefaultThenOK_WritesTheDefaultsAndCancelAfterDefaultNothing) {
  for (bool confirm : {true, false}) {
    SCOPED_TRACE(confirm ? "OK" : "Cancel");
    SetUp();
    for (int i : {0, 2, 4, 6}) copies_.vIPOSt.at(i).stTextOpt_ = L"custom";
    copies_.vIPOFrm.at(AddressRow).frmFreeOpt_ = true;
    copies_.vIPOFrmSub.at(2).frmTextOptSub_ = L"custom";
    copies_.vIPOFrmGrp.at(1).frmGrpNewCol_ = true;
    const EditNodeCopies before = copies_;
    EXPECT_EQ(Run(false, false, [&](EOMore& eo) {
      ClickButton(eo, IdDefault);
      EXPECT_EQ(CellText(eo, colSubOpt, PadRow), DictTextAt(Par(PadRow).ParSubGroup().groupSubDlg));
      ClickButton(eo, confirm ? IdOk : IdCancel);
    }), confirm);
    if (!confirm) {
      EXPECT_EQ(copies_.vIPOSt.at(2).stTextOpt_, L"custom");
      EXPECT_TRUE(copies_.vIPOFrm.at(AddressRow).frmFreeOpt_);
      EXPECT_EQ(copies_.vIPOFrmSub.at(2).frmTextOptSub_, L"custom");
      continue;
    }
    for (int i : {0, 2, 4, 6}) {
      EXPECT_EQ(copies_.vIPOSt.at(i).stTextOpt_, Par(i).ParSt()) << i;
      EXPECT_EQ(copies_.vIPOPlt.at(i).pltDefOpt_, Par(i).ParIsDSt()) << i;
      EXPECT_EQ(copies_.vIPOFrm.at(i).frmTextOpt_, Par(i).ParDlg()) << i;
      EXPECT_TRUE(copies_.vIPOFrm.at(i).frmDefOpt_) << i;
    }
    EXPECT_FALSE(copies_.vIPOFrm.at(AddressRow).frmFreeOpt_);
    EXPECT_EQ(copies_.vIPOFrmSub.at(2).frmTextOptSub_, DictTextAt(Par(PadRow).ParSubGroup().groupSubDlg));
    EXPECT_FALSE(copies_.vIPOFrmSub.at(2).frmDefOptSub_) << "the pad is not readable";
    EXPECT_TRUE(copies_.vIPOFrmSub.at(1).frmSubNewCol_);
    EXPECT_TRUE(copies_.vIPOFrmGrp.at(1).frmDefOptGrp_);
    EXPECT_FALSE(copies_.vIPOFrmGrp.at(1).frmGrpNewCol_);
    EXPECT_EQ(copies_.vIPOFrm.at(SetRow).frmSubIdx_, before.vIPOFrm.at(SetRow).frmSubIdx_) << "indices kept";
  }
}

// OK reads every editable cell, the title cells of the pad's run included;
// a pass-free cell disabled for want of rights gives back what it showed.
TEST_F(EOMoreTest, OK_ReadsTheCellsIncludingTheTitlesOfARunOpenedByAPad) {
  copies_.vIPOFrm.at(SettingRow).frmFreeOpt_ = true;
  EXPECT_TRUE(Run(false, false, [&](EOMore& eo) {
    // Disabled for want of rights: drawn, with no control to change.
    EXPECT_TRUE(eo.Drawn().Has(Cell(eo, colFrmFree, SettingRow)));
    EXPECT_EQ(eo.FindWindow(Platform::ToWxId(Cell(eo, colFrmFree, SettingRow))), nullptr);
    EXPECT_TRUE(Ticked(eo, colFrmFree, SettingRow));
    TypeInto(eo, Cell(eo, colSubOpt, PadRow), L"Sub typed");
    TypeInto(eo, Cell(eo, colGrpOpt, PadRow), L"Group typed");
    TypeInto(eo, Cell(eo, colPltOpt, SetRow), L"Plot typed");
    CheckCell(eo, colFrmNewCol, SetRow).SetValue(true);
    CheckCell(eo, colSubNewColOpt, PadRow).SetValue(true);
    ClickButton(eo, IdOk);
  }));
  EXPECT_EQ(copies_.vIPOFrmSub.at(2).frmTextOptSub_, L"Sub typed");
  EXPECT_TRUE(copies_.vIPOFrmSub.at(2).frmSubNewCol_);
  EXPECT_EQ(copies_.vIPOFrmGrp.at(1).frmTextOptGrp_, L"Group typed");
  EXPECT_EQ(copies_.vIPOPlt.at(SetRow).pltTextOpt_, L"Plot typed");
  EXPECT_TRUE(copies_.vIPOFrm.at(SetRow).frmNewCol_);
  EXPECT_TRUE(copies_.vIPOFrm.at(SettingRow).frmFreeOpt_);
}

// A large table shows a band of rows only once it comes into view: the
// rows never scrolled to keep every option exactly through OK, and a row
// edited after scrolling to the end is stored.
TEST_F(EOMoreTest, RowsNeverScrolledIntoView_KeepTheirOptionsThroughOK_AndTheLastRowEditedIsStored) {
  Node large(LargeType);
  const struct {
    const char* what;
    bool scrollToEnd;
  } cases[] = {{"OK at once", false}, {"scrolled to the end, the last row edited", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    copies_ = EditNodeCopies::Of(large);
    // Options no Refresh of a default cell could give back by chance.
    for (std::size_t i = 0; i < copies_.vIPOSt.size(); ++i) {
      copies_.vIPOSt[i] = {L"St " + std::to_wstring(i), i % 2 == 0};
      copies_.vIPOPlt[i] = {L"Plt " + std::to_wstring(i), i % 3 == 0};
      InstrParOptFrm& frm = copies_.vIPOFrm[i];
      frm.frmTextOpt_ = L"Frm " + std::to_wstring(i);
      frm.frmDefOpt_ = i % 2 == 1;
      frm.frmFreeOpt_ = i % 5 == 0;
      frm.frmNewCol_ = i % 7 == 0;
    }
    for (std::size_t k = 0; k < copies_.vIPOFrmSub.size(); ++k) {
      copies_.vIPOFrmSub[k].frmTextOptSub_ = L"Sub " + std::to_wstring(k);
      copies_.vIPOFrmSub[k].frmDefOptSub_ = k % 3 == 0;
      copies_.vIPOFrmSub[k].frmSubNewCol_ = k % 2 == 1;
    }
    for (std::size_t g = 0; g < copies_.vIPOFrmGrp.size(); ++g) {
      copies_.vIPOFrmGrp[g].frmTextOptGrp_ = L"Grp " + std::to_wstring(g);
      copies_.vIPOFrmGrp[g].frmDefOptGrp_ = g % 2 == 1;
      copies_.vIPOFrmGrp[g].frmGrpNewCol_ = g % 2 == 0;
    }
    EditNodeCopies expected = copies_;
    int lastRow = -1;
    ModalDriver driver([&](wxDialog& d) {
      auto& eo = dynamic_cast<EOMore&>(d);
      lastRow = LastLabelledRow(eo);
      ASSERT_GE(lastRow, 0);
      wxWindow& last = *eo.FindWindow(Platform::ToWxId(Cell(eo, colStOpt, lastRow)));
      ASSERT_GT(eo.Model().VRange(), 0) << "the table is taller than the screen";
      EXPECT_FALSE(last.IsShownOnScreen()) << "the last row was never in view";
      if (c.scrollToEnd) {
        eo.OnVScroll(Scroll::SB_THUMBPOSITION, eo.Model().VRange());
        PumpEvents();
        EXPECT_TRUE(last.IsShownOnScreen()) << "scrolled into view";
        TypeInto(eo, Cell(eo, colStOpt, lastRow), L"Edited at the end");
        CheckCell(eo, colFrmNewCol, lastRow).SetValue(!CheckCell(eo, colFrmNewCol, lastRow).GetValue());
      }
      ClickButton(eo, IdOk);
    });
    EXPECT_TRUE(EditAdvancedOptions(copies_.vIPOSt, copies_.vIPOPlt, copies_.vIPOFrm, copies_.vIPOFrmSub,
                                    copies_.vIPOFrmGrp, large, true, true));
    ASSERT_GE(lastRow, 0);
    if (c.scrollToEnd) {
      expected.vIPOSt.at(lastRow).stTextOpt_ = L"Edited at the end";
      expected.vIPOFrm.at(lastRow).frmNewCol_ = !expected.vIPOFrm.at(lastRow).frmNewCol_;
    }
    for (std::size_t i = 0; i < expected.vIPOSt.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(copies_.vIPOSt[i].stTextOpt_, expected.vIPOSt[i].stTextOpt_);
      EXPECT_EQ(copies_.vIPOSt[i].stDefOpt_, expected.vIPOSt[i].stDefOpt_);
      EXPECT_EQ(copies_.vIPOPlt[i].pltTextOpt_, expected.vIPOPlt[i].pltTextOpt_);
      EXPECT_EQ(copies_.vIPOPlt[i].pltDefOpt_, expected.vIPOPlt[i].pltDefOpt_);
      EXPECT_EQ(copies_.vIPOFrm[i].frmTextOpt_, expected.vIPOFrm[i].frmTextOpt_);
      EXPECT_EQ(copies_.vIPOFrm[i].frmDefOpt_, expected.vIPOFrm[i].frmDefOpt_);
      EXPECT_EQ(copies_.vIPOFrm[i].frmFreeOpt_, expected.vIPOFrm[i].frmFreeOpt_);
      EXPECT_EQ(copies_.vIPOFrm[i].frmNewCol_, expected.vIPOFrm[i].frmNewCol_);
    }
    for (std::size_t k = 0; k < expected.vIPOFrmSub.size(); ++k) {
      EXPECT_EQ(copies_.vIPOFrmSub[k].frmTextOptSub_, expected.vIPOFrmSub[k].frmTextOptSub_) << k;
      EXPECT_EQ(copies_.vIPOFrmSub[k].frmDefOptSub_, expected.vIPOFrmSub[k].frmDefOptSub_) << k;
      EXPECT_EQ(copies_.vIPOFrmSub[k].frmSubNewCol_, expected.vIPOFrmSub[k].frmSubNewCol_) << k;
    }
    for (std::size_t g = 0; g < expected.vIPOFrmGrp.size(); ++g) {
      EXPECT_EQ(copies_.vIPOFrmGrp[g].frmTextOptGrp_, expected.vIPOFrmGrp[g].frmTextOptGrp_) << g;
      EXPECT_EQ(copies_.vIPOFrmGrp[g].frmDefOptGrp_, expected.vIPOFrmGrp[g].frmDefOptGrp_) << g;
      EXPECT_EQ(copies_.vIPOFrmGrp[g].frmGrpNewCol_, expected.vIPOFrmGrp[g].frmGrpNewCol_) << g;
    }
  }
}

// A label OK refuses in a row never scrolled into view still gets the focus
// with the prompt, and nothing is stored.
TEST_F(EOMoreTest, RefusedLabelInARowNeverScrolledIntoView_TakesTheFocus) {
  Node large(LargeType);
  copies_ = EditNodeCopies::Of(large);
  int lastRow = -1;
  bool prompted = false, open = false, focused = false, inView = false;
  ModalDriver driver([&](wxDialog& d) {
    auto& eo = dynamic_cast<EOMore&>(d);
    lastRow = LastLabelledRow(eo);
    ASSERT_GE(lastRow, 0);
    const int id = Cell(eo, colStOpt, lastRow);
    ASSERT_FALSE(eo.FindWindow(Platform::ToWxId(id))->IsShownOnScreen()) << "never in view";
    TypeInto(eo, id, std::wstring(MaxLabelLength + 1, L'l'));
    prompted = !ClickAnsweringPrompt(eo, IdOk).empty();
    open = eo.IsModal();
    // Shown, so that what is typed next lands in a control on the screen. A
    // loaded machine gives the focus back a while after the prompt closed.
    // The dialog's own focus is looked at: on the display shared with other
    // tests, and no window manager, which window has the keyboard is theirs
    // to change.
    wxWindow& cell = *eo.FindWindow(Platform::ToWxId(id));
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    do {
      PumpEvents();
      wxMilliSleep(10);
      focused = gtk_widget_is_focus(cell.GetHandle()) && cell.IsShownOnScreen();
    } while (!focused && std::chrono::steady_clock::now() < until);
    // Scrolled into view: the user sees the text the prompt is about.
    const wxRect view(eo.Content().ClientToScreen(wxPoint(0, 0)), eo.Content().GetClientSize());
    inView = view.Contains(cell.GetScreenRect());
    ClickButton(eo, IdCancel);
  });
  const EditNodeCopies before = copies_;
  EXPECT_FALSE(EditAdvancedOptions(copies_.vIPOSt, copies_.vIPOPlt, copies_.vIPOFrm, copies_.vIPOFrmSub,
                                   copies_.vIPOFrmGrp, large, true, true));
  EXPECT_TRUE(prompted);
  EXPECT_TRUE(open) << "the dialog stays open";
  EXPECT_TRUE(focused) << "the focus is on the refused cell, shown";
  EXPECT_TRUE(inView) << "the refused cell is scrolled into view";
  ASSERT_GE(lastRow, 0);
  EXPECT_EQ(copies_.vIPOSt.at(lastRow).stTextOpt_, before.vIPOSt.at(lastRow).stTextOpt_);
}

TEST_F(EOMoreTest, EnterConfirmsAndEscapeCancels) {
  for (int key : {WXK_RETURN, WXK_ESCAPE}) {
    SetUp();
    EXPECT_EQ(Run(true, false, [&](EOMore& eo) {
      TypeInto(eo, Cell(eo, colStOpt, DelayRow), L"by key");
      PressKey(eo, key);
    }), key == WXK_RETURN);
    EXPECT_EQ(copies_.vIPOSt.at(DelayRow).stTextOpt_ == L"by key", key == WXK_RETURN);
  }
}

namespace {

// The control's rectangle on the content, whichever band it stands on.
wxRect OnContent(EOMore& eo, const wxWindow& control) {
  wxRect rect = control.GetRect();
  rect.Offset(OriginIn(eo.Content(), *control.GetParent()));
  return rect;
}

// Where a drawn cell stands on the content.
wxRect DrawnOnContent(EOMore& eo, int id) {
  wxRect rect = eo.Drawn().Rect(id);
  rect.Offset(OriginIn(eo.Content(), eo.Drawn().Band(id)));
  return rect;
}

// Every control and drawn cell of the table at its rectangle, moved by the
// scroll positions, and no two overlapping.
void ExpectTableLayout(EOMore& eo, const std::vector<InterfItem>& items) {
  wxWindow& content = eo.Content();
  const wxPoint offset(eo.Model().HPos(), eo.Model().VPos());
  std::vector<wxRect> rects;
  for (std::size_t i = 1; i < items.size(); ++i) {
    const InterfItem& item = items[i];
    wxRect expected = DialogRectToPixels(content, item);
    expected.Offset(-offset);
    if (eo.Drawn().Has(item.id_)) {
      EXPECT_EQ(DrawnOnContent(eo, item.id_), expected) << item.id_;
    } else {
      wxWindow* control = content.FindWindow(Platform::ToWxId(item.id_));
      ASSERT_NE(control, nullptr) << item.id_;
      EXPECT_EQ(OnContent(eo, *control), expected) << item.id_;
    }
    rects.push_back(expected);
  }
  for (std::size_t a = 0; a < rects.size(); ++a)
    for (std::size_t b = a + 1; b < rects.size(); ++b)
      EXPECT_FALSE(rects[a].Intersects(rects[b])) << items[a + 1].id_ << " and " << items[b + 1].id_ << " overlap";
}

std::vector<InterfItem> ItemsOf(Node& node, bool supervisor) {
  std::vector<InterfItem> items;
  MakeMoreLayout(node, supervisor, true, items);
  return items;
}

}  // namespace

// Scrolling moves the controls; a dialog enlarged past its content comes
// back to its origin with every control in reach.
TEST_F(EOMoreTest, Scrolling_MovesTheTableAndAResizeKeepsItInReach) {
  Node large(L"RC500");
  copies_ = EditNodeCopies::Of(large);
  ModalDriver driver([&](wxDialog& d) {
    auto& eo = dynamic_cast<EOMore&>(d);
    const Scroll::ScrollModel& m = eo.Model();
    ASSERT_GT(m.VRange(), 0) << "the table is taller than the screen";
    wxWindow& ok = *eo.FindWindow(Platform::ToWxId(IdOk));
    const int top = OnContent(eo, ok).y;
    eo.OnVScroll(Scroll::SB_THUMBPOSITION, m.VRange() / 2);
    EXPECT_EQ(OnContent(eo, ok).y, top - m.VRange() / 2);
    eo.OnVScroll(Scroll::SB_PAGEUP, 0);
    EXPECT_EQ(m.VPos(), m.VRange() / 2 - m.VRange() / 5);
    EXPECT_TRUE(eo.OnMouseWheel(-240, 3));
    EXPECT_EQ(m.VPos(), m.VRange() / 2 - m.VRange() / 5 + 6 * (m.VRange() / 100));
    EXPECT_EQ(eo.Content().GetScrollPos(wxVERTICAL), m.VPos()) << "the bar shows the position";
    const wxSize full = eo.Content().ConvertDialogToPixels(wxSize(eo.Layout().width_, eo.Layout().height_));
    eo.SetSize(full + wxSize(100, 100));
    PumpEvents();
    EXPECT_EQ(m.VPos(), 0);
    EXPECT_EQ(m.HPos(), 0);
    EXPECT_EQ(OnContent(eo, ok).y, top) << "OK is back in reach";
    EXPECT_FALSE(eo.OnMouseWheel(-120, 3)) << "nothing left to scroll";
    ClickButton(eo, IdCancel);
  });
  EXPECT_FALSE(EditAdvancedOptions(copies_.vIPOSt, copies_.vIPOPlt, copies_.vIPOFrm, copies_.vIPOFrmSub,
                                   copies_.vIPOFrmGrp, large, true, true));
}

TEST_F(EOMoreTest, Screenshots_ScrolledToTheMiddleInEachLanguage) {
  const struct {
    std::wstring code;
    const char* shot;
  } types[] = {{L"RC500", "EOMore_middle"}, {LargeType, "EOMore_middle_large"}};
  for (const auto& type : types) {
    SCOPED_TRACE(wxString(type.code).ToStdString());
    Node large(type.code);
    for (std::size_t language = 0; language < DictLanguages().size(); ++language) {
      SetCurrentLanguage(language);
      copies_ = EditNodeCopies::Of(large);
      const std::vector<InterfItem> items = ItemsOf(large, true);
      ModalDriver driver([&](wxDialog& d) {
        auto& eo = dynamic_cast<EOMore&>(d);
        eo.OnVScroll(Scroll::SB_THUMBPOSITION, eo.Model().VRange() / 2);
        eo.OnHScroll(Scroll::SB_THUMBPOSITION, eo.Model().HRange() / 2);
        EXPECT_EQ(eo.GetTitle().ToStdWstring(), DictText(CTW_MoreInOpt));
        ExpectTableLayout(eo, items);
        ShootInLanguage(eo, type.shot);
        ClickButton(eo, IdCancel);
      });
      EXPECT_FALSE(EditAdvancedOptions(copies_.vIPOSt, copies_.vIPOPlt, copies_.vIPOFrm, copies_.vIPOFrmSub,
                                       copies_.vIPOFrmGrp, large, true, true));
    }
  }
  SetCurrentLanguage(0);
}

namespace {

// What a cell shows: its text, or "ticked" or "clear" for a box.
std::wstring Shown(EOMore& eo, int column, int row) {
  const int id = Cell(eo, column, row);
  const bool box = eo.Drawn().Has(id) ? eo.Drawn().IsCheck(id)
                                      : dynamic_cast<wxCheckBox*>(eo.FindWindow(Platform::ToWxId(id))) != nullptr;
  if (!box) return CellText(eo, column, row);
  return Ticked(eo, column, row) ? L"ticked" : L"clear";
}

}  // namespace

// The cells the user can never change (the catalogue's defaults, the
// value, a pass-free box without rights) are drawn, not made; every other
// item is a control the user can use.
TEST_F(EOMoreTest, CellsTheUserCannotChange_AreDrawnAndTheOthersAreControls) {
  for (const bool supervisor : {false, true}) {
    SCOPED_TRACE(supervisor ? "supervisor" : "no rights");
    SetUp();
    const std::vector<InterfItem> items = ItemsOf(node_, supervisor);
    EXPECT_FALSE(Run(supervisor, false, [&](EOMore& eo) {
      std::size_t drawn = 0;
      for (std::size_t i = 1; i < items.size(); ++i) {
        const InterfItem& item = items[i];
        const bool disabled = (item.style_ & Platform::WS_DISABLED) != 0;
        wxWindow* control = eo.FindWindow(Platform::ToWxId(item.id_));
        EXPECT_EQ(eo.Drawn().Has(item.id_), disabled) << item.id_;
        if (disabled) {
          ++drawn;
          EXPECT_EQ(control, nullptr) << item.id_;
        } else {
          ASSERT_NE(control, nullptr) << item.id_;
          EXPECT_TRUE(control->IsEnabled()) << item.id_;
        }
      }
      EXPECT_GT(drawn, 0u);
      EXPECT_EQ(eo.Drawn().Has(Cell(eo, colFrmFree, SetRow)), !supervisor) << "pass-free needs the rights";
      ClickButton(eo, IdCancel);
    }));
  }
}

// Refresh and Default reach the drawn cells as they reached the disabled
// controls, and the cells read back what they show.
TEST_F(EOMoreTest, DrawnCells_ShowWhatRefreshAndDefaultGive) {
  const struct {
    const char* what;
    int column, row;
    std::function<void()> before;  // to the copies, before the dialog opens
    std::function<void()> meanwhile;  // to the node, while it is open
    int button;
    std::wstring shownFirst, shownAfter;
  } cases[] = {
      {"a reading arrives, Refresh shows it", colValue, DelayRow, nullptr, [this] { StoreReadings(); },
       IdRefresh, L"***", L"1:30"},
      {"pass-free without rights, Default clears it", colFrmFree, SettingRow,
       [this] { copies_.vIPOFrm.at(SettingRow).frmFreeOpt_ = true; }, nullptr, IdDefault, L"ticked",
       L"clear"},
      {"the catalogue's status text stays through Default", colStatusText, DelayRow,
       [this] { copies_.vIPOSt.at(DelayRow).stTextOpt_ = L"custom"; }, nullptr, IdDefault,
       Par(DelayRow).ParSt(), Par(DelayRow).ParSt()},
      {"the catalogue's default flag stays through Default", colStatusDefault, DelayRow, nullptr, nullptr, IdDefault,
       Par(DelayRow).ParIsDSt() ? L"ticked" : L"clear", Par(DelayRow).ParIsDSt() ? L"ticked" : L"clear"},
      {"the sub-group's title on the pad's row", colSubTitle, PadRow, nullptr, nullptr, IdRefresh,
       DictTextAt(Par(PadRow).ParSubGroup().groupSubDlg), DictTextAt(Par(PadRow).ParSubGroup().groupSubDlg)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    node_ = Node(MoreRunsType);
    SetUp();
    if (c.before) c.before();
    EXPECT_FALSE(Run(false, true, [&](EOMore& eo) {
      ASSERT_TRUE(eo.Drawn().Has(Cell(eo, c.column, c.row)));
      EXPECT_EQ(Shown(eo, c.column, c.row), c.shownFirst);
      if (c.meanwhile) c.meanwhile();
      ClickButton(eo, c.button);
      EXPECT_EQ(Shown(eo, c.column, c.row), c.shownAfter);
      ClickButton(eo, IdCancel);
    }));
  }
}
