#pragma once
// Refusing a text longer than its kind may be (see TextLimits.h).
#include <stdexcept>
#include <string>

namespace PardeloStravon {

// A file or a field gave a text longer than its kind may be.
class TextTooLong : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws TextTooLong when `text` has more than `limit` characters:
// "<what> holds 1048576 characters, more than 256", `what` naming the field
// (for example "the name of the instrument at address 5").
void CheckTextLength(const std::wstring& text, std::size_t limit, const std::string& what);

}  // namespace PardeloStravon
