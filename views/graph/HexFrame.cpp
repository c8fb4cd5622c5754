#include "views/graph/HexFrame.h"

#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define VANTOR_WIDE_HEX 1
#endif

#include "foundation/core/ProcessorFeatures.h"
#include "views/graph/ByteWords.h"

namespace PardeloStravon {

namespace {

using namespace ByteWords;

// Eight upper-case hex digits of x: bit 7 set in each byte that is one.
std::uint64_t HexDigitBytes(std::uint64_t x) {
  if ((x & High) != 0) return 0;
  return Within(x, '0', '9') | Within(x, 'A', 'F');
}

// The four bytes eight hex digits stand for, in order.
std::uint32_t HexBytes(std::uint64_t x) {
  // '0'..'9' keep their low half; 'A'..'F' (bit 6 set) add 9 to theirs.
  const std::uint64_t nibbles = (x & 0x0F * Ones) + 9 * ((x >> 6) & Ones);
  std::uint64_t t = ((nibbles << 4) | (nibbles >> 8)) & 0x00FF00FF00FF00FFull;
  t = (t | (t >> 8)) & 0x0000FFFF0000FFFFull;
  t = (t | (t >> 16)) & 0x00000000FFFFFFFFull;
  return static_cast<std::uint32_t>(t);
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

#ifdef __SSE2__
// Sixteen hex digits at p to their eight bytes at out; 0xFF in each byte of
// the result where p's character is an upper-case hex digit.
__m128i HexSixteen(const char* p, unsigned char* out) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  // Moved so that the ten digits, then the six letters, are the lowest
  // signed bytes: one comparison tells each class from every other byte.
  const __m128i digit = _mm_cmplt_epi8(_mm_add_epi8(v, _mm_set1_epi8(static_cast<char>(0x80 - '0'))),
                                       _mm_set1_epi8(-128 + 10));
  const __m128i letter = _mm_cmplt_epi8(_mm_add_epi8(v, _mm_set1_epi8(static_cast<char>(0x80 - 'A'))),
                                        _mm_set1_epi8(-128 + 6));
  const __m128i nibbles = _mm_add_epi8(_mm_and_si128(v, _mm_set1_epi8(0x0F)),
                                       _mm_and_si128(letter, _mm_set1_epi8(9)));
  // Each pair as a 16-bit lane: the first digit low, the second high.
  const __m128i bytes =
      _mm_or_si128(_mm_slli_epi16(_mm_and_si128(nibbles, _mm_set1_epi16(0x00FF)), 4),
                   _mm_srli_epi16(nibbles, 8));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(bytes, bytes));
  return _mm_or_si128(digit, letter);
}
#endif

#ifdef VANTOR_WIDE_HEX
// HexSixteen's rules, thirty-two digits to sixteen bytes at once.
[[gnu::target("avx2")]] __m256i HexThirtyTwo(const char* p, unsigned char* out) {
  const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  const __m256i digit =
      _mm256_cmpgt_epi8(_mm256_set1_epi8(-128 + 10),
                        _mm256_add_epi8(v, _mm256_set1_epi8(static_cast<char>(0x80 - '0'))));
  const __m256i letter =
      _mm256_cmpgt_epi8(_mm256_set1_epi8(-128 + 6),
                        _mm256_add_epi8(v, _mm256_set1_epi8(static_cast<char>(0x80 - 'A'))));
  const __m256i nibbles = _mm256_add_epi8(_mm256_and_si256(v, _mm256_set1_epi8(0x0F)),
                                          _mm256_and_si256(letter, _mm256_set1_epi8(9)));
  const __m256i bytes =
      _mm256_or_si256(_mm256_slli_epi16(_mm256_and_si256(nibbles, _mm256_set1_epi16(0x00FF)), 4),
                      _mm256_srli_epi16(nibbles, 8));
  // Packed within each 128-bit half: the halves' eight bytes side by side.
  const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(bytes, bytes), 0b1000);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm256_castsi256_si128(packed));
  return _mm256_or_si256(digit, letter);
}

// Asked once, when the program starts.
const bool Wide = ProcessorHasWideRegisters();
const bool Widest = ProcessorHasWidestRegisters();
#else
const bool Wide = false;
const bool Widest = false;
#endif

}  // namespace

bool ReadHexFrameNarrow(const char* p, std::size_t n, unsigned char* out) {
  std::size_t k = 0;
#ifdef __SSE2__
  // Every digit is decoded before any is judged: no branch per sixteen.
  __m128i all = _mm_set1_epi8(-1);
  unsigned char sink[8];
  for (; k + 8 <= n; k += 8) all = _mm_and_si128(all, HexSixteen(p + 2 * k, out ? out + k : sink));
  // The last few bytes as the last sixteen digits, over some read already.
  if (k < n && n >= 8) {
    all = _mm_and_si128(all, HexSixteen(p + 2 * (n - 8), out ? out + n - 8 : sink));
    k = n;
  }
  if (_mm_movemask_epi8(all) != 0xFFFF) return false;
#endif
  for (; k + 4 <= n; k += 4) {
    const std::uint64_t x = Word(p + 2 * k);
    if (HexDigitBytes(x) != High) return false;
    if (out) {
      const std::uint32_t bytes = HexBytes(x);
      std::memcpy(out + k, &bytes, sizeof bytes);
    }
  }
  for (; k < n; ++k) {
    const int high = HexValue(p[2 * k]);
    const int low = HexValue(p[2 * k + 1]);
    if (high < 0 || low < 0) return false;
    if (out) out[k] = static_cast<unsigned char>(16 * high + low);
  }
  return true;
}

#ifdef VANTOR_WIDE_HEX
[[gnu::target("avx2")]] bool ReadHexFrameWide(const char* p, std::size_t n, unsigned char* out) {
  if (n < 16) return ReadHexFrameNarrow(p, n, out);
  __m256i all = _mm256_set1_epi8(-1);
  unsigned char sink[16];
  std::size_t k = 0;
  for (; k + 16 <= n; k += 16)
    all = _mm256_and_si256(all, HexThirtyTwo(p + 2 * k, out ? out + k : sink));
  // The last few bytes as the last thirty-two digits, over some read already.
  if (k < n) all = _mm256_and_si256(all, HexThirtyTwo(p + 2 * (n - 16), out ? out + n - 16 : sink));
  return static_cast<unsigned>(_mm256_movemask_epi8(all)) == 0xFFFFFFFFu;
}

bool WideHexAvailable() { return Wide; }

// Sixty-four digits a step, the last step's loaded and stored under a mask:
// no byte read or written outside the frame, and no step over the last.
[[gnu::target("avx512bw,avx512vl")]] bool ReadHexFrameWidest(const char* p, std::size_t n,
                                                              unsigned char* out) {
  __mmask64 wrong = 0;
  for (std::size_t k = 0; k < n; k += 32) {
    const std::size_t bytes = n - k < 32 ? n - k : 32;
    const __mmask64 digits = bytes == 32 ? ~__mmask64{0} : (__mmask64{1} << (2 * bytes)) - 1;
    const __m512i v = _mm512_maskz_loadu_epi8(digits, p + 2 * k);
    const __mmask64 digit =
        _mm512_cmplt_epu8_mask(_mm512_sub_epi8(v, _mm512_set1_epi8('0')), _mm512_set1_epi8(10));
    const __mmask64 letter =
        _mm512_cmplt_epu8_mask(_mm512_sub_epi8(v, _mm512_set1_epi8('A')), _mm512_set1_epi8(6));
    wrong |= digits & ~(digit | letter);
    if (out == nullptr) continue;
    // '0'..'9' keep their low half; 'A'..'F' add 9 to theirs.
    const __m512i low = _mm512_and_si512(v, _mm512_set1_epi8(0x0F));
    const __m512i nibbles = _mm512_mask_add_epi8(low, letter, low, _mm512_set1_epi8(9));
    // Each pair as 16 * first + second, then one byte each.
    const __m512i pairs = _mm512_maddubs_epi16(nibbles, _mm512_set1_epi16(0x0110));
    const __mmask32 stored = bytes == 32 ? ~__mmask32{0} : (__mmask32{1} << bytes) - 1;
    // The zeroing form of the narrowing: GCC 12's plain one reads an
    // undefined register and warns of it.
    _mm256_mask_storeu_epi8(out + k, stored, _mm512_maskz_cvtepi16_epi8(stored, pairs));
  }
  return wrong == 0;
}

bool WidestHexAvailable() { return Widest; }
#else
bool ReadHexFrameWide(const char* p, std::size_t n, unsigned char* out) {
  return ReadHexFrameNarrow(p, n, out);
}

bool WideHexAvailable() { return false; }

bool ReadHexFrameWidest(const char* p, std::size_t n, unsigned char* out) {
  return ReadHexFrameNarrow(p, n, out);
}

bool WidestHexAvailable() { return false; }
#endif

bool ReadHexFrame(const char* p, std::size_t n, unsigned char* out) {
  if (Widest) return ReadHexFrameWidest(p, n, out);
  return Wide ? ReadHexFrameWide(p, n, out) : ReadHexFrameNarrow(p, n, out);
}

}  // namespace PardeloStravon
