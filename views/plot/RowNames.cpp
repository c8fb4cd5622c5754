#include "views/plot/RowNames.h"

#include <algorithm>
#include <cstdint>

namespace PardeloStravon {

namespace {

const std::wstring Ellipsis = L"\u2026";

// The longest start of s, with the ellipsis and the last tail characters,
// that fits room; the ellipsis alone when nothing more does. Found by
// doubling the start, then halving: a name of any length costs a few
// measurements of texts about as long as the room holds.
std::wstring Cut(const std::wstring& s, std::size_t tail, const std::function<int(const std::wstring&)>& width,
                 int room) {
  const std::wstring end = s.substr(s.size() - tail);
  const std::size_t most = s.size() - tail;
  auto fits = [&](std::size_t keep) { return width(s.substr(0, keep) + Ellipsis + end) <= room; };
  std::size_t lo = 0, hi = most, probe = 1;
  while (probe < most && fits(probe)) {
    lo = probe;
    probe *= 2;
  }
  if (probe < most)
    hi = probe - 1;
  else if (fits(most))
    lo = most;
  else
    hi = most - 1;
  while (lo < hi) {
    const std::size_t mid = lo + (hi - lo + 1) / 2;
    if (fits(mid))
      lo = mid;
    else
      hi = mid - 1;
  }
  return s.substr(0, lo) + Ellipsis + end;
}

// Whether the whole name fits room: a long one is found too long from its
// start, without measuring all of it.
bool Fits(const std::wstring& s, const std::function<int(const std::wstring&)>& width, int room) {
  for (std::size_t n = 16; n < s.size(); n *= 2)
    if (width(s.substr(0, n)) > room) return false;
  return width(s) <= room;
}

// Which names read like another one.
std::vector<bool> Alike(const std::vector<std::wstring>& shown) {
  std::vector<bool> alike(shown.size(), false);
  for (std::size_t i = 0; i < shown.size(); ++i)
    for (std::size_t j = i + 1; j < shown.size(); ++j)
      if (shown[i] == shown[j]) alike[i] = alike[j] = true;
  return alike;
}

}  // namespace

std::vector<std::wstring> DistinctFittedNames(const std::vector<std::wstring>& names,
                                              const std::function<int(const std::wstring&)>& width, int room) {
  std::vector<std::wstring> shown(names.size());
  std::vector<std::size_t> tail(names.size(), 0);
  for (std::size_t i = 0; i < names.size(); ++i)
    shown[i] = Fits(names[i], width, room) ? names[i] : Cut(names[i], 0, width, room);
  // Names alike after the cut all keep more of their ends, a character a
  // round, until that tells them apart. The rounds in which the same names
  // stay alike change nothing but the ends' length, so they are leapt over:
  // the round where the alike names change is found by doubling the leap,
  // then halving it.
  for (;;) {
    const std::vector<bool> alike = Alike(shown);
    std::vector<std::size_t> growing;
    for (std::size_t i = 0; i < names.size(); ++i)
      if (alike[i] && shown[i] != names[i] && tail[i] + 1 < names[i].size()) growing.push_back(i);
    if (growing.empty()) break;
    std::vector<bool> grows(names.size(), false);
    for (std::size_t i : growing) grows[i] = true;
    // After `rounds` more rounds, the growing names cut so far.
    auto after = [&](std::size_t rounds) {
      std::vector<std::wstring> next = shown;
      for (std::size_t i : growing) next[i] = Cut(names[i], tail[i] + rounds, width, room);
      return next;
    };
    // Whether the same names would grow in the round after.
    auto same = [&](const std::vector<std::wstring>& next, std::size_t rounds) {
      const std::vector<bool> now = Alike(next);
      for (std::size_t i = 0; i < names.size(); ++i) {
        const std::size_t t = tail[i] + (grows[i] ? rounds : 0);
        if ((now[i] && next[i] != names[i] && t + 1 < names[i].size()) != grows[i]) return false;
      }
      return true;
    };
    // At most this many rounds before a growing name has kept all it can.
    std::size_t most = SIZE_MAX;
    for (std::size_t i : growing) most = std::min(most, names[i].size() - 1 - tail[i]);
    // The first round after which other names grow: good ones keep them.
    std::size_t good = 0, bad = most;
    for (std::size_t leap = 1; leap < most; leap *= 2) {
      if (!same(after(leap), leap)) {
        bad = leap;
        break;
      }
      good = leap;
    }
    while (bad - good > 1) {
      const std::size_t mid = good + (bad - good) / 2;
      if (same(after(mid), mid))
        good = mid;
      else
        bad = mid;
    }
    shown = after(bad);
    for (std::size_t i : growing) tail[i] += bad;
  }
  return shown;
}

}  // namespace PardeloStravon
