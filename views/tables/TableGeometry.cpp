/*
 * Turns table sizes into printed pages, in tenths of a millimetre with y growing upward. The row
 * and page counts all start from a page height less 10, the title band and the footer band.
 * CutIntoBands slices a table too wide to print legibly into bands. WrapStatusText sets a " - "
 * separated status text on lines of a given room, measuring each candidate with the caller's width
 * function.
 */
#include "views/tables/TableGeometry.h"

#include <boost/numeric/conversion/cast.hpp>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "foundation/catalogue/Dictionary.h"
#include "foundation/catalogue/Tokens.h"

namespace PardeloStravon {

int TruncToInt(double value) { return boost::numeric_cast<int>(value); }

// Example: h = 40 gives 40 / 100 × -110 - 1 = -45.
int LineStep(int textHeight) { return TruncToInt(textHeight / 100.0 * -110.0 - 1.0); }

// Example: n = 100 with an "X" 30 units wide starts at 180.
int XPosOf(int n, int charWidth) { return TruncToInt(n * 0.06 * charWidth); }

int RowsPerPrintedPage(int pageHeight, int pitch) {
  if (pitch <= 0) return 0;
  // The final -1 keeps a line for the header. Example: H = 2770 at pitch 110 gives (2770 - 240) /
  // 110 - 1 = 22 rows.
  return (std::abs(pageHeight) - 10 - PrintTitleBand - PrintFooterBand) / pitch - 1;
}

int PrintedRowPitch(int lineStep) {
  const int step = std::abs(lineStep);
  return step > PrintRowPitch ? step : PrintRowPitch;
}

int PrintPageCount(int rows, int rowsPerPage) {
  if (rowsPerPage < 1) return 1;
  // Ceiling division: 23 rows at 22 a page make 2 pages.
  return (rows + rowsPerPage - 1) / rowsPerPage;
}

std::vector<TableBand> CutIntoBands(const std::vector<int>& columnStarts, int width, int maxWidth, int key) {
  if (maxWidth < 1 || width <= maxWidth) return {TableBand{0, std::max(width, 0), false, 0}};
  // A key that is negative or more than half the band's width is dropped.
  if (key < 0 || 2 * key > maxWidth) key = 0;
  std::vector<TableBand> bands;
  int left = 0;
  bool continues = false;
  // Example: starts {0, 300, 700}, width 1000, maxWidth 600, key 200 give bands [0,300), [300,700)
  // with key 200, and [700,1000) with key 200.
  while (left < width) {
    // The first band needs no key, so it has the whole maxWidth.
    const int bandKey = bands.empty() ? 0 : key;
    const int room = maxWidth - bandKey;
    int right = left;
    for (int start : columnStarts)
      if (start > left && start <= left + room && start < width) right = std::max(right, start);
    if (width <= left + room) right = width;
    // A column that no band could hold goes on from here rather than start
    // a band of its own.
    if (right > left && right < width) {
      int end = width;
      for (int start : columnStarts)
        if (start > right) end = std::min(end, start);
      // Without this, the band would end at a start whose column is too wide for a band of its
      // own, and the next band would be forced to cut it anyway.
      if (end - right > maxWidth - key) right = left;
    }
    // No column starts within reach: the column is cut inside.
    const bool inside = right == left;
    if (inside) right = left + room;
    bands.push_back(TableBand{left, right, continues, bandKey});
    // A band cut inside a column marks the band after it as continuing that column.
    continues = inside;
    left = right;
  }
  return bands;
}

int LegibleBandWidth(int printableWidth, int textHeight) {
  // Example: pw = 1900, h = 35 gives 2375; text 35 high in that width, mapped onto 1900, prints 28
  // high.
  return TruncToInt(static_cast<double>(std::abs(printableWidth)) * std::abs(textHeight) / MinPrintedTextHeight);
}

// Example: step -45 gives 44 × 100 / 110 + 0.5 = 40.5, so 40.
int TextHeightOfLineStep(int lineStep) { return TruncToInt((std::abs(lineStep) - 1) * 100.0 / 110.0 + 0.5); }

int LinesPerBand(int pageHeight, int pitch, int bands) {
  if (pitch <= 0 || bands < 1) return 0;
  return (std::abs(pageHeight) - 10 - PrintTitleBand - PrintFooterBand) / pitch / bands;
}

int RowsPerBandedPage(int pageHeight, int pitch, int bands, int headerLines) {
  if (pitch <= 0 || bands < 1) return 0;
  // Bands after the first keep a line free above them for the rule.
  return LinesPerBand(pageHeight, pitch, bands) - headerLines - (bands > 1 ? 1 : 0);
}

namespace {

// The longest start of text no wider than room, one character at least.
std::size_t FittingChars(const std::wstring& text, int room, const std::function<int(const std::wstring&)>& width) {
  std::size_t lo = 1, hi = text.size();
  while (lo < hi) {
    // mid rounds up, so lo always moves and the search ends. lo starts at 1, so at least one
    // character is kept even when none fits; an empty text gives 0.
    const std::size_t mid = lo + (hi - lo + 1) / 2;
    if (width(text.substr(0, mid)) <= room)
      lo = mid;
    else
      hi = mid - 1;
  }
  return std::min(lo, text.size());
}

std::vector<std::wstring> Split(const std::wstring& text, const std::wstring& separator) {
  std::vector<std::wstring> parts;
  std::size_t at = 0;
  for (std::size_t next; (next = text.find(separator, at)) != std::wstring::npos; at = next + separator.size())
    parts.push_back(text.substr(at, next - at));
  // The text after the last separator, or the whole text when there is none, is always a part.
  parts.push_back(text.substr(at));
  return parts;
}

}  // namespace

std::vector<std::wstring> WrapStatusText(const std::wstring& text, int firstRoom, int room,
                                         const std::function<int(const std::wstring&)>& width) {
  const std::wstring separator = L" - ";
  std::vector<std::wstring> lines;
  std::wstring line;
  // The room depends on how many lines are already closed, so it is read anew for every test.
  auto roomOf = [&] { return lines.empty() ? firstRoom : room; };
  auto fits = [&](const std::wstring& t) { return width(t) <= roomOf(); };
  auto close = [&](const wchar_t* end) {
    lines.push_back(line + end);
    line.clear();
  };
  const std::vector<std::wstring> items = Split(text, separator);
  for (std::size_t k = 0; k < items.size(); ++k) {
    // A line that goes on ends in the separator's dash.
    const std::wstring item = items[k] + (k + 1 < items.size() ? L" -" : L"");
    const std::wstring joined = line.empty() ? item : line + L" " + item;
    if (fits(joined)) {
      line = joined;
      continue;
    }
    if (!line.empty()) {
      // The filled line is kept and the item gets a fresh line.
      lines.push_back(line);
      line.clear();
      if (fits(item)) {
        line = item;
        continue;
      }
    }
    // No line holds the item: word by word, and a word no line holds at a
    // character.
    std::wistringstream words(item);
    for (std::wstring word; words >> word;) {
      const std::wstring withWord = line.empty() ? word : line + L" " + word;
      if (fits(withWord)) {
        line = withWord;
        continue;
      }
      if (!line.empty()) close(L"");
      // The first line too narrow for a word that a later one holds.
      if (lines.empty() && width(word) > firstRoom && width(word) <= room) close(L"");
      while (!fits(word)) {
        // The room is at least 1, so FittingChars always takes one character and the loop shrinks
        // the word.
        const std::size_t n = FittingChars(word, std::max(roomOf(), 1), width);
        line = word.substr(0, n);
        close(L"");
        word.erase(0, n);
      }
      line = word;
    }
  }
  // An empty text still yields one empty line.
  if (!line.empty() || lines.empty()) lines.push_back(line);
  return lines;
}

std::wstring PageFooterText(int page, int count) {
  return DictText(CTW_Page) + L" " + std::to_wstring(page) + L" / " + std::to_wstring(count);
}

}  // namespace PardeloStravon
