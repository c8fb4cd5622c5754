#pragma once
// Asks for the old password and a new one twice, under a title that says
// which password. OK checks the answer against the stored password: a wrong
// old password, a confirmation that differs or a new password longer than a
// document holds is refused with a prompt and the dialog stays open for
// another try.
#include <string>
#include <vector>

#include "platform/CString.h"
#include "views/dialogs/ItemDialog.h"

namespace PardeloStravon {

class DlgNewPass : public ItemDialog {
 public:
  DlgNewPass(wxWindow* parent, std::wstring stored, std::wstring title);

  CString old_;
  CString new_;
  CString confirm_;

 protected:
  void DoDataExchange(DataExchange& dx) override;

 private:
  void OnInitDialog(wxInitDialogEvent& event);
  // Empties the fields of a refused answer and stops the exchange.
  [[noreturn]] void Refuse(DataExchange& dx, std::initializer_list<int> cleared, const std::wstring& prompt);

  std::wstring stored_;
  std::wstring title_;
};

std::vector<InterfItem> DlgNewPassItems();

}  // namespace PardeloStravon
