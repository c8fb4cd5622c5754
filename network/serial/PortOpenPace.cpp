/*
 * Keeps the start of the last failed try, so the next try waits until the pace has run from when
 * that try began, not from when it ended.
 */
#include "network/serial/PortOpenPace.h"

#include <thread>

namespace SerComm {

void PortOpenPace::WaitForTurn(unsigned paceMs) const {
  if (!failedTry_) return;
  std::this_thread::sleep_until(*failedTry_ + std::chrono::milliseconds(paceMs));
}

void PortOpenPace::Begin() { began_ = std::chrono::steady_clock::now(); }

void PortOpenPace::Tried(bool opened) {
  if (opened)
    failedTry_.reset();
  else
    failedTry_ = began_;
}

void PortOpenPace::Forget() { failedTry_.reset(); }

}  // namespace SerComm
