#include "views/graph/RecordingGaps.h"

#include <algorithm>
#include <array>

namespace PardeloStravon {

namespace {

// The start of the grid period that holds t, floored also before the grid.
long long DueTime(long long t, long long period, long long grid) {
  long long k = (t - grid) / period;
  if (grid + k * period > t) --k;
  return grid + k * period;
}

// How many steps on each side tell the spacing the records were made at:
// enough that one miss or one late record does not set it.
constexpr std::size_t Neighbours = 4;

// The typical step among the steps ending at records first to last - 1
// (each from the record before it): the lower median, which a miss or a
// gap further on does not lift; 0 for none.
long long TypicalStep(const std::vector<long>& times, std::size_t first, std::size_t last) {
  std::array<long long, Neighbours> steps{};
  std::size_t n = 0;
  for (std::size_t i = first; i < last && n < Neighbours; ++i) steps[n++] = times[i] - times[i - 1];
  if (n == 0) return 0;
  const std::size_t mid = (n - 1) / 2;
  std::nth_element(steps.begin(), steps.begin() + mid, steps.begin() + n);
  return steps[mid];
}

// The neighbouring step when it is within a factor of two of step (the
// records' lateness and one miss stay within it), else 0.
long long Alike(long long step, long long neighbour) {
  return neighbour > 0 && step <= 2 * neighbour && neighbour <= 2 * step ? neighbour : 0;
}

}  // namespace

std::vector<std::size_t> RecordingGaps(const std::vector<long>& times, std::time_t from, long period,
                                       std::time_t grid) {
  std::vector<std::size_t> gaps;
  if (period <= 0) return gaps;
  const long long p = period, g = static_cast<long long>(grid) % p;
  long long before = 0;
  for (std::size_t i = 0; i < times.size(); ++i) {
    const long long due = DueTime(static_cast<long long>(from) + times[i], p, g);
    if (i > 0 && due - before > 2 * p) {
      // Records around made at the period in force: the grid tells. Made
      // at a longer one (before the period was lowered, or after it was
      // raised): that spacing counts as the period, with one miss and a
      // late record in it still joined.
      const long long left = TypicalStep(times, i > Neighbours ? i - Neighbours : 1, i);
      const long long right = TypicalStep(times, i + 1, std::min(times.size(), i + 1 + Neighbours));
      const long long step = times[i] - times[i - 1];
      // A stretch too short for a median of its own (a few minutes at a
      // longer period between runs at the one in force): a step beside one
      // of like length is that stretch's spacing, not an outage.
      const long long previous = i > 1 ? times[i - 1] - times[i - 2] : 0;
      const long long next = i + 1 < times.size() ? times[i + 1] - times[i] : 0;
      const long long spacing = std::max({left, right, Alike(step, previous), Alike(step, next)});
      if (2 * spacing <= 3 * p || step > 3 * spacing) gaps.push_back(i);
    }
    before = due;
  }
  return gaps;
}

}  // namespace PardeloStravon
