#include "foundation/catalogue/WideColumns.h"

#include <algorithm>
#include <cstdint>

#include "foundation/core/ProcessorFeatures.h"
#include "foundation/values/UnitTypes.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define VANTOR_WIDE_COLUMNS 1
#endif

namespace PardeloStravon::WideColumns {

#ifdef VANTOR_WIDE_COLUMNS

namespace {

// The raw counts of the units, read byte by byte: the last frame's unit may
// end the buffer.
int Word(const unsigned char* b) { return b[0] * 256 + b[1]; }
int SignedWord(const unsigned char* b) { return static_cast<std::int16_t>(Word(b)); }
int Bytes3(const unsigned char* b) { return b[0] * 65536 + b[1] * 256 + b[2]; }

// out[i] = finish(raw(at + i * stride)) four at a time; raw's integer is
// converted exactly, finish rounds as the unit's scalar arithmetic does.
template <typename Raw, typename Finish>
[[gnu::target("avx2")]] void Run(const unsigned char* at, std::size_t stride, std::size_t count,
                                 double* out, Raw raw, Finish finish) {
  std::size_t i = 0;
  for (; i + 4 <= count; i += 4, at += 4 * stride) {
    const __m128i counts =
        _mm_setr_epi32(raw(at), raw(at + stride), raw(at + 2 * stride), raw(at + 3 * stride));
    _mm256_storeu_pd(out + i, finish(_mm256_cvtepi32_pd(counts)));
  }
  if (i == count) return;
  // The last one to three frames, beside zeros.
  alignas(16) int counts[4] = {};
  for (std::size_t k = 0; i + k < count; ++k) counts[k] = raw(at + k * stride);
  alignas(32) double numbers[4];
  _mm256_store_pd(numbers,
                  finish(_mm256_cvtepi32_pd(_mm_load_si128(reinterpret_cast<const __m128i*>(counts)))));
  for (std::size_t k = 0; i + k < count; ++k) out[i + k] = numbers[k];
}

// Unit2::Thousandths: QuantityStep * (100 * (count + offset)), whose product
// of whole numbers is exact in a double as in a long.
struct Tenths {
  double offset;
  [[gnu::target("avx2")]] __m256d operator()(__m256d count) const {
    const __m256d hundredths = _mm256_mul_pd(_mm256_add_pd(count, _mm256_set1_pd(offset)),
                                             _mm256_set1_pd(100));
    return _mm256_mul_pd(_mm256_set1_pd(QuantityStep), hundredths);
  }
};

// Temper::Value: a word from the wrap on is a count below the minimum.
struct TemperNumber {
  [[gnu::target("avx2")]] __m256d operator()(__m256d count) const {
    const __m256d f = Tenths{TemperMin * QuantityFactor}(count);
    const __m256d h = _mm256_sub_pd(f, _mm256_set1_pd(PardeloStravon::Temper::Wrap));
    return _mm256_blendv_pd(f, h, _mm256_cmp_pd(h, _mm256_set1_pd(TemperColdest), _CMP_GE_OQ));
  }
};

struct Plain {
  [[gnu::target("avx2")]] __m256d operator()(__m256d count) const { return count; }
};

const bool Wide = ProcessorHasWideRegisters();

}  // namespace

bool Available() { return Wide; }

[[gnu::target("avx2")]] void Temper(const unsigned char* at, std::size_t stride, std::size_t count,
                                    double* out) {
  Run(at, stride, count, out, Word, TemperNumber{});
}

[[gnu::target("avx2")]] void UnsignedTenths(const unsigned char* at, std::size_t stride,
                                            std::size_t count, double* out) {
  Run(at, stride, count, out, Word, Tenths{0});
}

[[gnu::target("avx2")]] void SignedTenths(const unsigned char* at, std::size_t stride,
                                          std::size_t count, double* out) {
  Run(at, stride, count, out, SignedWord, Tenths{0});
}

[[gnu::target("avx2")]] void Count3(const unsigned char* at, std::size_t stride, std::size_t count,
                                    double* out) {
  Run(at, stride, count, out, Bytes3, Plain{});
}

[[gnu::target("avx2")]] void CharOne(const unsigned char* at, std::size_t stride, std::size_t count,
                                     double* out) {
  Run(at, stride, count, out, [](const unsigned char* b) { return int{b[0]}; }, Plain{});
}

[[gnu::target("avx2")]] void Bit(const unsigned char* at, std::size_t stride, std::size_t count,
                                 unsigned bit, double* out) {
  Run(at, stride, count, out, [bit](const unsigned char* b) { return (b[0] >> bit) & 1; }, Plain{});
}

#else

namespace {

// The units' own Value, one frame at a time: without the registers nothing
// calls these, but the decoder links against them.
template <typename Unit>
void EachUnit(const unsigned char* at, std::size_t stride, std::size_t count, double* out) {
  for (std::size_t i = 0; i < count; ++i, at += stride) {
    Unit unit;
    std::copy(at, at + Unit::StoredBytes, unit.Bytes());
    out[i] = static_cast<double>(unit.Value());
  }
}

}  // namespace

bool Available() { return false; }

void Temper(const unsigned char* at, std::size_t stride, std::size_t count, double* out) {
  EachUnit<PardeloStravon::Temper>(at, stride, count, out);
}

void UnsignedTenths(const unsigned char* at, std::size_t stride, std::size_t count, double* out) {
  EachUnit<Humidity>(at, stride, count, out);
}

void SignedTenths(const unsigned char* at, std::size_t stride, std::size_t count, double* out) {
  EachUnit<TemperDiff>(at, stride, count, out);
}

void Count3(const unsigned char* at, std::size_t stride, std::size_t count, double* out) {
  EachUnit<Delay3>(at, stride, count, out);
}

void CharOne(const unsigned char* at, std::size_t stride, std::size_t count, double* out) {
  EachUnit<PardeloStravon::CharOne>(at, stride, count, out);
}

void Bit(const unsigned char* at, std::size_t stride, std::size_t count, unsigned bit, double* out) {
  for (std::size_t i = 0; i < count; ++i, at += stride) out[i] = (at[0] >> bit) & 1u;
}

#endif

}  // namespace PardeloStravon::WideColumns
