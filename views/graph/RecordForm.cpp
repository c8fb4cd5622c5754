#include "views/graph/RecordForm.h"

#include <array>
#include <cstdint>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "views/graph/ByteWords.h"
#include "views/graph/HexFrame.h"

namespace PardeloStravon {

namespace {

constexpr std::string_view HeadForm = "9999999999 99:99:99 99/99/99 ? ";
constexpr std::size_t HeadLength = HeadForm.size();
constexpr std::size_t SeparatorAt = 29;

// A year's graph reads half a million lines: the head's characters are
// checked eight at a time, in a 64-bit word, or sixteen at a time where the
// processor has 128-bit registers.
using namespace ByteWords;

#ifdef __SSE2__
// The head in two overlapping sixteen-byte halves: 0xFF in each byte that
// must be a digit, that must equal text's, or that may be anything (the
// separator's place is left to the caller).
struct HeadHalf {
  std::size_t at;
  unsigned char digits[16];
  unsigned char literal[16];
  unsigned char text[16];
  unsigned char free[16];
};

constexpr std::array<HeadHalf, 2> HeadHalves = [] {
  std::array<HeadHalf, 2> halves{};
  const std::size_t at[2] = {0, HeadLength - 16};
  for (std::size_t h = 0; h < 2; ++h) {
    halves[h].at = at[h];
    for (std::size_t b = 0; b < 16; ++b) {
      const char form = HeadForm[at[h] + b];
      if (form == '9') {
        halves[h].digits[b] = 0xFF;
      } else if (form == '?') {
        halves[h].free[b] = 0xFF;
      } else {
        halves[h].literal[b] = 0xFF;
        halves[h].text[b] = static_cast<unsigned char>(form);
      }
    }
  }
  return halves;
}();

__m128i Load(const void* p) { return _mm_loadu_si128(static_cast<const __m128i*>(p)); }

// 0xFF in each byte of v that is a decimal digit.
__m128i Digits(__m128i v) {
  // Moved so that the ten digits are the lowest signed bytes: one
  // comparison tells them from every other byte.
  return _mm_cmplt_epi8(_mm_add_epi8(v, _mm_set1_epi8(static_cast<char>(0x80 - '0'))),
                        _mm_set1_epi8(-128 + 10));
}

// Every character of the head in its place's class, sixteen at a time.
bool HeadCharactersFit(const char* p) {
  __m128i fit = _mm_set1_epi8(-1);
  for (const HeadHalf& h : HeadHalves) {
    const __m128i v = Load(p + h.at);
    const __m128i ok = _mm_or_si128(
        _mm_or_si128(_mm_and_si128(Digits(v), Load(h.digits)),
                     _mm_and_si128(_mm_cmpeq_epi8(v, Load(h.text)), Load(h.literal))),
        Load(h.free));
    fit = _mm_and_si128(fit, ok);
  }
  return _mm_movemask_epi8(fit) == 0xFFFF;
}
#else
// The head in four overlapping words: where each needs a digit, and what it
// needs elsewhere (the separator's place is left to the caller).
struct HeadWord {
  std::size_t at;
  std::uint64_t digits;   // 0x80 in each byte that must be a digit
  std::uint64_t literal;  // 0xFF in each byte that must equal text's
  std::uint64_t text;
};

constexpr std::array<HeadWord, 4> HeadWords = [] {
  std::array<HeadWord, 4> words{};
  const std::size_t at[4] = {0, 8, 16, HeadLength - 8};
  for (std::size_t w = 0; w < 4; ++w) {
    words[w].at = at[w];
    for (std::size_t b = 0; b < 8; ++b) {
      const char form = HeadForm[at[w] + b];
      if (form == '9') {
        words[w].digits |= std::uint64_t{0x80} << (8 * b);
      } else if (form != '?') {
        words[w].literal |= std::uint64_t{0xFF} << (8 * b);
        words[w].text |= std::uint64_t{static_cast<unsigned char>(form)} << (8 * b);
      }
    }
  }
  return words;
}();

bool HeadCharactersFit(const char* p) {
  for (const HeadWord& w : HeadWords) {
    const std::uint64_t x = Word(p + w.at);
    if ((x & High) != 0 || ((x ^ w.text) & w.literal) != 0 ||
        (Within(x, '0', '9') & w.digits) != w.digits)
      return false;
  }
  return true;
}
#endif

unsigned TwoDigits(const char* p) { return 10u * (p[0] - '0') + (p[1] - '0'); }

bool HeadIsWellFormed(const char* p) {
  if (!HeadCharactersFit(p)) return false;
  const unsigned hours = TwoDigits(p + 11);
  const unsigned minutes = TwoDigits(p + 14);
  const unsigned seconds = TwoDigits(p + 17);
  const unsigned month = TwoDigits(p + 20);
  const unsigned day = TwoDigits(p + 23);
  return hours < 24 && minutes < 60 && seconds <= 60 && month >= 1 && month <= 12 && day >= 1 &&
         day <= 31;
}

}  // namespace

std::size_t LongestRecordLine(std::size_t frameBytes) { return HeadLength + 2 * frameBytes + 1; }

bool RecordLineTime(std::string_view line, long& t) {
  if (line.size() < HeadLength) return false;
  // The first eight digits at once, the last two on their own.
  const std::uint64_t x = Word(line.data());
  const unsigned ninth = static_cast<unsigned char>(line[8]) - unsigned{'0'};
  const unsigned tenth = static_cast<unsigned char>(line[9]) - unsigned{'0'};
  if ((x & High) != 0 || Within(x, '0', '9') != High || ninth > 9 || tenth > 9) return false;
  std::uint64_t v = ((x & 0x0F * Ones) * 2561) >> 8;
  v = ((v & 0x00FF00FF00FF00FFull) * 6553601) >> 16;
  v = ((v & 0x0000FFFF0000FFFFull) * 42949672960001ull) >> 32;
  t = static_cast<long>(v * 100 + 10 * ninth + tenth);
  return true;
}

RecordKind ClassifyRecordLine(std::string_view line, unsigned char* readings,
                              std::size_t readingsBytes, std::size_t settingsBytes) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.size() < HeadLength) return RecordKind::Unusable;
  const char separator = line[SeparatorAt];
  const RecordKind kind = separator == ':'   ? RecordKind::Readings
                          : separator == ';' ? RecordKind::Settings
                                             : RecordKind::Unusable;
  if (kind == RecordKind::Unusable) return kind;
  const bool isReadings = kind == RecordKind::Readings;
  const std::size_t bytes = isReadings ? readingsBytes : settingsBytes;
  if (line.size() != HeadLength + 2 * bytes || !HeadIsWellFormed(line.data()) ||
      !ReadHexFrame(line.data() + HeadLength, bytes, isReadings ? readings : nullptr))
    return RecordKind::Unusable;
  return kind;
}

RecordKind ClassifyRecordLine(std::string_view line, VUC& readings, std::size_t settingsBytes,
                              long& t) {
  const RecordKind kind = ClassifyRecordLine(line, readings.data(), readings.size(), settingsBytes);
  // A record's head is well formed: the time is there.
  if (kind != RecordKind::Unusable) RecordLineTime(line, t);
  return kind;
}

}  // namespace PardeloStravon
