#pragma once
// Every transaction opens the port, so a port that will not open would be
// tried as often as the executor can walk the network: hundreds of times a
// second on a large plant whose adapter is gone, each try a failed exchange
// for the windows and the logs. After a failed try the next one waits for
// the line's retry pace, whatever the number of instruments waiting for it.
#include <chrono>
#include <optional>

namespace SerComm {

class PortOpenPace {
 public:
  // Sleeps, after a failed try, until `paceMs` have passed since it began.
  void WaitForTurn(unsigned paceMs) const;
  // Just before a try; then the try's outcome.
  void Begin();
  void Tried(bool opened);
  // Another device: its first try waits for nothing.
  void Forget();

 private:
  std::chrono::steady_clock::time_point began_{};
  std::optional<std::chrono::steady_clock::time_point> failedTry_;
};

}  // namespace SerComm
