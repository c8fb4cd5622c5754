#include "views/plot/RowNames.h"

#include <algorithm>

namespace PardeloStravon {

namespace {

const std::wstring Ellipsis = L"\u2026";

// The longest start of s, with the ellipsis and the last tail characters,
// that fits room; the ellipsis alone when nothing more does.
std::wstring Cut(const std::wstring& s, std::size_t tail, const std::function<int(const std::wstring&)>& width,
                 int room) {
  const std::wstring end = s.substr(s.size() - tail);
  std::size_t keep = s.size() - tail;
  while (keep > 0 && width(s.substr(0, keep) + Ellipsis + end) > room) --keep;
  return s.substr(0, keep) + Ellipsis + end;
}

}  // namespace

std::vector<std::wstring> DistinctFittedNames(const std::vector<std::wstring>& names,
                                              const std::function<int(const std::wstring&)>& width, int room) {
  std::vector<std::wstring> shown(names.size());
  std::vector<std::size_t> tail(names.size(), 0);
  for (std::size_t i = 0; i < names.size(); ++i)
    shown[i] = width(names[i]) <= room ? names[i] : Cut(names[i], 0, width, room);
  // Names alike after the cut all keep more of their ends, until that
  // tells them apart.
  for (bool changed = true; changed;) {
    changed = false;
    std::vector<bool> alike(names.size(), false);
    for (std::size_t i = 0; i < names.size(); ++i)
      for (std::size_t j = i + 1; j < names.size(); ++j)
        if (shown[i] == shown[j]) alike[i] = alike[j] = true;
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (!alike[i] || shown[i] == names[i] || tail[i] + 1 >= names[i].size()) continue;
      shown[i] = Cut(names[i], ++tail[i], width, room);
      changed = true;
    }
  }
  return shown;
}

}  // namespace PardeloStravon
