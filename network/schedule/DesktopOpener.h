#pragma once
// The program that opens pages and folders on this desktop, and the Debian
// package that brings it: named in the prompts when it is missing.
#include <string>

namespace PardeloStravon {

extern const std::string DesktopOpener;          // "xdg-open"
extern const std::wstring DesktopOpenerPackage;  // "xdg-utils"

}  // namespace PardeloStravon
