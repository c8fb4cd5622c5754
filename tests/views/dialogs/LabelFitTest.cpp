// Every text of every dialog and of the settings form of each shipped type,
// in every language, shows whole: the controls are converted with the font
// they use and grow where a text needs more room.
#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>

#include "document/QziDocIStd.h"
#include "document/gui/ChildFrm.h"
#include "document/gui/MainFrameBase.h"
#include "foundation/catalogue/Dictionary.h"
#include "foundation/catalogue/InstrTable.h"
#include "foundation/catalogue/Tokens.h"
#include "foundation/gui/DlgLanguage.h"
#include "network/nodes/InstrNet.h"
#include "network/nodes/InstrNetOpt.h"
#include "platform/gui/ResourceIds.h"
#include "tests/support/DocDouble.h"
#include "tests/support/GuiTest.h"
#include "tests/views/dialogs/DialogDrive.h"
#include "tests/views/dialogs/LabelFit.h"
#include "tests/views/form/FormFixture.h"
#include "views/dialogs/DlgScroll.h"
#include "views/dialogs/EOMore.h"
#include "views/dialogs/FromToPick.h"
#include "views/dialogs/InstrEdit.h"
#include "views/dialogs/InstrEditGlobal.h"
#include "views/dialogs/InstrPick.h"
#include "views/dialogs/InstrType.h"
#include "views/dialogs/MFCInputDlg.h"
#include "views/dialogs/Passwords.h"

using namespace PardeloStravon;
using namespace TestSupport;

namespace {

std::wstring Joined(const std::vector<std::wstring>& texts) {
  std::wstring all;
  for (const std::wstring& t : texts) all += t + L"\n";
  return all;
}

// The dialog's controls.
std::vector<wxWindow*> ControlsOf(wxDialog& d) {
  if (auto* scrolled = dynamic_cast<Scroll::DlgScroll*>(&d)) return scrolled->Controls();
  const wxWindowList& children = d.GetChildren();
  return std::vector<wxWindow*>(children.begin(), children.end());
}

// The texts a scrolled dialog draws in its cells, where one is wider than
// its cell.
std::vector<std::wstring> CutDrawnTexts(wxDialog& d) {
  std::vector<std::wstring> cut;
  auto* scrolled = dynamic_cast<Scroll::DlgScroll*>(&d);
  if (scrolled == nullptr) return cut;
  const DrawnCells& drawn = scrolled->Drawn();
  for (const int id : drawn.Ids()) {
    if (drawn.IsCheck(id)) continue;
    const int width = drawn.TextWidth(id), room = drawn.Rect(id).width;
    if (width > room)
      cut.push_back(L"drawn cell " + std::to_wstring(id) + L" \"" + drawn.Text(id) + L"\": " +
                    std::to_wstring(width) + L" > " + std::to_wstring(room) + L" pixels");
  }
  return cut;
}

// A scrolled table shows its rows as they come into view: scrolled through
// to the end, as a user reads it, and back to the top, every row has been
// shown and laid out.
void ScrollThroughEveryRow(wxDialog& d) {
  auto* scrolled = dynamic_cast<Scroll::DlgScroll*>(&d);
  if (scrolled == nullptr) return;
  const int step = std::max(1, scrolled->Content().GetClientSize().y);
  for (int pos = step; pos < scrolled->Model().VRange() + step; pos += step)
    scrolled->OnVScroll(Scroll::SB_THUMBPOSITION, std::min(pos, scrolled->Model().VRange()));
  scrolled->OnVScroll(Scroll::SB_THUMBPOSITION, 0);
}

class LabelFitTest : public FormFixture {
 protected:
  // Opens the dialog through its runner, checks it once shown and cancels it.
  void ExpectWhole(const std::string& name, const std::function<void()>& run) {
    SCOPED_TRACE(name);
    bool checked = false;
    ModalDriver driver([&](wxDialog& d) {
      ScrollThroughEveryRow(d);
      // A busy machine may show the dialog before the toolkit gave its
      // controls their final sizes: look again until they fit or a generous
      // limit passes, so a text that stays cut still fails.
      std::vector<std::wstring> cut;
      const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      do {
        PumpEvents();
        d.Update();
        PumpEvents();
        cut = CutTexts(ControlsOf(d));
        for (const std::wstring& text : CutDrawnTexts(d)) cut.push_back(text);
        if (!cut.empty()) wxMilliSleep(20);
      } while (!cut.empty() && std::chrono::steady_clock::now() < limit);
      EXPECT_TRUE(cut.empty()) << wxString(Joined(cut));
      ShootInLanguage(d, "fit_" + name);
      checked = true;
      d.EndModal(wxID_CANCEL);
    });
    run();
    EXPECT_TRUE(checked);
  }
};

TEST_F(LabelFitTest, EveryDialog_ShowsItsTextsWholeInEachLanguage) {
  AddNode(5, InstrCodes().front());
  for (std::size_t language = 0; language < DictLanguages().size(); ++language) {
    SetCurrentLanguage(language);
    TestSupport::DocDouble doc;
    doc.NetOpt().Network().InsertNew(3, Node(InstrCodes().front()));
    ExpectWhole("InstrPick", [&] { PickInstrument(doc, 2); });
    ExpectWhole("InstrType", [&] { PickInstrType(InstrCodes()); });
    ExpectWhole("FromToPick", [&] {
      std::time_t from = 0, to = 0;
      bool follow = false;
      PickFromTo(&from, &to, &follow);
    });
    ExpectWhole("GlobalOptions", [&] { EditGlobalOptions(doc.NetOpt()); });
    for (bool dhms : {false, true})
      ExpectWhole(dhms ? "InstrEdit_dhms" : "InstrEdit", [&] { EditNode(doc.NetOpt().Network(), 3, true, dhms); });
    // Every shipped type: each has texts of its own in the table's cells.
    for (const std::wstring& code : InstrCodes()) {
      if (code.rfind(L"TST_", 0) == 0) continue;
      ExpectWhole("EOMore_" + wxString(code).ToStdString(), [&] {
        Node node(code);
        auto st = node.OptSt();
        auto plt = node.OptPlt();
        auto frm = node.OptFrm();
        auto sub = node.OptFrmSub();
        auto grp = node.OptFrmGrp();
        EditAdvancedOptions(st, plt, frm, sub, grp, node, true, false);
      });
    }
    ExpectWhole("Password", [&] { CheckPassword(L"secret"); });
    ExpectWhole("NewPassword", [&] { ChangePassword(L"secret"); });
    ExpectWhole("Language", [&] {
      int index = static_cast<int>(language);
      SelectLanguage(&index);
    });
    const std::wstring* inputs[] = {&CTW_ID_EDIT_ROWSPERCOLUMN, &CTW_Gr_Line_Thickness, &CTW_Gr_Date_Angle,
                                    &CTW_Date_Format, &CTW_Gph_Nr_Fmt};
    for (const std::wstring* token : inputs) {
      ExpectWhole("Input_" + wxString(*token).ToStdString(), [&] {
        std::wstring out;
        RunInputDlg(L"1", L"1", &out, DictText(*token), DictText(*token), DictText(CTW_OK), DictText(CTW_Cancel),
                    DictText(CTW_Default));
      });
    }
  }
  SetCurrentLanguage(0);
}

TEST_F(LabelFitTest, SettingsFormOfEveryShippedType_ShowsItsLabelsWholeInEachLanguage) {
  int address = 20;
  for (std::size_t language = 0; language < DictLanguages().size(); ++language) {
    for (const std::wstring& code : InstrCodes()) {
      if (code.rfind(L"TST_", 0) == 0) continue;
      SetCurrentLanguage(language);
      const std::string name = "fit_form_" + wxString(code).ToStdString() + "_" +
                               wxString(DictLanguages()[language].first).ToStdString();
      SCOPED_TRACE(name);
      Std().SetPassSup(L"");
      AddNode(++address, code);
      IWFrm* form = Open(address);
      ASSERT_NE(form, nullptr);
      PumpEvents();
      const std::vector<std::wstring> cut = CutTexts(*form->Panel());
      EXPECT_TRUE(cut.empty()) << wxString(Joined(cut));
      EXPECT_FALSE(SaveWindowShot(*main_, name).empty());
      form->View()->Frame()->Close();
      PumpEvents();
    }
  }
  SetCurrentLanguage(0);
}

}  // namespace
