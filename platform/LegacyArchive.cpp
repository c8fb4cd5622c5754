/*
 * Implements LegacyArchive over one byte buffer. A storing archive appends to bytes_, and a
 * loading archive reads from bytes_ at pos_. Every fixed-width operator goes through PutLittle or
 * GetLittle and so through WriteBytes or ReadBytes, which is where the mode check and the bounds
 * check happen. Strings carry a length prefix of 1, 3 or 7 bytes, and wide strings add the FF FE
 * FF marker first. ReadWholeFile and WriteWholeFile move whole buffers between a file and an
 * archive.
 */
#include "platform/LegacyArchive.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

namespace Platform {
namespace {

// Byte i holds bits 8i to 8i+7 of v, so the uint16_t 0x1234 is written as 34 12.
template <typename U>
void PutLittle(LegacyArchive& ar, U v) {
  std::uint8_t b[sizeof(U)];
  for (std::size_t i = 0; i < sizeof(U); ++i) b[i] = static_cast<std::uint8_t>(v >> (8 * i));
  ar.WriteBytes(b, sizeof(U));
}

template <typename U>
U GetLittle(LegacyArchive& ar) {
  // ReadBytes throws before the loop if fewer than sizeof(U) bytes are left, so b is always fully
  // set.
  std::uint8_t b[sizeof(U)];
  ar.ReadBytes(b, sizeof(U));
  U v = 0;
  // Each byte is ORed back at its own bit position: 34 12 becomes 0x1234.
  for (std::size_t i = 0; i < sizeof(U); ++i) v |= static_cast<U>(static_cast<U>(b[i]) << (8 * i));
  return v;
}

}  // namespace

LegacyArchive::LegacyArchive() : storing_(true) {}

LegacyArchive::LegacyArchive(std::vector<std::uint8_t> bytes)
    : storing_(false), bytes_(std::move(bytes)) {}

void LegacyArchive::Require(std::size_t count, const char* what) const {
  // pos_ never passes bytes_.size(), because ReadBytes checks before it advances. So Remaining()
  // cannot wrap, and the message gives the real offset.
  if (count > Remaining()) {
    throw LegacyArchiveError("Legacy archive: " + std::string(what) + " needs " +
                             std::to_string(count) + " bytes at offset " + std::to_string(pos_) +
                             ", but only " + std::to_string(Remaining()) + " are left");
  }
}

void LegacyArchive::WriteBytes(const std::uint8_t* data, std::size_t count) {
  if (!storing_) throw LegacyArchiveError("Legacy archive: write to an archive opened for loading");
  bytes_.insert(bytes_.end(), data, data + count);
}

void LegacyArchive::ReadBytes(std::uint8_t* data, std::size_t count) {
  if (storing_) throw LegacyArchiveError("Legacy archive: read from an archive opened for storing");
  // The check comes before the copy, so a truncated file throws instead of reading past the end,
  // and pos_ stays where it was. A zero count skips memcpy, so data may then be null.
  Require(count, "a field");
  if (count) std::memcpy(data, bytes_.data() + pos_, count);
  pos_ += count;
}

void LegacyArchive::WriteStringLength(std::size_t length) {
  // 0xFF, 0xFFFE and 0xFFFF are escapes, so a length uses the shortest form that cannot be
  // mistaken for one. For example, 300 is written FF 2C 01, and 255 is written FF FF 00.
  if (length < 0xFF) {
    *this << static_cast<std::uint8_t>(length);
  } else if (length < 0xFFFE) {
    *this << static_cast<std::uint8_t>(0xFF) << static_cast<std::uint16_t>(length);
  } else {
    if (length > std::numeric_limits<std::uint32_t>::max())
      throw LegacyArchiveError("Legacy archive: string too long to store");
    *this << static_cast<std::uint8_t>(0xFF) << static_cast<std::uint16_t>(0xFFFF)
          << static_cast<std::uint32_t>(length);
  }
}

// The marker writes go through WriteBytes, so a loading archive throws before the resize below.
void LegacyArchive::WriteWideString(const std::u16string& text) {
  *this << static_cast<std::uint8_t>(0xFF) << static_cast<std::uint16_t>(0xFFFE);
  WriteStringLength(text.size());
  // The whole text in one piece, each code unit little-endian.
  const std::size_t at = bytes_.size();
  // A single resize, with code units written in place, avoids one append per character.
  bytes_.resize(at + 2 * text.size());
  std::uint8_t* out = bytes_.data() + at;
  for (char16_t u : text) {
    *out++ = static_cast<std::uint8_t>(u & 0xFF);
    *out++ = static_cast<std::uint8_t>(u >> 8);
  }
}

void LegacyArchive::WriteNarrowString(const std::string& text) {
  WriteStringLength(text.size());
  WriteBytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

// Mirrors WriteStringLength. A 16-bit value of 0xFFFE is the wide marker, after which the prefix
// starts again from one byte. For example, FF FE FF 05 reads as wide with length 5, and 05 reads
// as narrow with length 5.
std::uint32_t LegacyArchive::ReadStringLength(bool& wide) {
  wide = false;
  std::uint8_t b = 0;
  *this >> b;
  if (b < 0xFF) return b;
  std::uint16_t w = 0;
  *this >> w;
  if (w == 0xFFFE) {
    wide = true;
    *this >> b;
    if (b < 0xFF) return b;
    *this >> w;
  }
  if (w < 0xFFFF) return w;
  std::uint32_t d = 0;
  *this >> d;
  return d;
}

std::u16string LegacyArchive::ReadString() {
  bool wide = false;
  const std::uint32_t length = ReadStringLength(wide);
  const std::size_t unit = wide ? 2 : 1;
  // Dividing Remaining() by the unit avoids multiplying first. The check is a strict test for too
  // few bytes, so when it holds, Require always throws with its message before the string is
  // allocated.
  if (length > Remaining() / unit) Require(std::size_t(length) * unit, "a string");
  // The whole text at once: its bytes are known to be there.
  std::u16string text(length, u'\0');
  const std::uint8_t* in = bytes_.data() + pos_;
  if (wide) {
    for (std::uint32_t i = 0; i < length; ++i)
      text[i] = static_cast<char16_t>(in[2 * i] | (in[2 * i + 1] << 8));
  } else {
    for (std::uint32_t i = 0; i < length; ++i) text[i] = static_cast<char16_t>(in[i]);
  }
  pos_ += std::size_t(length) * unit;
  return text;
}

LegacyArchive& operator<<(LegacyArchive& ar, std::int32_t v) {
  PutLittle(ar, static_cast<std::uint32_t>(v));
  return ar;
}
LegacyArchive& operator<<(LegacyArchive& ar, std::uint32_t v) {
  PutLittle(ar, v);
  return ar;
}
// long can be wider than the format's 4 bytes, so out-of-range values throw instead of being
// truncated.
LegacyArchive& operator<<(LegacyArchive& ar, long v) {
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
    throw LegacyArchiveError("Legacy archive: " + std::to_string(v) + " does not fit in 4 bytes");
  return ar << static_cast<std::int32_t>(v);
}
LegacyArchive& operator<<(LegacyArchive& ar, unsigned long v) {
  if (v > std::numeric_limits<std::uint32_t>::max())
    throw LegacyArchiveError("Legacy archive: " + std::to_string(v) + " does not fit in 4 bytes");
  return ar << static_cast<std::uint32_t>(v);
}
LegacyArchive& operator<<(LegacyArchive& ar, std::uint16_t v) {
  PutLittle(ar, v);
  return ar;
}
LegacyArchive& operator<<(LegacyArchive& ar, std::uint8_t v) {
  ar.WriteBytes(&v, 1);
  return ar;
}
LegacyArchive& operator<<(LegacyArchive& ar, bool v) {
  return ar << static_cast<std::uint8_t>(v ? 1 : 0);
}
LegacyArchive& operator<<(LegacyArchive& ar, float v) {
  // The float's IEEE bit pattern is stored as a 4-byte integer, and the static_assert makes sure
  // the sizes match.
  std::uint32_t bits = 0;
  static_assert(sizeof bits == sizeof v);
  std::memcpy(&bits, &v, sizeof bits);
  return ar << bits;
}

LegacyArchive& operator>>(LegacyArchive& ar, std::int32_t& v) {
  v = static_cast<std::int32_t>(GetLittle<std::uint32_t>(ar));
  return ar;
}
LegacyArchive& operator>>(LegacyArchive& ar, std::uint32_t& v) {
  v = GetLittle<std::uint32_t>(ar);
  return ar;
}
LegacyArchive& operator>>(LegacyArchive& ar, long& v) {
  std::int32_t i = 0;
  // Reading sign-extends from 32 bits, and the unsigned long reader below zero-extends.
  ar >> i;
  v = i;
  return ar;
}
LegacyArchive& operator>>(LegacyArchive& ar, unsigned long& v) {
  std::uint32_t u = 0;
  ar >> u;
  v = u;
  return ar;
}
LegacyArchive& operator>>(LegacyArchive& ar, std::uint16_t& v) {
  v = GetLittle<std::uint16_t>(ar);
  return ar;
}
LegacyArchive& operator>>(LegacyArchive& ar, std::uint8_t& v) {
  ar.ReadBytes(&v, 1);
  return ar;
}
LegacyArchive& operator>>(LegacyArchive& ar, bool& v) {
  std::uint8_t b = 0;
  ar >> b;
  // Any nonzero byte reads as true, although only 1 is ever written.
  v = b != 0;
  return ar;
}
LegacyArchive& operator>>(LegacyArchive& ar, float& v) {
  std::uint32_t bits = 0;
  ar >> bits;
  std::memcpy(&v, &bits, sizeof v);
  return ar;
}

std::vector<std::uint8_t> ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw LegacyArchiveError("Cannot open the file " + path + " for reading");
  // Reads up to end of file, which sets eof and fail as normal. So only bad() is treated as a read
  // error.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  if (in.bad()) throw LegacyArchiveError("Cannot read the file " + path);
  return bytes;
}

void WriteWholeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw LegacyArchiveError("Cannot open the file " + path + " for writing");
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // close() flushes the stream, so checking the stream afterwards also catches errors that appear
  // only on the final flush.
  out.close();
  if (!out) throw LegacyArchiveError("Cannot write the file " + path);
}

}  // namespace Platform
