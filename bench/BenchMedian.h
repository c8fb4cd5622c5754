#pragma once
// The median of a benchmark's per-iteration figures: steadier than their
// mean on a host whose speed changes from one moment to the next.
#include <algorithm>
#include <vector>

namespace Bench {

// 0 when there are none; the mean of the middle two for an even count.
inline double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t mid = v.size() / 2;
  return v.size() % 2 ? v[mid] : (v[mid - 1] + v[mid]) / 2;
}

}  // namespace Bench
