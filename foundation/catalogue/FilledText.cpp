#include "foundation/catalogue/FilledText.h"

#include <stdexcept>
#include <vector>

#include "foundation/catalogue/Dictionary.h"

namespace PardeloStravon {

std::wstring FilledText(const std::wstring& token, std::initializer_list<std::wstring> values) {
  return FilledText(token, std::vector<std::wstring>(values));
}

std::wstring FilledText(const std::wstring& token, const std::vector<std::wstring>& v) {
  std::wstring text = token;
  try {
    if (FindTokenPos(token).first) text = DictText(token);
  } catch (const std::out_of_range&) {
    // No language loaded: the token stands.
  }
  // One pass from the left: a value is never read for placeholders again.
  std::wstring out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::size_t k = i + 1 < text.size() ? static_cast<std::size_t>(text[i + 1] - L'1') : v.size();
    if (text[i] == L'%' && k < v.size()) {
      out += v[k];
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace PardeloStravon
