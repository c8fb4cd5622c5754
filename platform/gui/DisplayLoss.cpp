#include "platform/gui/DisplayLoss.h"

#include <gdk/gdk.h>
#include <gdk/gdkx.h>
#include <unistd.h>
#include <X11/Xlib.h>

namespace Platform {
namespace {

std::function<void(const std::string&)>& Ending() {
  static std::function<void(const std::string&)> ending;
  return ending;
}
int endStatus = 1;
bool ending = false;

// Xlib calls this on the thread whose call found the connection gone.
int OnDisplayLost(Display* display) {
  // A call made while the program ends finds the connection gone again:
  // it returns, and Xlib lets the call return too (see below).
  if (ending) return 0;
  ending = true;
  const char* name = display ? DisplayString(display) : nullptr;
  if (Ending()) Ending()(name ? name : "");
  _exit(endStatus);
}

// Xlib's own exit after the handler: nothing while the program ends, so
// the calls of the ending return.
void StayForTheEnding(Display*, void*) {
  if (!ending) _exit(endStatus);
}

}  // namespace

void EndOnDisplayLoss(std::function<void(const std::string&)> onLost, int status) {
  Ending() = std::move(onLost);
  endStatus = status;
  GdkDisplay* gdk = gdk_display_get_default();
  if (!gdk || !GDK_IS_X11_DISPLAY(gdk)) return;
  XSetIOErrorHandler(&OnDisplayLost);
  XSetIOErrorExitHandler(gdk_x11_display_get_xdisplay(gdk), &StayForTheEnding, nullptr);
}

}  // namespace Platform
