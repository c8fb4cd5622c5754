#pragma once
// One column of a run of frames to its numbers, four frames at a time in
// 256-bit registers where the processor has them: a year's graph decodes
// millions of them. Each number is the very double the unit's own Value
// gives, to the last bit.
#include <cstddef>

namespace PardeloStravon::WideColumns {

// Whether the processor has the registers; asked once. The functions below
// may be called only where it has.
bool Available();

// out[i] = the number of the unit whose bytes start at at + i * stride, for
// i below count; only the unit's own bytes are read.
void Temper(const unsigned char* at, std::size_t stride, std::size_t count, double* out);
void UnsignedTenths(const unsigned char* at, std::size_t stride, std::size_t count, double* out);
void SignedTenths(const unsigned char* at, std::size_t stride, std::size_t count, double* out);
void Count3(const unsigned char* at, std::size_t stride, std::size_t count, double* out);
void CharOne(const unsigned char* at, std::size_t stride, std::size_t count, double* out);
// The bit `bit` (0 lowest) of the byte, as 0 or 1.
void Bit(const unsigned char* at, std::size_t stride, std::size_t count, unsigned bit, double* out);

}  // namespace PardeloStravon::WideColumns
