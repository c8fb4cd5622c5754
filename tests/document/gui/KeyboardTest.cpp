// The keys and popups as the display delivers them. XTest sends its events
// to whichever window holds the display's focus, so these tests run alone:
// a window of a test running beside them would take the keys.
#include <gtest/gtest.h>

#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "app/MainFrame.h"
#include "document/QziDocIStd.h"
#include "document/gui/ChildFrm.h"
#include "document/gui/MainFrameBase.h"
#include "document/gui/MenuResources.h"
#include "document/gui/MenuUi.h"
#include "foundation/catalogue/Dictionary.h"
#include "foundation/catalogue/Tokens.h"
#include "foundation/core/TextConv.h"
#include "platform/gui/CommandIds.h"
#include "platform/gui/NativeDialog.h"
#include "platform/gui/ProgramIds.h"
#include "platform/gui/ResourceIds.h"
#include "tests/document/gui/FrameworkFixture.h"
#include "tests/support/GuiTest.h"

namespace {

using namespace PardeloStravon;
using namespace Platform;
using TestSupport::PumpEvents;

std::string Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class KeyboardTest : public TestSupport::FrameworkFixture {
 protected:
  QziDoc* NewDocument() {
    main_->RouteCommand(ID_FILE_NEW);
    PumpEvents();
    return OpenDoc();
  }
  wxMenuItem* Item(int id) { return main_->GetMenuBar()->FindItem(ToWxId(id)); }
};

TEST_F(KeyboardTest, TheClipboardKeysStayWithAFocusedEditBox) {
  NewDocument();
  auto* edit = new wxTextCtrl(main_->ActiveChildFrm(), wxID_ANY, L"abc");
  main_->ActiveChildFrm()->SetViewWindow(edit);
  PumpEvents();
  edit->SetFocus();
  edit->SelectAll();
  PumpEvents();
  wxUIActionSimulator keys;
  keys.Char('c', wxMOD_CONTROL);
  PumpEvents();
  edit->SetInsertionPointEnd();
  keys.Char('v', wxMOD_CONTROL);
  PumpEvents();
  EXPECT_EQ(edit->GetValue().ToStdWstring(), L"abcabc");
}

TEST_F(KeyboardTest, TheEditPopupOpenWithItsCheckMarks) {
  QziDoc* doc = NewDocument();
  doc->Std().SetUserLogged(true);
  doc->Std().SetTmDhms(true);
  main_->SetSize(900, 700);
  PumpEvents();
  // A free copy of the Edit popup: a popup of a bar cannot pop up alone.
  std::unique_ptr<wxMenuBar> bar(BuildMenuBar(IDR_OPTIONS));
  std::unique_ptr<wxMenu> edit(bar->Remove(1));
  wxTimer shot;
  shot.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    TestSupport::SaveScreenshot("edit_popup_open");
    wxUIActionSimulator().Char(WXK_ESCAPE);
  });
  shot.StartOnce(700);
  main_->PopupMenu(edit.get(), 20, 20);
  EXPECT_TRUE(edit->FindItem(ToWxId(ID_EDIT_LOGIN))->IsChecked());
  EXPECT_FALSE(edit->FindItem(ToWxId(ID_EDIT_LOGIN_SUP))->IsChecked());
  PumpEvents();
  EXPECT_TRUE(std::filesystem::exists(TestSupport::ArtifactDir() / "edit_popup_open.png"));
  doc->Std().SetUserLogged(false);
}

}  // namespace

namespace {

// Ctrl+S of an older-format (.qzi) document that holds a value that format
// cannot keep (a supervisor password set since it was opened) asks to save
// it as .qzid instead: Cancel leaves the file byte for byte and writes
// nothing else, OK writes the .qzid beside it, which keeps the password. A
// document that would lose nothing is saved in its format unasked.
TEST_F(KeyboardTest, CtrlSOfAnOlderFormatDocument_AsksBeforeDroppingWhatItCannotHold) {
  const struct {
    const char* name;
    const wchar_t* passSup;
    bool ok;
  } cases[] = {{"cancelled", L"boss", false}, {"kept", L"boss", true}, {"nothing_lost", L"", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QziDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    const std::filesystem::path legacy = dir_.File(std::string(c.name) + ".qzi");
    const std::filesystem::path portable = dir_.File(std::string(c.name) + ".qzid");
    ASSERT_TRUE(doc->OnSaveDocument(FromUtf8(legacy.string())));
    doc->SetPathName(FromUtf8(legacy.string()), false);
    doc->Std().SetUserLogged(true);
    doc->Std().SetPassSup(c.passSup);
    doc->Std().SetModified(true);
    const std::string before = Bytes(legacy);
    std::wstring question;
    TestSupport::ModalDriver answer([&](wxDialog& box) {
      if (auto* m = dynamic_cast<wxMessageDialogBase*>(&box)) question = m->GetMessage().ToStdWstring();
      TestSupport::SaveScreenshot("legacy_ctrl_s_question");
      EXPECT_TRUE(EndNativeDialog(box, c.ok));
    });
    main_->Raise();
    main_->SetFocus();
    PumpEvents();
    wxUIActionSimulator keys;
    keys.Char('s', wxMOD_CONTROL);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    const bool asks = c.passSup[0] != 0;
    while (std::chrono::steady_clock::now() < end &&
           !(asks ? answer.Acted() && !doc->GetFilename().empty() && (!c.ok || std::filesystem::exists(portable))
                  : Bytes(legacy) != before || !doc->Std().IsModified())) {
      PumpEvents();
      wxMilliSleep(20);
    }
    for (int i = 0; i < 10; ++i) {
      PumpEvents();
      wxMilliSleep(10);
    }
    EXPECT_EQ(answer.Acted(), asks);
    if (asks) {
      EXPECT_EQ(question, DictText(CTW_Legacy_Save_Qzid_Question));
      EXPECT_EQ(Bytes(legacy), before) << "the older file is left as it was";
      EXPECT_EQ(std::filesystem::exists(portable), c.ok);
    } else {
      EXPECT_FALSE(doc->Std().IsModified()) << "saved in its own format";
      EXPECT_FALSE(std::filesystem::exists(portable));
    }
    if (c.ok && asks) {
      EXPECT_EQ(doc->GetFilename().ToStdWstring(), FromUtf8(portable.string()));
      ASSERT_TRUE(doc->CloseUnattended());
      PumpEvents();
      QziDoc* back = dynamic_cast<QziDoc*>(templates_->OpenDocumentFile(FromUtf8(portable.string())));
      ASSERT_NE(back, nullptr);
      PumpEvents();
      EXPECT_EQ(back->Std().GetPassSup(), L"boss");
      back->CloseUnattended();
    } else {
      doc->CloseUnattended();
    }
    PumpEvents();
  }
}

}  // namespace
