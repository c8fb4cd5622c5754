/*
 * Checks the runtime value types that hold a unit or bool in a boost::any: the ranges RTTRXML<T>
 * with their bounds and default, and the plain RTP<T>. The tests go through the RTTypePure and
 * RTTRange interfaces for byte and bit sizes, default values, encoding and decoding, printing,
 * reading and conversion to double. They fix what happens when the bytes have the wrong size or
 * the any holds another type or nothing: the call throws and leaves the value and its output
 * untouched. They also check how a Delay3 range is recognised.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "foundation/values/ValueTypes.h"

using namespace PardeloStravon;

namespace {

// Encodes through the base interface, as callers holding only an RTTypePure do.
VUC Bytes(const RTTypePure& type, const boost::any& value) { return type.Encode(value); }

}  // namespace

TEST(ValueTypes, EachRange_SizesAndZeroValueFollowItsUnit) {
  const struct {
    const char* what;
    std::shared_ptr<RTTRange> range;
    unsigned bytes;
    unsigned bits;
    VUC zero;
    double number;
  } cases[] = {
      {"Temper", std::make_shared<RTTRXML<Temper>>(Temper(-55), Temper(145), Temper(-55)), 2, 0, {0, 0}, -55.0},
      {"TemperDiff", std::make_shared<RTTRXML<TemperDiff>>(TemperDiff(-200), TemperDiff(200), TemperDiff(0)), 2, 0, {0, 0}, 0.0},
      {"Humidity", std::make_shared<RTTRXML<Humidity>>(Humidity(0), Humidity(100), Humidity(0)), 2, 0, {0, 0}, 0.0},
      {"HumidityDiff", std::make_shared<RTTRXML<HumidityDiff>>(HumidityDiff(-100), HumidityDiff(100), HumidityDiff(0)), 2, 0, {0, 0}, 0.0},
      {"Pressure", std::make_shared<RTTRXML<Pressure>>(Pressure(0), Pressure(30), Pressure(0)), 2, 0, {0, 0}, 0.0},
      {"PressureDiff", std::make_shared<RTTRXML<PressureDiff>>(PressureDiff(-30), PressureDiff(30), PressureDiff(0)), 2, 0, {0, 0}, 0.0},
      {"Ethylene", std::make_shared<RTTRXML<Ethylene>>(Ethylene(0), Ethylene(100), Ethylene(0)), 2, 0, {0, 0}, 0.0},
      {"EthyleneDiff", std::make_shared<RTTRXML<EthyleneDiff>>(EthyleneDiff(-100), EthyleneDiff(100), EthyleneDiff(0)), 2, 0, {0, 0}, 0.0},
      {"Delay3", std::make_shared<RTTRXML<Delay3>>(Delay3(0), Delay3(16777215), Delay3(0)), 3, 0, {0, 0, 0}, 0.0},
      {"Dy3", std::make_shared<RTTRXML<Dy3>>(Dy3(0), Dy3(16777215), Dy3(0)), 3, 0, {0, 0, 0}, 0.0},
      {"CharOne", std::make_shared<RTTRXML<CharOne>>(CharOne(0), CharOne(255), CharOne(0)), 1, 0, {0}, 0.0},
      {"bool", std::make_shared<RTTRXML<bool>>(false, true, false), 0, 1, {0}, 0.0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.range->ByteSize(), c.bytes) << c.what;
    EXPECT_EQ(c.range->BitCount(), c.bits) << c.what;
    const boost::any zero = c.range->DefaultValue();
    EXPECT_EQ(Bytes(*c.range, zero), c.zero) << c.what;
    EXPECT_EQ(c.range->ToDouble(zero), c.number) << c.what;
    // Decoding the bytes of the bounds gives the bounds back, bit for bit.
    for (const boost::any& bound : {c.range->Min(), c.range->Max(), c.range->Dft()}) {
      boost::any decoded = c.range->DefaultValue();
      c.range->Decode(Bytes(*c.range, bound), decoded);
      EXPECT_EQ(Bytes(*c.range, decoded), Bytes(*c.range, bound)) << c.what;
    }
  }
}

TEST(ValueTypes, RangeBounds_HoldTheirEncodedBytes) {
  const RTTRXML<Temper> range(Temper(-55), Temper(145), Temper(-55));
  EXPECT_EQ(Bytes(range, range.Min()), (VUC{0x00, 0x00}));
  // 145 is (145 + 55) * 10 = 2000 tenths above Temper's zero word, that is 0x07D0.
  EXPECT_EQ(Bytes(range, range.Max()), (VUC{0x07, 0xD0}));
  EXPECT_EQ(Bytes(range, range.Dft()), (VUC{0x00, 0x00}));
  EXPECT_EQ(boost::any_cast<Temper>(range.Max()).Value(), 145.0);
}

TEST(ValueTypes, BoolValue_IsOneByteHoldingBitZero) {
  const RTP<bool> type;
  EXPECT_EQ(type.Encode(boost::any(true)), (VUC{0x01}));
  boost::any value = true;
  type.Decode(VUC{0x00}, value);
  EXPECT_FALSE(boost::any_cast<bool>(value));
  type.Decode(VUC{0x01}, value);
  EXPECT_TRUE(boost::any_cast<bool>(value));
  EXPECT_EQ(type.ToDouble(value), 1.0);
}

TEST(ValueTypes, DecodeOfWrongSizedBytes_ThrowsAndKeepsTheValue) {
  const struct {
    const char* what;
    std::shared_ptr<RTTypePure> type;
    boost::any value;
    VUC bytes;
  } cases[] = {
      {"Temper from 3 bytes", std::make_shared<RTP<Temper>>(), Temper(20.0), {0x01, 0x02, 0x03}},
      {"Humidity from 1 byte", std::make_shared<RTP<Humidity>>(), Humidity(50.0), {0x01}},
      {"Delay3 from 2 bytes", std::make_shared<RTP<Delay3>>(), Delay3(86400), {0x01, 0x02}},
      {"CharOne from nothing", std::make_shared<RTP<CharOne>>(), CharOne(9), {}},
      {"bool from 2 bytes", std::make_shared<RTP<bool>>(), true, {0x00, 0x00}},
  };
  // Each case is copied because Decode writes into the any, and the table itself is const.
  for (auto c : cases) {
    const VUC before = c.type->Encode(c.value);
    try {
      c.type->Decode(c.bytes, c.value);
      ADD_FAILURE() << c.what << " did not throw";
    } catch (const std::range_error& e) {
      // The size check fails with this exact message, and the value keeps its bytes from before
      // the call.
      EXPECT_STREQ(e.what(), "In UVector2Struct") << c.what;
    }
    EXPECT_EQ(c.type->Encode(c.value), before) << c.what;
  }
}

TEST(ValueTypes, ValueOfAnotherUnit_FailsEveryValueOperationAndChangesNothing) {
  const RTTRXML<Temper> range(Temper(-55), Temper(145), Temper(-55));
  // Both a value of another unit and an empty any are tried against every operation of a Temper
  // range.
  for (boost::any value : {boost::any(Humidity(12.5)), boost::any()}) {
    std::wostringstream os;
    std::wistringstream is(L"20");
    EXPECT_THROW(range.Encode(value), boost::bad_any_cast);
    // The third byte lies outside the span given to EncodeInto and guards against a write past it;
    // the A5 bytes show that nothing inside was written either.
    unsigned char frame[3] = {0xA5, 0xA5, 0x00};
    EXPECT_THROW(range.EncodeInto(value, frame, frame + 2, 0), boost::bad_any_cast);
    EXPECT_EQ(VUC(frame, frame + 3), (VUC{0xA5, 0xA5, 0x00}));
    EXPECT_THROW(range.Decode(VUC{0x02, 0xEE}, value), boost::bad_any_cast);
    EXPECT_THROW(range.Print(os, value), boost::bad_any_cast);
    EXPECT_THROW(range.Read(is, value), boost::bad_any_cast);
    EXPECT_THROW(range.ToDouble(value), boost::bad_any_cast);
    // Print throws before writing any text to the stream.
    EXPECT_TRUE(os.str().empty());
    if (!value.empty()) {
      EXPECT_EQ(boost::any_cast<Humidity>(value).Value(), 12.5);
    }
  }
  // A Humidity through a Temper type, though both are two bytes.
  EXPECT_THROW(RTP<Temper>().Encode(boost::any(Humidity(1.0))), boost::bad_any_cast);
}

// Dy3 has the same three bytes as Delay3 and a plain RTP<Delay3> is no range, so neither of them
// counts.
TEST(ValueTypes, Delay3Range_IsToldByItsClassNotByItsBytes) {
  EXPECT_TRUE(IsDelay3Range(RTTRXML<Delay3>(Delay3(0), Delay3(1), Delay3(0))));
  EXPECT_FALSE(IsDelay3Range(RTTRXML<Dy3>(Dy3(0), Dy3(1), Dy3(0))));
  EXPECT_FALSE(IsDelay3Range(RTP<Delay3>()));
  EXPECT_FALSE(IsDelay3Range(RTTRXML<Temper>(Temper(0), Temper(1), Temper(0))));
}
