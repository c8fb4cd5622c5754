/*
 * Turns the dictionary's language pairs into dialog entries and maps a typed or selected text back
 * to a language index.
 */
#include "foundation/gui/LanguageChoice.h"

#include <algorithm>
#include <cwctype>

namespace PardeloStravon {

std::vector<std::wstring> LanguageItems(const std::vector<DictLanguage>& languages) {
  std::vector<std::wstring> items;
  items.reserve(languages.size());
  for (const DictLanguage& l : languages) items.push_back(l.first + L" : " + l.second);
  return items;
}

namespace {

// Cuts blanks and tabs from both ends, then lowers each character with towlower, which follows the
// C locale.
std::wstring Folded(const std::wstring& text) {
  const auto first = text.find_first_not_of(L" \t");
  if (first == std::wstring::npos) return L"";
  std::wstring folded = text.substr(first, text.find_last_not_of(L" \t") - first + 1);
  for (wchar_t& c : folded) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  return folded;
}

}  // namespace

std::optional<std::size_t> FindLanguage(const std::vector<DictLanguage>& languages, const std::wstring& typed) {
  const std::vector<std::wstring> items = LanguageItems(languages);
  // An entry as listed wins over a looser reading of another one.
  if (const auto exact = std::find(items.begin(), items.end(), typed); exact != items.end())
    return static_cast<std::size_t>(exact - items.begin());
  const std::wstring wanted = Folded(typed);
  if (wanted.empty()) return std::nullopt;
  // Each language is tried against its whole entry, its identifier and its name in turn, so the
  // first language in table order that matches any of them wins.
  for (std::size_t i = 0; i < languages.size(); ++i)
    if (wanted == Folded(items[i]) || wanted == Folded(languages[i].first) || wanted == Folded(languages[i].second))
      return i;
  return std::nullopt;
}

int ApplyLanguageChoice(const std::vector<std::wstring>& items, const std::wstring& sel, int& index) {
  const auto chosen = static_cast<int>(std::find(items.begin(), items.end(), sel) - items.begin());
  // A sel that matches no entry yields items.size(): with three entries a missing sel gives 3,
  // which is treated like choosing the current language.
  if (chosen == index || chosen == static_cast<int>(items.size())) return IDCANCEL;
  index = chosen;
  return IDOK;
}

}  // namespace PardeloStravon
