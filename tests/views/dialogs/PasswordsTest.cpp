/*
 * Tests the rules for checking and changing a password in two ways. The first goes through
 * AskerDouble, a PasswordAsker that returns preset answers and records beeps, dialog count and
 * title. The second opens the real dialogs through ModalDriver, which types into fields by their
 * ids and clicks buttons. Both ways share the CheckCases and ChangeCases tables, so the double and
 * the dialogs must agree on every case. The dialog tests loop over every dictionary language, and
 * TearDown puts the language back to 0.
 */
#include <gtest/gtest.h>

#include <functional>

#include "foundation/catalogue/Dictionary.h"
#include "foundation/catalogue/Tokens.h"
#include "foundation/core/TextConv.h"
#include "foundation/gui/DialogControls.h"
#include "platform/gui/ResourceIds.h"
#include "tests/support/CatalogueFixture.h"
#include "tests/support/GuiTest.h"
#include "tests/views/dialogs/DialogDrive.h"
#include "tests/views/dialogs/DialogLayout.h"
#include "views/dialogs/DlgNewPass.h"
#include "views/dialogs/DlgPassword.h"
#include "views/dialogs/Passwords.h"

using namespace PardeloStravon;
using Beep = PasswordAsker::Beep;
using Platform::IDCANCEL;
using Platform::IDOK;
using TestSupport::ClickButton;
using TestSupport::ModalDriver;
using TestSupport::TypeInto;

namespace {

// Answers as a user would and records what was shown and heard.
class AskerDouble : public PasswordAsker {
 public:
  void MessageBeep(Beep kind) override { beeps_.push_back(kind); }
  // Each ask counts one dialog and returns the preset answer; std::nullopt stands for Cancel.
  std::optional<std::wstring> AskPassword(const std::wstring&) override {
    ++dialogs_;
    return typed_;
  }
  // Records the title so a test can check that the caller's title reaches the dialog unchanged.
  std::optional<NewPass> AskNewPass(const std::wstring&, const std::wstring& title) override {
    ++dialogs_;
    title_ = title;
    return newPass_;
  }

  std::optional<std::wstring> typed_;
  std::optional<NewPass> newPass_;
  std::vector<Beep> beeps_;
  std::wstring title_;
  int dialogs_ = 0;
};

struct CheckCase {
  const char* name;
  std::wstring stored;
  std::optional<std::wstring> typed;  // none: Cancel
  bool result;
};
// An empty stored password passes whatever is typed; otherwise the comparison is exact, so a
// change of case or a trailing blank fails.
const CheckCase CheckCases[] = {
    {"empty stored password", L"", L"anything", true},
    {"exact", L"Secret \u00E8", L"Secret \u00E8", true},
    {"other case", L"Secret", L"secret", false},
    {"trailing blank", L"Secret", L"Secret ", false},
    {"Cancel", L"Secret", std::nullopt, false},
};

struct ChangeCase {
  const char* name;
  std::wstring stored;
  std::optional<PasswordAsker::NewPass> typed;
  std::wstring result;
};
// result is the password held afterwards: a wrong old password, a confirmation that differs, or
// Cancel leaves the stored one in place. "wrong old" differs only in case.
const ChangeCase ChangeCases[] = {
    {"changed", L"old", PasswordAsker::NewPass{L"old", L"new", L"new"}, L"new"},
    {"to empty", L"old", PasswordAsker::NewPass{L"old", L"", L""}, L""},
    {"from empty", L"", PasswordAsker::NewPass{L"", L"first", L"first"}, L"first"},
    {"wrong old", L"old", PasswordAsker::NewPass{L"Old", L"new", L"new"}, L"old"},
    {"confirmation differs", L"old", PasswordAsker::NewPass{L"old", L"new", L"New"}, L"old"},
    {"Cancel", L"old", std::nullopt, L"old"},
};

class PasswordDialogTest : public testing::Test {
 protected:
  // The shipped catalogue is loaded once for the suite; TearDown resets the language so the next
  // test starts in language 0.
  static void SetUpTestSuite() { TestSupport::LoadShippedCatalogue(); }
  void TearDown() override { SetCurrentLanguage(0); }
};

}  // namespace

TEST(Passwords, CheckRules_ThroughADouble) {
  for (const CheckCase& c : CheckCases) {
    SCOPED_TRACE(c.name);
    AskerDouble asker;
    asker.typed_ = c.typed;
    EXPECT_EQ(CheckPasswordDlg(c.stored, asker), c.result);
    // An empty stored password opens no dialog and makes no sound; otherwise there is one dialog
    // and two beeps, Exclamation first, then Asterisk on a pass or Hand on a failure.
    if (c.stored.empty()) {
      EXPECT_EQ(asker.dialogs_, 0);
      EXPECT_TRUE(asker.beeps_.empty());
    } else {
      EXPECT_EQ(asker.dialogs_, 1);
      EXPECT_EQ(asker.beeps_, (std::vector<Beep>{Beep::Exclamation, c.result ? Beep::Asterisk : Beep::Hand}));
    }
  }
}

TEST(Passwords, ChangeRules_ThroughADouble) {
  for (const ChangeCase& c : ChangeCases) {
    SCOPED_TRACE(c.name);
    AskerDouble asker;
    asker.newPass_ = c.typed;
    EXPECT_EQ(AskNewPassword(c.stored, L"Which password", asker), c.result);
    EXPECT_EQ(asker.dialogs_, 1) << "always asks";
    EXPECT_EQ(asker.title_, L"Which password");
    // A change counts as made when there was an answer, the old password matched and the result is
    // the new one. For "to empty", "" equals new_ "" and "old" matches, so Asterisk; for
    // "confirmation differs" the result "old" is not "new", so Hand.
    const bool changed = c.typed && c.result == c.typed->new_ && c.typed->old_ == c.stored;
    EXPECT_EQ(asker.beeps_, (std::vector<Beep>{Beep::Exclamation, changed ? Beep::Asterisk : Beep::Hand}));
  }
  // A password changed to empty passes later checks without a dialog.
  AskerDouble asker;
  EXPECT_TRUE(CheckPasswordDlg(L"", asker));
  EXPECT_EQ(asker.dialogs_, 0);
}

TEST_F(PasswordDialogTest, Dialogs_OpenTranslated_TheNewPasswordOneWithItsTitle) {
  for (std::size_t lang = 0; lang < DictLanguages().size(); ++lang) {
    SetCurrentLanguage(lang);
    ModalDriver ask([&](wxDialog& d) {
      EXPECT_EQ(d.GetTitle().ToStdWstring(), DictText(CTW_ID_PASSWORD));
      EXPECT_EQ(EditGetText(&d, IDOK), DictText(CTW_OK));
      EXPECT_EQ(EditGetText(&d, IDCANCEL), DictText(CTW_Cancel));
      // 32845 is the label whose text must equal the password token, and 1216 is the password
      // field, which must open empty; the same ids are used for typing below.
      EXPECT_EQ(EditGetText(&d, 32845), DictText(CTW_ID_PASSWORD));
      EXPECT_EQ(EditGetText(&d, 1216), L"");
      TestSupport::ExpectLayoutAsItems(d, DlgPasswordItems());
      TypeInto(d, 1216, L"pw");
      TestSupport::ShootInLanguage(d, "DlgPassword");
      ClickButton(d, IDOK);
    });
    // "pw" was typed against the stored "pw", so the check passes.
    EXPECT_TRUE(CheckPassword(L"pw"));
    ModalDriver change([&](wxDialog& d) {
      EXPECT_EQ(d.GetTitle().ToStdWstring(), DictText(CTW_ID_CHANGE_PASS_TITLE));
      EXPECT_EQ(EditGetText(&d, IDOK), DictText(CTW_OK));
      EXPECT_EQ(EditGetText(&d, 32846), DictText(CTW_ID_OLD_PASSWORD));
      EXPECT_EQ(EditGetText(&d, 32847), DictText(CTW_ID_NEW_PASSWORD));
      EXPECT_EQ(EditGetText(&d, 32848), DictText(CTW_ID_CONFIRM_PASSWORD));
      TestSupport::ExpectLayoutAsItems(d, DlgNewPassItems());
      TestSupport::ShootInLanguage(d, "DlgNewPass");
      ClickButton(d, IDCANCEL);
    });
    // Cancel keeps the stored password.
    EXPECT_EQ(ChangePassword(L"pw"), L"pw");
  }
}

TEST_F(PasswordDialogTest, CheckPassword_ThroughTheDialog) {
  for (const CheckCase& c : CheckCases) {
    SCOPED_TRACE(c.name);
    ModalDriver driver([&](wxDialog& d) {
      if (!c.typed) return ClickButton(d, IDCANCEL);
      TypeInto(d, 1216, *c.typed);
      // A right password is confirmed with Enter rather than a click, which covers the dialog's
      // default button.
      if (c.result) return TestSupport::PressKey(d, WXK_RETURN);
      // A wrong password keeps the dialog open; the user gives up.
      EXPECT_FALSE(TestSupport::ClickAnsweringPrompt(d, IDOK).empty());
      EXPECT_TRUE(d.IsModal());
      ClickButton(d, IDCANCEL);
    });
    EXPECT_EQ(CheckPassword(c.stored), c.result);
    // With an empty stored password no dialog opens, so the driver's callback never runs.
    EXPECT_EQ(driver.Acted(), !c.stored.empty()) << "a dialog only for a stored password";
  }
}

TEST_F(PasswordDialogTest, ChangePassword_ThroughTheDialog) {
  for (const ChangeCase& c : ChangeCases) {
    SCOPED_TRACE(c.name);
    // Worked out from the case alone, not from result: the old password must match and the new one
    // must equal its confirmation. "Cancel" has no answer, so it is never accepted.
    const bool accepted = c.typed && c.typed->old_ == c.stored && c.typed->new_ == c.typed->confirm_;
    ModalDriver driver([&](wxDialog& d) {
      if (!c.typed) return ClickButton(d, IDCANCEL);
      TypeInto(d, 1213, c.typed->old_);
      TypeInto(d, 1214, c.typed->new_);
      TypeInto(d, 1215, c.typed->confirm_);
      // A refused answer keeps the dialog open; the user gives up.
      if (accepted) return ClickButton(d, IDOK);
      EXPECT_FALSE(TestSupport::ClickAnsweringPrompt(d, IDOK).empty());
      EXPECT_TRUE(d.IsModal());
      ClickButton(d, IDCANCEL);
    });
    EXPECT_EQ(ChangePassword(c.stored), c.result);
    EXPECT_TRUE(driver.Acted());
  }
}

// A wrong password at a login is said in the user's language, the field is
// emptied, and the next try that is right logs in.
TEST_F(PasswordDialogTest, CheckPassword_WrongTryIsSaidAndTheNextOneCounts) {
  for (std::size_t lang = 0; lang < DictLanguages().size(); ++lang) {
    SetCurrentLanguage(lang);
    // "unread" is only replaced if the callback reaches the read, so a callback that stopped early
    // fails the check that the field was emptied.
    std::wstring prompt, afterRefusal = L"unread";
    bool open = false;
    ModalDriver driver([&](wxDialog& d) {
      TypeInto(d, 1216, L"secret");
      prompt = TestSupport::ClickAnsweringPrompt(d, IDOK, "DlgPassword-wrong");
      open = d.IsModal();
      afterRefusal = EditGetText(&d, 1216);
      TypeInto(d, 1216, L"Secret");
      ClickButton(d, IDOK);
    });
    EXPECT_TRUE(CheckPassword(L"Secret"));
    // Only the first ten characters of the translated message must appear in the prompt shown.
    EXPECT_NE(prompt.find(DictText(CTW_PR_Wrong_Password).substr(0, 10)), std::wstring::npos) << ToUtf8(prompt);
    EXPECT_TRUE(open);
    EXPECT_EQ(afterRefusal, L"");
  }
}

// A wrong old password or a confirmation that differs is said, the refused
// fields are emptied and the dialog waits for another try; the stored
// password stays until a try succeeds.
TEST_F(PasswordDialogTest, ChangePassword_RefusedTryIsSaidAndTheNextOneCounts) {
  struct Case {
    const char* name;
    PasswordAsker::NewPass first;
    // A reference to the dictionary token, so the prompt is looked up in the language current when
    // the assertion runs.
    const std::wstring& prompt;
    int focus;
  };
  // A wrong old password empties only the old field and puts the focus on 1213; a confirmation
  // that differs empties the new and confirm fields and puts the focus on 1214.
  const Case cases[] = {
      {"confirmation differs", {L"old", L"abc", L"abd"}, CTW_PR_Confirm_Differs, 1214},
      {"wrong old password", {L"Old", L"abc", L"abc"}, CTW_PR_Wrong_Old_Password, 1213},
  };
  for (std::size_t lang = 0; lang < DictLanguages().size(); ++lang) {
    SetCurrentLanguage(lang);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      std::wstring prompt;
      bool open = false, focused = false;
      std::wstring oldAfter, newAfter, confirmAfter;
      ModalDriver driver([&](wxDialog& d) {
        TypeInto(d, 1213, c.first.old_);
        TypeInto(d, 1214, c.first.new_);
        TypeInto(d, 1215, c.first.confirm_);
        const std::string shot = c.focus == 1213 ? "DlgNewPass_wrong_old" : "DlgNewPass_differs";
        prompt = TestSupport::ClickAnsweringPrompt(d, IDOK, shot);
        open = d.IsModal();
        focused = TestSupport::FocusIsOn(d, c.focus);
        oldAfter = EditGetText(&d, 1213);
        newAfter = EditGetText(&d, 1214);
        confirmAfter = EditGetText(&d, 1215);
        // The second try is right for the stored "old", so ChangePassword returns "abc".
        TypeInto(d, 1213, L"old");
        TypeInto(d, 1214, L"abc");
        TypeInto(d, 1215, L"abc");
        ClickButton(d, IDOK);
      });
      EXPECT_EQ(ChangePassword(L"old"), L"abc");
      EXPECT_EQ(prompt, DictText(c.prompt));
      EXPECT_TRUE(open);
      EXPECT_TRUE(focused);
      if (c.focus == 1213) {
        EXPECT_EQ(oldAfter, L"");
        EXPECT_EQ(newAfter, L"abc");
      } else {
        EXPECT_EQ(oldAfter, L"old");
        EXPECT_EQ(newAfter, L"");
        EXPECT_EQ(confirmAfter, L"");
      }
    }
  }
}
