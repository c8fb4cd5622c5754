#include "app/AppMessageBox.h"

#include <wx/app.h>
#include <wx/msgdlg.h>

#include "platform/gui/NativeDialog.h"

namespace PardeloStravon {
namespace {
MessageBoxFunction& Box() {
  static MessageBoxFunction box;
  return box;
}
std::function<void()>& Before() {
  static std::function<void()> before;
  return before;
}
}  // namespace

int AppMessageBox(const std::wstring& text, const std::wstring& caption, long style) {
  if (Before()) Before()();
  if (Box()) return Box()(text, caption, style);
  // A box that names no icon gets the framework's own: a question for Yes
  // and No, else the warning.
  if ((style & wxICON_MASK) == 0) style |= (style & wxYES_NO) ? wxICON_QUESTION : wxICON_WARNING;
  // The toolkit shows no icon by itself: it is added once the box is up.
  if (wxTheApp) wxTheApp->CallAfter([] { Platform::ShowNativeMessageBoxIcons(); });
  return wxMessageBox(text, caption, style, nullptr);
}

MessageBoxFunction SetMessageBoxFunction(MessageBoxFunction box) {
  MessageBoxFunction old = std::move(Box());
  Box() = std::move(box);
  return old;
}

void SetBeforeMessageBox(std::function<void()> before) { Before() = std::move(before); }

}  // namespace PardeloStravon
