/*
 * Helpers that drive a built dialog as a user would: type into a field, click a button that opens
 * a modal box and answer it, tell whether the focus is on a field, and save a picture of the
 * dialog named after the current language.
 */
#include "tests/views/dialogs/DialogDrive.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include "foundation/catalogue/Dictionary.h"
#include "platform/gui/ControlAccess.h"
#include "platform/gui/SimpleComboBox.h"
#include "tests/support/GuiTest.h"

namespace TestSupport {

void TypeInto(wxDialog& dialog, int id, const std::wstring& text) {
  // FindControl reports a missing id with the message given; a combo box is typed into through its
  // inner edit.
  wxWindow& control = Platform::FindControl(&dialog, id, "no such field");
  if (auto* combo = dynamic_cast<Platform::SimpleComboBox*>(&control))
    combo->Edit()->SetValue(text);
  else if (auto* edit = dynamic_cast<wxTextCtrl*>(&control))
    edit->SetValue(text);
  else
    ADD_FAILURE() << "control " << id << " takes no typing";
}

std::wstring ClickAnsweringPrompt(wxDialog& dialog, int buttonId, const std::string& shot) {
  std::wstring message;
  // Runs on the modal dialog the click opens: keeps its message when it is a message box, takes a
  // picture when a name is given, then ends it with wxID_OK; the message stays empty for any other
  // dialog.
  ModalDriver box([&](wxDialog& d) {
    if (auto* m = dynamic_cast<wxMessageDialogBase*>(&d)) message = m->GetMessage().ToStdWstring();
    if (!shot.empty()) ShootInLanguage(d, shot);
    d.EndModal(wxID_OK);
  });
  ClickButton(dialog, buttonId);
  return message;
}

bool FocusIsOn(wxDialog& dialog, int id) {
  wxWindow& control = Platform::FindControl(&dialog, id, "no such field");
  // Parents are walked so focus on an inner part of the control, such as a combo box's edit,
  // counts as on the control.
  for (wxWindow* w = wxWindow::FindFocus(); w != nullptr; w = w->GetParent())
    if (w == &control) return true;
  return false;
}

void ShootInLanguage(wxDialog& dialog, const std::string& name) {
  // The name of the current language from DictLanguages is added to the picture's name; at throws
  // when the current language is not listed.
  const std::wstring language = PardeloStravon::DictLanguages().at(PardeloStravon::CurrentLanguage()).first;
  EXPECT_FALSE(SaveWindowShot(dialog, name + "_" + wxString(language).ToStdString()).empty());
}

}  // namespace TestSupport
