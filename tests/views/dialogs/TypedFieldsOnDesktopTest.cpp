// Durations typed with the display's real keys into the fields that format
// them, under a window manager: a value over what the field holds is
// refused with the field's prompt whichever way the focus leaves the field,
// and nothing is stored or sent. Real keys: this binary runs alone.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "document/QziDocIStd.h"
#include "document/gui/MainFrameBase.h"
#include "foundation/catalogue/InstrParPure.h"
#include "foundation/catalogue/InstrTable.h"
#include "foundation/core/Clock.h"
#include "foundation/core/Duration.h"
#include "foundation/values/ValueRange.h"
#include "foundation/values/ValueText.h"
#include "foundation/values/ValueTypes.h"
#include "network/nodes/InstrNet.h"
#include "network/nodes/InstrNetOpt.h"
#include "platform/gui/CommandIds.h"
#include "platform/gui/ControlAccess.h"
#include "platform/gui/ResourceIds.h"
#include "tests/support/DocDouble.h"
#include "tests/support/GuiTest.h"
#include "tests/views/dialogs/DesktopWindows.h"
#include "tests/views/form/FormFixture.h"
#include "views/commands/CommandDialogRunners.h"
#include "views/dialogs/InstrEdit.h"
#include "views/dialogs/Passwords.h"
#include "document/gui/CommandDialogs.h"

using namespace PardeloStravon;
using namespace TestSupport;

namespace {

void ClickOn(wxWindow& window) {
  wxUIActionSimulator mouse;
  const wxRect r = window.GetScreenRect();
  mouse.MouseMove(r.x + r.width / 2, r.y + r.height / 2);
  Wait(std::chrono::milliseconds(30));
  mouse.MouseClick();
  Wait(std::chrono::milliseconds(30));
}

// Clicks into the field, replaces its text by typing, as a user does. The
// selection is made once the field has had the click's release: on a busy
// machine the release comes late and would put the caret back into the
// text, so that the keys land in the middle of it.
void TypeWithKeys(wxTextCtrl& field, const std::wstring& text) {
  bool released = false;
  auto release = [&](wxMouseEvent& event) {
    released = true;
    event.Skip();
  };
  field.Bind(wxEVT_LEFT_UP, release);
  ClickOn(field);
  WaitFor([&] { return released && wxWindow::FindFocus() == &field; }, std::chrono::seconds(5));
  field.Unbind(wxEVT_LEFT_UP, release);
  field.SelectAll();
  wxUIActionSimulator keys;
  keys.Text(wxString(text).ToStdString().c_str());
  WaitFor([&] { return field.GetValue() == wxString(text); }, std::chrono::seconds(5));
}

// How the focus leaves the field before OK takes the text.
enum class Leave { tabThenClickOk, clickOk, enterInField };

const char* LeaveName(Leave leave) {
  switch (leave) {
    case Leave::tabThenClickOk: return "tab_then_click";
    case Leave::clickOk: return "click";
    case Leave::enterInField: return "enter";
  }
  return "";
}

class TypedFieldsOnDesktopTest : public FormFixture {
 protected:
  static void SetUpTestSuite() {
    FormFixture::SetUpTestSuite();
    ASSERT_TRUE(StartWindowManager()) << "openbox is needed (tools/install-deps.sh installs it)";
  }
  static void TearDownTestSuite() { StopWindowManager(); }

  void SetUp() override {
    FormFixture::SetUp();
    main_->Maximize(true);
    main_->Show();
    main_->Raise();
    Wait(std::chrono::milliseconds(200));
  }

  // Leaves the field as the case says and presses OK (or the button);
  // answers the prompt that comes and gives its text, empty when none came.
  std::wstring PressAndAnswer(wxWindow& dialog, wxTextCtrl& field, Leave leave, int okId, const std::string& shot) {
    std::wstring prompt;
    bool answered = false;
    ModalDriver box([&](wxDialog& d) {
      if (auto* m = dynamic_cast<wxMessageDialogBase*>(&d)) prompt = m->GetMessage().ToStdWstring();
      Wait(std::chrono::milliseconds(200));
      EXPECT_FALSE(SaveScreenshot(shot).empty());
      answered = true;
      d.EndModal(wxID_OK);
    });
    wxWindow& ok = Platform::FindControl(&dialog, okId, "no OK button");
    wxUIActionSimulator keys;
    switch (leave) {
      case Leave::tabThenClickOk:
        keys.Char(WXK_TAB);
        WaitFor([&] { return wxWindow::FindFocus() != &field; }, std::chrono::seconds(5));
        ClickOn(ok);
        break;
      case Leave::clickOk: ClickOn(ok); break;
      case Leave::enterInField: keys.Char(WXK_RETURN); break;
    }
    WaitFor([&] { return answered || !dialog.IsShown(); });
    Wait(std::chrono::milliseconds(100));
    return prompt;
  }

  CommandDialogRunners runners_;
};

struct EditCase {
  int id;
  const wchar_t* typed;
  bool dhms;
  Leave leave;
};

// Every duration field of Edit instrument, in both of the document's
// duration forms, over the maximum by one and by far.
TEST_F(TypedFieldsOnDesktopTest, EditInstrument_DurationOverItsMaximum_IsRefusedWithThePrompt_AndNothingIsStored) {
  const int ids[] = {IDC_EDINSTR_XS, IDC_EDINSTR_YS, IDC_EDINSTR_GS,
                     IDC_EDINSTR_HS, IDC_EDINSTR_VS, IDC_EDINSTR_LOST_LINK};
  std::vector<EditCase> cases;
  for (int id : ids) {
    cases.push_back({id, L"999999999", true, Leave::tabThenClickOk});
    cases.push_back({id, L"16777216", true, Leave::clickOk});
    cases.push_back({id, L"194 4:20:16", true, Leave::enterInField});
    cases.push_back({id, L"16777216", false, Leave::tabThenClickOk});
  }
  cases.push_back({IDC_EDINSTR_XS, L"999999999", true, Leave::clickOk});
  cases.push_back({IDC_EDINSTR_LOST_LINK, L"999999999", false, Leave::clickOk});
  TestSupport::DocDouble doc;
  InstrNet& net = doc.NetOpt().Network();
  net.InsertNew(3, Node(InstrCodes().front()));
  const NodeOpt before = net.GetPresent(3).Opt();
  for (const EditCase& c : cases) {
    const std::string name = "refused_duration_" + std::to_string(c.id) + "_" + (c.dhms ? "dhms" : "s") + "_" +
                             LeaveName(c.leave);
    SCOPED_TRACE(name + " " + wxString(c.typed).ToStdString());
    std::wstring prompt, left;
    bool stillOpen = false, acted = false;
    ModalDriver driver([&](wxDialog& d) {
      acted = true;
      WaitFor([&] { return IsActiveWindow(d); }, std::chrono::seconds(5));
      auto* field = dynamic_cast<wxTextCtrl*>(&Platform::FindControl(&d, c.id, "no duration field"));
      ASSERT_NE(field, nullptr);
      TypeWithKeys(*field, c.typed);
      prompt = PressAndAnswer(d, *field, c.leave, Platform::IDOK, name);
      stillOpen = d.IsShown();
      left = field->GetValue().ToStdWstring();
      d.EndModal(wxID_CANCEL);
    });
    const bool confirmed = runners_.EditNode(net, 3, true, c.dhms);
    ASSERT_TRUE(acted);
    EXPECT_FALSE(confirmed);
    EXPECT_TRUE(stillOpen) << "OK did not close the dialog";
    const std::wstring max = c.dhms ? DurationToText(MaxDuration) : L"16777215";
    EXPECT_NE(prompt.find(max), std::wstring::npos) << "the prompt names the range: " << wxString(prompt);
    EXPECT_EQ(left, c.typed) << "the field keeps what was typed";
    const NodeOpt after = net.GetPresent(3).Opt();
    EXPECT_EQ(static_cast<long>(after.xs_), static_cast<long>(before.xs_));
    EXPECT_EQ(static_cast<long>(after.ys_), static_cast<long>(before.ys_));
    EXPECT_EQ(static_cast<long>(after.gs_), static_cast<long>(before.gs_));
    EXPECT_EQ(static_cast<long>(after.hs_), static_cast<long>(before.hs_));
    EXPECT_EQ(static_cast<long>(after.vs_), static_cast<long>(before.vs_));
    EXPECT_EQ(static_cast<long>(after.lostLinkDelay_), static_cast<long>(before.lostLinkDelay_));
  }
}

// The field's largest value typed the same ways is taken as it stands.
TEST_F(TypedFieldsOnDesktopTest, EditInstrument_DurationAtItsMaximum_IsStored) {
  TestSupport::DocDouble doc;
  InstrNet& net = doc.NetOpt().Network();
  net.InsertNew(3, Node(InstrCodes().front()));
  for (Leave leave : {Leave::tabThenClickOk, Leave::clickOk}) {
    SCOPED_TRACE(LeaveName(leave));
    NodeOpt opt = net.GetPresent(3).Opt();
    opt.ys_ = 60;
    net.GetPresent(3).SetOpt(opt);
    ModalDriver driver([&](wxDialog& d) {
      WaitFor([&] { return IsActiveWindow(d); }, std::chrono::seconds(5));
      auto* field = dynamic_cast<wxTextCtrl*>(&Platform::FindControl(&d, IDC_EDINSTR_YS, "no duration field"));
      ASSERT_NE(field, nullptr);
      TypeWithKeys(*field, L"16777215");
      const std::wstring prompt = PressAndAnswer(d, *field, leave, Platform::IDOK, "accepted_duration");
      EXPECT_EQ(prompt, L"");
    });
    EXPECT_TRUE(runners_.EditNode(net, 3, true, true));
    EXPECT_EQ(static_cast<long>(net.GetPresent(3).Opt().ys_), MaxDuration);
  }
}

// The settings form's duration rows: over the maximum, Send settings and
// Save settings refuse with the row's prompt; nothing is queued or written.
TEST_F(TypedFieldsOnDesktopTest, SettingsForm_DurationOverItsMaximum_IsRefusedWithThePrompt_AndNothingIsSent) {
  Std().SetTmDhms(true);
  Node& node = AddNode(5, L"TC100");
  // Settings the form may send: the node's own, as after a reception.
  const InstrPars pars = node.Type().Pars();
  InstrParValues values;
  for (const InstrParPure* par : pars) values.push_back(par->ParRange()->Min());
  node.LatestSettings(SettableValues(pars, values));
  IWFrm* form = Open(5);
  ASSERT_NE(form, nullptr);
  main_->Raise();
  Wait(std::chrono::milliseconds(200));
  ASSERT_TRUE(form->IsValidSetForm());
  const std::size_t row = FindRow(form, [](const InstrParPure& p) { return p.ParIsSet() && IsDelay3Range(*p.ParRange()); });
  wxTextCtrl* field = Edit(form, row);
  ASSERT_NE(field, nullptr);
  const struct {
    const wchar_t* typed;
    int button;
    Leave leave;
  } cases[] = {
      {L"999999999", 9003, Leave::tabThenClickOk},
      {L"16777216", 9003, Leave::clickOk},
      {L"999999999", 9004, Leave::clickOk},
  };
  const RTTRange& range = *pars[row]->ParRange();
  const std::wstring max = ValueToTextFmt(range, range.Max(), true);
  for (const auto& c : cases) {
    SCOPED_TRACE(wxString(c.typed).ToStdString() + " " + std::to_string(c.button) + " " + LeaveName(c.leave));
    TypeWithKeys(*field, c.typed);
    const std::wstring prompt =
        PressAndAnswer(*form->Panel(), *field, c.leave, c.button, std::string("form_refused_duration_") + LeaveName(c.leave));
    EXPECT_NE(prompt.find(max), std::wstring::npos) << wxString(prompt);
    EXPECT_EQ(field->GetValue().ToStdWstring(), c.typed);
    EXPECT_TRUE(Std().NetOpt().NoJobs()) << "nothing queued for the line";
  }
}

}  // namespace

namespace {

// A period made shorter brings its next due time, put far ahead by the
// longer one, within the new period; the other due times stay.
TEST_F(TypedFieldsOnDesktopTest, EditInstrument_ShortenedPeriod_BringsItsNextDueTimeWithinTheNewPeriod) {
  const struct {
    int id;
    NoInit<long, 0> NodeSt::*due;
    const wchar_t* typed;
    long seconds;
  } cases[] = {
      {IDC_EDINSTR_XS, &NodeSt::xn_, L"3", 3},       {IDC_EDINSTR_YS, &NodeSt::yn_, L"0:05", 5},
      {IDC_EDINSTR_GS, &NodeSt::gn_, L"10", 10},     {IDC_EDINSTR_HS, &NodeSt::hn_, L"1:00", 60},
      {IDC_EDINSTR_VS, &NodeSt::vn_, L"30", 30},     {IDC_EDINSTR_PS, &NodeSt::pn_, L"1", 86400},
  };
  TestSupport::DocDouble doc;
  InstrNet& net = doc.NetOpt().Network();
  net.InsertNew(3, Node(InstrCodes().front()));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    // As after a period of half a year: every due time far ahead.
    const long farAhead = static_cast<long>(Now()) + 16000000;
    NodeOpt opt = net.GetPresent(3).Opt();
    opt.xs_ = opt.ys_ = opt.gs_ = opt.hs_ = opt.vs_ = 16777215;
    opt.ps_ = 16777215;
    net.GetPresent(3).SetOpt(opt);
    net.GetPresent(3).UpdateState([&](NodeSt& st) { st.xn_ = st.yn_ = st.gn_ = st.hn_ = st.vn_ = st.pn_ = farAhead; });
    ModalDriver driver([&](wxDialog& d) {
      WaitFor([&] { return IsActiveWindow(d); }, std::chrono::seconds(5));
      auto* field = dynamic_cast<wxTextCtrl*>(&Platform::FindControl(&d, c.id, "no period field"));
      ASSERT_NE(field, nullptr);
      TypeWithKeys(*field, c.typed);
      EXPECT_EQ(PressAndAnswer(d, *field, Leave::clickOk, Platform::IDOK, "shortened_period"), L"");
    });
    const long before = static_cast<long>(Now());
    ASSERT_TRUE(runners_.EditNode(net, 3, true, true));
    const long after = static_cast<long>(Now());
    const NodeSt st = net.GetPresent(3).State();
    EXPECT_GE(static_cast<long>(st.*c.due), before);
    EXPECT_LE(static_cast<long>(st.*c.due), after + c.seconds);
    for (auto other : {&NodeSt::xn_, &NodeSt::yn_, &NodeSt::gn_, &NodeSt::hn_, &NodeSt::vn_, &NodeSt::pn_}) {
      if (other != c.due) {
        EXPECT_EQ(static_cast<long>(st.*other), farAhead);
      }
    }
  }
}

}  // namespace

namespace {

// A guarded command asks for the password when nobody is logged in; the
// right password typed with the keys lets the command go on at once: Ctrl+E
// brings the instrument picker without a second Ctrl+E.
TEST_F(TypedFieldsOnDesktopTest, GuardedCommand_AfterTheRightPassword_GoesOn) {
  Std().SetPass(L"secret");
  Std().SetUserLogged(false);
  Std().SetSupLogged(false);
  AddNode(3, InstrCodes().front());
  // The document's menu, and its Ctrl+E, with its window in front.
  ASSERT_NE(Open(3), nullptr);
  InstallCommandDialogs(&runners_);
  formViews_.onAsk = [this] { formViews_.answer = PardeloStravon::CheckPassword(L"secret"); };
  std::unique_ptr<ModalDriver> picker;
  bool picked = false;
  ModalDriver password([&](wxDialog& d) {
    WaitFor([&] { return IsActiveWindow(d); }, std::chrono::seconds(5));
    Wait(std::chrono::milliseconds(100));
    EXPECT_FALSE(SaveScreenshot("guarded_command_password").empty());
    picker = std::make_unique<ModalDriver>([&](wxDialog& p) {
      picked = true;
      WaitFor([&] { return IsActiveWindow(p); }, std::chrono::seconds(5));
      Wait(std::chrono::milliseconds(100));
      EXPECT_FALSE(SaveScreenshot("guarded_command_picker").empty());
      p.EndModal(wxID_CANCEL);
    });
    wxUIActionSimulator keys;
    keys.Text("secret");
    keys.Char(WXK_RETURN);
  });
  main_->Raise();
  Wait(std::chrono::milliseconds(200));
  wxUIActionSimulator keys;
  keys.Char('e', wxMOD_CONTROL);
  WaitFor([&] { return picked; }, std::chrono::seconds(15));
  InstallCommandDialogs(nullptr);
  formViews_.onAsk = nullptr;
  EXPECT_TRUE(password.Acted()) << "Ctrl+E asked for the password";
  EXPECT_TRUE(picked) << "the command went on to the picker";
}

}  // namespace
