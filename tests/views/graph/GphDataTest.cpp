// Reading an instrument's recording file back for its graph.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/catalogue/Frames.h"
#include "foundation/catalogue/InstrTable.h"
#include "foundation/core/TextConv.h"
#include "network/nodes/Node.h"
#include "network/schedule/RecordingFiles.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestCatalogue.h"
#include "tests/views/graph/FormattedGphReader.h"
#include "views/graph/GphData.h"

using namespace PardeloStravon;
using TestSupport::TempDir;

namespace {

constexpr long T0 = 1700000000;
constexpr long Window = 1000;
constexpr int Address = 7;

// One kept record: X, and the plotted temperature and humidity.
struct Point {
  long x;
  double t;
  double h;
  bool operator==(const Point&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Point& p) {
  return os << "{" << p.x << ", " << p.t << ", " << p.h << "}";
}

enum class Ends { CrLf, Lf, LfButTheLast };

class GphDataTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { TestSupport::LoadNetworkTestCatalogue(); }

  void SetUp() override {
    if (const char* tz = std::getenv("TZ")) savedTz_ = tz;
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    // The folder's name is not ASCII: the file is found through its UTF-8 path.
    folder_ = dir_.Path() / "Mesures \xC3\xA9t\xC3\xA9";
    std::filesystem::create_directories(folder_);
    // The sparse type: readable F0 (temperature), F2 (a bit), F5 (humidity);
    // F1, F3, F4 are not readable.
    node_.emplace(TestSupport::SparseFrameType);
    for (std::size_t p = 0; p < node_->OptPlt().size(); ++p)
      node_->OptPlt()[p] = {L"L" + std::to_wstring(p), false};
    Plot({0, 5});
  }

  void TearDown() override {
    if (savedTz_)
      setenv("TZ", savedTz_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

  void Plot(std::initializer_list<std::size_t> plotted) {
    for (InstrParOptPlt& o : node_->OptPlt()) o.pltDefOpt_ = false;
    for (std::size_t p : plotted) node_->OptPlt()[p].pltDefOpt_ = true;
  }

  InstrPars Readable() const { return ReadablePars(node_->Type().Pars()); }
  InstrPars Settable() const { return SettablePars(node_->Type().Pars()); }

  std::string Readings(long t, double temper, double humidity, bool bit = false) const {
    return RecordLine(ReadingsSeparator,
                      ToVUC(Readable(), {Temper(temper), bit, Humidity(humidity)}), t);
  }
  std::string Settings(long t) const {
    const InstrPars settable = Settable();
    return RecordLine(SettingsSeparator, ToVUC(settable, DefaultValues(settable)), t);
  }

  std::wstring Folder() const { return FromUtf8(folder_.string()); }

  // Good records made messy by random damage: times that go back now and
  // then, settings records, few lines damaged, both line ends.
  std::string MessyFile(std::mt19937& random) const {
    const std::string noise = " \t\r\v:;+-*0123456789ABCDEFGafx\n";
    const std::string headNoise = " \t\r\v:;+-*x";
    std::string file;
    long t = T0 - 300;
    for (int i = 0; i < 400; ++i) {
      t += static_cast<long>(random() % 90) - 20;
      std::string line = random() % 7 == 0 ? Settings(t)
                                           : Readings(t, -10 + random() % 400 / 10.0,
                                                      random() % 1000 / 10.0, random() % 2);
      // No digit put into a time nor joined to it: a time far ahead would
      // end the reading there.
      for (unsigned damage = random() % 6 ? 0 : 1 + random() % 3; damage-- > 0;) {
        const std::size_t at = random() % (line.size() + 1);
        const std::string& from = at < 11 ? headNoise : noise;
        const char c = from[random() % from.size()];
        switch (random() % 3) {
          case 0: line.insert(at, 1, c); break;
          case 1: if (at > 10 && at < line.size()) line.erase(at, 1); break;
          default: if (at < line.size()) line[at] = c; break;
        }
      }
      file += line + (random() % 5 ? "\r\n" : "\n");
    }
    return file;
  }

  void Write(const std::vector<std::string>& lines, Ends ends) const {
    const std::wstring path = MasterLogPath(Folder(), Address);
    if (ends == Ends::CrLf) {
      TestSupport::WriteFileBytes(ToUtf8(path), "");
      for (const std::string& line : lines) ASSERT_TRUE(AppendRecordLine(path, line));
      return;
    }
    std::string bytes;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      bytes += lines[i];
      if (ends == Ends::Lf || i + 1 < lines.size()) bytes += "\n";
    }
    TestSupport::WriteFileBytes(ToUtf8(path), bytes);
  }

  GphData Read(long from = T0, long to = T0 + Window) {
    return GphData(*node_, Address, from, to, Folder());
  }

  // The points of data plotted as temperature and humidity.
  static std::vector<Point> Points(const GphData& data) {
    EXPECT_EQ(data.series_.size(), 2u);
    std::vector<Point> points;
    for (std::size_t i = 0; i < data.times_.size(); ++i) {
      EXPECT_EQ(data.series_.at(0).size(), data.times_.size());
      EXPECT_EQ(data.series_.at(1).size(), data.times_.size());
      points.push_back({data.times_[i], data.series_.at(0).at(i), data.series_.at(1).at(i)});
    }
    return points;
  }

  TempDir dir_;
  std::filesystem::path folder_;
  std::optional<Node> node_;
  std::optional<std::string> savedTz_;
};

// A hand-made line: the time text as given, 19 characters of stamp, the
// separator, then the frame's text. 02EE022B00 is 20.0 degrees, the bit off
// and 55.5 percent.
std::string Hand(const std::string& time, const std::string& frame,
                 const std::string& separator = " : ") {
  return time + " 00:00:00 01/01/70" + separator + frame;
}
std::string Hand(long t, const std::string& frame, const std::string& separator = " : ") {
  return Hand(std::to_string(t), frame, separator);
}

TEST_F(GphDataTest, RecordingFile_KeepsExactlyTheReadingsRecordsOfTheWindow) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::vector<Point> expected;
  };
  const std::string good = "02EE022B00";
  const Case cases[] = {
      {"records before from are skipped; one at from has X = 0",
       {Readings(T0 - 60, 19, 50), Readings(T0 - 1, 19.5, 50.5), Readings(T0, 20, 55.5),
        Readings(T0 + 60, 21, 56)},
       {{0, 20, 55.5}, {60, 21, 56}}},
      {"a record of the second kept just before is skipped; an older one is kept in its time's place",
       {Readings(T0 + 60, 20, 50), Readings(T0 + 60, 21, 51), Readings(T0 + 30, 22, 52),
        Readings(T0 + 120, 23, 53)},
       {{30, 22, 52}, {60, 20, 50}, {120, 23, 53}}},
      {"after the clock was set back, records of seconds already kept are kept too",
       {Readings(T0 + 60, 20, 50), Readings(T0 + 120, 21, 51), Readings(T0 + 60, 22, 52),
        Readings(T0 + 120, 23, 53)},
       {{60, 20, 50}, {60, 22, 52}, {120, 21, 51}, {120, 23, 53}}},
      {"a settings record and then a readings record of the same second",
       {Readings(T0 + 1, 19, 49), Settings(T0 + 60), Readings(T0 + 60, 20, 50)},
       {{1, 19, 49}, {60, 20, 50}}},
      {"settings records never become points", {Settings(T0 + 60), Settings(T0 + 120)}, {}},
      {"an unusable line and then a good one of the same second",
       {Hand(T0 + 60, "02EE02"), Readings(T0 + 60, 21, 51)},
       {{60, 21, 51}}},
      {"link-loss lines are skipped before anything is read from them",
       {Hand(T0 + 60, good + " *** no link ***"), Readings(T0 + 60, 21, 51),
        Hand(T0 + 5000, "*** no link ***"), Readings(T0 + 120, 22, 52)},
       {{60, 21, 51}, {120, 22, 52}}},
      {"white space between or inside the pairs makes a line unusable",
       {Hand(T0 + 60, "02 EE 02 2B 00"), Hand(T0 + 120, "0 2E\tE 0 22 B0\v0"),
        Hand(T0 + 180, "  \f02EE022B00"), Hand(T0 + 240, good)},
       {{240, 20, 55.5}}},
      {"too few pairs",
       {Hand(T0 + 60, "02EE022B"), Hand(T0 + 120, "02EE022B0"), Hand(T0 + 180, ""),
        Hand(T0 + 240, "02EE022B\r")},
       {}},
      {"more pairs than the frame, or anything after the last byte, makes a line unusable",
       {Hand(T0 + 60, good + "FF"), Hand(T0 + 120, good + " xyz ;*"), Hand(T0 + 180, good + "g"),
        Hand(T0 + 240, good + " "), Hand(T0 + 300, good + "\r"), Hand(T0 + 360, good)},
       {{360, 20, 55.5}}},
      {"lower-case letters and G make a line unusable",
       {Hand(T0 + 60, "02ee022b00"), Hand(T0 + 60, "02EG022B00"), Hand(T0 + 60, "02EE022B0a"),
        Hand(T0 + 60, "G2EE022B00"), Readings(T0 + 60, 21, 51)},
       {{60, 21, 51}}},
      {"only a time of exactly ten digits at the line's start counts",
       {Hand("   " + std::to_string(T0 + 60), good), Hand("+" + std::to_string(T0 + 120), good),
        Hand("-" + std::to_string(T0 + 180), good), Hand("x" + std::to_string(T0 + 240), good),
        Hand("0" + std::to_string(T0 + 300), good), Hand("999999999", good),
        Hand("99999999999999999999", good), Hand(T0 + 360, good)},
       {{360, 20, 55.5}}},
      {"the clock text must have its form and its ranges",
       {std::to_string(T0 + 60) + " abcdefgh ijklmnop : " + good,
        std::to_string(T0 + 61) + " 00:00:00 01/01/70  : " + good,
        std::to_string(T0 + 62) + " 00:00:00 01/01/70 :" + good,
        std::to_string(T0 + 63) + " 24:00:00 01/01/70 : " + good,
        std::to_string(T0 + 64) + " 00:60:00 01/01/70 : " + good,
        std::to_string(T0 + 65) + " 00:00:61 01/01/70 : " + good,
        std::to_string(T0 + 66) + " 00:00:00 13/01/70 : " + good,
        std::to_string(T0 + 67) + " 00:00:00 00/01/70 : " + good,
        std::to_string(T0 + 68) + " 00:00:00 01/32/70 : " + good,
        std::to_string(T0 + 69) + " 00:00:00 01/00/70 : " + good,
        std::to_string(T0 + 70) + " 00.00.00 01-01-70 : " + good,
        std::to_string(T0 + 120) + " 23:59:60 12/31/99 : " + good},
       {{120, 20, 55.5}}},
      {"a record torn by a full disk, and the record glued onto it, are skipped",
       {Readings(T0 + 60, 20, 50), Readings(T0 + 120, 21, 51).substr(0, 16) + Readings(T0 + 180, 22, 52),
        "1" + Readings(T0 + 240, 23, 53), Readings(T0 + 300, 24, 54)},
       {{60, 20, 50}, {300, 24, 54}}},
      {"binary and NUL-filled lines are skipped",
       {Readings(T0 + 60, 20, 50), std::string(64, '\0'), std::string("\x01\xff\x80\x00 :", 7),
        std::string(Readings(T0 + 120, 21, 51)).replace(5, 1, 1, '\0'),
        std::string(Readings(T0 + 180, 22, 52)).replace(33, 1, 1, '\0'), Readings(T0 + 240, 23, 53)},
       {{60, 20, 50}, {240, 23, 53}}},
      {"an over-long line is skipped",
       {Readings(T0 + 60, 20, 50), std::string(100000, '7'), std::to_string(T0 + 90) + std::string(5000, ' '),
        Readings(T0 + 120, 21, 51)},
       {{60, 20, 50}, {120, 21, 51}}},
      {"a record at to is kept, one after it skipped, and the records in the window after it kept",
       {Readings(T0 + 60, 20, 50), Readings(T0 + Window, 21, 51), Readings(T0 + Window + 1, 22, 52),
        Readings(T0 + 120, 23, 53)},
       {{60, 20, 50}, {120, 23, 53}, {Window, 21, 51}}},
      {"a settings record after to does not end the reading either",
       {Readings(T0 + 60, 20, 50), Settings(T0 + Window + 1), Readings(T0 + 120, 23, 53)},
       {{60, 20, 50}, {120, 23, 53}}},
      {"an unusable line after to does not end the reading",
       {Readings(T0 + 60, 20, 50), Hand(T0 + Window + 1, "zz"),
        Settings(T0 + Window + 2).substr(0, Settings(T0).size() - 2), Readings(T0 + 120, 23, 53)},
       {{60, 20, 50}, {120, 23, 53}}},
      {"an empty file", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(folder_ / "QZ_Master_Log_0007.txt");
    Write(c.lines, Ends::CrLf);
    const GphData data = Read();
    EXPECT_EQ(Points(data), c.expected);
    EXPECT_EQ(data.labels_, (std::vector<std::wstring>{L"L0", L"L5"}));

    // Read in pieces of a few bytes on several threads, the same.
    for (const auto& [bytes, threads] : {std::pair{1u, 2u}, {13u, 3u}, {64u, 4u}}) {
      const GphData pieces =
          ReadGphDataFile(node_->Type().Pars(), node_->OptPlt(),
                          (folder_ / "QZ_Master_Log_0007.txt").string(), T0, T0 + Window, bytes, threads);
      EXPECT_EQ(Points(pieces), c.expected) << "pieces of " << bytes << " bytes";
    }

    // The slow reading by formatted input agrees, line end by line end.
    std::istringstream in(TestSupport::ReadFileBytes(folder_ / "QZ_Master_Log_0007.txt"));
    const GphData slow = TestSupport::ReadByFormattedInput(node_->Type().Pars(), node_->OptPlt(),
                                                           in, T0, T0 + Window);
    EXPECT_EQ(slow.times_, data.times_);
    EXPECT_EQ(slow.series_, data.series_);
  }
}

// The clock set back an hour two hours into a recording, and recording on
// for two hours more: every record of the window is read, whichever piece
// and thread reads it, in the order of the times, with the two stretches
// told apart; a window holding only records written after the step has
// them all.
TEST_F(GphDataTest, ClockSetBackAnHour_EveryRecordOfTheWindowIsKept_InTwoStretches) {
  constexpr long Step = 60, Hour = 3600;
  std::vector<std::string> lines;
  std::vector<long> before, after;  // the records' times, each stretch in the file's order
  for (long t = T0; t < T0 + 2 * Hour; t += Step) before.push_back(t);
  for (long t = T0 + Hour + 7; t < T0 + 4 * Hour; t += Step) after.push_back(t);
  for (long t : before) lines.push_back(Readings(t, 10, 40));
  for (long t : after) lines.push_back(Readings(t, 30, 60));
  Write(lines, Ends::CrLf);
  const struct {
    const char* what;
    long from, to;
    std::size_t stretches;
  } windows[] = {
      {"the whole recording", T0, T0 + 4 * Hour, 2},
      {"the hour both stretches hold", T0 + Hour, T0 + 2 * Hour - 1, 2},
      {"only records written after the step", T0 + 2 * Hour, T0 + 4 * Hour, 0},
      {"only records written before the step, up to where the second begins", T0, T0 + Hour, 0},
  };
  for (const auto& w : windows) {
    SCOPED_TRACE(w.what);
    std::vector<long> expected;
    std::vector<long> inBefore, inAfter;
    for (long t : before)
      if (t >= w.from && t <= w.to) inBefore.push_back(t - w.from);
    for (long t : after)
      if (t >= w.from && t <= w.to) inAfter.push_back(t - w.from);
    expected = inBefore;
    expected.insert(expected.end(), inAfter.begin(), inAfter.end());
    std::sort(expected.begin(), expected.end());
    const GphData data = Read(w.from, w.to);
    EXPECT_EQ(data.times_, expected);
    ASSERT_EQ(data.stretches_.size(), w.stretches);
    if (w.stretches == 2) {
      // Each stretch's records are its own: the values it was recorded with.
      for (std::size_t k = 0; k < 2; ++k) {
        const std::vector<std::size_t>& s = data.stretches_[k];
        ASSERT_EQ(s.size(), (k == 0 ? inBefore : inAfter).size());
        EXPECT_TRUE(std::is_sorted(s.begin(), s.end()));
        for (std::size_t i : s) EXPECT_EQ(data.series_.at(0).at(i), k == 0 ? 10 : 30);
      }
    }
    for (const auto& [bytes, threads] : {std::pair{64u, 2u}, {1000u, 4u}, {4096u, 3u}}) {
      const GphData pieces = ReadGphDataFile(node_->Type().Pars(), node_->OptPlt(),
                                             (folder_ / "QZ_Master_Log_0007.txt").string(), w.from, w.to, bytes,
                                             threads);
      EXPECT_EQ(pieces.times_, data.times_) << "pieces of " << bytes << " bytes";
      EXPECT_EQ(pieces.series_, data.series_) << "pieces of " << bytes << " bytes";
      EXPECT_EQ(pieces.stretches_, data.stretches_) << "pieces of " << bytes << " bytes";
    }
  }
}

// The disk fills during an append and is freed again: the failed records
// are lost whole, and the graph shows every record written before and after
// them. A fragment of one digit glued onto the next record's time once read
// as a time past the window and hid the rest of the file.
TEST_F(GphDataTest, DiskFullDuringAppends_RecordsAfterTheFailureAreReadBack) {
  const std::wstring path = MasterLogPath(Folder(), Address);
  std::vector<Point> expected;
  std::size_t size = 0;
  for (long i = 0; i < 200; ++i) {
    const double temper = 20 + i % 10;
    const std::string line = Readings(T0 + 5 * i, temper, 50);
    // Room for one byte of the record, then for part of it.
    const bool full = i == 100 || i == 101;
    {
      const TestSupport::FileSizeLimit limit(full ? size + (i == 100 ? 1 : 20) : RLIM_INFINITY);
      EXPECT_EQ(AppendRecordLine(path, line), !full) << i;
    }
    if (full) continue;
    size += line.size() + 2;
    expected.push_back({5 * i, temper, 50});
  }
  EXPECT_EQ(std::filesystem::file_size(folder_ / "QZ_Master_Log_0007.txt"), size);
  EXPECT_EQ(Points(Read()), expected);
}

TEST_F(GphDataTest, LineEnds_CrLfLfAndAMissingLastEndReadTheSame) {
  const std::vector<std::string> lines = {Readings(T0, 20, 50), Hand(T0 + 60, "02EE022B00"),
                                          Readings(T0 + 120, 22, 52)};
  const std::vector<Point> expected = {{0, 20, 50}, {60, 20, 55.5}, {120, 22, 52}};
  for (Ends ends : {Ends::CrLf, Ends::Lf, Ends::LfButTheLast}) {
    SCOPED_TRACE(static_cast<int>(ends));
    std::filesystem::remove(folder_ / "QZ_Master_Log_0007.txt");
    Write(lines, ends);
    EXPECT_EQ(Points(Read()), expected);
  }
}

TEST_F(GphDataTest, Columns_ReadableParametersCountPlottedOnesAppear) {
  struct Case {
    const char* name;
    std::initializer_list<std::size_t> plotted;
    std::vector<std::wstring> labels;
    std::vector<std::vector<double>> series;
  };
  const Case cases[] = {
      {"first and last readable", {0, 5}, {L"L0", L"L5"}, {{20}, {55.5}}},
      {"the last alone, after two readable ones not plotted", {5}, {L"L5"}, {{55.5}}},
      {"the bit between", {2}, {L"L2"}, {{1}}},
      {"every parameter: only the readable ones", {0, 1, 2, 3, 4, 5}, {L"L0", L"L2", L"L5"},
       {{20}, {1}, {55.5}}},
      {"only parameters that are not readable", {1, 3, 4}, {}, {}},
      {"none", {}, {}, {}},
  };
  Write({Readings(T0, 20, 55.5, true)}, Ends::CrLf);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Plot(c.plotted);
    const GphData data = Read();
    EXPECT_EQ(data.times_, std::vector<long>{0});
    EXPECT_EQ(data.labels_, c.labels);
    EXPECT_EQ(data.series_, c.series);
  }
}

TEST_F(GphDataTest, MissingFile_GivesEmptySeriesWithTheirLabels) {
  // Another instrument's file is not read either.
  const std::wstring other = MasterLogPath(Folder(), Address + 1);
  ASSERT_TRUE(AppendRecordLine(other, Readings(T0 + 60, 20, 50)));
  const GphData data = Read();
  EXPECT_TRUE(data.times_.empty());
  EXPECT_EQ(data.series_, (std::vector<std::vector<double>>{{}, {}}));
  EXPECT_EQ(data.labels_, (std::vector<std::wstring>{L"L0", L"L5"}));
  EXPECT_TRUE(GphData(*node_, Address, T0, T0 + Window, Folder() + L"/absent").times_.empty());
}

// A reading long enough to back the rest of its series with large pages
// keeps every record, before and after that point, in order.
TEST_F(GphDataTest, LongReading_KeepsEveryRecord) {
  const long count = 70000;
  std::string file;
  for (long i = 0; i < count; ++i)
    file += Readings(T0 + 60 * i, -20 + i % 600 / 10.0, i % 1000 / 10.0) + "\r\n";
  std::istringstream in(file);
  const GphData data = ReadGphData(*node_, in, T0, T0 + 60 * count);
  ASSERT_EQ(data.times_.size(), static_cast<std::size_t>(count));
  for (long i = 0; i < count; ++i) {
    ASSERT_EQ(data.times_[i], 60 * i);
    ASSERT_NEAR(data.series_[0][i], -20 + i % 600 / 10.0, 1e-9) << i;
    ASSERT_NEAR(data.series_[1][i], i % 1000 / 10.0, 1e-9) << i;
  }
}

// What a reading in a child process kept, and the resident memory it added
// in bytes: nothing else of the test counts.
struct ChildReading {
  std::size_t kept = 0;
  long grown = -1;
};

ChildReading ReadInChild(const std::function<std::size_t()>& read) {
  const auto status = [](const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
      if (line.rfind(key, 0) == 0) return std::stol(line.substr(std::strlen(key))) * 1024;
    return -1L;
  };
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    // A new process's peak starts at what it holds after the fork.
    const long before = status("VmRSS:");
    ChildReading got;
    got.kept = read();
    got.grown = status("VmHWM:") - before;
    [[maybe_unused]] const ssize_t n = write(pipeFds[1], &got, sizeof got);
    _exit(0);
  }
  close(pipeFds[1]);
  ChildReading got;
  if (::read(pipeFds[0], &got, sizeof got) != sizeof got) got = {};
  close(pipeFds[0]);
  int wstatus = 0;
  waitpid(child, &wstatus, 0);
  return got;
}

// A recording file with a 256 MiB line (a tail of NUL bytes, as a file
// system may leave after a crash) between two records: the line is passed
// over without being held, and the records around it are kept.
TEST_F(GphDataTest, QuarterGigabyteLine_IsSkippedInBoundedMemory) {
  const std::wstring path = MasterLogPath(Folder(), Address);
  ASSERT_TRUE(AppendRecordLine(path, Readings(T0 + 60, 20, 50)));
  const auto file = folder_ / "QZ_Master_Log_0007.txt";
  std::filesystem::resize_file(file, std::filesystem::file_size(file) + (256u << 20));
  ASSERT_TRUE(AppendRecordLine(path, Readings(T0 + 120, 21, 51)));
  const ChildReading got = ReadInChild([&] {
    const GphData data = Read();
    return data.times_ == std::vector<long>{60, 120} ? data.times_.size() : 0;
  });
  std::cout << "peak memory added by the reading: " << got.grown / 1024 << " KiB\n";
  EXPECT_EQ(got.kept, 2u);
  EXPECT_GE(got.grown, 0);
  EXPECT_LT(got.grown, 16L << 20);
}

// Messy files made from good ones by random damage: the in-place reader
// keeps exactly what formatted input per line keeps.
TEST_F(GphDataTest, DamagedLines_InPlaceReadingAgreesWithFormattedInput) {
  std::mt19937 random(7);
  Plot({0, 2, 5});
  for (int round = 0; round < 20; ++round) {
    const std::string file = MessyFile(random);
    for (long to : {T0 + Window, T0 + 100 * Window}) {
      std::istringstream fast(file);
      std::istringstream slow(file);
      const GphData a = ReadGphData(*node_, fast, T0, to);
      const GphData b =
          TestSupport::ReadByFormattedInput(node_->Type().Pars(), node_->OptPlt(), slow, T0, to);
      ASSERT_EQ(a.times_, b.times_) << "round " << round;
      ASSERT_EQ(a.series_, b.series_) << "round " << round;
      ASSERT_GT(a.times_.size(), 3u);
    }
  }
}

// A file read in pieces on several threads keeps exactly what one reading
// from its start keeps: pieces that start inside a line or hold none, a
// line longer than many pieces, records older than an earlier piece's,
// records after the window met in a middle piece, no line end
// after the last line, more threads than cores (threads that run late and
// others that read ahead of them).
TEST_F(GphDataTest, PiecesOnSeveralThreads_KeepWhatOneReadingKeeps) {
  std::mt19937 random(11);
  Plot({0, 2, 5});
  const std::filesystem::path path = folder_ / "pieces.txt";
  const struct {
    std::size_t bytes;
    unsigned threads;
  } pieces[] = {{1, 2},    {7, 3},       {40, 4}, {64, 2}, {1000, 3},
                {4096, 4}, {1 << 20, 4}, {300, 1}, {3, 8},  {200, 8}};
  for (int round = 0; round < 4; ++round) {
    std::string file = MessyFile(random);
    if (round % 2 == 1) {
      const std::size_t at = file.find('\n', file.size() / 3) + 1;
      file.insert(at, std::string(5000, '7') + "\r\n");
    }
    if (round == 3) file.erase(file.find_last_not_of("\r\n") + 1);
    TestSupport::WriteFileBytes(path, file);
    for (long to : {T0 + Window, T0 + 100 * Window}) {
      std::istringstream in(file);
      const GphData whole = ReadGphData(*node_, in, T0, to);
      ASSERT_GT(whole.times_.size(), 3u);
      for (const auto& p : pieces) {
        SCOPED_TRACE("round " + std::to_string(round) + ", pieces of " + std::to_string(p.bytes) +
                     " bytes on " + std::to_string(p.threads) + " threads, to " +
                     std::to_string(to - T0));
        const GphData got = ReadGphDataFile(node_->Type().Pars(), node_->OptPlt(), path.string(),
                                            T0, to, p.bytes, p.threads);
        ASSERT_EQ(got.times_, whole.times_);
        ASSERT_EQ(got.series_, whole.series_);
        ASSERT_EQ(got.labels_, whole.labels_);
      }
    }
  }
}

TEST(HexDigits, InPlaceAndStreamReadingFollowOneRule) {
  struct Case {
    std::string text;
    bool ok;
    VUC frame;       // when ok
    char next;       // the first character left after the frame, 0 for none
  };
  const Case cases[] = {
      {"02EE", true, {0x02, 0xEE}, 0},
      {" 0 2\r\nE\tE", true, {0x02, 0xEE}, 0},
      {"\v\f09AF", true, {0x09, 0xAF}, 0},
      {"FF00xyz", true, {0xFF, 0x00}, 'x'},
      {"FF00 1", true, {0xFF, 0x00}, ' '},
      {"02E", false, {}, 0},
      {"02ee", false, {}, 0},
      {"0G22", false, {}, 0},
      {"02E:", false, {}, 0},
      {"", false, {}, 0},
      {"   ", false, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    VUC inPlace(2);
    const char* p = c.text.data();
    const bool ok = ReadHexRow(inPlace, p, c.text.data() + c.text.size());
    EXPECT_EQ(ok, c.ok);
    VUC streamed(2);
    std::istringstream in(c.text);
    EXPECT_EQ(static_cast<bool>(ReadHexRow(streamed, in)), c.ok);
    if (!c.ok) continue;
    EXPECT_EQ(inPlace, c.frame);
    EXPECT_EQ(streamed, c.frame);
    const int next = in.get();
    EXPECT_EQ(p == c.text.data() + c.text.size() ? 0 : *p, c.next);
    EXPECT_EQ(next == std::char_traits<char>::eof() ? 0 : next, c.next);
  }
  const std::pair<char, int> digits[] = {{'0', 0},  {'9', 9},   {'A', 10}, {'F', 15}, {'G', -1},
                                         {'a', -1}, {'f', -1},  {'/', -1}, {':', -1}, {'@', -1},
                                         {' ', -1}, {'\0', -1}, {'\xC1', -1}};
  for (const auto& [c, value] : digits) EXPECT_EQ(HexDigit(c), value) << static_cast<int>(c);
}

}  // namespace
