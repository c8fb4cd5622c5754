// Row names cut to a width: as long as fits, and no two alike.
#include <gtest/gtest.h>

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
