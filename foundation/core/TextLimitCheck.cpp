#include "foundation/core/TextLimitCheck.h"

namespace PardeloStravon {

void CheckTextLength(const std::wstring& text, std::size_t limit, const std::string& what) {
  if (text.size() <= limit) return;
  throw TextTooLong(what + " holds " + std::to_string(text.size()) + " characters, more than " +
                    std::to_string(limit));
}

}  // namespace PardeloStravon
