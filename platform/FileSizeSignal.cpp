/*
 * Makes a write past the file-size limit fail with an error instead of ending the process, once
 * per process.
 */
#include "platform/FileSizeSignal.h"

#include <signal.h>

namespace Platform {

void IgnoreFileSizeSignal() {
  static const bool once = [] {
    struct sigaction current {};
    ::sigaction(SIGXFSZ, nullptr, &current);
    // Only the default action is replaced; a handler or ignore set earlier stays.
    if (current.sa_handler == SIG_DFL) {
      struct sigaction ignore {};
      ignore.sa_handler = SIG_IGN;
      sigemptyset(&ignore.sa_mask);
      ::sigaction(SIGXFSZ, &ignore, nullptr);
    }
    return true;
  }();
  (void)once;
}

}  // namespace Platform
