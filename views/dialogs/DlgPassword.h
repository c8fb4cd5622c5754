#pragma once
// Asks for a password under the title given (whose password it is), else
// "Password". OK checks the answer
// against the stored password: a wrong one is said in a prompt, the field
// is emptied and the dialog stays open for another try.
#include <string>
#include <vector>

#include "platform/CString.h"
#include "views/dialogs/ItemDialog.h"

namespace PardeloStravon {

class DlgPassword : public ItemDialog {
 public:
  DlgPassword(wxWindow* parent, std::wstring stored, std::wstring title = L"");

  CString pass_;

 protected:
  void DoDataExchange(DataExchange& dx) override;

 private:
  void OnInitDialog(wxInitDialogEvent& event);

  std::wstring stored_;
  std::wstring title_;
};

std::vector<InterfItem> DlgPasswordItems();

}  // namespace PardeloStravon
