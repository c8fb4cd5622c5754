#pragma once
// Between two passes of the schedule the wall clock moves as time passes.
// A step of it, back by more than a few seconds or ahead by more than the
// longest period of the schedule, leaves one activity record, so that the
// logs tell why turns came early or were skipped.
#include <ctime>
#include <functional>
#include <optional>
#include <utility>

namespace PardeloStravon {

// Within this the two clocks' whole seconds differ by their rounding alone.
constexpr long ClockStepTolerance = 5;

class ClockStepWatch {
 public:
  // Compares both clocks with the previous pass; `longestPeriod` is asked
  // only when the wall clock went ahead. The step recorded, else 0.
  long long Pass(const std::function<long()>& longestPeriod);

 private:
  std::optional<std::pair<std::time_t, long long>> last_;  // wall clock, elapsed
};

}  // namespace PardeloStravon
