// Raw frames of the shipped catalogue's parameters.
#include <gtest/gtest.h>

#include <initializer_list>
#include <random>
#include <stdexcept>
#include <string>

#include "foundation/catalogue/Frames.h"
#include "foundation/catalogue/InstrTable.h"
#include "foundation/catalogue/ParamTable.h"
#include "foundation/core/TextConv.h"
#include "foundation/values/ValueText.h"
#include "tests/support/CatalogueFixture.h"

using namespace PardeloStravon;

namespace {

class Frames : public testing::Test {
 protected:
  // The shipped catalogue is loaded once for the whole suite. ParByKey, InstrByCode and the other
  // lookups depend on it.
  static void SetUpTestSuite() { TestSupport::LoadShippedCatalogue(); }

  // Definitions are looked up by key in the order given, and this order is the order the frame
  // lays the values out.
  static InstrPars Pars(std::initializer_list<const wchar_t*> keys) {
    InstrPars pars;
    for (const wchar_t* key : keys) pars.push_back(ParByKey(key));
    return pars;
  }

  // The values' texts, to compare values of any unit type.
  static std::vector<std::wstring> Texts(const InstrPars& pars, const InstrParValues& values) {
    std::vector<std::wstring> texts;
    for (std::size_t j = 0; j < pars.size(); ++j)
      texts.push_back(ValueToText(*pars[j]->ParRange(), values.at(j)));
    return texts;
  }
};

struct FrameCase {
  const char* name;
  InstrPars pars;
  InstrParValues values;
  VUC frame;
};

TEST_F(Frames, WorkedExample_EncodesAndDecodesBothWays) {
  // In the first case, the two value parameters fill the first four bytes, and the bits follow in
  // one byte. OUT_COOL true is bit 0, OUT_HEAT false is bit 1 and OUT_FAN true is bit 2, which
  // gives 0x05. In the nine-bit case, OUT_SCRUB is bit 8, so it sets bit 0 of a second bit byte,
  // 0x01.
  const FrameCase cases[] = {
      {"temperature, bit, humidity, two bits",
       Pars({L"T_ROOM", L"OUT_COOL", L"H_ROOM", L"OUT_HEAT", L"OUT_FAN"}),
       {Temper(20.0), true, Humidity(55.5), false, true},
       {0x02, 0xEE, 0x02, 0x2B, 0x05}},
      {"a byte first", Pars({L"ALM_MAIN", L"T_ROOM", L"OUT_COOL", L"H_ROOM", L"OUT_HEAT", L"OUT_FAN"}),
       {CharOne(7), Temper(20.0), true, Humidity(55.5), false, true},
       {0x07, 0x02, 0xEE, 0x02, 0x2B, 0x05}},
      {"nine bits over two bytes",
       Pars({L"T_ROOM", L"OUT_COOL", L"H_ROOM", L"OUT_HEAT", L"OUT_FAN", L"OUT_DEFROST", L"OUT_HUMID",
             L"OUT_DEHUM", L"OUT_ETH_INJ", L"OUT_VENT", L"OUT_SCRUB"}),
       {Temper(20.0), true, Humidity(55.5), false, true, false, false, false, false, false, true},
       {0x02, 0xEE, 0x02, 0x2B, 0x05, 0x01}},
      {"three-byte values and a duration",
       Pars({L"RUN_COOL", L"DEFROST_COUNT", L"DIFF_TEMP", L"DOOR_OPEN"}),
       {Delay3(86400), Dy3(16777215), TemperDiff(-0.1), true},
       {0x01, 0x51, 0x80, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Decoded values are compared through their texts, because boost::any has no equality.
    EXPECT_EQ(FrameLength(c.pars), c.frame.size());
    EXPECT_EQ(ToVUC(c.pars, c.values), c.frame);
    const InstrParValues decoded = FromVUC(c.pars, c.frame);
    EXPECT_EQ(Texts(c.pars, decoded), Texts(c.pars, c.values));
  }
}

TEST_F(Frames, SizesOfTheWorkedExample) {
  const InstrPars pars = Pars({L"T_ROOM", L"OUT_COOL", L"H_ROOM", L"OUT_HEAT", L"OUT_FAN"});
  // Four value bytes plus three bits rounded up to one byte gives a frame of 5 bytes.
  EXPECT_EQ(ParsByteSize(pars), 4u);
  EXPECT_EQ(ParsBitCount(pars), 3u);
  EXPECT_EQ(FrameLength(pars), 5u);
  EXPECT_EQ(FrameSize(pars), 5u);
}

TEST_F(Frames, SingleBit_OnlyBitZeroOfItsByteCounts) {
  const InstrPars pars = Pars({L"OUT_COOL"});
  // Only bit 0 is read. Both 0x03 and 0x01 decode to true, and 0xFE decodes to false because its
  // bit 0 is clear.
  EXPECT_EQ(ToVUC(pars, {true}), (VUC{0x01}));
  EXPECT_EQ(ToVUC(pars, {false}), (VUC{0x00}));
  InstrParValues values = DefaultValues(pars);
  FromVUC(pars, values, VUC{0x03});
  EXPECT_TRUE(boost::any_cast<bool>(values[0]));
  FromVUC(pars, values, VUC{0xFE});
  EXPECT_FALSE(boost::any_cast<bool>(values[0]));
}

TEST_F(Frames, SetBit_ExtendsTheAreaByOneByteAlsoForAFalseBit) {
  VUC bits;
  // The area grows to cover the byte of the bit index even when the bit written is false.
  SetBit(bits, 0, false);
  EXPECT_EQ(bits, (VUC{0x00}));
  SetBit(bits, 7, true);
  SetBit(bits, 8, false);
  SetBit(bits, 9, true);
  // Bit 7 sets 0x80 in byte 0. Writing bit 8 as false adds byte 1, and bit 9 then sets 0x02 in
  // that byte.
  EXPECT_EQ(bits, (VUC{0x80, 0x02}));
}

TEST_F(Frames, WrongLength_IsRefusedAndNoValueChanges) {
  const InstrPars pars = Pars({L"T_ROOM", L"OUT_COOL", L"H_ROOM", L"OUT_HEAT", L"OUT_FAN"});
  const InstrParValues before = {Temper(20.0), true, Humidity(55.5), false, true};
  // The frames tried are one byte short, one byte long, and empty, against a length of 5.
  const VUC frames[] = {{0x02, 0xEE, 0x02, 0x2B}, {0x02, 0xEE, 0x02, 0x2B, 0x05, 0x00}, {}};
  for (const VUC& frame : frames) {
    InstrParValues values = before;
    try {
      FromVUC(pars, values, frame);
      FAIL() << "a frame of " << frame.size() << " bytes was taken";
    } catch (const std::range_error& e) {
      EXPECT_STREQ(e.what(), "In QZ::FromVUC(InstrPars& iP,const VUC& v)");
    }
    // No value changed, so the length is checked before anything is written.
    EXPECT_EQ(Texts(pars, values), Texts(pars, before));
  }
}

TEST_F(Frames, ValuesShorterThanTheList_FailOutOfRange) {
  const InstrPars pars = Pars({L"T_ROOM", L"OUT_COOL"});
  // Too few values fail with out_of_range. A humidity given where T_ROOM stands fails the any_cast
  // instead.
  EXPECT_THROW(ToVUC(pars, {Temper(1.0)}), std::out_of_range);
  InstrParValues shorter = {Temper(1.0)};
  EXPECT_THROW(FromVUC(pars, shorter, VUC{0x02, 0xEE, 0x01}), std::out_of_range);
  EXPECT_THROW(ToVUC(pars, {Humidity(1.0), true}), boost::bad_any_cast);
}

TEST_F(Frames, EmptyList_HasEmptyFramesOnly) {
  const InstrPars none;
  EXPECT_EQ(FrameLength(none), 0u);
  EXPECT_TRUE(ToVUC(none, {}).empty());
  EXPECT_TRUE(FromVUC(none, VUC{}).empty());
  // With no parameters, only an empty frame is accepted; a single byte is already too long.
  EXPECT_THROW(FromVUC(none, VUC{0x00}), std::range_error);
}

TEST_F(Frames, DefaultValues_AreTheZeroBytesNotTheTableDefaults) {
  // DIFF_TEMP's row gives the default 1; the zero value is 0.
  const InstrPars pars = Pars({L"T_ROOM", L"DIFF_TEMP", L"OUT_COOL"});
  const InstrParValues values = DefaultValues(pars);
  // These are the texts the values decode to from zero bytes, not the table's defaults.
  EXPECT_EQ(Texts(pars, values), (std::vector<std::wstring>{L"-55", L"0", L"0"}));
  // Encoding the defaults gives back the all-zero frame of this list's five bytes.
  EXPECT_EQ(ToVUC(pars, values), (VUC{0x00, 0x00, 0x00, 0x00, 0x00}));
}

TEST_F(Frames, AlarmCode_IsTheFirstNonZeroAlarmValue) {
  const InstrPars alarms = Pars({L"T_ROOM", L"ALM_MAIN", L"ALM_AUX"});
  // Alarm codes are taken in list order. T_ROOM is no alarm, so its value never counts, and when
  // every alarm is zero the code is 0.
  const std::pair<InstrParValues, int> cases[] = {
      {{Temper(30.0), CharOne(0), CharOne(12)}, 12},
      {{Temper(30.0), CharOne(5), CharOne(12)}, 5},
      {{Temper(30.0), CharOne(0), CharOne(0)}, 0},
  };
  for (const auto& [values, code] : cases) EXPECT_EQ(AlarmCode(alarms, values), code);
  EXPECT_EQ(AlarmCode(Pars({L"T_ROOM"}), {Temper(30.0)}), 0);
}

TEST_F(Frames, AlarmCode_OfAShippedReading_NamesItsAlarmText) {
  // All readings of RC500 are defaults except ALM_AUX, so ALM_AUX decides the code.
  const Instr& rc = InstrByCode(L"RC500");
  const InstrPars readable = ReadablePars(rc.Pars());
  InstrParValues values = DefaultValues(readable);
  for (std::size_t j = 0; j < readable.size(); ++j)
    if (readable[j]->ParID() == L"ALM_AUX") values[j] = CharOne(3);
  const int code = AlarmCode(readable, values);
  EXPECT_EQ(code, 3);
  EXPECT_EQ(rc.AlarmText(code), L"High humidity");
}

TEST_F(Frames, SetNetAddress_WritesTheAddressThroughItsType) {
  const InstrPars pars = InstrByCode(L"TC100").Pars();
  InstrParValues values = DefaultValues(pars);
  const auto before = Texts(pars, values);
  // The return value is how many parameters were written. The test expects the text 44 for the
  // address 300, which is 300 − 256.
  EXPECT_EQ(SetNetAddress(pars, values, 300), 1);
  auto after = Texts(pars, values);
  for (std::size_t j = 0; j < pars.size(); ++j) {
    if (pars[j]->ParIsMaNetAdd())
      EXPECT_EQ(after[j], L"44");
    else
      EXPECT_EQ(after[j], before[j]) << ToNarrow(pars[j]->ParID());
  }
  const InstrPars readable = ReadablePars(pars);
  InstrParValues readings = DefaultValues(readable);
  // The readable list holds no address parameter, so nothing is written and every value keeps its
  // default.
  EXPECT_EQ(SetNetAddress(readable, readings, 5), 0);
  EXPECT_EQ(Texts(readable, readings), Texts(readable, DefaultValues(readable)));
}

TEST_F(Frames, Selections_KeepListOrderAndTheSameDefinitions) {
  const InstrPars pars = Pars({L"SP_TEMP", L"T_ROOM", L"SP_HUM", L"H_ROOM"});
  const InstrParValues values = {Temper(4.0), Temper(5.5), Humidity(90.0), Humidity(87.5)};
  // The selections keep list order and return the same definition pointers, not copies.
  EXPECT_EQ(ReadablePars(pars), (InstrPars{pars[1], pars[3]}));
  EXPECT_EQ(SettablePars(pars), (InstrPars{pars[0], pars[2]}));
  EXPECT_EQ(Texts(ReadablePars(pars), ReadableValues(pars, values)),
            (std::vector<std::wstring>{L"5.5", L"87.5"}));
  EXPECT_EQ(Texts(SettablePars(pars), SettableValues(pars, values)),
            (std::vector<std::wstring>{L"4", L"90"}));
}

// Every shipped type's frames carry their values both ways; the ripening
// controller's readings span several line blocks and a bit area of more
// than one byte.
TEST_F(Frames, ShippedTypes_FramesRoundTrip) {
  for (const std::wstring& code : InstrCodes()) {
    SCOPED_TRACE(ToNarrow(code));
    const InstrPars pars = InstrByCode(code).Pars();
    for (const InstrPars& frame : {ReadablePars(pars), SettablePars(pars)}) {
      InstrParValues values;
      // Every value is set to its parameter's maximum.
      for (const InstrParPure* p : frame) values.push_back(p->ParMax());
      const VUC bytes = ToVUC(frame, values);
      ASSERT_EQ(bytes.size(), FrameLength(frame));
      EXPECT_EQ(Texts(frame, FromVUC(frame, bytes)), Texts(frame, values));
    }
  }
  const InstrPars readings = ReadablePars(InstrByCode(L"RC500").Pars());
  // RC500's readings have more than eight bits, so their bit area takes at least two bytes.
  EXPECT_GE(FrameLength(readings), 46u);
  EXPECT_GT(ParsBitCount(readings), 8u);
}

// The encoder puts every value's bytes and bits back where the decoder took
// them: random frames (the bit area's unused tail clear) come back byte for
// byte, for every shipped list.
TEST_F(Frames, RandomFrames_ComeBackByteForByteThroughDecodeAndEncode) {
  // A fixed seed makes every run use the same frames, so a failure can be reproduced.
  std::mt19937 random(20261212);
  std::uniform_int_distribution<int> byte(0, 255);
  for (const std::wstring& code : InstrCodes()) {
    SCOPED_TRACE(ToNarrow(code));
    const InstrPars pars = InstrByCode(code).Pars();
    for (const InstrPars& list : {ReadablePars(pars), SettablePars(pars), pars}) {
      const unsigned bits = ParsBitCount(list);
      for (int round = 0; round < 50; ++round) {
        VUC frame(FrameLength(list));
        for (unsigned char& b : frame) b = static_cast<unsigned char>(byte(random));
        // Clears the unused high bits of the last byte, which the encoder writes as zero. For
        // example, 3 bits give the mask (1 << 3) − 1, which is 0x07. Nothing is masked when the
        // bit count is a multiple of 8.
        if (bits % 8 != 0) frame.back() &= static_cast<unsigned char>((1u << (bits % 8)) - 1);
        ASSERT_EQ(ToVUC(list, FromVUC(list, frame)), frame) << "round " << round;
      }
    }
  }
}

// The single-parameter decoder reads each parameter where FromVUC reads it:
// random frames, so every byte and bit position of every shipped list meets
// values other than zero and the maximum.
TEST_F(Frames, SingleAndColumnDecoders_DecodeEachParameterAsFromVUC) {
  std::mt19937 random(20261211);
  std::uniform_int_distribution<int> byte(0, 255);
  for (const std::wstring& code : InstrCodes()) {
    SCOPED_TRACE(ToNarrow(code));
    const InstrPars pars = InstrByCode(code).Pars();
    for (const InstrPars& list : {ReadablePars(pars), SettablePars(pars), pars}) {
      std::vector<FrameParDecoder> decoders;
      // There is one single-parameter decoder for each position of the list.
      for (std::size_t j = 0; j < list.size(); ++j) decoders.emplace_back(list, j);
      // Every parameter backwards, and every third one, decoded together.
      std::vector<std::size_t> backwards(list.size());
      for (std::size_t j = 0; j < list.size(); ++j) backwards[j] = list.size() - 1 - j;
      std::vector<std::size_t> third;
      for (std::size_t j = 0; j < list.size(); j += 3) third.push_back(j);
      // The "all" decoder takes every parameter in reverse order, so column k holds parameter size
      // − 1 − k. The "some" decoder takes positions 0, 3, 6 and so on.
      FrameColumnsDecoder all(list, backwards);
      FrameColumnsDecoder some(list, third);
      // The rounds' frames one after another, and each one's numbers.
      constexpr int Rounds = 50;
      VUC frames;
      // The expected numbers are stored column by column: column k's round r sits at k × Rounds +
      // r.
      std::vector<double> expected(list.size() * Rounds);
      for (int round = 0; round < Rounds; ++round) {
        VUC frame(FrameLength(list));
        // Bit tails are not masked here, because this test only decodes.
        for (unsigned char& b : frame) b = static_cast<unsigned char>(byte(random));
        frames.insert(frames.end(), frame.begin(), frame.end());
        const InstrParValues whole = FromVUC(list, frame);
        std::vector<double> allNumbers(all.Size());
        std::vector<double> someNumbers(some.Size());
        all.ToDoubles(frame, allNumbers.data());
        some.ToDoubles(frame, someNumbers.data());
        for (std::size_t k = 0; k < allNumbers.size(); ++k)
          expected[k * Rounds + round] = allNumbers[k];
        for (std::size_t j = 0; j < list.size(); ++j) {
          const RTTRange& range = *list[j]->ParRange();
          ASSERT_EQ(ValueToText(range, decoders[j].Decode(frame)), ValueToText(range, whole[j]))
              << "parameter " << j << " of " << list.size();
          const double number = range.ToDouble(whole[j]);
          ASSERT_EQ(decoders[j].ToDouble(frame), number);
          // To the last bit: the graph compares recorded values exactly.
          ASSERT_EQ(allNumbers[list.size() - 1 - j], number) << "parameter " << j;
          if (j % 3 == 0) ASSERT_EQ(someNumbers[j / 3], number) << "parameter " << j;
        }
      }
      // All frames at once, a column at a time: each frame's own numbers,
      // none taken from a neighbour.
      std::vector<double> together(list.size() * Rounds, -1);
      // Decoding all concatenated frames at once must fill the same column-by-column layout as
      // decoding them frame by frame.
      all.ToDoubles(frames.data(), Rounds, together.data());
      ASSERT_EQ(together, expected);
      // The same appended to series that already hold a value, each column
      // to its own series, in two runs of frames.
      if (all.MayThrow()) continue;
      // Each series starts with a −7, so the check proves that AppendTo appends rather than
      // overwrites. The second run starts Rounds / 2 frames into the bytes.
      std::vector<std::vector<double>> series(all.Size(), std::vector<double>{-7.0});
      all.AppendTo(frames.data(), Rounds / 2, series);
      all.AppendTo(frames.data() + Rounds / 2 * FrameLength(list), Rounds - Rounds / 2, series);
      for (std::size_t k = 0; k < series.size(); ++k) {
        std::vector<double> column{-7.0};
        column.insert(column.end(), expected.begin() + k * Rounds, expected.begin() + (k + 1) * Rounds);
        ASSERT_EQ(series[k], column) << "column " << k;
      }
    }
  }
}

TEST_F(Frames, SingleAndColumnDecoders_RefuseWrongLengthsAndPositions) {
  const InstrPars pars = Pars({L"T_ROOM", L"OUT_COOL", L"H_ROOM", L"OUT_HEAT", L"OUT_FAN"});
  // This is OUT_FAN, at index 4, and the frame length is 5.
  FrameParDecoder last(pars, pars.size() - 1);
  for (std::size_t length : {0u, 4u, 6u})
    EXPECT_THROW(last.Decode(VUC(length, 0xFF)), std::range_error) << length;
  // OUT_FAN is bit 2 of 0x05, which is set, so it decodes as 1.0.
  EXPECT_EQ(last.ToDouble({0x02, 0xEE, 0x02, 0x2B, 0x05}), 1.0);
  EXPECT_THROW(FrameParDecoder(pars, pars.size()), std::out_of_range);

  // numbers[0] takes OUT_FAN and numbers[1] takes T_ROOM, in the order of the positions given.
  FrameColumnsDecoder columns(pars, {4, 0});
  double numbers[2] = {-1, -1};
  for (std::size_t length : {0u, 4u, 6u}) {
    EXPECT_THROW(columns.ToDoubles(VUC(length, 0xFF), numbers), std::range_error) << length;
    EXPECT_EQ(numbers[0], -1) << "nothing written before the length is checked";
  }
  columns.ToDoubles({0x02, 0xEE, 0x02, 0x2B, 0x05}, numbers);
  EXPECT_EQ(numbers[0], 1.0);
  EXPECT_EQ(numbers[1], 20.0);
  EXPECT_THROW(FrameColumnsDecoder(pars, {0, pars.size()}), std::out_of_range);
}

}  // namespace
