/*
 * Formats instants of the program clock as log stamps, through thread-safe local time, and tells
 * how far a text begins with such a stamp.
 */
#include "foundation/core/TimeStamp.h"

#include <cstdio>

#include "foundation/core/Clock.h"

namespace PardeloStravon {

std::tm LocalTime(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm;
}

std::string NarrowTimeStampAt(std::time_t t) {
  const std::tm tm = LocalTime(t);
  char buf[64];
  // The year is tm_year % 100; example: 2007 gives 07.
  std::snprintf(buf, sizeof buf, "%lld %02d:%02d:%02d %02d/%02d/%02d", static_cast<long long>(t),
                tm.tm_hour, tm.tm_min, tm.tm_sec, tm.tm_mon + 1, tm.tm_mday, tm.tm_year % 100);
  return buf;
}

std::wstring ClockStampAt(std::time_t t) {
  const std::tm tm = LocalTime(t);
  wchar_t buf[16];
  std::swprintf(buf, 16, L"%02d:%02d:%02d", tm.tm_hour, tm.tm_min, tm.tm_sec);
  return buf;
}

std::string NarrowTimeStamp() { return NarrowTimeStampAt(Now()); }

std::wstring TimeStamp() {
  // The stamp holds only ASCII digits, spaces, colons and slashes, so widening it byte by byte is
  // exact.
  const std::string s = NarrowTimeStamp();
  return std::wstring(s.begin(), s.end());
}

std::wstring ClockStamp() { return ClockStampAt(Now()); }

// Example: "12 19:2" is partial, "12x" is none, and empty or all-digit text is partial; each '#'
// in tail stands for one digit.
StampMatch MatchTimeStamp(std::wstring_view text, std::size_t& end) {
  auto digit = [](wchar_t c) { return c >= L'0' && c <= L'9'; };
  std::size_t i = 0;
  while (i < text.size() && digit(text[i])) ++i;
  if (i == text.size()) return StampMatch::partial;
  if (i == 0) return StampMatch::none;
  static constexpr std::wstring_view tail = L" ##:##:## ##/##/##";
  for (std::size_t j = 0; j < tail.size(); ++j) {
    if (i + j == text.size()) return StampMatch::partial;
    const wchar_t c = text[i + j];
    if (tail[j] == L'#' ? !digit(c) : c != tail[j]) return StampMatch::none;
  }
  end = i + tail.size();
  return StampMatch::whole;
}

}  // namespace PardeloStravon
