/*
 * Waits by pumping toolkit events between short sleeps, starts openbox as a child when no window
 * manager runs, and reads window lists the manager publishes on the X root window. Those lists
 * tell which window is active and how windows stack. startedPid holds the child's process id, so
 * StopWindowManager ends only a manager this process started.
 */
#include "tests/views/dialogs/DesktopWindows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <chrono>
#include <thread>
#include <vector>

#include "tests/support/GuiTest.h"

namespace TestSupport {

void Wait(std::chrono::milliseconds time) {
  const auto end = std::chrono::steady_clock::now() + time;
  // Time is checked before each round, so a zero time handles no events.
  while (std::chrono::steady_clock::now() < end) {
    PumpEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

bool WaitFor(const std::function<bool()>& done, std::chrono::seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  // done() is asked before the limit is, so a condition that already holds gives true even with a
  // zero limit; otherwise it is asked again every 20 ms of pumping.
  while (!done()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    Wait(std::chrono::milliseconds(20));
  }
  return true;
}

namespace {

// Zero while this process runs no window manager of its own; only StartWindowManager sets it.
long startedPid = 0;

Display* XDisplay() { return GDK_DISPLAY_XDISPLAY(gdk_display_get_default()); }

// The windows a property of the root window lists.
std::vector<unsigned long> RootWindows(const char* property) {
  Display* display = XDisplay();
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned long> windows;
  // Reads up to 4096 items of the property as a window list; with format 32 Xlib hands them back
  // as unsigned long, which the cast below relies on. A missing property, a failed call or another
  // format gives an empty list.
  if (XGetWindowProperty(display, DefaultRootWindow(display), XInternAtom(display, property, False), 0, 4096, False,
                         XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
      data != nullptr && format == 32) {
    const auto* ids = reinterpret_cast<const unsigned long*>(data);
    windows.assign(ids, ids + count);
  }
  // Freed whenever Xlib returned data, also when the format check refused it.
  if (data != nullptr) XFree(data);
  return windows;
}

unsigned long XidOf(wxTopLevelWindow& window) {
  GtkWidget* widget = window.GetHandle();
  GdkWindow* gdk = widget != nullptr ? gtk_widget_get_window(widget) : nullptr;
  // Gives 0 when the window has no widget, no GDK window yet, or a GDK window that is not an X11
  // one.
  return gdk != nullptr && GDK_IS_X11_WINDOW(gdk) ? GDK_WINDOW_XID(gdk) : 0;
}

// A running manager sets this root property; its absence means none runs.
bool ManagerRuns() { return !RootWindows("_NET_SUPPORTING_WM_CHECK").empty(); }

}  // namespace

bool StartWindowManager() {
  if (ManagerRuns()) return true;
  startedPid = wxExecute("openbox --sm-disable", wxEXEC_ASYNC | wxEXEC_HIDE_CONSOLE);
  // wxExecute gives 0 when openbox could not be launched.
  if (startedPid <= 0) return false;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < end) {
    PumpEvents();
    // Polled every 50 ms for up to 30 seconds, pumping events so the toolkit sees the new manager.
    if (ManagerRuns()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

void StopWindowManager() {
  // A manager found running by StartWindowManager leaves startedPid at 0 and is not killed here.
  if (startedPid <= 0) return;
  wxKill(startedPid, wxSIGTERM);
  startedPid = 0;
  PumpEvents();
}

bool IsActiveWindow(wxTopLevelWindow& window) {
  const std::vector<unsigned long> active = RootWindows("_NET_ACTIVE_WINDOW");
  return !active.empty() && active.front() == XidOf(window);
}

bool StackedAbove(wxTopLevelWindow& a, wxTopLevelWindow& b) {
  // Bottom to top.
  const std::vector<unsigned long> stack = RootWindows("_NET_CLIENT_LIST_STACKING");
  int ia = -1, ib = -1;
  for (int i = 0; i < static_cast<int>(stack.size()); ++i) {
    if (stack[i] == XidOf(a)) ia = i;
    if (stack[i] == XidOf(b)) ib = i;
  }
  // The list runs bottom to top, so the higher index is the upper window; a window absent from the
  // list gives false.
  return ia >= 0 && ib >= 0 && ia > ib;
}

}  // namespace TestSupport
