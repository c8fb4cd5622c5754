#include "views/graph/RecordingGaps.h"

namespace PardeloStravon {

namespace {

// The start of the grid period that holds t, floored also before the grid.
long long DueTime(long long t, long long period, long long grid) {
  long long k = (t - grid) / period;
  if (grid + k * period > t) --k;
  return grid + k * period;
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
    if (i > 0 && due - before > 2 * p) gaps.push_back(i);
    before = due;
  }
  return gaps;
}

}  // namespace PardeloStravon
