#pragma once
// A record's frame as two upper-case hex digits per byte. A year's graph
// reads half a million frames: their digits are checked and decoded sixteen
// at a time in 128-bit registers, or thirty-two or sixty-four at a time
// where the processor has 256-bit or 512-bit ones.
#include <cstddef>

namespace PardeloStravon {

// Whether the 2 * n characters at p are upper-case hex digits; their bytes
// into out when it is not null (and into out's n bytes, whatever they are,
// when they are not all digits).
bool ReadHexFrame(const char* p, std::size_t n, unsigned char* out);

// The ways ReadHexFrame chooses between, for the tests to hold each to the
// same rules: the wide one only where WideHexAvailable, the widest only
// where WidestHexAvailable.
bool ReadHexFrameNarrow(const char* p, std::size_t n, unsigned char* out);
bool ReadHexFrameWide(const char* p, std::size_t n, unsigned char* out);
bool ReadHexFrameWidest(const char* p, std::size_t n, unsigned char* out);
bool WideHexAvailable();
bool WidestHexAvailable();

}  // namespace PardeloStravon
