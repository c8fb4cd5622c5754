#pragma once
// Characters checked eight at a time, in a 64-bit word. Every byte below
// 0x80 leaves room to add up to 0x80 without a carry into the next byte, so
// bit 7 of each byte then tells whether the byte reached a bound.
#include <bit>
#include <cstdint>
#include <cstring>

namespace PardeloStravon::ByteWords {

constexpr std::uint64_t Ones = 0x0101010101010101ull;
constexpr std::uint64_t High = 0x80 * Ones;
static_assert(std::endian::native == std::endian::little, "the words' bytes are read in order");

inline std::uint64_t Word(const char* p) {
  std::uint64_t x;
  std::memcpy(&x, p, sizeof x);
  return x;
}

// Bit 7 set in each byte from lo to hi; x holds no byte from 0x80 up.
constexpr std::uint64_t Within(std::uint64_t x, unsigned char lo, unsigned char hi) {
  return (x + (0x80 - lo) * Ones) & ~(x + (0x80 - hi - 1) * Ones) & High;
}

}  // namespace PardeloStravon::ByteWords
