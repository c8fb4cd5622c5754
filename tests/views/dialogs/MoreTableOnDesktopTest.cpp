// The advanced options table of a large type as a user meets it under a
// window manager: the wheel scrolls it to the end, a click puts the caret in
// the last row's label, the keys replace it and Enter confirms; the label is
// stored and the rows never scrolled into view keep theirs. Real mouse and
// keys: this binary runs alone.
#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "network/nodes/Node.h"
#include "platform/gui/CommandIds.h"
#include "tests/support/GuiTest.h"
#include "tests/support/TestCatalogue.h"
#include "tests/views/dialogs/DesktopWindows.h"
#include "views/dialogs/DialogBuilder.h"
#include "views/dialogs/EOMore.h"
#include "views/dialogs/EditNodeCopies.h"

using namespace PardeloStravon;
using namespace TestSupport;

namespace {

class MoreTableOnDesktopTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    LoadNetworkTestCatalogue();
    ASSERT_TRUE(StartWindowManager()) << "openbox is needed (tools/install-deps.sh installs it)";
  }
  static void TearDownTestSuite() { StopWindowManager(); }
};

// Gives each status label its own text, "Label 0", "Label 1" and so on, so the final comparison
// can spot any row whose label changed when it should not have; before keeps these texts as they
// were set, to compare against once the dialog has closed.
TEST_F(MoreTableOnDesktopTest, WheelToTheEnd_ClickAndTypeInTheLastRow_EnterStoresIt) {
  Node large(LargeType);
  EditNodeCopies copies = EditNodeCopies::Of(large);
  for (std::size_t i = 0; i < copies.vIPOSt.size(); ++i) copies.vIPOSt[i].stTextOpt_ = L"Label " + std::to_wstring(i);
  const EditNodeCopies before = copies;
  // Stays -1 unless the driver finds a labelled row; the check after the dialog uses it to tell
  // which row should now hold the typed text.
  int lastRow = -1;
  ModalDriver driver(
      [&](wxDialog& d) {
        auto& eo = dynamic_cast<EOMore&>(d);
        ASSERT_TRUE(WaitFor([&] { return IsActiveWindow(eo) && eo.IsShownOnScreen(); }))
            << "the window manager shows the dialog";
        // There is one id per table row in the status-label column, and 0 marks a row without a
        // label, so lastRow becomes the highest index with a nonzero id: for ids {11, 0, 13, 0} it
        // is 2.
        const std::vector<int>& labels = eo.Layout().ids_.at(colStOpt);
        for (int i = 0; i < static_cast<int>(labels.size()); ++i)
          if (labels[i] != 0) lastRow = i;
        ASSERT_GE(lastRow, 0);
        // The layout's id is mapped to the toolkit's id before the lookup; the cast fails, and the
        // assert stops the test, if the cell is not a text control.
        auto* last = dynamic_cast<wxTextCtrl*>(eo.FindWindow(Platform::ToWxId(labels[lastRow])));
        ASSERT_NE(last, nullptr);
        // A VRange above 0 means the content is taller than the view, so there is something to
        // scroll.
        ASSERT_TRUE(WaitFor([&] { return eo.Model().VRange() > 0; })) << "the table is taller than the screen";

        // The wheel over the table, a notch at a time, as a user turns it.
        const wxPoint overTable = eo.Content().GetScreenRect().GetPosition() + wxPoint(200, 200);
        // Under X, button 5 is one wheel notch down; the 200, 200 offset from the content's
        // top-left corner puts the pointer over the table rather than over its edge.
        const std::string wheel =
            "xdotool mousemove " + std::to_string(overTable.x) + " " + std::to_string(overTable.y) + " click 5";
        // Each poll that has not reached the end sends one more notch, so the table is scrolled as
        // far as it goes, within 60 seconds, without knowing how many notches a row takes.
        EXPECT_TRUE(WaitFor([&] {
          if (eo.Model().VPos() == eo.Model().VRange()) return true;
          EXPECT_EQ(std::system(wheel.c_str()), 0);
          return false;
        }, std::chrono::seconds(60)))
            << "scrolled to the end: " << eo.Model().VPos() << " of " << eo.Model().VRange();
        // A height above 1 shows the cell has been laid out at its real size, not merely created;
        // the rectangles below are only meaningful after that.
        ASSERT_TRUE(WaitFor([&] { return last->IsShownOnScreen() && last->GetSize().y > 1; }));
        const wxRect client = eo.Content().GetScreenRect();
        const wxRect cell = last->GetScreenRect();
        EXPECT_TRUE(client.Contains(cell)) << "the last row is in view";

        wxUIActionSimulator input;
        input.MouseMove(cell.GetLeft() + cell.GetWidth() / 2, cell.GetTop() + cell.GetHeight() / 2);
        input.MouseClick();
        EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == last; })) << "the click puts the focus there";
        // Ctrl+A selects the old "Label N" text, so the typed text replaces it instead of being
        // added to it.
        input.Char('a', wxMOD_CONTROL);
        input.Text("End row");
        EXPECT_TRUE(WaitFor([&] { return last->GetValue() == "End row"; }, std::chrono::seconds(20)))
            << "typed: '" << last->GetValue() << "'";
        EXPECT_FALSE(SaveScreenshot("desktop_EOMore_end").empty());
        // Enter confirms the dialog, which is why the call below is expected to return true.
        input.Char(WXK_RETURN);
        // Enter ends the dialog; the driver's limit catches a dialog left open.
      },
      std::chrono::seconds(180));
  // Runs the dialog modally while the driver acts on it; the result is true only when the dialog
  // is confirmed.
  EXPECT_TRUE(EditAdvancedOptions(copies.vIPOSt, copies.vIPOPlt, copies.vIPOFrm, copies.vIPOFrmSub,
                                  copies.vIPOFrmGrp, large, true, true));
  EXPECT_TRUE(driver.Acted());
  ASSERT_GE(lastRow, 0);
  // Only lastRow takes the typed text; every other row, including rows never scrolled into view,
  // must still hold the text it had before.
  for (std::size_t i = 0; i < copies.vIPOSt.size(); ++i)
    EXPECT_EQ(copies.vIPOSt[i].stTextOpt_,
              static_cast<int>(i) == lastRow ? L"End row" : before.vIPOSt[i].stTextOpt_)
        << i;
}

// Whether the control stands wholly inside the table's visible part.
bool InView(EOMore& eo, const wxWindow& control) {
  // The view is the content's client area in its own coordinates; the control's rectangle, moved
  // into the same coordinates, must lie wholly inside it, so a control clipped by even one pixel
  // is not in view.
  const wxRect view(wxPoint(0, 0), eo.Content().GetClientSize());
  return view.Contains(wxRect(OriginIn(eo.Content(), control), control.GetSize()));
}

TEST_F(MoreTableOnDesktopTest, TabIntoARowBelowTheView_ScrollsItIntoView_AndWhatIsTypedIsStored) {
  Node large(LargeType);
  EditNodeCopies copies = EditNodeCopies::Of(large);
  const EditNodeCopies before = copies;
  int row = -1;
  ModalDriver driver(
      [&](wxDialog& d) {
        auto& eo = dynamic_cast<EOMore&>(d);
        ASSERT_TRUE(WaitFor([&] { return IsActiveWindow(eo) && eo.IsShownOnScreen(); }))
            << "the window manager shows the dialog";
        ASSERT_TRUE(WaitFor([&] { return eo.Model().VRange() > 0; })) << "the table is taller than the screen";
        // From the last control wholly in view, Tab on to the first status
        // label below it: every control the focus meets is scrolled into view.
        const std::vector<wxWindow*>& controls = eo.Controls();
        const std::vector<int>& labels = eo.Layout().ids_.at(colStOpt);
        auto takesFocus = [](const wxWindow* c) { return c->IsEnabled() && c->CanAcceptFocus(); };
        // from starts at controls.size() to mean "none found"; the loop keeps the last control
        // that takes focus, is shown and lies wholly in view.
        std::size_t from = controls.size();
        for (std::size_t i = 0; i < controls.size(); ++i)
          if (takesFocus(controls[i]) && controls[i]->IsShownOnScreen() && InView(eo, *controls[i])) from = i;
        ASSERT_LT(from, controls.size());
        ASSERT_LT(from + 1, controls.size()) << "controls below the view";
        controls[from]->SetFocus();
        ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == controls[from]; }));
        wxUIActionSimulator input;
        wxTextCtrl* to = nullptr;
        // Tabs one control at a time, skipping those that cannot take focus, because each step
        // must put the focus on the expected control and scroll it into view; the loop stops at
        // the first control whose id is in the status-label column.
        for (std::size_t i = from + 1; i < controls.size() && to == nullptr; ++i) {
          if (!takesFocus(controls[i])) continue;
          SCOPED_TRACE(i);
          input.Char(WXK_TAB);
          ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == controls[i]; })) << "Tab reaches the next control";
          ASSERT_TRUE(WaitFor([&] { return InView(eo, *controls[i]) && controls[i]->IsShownOnScreen(); }))
              << "scrolled into view";
          const auto label = std::find(labels.begin(), labels.end(), Platform::FromWxId(controls[i]->GetId()));
          if (label != labels.end()) {
            row = static_cast<int>(label - labels.begin());
            to = dynamic_cast<wxTextCtrl*>(controls[i]);
          }
        }
        ASSERT_NE(to, nullptr) << "a status label below the view";
        // The target row lay below the view, so reaching it must have moved the scroll position
        // off 0.
        EXPECT_GT(eo.Model().VPos(), 0) << "the table scrolled";
        input.Char('a', wxMOD_CONTROL);
        input.Text("Tabbed");
        EXPECT_TRUE(WaitFor([&] { return to->GetValue() == "Tabbed"; }, std::chrono::seconds(20)))
            << "typed: '" << to->GetValue() << "'";
        EXPECT_FALSE(SaveScreenshot("desktop_EOMore_tabbed").empty());
        input.Char(WXK_RETURN);
      },
      std::chrono::seconds(180));
  EXPECT_TRUE(EditAdvancedOptions(copies.vIPOSt, copies.vIPOPlt, copies.vIPOFrm, copies.vIPOFrmSub,
                                  copies.vIPOFrmGrp, large, true, true));
  EXPECT_TRUE(driver.Acted());
  ASSERT_GE(row, 0);
  // Only the tabbed-to row takes "Tabbed"; all other rows keep their labels.
  for (std::size_t i = 0; i < copies.vIPOSt.size(); ++i)
    EXPECT_EQ(copies.vIPOSt[i].stTextOpt_, static_cast<int>(i) == row ? L"Tabbed" : before.vIPOSt[i].stTextOpt_)
        << i;
}

}  // namespace
