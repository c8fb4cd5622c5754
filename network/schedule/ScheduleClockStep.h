#pragma once
// Between two passes of the schedule the wall clock moves as time passes.
// A step of it by more than a few seconds, back or ahead, leaves one
// activity record, so that the logs tell why turns came early or were
// skipped. Deadlines count on the elapsed clock and do not move.
#include <ctime>
#include <optional>
#include <utility>

namespace PardeloStravon {

class InstrNet;

// Within this the two clocks' whole seconds differ by their rounding alone.
constexpr long ClockStepTolerance = 5;

class ClockStepWatch {
 public:
  // Compares both clocks with the previous pass. The step recorded
  // (negative: back), else 0.
  long long Pass();

 private:
  std::optional<std::pair<std::time_t, long long>> last_;  // wall clock, elapsed
};

// A document loaded from a file written while the wall clock stood ahead of
// the present one (its file's time `savedAt` lies ahead of now) holds due
// times that step left far ahead: they go back on their grid, with one
// activity record. A document saved and opened on a right clock is left as
// it is. True when the file was saved ahead.
bool RebaseLoadedDueTimes(InstrNet& net, std::time_t savedAt);

}  // namespace PardeloStravon
