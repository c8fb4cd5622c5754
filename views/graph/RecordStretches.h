#pragma once
// Records read in the file's order put in the order of their times. After
// the wall clock was set back, the records written meanwhile are older than
// those before the step: each run of records between two steps back is a
// stretch of its own, drawn on its own and never joined to the stretch
// before or after it.
#include <cstddef>
#include <vector>

namespace PardeloStravon {

// times and each vector of series (as long as times) in the file's order
// are sorted by time, records of the same time in the file's order. The
// result: empty where the times already increase (nothing moves); else one
// vector per stretch, in the file's order, of the sorted indices of its
// records, increasing.
std::vector<std::vector<std::size_t>> OrderByTime(std::vector<long>& times,
                                                  std::vector<std::vector<double>>& series);

}  // namespace PardeloStravon
