// The profile read with limits: a damaged one keeps what it holds, is
// written again without the rest and is said once, never in a box.
#include <gtest/gtest.h>

#include <wx/fileconf.h>
#include <wx/log.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <streambuf>
#include <sstream>
#include <string>

#include "app/ProfileFile.h"
#include "foundation/catalogue/FilledText.h"
#include "foundation/catalogue/Tokens.h"
#include "foundation/core/TextConv.h"
#include "tests/support/TempDir.h"

using namespace PardeloStravon;

namespace {

// Each case runs a text through ReadProfileText and checks both the text it keeps and its damaged
// flag. Every line the format does not hold is dropped whole, and the lines around it stay. A
// first line that is dropped still drops the group name, so its keys stay outside any group:
// "[Logs\nx=1\n" keeps only "x=1\n". A missing last line feed and CR LF ends are made into plain
// line feeds and are not counted as damage.
TEST(ProfileFile, ReadWithLimits_KeepsTheLinesTheFormatHolds) {
  // The run of 'a' alone is ProfileLineLimit bytes, so with "file2=/x" and the line feed the line
  // is past the limit, whatever the limit is.
  const std::string longLine = "file2=/x" + std::string(ProfileLineLimit, 'a') + "\n";
  // The control-character case passes its length, 17, to std::string so the embedded NUL is kept;
  // built from a bare char pointer, the text would stop at the NUL.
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
    // The text is read through a stream, as a file on disk would be.
    std::istringstream in(c.text);
    const ProfileText text = ReadProfileText(in);
    EXPECT_EQ(text.clean, c.clean);
    EXPECT_EQ(text.damaged, c.damaged);
  }
}

// A profile of distinct keys of any size, made as it is read.
class DistinctKeys : public std::streambuf {
 public:
  // bytes is the exact total the stream yields before its end; lines are made one at a time, so no
  // buffer of that size ever exists.
  explicit DistinctKeys(std::size_t bytes) : left_(bytes) {}

 protected:
  // Runs each time the get area is used up. It makes the next "keyN=" line with a number that
  // grows every call, so no key repeats. It cuts the last line to the bytes left and returns its
  // first character without consuming it, as underflow must.
  int_type underflow() override {
    if (left_ == 0) return traits_type::eof();
    line_ = "key" + std::to_string(next_++) + "=some value of the key\n";
    // The last line may be cut short and left without its line feed.
    if (line_.size() > left_) line_.resize(left_);
    left_ -= line_.size();
    // The get area points into line_, which stays unchanged until the next call refills it.
    setg(line_.data(), line_.data(), line_.data() + line_.size());
    return traits_type::to_int_type(line_[0]);
  }

 private:
  std::size_t left_;
  std::size_t next_ = 0;
  std::string line_;
};

// ru_maxrss is the peak resident size of the whole process, in kilobytes on Linux; a peak never
// goes down, so only growth past the earlier peak shows.
long PeakKilobytes() {
  rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// 200u << 20 bytes is 200 MiB of keys that all differ. The read must keep less than
// ProfileKeepLimit, mark the text damaged and raise the peak by under 64 * 1024 kilobytes.
TEST(ProfileFile, HugeProfileOfDistinctKeys_TakesNoKeyPastTheKeptSize) {
  const long before = PeakKilobytes();
  DistinctKeys keys(200u << 20);
  std::istream in(&keys);
  const ProfileText text = ReadProfileText(in);
  EXPECT_TRUE(text.damaged);
  EXPECT_LT(text.clean.size(), ProfileKeepLimit);
  // Every line made here is under 100 bytes long, so keeping whole lines up to the limit ends
  // within this window.
  EXPECT_GT(text.clean.size(), ProfileKeepLimit - 100);
  // The keys of 200 MB held in a set would take well over a gigabyte.
  EXPECT_LT(PeakKilobytes() - before, 64 * 1024) << "kilobytes more at the peak";
}

// Counts what the toolkit would have shown in a box.
class CountingLog : public wxLog {
 public:
  // Goes up once for every record sent to this target, whatever its level.
  int count = 0;

 protected:
  // Records stop here and go no further, so none of them reaches a box.
  void DoLogRecord(wxLogLevel, const wxString&, const wxLogRecordInfo&) override { ++count; }
};

class ProfileInHome : public ::testing::Test {
 protected:
  // Points HOME at the fresh folder, so the profile is read and written there. It also makes the
  // counting log the active target and keeps the one it replaces.
  ProfileInHome() {
    const char* home = std::getenv("HOME");
    // When HOME is unset, oldHome_ stays empty and the destructor sets HOME to an empty string.
    if (home) oldHome_ = home;
    setenv("HOME", dir_.Path().c_str(), 1);
    before_ = wxLog::SetActiveTarget(&log_);
  }
  ~ProfileInHome() override {
    wxLog::SetActiveTarget(before_);
    setenv("HOME", oldHome_.c_str(), 1);
  }
  // The path that OpenProfile("Vantor4", ...) is expected to read in the new home.
  std::filesystem::path Profile() const { return dir_.File(".Vantor4"); }

  TestSupport::TempDir dir_;
  std::string oldHome_;
  CountingLog log_;
  wxLog* before_ = nullptr;
};

TEST_F(ProfileInHome, RandomBytesOrALongLine_AreWrittenAgainClean_SaidOnceWithoutABox) {
  std::string random = "[RecentFiles]\nfile1=/a\n[Logs]\nSizeLimitMB=8\n";
  // A fixed seed gives the same bytes on every run.
  std::uint32_t x = 12345;
  for (int i = 0; i < 20000; ++i) {
    x = x * 1664525u + 1013904223u;
    // The top eight bits of each state give the next byte, so any byte can appear, line feeds and
    // NULs among them.
    random += static_cast<char>(x >> 24);
  }
  std::string longLine = "[RecentFiles]\nfile1=/a\nfile2=/" + std::string(50'000'000, 'a') + "\n[Logs]\nSizeLimitMB=8\n";
  // Each damaged profile must open with a config, be mended and rewritten short, and be named in
  // the damage record. The next start must then find it sound.
  for (const std::string* damaged : {&random, &longLine}) {
    TestSupport::WriteFileBytes(Profile(), *damaged);
    OpenedProfile opened = OpenProfile("Vantor4", "Pardelo Stravon");
    ASSERT_TRUE(opened.config);
    EXPECT_EQ(opened.state, OpenedProfile::State::mended);
    EXPECT_NE(ProfileDamageRecord(opened).find(L" Error in TheApp::InitInstance(): "), std::wstring::npos);
    EXPECT_LT(std::filesystem::file_size(Profile()), 4096u);
    // The config is released before the profile is opened again.
    opened.config.reset();
    // The next start finds a sound profile: nothing more is said.
    EXPECT_EQ(OpenProfile("Vantor4", "Pardelo Stravon").state, OpenedProfile::State::sound);
  }
  // After both rounds only the four sound lines are left.
  EXPECT_EQ(TestSupport::ReadFileBytes(Profile()), "[RecentFiles]\nfile1=/a\n[Logs]\nSizeLimitMB=8\n");
  EXPECT_EQ(log_.count, 0) << "the toolkit said nothing";
}

// With a directory in the profile's place, the program still gets a config, and writes and Flush
// succeed. The directory stays, empty, and a damage record is kept.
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

// Opening a FIFO for reading blocks until a writer opens it. The open therefore runs on another
// thread, watched for up to 60 seconds.
TEST_F(ProfileInHome, APipeInItsPlace_IsRefusedAsNoPlainFileAtOnceWithoutWaitingForAWriter) {
  ASSERT_EQ(mkfifo(Profile().c_str(), 0600), 0);
  auto opening = std::async(std::launch::async, [] { return OpenProfile("Vantor4", "Pardelo Stravon"); });
  if (opening.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
    ADD_FAILURE() << "the profile's reading waits for a writer to the pipe";
    // A writer lets the reading go on, so the test ends.
    const int writer = open(Profile().c_str(), O_RDWR);
    opening.wait();
    close(writer);
    return;
  }
  OpenedProfile opened = opening.get();
  ASSERT_TRUE(opened.config);
  EXPECT_EQ(opened.state, OpenedProfile::State::notAFile);
  const std::wstring record = ProfileDamageRecord(opened);
  // The record holds the catalogue's not-a-file text filled with the path, and not the system's
  // "Invalid argument" text.
  EXPECT_NE(record.find(FilledText(CTW_Profile_Not_A_File, {opened.path})), std::wstring::npos) << ToUtf8(record);
  EXPECT_EQ(record.find(L"Invalid argument"), std::wstring::npos) << ToUtf8(record);
  opened.config->Write("/RecentFiles/file1", "/a");
  EXPECT_TRUE(opened.config->Flush());
  opened.config.reset();
  struct stat st {};
  // lstat reads the entry itself, which must still be a FIFO after the flush.
  ASSERT_EQ(lstat(Profile().c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the pipe is left where it is";
}

}  // namespace
