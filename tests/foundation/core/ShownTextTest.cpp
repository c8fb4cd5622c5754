// A text is cut to what one line can show before it is measured or drawn.
#include <gtest/gtest.h>

#include <string>

#include "foundation/core/ShownText.h"

using namespace PardeloStravon;

namespace {

TEST(ShownText, TextsUpToTheLimitStayWhole_LongerOnesEndInAnEllipsisAtTheLimit) {
  const std::size_t lengths[] = {0, 1, MostShownChars - 1, MostShownChars, MostShownChars + 1, 32767};
  for (const std::size_t length : lengths) {
    std::wstring text(length, L'n');
    for (std::size_t i = 0; i < length; i += 7) text[i] = L'\u00E8';
    const std::wstring shown = ShownText(text);
    if (length <= MostShownChars) {
      EXPECT_EQ(shown, text) << length;
    } else {
      EXPECT_EQ(shown.size(), MostShownChars) << length;
      EXPECT_EQ(shown.substr(0, MostShownChars - 1), text.substr(0, MostShownChars - 1)) << length;
      EXPECT_EQ(shown.back(), L'\u2026') << length;
    }
  }
}

}  // namespace
