/*
 * Tests language selection in two layers. The first is the plain helpers: LanguageItems builds the
 * "identifier : name" entries, ApplyLanguageChoice matches them exactly, and FindLanguage matches
 * loosely. The second is the modal dialog behind SelectLanguage, run against the shipped catalogue
 * with ModalDriver callbacks that act on it. The fixture loads the catalogue once and puts the
 * current language back to 0 after each test, because dialog labels and prompts come from DictText
 * in the current language.
 */
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include <optional>
#include <stdexcept>

#include "foundation/catalogue/Dictionary.h"
#include "foundation/catalogue/Tokens.h"
#include "foundation/gui/DlgLanguage.h"
#include "foundation/gui/LanguageChoice.h"
#include "foundation/gui/Prompts.h"
#include "platform/gui/ControlAccess.h"
#include "platform/gui/SimpleComboBox.h"
#include "tests/support/CatalogueFixture.h"
#include "tests/support/GuiTest.h"

using namespace PardeloStravon;
using Platform::SimpleComboBox;
using TestSupport::ClickButton;
using TestSupport::ModalDriver;

TEST(LanguageChoice, Entries_JoinIdentifierAndNameInTableOrder) {
  EXPECT_EQ(LanguageItems({{L"it", L"Italiano"}, {L"en", L"English"}, {L"de", L"Deutsch"}}),
            (std::vector<std::wstring>{L"it : Italiano", L"en : English", L"de : Deutsch"}));
  EXPECT_TRUE(LanguageItems({}).empty());
}

// The result is IDOK only when the text equals some entry exactly and that entry's index differs
// from the current one. Any other text gives IDCANCEL and leaves the index unchanged.
TEST(LanguageChoice, Ok_ChangesTheIndexOnlyForAnotherListedLanguage) {
  const std::vector<std::wstring> items = {L"en : English", L"it : Italiano", L"en : English"};
  struct Case {
    const wchar_t* sel;
    int index;
    int result;
    int after;
  };
  // The last case starts at 2 and selects the text of entries 0 and 2. The first match is 0, which
  // differs from 2, so it gives IDOK and the index becomes 0.
  const Case cases[] = {
      {L"en : English", 0, IDCANCEL, 0},   // the current language
      {L"it : Italiano", 0, IDOK, 1},      // another one
      {L"en : English", 1, IDOK, 0},       // back again
      {L"fr : Fran\u00E7ais", 1, IDCANCEL, 1},  // typed, no entry
      {L"it : italiano", 0, IDCANCEL, 0},  // comparison is exact
      {L"it : Italiano ", 0, IDCANCEL, 0},
      {L"", 0, IDCANCEL, 0},
      // Two identical entries: the second resolves to the first.
      {L"en : English", 2, IDOK, 0},
  };
  for (const Case& c : cases) {
    int index = c.index;
    EXPECT_EQ(ApplyLanguageChoice(items, c.sel, index), c.result) << wxString(c.sel) << " from " << c.index;
    EXPECT_EQ(index, c.after) << wxString(c.sel) << " from " << c.index;
  }
}

// Typed text is trimmed and compared without case against a whole entry, an identifier or a name.
// Duplicates resolve to the first index, so "en" gives 1, not 2. A prefix such as "e" or an
// identifier paired with another language's name matches nothing.
TEST(LanguageChoice, TypedText_NamesALanguageByEntryIdentifierOrName) {
  const std::vector<DictLanguage> languages = {{L"it", L"Italiano"}, {L"en", L"English"}, {L"en", L"English"}};
  const struct {
    const wchar_t* typed;
    std::optional<std::size_t> language;
  } cases[] = {
      {L"en : English", 1}, {L"en", 1},   {L" EN ", 1},          {L"English", 1}, {L"english\t", 1},
      {L"IT : italiano", 0}, {L"it", 0},  {L"Italiano", 0},      {L"de", std::nullopt},
      {L"e", std::nullopt},  {L"", std::nullopt}, {L"  ", std::nullopt}, {L"en : Italiano", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(FindLanguage(languages, c.typed), c.language) << wxString(c.typed);
}

class LanguageDialogTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { TestSupport::LoadShippedCatalogue(); }
  // Resets the language so that later tests start from the first one and read its texts.
  void TearDown() override { SetCurrentLanguage(0); }

  static SimpleComboBox& Combo(wxDialog& d) {
    // The combo box is found by its control id, 1001.
    return dynamic_cast<SimpleComboBox&>(Platform::FindControl(&d, 1001, "no combo box"));
  }
};

// The dialog is opened once per catalogue language. Its caption, button labels and list are
// compared with the dictionary and with LanguageItems, and Cancel must leave the result false.
TEST_F(LanguageDialogTest, Opens_WithTranslatedLabelsAndTheLanguagesInTableOrder) {
  const std::vector<DictLanguage> languages = DictLanguages();
  ASSERT_GE(languages.size(), 2u);
  std::vector<std::wstring> titles;
  for (std::size_t lang = 0; lang < languages.size(); ++lang) {
    SCOPED_TRACE(wxString(languages[lang].first));
    SetCurrentLanguage(lang);
    ModalDriver driver([&](wxDialog& d) {
      titles.push_back(d.GetTitle().ToStdWstring());
      EXPECT_EQ(d.GetTitle().ToStdWstring(), DictText(CTW_ID_PLS_SEL_LNG));
      EXPECT_EQ(d.FindWindow(wxID_OK)->GetLabel().ToStdWstring(), DictText(CTW_OK));
      EXPECT_EQ(d.FindWindow(wxID_CANCEL)->GetLabel().ToStdWstring(), DictText(CTW_Cancel));
      SimpleComboBox& combo = Combo(d);
      EXPECT_EQ(combo.GetText(), LanguageItems(languages)[lang]);
      ASSERT_EQ(combo.Count(), languages.size());
      for (unsigned i = 0; i < combo.Count(); ++i) EXPECT_EQ(combo.Item(i), LanguageItems(languages)[i]);
      // The edit field shows the current language, but no list row is preselected.
      EXPECT_EQ(combo.List()->GetSelection(), wxNOT_FOUND) << "no entry starts selected";
      EXPECT_FALSE(TestSupport::SaveWindowShot(d, "DlgLanguage_" + wxString(languages[lang].first).ToStdString())
                       .empty());
      ClickButton(d, IDCANCEL);
    });
    int index = static_cast<int>(lang);
    EXPECT_FALSE(SelectLanguage(&index));
    EXPECT_TRUE(driver.Acted());
  }
  // Comparing the first and last captions shows that the translations really differ.
  EXPECT_NE(titles.front(), titles.back()) << "each language has its own caption";
}

// Cancel, the close box and Escape all discard an entry already chosen. OK changes the language
// only when the choice resolves to a different index. Typed text follows the FindLanguage rules:
// "italiano " with a trailing space finds 1, while "EN" finds the current language 0 and so
// reports no change.
TEST_F(LanguageDialogTest, UserActions_DecideTheResult) {
  struct Case {
    const char* name;
    int from;
    void (*act)(wxDialog&);
    bool changed;
    int after;
  };
  const Case cases[] = {
      {"Cancel", 0, [](wxDialog& d) { Combo(d).Choose(1); ClickButton(d, IDCANCEL); }, false, 0},
      {"close box", 0, [](wxDialog& d) { Combo(d).Choose(1); d.Close(); }, false, 0},
      {"Escape", 0, [](wxDialog& d) { Combo(d).Choose(1); TestSupport::PressKey(d, WXK_ESCAPE); }, false, 0},
      {"OK on the current language", 1, [](wxDialog& d) { ClickButton(d, IDOK); }, false, 1},
      {"another language and OK", 0, [](wxDialog& d) { Combo(d).Choose(1); ClickButton(d, IDOK); }, true, 1},
      {"identifier typed and OK", 1,
       [](wxDialog& d) {
         Combo(d).Edit()->SetValue(L"en");
         ClickButton(d, IDOK);
       },
       true, 0},
      {"name typed and OK", 0,
       [](wxDialog& d) {
         Combo(d).Edit()->SetValue(L"italiano ");
         ClickButton(d, IDOK);
       },
       true, 1},
      {"current language typed and OK", 0,
       [](wxDialog& d) {
         Combo(d).Edit()->SetValue(L"EN");
         ClickButton(d, IDOK);
       },
       false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ModalDriver driver(c.act);
    int index = c.from;
    EXPECT_EQ(SelectLanguage(&index), c.changed);
    EXPECT_EQ(index, c.after);
    EXPECT_TRUE(driver.Acted());
  }
}

// A text that names no language is said, in the user's language, and the
// dialog waits for another choice; Cancel then keeps the language.
TEST_F(LanguageDialogTest, UnknownLanguage_IsSaidAndTheDialogStaysOpen) {
  const std::vector<DictLanguage> languages = DictLanguages();
  for (std::size_t lang = 0; lang < languages.size(); ++lang) {
    SetCurrentLanguage(lang);
    // Each text names no language: an unknown pair, an identifier without an entry, and the empty
    // string.
    for (const wchar_t* typed : {L"xx : Nowhere", L"de", L""}) {
      SCOPED_TRACE(testing::Message() << wxString(typed) << " language " << lang);
      std::wstring prompt;
      bool open = false;
      ModalDriver driver([&](wxDialog& d) {
        Combo(d).Edit()->SetValue(typed);
        // This inner driver handles the message box that OK raises over the language dialog.
        ModalDriver box([&](wxDialog& b) {
          if (auto* m = dynamic_cast<wxMessageDialogBase*>(&b)) prompt = m->GetMessage().ToStdWstring();
          // A screenshot is saved only for the "de" case, one per language.
          if (*typed == L'd')
            EXPECT_FALSE(
                TestSupport::SaveWindowShot(b, "Prompt_language_" + wxString(languages[lang].first).ToStdString())
                    .empty());
          b.EndModal(wxID_OK);
        });
        ClickButton(d, IDOK);
        // The dialog must still be modal after the prompt closes, so the next Cancel ends it.
        open = d.IsModal();
        ClickButton(d, IDCANCEL);
      });
      int index = static_cast<int>(lang);
      EXPECT_FALSE(SelectLanguage(&index));
      EXPECT_EQ(index, static_cast<int>(lang));
      EXPECT_EQ(prompt, PromptText(CTW_PR_Unknown_Language, {typed}));
      // The prompt shows the typed text inside double quotes, including the empty string as "".
      EXPECT_NE(prompt.find(L"\"" + std::wstring(typed) + L"\""), std::wstring::npos);
      EXPECT_TRUE(open);
    }
  }
  // After a rejected text, a second OK with a valid identifier is accepted: "it" moves the index
  // from 0 to 1.
  SetCurrentLanguage(0);
  ModalDriver driver([](wxDialog& d) {
    Combo(d).Edit()->SetValue(L"de");
    ModalDriver box([](wxDialog& b) { b.EndModal(wxID_OK); });
    ClickButton(d, IDOK);
    Combo(d).Edit()->SetValue(L"it");
    ClickButton(d, IDOK);
  });
  int index = 0;
  EXPECT_TRUE(SelectLanguage(&index)) << "the next try counts";
  EXPECT_EQ(index, 1);
}

TEST_F(LanguageDialogTest, IndexWithoutALanguage_FailsBeforeTheDialogOpens) {
  // -1 and the language count both lie just outside the valid range.
  for (int index : {-1, static_cast<int>(DictLanguages().size())}) {
    ModalDriver driver([](wxDialog& d) { d.EndModal(wxID_CANCEL); });
    int kept = index;
    // The check happens before the dialog opens, so the driver never acts and the index is left as
    // it was.
    EXPECT_THROW(SelectLanguage(&kept), std::out_of_range) << index;
    EXPECT_EQ(kept, index);
    EXPECT_FALSE(driver.Acted());
  }
  // A null index pointer also throws rather than opening the dialog.
  EXPECT_THROW(SelectLanguage(nullptr), std::exception);
}
