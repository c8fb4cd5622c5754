#pragma once
// The document's password checks: is the typed password the stored one,
// and what is the new password to store. Passwords are in clear here and
// never reach a log.
#include <optional>
#include <string>

namespace PardeloStravon {

// The two dialogs and the beep the rules use; tests put a double in.
class PasswordAsker {
 public:
  enum class Beep { Exclamation, Asterisk, Hand };
  struct NewPass {
    std::wstring old_;
    std::wstring new_;
    std::wstring confirm_;
  };

  virtual ~PasswordAsker() = default;
  virtual void MessageBeep(Beep kind) = 0;
  // The typed text; none when the user cancelled. The dialog itself says a
  // wrong password and asks again, so a text that comes back is the stored
  // one.
  virtual std::optional<std::wstring> AskPassword(const std::wstring& stored) = 0;
  // The answer to the new-password dialog under the title; the dialog
  // itself refuses a wrong old password or a differing confirmation and
  // asks again, so an answer that comes back was accepted there.
  virtual std::optional<NewPass> AskNewPass(const std::wstring& stored, const std::wstring& title) = 0;
};

// The real dialogs; every beep is the toolkit's one bell.
PasswordAsker& WindowPasswordAsker();

// True at once, with no dialog and no beep, when stored is empty; else
// true when the user confirms exactly the stored text (case included).
bool CheckPasswordDlg(const std::wstring& stored, PasswordAsker& asker = WindowPasswordAsker());
// Always asks, under the title; the new password when the old one matches
// exactly and the new one equals its confirmation (an empty one included),
// else stored.
std::wstring AskNewPassword(const std::wstring& stored, const std::wstring& title,
                            PasswordAsker& asker = WindowPasswordAsker());

bool CheckPassword(std::wstring stored);
// Under a title that says whose password is asked for.
bool CheckPassword(std::wstring stored, std::wstring title);
// Under the title of the user password.
std::wstring ChangePassword(std::wstring stored);

}  // namespace PardeloStravon
