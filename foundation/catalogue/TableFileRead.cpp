/*
 * Reads a table file whole, refusing it when it is not a regular file, exceeds MaxTableFileBytes
 * or nests deeper than MaxTableNesting. NestingDepth first narrows a UTF-16 text with its
 * byte-order mark to single-byte markup, so that Depth scans one form. ReadTableFile checks the
 * file's kind, reads up to the size bound, then checks the depth, and leaves the bytes empty
 * whenever the outcome is not read.
 */
#include "foundation/catalogue/TableFileRead.h"

#include <filesystem>
#include <fstream>

#include "foundation/core/Paths.h"

namespace PardeloStravon {

namespace {

// The markup of a UTF-16 text as single bytes: what is not ASCII cannot be
// markup and becomes a letter.
std::string Utf16Markup(std::string_view bytes, bool bigEndian) {
  std::string out;
  out.reserve(bytes.size() / 2);
  // Starts at 2 to skip the byte-order mark; an odd trailing byte is dropped.
  for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
    const unsigned hi = static_cast<unsigned char>(bytes[bigEndian ? i : i + 1]);
    const unsigned lo = static_cast<unsigned char>(bytes[bigEndian ? i + 1 : i]);
    // A non-ASCII unit becomes 'x', so no byte of it can pass for '<' or a quote.
    out += hi == 0 && lo < 0x80 ? static_cast<char>(lo) : 'x';
  }
  return out;
}

std::size_t Depth(std::string_view b, std::size_t limit) {
  const std::size_t n = b.size();
  std::size_t depth = 0, deepest = 0, i = 0;
  const auto skipPast = [&](std::string_view end) {
    const std::size_t at = b.find(end, i);
    i = at == std::string_view::npos ? n : at + end.size();
  };
  while ((i = b.find('<', i)) != std::string_view::npos) {
    ++i;
    if (b.compare(i, 3, "!--") == 0) {
      skipPast("-->");
    } else if (b.compare(i, 8, "![CDATA[") == 0) {
      skipPast("]]>");
    } else if (i < n && b[i] == '?') {
      skipPast("?>");
    } else if (i < n && b[i] == '!') {
      // The document type may hold an internal subset in brackets.
      int brackets = 0;
      for (; i < n; ++i) {
        if (b[i] == '[') ++brackets;
        else if (b[i] == ']') --brackets;
        else if (b[i] == '>' && brackets <= 0) break;
      }
    } else if (i < n && b[i] == '/') {
      // A stray end tag never takes the depth below zero.
      if (depth > 0) --depth;
      skipPast(">");
    } else {
      char quote = 0;
      std::size_t j = i;
      for (; j < n; ++j) {
        const char c = b[j];
        if (quote) {
          if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
          quote = c;
        } else if (c == '>') {
          break;
        }
      }
      // A self-closing tag such as <b/> adds no level: in <a><b/></a> the deepest is 1.
      const bool empty = j < n && j > i && b[j - 1] == '/';
      i = j;
      if (!empty && ++depth > deepest) {
        deepest = depth;
        // Returns as soon as the limit is passed, so a deep file is not scanned to its end.
        if (deepest > limit) return deepest;
      }
    }
  }
  return deepest;
}

}  // namespace

std::size_t NestingDepth(std::string_view bytes, std::size_t limit) {
  if (bytes.substr(0, 2) == "\xFF\xFE") return Depth(Utf16Markup(bytes, false), limit);
  if (bytes.substr(0, 2) == "\xFE\xFF") return Depth(Utf16Markup(bytes, true), limit);
  return Depth(bytes, limit);
}

TableFileRead ReadTableFile(const std::wstring& path) {
  namespace fs = std::filesystem;
  TableFileRead r;
  const fs::path file(NativePath(path));
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  // A missing path, or one whose status cannot be read, keeps the default outcome missing with no
  // cause.
  if (!fs::exists(status)) return r;
  r.outcome = TableFileRead::refused;
  // A device or a pipe never ends, or blocks the opening.
  if (!fs::is_regular_file(status)) {
    r.cause = L"is not a regular file";
    return r;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    r.outcome = TableFileRead::missing;
    return r;
  }
  // Counted as it is read: the file may grow meanwhile.
  const std::uintmax_t size = fs::file_size(file, ec);
  if (!ec && size <= MaxTableFileBytes) r.bytes.reserve(static_cast<std::size_t>(size));
  char piece[1 << 16];
  // Reads until end of file or until the bytes pass the bound, at most one 64 KiB piece beyond it.
  while (r.bytes.size() <= MaxTableFileBytes) {
    in.read(piece, sizeof piece);
    r.bytes.append(piece, static_cast<std::size_t>(in.gcount()));
    if (!in) break;
  }
  // A read error, unlike reaching the end, discards what was read and reports the file missing.
  if (in.bad()) {
    r.outcome = TableFileRead::missing;
    r.bytes.clear();
    return r;
  }
  if (r.bytes.size() > MaxTableFileBytes) {
    r.bytes.clear();
    r.cause = L"is larger than " + std::to_wstring(MaxTableFileBytes) + L" bytes";
    return r;
  }
  if (NestingDepth(r.bytes, MaxTableNesting) > MaxTableNesting) {
    r.bytes.clear();
    r.cause = L"nests its elements deeper than " + std::to_wstring(MaxTableNesting) + L" levels";
    return r;
  }
  r.outcome = TableFileRead::read;
  return r;
}

}  // namespace PardeloStravon
