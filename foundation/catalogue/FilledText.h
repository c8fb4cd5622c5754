#pragma once
// A token's text in the current language with %1, %2, ... replaced by the
// values; the token itself while no table holds it.
#include <initializer_list>
#include <string>
#include <vector>

namespace PardeloStravon {

std::wstring FilledText(const std::wstring& token, std::initializer_list<std::wstring> values);
std::wstring FilledText(const std::wstring& token, const std::vector<std::wstring>& values);

}  // namespace PardeloStravon
