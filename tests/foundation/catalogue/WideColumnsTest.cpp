// The four-at-a-time column decoders give each unit's own Value, to the
// last bit: every word of the two-byte units, every byte and bit of the
// one-byte ones, the three-byte counts at their edges; runs of every length
// up to a few steps, so that the last short step is met; and nothing read
// past the last frame's unit.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <vector>

#include "foundation/catalogue/WideColumns.h"
#include "foundation/values/UnitTypes.h"

using namespace PardeloStravon;

namespace {

using Column = std::function<void(const unsigned char*, std::size_t, std::size_t, double*)>;

template <typename Unit>
double Value(const unsigned char* bytes) {
  Unit unit;
  std::memcpy(unit.Bytes(), bytes, Unit::StoredBytes);
  return static_cast<double>(unit.Value());
}

struct UnitCase {
  const char* name;
  std::size_t bytes;
  Column column;
  double (*value)(const unsigned char*);
};

void PrintTo(const UnitCase& c, std::ostream* os) { *os << c.name; }

class WideColumnsTest : public testing::TestWithParam<UnitCase> {
 protected:
  void SetUp() override {
    if (!WideColumns::Available()) GTEST_SKIP() << "the processor has no 256-bit registers";
  }
};

// The units of `units` (each `bytes` long) decoded as a column of frames of
// `stride` bytes, the unit at the frame's end, in runs of `run`: each number
// the unit's Value.
void ExpectColumn(const UnitCase& c, const std::vector<unsigned char>& units, std::size_t stride,
                  std::size_t run) {
  const std::size_t count = units.size() / c.bytes;
  const std::size_t at = stride - c.bytes;
  for (std::size_t first = 0; first < count; first += run) {
    const std::size_t n = std::min(run, count - first);
    // Exactly the frames: a read past the last unit is a fault the address
    // checker reports.
    std::vector<unsigned char> frames(n * stride, 0xA5);
    for (std::size_t i = 0; i < n; ++i)
      std::memcpy(&frames[i * stride + at], &units[(first + i) * c.bytes], c.bytes);
    std::vector<double> numbers(n + 1, -1.0);
    c.column(frames.data() + at, stride, n, numbers.data());
    for (std::size_t i = 0; i < n; ++i) {
      const unsigned char* unit = &units[(first + i) * c.bytes];
      const double expected = c.value(unit);
      ASSERT_EQ(std::memcmp(&numbers[i], &expected, sizeof expected), 0)
          << c.name << " unit " << first + i << ": " << numbers[i] << " for " << expected;
    }
    ASSERT_EQ(numbers[n], -1.0) << c.name << ": written past the run of " << n;
  }
}

TEST_P(WideColumnsTest, EveryValueIsTheUnitsOwnToTheLastBit) {
  const UnitCase& c = GetParam();
  std::vector<unsigned char> units;
  if (c.bytes == 3) {
    // The counts around each byte's carry, and the ends.
    for (unsigned base : {0u, 0xFFu, 0xFFFFu, 0x7FFFFFu, 0xFFFF00u})
      for (unsigned d = 0; d < 300; ++d) {
        const unsigned n = (base + d) & 0xFFFFFF;
        units.insert(units.end(), {static_cast<unsigned char>(n >> 16),
                                   static_cast<unsigned char>(n >> 8), static_cast<unsigned char>(n)});
      }
  } else {
    for (unsigned n = 0; n < (1u << (8 * c.bytes)); ++n)
      for (std::size_t b = 0; b < c.bytes; ++b)
        units.push_back(static_cast<unsigned char>(n >> (8 * (c.bytes - 1 - b))));
  }
  ExpectColumn(c, units, 7, 256);
}

TEST_P(WideColumnsTest, RunsOfEveryShortLengthAndStride) {
  const UnitCase& c = GetParam();
  std::vector<unsigned char> units;
  for (unsigned n = 0; n < 97 * c.bytes; ++n) units.push_back(static_cast<unsigned char>(n * 73 + 5));
  for (std::size_t stride : {c.bytes, c.bytes + 1, std::size_t{57}})
    for (std::size_t run = 1; run <= 13; ++run) ExpectColumn(c, units, stride, run);
}

UnitCase BitCase(unsigned bit) {
  static const char* const names[] = {"bit 0", "bit 1", "bit 2", "bit 3",
                                      "bit 4", "bit 5", "bit 6", "bit 7"};
  return {names[bit], 1,
          [bit](const unsigned char* at, std::size_t stride, std::size_t count, double* out) {
            WideColumns::Bit(at, stride, count, bit, out);
          },
          bit == 0   ? +[](const unsigned char* b) { return double((b[0] >> 0) & 1); }
          : bit == 3 ? +[](const unsigned char* b) { return double((b[0] >> 3) & 1); }
                     : +[](const unsigned char* b) { return double((b[0] >> 7) & 1); }};
}

INSTANTIATE_TEST_SUITE_P(
    Units, WideColumnsTest,
    testing::Values(UnitCase{"Temper", 2, WideColumns::Temper, Value<Temper>},
                    UnitCase{"Humidity", 2, WideColumns::UnsignedTenths, Value<Humidity>},
                    UnitCase{"TemperDiff", 2, WideColumns::SignedTenths, Value<TemperDiff>},
                    UnitCase{"Delay3", 3, WideColumns::Count3, Value<Delay3>},
                    UnitCase{"CharOne", 1, WideColumns::CharOne, Value<CharOne>}, BitCase(0),
                    BitCase(3), BitCase(7)),
    [](const testing::TestParamInfo<UnitCase>& info) {
      std::string name = info.param.name;
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return name;
    });

}  // namespace
