#include "foundation/core/XmlWOArchive.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/detail/archive_serializer_map.hpp>
#include <boost/archive/impl/archive_serializer_map.ipp>
#include <boost/archive/impl/basic_xml_oarchive.ipp>
#include <boost/archive/impl/xml_woarchive_impl.ipp>
#include <boost/serialization/throw_exception.hpp>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <exception>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace boost::archive {
template class detail::archive_serializer_map<PardeloStravon::XmlWOArchive>;
template class basic_xml_oarchive<PardeloStravon::XmlWOArchive>;
template class xml_woarchive_impl<PardeloStravon::XmlWOArchive>;
}  // namespace boost::archive

namespace PardeloStravon {

namespace {

// What Boost's escaping writes for a character, or null.
const wchar_t* Escaped(wchar_t c) {
  switch (c) {
    case L'<':
      return L"&lt;";
    case L'>':
      return L"&gt;";
    case L'&':
      return L"&amp;";
    case L'"':
      return L"&quot;";
    case L'\'':
      return L"&apos;";
    default:
      return nullptr;
  }
}

bool IsAscii(const char* s, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i)
    if (static_cast<unsigned char>(s[i]) >= 0x80) return false;
  return true;
}

}  // namespace

// In the older layout the header and the end tag are written here, so
// Boost is told to write neither.
XmlWOArchive::XmlWOArchive(std::wostream& os, Generation generation)
    : xml_woarchive_impl<XmlWOArchive>(os, generation == Generation::older ? boost::archive::no_header : 0),
      older_(generation == Generation::older) {
  if (older_)
    WriteHeader();
  else
    init();
}

// Boost's header with the older generation's archive version.
void XmlWOArchive::WriteHeader() {
  put("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\n");
  put("<!DOCTYPE boost_serialization>\n");
  put("<boost_serialization signature=\"");
  put(boost::archive::BOOST_ARCHIVE_SIGNATURE());
  put("\" version=\"");
  put(std::to_string(OlderArchiveVersion).c_str());
  put("\">\n");
}

// The older generation ended the root with a line end of its own before the
// one every text archive ends with; Boost's present one writes only the
// latter. Nothing is written while an exception is on its way, as in Boost.
XmlWOArchive::~XmlWOArchive() {
  if (older_ && std::uncaught_exceptions() == 0) put("</boost_serialization>\n");
  Flush();
}

// Boost checks the stream before each value it writes; a failure of text
// still held shows once it is handed over.
void XmlWOArchive::CheckStream() {
  if (os.fail())
    boost::serialization::throw_exception(
        boost::archive::archive_exception(boost::archive::archive_exception::output_stream_error));
}

// Held until a few thousand characters are together, then into the
// stream's buffer as the stream's own output would put them.
void XmlWOArchive::PutRaw(const wchar_t* s, std::size_t n) {
  if (heldCount_ + n > Held) {
    Flush();
    if (n > Held) {
      heldCount_ = 0;
      if (os.good() && os.rdbuf()->sputn(s, static_cast<std::streamsize>(n)) != static_cast<std::streamsize>(n))
        os.setstate(std::ios::badbit);
      return;
    }
  }
  std::copy(s, s + n, held_ + heldCount_);
  heldCount_ += n;
}

void XmlWOArchive::Flush() {
  const auto n = static_cast<std::streamsize>(heldCount_);
  heldCount_ = 0;
  if (n == 0 || !os.good()) return;
  if (os.rdbuf()->sputn(held_, n) != n) os.setstate(std::ios::badbit);
}

// ASCII text, widened straight into what is held: most of it comes a tag
// name or a mark at a time, too short to be worth a copy's call.
void XmlWOArchive::PutNarrow(const char* s, std::size_t n) {
  while (n > 0) {
    if (heldCount_ == Held) Flush();
    const std::size_t piece = std::min(n, Held - heldCount_);
    wchar_t* out = held_ + heldCount_;
    for (std::size_t i = 0; i < piece; ++i) out[i] = static_cast<unsigned char>(s[i]);
    heldCount_ += piece;
    s += piece;
    n -= piece;
  }
}

// Escaped as Boost escapes text: the runs between the characters it
// escapes go over whole.
template <class Char>
void XmlWOArchive::WriteEscaped(const Char* s, std::size_t n) {
  CheckStream();
  std::size_t start = 0;
  auto flush = [&](std::size_t end) {
    if constexpr (std::is_same_v<Char, wchar_t>) {
      PutRaw(s + start, end - start);
    } else {
      PutNarrow(s + start, end - start);
    }
  };
  for (std::size_t i = 0; i < n; ++i) {
    if (const wchar_t* e = Escaped(static_cast<wchar_t>(s[i]))) {
      flush(i);
      PutRaw(e, std::wcslen(e));
      start = i + 1;
    }
  }
  flush(n);
}

// Narrow text that is not ASCII is multibyte text, which Boost's own way
// decodes.
void XmlWOArchive::save(const char* s) {
  const std::size_t n = std::strlen(s);
  if (!IsAscii(s, n)) return Flush(), xml_woarchive_impl<XmlWOArchive>::save(s);
  WriteEscaped(s, n);
}

void XmlWOArchive::save(const std::string& s) {
  if (!IsAscii(s.data(), s.size())) return Flush(), xml_woarchive_impl<XmlWOArchive>::save(s);
  WriteEscaped(s.data(), s.size());
}

void XmlWOArchive::save(const std::wstring& ws) { WriteEscaped(ws.data(), ws.size()); }

namespace {

// The older generation wrote a number in the stream's general form with
// two digits more than the type's decimal digits ("0.5", "10",
// "0.30000001"). Where that loses the last bit of a float, one digit more
// keeps it: the text still reads back as the same number.
template <class Number>
std::string NumberText(Number value) {
  if (!std::isfinite(value)) throw std::runtime_error("a number that is not finite cannot be stored");
  char text[64];
  const int digits = std::numeric_limits<Number>::digits10 + 2;
  for (int precision = digits; precision <= std::numeric_limits<Number>::max_digits10; ++precision) {
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, precision).ptr;
    Number back{};
    std::from_chars(text, end, back);
    if (back == value || precision == std::numeric_limits<Number>::max_digits10)
      return std::string(text, end);
  }
  return {};
}

}  // namespace

void XmlWOArchive::WriteNumber(const char* text) {
  CheckStream();
  PutNarrow(text, std::strlen(text));
}

void XmlWOArchive::save(float f) {
  if (!older_) return Flush(), xml_woarchive_impl<XmlWOArchive>::save(f);
  WriteNumber(NumberText(f).c_str());
}

void XmlWOArchive::save(double d) {
  if (!older_) return Flush(), xml_woarchive_impl<XmlWOArchive>::save(d);
  WriteNumber(NumberText(d).c_str());
}

void XmlWOArchive::save_override(
    const boost::serialization::nvp<const boost::serialization::item_version_type>& t) {
  if (older_) return;
  xml_woarchive_impl<XmlWOArchive>::save_override(t);
}

void XmlWOArchive::put(wchar_t c) {
  CheckStream();
  if (heldCount_ == Held) Flush();
  held_[heldCount_++] = c;
}

// The archive's marks, unchecked as Boost writes them.
void XmlWOArchive::put(const char* s) { PutNarrow(s, std::strlen(s)); }

void XmlWOArchive::save_binary(const void* address, std::size_t count) {
  end_preamble();
  if (!older_) return Flush(), xml_woarchive_impl<XmlWOArchive>::save_binary(address, count);
  SaveOlderBinary(static_cast<const unsigned char*>(address), count);
  indent_next = true;
}

// Base64 in lines of 72 characters; the older generation added one "=" only
// for a byte count that is a multiple of three, and its reader expects the
// end tag right after the characters that hold the bytes.
void XmlWOArchive::SaveOlderBinary(const unsigned char* bytes, std::size_t count) {
  if (count == 0) return;
  CheckStream();
  static constexpr char Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  constexpr std::size_t LineLength = 72;
  std::wstring text(1, L'\n');
  std::size_t inLine = 0;
  auto emit = [&](unsigned sextet) {
    if (inLine == LineLength) {
      text += L'\n';
      inLine = 0;
    }
    text += static_cast<wchar_t>(Digits[sextet & 0x3F]);
    ++inLine;
  };
  // The bits in order, six at a time; the last group is filled with zeros.
  unsigned buffer = 0;
  int bits = 0;
  for (std::size_t i = 0; i < count; ++i) {
    buffer = (buffer << 8) | bytes[i];
    bits += 8;
    while (bits >= 6) {
      bits -= 6;
      emit(buffer >> bits);
    }
  }
  if (bits > 0) emit(buffer << (6 - bits));
  if (count % 3 == 0) text += L'=';
  PutRaw(text.data(), text.size());
}

}  // namespace PardeloStravon
