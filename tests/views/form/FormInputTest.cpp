// The settings form under the real mouse and keyboard of the display:
// three-state boxes and the tab order.
#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include <set>

#include "document/QziDocIStd.h"
#include "document/gui/ChildFrm.h"
#include "foundation/catalogue/Dictionary.h"
#include "foundation/catalogue/FilledText.h"
#include "foundation/catalogue/Tokens.h"
#include "document/gui/MainFrameBase.h"
#include "foundation/catalogue/InstrParPure.h"
#include "foundation/values/ValueTypes.h"
#include "platform/gui/CommandIds.h"
#include "tests/support/GuiTest.h"
#include "tests/views/form/FormFixture.h"

using namespace PardeloStravon;
using namespace TestSupport;

namespace {

// Click moves the display's real pointer to the centre of the window and clicks it. It pumps
// events after the move, after the click, and after a 30 ms pause, so the click is handled before
// the test reads any state.
class FormInputTest : public FormFixture {
 protected:
  void Click(wxWindow* window) {
    wxUIActionSimulator mouse;
    const wxRect r = window->GetScreenRect();
    mouse.MouseMove(r.x + r.width / 2, r.y + r.height / 2);
    PumpEvents();
    mouse.MouseClick();
    PumpEvents();
    wxMilliSleep(30);
    PumpEvents();
  }
};

// TC100: EN_DEFROST (settable, its partner DEFROST_ELEC), OUT_COOL (readable).
TEST_F(FormInputTest, EditableBoxCyclesThroughThreeStates_ReadOnlyBoxKeepsItsState) {
  AddNode(5, L"TC100");
  IWFrm* form = Open(5);
  ASSERT_NE(form, nullptr);
  // Raising the main window lets the simulated input reach this application's controls.
  main_->Raise();
  PumpEvents();
  // The editable row holds the main bit parameter. The read-only row holds a readable parameter
  // with a one-bit range.
  const std::size_t editable = FindRow(form, [](const InstrParPure& p) { return p.ParIsBitMain(); });
  const std::size_t readOnly = FindRow(form, [](const InstrParPure& p) { return p.ParIsRead() && p.ParRange()->BitCount() == 1; });
  wxCheckBox* box = Box(form, editable);
  ASSERT_NE(box, nullptr);
  std::set<int> seen;
  const wxCheckBoxState start = box->Get3StateValue();
  // The state is recorded before each of three clicks. Three distinct states that end back at the
  // start prove the box cycles through all three.
  for (int k = 0; k < 3; ++k) {
    seen.insert(box->Get3StateValue());
    Click(box);
  }
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_EQ(box->Get3StateValue(), start);

  wxCheckBox* fixed = Box(form, readOnly);
  ASSERT_NE(fixed, nullptr);
  // Each state is set from code and then clicked. The read-only box must keep whatever it was
  // given.
  for (wxCheckBoxState state : {wxCHK_UNDETERMINED, wxCHK_CHECKED, wxCHK_UNCHECKED}) {
    fixed->Set3StateValue(state);
    Click(fixed);
    EXPECT_EQ(fixed->Get3StateValue(), state);
  }
}

// With a supervisor password the settings are the supervisor's: a key in
// one is refused and the form says why, in its status pane and the field's
// tip; after the supervisor's login the form built again takes the key.
TEST_F(FormInputTest, ALockedSettingSaysWhyOnAKey_AndTakesTheKeyAfterTheSupervisorsLogin) {
  // With a supervisor password set but no supervisor logged in, the chosen text field is not
  // editable.
  Std().SetPassSup(L"boss");
  AddNode(5, L"TC100");
  IWFrm* form = Open(5);
  ASSERT_NE(form, nullptr);
  main_->Raise();
  PumpEvents();
  // The search picks a settable, writable, one that is not the network address, and that is not a
  // one-bit range, so the row has a text field.
  const std::size_t row = FindRow(form, [](const InstrParPure& p) {
    return p.ParIsSet() && !p.ParIsRO() && !p.ParIsMaNetAdd() && p.ParRange()->BitCount() != 1;
  });
  wxTextCtrl* edit = Edit(form, row);
  ASSERT_NE(edit, nullptr);
  EXPECT_FALSE(edit->IsEditable());
  // The tip fills the supervisor message with the menu path, built from the two dictionary texts
  // joined by " > ".
  const std::wstring why =
      FilledText(CTW_Form_Field_Supervisor, {DictText(CTW_POP_Edit) + L" > " + DictText(CTW_ID_EDIT_LOGIN_SUP)});
  EXPECT_EQ(edit->GetToolTipText().ToStdWstring(), why);
  const wxString before = edit->GetValue();
  edit->SetFocus();
  PumpEvents();
  ASSERT_EQ(wxWindow::FindFocus(), edit);
  wxUIActionSimulator keys;
  keys.Char('7');
  PumpEvents();
  wxMilliSleep(50);
  PumpEvents();
  EXPECT_EQ(edit->GetValue(), before);
  EXPECT_EQ(form->View()->Frame()->StatusPane(0), why);
  TestSupport::SaveScreenshot("form_locked_setting_says_why");

  // In Italian the form says it in Italian.
  Std().SetLanguage(1);
  Settle();
  IWFrm* italian = Forms().back();
  wxTextCtrl* locked = Edit(italian, row);
  ASSERT_NE(locked, nullptr);
  main_->Raise();
  locked->SetFocus();
  PumpEvents();
  keys.Char('7');
  PumpEvents();
  wxMilliSleep(50);
  PumpEvents();
  const std::wstring perche =
      FilledText(CTW_Form_Field_Supervisor, {DictText(CTW_POP_Edit) + L" > " + DictText(CTW_ID_EDIT_LOGIN_SUP)});
  // The texts must differ, which shows the Italian text really is a translation.
  EXPECT_NE(perche, why);
  EXPECT_EQ(italian->View()->Frame()->StatusPane(0), perche);
  TestSupport::SaveScreenshot("form_locked_setting_says_why_italian");
  Std().SetLanguage(0);
  Settle();

  // Logging in and signalling dsLoginSup builds the form once more, now with the field editable.
  // Selecting everything lets the typed '7' replace the whole value.
  Std().SetSupLogged(true);
  Std().EmitDocSignal(0, dsLoginSup);
  Settle();
  IWFrm* again = Forms().back();
  ASSERT_NE(again, form);
  ASSERT_NE(again, italian);
  wxTextCtrl* open = Edit(again, row);
  ASSERT_NE(open, nullptr);
  EXPECT_TRUE(open->IsEditable());
  main_->Raise();
  open->SetFocus();
  open->SetSelection(-1, -1);
  PumpEvents();
  ASSERT_EQ(wxWindow::FindFocus(), open);
  keys.Char('7');
  PumpEvents();
  wxMilliSleep(50);
  PumpEvents();
  EXPECT_EQ(open->GetValue(), L"7");
  EXPECT_NE(again->View()->Frame()->StatusPane(0), why);
}

TEST_F(FormInputTest, TabFollowsTheItemOrder_AndLeavesAStarredDurationAsItIs) {
  // SetTmDhms(true) switches durations to their d:h:m:s form. A duration without a value shows
  // "***", and tabbing away must not change it.
  Std().SetTmDhms(true);
  AddNode(5, L"TC100");
  IWFrm* form = Open(5);
  ASSERT_NE(form, nullptr);
  main_->Raise();
  PumpEvents();
  const std::size_t delay = FindRow(form, [](const InstrParPure& p) { return p.ParIsSet() && IsDelay3Range(*p.ParRange()); });
  wxTextCtrl* edit = Edit(form, delay);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->GetValue(), L"***");
  edit->SetFocus();
  PumpEvents();
  ASSERT_EQ(wxWindow::FindFocus(), edit);
  // The next control that takes the focus, in the items' order.
  const std::vector<InterfItem>& items = form->FormItems();
  std::size_t at = 0;
  while (items[at].id_ != form->Rows()[delay].first) ++at;
  std::vector<int> expected;
  // The next three stops leave out items whose atom is 0x0082, since the test expects the tab to
  // skip them.
  for (std::size_t i = at + 1; i < items.size() && expected.size() < 3; ++i)
    if (items[i].atom_ != 0x0082) expected.push_back(items[i].id_);
  wxUIActionSimulator keys;
  for (int id : expected) {
    keys.Char(WXK_TAB);
    PumpEvents();
    wxMilliSleep(30);
    PumpEvents();
    wxWindow* focus = wxWindow::FindFocus();
    ASSERT_NE(focus, nullptr);
    // Focus must stay among the form panel's children. On failure the class name and id of the
    // stray control are printed.
    ASSERT_EQ(focus->GetParent(), form->Panel()) << focus->GetClassInfo()->GetClassName() << " " << focus->GetId();
    EXPECT_EQ(Platform::FromWxId(focus->GetId()), id);
  }
  EXPECT_EQ(edit->GetValue(), L"***");
  EXPECT_EQ(form->RowText(delay), L"***");
  // Back with Shift+Tab; round from the last stop to the first button.
  keys.Char(WXK_TAB, wxMOD_SHIFT);
  PumpEvents();
  EXPECT_EQ(Platform::FromWxId(wxWindow::FindFocus()->GetId()), expected[expected.size() - 2]);
  // This finds the last item that takes focus. Tab from it must wrap round to control 9000.
  std::size_t last = items.size() - 1;
  while (items[last].atom_ == 0x0082) --last;
  Control(form, items[last].id_)->SetFocus();
  PumpEvents();
  keys.Char(WXK_TAB);
  PumpEvents();
  EXPECT_EQ(Platform::FromWxId(wxWindow::FindFocus()->GetId()), 9000);
}

}  // namespace
