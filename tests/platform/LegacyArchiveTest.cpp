/*
 * Checks LegacyArchive both ways: a default-built archive is filled with WriteWideString,
 * WriteNarrowString and operator<<, its Bytes() are compared with exact expected bytes, and an
 * archive built from bytes reads them back with ReadString and operator>>. ReadString takes either
 * string form, so both are read with the same call. Bad input must throw LegacyArchiveError.
 */
#include <gtest/gtest.h>

#include "platform/LegacyArchive.h"

using Platform::LegacyArchive;
using Platform::LegacyArchiveError;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Clamped to the size, so an output shorter than expected compares unequal instead of reading past
// its end.
Bytes Head(const Bytes& b, std::size_t n) { return Bytes(b.begin(), b.begin() + std::min(n, b.size())); }

struct StringCase {
  std::size_t length;
  Bytes wideHead;    // marker and length prefix of the wide form
  Bytes narrowHead;  // length prefix of the narrow form
};

// The lengths sit where the head changes size, between 254 and 255 and between 65533 and 65534, as
// the head sizes of 4, 6 and 10 bytes show.
const StringCase stringCases[] = {
    {0, {0xFF, 0xFE, 0xFF, 0x00}, {0x00}},
    {254, {0xFF, 0xFE, 0xFF, 0xFE}, {0xFE}},
    {255, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0x00}, {0xFF, 0xFF, 0x00}},
    {65533, {0xFF, 0xFE, 0xFF, 0xFF, 0xFD, 0xFF}, {0xFF, 0xFD, 0xFF}},
    {65534, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00},
     {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
    {70000, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00},
     {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
};

}  // namespace

TEST(LegacyArchive, StringsOfEveryLengthClass_HaveTheFrameworkPrefixesAndRoundTrip) {
  for (const StringCase& c : stringCases) {
    SCOPED_TRACE(c.length);
    // Each unit is U+20AC, whose high and low bytes differ, so a swapped byte order shows.
    std::u16string wide(c.length, u'\x20AC');
    LegacyArchive w;
    w.WriteWideString(wide);
    EXPECT_EQ(Head(w.Bytes(), c.wideHead.size()), c.wideHead);
    // Two bytes per unit after the head, e.g. 254 units give 4 + 508 = 512 bytes.
    ASSERT_EQ(w.Bytes().size(), c.wideHead.size() + 2 * c.length);
    if (c.length) {
      EXPECT_EQ(w.Bytes()[c.wideHead.size()], 0xAC);
      EXPECT_EQ(w.Bytes()[c.wideHead.size() + 1], 0x20);
    }
    LegacyArchive r(w.Bytes());
    EXPECT_EQ(r.ReadString(), wide);
    // Zero remaining means the reader consumed exactly the head and the text.
    EXPECT_EQ(r.Remaining(), 0u);

    std::string narrow(c.length, '\xE9');
    LegacyArchive wn;
    wn.WriteNarrowString(narrow);
    EXPECT_EQ(Head(wn.Bytes(), c.narrowHead.size()), c.narrowHead);
    // One byte per character in the narrow form.
    ASSERT_EQ(wn.Bytes().size(), c.narrowHead.size() + c.length);
    LegacyArchive rn(wn.Bytes());
    // Narrow characters are widened as Latin-1.
    EXPECT_EQ(rn.ReadString(), std::u16string(c.length, u'\xE9'));
  }
}

// Distinct code units, high and low bytes apart and surrogates among them,
// keep their order and byte order, and the field after a string reads where
// it lies.
TEST(LegacyArchive, TextsOfDistinctUnits_KeepOrderAndByteOrderAndTheNextFieldFollows) {
  const std::u16string wide = {u'A', u'\x00FF', u'\xFF00', u'\x20AC', u'\xD83D', u'\xDE00', u'\0', u'z'};
  LegacyArchive w;
  w.WriteWideString(wide);
  w << std::uint16_t{0xBEEF};
  // Each unit follows the head low byte first, e.g. U+FF00 as 00 FF; the surrogates stay separate
  // units and the zero unit does not end the string, so the count is 8 and 0xBEEF follows as EF
  // BE.
  const Bytes expected = {0xFF, 0xFE, 0xFF, 0x08, 0x41, 0x00, 0xFF, 0x00, 0x00, 0xFF, 0xAC, 0x20,
                          0x3D, 0xD8, 0x00, 0xDE, 0x00, 0x00, 0x7A, 0x00, 0xEF, 0xBE};
  EXPECT_EQ(w.Bytes(), expected);
  LegacyArchive r(w.Bytes());
  EXPECT_EQ(r.ReadString(), wide);
  std::uint16_t after = 0;
  r >> after;
  EXPECT_EQ(after, 0xBEEF);

  // A narrow string of four bytes, one of them zero, then a separate byte that must read as 0x07.
  LegacyArchive rn(Bytes{0x04, 0x41, 0xE9, 0x00, 0xFF, 0x07});
  EXPECT_EQ(rn.ReadString(), (std::u16string{u'A', u'\xE9', u'\0', u'\xFF'}));
  std::uint8_t next = 0;
  rn >> next;
  EXPECT_EQ(next, 0x07);
}

TEST(LegacyArchive, FixedWidthFields_AreLittleEndian) {
  LegacyArchive w;
  // long and unsigned long take four bytes each, as do the int32 and the float; each bool and the
  // uint8 take one.
  w << std::int32_t(-2) << std::uint32_t(0x01020304u) << 7L << 0xFFFFFFFFul << true << false
    << 0.5f << std::uint16_t(0xBEEF) << std::uint8_t(9);
  const Bytes expected = {0xFE, 0xFF, 0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01, 0x07, 0, 0, 0,
                          0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x00, 0x3F,
                          0xEF, 0xBE, 0x09};
  EXPECT_EQ(w.Bytes(), expected);

  LegacyArchive r(expected);
  std::int32_t i;
  std::uint32_t u;
  long l;
  unsigned long ul;
  bool t, f;
  float fl;
  std::uint16_t s;
  std::uint8_t b;
  r >> i >> u >> l >> ul >> t >> f >> fl >> s >> b;
  EXPECT_EQ(i, -2);
  EXPECT_EQ(u, 0x01020304u);
  EXPECT_EQ(l, 7);
  EXPECT_EQ(ul, 0xFFFFFFFFul);
  EXPECT_TRUE(t);
  EXPECT_FALSE(f);
  EXPECT_EQ(fl, 0.5f);
  EXPECT_EQ(s, 0xBEEF);
  EXPECT_EQ(b, 9);
}

TEST(LegacyArchive, AnyNonZeroByte_ReadsAsTrue) {
  LegacyArchive r(Bytes{0x02});
  bool v = false;
  r >> v;
  EXPECT_TRUE(v);
}

// Each lying case claims more than the bytes hold, and the message must say so with the word only.
// Only LegacyArchiveError is caught, so any other exception, as from a huge allocation, fails the
// test.
TEST(LegacyArchive, TruncatedOrLyingInput_FailsClearlyWithoutAllocating) {
  const Bytes cases[] = {
      {},                                            // nothing where an int is due
      {0x01, 0x02},                                  // half an int
      {0xFF, 0xFE, 0xFF, 0x05, 0x41, 0x00},          // wide string of 5 with 1 unit
      {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},    // narrow length 2^31-1, no text
      {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // wide length 2^32-1
  };
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    SCOPED_TRACE(k);
    LegacyArchive r(cases[k]);
    // The first two cases are too short for a four-byte int.
    if (k < 2) {
      std::int32_t v;
      EXPECT_THROW(r >> v, LegacyArchiveError);
    } else {
      try {
        r.ReadString();
        FAIL() << "a lying length was accepted";
      } catch (const LegacyArchiveError& e) {
        EXPECT_NE(std::string(e.what()).find("only"), std::string::npos) << e.what();
      }
    }
  }
}

TEST(LegacyArchive, ValuesTooWideForFourBytes_AreRefused) {
  LegacyArchive w;
  // 2^40 does not fit in four bytes; the write is refused and leaves the archive empty.
  EXPECT_THROW(w << (1L << 40), LegacyArchiveError);
  EXPECT_TRUE(w.Bytes().empty());
}
