/*
 * Copies the text, leaving out a whole time stamp at the start of a trace line and any line break
 * on a line holding no text yet; lineOpen_ carries over between calls.
 */
#include "network/serial/TraceText.h"

#include "foundation/core/TimeStamp.h"

namespace PardeloStravon {

std::wstring TraceText::Shape(std::wstring_view text) {
  std::wstring out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const wchar_t c = text[i];
    // With the line open, L"\n\nx" gives L"\nx": the first break closes the line, the second is
    // dropped, and x opens the next line.
    if (c == L'\n' || c == L'\r') {
      if (lineOpen_) out += L'\n';
      lineOpen_ = false;
      ++i;
      continue;
    }
    if (!lineOpen_) {
      std::size_t end = 0;
      if (MatchTimeStamp(text.substr(i), end) == StampMatch::whole) {
        i += end;
        continue;
      }
      lineOpen_ = true;
    }
    out += c;
    ++i;
  }
  return out;
}

}  // namespace PardeloStravon
