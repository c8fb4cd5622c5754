// Due times through a save and a load, in both formats: the ones a user
// typed days ahead keep their value; a file written while the clock stood
// a day ahead of the one that opens it has its due times put back on their
// grid, once, with one activity record.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "foundation/core/Clock.h"
#include "network/nodes/InstrNetOpt.h"
#include "tests/document/DocChanged.h"
#include "tests/document/DocFixture.h"

using namespace PardeloStravon;
using namespace TestSupport;

namespace {

namespace fs = std::filesystem;

constexpr long Hour = 3600;
constexpr long Day = 86400;
constexpr std::time_t Today = 1781000000;

enum class Format { xml, legacy };

class SavedDueTimes : public DocFixture, public testing::WithParamInterface<Format> {
 protected:
  const char* Name() const { return GetParam() == Format::xml ? "plant.qzid" : "plant.qzi"; }

  bool Serialize(bool save) {
    const std::wstring path = PathOf(Name());
    if (GetParam() == Format::xml) return Hlp().PortableSerialize(path, save);
    return Hlp().SerializeDocLegacy(path, save) != QziDocIHlp::LegacyResult::failed;
  }

  // The file as a machine whose clock read `at` would have left it.
  void FileWrittenAt(std::time_t at) {
    const auto sys = std::chrono::system_clock::from_time_t(at);
    fs::last_write_time(dir_.File(Name()), std::chrono::file_clock::from_sys(sys));
  }

  Node& Room() { return Std().NetOpt().Network().GetPresent(4); }

  // A daily recording and a weekly print, both typed for three days and
  // six hours ahead, and a reading due in a few seconds.
  void TypeDueTimes(std::time_t now) {
    Fresh();
    Node room(OneRunType);
    room.EditOpt([](NodeOpt& o) {
      o.gs_ = Day;
      o.ps_ = 7 * Day;
      o.pr_ = true;
      o.xs_ = 60;
    });
    room.UpdateState([now](NodeSt& st) {
      st.gn_ = static_cast<long>(now + 3 * Day + 6 * Hour);
      st.pn_ = static_cast<long>(now + 3 * Day + 6 * Hour);
      st.xn_ = static_cast<long>(now + 20);
    });
    Std().NetOpt().Network().InsertNew(4, room);
  }

  TestClock clock_{Today};
};

TEST_P(SavedDueTimes, TypedDaysAheadOnARightClock_KeepTheirValueThroughASaveAndALoad) {
  TypeDueTimes(Today);
  const NodeSt typed = Room().State();
  ASSERT_TRUE(Serialize(true));
  FileWrittenAt(Today);
  LogCapture activity(ActivityLog);
  Fresh();
  ASSERT_TRUE(Serialize(false)) << errors_.Text();
  const NodeSt loaded = Room().State();
  EXPECT_EQ(loaded.gn_, typed.gn_);
  EXPECT_EQ(loaded.pn_, typed.pn_);
  EXPECT_EQ(loaded.xn_, typed.xn_);
  EXPECT_EQ(activity.Text(), L"");
}

TEST_P(SavedDueTimes, SavedWithTheClockADayAheadOpenedWithItRight_RebasedOnceLoggedOnce) {
  // Everything set and saved on a clock a day ahead.
  clock_.Step(Day);
  TypeDueTimes(Now());
  const NodeSt saved = Room().State();
  ASSERT_TRUE(Serialize(true));
  FileWrittenAt(Now());
  clock_.Step(-Day);

  LogCapture activity(ActivityLog);
  Fresh();
  ASSERT_TRUE(Serialize(false)) << errors_.Text();
  const NodeSt loaded = Room().State();
  // The reading due 20 s after that save is due within its period now, on
  // its grid; the typed days lie beyond the step and keep their value.
  EXPECT_GT(loaded.xn_, Today);
  EXPECT_LE(loaded.xn_, Today + 60);
  EXPECT_EQ((saved.xn_ - loaded.xn_) % 60, 0);
  EXPECT_EQ(loaded.gn_, saved.gn_);
  EXPECT_EQ(loaded.pn_, saved.pn_);
  EXPECT_EQ(activity.Count(L"The document was saved with the wall clock 86400 s"), 1)
      << activity.Text();

  // Saved again on the right clock and opened: nothing moves, nothing said.
  ASSERT_TRUE(Serialize(true));
  FileWrittenAt(Now());
  Fresh();
  ASSERT_TRUE(Serialize(false));
  EXPECT_EQ(Room().State().xn_, loaded.xn_);
  EXPECT_EQ(activity.Count(L"The document was saved with the wall clock"), 1);
}

INSTANTIATE_TEST_SUITE_P(BothFormats, SavedDueTimes, testing::Values(Format::xml, Format::legacy),
                         [](const testing::TestParamInfo<Format>& i) {
                           return i.param == Format::xml ? std::string("Xml") : std::string("Legacy");
                         });

}  // namespace
