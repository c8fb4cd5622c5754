/*
 * Routes the views' services to the code that carries them out: the graphic view's static factory
 * and print function, the password dialog, and a newly made settings frame.
 */
#include "views/commands/WindowViewServices.h"

#include "foundation/catalogue/Dictionary.h"
#include "foundation/catalogue/Tokens.h"
#include "views/dialogs/Passwords.h"
#include "views/form/IWFrm.h"
#include "views/graph/GphView.h"

namespace PardeloStravon {

GphView* WindowViewServices::NewGraphic(QziDoc* doc, int address, std::time_t from, std::time_t to,
                                        bool follow, bool print) {
  // The view's factory takes the address before the document, the reverse of this interface's
  // order.
  return GphView::NewGraphic(address, doc, from, to, follow, print);
}

bool WindowViewServices::PrintGraphic(QziDoc* doc, int address, std::time_t from, std::time_t to) {
  return GphView::PrintGraphic(address, doc, from, to);
}

bool WindowViewServices::CheckPassword(const std::wstring& stored, bool supervisor) {
  // The supervisor flag only picks which title the dialog shows; the same stored password is
  // checked either way.
  return PardeloStravon::CheckPassword(stored, DictText(supervisor ? CTW_Supervisor_Password_Title : CTW_User_Password_Title));
}

// The frame is opened as soon as it is made, and no pointer to it is kept here.
void WindowViewServices::OpenSettingsForm(QziDoc* doc, int address) { NewIWFrm(doc, address)->OpenWin(); }

}  // namespace PardeloStravon
