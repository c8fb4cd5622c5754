// Log files kept to their size: the older part moves to NAME.1 at a line
// break, the new file says so, no record is lost or split.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "foundation/core/Clock.h"
#include "foundation/core/LogChannel.h"
#include "foundation/core/TimeStamp.h"
#include "foundation/core/LogFiles.h"
#include "foundation/core/RotatingLogFile.h"
#include "foundation/core/TextConv.h"
#include "tests/support/TempDir.h"

using namespace PardeloStravon;

namespace {

constexpr std::time_t T0 = 1178040000;

// Splits at line breaks and drops them; a trailing break gives no empty last entry.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Names only, so the test can require exactly one .1 file beside the three logs.
std::set<std::string> FileNames(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// Four writers of 400 records at about 120 bytes give roughly 192000 bytes against a 131072-byte
// limit, so exactly one move happens while the tick thread runs alongside.
TEST(LogRotation, SeveralWritersPassingTheLimit_LoseNoRecordAndSplitNone) {
  constexpr std::uintmax_t Limit = 128 * 1024;
  constexpr int Writers = 4;
  constexpr int RecordsEach = 400;
  const std::wstring padding(100, L'.');  // about 120 bytes a record: 1.5 limits in all
  TestSupport::TempDir dir;
  TestClock clock(T0);
  {
    // The second argument is the size limit for each file.
    LogFiles files(dir.Wide(), Limit);
    std::vector<std::thread> writers;
    for (int w = 0; w < Writers; ++w) {
      writers.emplace_back([w, &padding] {
        for (int i = 0; i < RecordsEach; ++i)
          ErrorLog << (L"writer " + std::to_wstring(w) + L" record " + std::to_wstring(i) + L" " + padding + L"\n");
      });
    }
    // The minute's tick runs beside the writers, as the application's timer does.
    std::thread ticker([&files] {
      for (int i = 0; i < 200; ++i) files.Tick();
    });
    for (std::thread& t : writers) t.join();
    ticker.join();
  }
  EXPECT_EQ(FileNames(dir.Path()), (std::set<std::string>{"QZ_Activity_Log_W.txt", "QZ_Error_Log_W.txt",
                                                           "QZ_Error_Log_W.txt.1", "QZ_Ser_Comm_Log_W.txt"}));
  const std::string older = TestSupport::ReadFileBytes(dir.File("QZ_Error_Log_W.txt.1"));
  const std::string newer = TestSupport::ReadFileBytes(dir.File("QZ_Error_Log_W.txt"));
  // The older file stops at the line end after the limit is passed, so it is at least Limit and
  // under Limit plus one record.
  EXPECT_GE(older.size(), Limit);
  EXPECT_LT(older.size(), Limit + 200);
  ASSERT_FALSE(older.empty());
  EXPECT_EQ(older.back(), '\n');
  const std::vector<std::string> newerLines = Lines(newer);
  ASSERT_FALSE(newerLines.empty());
  // The new file opens with the text ContinuedLine gives for this name and limit; that line is
  // left out when records are gathered.
  EXPECT_EQ(newerLines[0] + "\n", ToUtf8(RotatingLogFile::ContinuedLine("QZ_Error_Log_W.txt", Limit)));
  std::vector<std::string> records = Lines(older);
  records.insert(records.end(), newerLines.begin() + 1, newerLines.end());
  // A multiset, so a record written twice counts twice and fails the check for exactly one.
  std::multiset<std::string> seen(records.begin(), records.end());
  const std::string dots = ToUtf8(padding);
  // Each record must appear whole and once, stamped with T0 because the clock never moves.
  for (int w = 0; w < Writers; ++w)
    for (int i = 0; i < RecordsEach; ++i) {
      // Written without a stamp: the file gives each record its time.
      const std::string record =
          NarrowTimeStampAt(T0) + " writer " + std::to_string(w) + " record " + std::to_string(i) + " " + dots;
      EXPECT_EQ(seen.count(record), 1u) << record;
    }
  // With the per-record counts, the total rules out extra or split lines.
  EXPECT_EQ(records.size(), static_cast<std::size_t>(Writers * RecordsEach));
}

// The ending without a display: the files close while other threads still
// write. Each file ends with the record given for it, and whatever comes
// later goes to the former buffers, never into the files.
TEST(LogFilesClose, WhileWritersRun_EachFileEndsWithItsLastRecord) {
  // Both channels are first bound to string buffers, so records written after CloseWith land where
  // they can be checked. The buffers returned by Rebind are put back at the end.
  std::wstringbuf formerError, formerActivity;
  std::wstreambuf* const error = ErrorLog.Rebind(&formerError);
  std::wstreambuf* const activity = ActivityLog.Rebind(&formerActivity);
  TestSupport::TempDir dir;
  std::atomic<int> written{0};
  std::atomic<bool> stop{false};
  std::vector<std::thread> writers;
  {
    LogFiles files(dir.Wide());
    for (int w = 0; w < 3; ++w) {
      // Writers loop until stop; written counts their loops so the main thread can wait on
      // progress.
      writers.emplace_back([w, &written, &stop] {
        for (int i = 0; !stop; ++i) {
          const std::wstring record = L"writer " + std::to_wstring(w) + L" record " + std::to_wstring(i) + L"\n";
          ErrorLog << record;
          ActivityLog << record;
          ++written;
        }
      });
    }
    while (written < 300) std::this_thread::yield();
    // Closes both files, each with a last record, while the writers keep going; after this the
    // files must take nothing more.
    files.CloseWith(L"the error record\n", L"the stop line\n");
    // Waits for 300 more loops past the close, so later writes have surely happened before the
    // files are read.
    const int atClose = written;
    while (written < atClose + 300) std::this_thread::yield();
  }
  // stop is set only after LogFiles is destroyed, so writers run through both the close and the
  // destruction.
  stop = true;
  for (std::thread& t : writers) t.join();
  // The former buffers go back only after every writer has joined.
  ErrorLog.Rebind(error);
  ActivityLog.Rebind(activity);
  for (const auto& [name, last] : {std::pair{"QZ_Error_Log_W.txt", "the error record"},
                                   std::pair{"QZ_Activity_Log_W.txt", "the stop line"}}) {
    SCOPED_TRACE(name);
    const std::vector<std::string> lines = Lines(TestSupport::ReadFileBytes(dir.File(name)));
    // More than two lines: at least the closing record and records before it.
    ASSERT_GT(lines.size(), 2u);
    EXPECT_NE(lines.back().find(last), std::string::npos) << lines.back();
    // Every other line is one whole record.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
      EXPECT_NE(lines[i].find(" record "), std::string::npos) << lines[i];
  }
  // Records written after the close reached the replacement activity buffer.
  EXPECT_NE(formerActivity.str().find(L" record "), std::wstring::npos);
}

// Each row opens one file with a 200-byte limit, writes the pieces and closes; the move happens at
// the line end that follows passing the limit. Example: three lines of 50 zeros make 153 bytes,
// the fourth makes 203 without a break, and its "\n" at 204 ends the older file with four lines,
// so "next" follows the continuation line.
TEST(LogRotation, FileCases_MoveAtTheRightPlace) {
  struct Case {
    const char* name;
    std::string before;       // the file's content before it is opened
    std::string olderBefore;  // an older ".1", or none when empty
    std::vector<std::wstring> writes;
    std::string file;   // after
    std::string older;  // the ".1" after; empty: none
  };
  TestClock clock(T0);
  constexpr std::uintmax_t Limit = 200;
  // The note that opens a file after a move, as UTF-8 bytes, which every moved row's new file
  // begins with.
  const std::string continued = ToUtf8(RotatingLogFile::ContinuedLine("log.txt", Limit));
  const std::wstring line(50, L'0');
  const std::string narrow(50, '0');
  // In the last row 100 é take 200 UTF-8 bytes plus a line end, 201 in all, so the file moves;
  // counted as characters it would not.
  const Case cases[] = {
      {"inside the limit nothing moves", "", "", {line + L"\n", line + L"\n"}, narrow + "\n" + narrow + "\n", ""},
      {"the line that passes the limit ends the older file", "", "",
       {line + L"\n", line + L"\n", line + L"\n", line, L"\n", L"next\n"}, continued + "next\n",
       narrow + "\n" + narrow + "\n" + narrow + "\n" + narrow + "\n"},
      {"an older .1 is replaced", "", "old\n", {std::wstring(210, L'a') + L"\n"}, continued,
       std::string(210, 'a') + "\n"},
      {"what the file held before counts", std::string(199, 'b') + "\n", "", {L"x\n"}, continued,
       std::string(199, 'b') + "\nx\n"},
      {"a line far past the limit without a break is cut", "", "", {std::wstring(230, L'c'), L"cc\n"},
       continued + "cc\n", std::string(230, 'c')},
      {"sizes count the UTF-8 bytes", "", "", {std::wstring(100, L'\u00E9') + L"\n", L"z\n"}, continued + "z\n",
       ToUtf8(std::wstring(100, L'\u00E9')) + "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestSupport::TempDir dir;
    // Written before Open, so the existing size counts toward the limit: 200 bytes plus "x\n"
    // gives 202 and a move.
    if (!c.before.empty()) TestSupport::WriteFileBytes(dir.File("log.txt"), c.before);
    // A .1 made before Open, to show the move replaces it.
    if (!c.olderBefore.empty()) TestSupport::WriteFileBytes(dir.File("log.txt.1"), c.olderBefore);
    RotatingLogFile file;
    ASSERT_TRUE(file.Open(dir.File("log.txt").string(), Limit));
    for (const std::wstring& text : c.writes) file.Write(text);
    // Read only after Close.
    file.Close();
    EXPECT_EQ(TestSupport::ReadFileBytes(dir.File("log.txt")), c.file);
    // An empty expectation means no move happened, so no .1 may exist.
    if (c.older.empty())
      EXPECT_FALSE(std::filesystem::exists(dir.File("log.txt.1")));
    else
      EXPECT_EQ(TestSupport::ReadFileBytes(dir.File("log.txt.1")), c.older);
  }
}

}  // namespace
