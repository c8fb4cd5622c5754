/*
 * Blocks the three ending signals in the calling thread, tells whether one is pending, and
 * unblocks them again.
 */
#include "platform/HeldSignals.h"

#include <signal.h>

#include <initializer_list>

namespace Platform {
namespace {

sigset_t EndingSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&set, signal);
  return set;
}

}  // namespace

void HoldEndingSignals() {
  const sigset_t set = EndingSignals();
  // This changes the calling thread's mask only; threads it starts afterwards inherit it.
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

bool EndingSignalHeld() {
  sigset_t pending;
  // If the pending set cannot be read, nothing counts as held.
  if (sigpending(&pending) != 0) return false;
  for (int signal : {SIGTERM, SIGINT, SIGHUP})
    if (sigismember(&pending, signal) == 1) return true;
  return false;
}

void ReleaseEndingSignals() {
  const sigset_t set = EndingSignals();
  pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

}  // namespace Platform
