#pragma once
// Reading a table file (or the schema it names) before the parser sees it.
// A table file is small and shallow; one that is a device, a pipe, huge or
// nested without end is refused at once with its cause, instead of keeping
// start-up busy for minutes or filling the memory.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace PardeloStravon {

// Hundreds of times the largest shipped table.
constexpr std::size_t MaxTableFileBytes = std::size_t(16) << 20;
// Many times the deepest nesting of a shipped table or schema.
constexpr std::size_t MaxTableNesting = 64;

struct TableFileRead {
  enum Outcome { read, missing, refused };
  Outcome outcome = missing;
  std::string bytes;   // the file's content when read
  std::wstring cause;  // why it was refused, in words for the error log
};

// The whole file when it is a regular file of at most MaxTableFileBytes
// whose elements nest at most MaxTableNesting deep.
TableFileRead ReadTableFile(const std::wstring& path);

// The depth of the deepest element of an XML text, counted on its markup
// (comments, CDATA sections, processing instructions and the document type
// are skipped, quoted attribute values may hold '>'); UTF-8 or UTF-16 with
// its byte-order mark. Stops counting once beyond `limit`.
std::size_t NestingDepth(std::string_view bytes, std::size_t limit);

}  // namespace PardeloStravon
