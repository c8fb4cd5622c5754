/*
 * Sorts records from file order into time order and groups them by the runs of the file that the
 * time never falls back within. The indices are sorted once by time, then inverted so each file
 * position finds its sorted place. That one order then moves the times and every series alike.
 */
#include "views/graph/RecordStretches.h"

#include <algorithm>
#include <numeric>

namespace PardeloStravon {

std::vector<std::vector<std::size_t>> OrderByTime(std::vector<long>& times,
                                                  std::vector<std::vector<double>>& series) {
  std::vector<std::vector<std::size_t>> stretches;
  const std::size_t n = times.size();
  // The usual file, in order: one look at each time and nothing more.
  if (std::is_sorted(times.begin(), times.end())) return stretches;
  std::vector<std::size_t> order(n);
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return times[a] < times[b]; });
  // Where each record of the file's order now stands.
  std::vector<std::size_t> place(n);
  for (std::size_t k = 0; k < n; ++k) place[order[k]] = k;
  for (std::size_t i = 0; i < n; ++i) {
    // A fall in time starts a stretch, so times {10,20,5,15} give stretches {1,3} and {0,2}, and
    // times become {5,10,15,20}.
    if (i == 0 || times[i] < times[i - 1]) stretches.emplace_back();
    stretches.back().push_back(place[i]);
  }
  std::vector<long> sortedTimes(n);
  for (std::size_t k = 0; k < n; ++k) sortedTimes[k] = times[order[k]];
  times = std::move(sortedTimes);
  std::vector<double> sorted(n);
  for (std::vector<double>& s : series) {
    // Each series must hold n values. The swap hands the old vector back as the buffer for the
    // next series.
    for (std::size_t k = 0; k < n; ++k) sorted[k] = s[order[k]];
    s.swap(sorted);
  }
  return stretches;
}

}  // namespace PardeloStravon
