/*
 * Packs parameter values into a frame of bytes and reads them back, whole or one parameter or
 * column at a time. A frame is every parameter's bytes in parameter order, then one shared bit
 * area holding every parameter's bits in the same order, rounded up to whole bytes. ToVUC writes
 * through each range object's EncodeInto, and FromVUC gathers each parameter into the layout its
 * Decode takes. FrameParDecoder fixes one parameter's offsets for many frames; FrameColumnsDecoder
 * sorts chosen columns by unit so their numbers are read straight from frames laid end to end,
 * through WideColumns when it is available.
 */
#include "foundation/catalogue/Frames.h"

#include <boost/lexical_cast.hpp>
#include <boost/numeric/conversion/cast.hpp>

#include <algorithm>
#include <compare>
#include <iterator>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "foundation/catalogue/WideColumns.h"
#include "foundation/values/ValueText.h"
#include "foundation/values/ValueTypes.h"

namespace PardeloStravon {

namespace {

// Rounds bits up to whole bytes: 0 gives 0, 8 gives 1, 9 gives 2.
unsigned BitAreaBytes(unsigned bits) { return (bits + 7) / 8; }


// Keeps, in their order, the parameters whose member flag returns true.
template <typename Flag>
InstrPars Select(const InstrPars& pars, Flag flag) {
  InstrPars out;
  for (const InstrParPure* p : pars)
    if ((p->*flag)()) out.push_back(p);
  return out;
}

// values is indexed like pars; a selected index past the end of values throws std::out_of_range
// from at.
template <typename Flag>
InstrParValues SelectValues(const InstrPars& pars, const InstrParValues& values, Flag flag) {
  InstrParValues out;
  for (std::size_t j = 0; j < pars.size(); ++j)
    if ((pars[j]->*flag)()) out.push_back(values.at(j));
  return out;
}

// The bytes of one parameter laid out as its type's Decode takes them: its
// byteSize bytes from byteOffset, then its bitCount bits from bit 0, taken
// from the bit area at bitArea from bit firstBit on. The frame holds them all
// (its length checked) and out has room for them.
void GatherPar(const unsigned char* frame, unsigned byteOffset, unsigned byteSize,
               unsigned bitArea, unsigned firstBit, unsigned bitCount, unsigned char* out) {
  for (unsigned k = 0; k < byteSize; ++k) out[k] = frame[byteOffset + k];
  // The bit bytes start at zero because the loop below only sets bits.
  for (unsigned k = byteSize; k < byteSize + BitAreaBytes(bitCount); ++k) out[k] = 0;
  // Bit n of the bit area goes to bit k of out's bit bytes: with firstBit 10 and bitCount 3, bits
  // 2 to 4 of byte bitArea + 1 become bits 0 to 2 of out[byteSize].
  for (unsigned k = 0; k < bitCount; ++k) {
    const unsigned n = firstBit + k;
    if ((frame[bitArea + n / 8] & (1u << (n % 8))) != 0)
      out[byteSize + k / 8] |= static_cast<unsigned char>(1u << (k % 8));
  }
}

// A unit type's number straight from the bytes its Decode takes, as its range
// object's ToDouble gives it for the decoded value, without a boost::any in
// between: for readers of many frames.
template <typename T>
inline double UnitNumber(const unsigned char* bytes) {
  if constexpr (std::is_same_v<T, bool>) {
    // A bool is true for any byte but 0.
    return bytes[0] != 0 ? 1.0 : 0.0;
  } else {
    T unit;
    std::copy(bytes, bytes + T::StoredBytes, unit.Bytes());
    return static_cast<double>(unit.Value());
  }
}

// RTTRXML is final: its ToDouble is its unit's number.
template <typename Unit, typename... Others>
FrameParDecoder::UnitNumber UnitNumberAmong(const RTTRange& type) {
  // The unit types are tried in the order listed; the first one that matches gives the reader.
  if (dynamic_cast<const RTTRXML<Unit>*>(&type) != nullptr) return &UnitNumber<Unit>;
  if constexpr (sizeof...(Others) > 0)
    return UnitNumberAmong<Others...>(type);
  else
    return nullptr;
}

// Null for a type that is none of the range objects of the unit types.
FrameParDecoder::UnitNumber UnitNumberOf(const RTTRange& type) {
  return UnitNumberAmong<Temper, Humidity, Pressure, Ethylene, TemperDiff, HumidityDiff,
                         PressureDiff, EthyleneDiff, bool, CharOne, Delay3, Dy3>(type);
}

// A frame shorter or longer than length throws std::range_error before any byte is read.
void CheckFrameLength(const VUC& frame, unsigned length) {
  if (frame.size() != length) throw std::range_error("In QZ::FromVUC(InstrPars& iP,const VUC& v)");
}

}  // namespace

unsigned ParsByteSize(const InstrPars& pars) {
  unsigned n = 0;
  for (const InstrParPure* p : pars) n += p->ParRange()->ByteSize();
  return n;
}

unsigned ParsBitCount(const InstrPars& pars) {
  unsigned n = 0;
  for (const InstrParPure* p : pars) n += p->ParRange()->BitCount();
  return n;
}

// Byte area, then bit area: parameters of 2 bytes, of 1 byte and 3 bits, and of one bit give 3 +
// BitAreaBytes(4) = 4 bytes.
unsigned FrameLength(const InstrPars& pars) {
  return ParsByteSize(pars) + BitAreaBytes(ParsBitCount(pars));
}

// bits grows by at most one byte per call, so n may lie at most one byte past its end, else at
// throws; false writes nothing.
void SetBit(VUC& bits, unsigned n, bool value) {
  if (bits.size() < n / 8 + 1) bits.push_back(0);
  if (value) bits.at(n / 8) |= static_cast<unsigned char>(1u << (n % 8));
}

InstrParValues DefaultValues(const InstrPars& pars) {
  InstrParValues values;
  values.reserve(pars.size());
  for (const InstrParPure* p : pars) values.push_back(p->ParRange()->DefaultValue());
  return values;
}

// o runs over the byte area and i over the bit area; each range object writes its bytes at o and
// its bits from bit i. values needs an element per parameter, else at throws.
VUC ToVUC(const InstrPars& pars, const InstrParValues& values) {
  unsigned byteSize = 0;
  unsigned bitCount = 0;
  for (const InstrParPure* p : pars) {
    byteSize += p->ParRange()->ByteSize();
    bitCount += p->ParRange()->BitCount();
  }
  // The whole frame at once, zeroed so that only set bits need writing.
  VUC frame(byteSize + BitAreaBytes(bitCount));
  unsigned char* const bitArea = frame.data() + byteSize;
  unsigned o = 0;
  unsigned i = 0;
  for (std::size_t j = 0; j < pars.size(); ++j) {
    const RTTRange& type = *pars[j]->ParRange();
    type.EncodeInto(values.at(j), frame.data() + o, bitArea, i);
    o += type.ByteSize();
    i += type.BitCount();
  }
  return frame;
}

void FromVUC(const InstrPars& pars, InstrParValues& values, const VUC& frame) {
  // The length is checked first, so GatherPar reads only inside the frame; values must already
  // hold an element per parameter.
  CheckFrameLength(frame, FrameLength(pars));
  const unsigned bitArea = ParsByteSize(pars);
  unsigned o = 0;
  unsigned i = 0;
  VUC scratch;
  for (std::size_t j = 0; j < pars.size(); ++j) {
    const RTTRange& type = *pars[j]->ParRange();
    const unsigned byteSize = type.ByteSize();
    const unsigned bitCount = type.BitCount();
    scratch.resize(byteSize + BitAreaBytes(bitCount));
    GatherPar(frame.data(), o, byteSize, bitArea, i, bitCount, scratch.data());
    o += byteSize;
    i += bitCount;
    type.Decode(scratch, values.at(j));
  }
}

InstrParValues FromVUC(const InstrPars& pars, const VUC& frame) {
  // Each slot starts at its parameter's default and is then decoded over.
  InstrParValues values = DefaultValues(pars);
  FromVUC(pars, values, frame);
  return values;
}

// Sums the offsets of the parameters before j once, so each frame costs only a gather and a
// decode; scratch_ and value_ are reused. pars.at(j) throws for j past the end.
FrameParDecoder::FrameParDecoder(const InstrPars& pars, std::size_t j)
    : type_(pars.at(j)->ParRange()),
      number_(UnitNumberOf(*type_)),
      frameLength_(FrameLength(pars)),
      byteOffset_(0),
      byteSize_(type_->ByteSize()),
      bitArea_(ParsByteSize(pars)),
      firstBit_(0),
      bitCount_(type_->BitCount()),
      scratch_(byteSize_ + BitAreaBytes(bitCount_)),
      value_(type_->DefaultValue()) {
  // With earlier parameters of 2 bytes and of 1 byte and 3 bits, j = 2 starts at byte 3 and bit 3
  // of the bit area.
  for (std::size_t k = 0; k < j; ++k) {
    byteOffset_ += pars[k]->ParRange()->ByteSize();
    firstBit_ += pars[k]->ParRange()->BitCount();
  }
}

void FrameParDecoder::Gather(const VUC& frame) {
  CheckFrameLength(frame, frameLength_);
  GatherPar(frame.data(), byteOffset_, byteSize_, bitArea_, firstBit_, bitCount_, scratch_.data());
}

// The reference is to value_, which the next Decode overwrites.
const boost::any& FrameParDecoder::Decode(const VUC& frame) {
  Gather(frame);
  type_->Decode(scratch_, value_);
  return value_;
}

double FrameParDecoder::ToDouble(const VUC& frame) {
  // A type without a unit reader is decoded whole and converted by its range object.
  if (number_ == nullptr) return type_->ToDouble(Decode(frame));
  CheckFrameLength(frame, frameLength_);
  // Without bits, the parameter's bytes stand in the frame as its Decode
  // takes them; a lone bit is the one byte GatherPar would make of it.
  if (bitCount_ == 0) return number_(frame.data() + byteOffset_);
  if (byteSize_ == 0 && bitCount_ == 1) {
    // The bit is shifted down to bit 0, giving the one byte GatherPar would build: firstBit 11
    // reads bit 3 of the bit area's second byte.
    const unsigned char bit = (frame[bitArea_ + firstBit_ / 8] >> (firstBit_ % 8)) & 1u;
    return number_(&bit);
  }
  Gather(frame);
  return number_(scratch_.data());
}

// Columns keep the order given, and a repeated index gives a repeated column.
FrameColumnsDecoder::FrameColumnsDecoder(const InstrPars& pars,
                                         const std::vector<std::size_t>& columns)
    : frameLength_(FrameLength(pars)) {
  const unsigned bitArea = ParsByteSize(pars);
  for (std::size_t j : columns) {
    const RTTRange& type = *pars.at(j)->ParRange();
    unsigned byteOffset = 0;
    unsigned firstBit = 0;
    for (std::size_t k = 0; k < j; ++k) {
      byteOffset += pars[k]->ParRange()->ByteSize();
      firstBit += pars[k]->ParRange()->BitCount();
    }
    // A parameter of only its unit's bytes, or of one bit, is read where it
    // stands; any other layout goes through its own decoder.
    const bool bytesOnly = type.BitCount() == 0;
    // at is the column's byte offset within a frame; a Bit column moves it into the bit area.
    Column column{Kind::Other, byteOffset, 0, 0};
    // A unit column needs exactly that unit's range object, the unit's stored byte count and no
    // bits, so its bytes stand in the frame as the unit stores them.
    const auto is = [&](auto unit) {
      using Unit = decltype(unit);
      return dynamic_cast<const RTTRXML<Unit>*>(&type) != nullptr &&
             type.ByteSize() == Unit::StoredBytes && bytesOnly;
    };
    // Several units share a kind, and each kind is later read through one unit: Humidity for every
    // Unsigned column, TemperDiff for every Signed one, Delay3 for Count3.
    if (is(Temper{}))
      column.kind = Kind::Temper;
    else if (is(Humidity{}) || is(Pressure{}) || is(Ethylene{}))
      column.kind = Kind::Unsigned;
    else if (is(TemperDiff{}) || is(HumidityDiff{}) || is(PressureDiff{}) || is(EthyleneDiff{}))
      column.kind = Kind::Signed;
    else if (is(Delay3{}) || is(Dy3{}))
      column.kind = Kind::Count3;
    else if (is(CharOne{}))
      column.kind = Kind::CharOne;
    else if (dynamic_cast<const RTTRXML<bool>*>(&type) != nullptr && type.ByteSize() == 0 &&
             type.BitCount() == 1) {
      column.kind = Kind::Bit;
      column.at = bitArea + firstBit / 8;
      column.bit = static_cast<unsigned char>(firstBit % 8);
    }
    if (column.kind == Kind::Other) {
      // other indexes others_, where the column's own FrameParDecoder is kept.
      column.other = static_cast<unsigned>(others_.size());
      others_.emplace_back(pars, j);
    }
    columns_.push_back(column);
  }
}

void FrameColumnsDecoder::ToDoubles(const VUC& frame, double* out) {
  CheckFrameLength(frame, frameLength_);
  ToDoubles(frame.data(), 1, out);
}

namespace {

// A unit's number as a type of its own, so that each column's loop has it
// inline.
template <typename Unit>
struct InlineUnitNumber {
  double operator()(const unsigned char* bytes) const { return UnitNumber<Unit>(bytes); }
};

// out[i] = number(frames + i * stride) for i below count.
template <typename Number>
void DecodeColumn(const unsigned char* frames, std::size_t stride, std::size_t count, double* out,
                  Number number) {
  for (std::size_t i = 0; i < count; ++i, frames += stride) out[i] = number(frames);
}

// The numbers of one column of count frames, read as a vector inserts them:
// each is decoded as it is constructed in place.
template <typename Number>
class ColumnNumbers {
 public:
  using iterator_category = std::random_access_iterator_tag;
  using value_type = double;
  using difference_type = std::ptrdiff_t;
  using pointer = const double*;
  using reference = double;

  ColumnNumbers() = default;
  ColumnNumbers(const unsigned char* at, std::size_t stride, std::ptrdiff_t i, Number number)
      : at_(at), stride_(stride), i_(i), number_(number) {}

  double operator*() const { return number_(at_ + i_ * static_cast<std::ptrdiff_t>(stride_)); }
  double operator[](difference_type n) const { return *(*this + n); }
  ColumnNumbers& operator++() { ++i_; return *this; }
  ColumnNumbers operator++(int) { ColumnNumbers t = *this; ++i_; return t; }
  ColumnNumbers& operator--() { --i_; return *this; }
  ColumnNumbers operator--(int) { ColumnNumbers t = *this; --i_; return t; }
  ColumnNumbers& operator+=(difference_type n) { i_ += n; return *this; }
  ColumnNumbers& operator-=(difference_type n) { i_ -= n; return *this; }
  friend ColumnNumbers operator+(ColumnNumbers a, difference_type n) { return a += n; }
  friend ColumnNumbers operator+(difference_type n, ColumnNumbers a) { return a += n; }
  friend ColumnNumbers operator-(ColumnNumbers a, difference_type n) { return a -= n; }
  friend difference_type operator-(const ColumnNumbers& a, const ColumnNumbers& b) { return a.i_ - b.i_; }
  // Only the index is compared, so both ends of a range must share at, stride and number.
  friend bool operator==(const ColumnNumbers& a, const ColumnNumbers& b) { return a.i_ == b.i_; }
  friend auto operator<=>(const ColumnNumbers& a, const ColumnNumbers& b) { return a.i_ <=> b.i_; }

 private:
  const unsigned char* at_ = nullptr;
  std::size_t stride_ = 0;
  std::ptrdiff_t i_ = 0;
  Number number_{};
};

template <typename Number>
void AppendColumn(const unsigned char* at, std::size_t stride, std::size_t count,
                  std::vector<double>& out, Number number) {
  // Being random access, the range lets insert take its length from last - first and grow the
  // vector once before decoding in place.
  out.insert(out.end(), ColumnNumbers<Number>(at, stride, 0, number),
             ColumnNumbers<Number>(at, stride, static_cast<std::ptrdiff_t>(count), number));
}

struct BitNumber {
  unsigned bit = 0;
  double operator()(const unsigned char* b) const { return static_cast<double>((*b >> bit) & 1u); }
};

}  // namespace

// False when WideColumns is not available or the column is Other; otherwise count numbers go to
// out, stepping one frame length per number.
bool FrameColumnsDecoder::DecodeWide(const Column& c, const unsigned char* at, std::size_t count,
                                     double* out) const {
  if (!WideColumns::Available()) return false;
  const std::size_t stride = frameLength_;
  switch (c.kind) {
    case Kind::Temper: WideColumns::Temper(at, stride, count, out); return true;
    case Kind::Unsigned: WideColumns::UnsignedTenths(at, stride, count, out); return true;
    case Kind::Signed: WideColumns::SignedTenths(at, stride, count, out); return true;
    case Kind::Count3: WideColumns::Count3(at, stride, count, out); return true;
    case Kind::CharOne: WideColumns::CharOne(at, stride, count, out); return true;
    case Kind::Bit: WideColumns::Bit(at, stride, count, c.bit, out); return true;
    case Kind::Other: return false;
  }
  return false;
}

void FrameColumnsDecoder::AppendTo(const unsigned char* frames, std::size_t count,
                                   std::vector<std::vector<double>>& series) const {
  // frames holds count frames laid end to end, frameLength_ bytes each; series[k] receives column
  // k's numbers and must exist for every column.
  const std::size_t stride = frameLength_;
  if (WideColumns::Available()) {
    // Decoded a few hundred at a time where they stay in the first cache,
    // then copied on: four at a time beats one at a time written in place.
    constexpr std::size_t Chunk = 256;
    double numbers[Chunk];
    for (std::size_t k = 0; k < columns_.size(); ++k) {
      std::vector<double>& out = series[k];
      // Grown as insert grows it, before any chunk: a failure leaves the
      // series as it was.
      if (out.capacity() - out.size() < count)
        out.reserve(std::max(out.size() + count, 2 * out.capacity()));
      // A count of 600 goes in chunks of 256, 256 and 88.
      for (std::size_t done = 0; done < count; done += Chunk) {
        const std::size_t n = std::min(Chunk, count - done);
        // An Other column cannot be read here and throws std::logic_error.
        if (!DecodeWide(columns_[k], frames + done * stride + columns_[k].at, n, numbers))
          throw std::logic_error("a column read through its own decoder");
        out.insert(out.end(), numbers, numbers + n);
      }
    }
    return;
  }
  for (std::size_t k = 0; k < columns_.size(); ++k) {
    const Column& c = columns_[k];
    const unsigned char* const at = frames + c.at;
    std::vector<double>& out = series[k];
    switch (c.kind) {
      case Kind::Temper: AppendColumn(at, stride, count, out, InlineUnitNumber<Temper>{}); break;
      case Kind::Unsigned: AppendColumn(at, stride, count, out, InlineUnitNumber<Humidity>{}); break;
      case Kind::Signed: AppendColumn(at, stride, count, out, InlineUnitNumber<TemperDiff>{}); break;
      case Kind::Count3: AppendColumn(at, stride, count, out, InlineUnitNumber<Delay3>{}); break;
      case Kind::CharOne: AppendColumn(at, stride, count, out, InlineUnitNumber<CharOne>{}); break;
      case Kind::Bit: AppendColumn(at, stride, count, out, BitNumber{c.bit}); break;
      case Kind::Other: throw std::logic_error("a column read through its own decoder");
    }
  }
}

// out receives the columns one after another, count numbers each, so it needs room for count times
// the number of columns.
void FrameColumnsDecoder::ToDoubles(const unsigned char* frames, std::size_t count, double* out) {
  const std::size_t stride = frameLength_;
  for (const Column& c : columns_) {
    const unsigned char* const at = frames + c.at;
    if (DecodeWide(c, at, count, out)) {
      out += count;
      continue;
    }
    switch (c.kind) {
      case Kind::Temper: DecodeColumn(at, stride, count, out, InlineUnitNumber<Temper>{}); break;
      case Kind::Unsigned:
        DecodeColumn(at, stride, count, out, InlineUnitNumber<Humidity>{});
        break;
      case Kind::Signed:
        DecodeColumn(at, stride, count, out, InlineUnitNumber<TemperDiff>{});
        break;
      case Kind::Count3: DecodeColumn(at, stride, count, out, InlineUnitNumber<Delay3>{}); break;
      case Kind::CharOne: DecodeColumn(at, stride, count, out, InlineUnitNumber<CharOne>{}); break;
      case Kind::Bit: {
        const unsigned bit = c.bit;
        DecodeColumn(at, stride, count, out, [bit](const unsigned char* b) {
          return static_cast<double>((*b >> bit) & 1u);
        });
        break;
      }
      case Kind::Other:
        for (std::size_t i = 0; i < count; ++i) {
          // Each frame is copied into scratch_ because the column's FrameParDecoder takes a whole
          // VUC and checks its length.
          scratch_.assign(frames + i * stride, frames + (i + 1) * stride);
          out[i] = others_[c.other].ToDouble(scratch_);
        }
        break;
    }
    out += count;
  }
}

// Returns the first nonzero value among alarm parameters, in parameter order, or 0 when there is
// none; a number outside int's range makes numeric_cast throw.
int AlarmCode(const InstrPars& pars, const InstrParValues& values) {
  for (std::size_t j = 0; j < pars.size(); ++j) {
    if (!pars[j]->ParIsAl()) continue;
    const int code = boost::numeric_cast<int>(pars[j]->ParRange()->ToDouble(values.at(j)));
    if (code != 0) return code;
  }
  return 0;
}

// Both keep the parameters' order, so their results line up with ReadableValues and
// SettableValues.
InstrPars ReadablePars(const InstrPars& pars) { return Select(pars, &InstrParPure::ParIsRead); }
InstrPars SettablePars(const InstrPars& pars) { return Select(pars, &InstrParPure::ParIsSet); }

InstrParValues ReadableValues(const InstrPars& pars, const InstrParValues& values) {
  return SelectValues(pars, values, &InstrParPure::ParIsRead);
}

InstrParValues SettableValues(const InstrPars& pars, const InstrParValues& values) {
  return SelectValues(pars, values, &InstrParPure::ParIsSet);
}

// The address is written as decimal text, 12 as L"12", and parsed into every network-address
// parameter through its range object; returns how many took it, 0 when none.
int SetNetAddress(const InstrPars& pars, InstrParValues& values, int address) {
  const std::wstring text = boost::lexical_cast<std::wstring>(address);
  int n = 0;
  for (std::size_t j = 0; j < pars.size(); ++j) {
    if (!pars[j]->ParIsMaNetAdd()) continue;
    TextToValue(*pars[j]->ParRange(), text, values.at(j));
    ++n;
  }
  return n;
}

}  // namespace PardeloStravon
