#pragma once
// What the user is told when a page, a folder, a script or an editor cannot
// be opened: the token's text in the current language with %1, %2 replaced
// by the names; the token itself while no table holds it.
#include <initializer_list>
#include <string>

namespace PardeloStravon {

std::wstring StartFailureText(const std::wstring& token, std::initializer_list<std::wstring> names);

// The program that opens pages and folders on this desktop, and the Debian
// package that brings it.
extern const std::string DesktopOpener;      // "xdg-open"
extern const std::wstring DesktopOpenerPackage;  // "xdg-utils"

}  // namespace PardeloStravon
