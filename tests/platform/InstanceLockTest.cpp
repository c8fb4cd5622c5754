/*
 * Checks the single-instance lock by setting it against real holders in other processes.
 * OtherMonitor forks a child that takes the lock and reports the outcome over a pipe.
 * ForeignNameHolder forks a child that drops to another user and binds the monitor's abstract
 * socket name. Each test then builds its own InstanceLock at the same path in a fresh TempDir and
 * compares Outcome, Cause and timing. Holders are ended with SIGKILL so no destructor runs, which
 * is how a killed monitor's leftovers are made.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "platform/InstanceLock.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using Platform::InstanceLock;

namespace {

// A monitor in a process of its own that has taken the lock; it waits for
// the test to end it.
class OtherMonitor {
 public:
  // `startChild`: it starts a long-lived program first, as an alarm script
  // would be started. `saysEnding`: it has begun to end.
  OtherMonitor(const fs::path& lock, bool startChild, bool saysEnding = false) {
    // Pipe for the child's one-byte report; if pipe fails, pid_ stays -1 and Taken() is false.
    int ends[2];
    if (pipe(ends) != 0) return;
    // If fork fails, pid_ is -1, the parent closes the write end and its read gets end of file, so
    // taken_ ends false.
    pid_ = fork();
    if (pid_ == 0) {
      close(ends[0]);
      // The child never leaves this block except through _exit or a kill, and _exit skips
      // destructors, so the lock is never released by its destructor here.
      InstanceLock held(lock.string());
      if (startChild) {
        // Known to have started once its end of this pipe closed at exec.
        int started[2];
        // O_CLOEXEC closes the grandchild's copy of the write end at exec; the child closes its
        // own copy, so the read below returns 0 once that copy is gone, at exec or at the
        // grandchild's _exit.
        if (pipe2(started, O_CLOEXEC) != 0) _exit(1);
        if (fork() == 0) {
          // The sleep program outlives Kill, which ends only pid_; the matching case expects it
          // not to keep the lock.
          execl("/bin/sleep", "sleep", "30", static_cast<char*>(nullptr));
          _exit(127);
        }
        close(started[1]);
        char none;
        if (read(started[0], &none, 1) != 0) _exit(1);
      }
      // Marked before reporting, so the mark is in place by the time Taken() can be checked.
      if (saysEnding) held.MarkEnding();
      const char taken = held.Outcome() == InstanceLock::State::Taken ? 'T' : 'F';
      if (write(ends[1], &taken, 1) != 1) _exit(1);
      // Bounds a child that is never killed: SIGALRM ends it after 30 seconds.
      alarm(30);
      pause();
      _exit(0);
    }
    close(ends[1]);
    char taken = 0;
    // Blocks until the child has tried the lock; a short read counts as not taken.
    if (read(ends[0], &taken, 1) != 1) taken = 0;
    close(ends[0]);
    taken_ = taken == 'T';
  }
  ~OtherMonitor() { Kill(); }
  bool Taken() const { return taken_; }
  void Kill() {
    if (pid_ <= 0) return;
    // SIGKILL leaves the file behind as a crashed monitor would; waitpid reaps the child so it has
    // fully ended before Kill returns, and pid_ = -1 makes a later call, as from the destructor,
    // do nothing.
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  bool taken_ = false;
};

// Writes the bytes, then sets the mode; by default only the owner may read and write.
void Write(const fs::path& p, const std::string& bytes, fs::perms mode = fs::perms::owner_read | fs::perms::owner_write) {
  TestSupport::WriteFileBytes(p, bytes);
  fs::permissions(p, mode);
}

// The id of a process that has ended.
std::string DeadProcessId() {
  // The child exits at once and is reaped, so the returned id names a process that has ended, with
  // the same trailing newline as the live ids.
  const pid_t pid = fork();
  if (pid == 0) _exit(0);
  waitpid(pid, nullptr, 0);
  return std::to_string(pid) + "\n";
}

TEST(InstanceLockTest, IsRefusedExactlyWhileAnotherMonitorLives) {
  using State = InstanceLock::State;
  const fs::perms mode0644 = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                             fs::perms::others_read;
  // Each case prepares the path, may keep a holder alive through the returned pointer, and states
  // the outcome a fresh lock must see.
  struct Case {
    const char* name;
    // Prepares the file; may leave a monitor running until the check.
    std::function<std::unique_ptr<OtherMonitor>(const fs::path&)> before;
    State expected;
  };
  // In none of these cases does the file's content decide: a dead, unrelated or own id, unreadable
  // bytes, an empty file or mode 0644 all give Taken, while garbage written over a running
  // holder's file still gives HeldByAnother.
  const Case cases[] = {
      {"no-file", [](const fs::path&) { return nullptr; }, State::Taken},
      {"naming-a-dead-process",
       [](const fs::path& p) {
         Write(p, DeadProcessId());
         return nullptr;
       },
       State::Taken},
      {"naming-a-live-process-of-another-program",
       [](const fs::path& p) {
         Write(p, "1\n");
         return nullptr;
       },
       State::Taken},
      {"naming-this-very-process",
       [](const fs::path& p) {
         // This process does not hold the lock, so an id naming it must not count as a holder.
         Write(p, std::to_string(getpid()) + "\n");
         return nullptr;
       },
       State::Taken},
      {"garbage",
       [](const fs::path& p) {
         Write(p, std::string("\x7f" "ELF\0\xff garbage", 14));
         return nullptr;
       },
       State::Taken},
      {"empty",
       [](const fs::path& p) {
         Write(p, "");
         return nullptr;
       },
       State::Taken},
      {"mode-0644",
       [&](const fs::path& p) {
         Write(p, "1\n", mode0644);
         return nullptr;
       },
       State::Taken},
      {"left-by-a-killed-monitor",
       [](const fs::path& p) {
         // Taken, then killed, leaving its file behind; an empty pointer is returned so nothing
         // runs at the check.
         auto other = std::make_unique<OtherMonitor>(p, false);
         EXPECT_TRUE(other->Taken());
         other->Kill();
         return std::unique_ptr<OtherMonitor>();
       },
       State::Taken},
      {"left-by-a-killed-monitor-whose-started-program-lives",
       [](const fs::path& p) {
         auto other = std::make_unique<OtherMonitor>(p, true);
         EXPECT_TRUE(other->Taken());
         other->Kill();
         return std::unique_ptr<OtherMonitor>();
       },
       State::Taken},
      {"running-monitor",
       [](const fs::path& p) {
         auto other = std::make_unique<OtherMonitor>(p, false);
         EXPECT_TRUE(other->Taken());
         return other;
       },
       State::HeldByAnother},
      {"running-monitor-file-mode-0644-and-garbage",
       [&](const fs::path& p) {
         auto other = std::make_unique<OtherMonitor>(p, false);
         EXPECT_TRUE(other->Taken());
         // Replaces the holder's file content and mode while it still runs.
         Write(p, "garbage", mode0644);
         return other;
       },
       State::HeldByAnother},
  };
  // Each case gets its own TempDir; `other` lives to the end of the iteration and is killed after
  // `mine` is destroyed.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestSupport::TempDir dir;
    const fs::path lock = dir.Path() / "Vantor_Application_Is_Already_Running";
    const auto other = c.before(lock);
    InstanceLock mine(lock.string());
    EXPECT_EQ(mine.Outcome(), c.expected);
    // No case here fails, so Cause is empty even for HeldByAnother.
    EXPECT_EQ(mine.Cause(), "");
    if (c.expected == State::Taken) {
      // Now this one is the running monitor.
      EXPECT_EQ(InstanceLock(lock.string()).Outcome(), State::HeldByAnother);
      struct stat st {};
      ASSERT_EQ(stat(lock.c_str(), &st), 0);
      // Whatever was at the path before, a regular file is there afterwards.
      EXPECT_TRUE(S_ISREG(st.st_mode));
    }
  }
}

// Each path makes opening fail in its own way; Cause must carry the text for that failure.
TEST(InstanceLockTest, ALockThatCannotBeTaken_FailsWithTheSystemsCause) {
  TestSupport::TempDir dir;
  TestSupport::WriteFileBytes(dir.Path() / "file", "x");
  fs::create_directory(dir.Path() / "folder");
  const struct {
    const char* name;
    fs::path path;
    const char* cause;
  } cases[] = {
      {"parent-is-a-file", dir.Path() / "file" / "lock", "Not a directory"},
      {"missing-folder", dir.Path() / "missing" / "lock", "No such file or directory"},
      {"a-folder-in-its-place", dir.Path() / "folder", "Is a directory"},
      // Not the read-only retry's "No such file or directory".
      {"a-folder-nobody-may-write", "/sys/Vantor_Application_Is_Already_Running", "Permission denied"},
      {"a-dangling-link-in-its-place", dir.Path() / "dangling", "Is a symbolic link"},
  };
  // Created after the cases are listed but before any is tried; its target does not exist.
  fs::create_symlink(dir.Path() / "nowhere", dir.Path() / "dangling");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const InstanceLock lock(c.path.string());
    EXPECT_EQ(lock.Outcome(), InstanceLock::State::Failed);
    EXPECT_EQ(lock.Cause(), c.cause);
  }
}

// A symbolic link at the lock's path is not followed: the lock fails, the target keeps its bytes
// and the link itself stays.
TEST(InstanceLockTest, ALinkInItsPlace_IsRefusedAndItsTargetStaysAsItWas) {
  TestSupport::TempDir dir;
  const fs::path target = dir.Path() / "thesis.txt";
  const fs::path lock = dir.Path() / "Vantor_Application_Is_Already_Running";
  TestSupport::WriteFileBytes(target, "months of work\n");
  fs::create_symlink(target, lock);
  const InstanceLock mine(lock.string());
  EXPECT_EQ(mine.Outcome(), InstanceLock::State::Failed);
  EXPECT_EQ(mine.Cause(), "Is a symbolic link");
  EXPECT_EQ(TestSupport::ReadFileBytes(target), "months of work\n");
  EXPECT_TRUE(fs::is_symlink(lock));
}

// A hard link shares the user's file and the lock is taken through it; the file's bytes must stay
// as they were, so taking the lock writes nothing to this existing file.
TEST(InstanceLockTest, AnotherNameOfAFileOfTheUser_IsLockedButNotWritten) {
  TestSupport::TempDir dir;
  const fs::path other = dir.Path() / "notes.txt";
  const fs::path lock = dir.Path() / "Vantor_Application_Is_Already_Running";
  TestSupport::WriteFileBytes(other, "keep me\n");
  fs::create_hard_link(other, lock);
  const InstanceLock mine(lock.string());
  EXPECT_EQ(mine.Outcome(), InstanceLock::State::Taken);
  EXPECT_EQ(TestSupport::ReadFileBytes(other), "keep me\n");
}

// However the file at the path went, the running monitor keeps the next
// start out.
TEST(InstanceLockTest, FileDeletedRenamedOrReplacedWhileAMonitorRuns_NextStartIsStillRefused) {
  // Each tamper acts on the path while a holder runs; afterwards a new lock must not be Taken,
  // whether it reports HeldByAnother or Failed.
  const struct {
    const char* name;
    std::function<void(const fs::path&)> tamper;
  } cases[] = {
      {"deleted", [](const fs::path& p) { fs::remove(p); }},
      {"renamed", [](const fs::path& p) { fs::rename(p, p.string() + ".old"); }},
      {"replaced-by-another-file",
       [](const fs::path& p) {
         TestSupport::WriteFileBytes(p.string() + ".new", "1\n");
         fs::rename(p.string() + ".new", p);
       }},
      {"replaced-by-a-folder",
       [](const fs::path& p) {
         fs::remove(p);
         fs::create_directory(p);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestSupport::TempDir dir;
    const fs::path lock = dir.Path() / "Vantor_Application_Is_Already_Running";
    OtherMonitor other(lock, false);
    ASSERT_TRUE(other.Taken());
    c.tamper(lock);
    // This temporary lock ends with the statement and may leave its own file at the path.
    EXPECT_NE(InstanceLock(lock.string()).Outcome(), InstanceLock::State::Taken);
    // A second try finds the first one's file in place: refused the same.
    if (fs::is_regular_file(lock)) {
      EXPECT_EQ(InstanceLock(lock.string()).Outcome(), InstanceLock::State::HeldByAnother);
    }
    other.Kill();
    // A folder left at the path would spoil the last check, so it is removed once the holder is
    // gone.
    if (fs::is_directory(lock)) fs::remove(lock);
    // With the holder killed, the path can be taken again in each case.
    EXPECT_EQ(InstanceLock(lock.string()).Outcome(), InstanceLock::State::Taken);
  }
}

TEST(InstanceLockTest, AMonitorThatEndsWithinThePatience_IsWaitedFor) {
  TestSupport::TempDir dir;
  const fs::path lock = dir.Path() / "Vantor_Application_Is_Already_Running";
  {
    // A holder that stays is waited for the whole patience, here 300 ms, and then refused.
    OtherMonitor staying(lock, false);
    ASSERT_TRUE(staying.Taken());
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(InstanceLock(lock.string(), std::chrono::milliseconds(300)).Outcome(),
              InstanceLock::State::HeldByAnother);
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(300));
    // Told to stop waiting (a signal came), it refuses at once.
    const auto told = std::chrono::steady_clock::now();
    // The third argument reports a stop request; despite 30 s of patience the lock must refuse in
    // under 5 s.
    EXPECT_EQ(InstanceLock(lock.string(), std::chrono::seconds(30), [] { return true; }).Outcome(),
              InstanceLock::State::HeldByAnother);
    EXPECT_LT(std::chrono::steady_clock::now() - told, std::chrono::seconds(5));
  }
  // `staying` was killed at the end of the block, so this second holder can take the lock.
  OtherMonitor ending(lock, false);
  ASSERT_TRUE(ending.Taken());
  // Killed from another thread after 500 ms, well inside the 5 s patience, so the constructor
  // below, blocking until it decides, gets Taken.
  std::thread end([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ending.Kill();
  });
  const InstanceLock mine(lock.string(), std::chrono::seconds(5));
  // Joined before `ending` is destroyed, so its destructor's Kill finds pid_ = -1 and does
  // nothing.
  end.join();
  EXPECT_EQ(mine.Outcome(), InstanceLock::State::Taken);
}

// A holder that says it is ending is waited for past the patience, up to the
// longer limit; one that does not is refused after the patience.
TEST(InstanceLockTest, AMonitorThatSaysItIsEnding_IsWaitedForUntilItEnds) {
  using namespace std::chrono_literals;
  struct Case {
    const char* name;
    bool saysEnding;
    std::chrono::milliseconds endsAfter;  // zero: stays
    std::chrono::milliseconds endingPatience;
    InstanceLock::State expected;
  };
  // With patience 300 ms: the first holder is waited for past 300 ms and taken at about 1500 ms;
  // the silent one is refused soon after 300 ms, under half of 60000; the third is refused only
  // after its 1000 ms limit.
  const Case cases[] = {
      {"says it ends, ends after the patience", true, 1500ms, 60000ms, InstanceLock::State::Taken},
      {"says nothing, stays", false, 0ms, 60000ms, InstanceLock::State::HeldByAnother},
      {"says it ends, never does", true, 0ms, 1000ms, InstanceLock::State::HeldByAnother},
  };
  const auto patience = 300ms;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestSupport::TempDir dir;
    const fs::path lock = dir.Path() / "Vantor_Application_Is_Already_Running";
    OtherMonitor holder(lock, false, c.saysEnding);
    ASSERT_TRUE(holder.Taken());
    std::thread end([&] {
      // Zero means the holder stays until its destructor kills it at the end of the iteration.
      if (c.endsAfter == 0ms) return;
      std::this_thread::sleep_for(c.endsAfter);
      holder.Kill();
    });
    const auto started = std::chrono::steady_clock::now();
    // Arguments: the patience, no stop test, then the longer limit for a holder that says it is
    // ending.
    const InstanceLock mine(lock.string(), patience, {}, c.endingPatience);
    const auto waited = std::chrono::steady_clock::now() - started;
    end.join();
    EXPECT_EQ(mine.Outcome(), c.expected);
    if (c.expected == InstanceLock::State::Taken) {
      EXPECT_GE(waited, c.endsAfter);
    }
    if (c.saysEnding && c.endsAfter == 0ms) {
      EXPECT_GE(waited, c.endingPatience);
    }
    // Refused after the patience: not kept for an ending one's limit.
    if (!c.saysEnding) {
      EXPECT_LT(waited, c.endingPatience / 2);
    }
  }
}

// A process of another user that holds the monitor's abstract name, as
// anyone can; `answers`: it listens, as a monitor does.
class ForeignNameHolder {
 public:
  // Built to match the monitor's abstract name: the lock's file name, this process's effective
  // user id, then the device and inode of the lock's folder, joined by dots.
  ForeignNameHolder(const fs::path& lock, bool answers) {
    struct stat folder {};
    if (stat(lock.parent_path().c_str(), &folder) != 0) return;
    // geteuid() is read here, before the child drops its ids, so the name carries the test's user,
    // not 65534.
    const std::string name = lock.filename().string() + "." + std::to_string(geteuid()) + "." +
                             std::to_string(folder.st_dev) + "." + std::to_string(folder.st_ino);
    int ends[2];
    if (pipe(ends) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(ends[0]);
      // The group is dropped first, because once the user id is dropped the process could no
      // longer change it.
      if (setresgid(65534, 65534, 65534) != 0 || setresuid(65534, 65534, 65534) != 0) _exit(1);
      // Zero-filled, so sun_path[0] stays 0 and the name lands in the abstract namespace, starting
      // at sun_path + 1.
      sockaddr_un address {};
      address.sun_family = AF_UNIX;
      std::memcpy(address.sun_path + 1, name.data(), name.size());
      const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
      // The length counts the leading zero and the name but no terminator, since every byte within
      // it belongs to an abstract name.
      if (bind(fd, reinterpret_cast<const sockaddr*>(&address),
               static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size())) != 0)
        _exit(1);
      // Only the answering holder listens, so only it accepts connections to the name.
      if (answers && listen(fd, 4) != 0) _exit(1);
      if (write(ends[1], "H", 1) != 1) _exit(1);
      alarm(30);
      pause();
      _exit(0);
    }
    close(ends[1]);
    char held = 0;
    // 'H' is written only after bind, and listen when asked, succeeded, so Held() means the name
    // is taken.
    held_ = read(ends[0], &held, 1) == 1 && held == 'H';
    close(ends[0]);
  }
  // Killed and reaped; there is no Kill, so the name stays held until this object is destroyed.
  ~ForeignNameHolder() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  bool Held() const { return held_; }
  pid_t Pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  bool held_ = false;
};

TEST(InstanceLockTest, TheNameHeldByAnotherUser_IsIgnoredAndNamed_TheFileStillKeepsASecondMonitorOut) {
  // Making a process of another user needs root; otherwise the test is skipped.
  if (geteuid() != 0) GTEST_SKIP() << "a process of another user needs root to be made";
  for (const bool answers : {true, false}) {
    SCOPED_TRACE(answers ? "a holder that listens" : "a holder that only bound the name");
    TestSupport::TempDir dir;
    const fs::path lock = dir.Path() / "Vantor_Application_Is_Already_Running";
    ForeignNameHolder holder(lock, answers);
    ASSERT_TRUE(holder.Held());
    const auto started = std::chrono::steady_clock::now();
    {
      // Thirty seconds of patience, yet only 10 are allowed below, so a foreign holder of the name
      // must not be waited for.
      const InstanceLock mine(lock.string(), std::chrono::seconds(30));
      EXPECT_EQ(mine.Outcome(), InstanceLock::State::Taken);
      EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10)) << "it waited for the holder";
      // A listening holder is named by its pid and user; one that only bound the name is still
      // reported in some non-empty text.
      if (answers)
        EXPECT_EQ(mine.IgnoredNameHolder(), "process " + std::to_string(holder.Pid()) + " of user 65534");
      else
        EXPECT_FALSE(mine.IgnoredNameHolder().empty());
    }
    // `mine` was released at the end of the block; this holder takes the lock while the foreign
    // name is still held, and a third start is still refused.
    OtherMonitor other(lock, false);
    ASSERT_TRUE(other.Taken());
    EXPECT_EQ(InstanceLock(lock.string()).Outcome(), InstanceLock::State::HeldByAnother);
  }
}

}  // namespace
