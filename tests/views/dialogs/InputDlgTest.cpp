/*
 * Tests the modal input dialog that RunInputDlg opens for int, float and text values. Each test
 * sets up a ModalDriver whose action works the shown dialog, then checks three things: whether the
 * dialog was confirmed, what was written to the out value, and that the action ran. The fixture
 * loads the shipped catalogue once for the suite and resets the language after each test, so a
 * test that walks every language leaves none behind. Helpers find the edit box by its mapped id
 * and send Enter through the dialog's char-hook path.
 */
#include <gtest/gtest.h>

#include <wx/textctrl.h>

#include <cfloat>
#include <climits>

#include "foundation/catalogue/Dictionary.h"
#include "foundation/catalogue/Tokens.h"
#include "foundation/gui/FieldExchange.h"
#include "platform/gui/CommandIds.h"
#include "tests/support/CatalogueFixture.h"
#include "tests/support/GuiTest.h"
#include "tests/views/dialogs/DialogDrive.h"
#include "tests/views/dialogs/DialogLayout.h"
#include "views/dialogs/MFCInputDlg.h"

using namespace PardeloStravon;
using TestSupport::ClickButton;
using TestSupport::ModalDriver;

namespace {

class InputDlgTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { TestSupport::LoadShippedCatalogue(); }
  // Language 0 is restored after every test, because the layout test leaves the last catalogue
  // language current.
  void TearDown() override { SetCurrentLanguage(0); }

  // Fixes the caller's texts so the cases vary only the value, the default and the type. The first
  // text becomes the label and the second the title.
  template <class T>
  static bool Run(T value, T def, T* out) {
    return RunInputDlg<T>(value, def, out, L"Rows per column", L"Program form", L"OK", L"Cancel", L"Default");
  }
  static bool RunText(const std::wstring& value, const std::wstring& def, std::wstring* out) {
    return RunInputDlg(value, def, out, L"Date format", L"Graph", L"OK", L"Cancel", L"Default");
  }
  // Precondition: the dialog holds a wxTextCtrl under InputEditId, looked up through the platform
  // id mapping.
  static wxTextCtrl& Edit(wxDialog& d) {
    return *dynamic_cast<wxTextCtrl*>(d.FindWindow(Platform::ToWxId(InputEditId)));
  }
  // Enter, or Ctrl+Enter, as the focused edit box receives it.
  static void PressEnter(wxDialog& d, bool ctrl) {
    // The key reaches the dialog's handler as a char-hook event whose source is the edit, so the
    // dialog's key handling treats it as coming from the focused box.
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = WXK_RETURN;
    key.m_controlDown = ctrl;
    key.SetEventObject(&Edit(d));
    d.GetEventHandler()->ProcessEvent(key);
  }
};

}  // namespace

TEST_F(InputDlgTest, Opens_WithTheCallersTextsAndTheItemsLayout) {
  // Runs once per catalogue language, so texts and layout are checked in each.
  for (std::size_t lang = 0; lang < DictLanguages().size(); ++lang) {
    SetCurrentLanguage(lang);
    // The label shows the field's name: the menu text without its "...".
    const std::wstring name = FieldName(DictText(CTW_ID_EDIT_ROWSPERCOLUMN));
    EXPECT_EQ(name.find(L"..."), std::wstring::npos);
    const std::vector<InterfItem> items = InputDlgItems(name, DictText(CTW_Default), DictText(CTW_OK),
                                                        DictText(CTW_Cancel), DictText(CTW_Default), false);
    ModalDriver driver([&](wxDialog& d) {
      // The second caller text is the title, and the label is the first text passed through
      // FieldName.
      EXPECT_EQ(d.GetTitle().ToStdWstring(), DictText(CTW_Default));
      EXPECT_EQ(d.FindWindow(Platform::ToWxId(InputLabelId))->GetLabel().ToStdWstring(), name);
      EXPECT_EQ(d.FindWindow(Platform::ToWxId(InputOkId))->GetLabel().ToStdWstring(), DictText(CTW_OK));
      // The value 0.5f is shown as "0.5".
      EXPECT_EQ(Edit(d).GetValue(), L"0.5");
      EXPECT_FALSE(Edit(d).IsMultiLine()) << "one number, one line";
      TestSupport::ExpectLayoutAsItems(d, items);
      TestSupport::ShootInLanguage(d, "MFCInputDlg");
      ClickButton(d, InputCancelId);
    });
    // The preset 7 must survive: a cancelled dialog returns false and writes nothing to out.
    float out = 7;
    EXPECT_FALSE(RunInputDlg<float>(0.5f, 1.0f, &out, DictText(CTW_ID_EDIT_ROWSPERCOLUMN), DictText(CTW_Default),
                                    DictText(CTW_OK), DictText(CTW_Cancel), DictText(CTW_Default)));
    EXPECT_EQ(out, 7);
    EXPECT_TRUE(driver.Acted());
  }
}

TEST_F(InputDlgTest, UserActions_DecideWhatTheCallerGets) {
  struct Case {
    const char* name;
    void (*act)(wxDialog&);
    bool confirmed;
    int out;
  };
  // For refused cases the out value -1 is the preset from the loop, left untouched. "OK unchanged"
  // returns the opening value 12, and " 99 " shows that surrounding spaces are trimmed.
  const Case cases[] = {
      {"Cancel after typing", [](wxDialog& d) { Edit(d).SetValue(L"99"); ClickButton(d, InputCancelId); }, false, -1},
      {"Escape after typing", [](wxDialog& d) { Edit(d).SetValue(L"99"); TestSupport::PressKey(d, WXK_ESCAPE); },
       false, -1},
      {"close box", [](wxDialog& d) { Edit(d).SetValue(L"99"); d.Close(); }, false, -1},
      {"OK unchanged", [](wxDialog& d) { ClickButton(d, InputOkId); }, true, 12},
      {"typed and OK", [](wxDialog& d) { Edit(d).SetValue(L" 99 "); ClickButton(d, InputOkId); }, true, 99},
      {"Default then OK",
       [](wxDialog& d) {
         // Default replaces the typed 99 with the default 5 that Run<int>(12, 5) passed. A second
         // press still leaves 5, so OK returns 5.
         Edit(d).SetValue(L"99");
         ClickButton(d, InputDefaultId);
         EXPECT_EQ(Edit(d).GetValue(), L"5");
         ClickButton(d, InputDefaultId);
         ClickButton(d, InputOkId);
       },
       true, 5},
      {"Default then Cancel", [](wxDialog& d) { ClickButton(d, InputDefaultId); ClickButton(d, InputCancelId); },
       false, -1},
      {"Enter", [](wxDialog& d) { Edit(d).SetValue(L"42"); PressEnter(d, false); }, true, 42},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ModalDriver driver(c.act);
    int out = -1;
    // 12 is the value shown at opening and 5 is what Default puts in the edit.
    EXPECT_EQ(Run<int>(12, 5, &out), c.confirmed);
    EXPECT_EQ(out, c.out);
    EXPECT_TRUE(driver.Acted());
  }
}

// A refused number keeps the dialog open, with the focus on the edit box,
// until the user corrects it or cancels.
TEST_F(InputDlgTest, BadNumber_ShowsThePromptAndKeepsTheDialogOpen) {
  struct Case {
    bool isFloat;
    const wchar_t* text;
    const wchar_t* prompt;
  };
  // Without a rule of its own a number field holds its type's range.
  const std::wstring anyInt = IntRangePrompt({INT_MIN, INT_MAX, L"Rows per column"});
  const std::wstring anyFloat = FloatRangePrompt({-FLT_MAX, FLT_MAX, L"Rows per column"});
  const Case cases[] = {
      {false, L"12a", anyInt.c_str()}, {false, L"1 2", anyInt.c_str()},
      {false, L"-0", anyInt.c_str()},  {false, L"2147483648", anyInt.c_str()},
      {true, L"1,5", anyFloat.c_str()},    {true, L"inf", anyFloat.c_str()},
      {true, L"1e39", anyFloat.c_str()},   {true, L".0", anyFloat.c_str()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(wxString(c.text));
    std::wstring prompt;
    bool stillOpen = false;
    bool focused = false;
    ModalDriver driver([&](wxDialog& d) {
      Edit(d).SetValue(c.text);
      // ClickAnsweringPrompt returns the text of the prompt the click raised.
      prompt = TestSupport::ClickAnsweringPrompt(d, InputOkId);
      stillOpen = d.IsModal();
      focused = TestSupport::FocusIsOn(d, InputEditId);
      // After the refusal the dialog must still accept input: typing 3 and OK closes it and
      // returns 3.
      Edit(d).SetValue(L"3");
      ClickButton(d, InputOkId);
    });
    // The opening values 2.5 and 2 differ from 3, so a result of 3 can only come from the
    // corrected text.
    if (c.isFloat) {
      float out = -1;
      EXPECT_TRUE(Run<float>(2.5f, 1.0f, &out));
      EXPECT_EQ(out, 3.0f);
    } else {
      int out = -1;
      EXPECT_TRUE(Run<int>(2, 1, &out));
      EXPECT_EQ(out, 3);
    }
    EXPECT_EQ(prompt, c.prompt);
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(focused);
  }
}

TEST_F(InputDlgTest, TextForms_TakeAnyTextUnchanged) {
  struct Case {
    const char* name;
    std::wstring typed;
    bool ctrlEnter;
    std::wstring out;
  };
  // Covers Cyrillic, CJK and a character outside the BMP, as well as the empty text, which is
  // accepted as it stands.
  const Case cases[] = {
      {"non-Latin text", L"\u0414\u0430\u0442\u0430 \u65E5\u4ED8 \U0001F600", false,
       L"\u0414\u0430\u0442\u0430 \u65E5\u4ED8 \U0001F600"},
      {"empty", L"", false, L""},
      {"a line break typed with Ctrl+Enter", L"%d/%m", true, L"%d/%m\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ModalDriver driver([&](wxDialog& d) {
      Edit(d).SetValue(c.typed);
      // With the caret at the end, Ctrl+Enter appends its line break there, giving "%d/%m\n".
      Edit(d).SetInsertionPointEnd();
      if (c.ctrlEnter) PressEnter(d, true);
      EXPECT_TRUE(d.IsModal()) << "Ctrl+Enter does not end the dialog";
      PressEnter(d, false);
    });
    // The sentinel proves that out is overwritten even when the confirmed text is empty.
    std::wstring out = L"unchanged";
    EXPECT_TRUE(RunText(L"%d.%m.%Y", L"%Y", &out));
    EXPECT_EQ(out, c.out);
  }
  // Narrowing a CString yields one byte per character, as the expected three-byte string shows.
  EXPECT_EQ(CStringToNarrow(CString(L"a\u00E9\u0141")), std::string("a\xE9\x41"));
}
