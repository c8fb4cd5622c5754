#pragma once
// Yardsticks of the frame and document benchmarks: the plainest code that
// does the same work with the same bytes, built with full optimisation for
// this machine whatever the build's own settings, so that a ratio measures
// the subject and not the compiler's options.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Bench {

// A new vector holding the n bytes: the least a function that returns a
// fresh frame of n bytes can do.
std::vector<unsigned char> PlainFrameCopy(const unsigned char* bytes, std::size_t n);

// The bytes into a temporary file beside the target, synced, renamed over the
// target and the folder synced: a safe write with nothing else around it.
// False when any step fails.
bool PlainSafeWrite(const std::string& path, const std::vector<std::uint8_t>& bytes);

// The file read whole into memory and its bytes summed; 0 when it cannot be
// read.
std::uint64_t PlainReadSum(const std::string& path);

}  // namespace Bench
