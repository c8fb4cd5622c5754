#include "network/schedule/StartFailureText.h"

#include <stdexcept>
#include <vector>

#include "foundation/catalogue/Dictionary.h"

namespace PardeloStravon {

const std::string DesktopOpener = "xdg-open";
const std::wstring DesktopOpenerPackage = L"xdg-utils";

std::wstring StartFailureText(const std::wstring& token, std::initializer_list<std::wstring> names) {
  std::wstring text = token;
  try {
    if (FindTokenPos(token).first) text = DictText(token);
  } catch (const std::out_of_range&) {
    // No language loaded: the token stands.
  }
  // One pass from the left, so a name holding "%2" is never read again.
  const std::vector<std::wstring> v(names);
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
