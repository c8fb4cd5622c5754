#include "foundation/core/XmlArchiveRead.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/iterators/dataflow_exception.hpp>
#include <boost/archive/xml_wiarchive.hpp>
#include <cwctype>

#include "foundation/core/TextConv.h"

namespace PardeloStravon {

namespace {

const std::wstring RootEnd = L"</boost_serialization";

// Thrown past the archive on success, so that it skips its own reading of
// the end tag.
struct ReadDone {};

bool SkipSpace(std::wistream& is) {
  for (std::wistream::int_type c = is.peek(); c != std::wistream::traits_type::eof(); c = is.peek()) {
    if (!std::iswspace(static_cast<wint_t>(c))) return true;
    is.get();
  }
  return false;
}

// True when the rest of the stream is the root's end tag, with white space
// around it only.
bool EndTagFollows(std::wistream& is) {
  if (is.fail() || !SkipSpace(is)) return false;
  for (const wchar_t expected : RootEnd)
    if (is.get() != static_cast<std::wistream::int_type>(expected)) return false;
  SkipSpace(is);
  if (is.get() != static_cast<std::wistream::int_type>(L'>')) return false;
  return !SkipSpace(is);
}

XmlArchiveError Naming(const std::string& what, const std::wstring& source) {
  return XmlArchiveError(what + " in " + ToUtf8(source));
}

// The archive's text for a stream that failed carries whatever system error
// was left from before ("input stream error-Success"): the cause is the file.
std::string CauseOf(const boost::archive::archive_exception& e) {
  if (e.code == boost::archive::archive_exception::input_stream_error)
    return "the file is damaged or incomplete: its XML breaks off, or holds an element that is "
           "missing, cut short or out of place,";
  return e.what();
}

}  // namespace

void ReadXmlArchive(std::wistream& is, const std::wstring& source,
                    const std::function<void(boost::archive::xml_wiarchive&)>& read) {
  try {
    boost::archive::xml_wiarchive ar(is);
    read(ar);
    if (!EndTagFollows(is)) throw Naming("the end of the archive is missing or damaged", source);
    throw ReadDone{};
  } catch (const ReadDone&) {
  } catch (const boost::archive::archive_exception& e) {
    throw Naming(CauseOf(e), source);
  } catch (const boost::archive::iterators::dataflow_exception&) {
    // Stored bytes (a font's) are written as base64.
    throw Naming("the file is damaged: the stored bytes of an element \"bo\" (a font) hold characters "
                 "that are not base64,", source);
  }
}

}  // namespace PardeloStravon
