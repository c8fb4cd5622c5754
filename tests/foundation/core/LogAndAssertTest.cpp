/*
 * Checks the shared logging pieces against fixed clocks: the text of time stamps in a chosen zone,
 * what a failing assertion writes and throws, that the free writers add nothing to a record, and
 * how LogFiles binds the three channels to UTF-8 files and gives them back. LogCapture, TestClock,
 * ZoneGuard and LogFiles each hold a setting for the length of one scope. The tests therefore
 * depend on block order: a LogFiles block ends before the files are read, and channels fall back
 * to their captures once it is gone.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <stdexcept>

#include "foundation/core/Assert.h"
#include "foundation/core/Clock.h"
#include "foundation/core/LogChannel.h"
#include "foundation/core/LogFiles.h"
#include "foundation/core/TextConv.h"
#include "foundation/core/TimeStamp.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StderrCapture.h"
#include "tests/support/TempDir.h"

using namespace PardeloStravon;
using TestSupport::LogCapture;

namespace {

// Check is the function the record must name, so its signature in the anonymous namespace is
// matched by the regex below.
void Check(bool ok) { ASSERT_THROW(ok, L"the check must hold"); }
// ASSERT_LOG only writes a record and returns; FailingLog relies on the caller carrying on.
void Note(bool ok) { ASSERT_LOG(ok, L"noted only"); }

// Sets TZ for one test and restores it.
class ZoneGuard {
 public:
  // Remembers whether TZ existed before changing it, because restoring an absent variable means
  // unsetting it rather than setting it to something.
  explicit ZoneGuard(const char* tz) {
    const char* old = std::getenv("TZ");
    had_ = old != nullptr;
    if (had_) old_ = old;
    setenv("TZ", tz, 1);
    // tzset makes the C library read TZ again; local-time conversions in the test use the new zone
    // only after this call.
    tzset();
  }
  ~ZoneGuard() {
    if (had_) setenv("TZ", old_.c_str(), 1);
    else unsetenv("TZ");
    // Reads the restored zone back in, so later tests see the process's own setting.
    tzset();
  }

 private:
  bool had_ = false;
  std::string old_;
};

}  // namespace

TEST(TimeStamps, AtAFixedInstant_GiveTheExactTexts) {
  ZoneGuard zone("UTC-2");  // two hours ahead of UTC
  struct Case {
    std::time_t t;
    const wchar_t* stamp;
    const wchar_t* clock;
  } cases[] = {
      {1178040000, L"1178040000 19:20:00 05/01/07", L"19:20:00"},
      {946677600, L"946677600 00:00:00 01/01/00", L"00:00:00"},   // year 2000 prints 00
      {1231034645, L"1231034645 04:04:05 01/04/09", L"04:04:05"},  // single digits zero-filled
  };
  // For each pinned instant, TimeStamp is the raw seconds followed by time and date.
  // NarrowTimeStamp must be the same text narrowed, and ClockStamp must be the time alone.
  for (const auto& c : cases) {
    // The clock is overridden only while this object lives, so each iteration sees its own
    // instant.
    TestClock clock(c.t);
    EXPECT_EQ(TimeStamp(), c.stamp);
    EXPECT_EQ(NarrowTimeStamp(), ToNarrow(c.stamp));
    EXPECT_EQ(ClockStamp(), c.clock);
  }
}

TEST(Assertions, FailingThrow_WritesTheRecordAndThrowsAPlainException) {
  // UTC here, so the same instant that printed 19:20:00 two hours ahead prints 17:20:00 below.
  ZoneGuard zone("UTC");
  TestClock clock(1178040000);
  LogCapture log(ErrorLog);
  // The handlers run from specific to general: the exception must reach std::exception without
  // being either of the two standard subclasses. Its what() holds the stamp and message but not
  // the function and file part.
  try {
    Check(false);
    FAIL() << "no exception";
  } catch (const std::logic_error&) {
    FAIL() << "must not be a logic_error";
  } catch (const std::runtime_error&) {
    FAIL() << "must not be a runtime_error";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "1178040000 17:20:00 05/01/07 - Assertion failed: the check must hold");
  }
  // The logged record begins with a line break and adds function, file and line. The function is
  // accepted in both the {anonymous} and (anonymous namespace) spellings that common compilers
  // print.
  const std::wregex record(
      L"\\n1178040000 17:20:00 05/01/07 - Assertion failed: the check must hold"
      L" - in function void (\\{anonymous\\}|\\(anonymous namespace\\))::Check\\(bool\\)"
      L" - file .*LogAndAssertTest\\.cpp - line [0-9]+\\n");
  EXPECT_TRUE(std::regex_match(log.Text(), record)) << ToNarrow(log.Text());
}

TEST(Assertions, FailingLog_WritesOneRecordAndContinues) {
  LogCapture log(ErrorLog);
  Note(false);
  const std::wstring text = log.Text();
  ASSERT_FALSE(text.empty());
  // Line breaks frame the record on both sides, so it stands on lines of its own whatever the
  // channel held before.
  EXPECT_EQ(text.front(), L'\n');
  EXPECT_EQ(text.back(), L'\n');
  EXPECT_NE(text.find(L"Assertion failed: noted only - in function"), std::wstring::npos);
}

TEST(Assertions, HoldingConditions_WriteNothing) {
  LogCapture log(ErrorLog);
  Check(true);
  Note(true);
  // A holding condition writes nothing, not even an empty record.
  EXPECT_TRUE(log.Text().empty());
}

TEST(LogChannels, FreeWriters_AddNoStampOrLineEnd) {
  LogCapture err(ErrorLog), act(ActivityLog), ser(SerCommLog);
  LogError(L"e");
  LogActivity(L"a");
  LogSerComm(L"s");
  // The captures see only the raw text: the stamp and line end seen in the file tests are added on
  // the file side, not by these writers.
  EXPECT_EQ(err.Text(), L"e");
  EXPECT_EQ(act.Text(), L"a");
  EXPECT_EQ(ser.Text(), L"s");
}

TEST(LogChannels, FilesAreUtf8_AndAnUnwritableCharacterDoesNotSilenceTheLog) {
  TestSupport::TempDir dir;
  TestClock clock(1178040000);
  const std::string stamp = NarrowTimeStamp() + " ";
  {
    LogFiles files(dir.Wide());
    ASSERT_TRUE(files.AllOpen());
    ActivityLog << L"caf\u00E9 \u20AC";
    // A value past the Unicode range: the file must hold the replacement bytes EF BF BD in its
    // place, and " next" must still arrive after it.
    ActivityLog << std::wstring(1, static_cast<wchar_t>(0x110000));  // no character
    ActivityLog << L" next" << std::endl;
    ErrorLog << L"err" << std::endl;
    SerCommLog << L"ser" << std::endl;
  }
  // Read after the LogFiles block has ended, so each file holds its records.
  const std::string act = TestSupport::ReadFileBytes(dir.File("QZ_Activity_Log_W.txt"));
  // The bytes are the stamp, a blank, é and € in UTF-8, then the replacement character and "
  // next".
  EXPECT_EQ(act, stamp + "caf\xC3\xA9 \xE2\x82\xAC\xEF\xBF\xBD next\n");
  EXPECT_EQ(TestSupport::ReadFileBytes(dir.File("QZ_Error_Log_W.txt")), stamp + "err\n");
  EXPECT_EQ(TestSupport::ReadFileBytes(dir.File("QZ_Ser_Comm_Log_W.txt")), stamp + "ser\n");
}

TEST(LogChannels, SerialChannelMovesOnlyInItsOwnStep) {
  TestSupport::TempDir dir;
  TestClock clock(1178040000);
  LogCapture ser(SerCommLog);
  {
    // Constructed without a folder, so nothing is bound until the Redirect calls; the serial
    // channel stays on its capture until its own step.
    LogFiles files;
    files.RedirectErrorAndActivity(dir.Wide());
    SerCommLog << L"before" << std::endl;
    files.RedirectSerComm(dir.Wide());
    SerCommLog << L"after" << std::endl;
  }
  // "before" went to the capture and never reached the file, because the serial channel was moved
  // only afterwards.
  EXPECT_EQ(ser.Text(), L"before\n");
  EXPECT_EQ(TestSupport::ReadFileBytes(dir.File("QZ_Ser_Comm_Log_W.txt")), NarrowTimeStamp() + " after\n");
  // Given back: later records reach the former stream again.
  SerCommLog << L"later" << std::endl;
  // With LogFiles gone the channel writes to the capture again, appending to what it already held.
  EXPECT_EQ(ser.Text(), L"before\nlater\n");
}

TEST(LogChannels, AFileThatCannotBeOpened_KeepsItsChannelOnItsFormerStream_AndIsNamedOnce) {
  struct Case {
    const char* blocked;
    int channel;  // 0 error, 1 activity, 2 serial
  };
  const Case cases[] = {{"QZ_Error_Log_W.txt", 0}, {"QZ_Activity_Log_W.txt", 1}, {"QZ_Ser_Comm_Log_W.txt", 2}};
  const char* names[] = {"QZ_Error_Log_W.txt", "QZ_Activity_Log_W.txt", "QZ_Ser_Comm_Log_W.txt"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.blocked);
    TestSupport::TempDir dir;
    TestClock clock(1178040000);
    // A folder in the file's place: opening fails even for root.
    std::filesystem::create_directory(dir.File(c.blocked));
    // The captures are made before LogFiles, so they are the former streams that a blocked channel
    // keeps.
    LogCapture err(ErrorLog), act(ActivityLog), ser(SerCommLog);
    LogCapture* captures[] = {&err, &act, &ser};
    LogChannel* channels[] = {&ErrorLog, &ActivityLog, &SerCommLog};
    TestSupport::StderrCapture stderrText;
    {
      LogFiles files;
      files.RedirectErrorAndActivity(dir.Wide());
      files.RedirectSerComm(dir.Wide());
      EXPECT_FALSE(files.AllOpen());
      for (LogChannel* channel : channels) *channel << L"record" << std::endl;
    }
    // The failure is reported on stderr exactly once, naming the blocked file.
    EXPECT_EQ(stderrText.Count(c.blocked), 1) << stderrText.Text();
    // The blocked channel's record lands unstamped in its capture; the other two records land
    // stamped in their files, and their captures stay empty.
    for (int i = 0; i < 3; ++i) {
      if (i == c.channel) {
        EXPECT_EQ(captures[i]->Text(), L"record\n");
      } else {
        EXPECT_EQ(captures[i]->Text(), L"");
        EXPECT_EQ(TestSupport::ReadFileBytes(dir.File(names[i])), NarrowTimeStamp() + " record\n");
      }
    }
  }
}

// Reads each file while LogFiles is still open, with no endl, so every insertion must be in the
// file at once. The leading line break is not written because the file is empty, and the text gets
// its stamp.
TEST(LogChannels, ARecordIsInItsFileOnceWritten) {
  TestSupport::TempDir dir;
  TestClock clock(1178040000);
  LogFiles files(dir.Wide());
  const struct {
    LogChannel* channel;
    const char* file;
  } cases[] = {{&ErrorLog, "QZ_Error_Log_W.txt"}, {&ActivityLog, "QZ_Activity_Log_W.txt"},
               {&SerCommLog, "QZ_Ser_Comm_Log_W.txt"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    *c.channel << L"\nrecord caf\u00E9";
    EXPECT_EQ(TestSupport::ReadFileBytes(dir.File(c.file)), NarrowTimeStamp() + " record caf\xC3\xA9");
  }
}
