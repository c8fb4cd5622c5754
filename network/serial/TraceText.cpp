#include "network/serial/TraceText.h"

#include "foundation/core/TimeStamp.h"

namespace PardeloStravon {

std::wstring TraceText::Shape(std::wstring_view text) {
  std::wstring out;
  out.reserve(text.size() + 1);
  std::size_t i = 0;
  while (i < text.size()) {
    const wchar_t c = text[i];
    if (c == L'\n' || c == L'\r') {
      if (lineOpen_) breakDue_ = true;
      lineOpen_ = false;
      ++i;
      continue;
    }
    if (!lineOpen_) {
      std::size_t end = 0;
      if (MatchTimeStamp(text.substr(i), end) == StampMatch::whole) {
        i += end;
        if (i == text.size()) break;
        continue;
      }
      if (breakDue_) out += L'\n';
      breakDue_ = false;
      lineOpen_ = true;
    }
    out += c;
    ++i;
  }
  return out;
}

}  // namespace PardeloStravon
