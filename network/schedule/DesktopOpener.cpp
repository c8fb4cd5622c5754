/*
 * Defines the desktop opener's command and its package name.
 */
#include "network/schedule/DesktopOpener.h"

namespace PardeloStravon {

const std::string DesktopOpener = "xdg-open";
const std::wstring DesktopOpenerPackage = L"xdg-utils";

}  // namespace PardeloStravon
