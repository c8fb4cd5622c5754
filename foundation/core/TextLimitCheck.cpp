/*
 * Builds and throws the TextTooLong message, reached only when CheckTextLength finds an overlong
 * text.
 */
#include "foundation/core/TextLimitCheck.h"

namespace PardeloStravon {

void ThrowTextTooLong(std::size_t length, std::size_t limit, const std::string& what) {
  throw TextTooLong(what + " holds " + std::to_string(length) + " characters, more than " + std::to_string(limit));
}

}  // namespace PardeloStravon
