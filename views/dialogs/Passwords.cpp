/*
 * Ties the password rules to the toolkit dialogs through PasswordAsker, so tests can swap the
 * dialogs and beeps. Both rule functions beep an exclamation before asking, then an asterisk on
 * success or a hand on failure. They also compare the answer themselves. Calls without an explicit
 * asker share one untitled window asker.
 */
#include "views/dialogs/Passwords.h"

#include <wx/utils.h>

#include "foundation/catalogue/Dictionary.h"
#include "foundation/catalogue/Tokens.h"
#include "foundation/core/FrameworkAdapters.h"
#include "platform/gui/ResourceIds.h"
#include "views/dialogs/DlgNewPass.h"
#include "views/dialogs/DlgPassword.h"

namespace PardeloStravon {
namespace {

class WindowAsker : public PasswordAsker {
 public:
  explicit WindowAsker(std::wstring title = L"") : title_(std::move(title)) {}
  void MessageBeep(Beep) override { wxBell(); }

  std::optional<std::wstring> AskPassword(const std::wstring& stored) override {
    DlgPassword dialog(nullptr, stored, title_);
    // Any result but OK counts as cancel.
    if (dialog.DoModal() != Platform::IDOK) return std::nullopt;
    return ToWString(dialog.pass_);
  }

  std::optional<NewPass> AskNewPass(const std::wstring& stored, const std::wstring& title) override {
    DlgNewPass dialog(nullptr, stored, title);
    if (dialog.DoModal() != Platform::IDOK) return std::nullopt;
    return NewPass{ToWString(dialog.old_), ToWString(dialog.new_), ToWString(dialog.confirm_)};
  }

 private:
  std::wstring title_;
};

}  // namespace

PasswordAsker& WindowPasswordAsker() {
  // Built on first use with an empty title and shared by every call that takes the default asker.
  static WindowAsker asker;
  return asker;
}

bool CheckPasswordDlg(const std::wstring& stored, PasswordAsker& asker) {
  // An empty stored password skips the dialog and the beeps.
  if (stored.empty()) return true;
  asker.MessageBeep(PasswordAsker::Beep::Exclamation);
  const std::optional<std::wstring> typed = asker.AskPassword(stored);
  // Case-sensitive exact comparison; a cancel fails.
  const bool ok = typed && *typed == stored;
  asker.MessageBeep(ok ? PasswordAsker::Beep::Asterisk : PasswordAsker::Beep::Hand);
  return ok;
}

std::wstring AskNewPassword(const std::wstring& stored, const std::wstring& title, PasswordAsker& asker) {
  asker.MessageBeep(PasswordAsker::Beep::Exclamation);
  const std::optional<PasswordAsker::NewPass> answer = asker.AskNewPass(stored, title);
  // Example: stored "a", answer old "a", new "b", confirm "b" returns "b"; with confirm "c", or on
  // cancel, "a" is kept.
  const bool ok = answer && answer->old_ == stored && answer->new_ == answer->confirm_;
  asker.MessageBeep(ok ? PasswordAsker::Beep::Asterisk : PasswordAsker::Beep::Hand);
  return ok ? answer->new_ : stored;
}

bool CheckPassword(std::wstring stored) { return CheckPasswordDlg(stored); }

bool CheckPassword(std::wstring stored, std::wstring title) {
  // A fresh asker for each call, so the title does not stick to the shared one.
  WindowAsker asker(std::move(title));
  return CheckPasswordDlg(stored, asker);
}

std::wstring ChangePassword(std::wstring stored) { return AskNewPassword(stored, DictText(CTW_ID_CHANGE_PASS_TITLE)); }

}  // namespace PardeloStravon
