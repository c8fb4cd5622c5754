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

// "<what> holds 1048576 characters, more than 32767".
[[noreturn]] void ThrowTextTooLong(std::size_t length, std::size_t limit, const std::string& what);

// Throws TextTooLong when `text` has more than `limit` characters; `what()`
// names the text (for example "the name of the instrument at address 5")
// and is called only then: a load checks thousands of texts, and building
// every name cost a third of it.
template <class What>
void CheckTextLength(const std::wstring& text, std::size_t limit, What&& what) {
  if (text.size() > limit) [[unlikely]]
    ThrowTextTooLong(text.size(), limit, what());
}

}  // namespace PardeloStravon
