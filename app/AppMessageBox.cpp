/*
 * Sends every application message box through a replaceable function and runs an optional hook
 * just before each box. Both are kept in function-local statics.
 */
#include "app/AppMessageBox.h"

#include <wx/app.h>

#include "document/gui/QuestionBox.h"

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
  // With no function set, the question box shows without a parent window.
  return ShowQuestionBox(nullptr, text, caption, style);
}

MessageBoxFunction SetMessageBoxFunction(MessageBoxFunction box) {
  // The old function goes back to the caller so it can be put back later.
  MessageBoxFunction old = std::move(Box());
  Box() = std::move(box);
  return old;
}

void SetBeforeMessageBox(std::function<void()> before) { Before() = std::move(before); }

}  // namespace PardeloStravon
