/*
 * Checks the per-instrument record files: how they are named, the text of one record line, and
 * appending lines ending in CRLF. It also checks RegisterReadings and RegisterSettings, which turn
 * values into a frame, stamp it and append it. A fixed clock and the UTC time zone make every
 * expected line exact. Failures are forced by putting a folder where the file should be, or by
 * capping the file size. The outcome is then checked both in the error log and in the file's
 * bytes.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "foundation/core/Clock.h"
#include "foundation/catalogue/InstrTable.h"
#include "foundation/core/LogChannel.h"
#include "foundation/core/TextConv.h"
#include "network/schedule/RecordingFiles.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestCatalogue.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using namespace PardeloStravon;
using TestSupport::ReadFileBytes;
using TestSupport::TempDir;

namespace {

class RecordingFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Using UTC makes the stamp's time and date the same on any host, so 1234567890 prints as
    // 23:31:30 02/13/09.
    setenv("TZ", "UTC0", 1);
    tzset();
  }
};

}  // namespace

TEST_F(RecordingFilesTest, MasterLogName_PadsTheAddressToFourDigits) {
  // Addresses shorter than four digits are padded with zeros. 12345 keeps all five of its digits
  // and is not cut.
  const std::pair<int, std::wstring> cases[] = {{5, L"QZ_Master_Log_0005.txt"},
                                                {7, L"QZ_Master_Log_0007.txt"},
                                                {123, L"QZ_Master_Log_0123.txt"},
                                                {12345, L"QZ_Master_Log_12345.txt"}};
  for (const auto& c : cases) EXPECT_EQ(MasterLogName(c.first), c.second);
  EXPECT_EQ(MasterLogPath(L"/doc", 7), L"/doc/QZ_Master_Log_0007.txt");
}

TEST_F(RecordingFilesTest, RecordLine_IsTimeStampSeparatorAndUpperCaseHexBytes) {
  struct Case {
    std::string separator;
    VUC frame;
    std::string expected;
  } cases[] = {
      {ReadingsSeparator, {0x02, 0x6B, 0x00, 0xFF}, "1234567890 23:31:30 02/13/09 : 026B00FF"},
      {SettingsSeparator, {0x02, 0x6B, 0x00, 0xFF}, "1234567890 23:31:30 02/13/09 ; 026B00FF"},
      {ReadingsSeparator, {0x0A, 0xA0, 0x01}, "1234567890 23:31:30 02/13/09 : 0AA001"},
      {ReadingsSeparator, {}, "1234567890 23:31:30 02/13/09 : "},
  };
  // A line is the seconds, the time, a month/day/year date, the separator, then two upper-case hex
  // digits per byte. An empty frame leaves the line ending in the separator's trailing blank.
  for (const auto& c : cases) EXPECT_EQ(RecordLine(c.separator, c.frame, 1234567890), c.expected);
}

TEST_F(RecordingFilesTest, AppendRecordLine_CreatesThenAppendsWithCarriageReturnLineFeed) {
  TempDir dir;
  const std::wstring path = MasterLogPath(dir.Wide(), 7);
  // The first call creates the file and the second appends to it. Each line ends in a carriage
  // return and a line feed.
  EXPECT_TRUE(AppendRecordLine(path, "first"));
  EXPECT_TRUE(AppendRecordLine(path, "second"));
  EXPECT_EQ(ReadFileBytes(dir.File("QZ_Master_Log_0007.txt")), "first\r\nsecond\r\n");
}

TEST_F(RecordingFilesTest, AppendRecordLine_WhereNoFileCanBe_FailsAndKeepsOtherFiles) {
  TempDir dir;
  const std::wstring kept = MasterLogPath(dir.Wide(), 1);
  ASSERT_TRUE(AppendRecordLine(kept, "kept"));
  // A folder in the file's place stops the write even for root.
  std::filesystem::create_directory(dir.File("QZ_Master_Log_0002.txt"));
  // Both a folder at the file's path and a missing parent folder make the append fail. The file of
  // address 1 is left as it was.
  EXPECT_FALSE(AppendRecordLine(MasterLogPath(dir.Wide(), 2), "lost"));
  EXPECT_FALSE(AppendRecordLine(MasterLogPath(dir.Wide() + L"/missing", 2), "lost"));
  EXPECT_EQ(ReadFileBytes(dir.File("QZ_Master_Log_0001.txt")), "kept\r\n");
}

namespace {

class RegisterTest : public RecordingFilesTest {
 protected:
  void SetUp() override {
    RecordingFilesTest::SetUp();
    TestSupport::LoadNetworkTestCatalogue();
    // The readings and settings lists are both taken from the TC100 parameters of the test
    // catalogue.
    const InstrPars all = InstrByCode(L"TC100").Pars();
    readable_ = ReadablePars(all);
    settable_ = SettablePars(all);
  }

  // Values whose frame has a different byte at every place.
  static InstrParValues ValuesOf(const InstrPars& pars) {
    VUC frame(FrameLength(pars));
    // Because 7 is odd, i * 7 + 1 gives a distinct byte at each of up to 256 places: 1, 8, 15, and
    // so on.
    for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<unsigned char>(i * 7 + 1);
    return FromVUC(pars, frame);
  }

  TestClock clock_{1234567890};
  TempDir dir_;
  InstrPars readable_;
  InstrPars settable_;
};

}  // namespace

TEST_F(RegisterTest, ReadingsAndSettingsOfOneSecond_AreBothAppendedWithTheirSeparators) {
  const InstrParValues readings = ValuesOf(readable_);
  const InstrParValues settings = ValuesOf(settable_);
  ASSERT_TRUE(RegisterReadings(5, readable_, readings, dir_.Wide(), clock_.Get()));
  ASSERT_TRUE(RegisterSettings(5, settable_, settings, dir_.Wide(), clock_.Get()));
  // Three hundred seconds later, the third line is stamped 1234568190. The readings and settings
  // written in the first second stay in call order.
  clock_.Advance(300);
  ASSERT_TRUE(RegisterReadings(5, readable_, readings, dir_.Wide(), clock_.Get()));

  EXPECT_EQ(ReadFileBytes(dir_.File("QZ_Master_Log_0005.txt")),
            RecordLine(" : ", ToVUC(readable_, readings), 1234567890) + "\r\n" +
                RecordLine(" ; ", ToVUC(settable_, settings), 1234567890) + "\r\n" +
                RecordLine(" : ", ToVUC(readable_, readings), 1234568190) + "\r\n");
}

TEST_F(RegisterTest, ValuesThatDoNotFitTheList_ThrowBeforeTheFileIsTouched) {
  // The settings list's default values do not fit the readings list, so the call throws and no
  // file is created.
  EXPECT_ANY_THROW(RegisterReadings(5, readable_, DefaultValues(settable_), dir_.Wide(), clock_.Get()));
  EXPECT_FALSE(std::filesystem::exists(dir_.File("QZ_Master_Log_0005.txt")));
}

TEST_F(RegisterTest, RecordThatCannotBeWritten_IsLoggedAndAnsweredFalse) {
  // A folder at the record's path makes both writes fail. Each call answers false and logs its own
  // error.
  std::filesystem::create_directory(dir_.File("QZ_Master_Log_0005.txt"));
  TestSupport::LogCapture errors(ErrorLog);
  EXPECT_FALSE(RegisterReadings(5, readable_, DefaultValues(readable_), dir_.Wide(), clock_.Get()));
  EXPECT_FALSE(RegisterSettings(5, settable_, DefaultValues(settable_), dir_.Wide(), clock_.Get()));
  EXPECT_NE(errors.Text().find(L"Error in RegisterReadings(): the record of instrument nr. 5 could "
                               L"not be written"),
            std::wstring::npos);
  EXPECT_NE(errors.Text().find(L"Error in RegisterSettings()"), std::wstring::npos);
}

// A full disk during an append: the record is lost whole, logged and
// answered false; once there is room again the next record stands on a
// line of its own right after the last whole one.
TEST_F(RegisterTest, RecordOnAFullDisk_LeavesNoPartOfItAndTheNextOneIsWhole) {
  const InstrParValues readings = ValuesOf(readable_);
  ASSERT_TRUE(RegisterReadings(5, readable_, readings, dir_.Wide(), clock_.Get()));
  const std::string first = ReadFileBytes(dir_.File("QZ_Master_Log_0005.txt"));
  TestSupport::LogCapture errors(ErrorLog);
  // Both caps leave less room than one record line, whose stamp and separator alone take 31
  // characters. Each append must therefore fail and leave the file exactly as it was.
  for (rlim_t room : {rlim_t{1}, rlim_t{20}}) {
    // Each attempt adds a minute, so the record that finally succeeds is stamped 180 seconds after
    // the first one.
    clock_.Advance(60);
    // The size cap lasts only for this iteration.
    const TestSupport::FileSizeLimit limit(first.size() + room);
    EXPECT_FALSE(RegisterReadings(5, readable_, readings, dir_.Wide(), clock_.Get()));
    EXPECT_EQ(ReadFileBytes(dir_.File("QZ_Master_Log_0005.txt")), first);
  }
  EXPECT_NE(errors.Text().find(L"Error in RegisterReadings(): the record of instrument nr. 5 could "
                               L"not be written"),
            std::wstring::npos);
  clock_.Advance(60);
  // With no cap in place, the next record directly follows the last whole line.
  ASSERT_TRUE(RegisterReadings(5, readable_, readings, dir_.Wide(), clock_.Get()));
  EXPECT_EQ(ReadFileBytes(dir_.File("QZ_Master_Log_0005.txt")),
            first + RecordLine(" : ", ToVUC(readable_, readings), 1234567890 + 180) + "\r\n");
}
