#pragma once
// The yardstick of the reading benchmarks: a file read in large blocks and
// its line ends counted as fast as this machine can (a vector compare of
// 32 bytes at a time), built with full optimisation for it whatever the
// build's own settings, so that the ratio measures the reader.
#include <cstddef>
#include <string>

namespace Bench {

// The number of '\n' in the file; 0 when it cannot be read.
std::size_t CountLineEnds(const std::string& path);

}  // namespace Bench
