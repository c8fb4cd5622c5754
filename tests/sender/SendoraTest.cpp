// The program itself, run against a fake "sendmail" first on the search path
// that records its arguments and standard input and ends as the test says.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/sender/MailDecoding.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using namespace MailDecoding;

namespace {

// The script stands in for the submission program: it writes each argument followed by a NUL, then
// acts on FAKE_MODE. "read" saves standard input, "signal" saves it and then kills itself with
// SIGKILL, "part" reads FAKE_PART bytes one at a time and discards them, and the hang modes sleep,
// the second after ignoring SIGTERM. Any other mode, such as "noread", reads nothing. It exits
// with FAKE_STATUS, or 0.
const char* const FakeSendmail = R"(#!/bin/sh
printf '%s\0' "$@" > "$FAKE_DIR/args"
case "$FAKE_MODE" in
  read) cat > "$FAKE_DIR/message" ;;
  signal) cat > "$FAKE_DIR/message"; kill -KILL $$ ;;
  part) dd bs=1 count="$FAKE_PART" of=/dev/null 2>/dev/null ;;
  hang) exec sleep 60 ;;
  hang-past-sigterm) trap '' TERM; exec sleep 60 ;;
esac
exit "${FAKE_STATUS:-0}"
)";

// Quotes a string for the shell by wrapping it in single quotes and writing each inner quote as
// '\'' (close, escaped quote, reopen), so it's becomes 'it'\''s'.
std::string Quoted(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// exitCode stays -1 when a signal ended the run, and signal stays 0 when it exited.
struct RunResult {
  int exitCode = -1;     // when it exited
  int signal = 0;        // when a signal ended it
  std::string errText;   // its standard error
};

class SendoraTest : public testing::Test {
 protected:
  // Every test gets its own folders under dir_ and starts with the recording fake. Tests that need
  // another fake overwrite it with WriteFake.
  void SetUp() override {
    fs::create_directories(Bin());
    fs::create_directories(Record());
    fs::create_directories(Home());
    fs::create_directories(Work());
    WriteFake(FakeSendmail);
  }

  fs::path Bin() const { return dir_.Path() / "bin"; }
  fs::path Record() const { return dir_.Path() / "record"; }
  fs::path Home() const { return dir_.Path() / "home"; }
  fs::path Work() const { return dir_.Path() / "work"; }

  void WriteFake(const std::string& script) {
    TestSupport::WriteFileBytes(Bin() / "sendmail", script);
    // The owner needs execute permission for the fake to be run from the search path.
    fs::permissions(Bin() / "sendmail", fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
  }

  // Runs the program with a clean environment, only the fake first on the
  // search path.
  RunResult Run(const std::vector<std::string>& args, const std::string& mode = "read", int status = 0,
                const std::string& path = "", bool callerIgnoresChildren = false, const std::string& moreEnv = "") {
    const fs::path err = dir_.Path() / "stderr";
    // An ignored SIGCHLD stays ignored across exec (dash cannot ignore it).
    const std::string ignoring = callerIgnoresChildren ? "perl -e '$SIG{CHLD} = q(IGNORE); exec @ARGV or die' " : "";
    // env -i clears the environment and sets only the listed variables; TZ=UTC-2 gives the +0200
    // the date checks expect. The leading exec makes the shell become the program, so std::system
    // reports the program's own status, including a signal that ends it. moreEnv goes in unquoted,
    // so it may hold several assignments.
    std::string command = "cd " + Quoted(Work().string()) + " && exec " + ignoring + "env -i PATH=" +
                          Quoted(path.empty() ? Bin().string() + ":/usr/bin:/bin" : path) +
                          " HOME=" + Quoted(Home().string()) + " TZ=UTC-2 FAKE_DIR=" + Quoted(Record().string()) +
                          " FAKE_MODE=" + mode + " FAKE_STATUS=" + std::to_string(status) + " " + moreEnv + " " +
                          Quoted(SENDORA_PROGRAM);
    for (const std::string& a : args) command += " " + Quoted(a);
    // Standard input is empty and standard output is thrown away; only standard error is kept, in
    // a file read back below.
    command += " </dev/null >/dev/null 2>" + Quoted(err.string());
    // std::system returns a wait status, which the macros split into an exit code or a signal
    // number.
    const int raw = std::system(command.c_str());
    RunResult r;
    if (WIFEXITED(raw)) r.exitCode = WEXITSTATUS(raw);
    if (WIFSIGNALED(raw)) r.signal = WTERMSIG(raw);
    r.errText = TestSupport::ReadFileBytes(err);
    return r;
  }

  std::vector<std::string> RecordedArguments() const {
    // The fake ends each argument with a NUL, so splitting on NUL gives the arguments back, empty
    // ones included.
    return SplitEnded(TestSupport::ReadFileBytes(Record() / "args"), '\0');
  }

  std::string RecordedMessage() const { return TestSupport::ReadFileBytes(Record() / "message"); }

  TestSupport::TempDir dir_;
};

struct MessageCase {
  const char* name;
  std::vector<std::string> args;
  std::string recipient;
  std::string subject;  // as a reader decodes it
  std::string text;     // line breaks as LF
};

const std::string LongLine(2000, 'L');

std::string RecipientList(int count) {
  std::string list;
  for (int i = 0; i < count; ++i) list += (i ? ", " : "") + std::string("operator") + std::to_string(i) + "@example.org";
  return list;
}

// Missing arguments become empty values, and arguments past the third are ignored. Line breaks in
// the recipient and subject are removed rather than starting new headers. Each byte that is not
// valid UTF-8 turns into U+FFFD, whose UTF-8 form is EF BF BD.
const MessageCase MessageCases[] = {
    {"no-arguments", {}, "", "", ""},
    {"one-argument", {"ops@example.org"}, "ops@example.org", "", ""},
    {"three-arguments",
     {"ops@example.org", "Alarm: room 3", "Room 3 is too warm\r\nSecond line"},
     "ops@example.org",
     "Alarm: room 3",
     "Room 3 is too warm\nSecond line"},
    {"five-arguments", {"a@example.org", "s", "t", "fourth", "fifth"}, "a@example.org", "s", "t"},
    {"recipient-like-an-option", {"-oQ/srv/x", "s", "t"}, "-oQ/srv/x", "s", "t"},
    {"subject-adding-a-header", {"a@example.org", "Alarm\r\nBcc: x", "t"}, "a@example.org", "AlarmBcc: x", "t"},
    {"recipient-adding-a-header", {"a@example.org\nBcc: x@example.org", "s", "t"},
     "a@example.orgBcc: x@example.org", "s", "t"},
    {"text-like-a-switch", {"a@example.org", "s", "-v"}, "a@example.org", "s", "-v"},
    {"non-ascii",
     {"a@example.org", "Température élevée — salle 3 ✓", "Zimmer Süd: 30 °C\rKühlraum 日本"},
     "a@example.org",
     "Température élevée — salle 3 ✓",
     "Zimmer Süd: 30 °C\nKühlraum 日本"},
    {"not-utf8", {"a@example.org", "caf\xE9", "x\xFFy"}, "a@example.org", "caf\xEF\xBF\xBD", "x\xEF\xBF\xBDy"},
    {"list-of-100-recipients-folded", {RecipientList(100), "s", "t"}, RecipientList(100), "s", "t"},
    {"line-of-2000-characters", {"a@example.org", "long", LongLine + "\nend"}, "a@example.org", "long",
     LongLine + "\nend"},
};

TEST_F(SendoraTest, CommandLines_GiveTheArgumentVectorAndAMessageThatDecodesToThem) {
  // The +0200 follows from the TZ=UTC-2 that Run sets.
  const std::regex date(R"((Mon|Tue|Wed|Thu|Fri|Sat|Sun), \d\d (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) )"
                        R"(\d{4} \d\d:\d\d:\d\d \+0200)");
  for (const MessageCase& c : MessageCases) {
    SCOPED_TRACE(c.name);
    // Removing the records first keeps a case from passing on files an earlier case left behind.
    fs::remove(Record() / "args");
    fs::remove(Record() / "message");
    const RunResult r = Run(c.args);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.errText, "");
    // The recipient always comes after "--", so one starting with '-' is taken as an address, as
    // the "-oQ/srv/x" case checks.
    EXPECT_EQ(RecordedArguments(), (std::vector<std::string>{"-i", "--", c.recipient}));

    const Message m = Parse(RecordedMessage());
    EXPECT_FALSE(m.crlf);
    std::vector<std::string> names;
    std::map<std::string, std::string> values;
    for (const auto& [name, value] : m.headers) {
      names.push_back(name);
      values[name] = value;
    }
    // The header names must come in exactly this order, each once.
    EXPECT_EQ(names, (std::vector<std::string>{"To", "Subject", "Date", "MIME-Version", "Content-Type",
                                               "Content-Transfer-Encoding"}));
    EXPECT_EQ(values["To"], c.recipient);
    EXPECT_EQ(DecodeHeaderValue(values["Subject"]), c.subject);
    EXPECT_TRUE(std::regex_match(values["Date"], date)) << values["Date"];
    EXPECT_EQ(values["MIME-Version"], "1.0");
    EXPECT_EQ(values["Content-Type"], "text/plain; charset=UTF-8");
    EXPECT_EQ(values["Content-Transfer-Encoding"], "quoted-printable");
    EXPECT_EQ(DecodeQuotedPrintable(m.body), c.text);
    for (const std::string& line : m.headerLines) EXPECT_LE(line.size(), 78u) << line;
    for (const std::string& line : m.bodyLines) {
      EXPECT_LE(line.size(), 76u) << line;
      EXPECT_TRUE(IsPrintableAscii(line)) << line;
    }
  }
}

// One line on standard error naming the cause, or nothing.
void ExpectOneLine(const std::string& text) {
  // ASSERT returns at once on empty text, so text.back() below never runs on an empty string.
  ASSERT_FALSE(text.empty()) << "nothing on standard error";
  // rfind from position 0 can only match at the start, so this checks the prefix.
  EXPECT_EQ(text.rfind("Sendora: ", 0), 0u) << text;
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
  EXPECT_EQ(text.back(), '\n');
}

TEST_F(SendoraTest, ExitCode_IsZeroOnlyWhenTheWholeMessageWentOut) {
  const std::string bigText(100000, 'B');  // more than a pipe holds
  const std::string soon = "SENDORA_TIMEOUT=1";
  // The mode "noread" matches no branch of the fake, so it exits without reading. A status of 0
  // with input left unread gives 1, a refusal passes its status 75 through, and a submission still
  // running at the one-second time-out gives 124. The slow fake reads everything after 0.3 s,
  // inside the time-out.
  const struct {
    const char* name;
    std::string fake;  // empty: the recording fake
    std::string mode;
    int status;
    std::string text;
    int exitCode;
    bool callerIgnoresChildren = false;
    std::string moreEnv = "";
    const char* said = "";  // a part of the line on standard error
  } cases[] = {
      {"status-0-without-reading-a-small-text", "", "noread", 0, "t", 1, false, "", "left unread"},
      {"status-0-reading-part-of-a-small-text", "", "part", 0, "t", 1, false, "FAKE_PART=20", "left unread"},
      {"status-0-reading-half-of-a-large-text", "", "part", 0, bigText, 1, false, "FAKE_PART=50000", "left unread"},
      {"refused-without-reading-a-small-text", "", "noread", 75, "t", 75, false, "", "left unread"},
      {"hangs-with-a-small-text", "", "hang", 0, "t", 124, false, soon, "stopped"},
      {"hangs-with-a-large-text", "", "hang", 0, bigText, 124, false, soon, "stopped"},
      {"hangs-past-sigterm", "", "hang-past-sigterm", 0, "t", 124, false, soon, "stopped"},
      {"slow-within-the-time-out", "#!/bin/sh\nsleep 0.3; cat >/dev/null\n", "read", 0, bigText, 0, false, soon},
      {"accepted", "", "read", 0, "t", 0},
      {"accepted-by-a-caller-that-ignores-its-children", "", "read", 0, "t", 0, true},
      {"refused-by-a-caller-that-ignores-its-children", "", "read", 75, "t", 75, true},
      {"refused", "", "read", 75, "t", 75},
      {"refused-without-reading-a-large-text", "", "noread", 75, bigText, 75},
      {"status-0-without-reading-a-large-text", "", "noread", 0, bigText, 1},
      {"ended-by-a-signal", "", "signal", 0, "t", 1},
      {"interpreter-missing", "#!/nonexistent/interpreter\nexit 0\n", "read", 0, "t", 1},
      {"not-executable-format", "exit 0\n", "read", 0, "t", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case writes its fake again, since some cases bring their own script.
    WriteFake(c.fake.empty() ? FakeSendmail : c.fake);
    const auto started = std::chrono::steady_clock::now();
    const RunResult r =
        Run({"a@example.org", "s", c.text}, c.mode, c.status, "", c.callerIgnoresChildren, c.moreEnv);
    // The time-out of 1 s, the 2 s given to end after SIGTERM, and room.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    EXPECT_EQ(r.signal, 0) << "the program itself was ended by a signal";
    EXPECT_EQ(r.exitCode, c.exitCode);
    if (c.exitCode == 0)
      EXPECT_EQ(r.errText, "");
    else
      ExpectOneLine(r.errText);
    // The default said is empty and is found in any text, so only cases that name a phrase check
    // it.
    EXPECT_NE(r.errText.find(c.said), std::string::npos) << r.errText;
  }
}

TEST_F(SendoraTest, RecipientNoHeaderLineHolds_IsRefusedBeforeAnythingStarts) {
  // The recipient is 100012 characters, far past the 998 a header line may hold.
  const RunResult r = Run({std::string(100000, 'r') + "@example.org", "s", "t"});
  EXPECT_EQ(r.exitCode, 1);
  ExpectOneLine(r.errText);
  EXPECT_NE(r.errText.find("998"), std::string::npos) << r.errText;
  // dir_ is new for each test, so an args file could only come from this run starting the fake.
  EXPECT_FALSE(fs::exists(Record() / "args")) << "the submission program was started";
}

TEST_F(SendoraTest, NoSubmissionProgramAnywhere_EndsWith1AndSaysSo) {
  if (fs::exists("/usr/sbin/sendmail") || fs::exists("/usr/lib/sendmail"))
    GTEST_SKIP() << "this machine has a mail submission program";
  // The search path swaps the fake's folder for one that does not exist, so the fake is not found
  // on it.
  const RunResult r = Run({"a@example.org", "s", "t"}, "read", 0, (dir_.Path() / "empty").string() + ":/usr/bin:/bin");
  EXPECT_EQ(r.exitCode, 1);
  ExpectOneLine(r.errText);
  EXPECT_NE(r.errText.find("sendmail"), std::string::npos);
}

// Every file below the folder with its size and change time.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    struct stat st {};
    // lstat reports a link itself rather than its target. The size and the change time to the
    // nanosecond show whether a file was written.
    lstat(e.path().c_str(), &st);
    files[e.path().string()] = std::to_string(st.st_size) + "@" + std::to_string(st.st_mtim.tv_sec) + "." +
                               std::to_string(st.st_mtim.tv_nsec);
  }
  struct stat st {};
  lstat(dir.c_str(), &st);
  // The folder's own change time moves whenever an entry is added or removed, so a file that was
  // created and deleted again still shows.
  files["."] = std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
  return files;
}

// Which of the processes the fake recorded are still alive (zombies waiting
// for init do not count), given a moment to go.
std::vector<std::string> StillAlive(const std::string& recordedPids) {
  std::vector<std::string> living;
  // There are up to 20 looks, 100 ms apart, about two seconds in all, for the processes to go.
  for (int turn = 0; turn < 20; ++turn) {
    living.clear();
    std::istringstream pids(recordedPids);
    for (std::string pid; pids >> pid;) {
      std::ifstream in("/proc/" + pid + "/stat");
      std::string stat;
      std::getline(in, stat);
      // The state letter follows the last ')', since the command name in parentheses may itself
      // contain spaces or ')'. A pid with no /proc entry reads as empty and is not counted.
      const auto close = stat.rfind(')');
      if (close != std::string::npos && stat.find_first_not_of(' ', close + 1) != std::string::npos &&
          stat[stat.find_first_not_of(' ', close + 1)] != 'Z')
        living.push_back(pid);
    }
    if (living.empty()) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return living;
}

// A submission program that starts a sleeper, records both, does `then`
// and sleeps itself.
std::string ForkingFake(const std::string& first, const std::string& then) {
  // $$ is the shell and $! the sleeper. exec keeps the shell's pid, so the recorded $$ is the
  // process that sleeps at the end.
  return "#!/bin/sh\n" + first + "\nsleep 300 &\necho $$ $! >\"$FAKE_DIR/pids\"\n" + then + "\nexec sleep 300\n";
}

TEST_F(SendoraTest, SubmissionThatForkedAndIgnoresSigterm_TimedOutLeavesNoProcessOfIt) {
  // The trap is set before the sleeper starts, and an ignored signal stays ignored in a forked
  // child and across exec, so both recorded processes ignore SIGTERM.
  WriteFake(ForkingFake("trap '' TERM", ""));
  const RunResult r = Run({"a@example.org", "s", "t"}, "read", 0, "", false, "SENDORA_TIMEOUT=1");
  EXPECT_EQ(r.exitCode, 124);
  ExpectOneLine(r.errText);
  const std::string pids = TestSupport::ReadFileBytes(Record() / "pids");
  ASSERT_FALSE(pids.empty());
  EXPECT_EQ(StillAlive(pids), std::vector<std::string>{});
}

TEST_F(SendoraTest, SignalToTheSenderWhileTheSubmissionRuns_EndsBothAndWhatItStarted) {
  // The fake sends it, once it has recorded its processes.
  WriteFake(ForkingFake("", "kill -TERM $PPID"));
  const RunResult r = Run({"a@example.org", "s", "t"});
  // $PPID in the fake is the sender's pid, and because Run execs the program, the status seen here
  // is the sender's own end by SIGTERM.
  EXPECT_EQ(r.signal, SIGTERM);
  const std::string pids = TestSupport::ReadFileBytes(Record() / "pids");
  ASSERT_FALSE(pids.empty());
  EXPECT_EQ(StillAlive(pids), std::vector<std::string>{});
}

TEST_F(SendoraTest, ReadOnlyWorkingFolderAndHome_ProgramWritesNothing) {
  // Tests run as root, where read-only stops nothing: the folders are
  // compared before and after.
  TestSupport::WriteFileBytes(Home() / ".profile", "x");
  fs::permissions(Work(), fs::perms::owner_read | fs::perms::owner_exec);
  fs::permissions(Home(), fs::perms::owner_read | fs::perms::owner_exec);
  const auto work = Snapshot(Work());
  const auto home = Snapshot(Home());
  const RunResult r = Run({"a@example.org", "s", "t"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(Snapshot(Work()), work);
  EXPECT_EQ(Snapshot(Home()), home);
  // Owner write permission comes back on both folders at the end.
  fs::permissions(Work(), fs::perms::owner_all);
  fs::permissions(Home(), fs::perms::owner_all);
}

}  // namespace
