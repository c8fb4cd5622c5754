#pragma once
// What of a text one line of a window or a page can show. Measuring,
// shaping and drawing a text cost time by its length, and a document's
// texts may hold 32,767 characters: a text is cut here before it is
// measured or drawn, so that a long one costs what it shows.
#include <cstddef>
#include <string>
#include <string_view>

namespace PardeloStravon {

// More than the widest screen or page shows on one line in the smallest
// font the program draws with.
constexpr std::size_t MostShownChars = 1000;

// The text, or, when longer than MostShownChars, its start ended by an
// ellipsis, MostShownChars characters in all.
inline std::wstring ShownText(std::wstring_view text) {
  if (text.size() <= MostShownChars) return std::wstring(text);
  return std::wstring(text.substr(0, MostShownChars - 1)) + L'\u2026';
}

}  // namespace PardeloStravon
