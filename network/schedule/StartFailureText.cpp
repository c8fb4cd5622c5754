/*
 * Defines the desktop opener constants declared in the header and hands a failure token and its
 * names unchanged to FilledText.
 */
#include "network/schedule/StartFailureText.h"

#include "foundation/catalogue/FilledText.h"

namespace PardeloStravon {

const std::string DesktopOpener = "xdg-open";
const std::wstring DesktopOpenerPackage = L"xdg-utils";

std::wstring StartFailureText(const std::wstring& token, std::initializer_list<std::wstring> names) {
  return FilledText(token, names);
}

}  // namespace PardeloStravon
