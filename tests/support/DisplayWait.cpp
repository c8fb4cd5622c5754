/*
 * Tries gdk_init_check every 100 ms until it succeeds or the limit has passed, reporting each
 * failed attempt with the DISPLAY value on standard error, and returns whether the display opened.
 */
#include "tests/support/DisplayWait.h"

#include <gdk/gdk.h>

#include <cstdio>
#include <cstdlib>
#include <thread>

namespace TestSupport {

bool OpenTheDisplay(std::chrono::seconds limit) {
  const char* display = std::getenv("DISPLAY");
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (int attempt = 1; !gdk_init_check(nullptr, nullptr); ++attempt) {
    // The deadline is checked only after a failed attempt, so at least one attempt is made even
    // with a zero limit.
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::fprintf(stderr, "The display %s did not open at attempt %d; trying again.\n",
                 display ? display : "(none)", attempt);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return true;
}

}  // namespace TestSupport
