// Row names cut to a width: as long as fits, and no two alike.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "views/plot/RowNames.h"

using namespace PardeloStravon;

namespace {

// One unit a character.
int Characters(const std::wstring& s) { return static_cast<int>(s.size()); }

}  // namespace

TEST(RowNames, CutToTheRoom_NamesAlikeInTheirStartsKeepTheirEnds_NoTwoAlike) {
  const struct {
    const char* what;
    std::vector<std::wstring> names;
    int room;
    std::vector<std::wstring> shown;
  } cases[] = {
      {"all fit", {L"Room T", L"RH"}, 6, {L"Room T", L"RH"}},
      {"cut where too long", {L"Ripening time", L"Door"}, 6, {L"Ripen\u2026", L"Door"}},
      {"alike starts keep their ends", {L"Probe T1", L"Probe T2", L"RH"}, 6, {L"Prob\u2026" L"1", L"Prob\u2026" L"2", L"RH"}},
      {"ends alike longer", {L"Probe 10", L"Probe 20"}, 5, {L"Pr\u2026" L"10", L"Pr\u2026" L"20"}},
      {"only the ellipsis has room", {L"Pulp", L"Pressure"}, 1, {L"\u2026" L"p", L"\u2026" L"e"}},
      {"none", {}, 5, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(DistinctFittedNames(c.names, Characters, c.room), c.shown);
  }
}

namespace {

// The names as cut one character a measurement and grown one character a
// round: slow, but plainly what is meant.
std::vector<std::wstring> OneByOne(const std::vector<std::wstring>& names,
                                   const std::function<int(const std::wstring&)>& width, int room) {
  auto cut = [&](const std::wstring& s, std::size_t tail) {
    const std::wstring end = s.substr(s.size() - tail);
    std::size_t keep = s.size() - tail;
    while (keep > 0 && width(s.substr(0, keep) + L"\u2026" + end) > room) --keep;
    return s.substr(0, keep) + L"\u2026" + end;
  };
  std::vector<std::wstring> shown(names.size());
  std::vector<std::size_t> tail(names.size(), 0);
  for (std::size_t i = 0; i < names.size(); ++i) shown[i] = width(names[i]) <= room ? names[i] : cut(names[i], 0);
  for (bool changed = true; changed;) {
    changed = false;
    std::vector<bool> alike(names.size(), false);
    for (std::size_t i = 0; i < names.size(); ++i)
      for (std::size_t j = i + 1; j < names.size(); ++j)
        if (shown[i] == shown[j]) alike[i] = alike[j] = true;
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (!alike[i] || shown[i] == names[i] || tail[i] + 1 >= names[i].size()) continue;
      shown[i] = cut(names[i], ++tail[i]);
      changed = true;
    }
  }
  return shown;
}

// Narrow letters count 1, others 2: a proportional font's kind of widths.
int Proportional(const std::wstring& s) {
  int w = 0;
  for (wchar_t c : s) w += (c == L'i' || c == L'l' || c == L'1' || c == L' ' || c == L'\u2026') ? 1 : 2;
  return w;
}

// n names of `length` characters alike but for their last characters.
std::vector<std::wstring> AlikeNames(std::size_t n, std::size_t length) {
  std::vector<std::wstring> names;
  for (std::size_t k = 0; k < n; ++k) {
    std::wstring end = L" probe " + std::to_wstring(k + 1);
    std::wstring start;
    while (start.size() + end.size() < length) start += L"Temperature of the air ";
    names.push_back(start.substr(0, length - end.size()) + end);
  }
  return names;
}

}  // namespace

// Whatever the names, they are shown as when cut and grown a character at
// a time: names alike to their ends, ends alike in parts, duplicates, names
// of unlike lengths, a room for the ellipsis alone.
TEST(RowNames, CutAndGrownByHalving_ShowTheNamesAsCutACharacterAtATime) {
  const struct {
    const char* what;
    std::vector<std::wstring> names;
    int room;
  } cases[] = {
      {"alike long names", AlikeNames(11, 300), 35},
      {"alike in a room for the ellipsis", AlikeNames(11, 60), 1},
      {"ends alike in parts", {L"Air temperature A1", L"Air temperature B1", L"Air temperature A2", L"Door"}, 14},
      {"duplicates and a short one", {L"Evaporator probe", L"Evaporator probe", L"Evaporator", L"Ev"}, 9},
      {"unlike lengths", {L"Probe 1", L"Probe 10", L"Probe 100", L"Probe 1000", L"Probe 11"}, 7},
      {"one long among short", {AlikeNames(1, 500)[0], L"RH", L"T"}, 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (auto* width : {Characters, Proportional}) {
      EXPECT_EQ(DistinctFittedNames(c.names, width, c.room), OneByOne(c.names, width, c.room));
      for (int room : {c.room + 3, c.room * 2})
        EXPECT_EQ(DistinctFittedNames(c.names, width, room), OneByOne(c.names, width, room)) << "room " << room;
    }
  }
}

// Eleven alike names in a 70-unit room: the measurements grow with the
// logarithm of the names' length times the rows, not with the length.
TEST(RowNames, ElevenAlikeLongNames_MeasuredAFewTimesEachWhateverTheirLength) {
  constexpr std::size_t Rows = 11;
  for (std::size_t length : {100u, 1000u, 10000u}) {
    SCOPED_TRACE(length);
    const std::vector<std::wstring> names = AlikeNames(Rows, length);
    std::size_t measured = 0;
    auto width = [&](const std::wstring& s) {
      ++measured;
      return Proportional(s);
    };
    const std::vector<std::wstring> shown = DistinctFittedNames(names, width, 70);
    EXPECT_EQ(std::set<std::wstring>(shown.begin(), shown.end()).size(), Rows);
    const double log2Length = std::log2(static_cast<double>(length));
    EXPECT_LE(measured, static_cast<std::size_t>(8 * Rows * log2Length)) << measured << " measurements";
  }
}
