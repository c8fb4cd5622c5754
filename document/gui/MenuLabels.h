#pragma once
// The labels a desktop shows in menus: each text carries a mnemonic (the
// letter that Alt and the letter open) and each item the shortcut that its
// resource text names after the tab.
#include <string>
#include <vector>

namespace PardeloStravon {

// The text with a mnemonic: kept when it has one; else the letter the
// resource text marks, at the same place when the text is the resource's
// own, or where the letter first occurs; else the first letter or digit
// that `taken` (lower-case letters in use beside it) does not hold; else
// the first one.
std::wstring WithMnemonic(const std::wstring& text, const std::wstring& resourceText,
                          const std::wstring& taken = L"");

// One item of a menu: its text, and its resource text (or empty).
struct MenuText {
  std::wstring text;
  std::wstring resourceText;
};
// The labels of the items of one menu, each with a letter no other item and
// no letter of `reserved` uses, for as many items as the letters allow: a
// text that has a mnemonic keeps it; the others take, best first, the
// resource's letter, a word's first letter, any letter or digit.
std::vector<std::wstring> DistinctMnemonics(const std::vector<MenuText>& items, const std::wstring& reserved = L"");

// The resource text of a command in the menus, or empty.
std::wstring ResourceMenuText(int id);
// The shortcut a resource text names after its tab, trimmed ("Ctrl+N").
std::wstring ShortcutHintOf(const std::wstring& resourceText);

// The lower-case mnemonic letter of a label, or 0.
wchar_t MnemonicOf(const std::wstring& label);

}  // namespace PardeloStravon
