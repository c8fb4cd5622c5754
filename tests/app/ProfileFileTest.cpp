// The profile read with limits: a damaged one keeps what it holds, is
// written again without the rest and is said once, never in a box.
#include <gtest/gtest.h>

#include <wx/fileconf.h>
#include <wx/log.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/ProfileFile.h"
#include "tests/support/TempDir.h"

using namespace PardeloStravon;

namespace {

TEST(ProfileFile, ReadWithLimits_KeepsTheLinesTheFormatHolds) {
  const std::string longLine = "file2=/x" + std::string(ProfileLineLimit, 'a') + "\n";
  const struct {
    const char* name;
    std::string text;
    std::string clean;
    bool damaged;
  } cases[] = {
      {"a sound profile", "[RecentFiles]\nfile1=/tmp/a.qzid\n; note\n\n[Logs]\nSizeLimitMB=8\n",
       "[RecentFiles]\nfile1=/tmp/a.qzid\n; note\n\n[Logs]\nSizeLimitMB=8\n", false},
      {"a last line without its line feed", "[Logs]\nSizeLimitMB=8", "[Logs]\nSizeLimitMB=8\n", false},
      {"line ends of another system", "[Logs]\r\nSizeLimitMB=8\r\n", "[Logs]\nSizeLimitMB=8\n", false},
      {"a line too long between sound ones", "[RecentFiles]\nfile1=/a\n" + longLine + "[Logs]\nSizeLimitMB=8\n",
       "[RecentFiles]\nfile1=/a\n[Logs]\nSizeLimitMB=8\n", true},
      {"a line without its equals sign", "[Logs]\nSizeLimitMB 8\nx=1\n", "[Logs]\nx=1\n", true},
      {"a group without its bracket", "[Logs\nx=1\n", "x=1\n", true},
      {"text after a group", "[Logs] junk\nx=1\n", "x=1\n", true},
      {"a key met twice: the first holds", "[Logs]\nx=1\nx=2\n", "[Logs]\nx=1\n", true},
      {"bytes that are no UTF-8", "[Logs]\nx=\xC3\x28\ny=2\n", "[Logs]\ny=2\n", true},
      {"control characters", std::string("[Logs]\nx=a\0b\ny=2\n", 17), "[Logs]\ny=2\n", true},
      {"an empty key", "=1\n", "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::istringstream in(c.text);
    const ProfileText text = ReadProfileText(in);
    EXPECT_EQ(text.clean, c.clean);
    EXPECT_EQ(text.damaged, c.damaged);
  }
}

// Counts what the toolkit would have shown in a box.
class CountingLog : public wxLog {
 public:
  int count = 0;

 protected:
  void DoLogRecord(wxLogLevel, const wxString&, const wxLogRecordInfo&) override { ++count; }
};

class ProfileInHome : public ::testing::Test {
 protected:
  ProfileInHome() {
    const char* home = std::getenv("HOME");
    if (home) oldHome_ = home;
    setenv("HOME", dir_.Path().c_str(), 1);
    before_ = wxLog::SetActiveTarget(&log_);
  }
  ~ProfileInHome() override {
    wxLog::SetActiveTarget(before_);
    setenv("HOME", oldHome_.c_str(), 1);
  }
  std::filesystem::path Profile() const { return dir_.File(".Vantor4"); }

  TestSupport::TempDir dir_;
  std::string oldHome_;
  CountingLog log_;
  wxLog* before_ = nullptr;
};

TEST_F(ProfileInHome, RandomBytesOrALongLine_AreWrittenAgainClean_SaidOnceWithoutABox) {
  std::string random = "[RecentFiles]\nfile1=/a\n[Logs]\nSizeLimitMB=8\n";
  std::uint32_t x = 12345;
  for (int i = 0; i < 20000; ++i) {
    x = x * 1664525u + 1013904223u;
    random += static_cast<char>(x >> 24);
  }
  std::string longLine = "[RecentFiles]\nfile1=/a\nfile2=/" + std::string(50'000'000, 'a') + "\n[Logs]\nSizeLimitMB=8\n";
  for (const std::string* damaged : {&random, &longLine}) {
    TestSupport::WriteFileBytes(Profile(), *damaged);
    OpenedProfile opened = OpenProfile("Vantor4", "Pardelo Stravon");
    ASSERT_TRUE(opened.config);
    EXPECT_EQ(opened.state, OpenedProfile::State::mended);
    EXPECT_NE(ProfileDamageRecord(opened).find(L" Error in TheApp::InitInstance(): "), std::wstring::npos);
    EXPECT_LT(std::filesystem::file_size(Profile()), 4096u);
    opened.config.reset();
    // The next start finds a sound profile: nothing more is said.
    EXPECT_EQ(OpenProfile("Vantor4", "Pardelo Stravon").state, OpenedProfile::State::sound);
  }
  EXPECT_EQ(TestSupport::ReadFileBytes(Profile()), "[RecentFiles]\nfile1=/a\n[Logs]\nSizeLimitMB=8\n");
  EXPECT_EQ(log_.count, 0) << "the toolkit said nothing";
}

TEST_F(ProfileInHome, AFolderInItsPlace_GivesAnEmptyProfileThatIsNeverWritten) {
  std::filesystem::create_directory(Profile());
  {
    OpenedProfile opened = OpenProfile("Vantor4", "Pardelo Stravon");
    ASSERT_TRUE(opened.config);
    EXPECT_EQ(opened.state, OpenedProfile::State::folder);
    EXPECT_FALSE(ProfileDamageRecord(opened).empty());
    opened.config->Write("/RecentFiles/file1", "/a");
    EXPECT_TRUE(opened.config->Flush());
  }
  EXPECT_TRUE(std::filesystem::is_directory(Profile()));
  EXPECT_TRUE(std::filesystem::is_empty(Profile()));
  EXPECT_EQ(log_.count, 0) << "no toolkit box about a file that cannot be renamed";
}

}  // namespace
