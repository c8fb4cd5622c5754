#include "sender/MailSubmission.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <initializer_list>
#include <cerrno>
#include <cstdlib>
#include <iterator>
#include <string_view>

extern char** environ;

namespace Sendora {
namespace {

bool IsExecutableFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

class Fd {
 public:
  Fd() = default;
  ~Fd() { Close(); }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int& Ref() { return fd_; }
  int Get() const { return fd_; }
  void Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
};

// Spawn attributes and file actions for one start.
class SpawnSetup {
 public:
  explicit SpawnSetup(int stdinFd) {
    posix_spawnattr_init(&attr_);
    posix_spawn_file_actions_init(&actions_);
    // The program gets SIGPIPE and every other signal at its default, even
    // though this process ignores SIGPIPE.
    sigset_t all;
    sigset_t none;
    sigfillset(&all);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attr_, &all);
    posix_spawnattr_setsigmask(&attr_, &none);
    // A group of its own: what it starts (a site's wrapper, a delivery
    // agent) is ended with it after the time-out.
    posix_spawnattr_setpgroup(&attr_, 0);
    posix_spawnattr_setflags(&attr_, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);
    posix_spawn_file_actions_adddup2(&actions_, stdinFd, STDIN_FILENO);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions_);
    posix_spawnattr_destroy(&attr_);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;

  const posix_spawnattr_t* Attr() const { return &attr_; }
  const posix_spawn_file_actions_t* Actions() const { return &actions_; }

 private:
  posix_spawnattr_t attr_;
  posix_spawn_file_actions_t actions_;
};

using Clock = std::chrono::steady_clock;

// How long a program told to end may take before it is killed.
constexpr auto EndGrace = std::chrono::seconds(2);
// The longest sleep where the kernel cannot wake this process at the
// program's end.
constexpr auto ShortTurn = std::chrono::milliseconds(50);

// The started program: whether it ended, and how.
class Child {
 public:
  explicit Child(pid_t pid) : pid_(pid) {
    // Readable when the program ends; -1 on a kernel without it.
    pidFd_.Ref() = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  }

  bool Ended() {
    while (!ended_) {
      const pid_t r = waitpid(pid_, &status_, WNOHANG);
      if (r == 0) break;
      if (r == -1 && errno == EINTR) continue;
      // -1 otherwise: not ours to wait for after all, nothing known of its end.
      lost_ = r == -1;
      ended_ = true;
    }
    return ended_;
  }

  // Whether it ended, leaving it to be waited for.
  bool HasEnded() const {
    siginfo_t info {};
    return waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid != 0;
  }

  // Sleeps until the program ends, `writeFd` takes bytes (when it is one)
  // or `until` comes.
  void Wait(int writeFd, Clock::time_point until) const {
    auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now());
    if (pidFd_.Get() < 0) left = std::min<std::chrono::milliseconds>(left, ShortTurn);
    pollfd fds[2] = {{pidFd_.Get(), POLLIN, 0}, {writeFd, POLLOUT, 0}};
    poll(fds, 2, static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0)));
  }

  // Ends its whole group, and the program itself should it have left it:
  // SIGTERM, and SIGKILL to whatever is left once the program ended or the
  // grace is over. The program is waited for only then, so that its group's
  // id cannot have gone to another process.
  void Stop() {
    for (pid_t target : {-pid_, pid_}) kill(target, SIGTERM);
    const auto grace = Clock::now() + EndGrace;
    while (!HasEnded() && Clock::now() < grace) Wait(-1, grace);
    for (pid_t target : {-pid_, pid_}) kill(target, SIGKILL);
    while (waitpid(pid_, &status_, 0) == -1 && errno == EINTR) {
    }
    ended_ = true;
  }

  void Describe(SubmissionOutcome& outcome) const {
    if (lost_) return;
    if (WIFEXITED(status_)) {
      outcome.exited = true;
      outcome.exitStatus = WEXITSTATUS(status_);
    } else if (WIFSIGNALED(status_)) {
      outcome.signal = WTERMSIG(status_);
    }
  }

 private:
  pid_t pid_;
  Fd pidFd_;
  bool ended_ = false;
  bool lost_ = false;
  int status_ = 0;
};

// While the program runs, a signal that ends this process (a Ctrl+C at the
// terminal, a caller's kill) reaches its group too, as it did before the
// group was its own; then it ends this process as it would have.
volatile sig_atomic_t groupToPassOn = 0;
constexpr int PassedSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

extern "C" void PassOn(int signal) {
  if (groupToPassOn > 0) kill(-groupToPassOn, signal);
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigaction(signal, &fallback, nullptr);
  raise(signal);
}

class SignalsPassedOn {
 public:
  explicit SignalsPassedOn(pid_t group) {
    groupToPassOn = group;
    for (std::size_t i = 0; i < std::size(PassedSignals); ++i) {
      sigaction(PassedSignals[i], nullptr, &before_[i]);
      // A signal the caller ignores stays ignored here.
      if (before_[i].sa_handler != SIG_DFL) continue;
      struct sigaction pass {};
      pass.sa_handler = PassOn;
      sigaction(PassedSignals[i], &pass, nullptr);
    }
  }
  ~SignalsPassedOn() {
    groupToPassOn = 0;
    for (std::size_t i = 0; i < std::size(PassedSignals); ++i) sigaction(PassedSignals[i], &before_[i], nullptr);
  }
  SignalsPassedOn(const SignalsPassedOn&) = delete;
  SignalsPassedOn& operator=(const SignalsPassedOn&) = delete;

 private:
  struct sigaction before_[std::size(PassedSignals)] {};
};

// Holds the passed signals from its making until Release or its end.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t passed;
    sigemptyset(&passed);
    for (int signal : PassedSignals) sigaddset(&passed, signal);
    sigprocmask(SIG_BLOCK, &passed, &before_);
  }
  ~SignalsHeld() { Release(); }
  void Release() {
    if (released_) return;
    released_ = true;
    sigprocmask(SIG_SETMASK, &before_, nullptr);
  }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t before_{};
  bool released_ = false;
};

}  // namespace

std::string FindSendmail() {
  if (const char* path = std::getenv("PATH")) {
    std::string_view rest = path;
    for (;;) {
      const auto colon = rest.find(':');
      const std::string_view dir = rest.substr(0, colon);
      // An empty entry is the working folder.
      const std::string candidate = (dir.empty() ? std::string(".") : std::string(dir)).append("/sendmail");
      if (IsExecutableFile(candidate)) return candidate;
      if (colon == std::string_view::npos) break;
      rest.remove_prefix(colon + 1);
    }
  }
  for (const char* fixed : {"/usr/sbin/sendmail", "/usr/lib/sendmail"})
    if (IsExecutableFile(fixed)) return fixed;
  return {};
}

SubmissionOutcome RunSubmission(const std::string& program, const std::vector<std::string>& arguments,
                                const std::string& message, std::chrono::milliseconds timeout) {
  SubmissionOutcome outcome;
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) {
    outcome.startError = errno;
    return outcome;
  }
  Fd readEnd;
  Fd writeEnd;
  readEnd.Ref() = ends[0];
  writeEnd.Ref() = ends[1];

  std::vector<std::string> argv{"sendmail"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<char*> args;
  for (auto& a : argv) args.push_back(a.data());
  args.push_back(nullptr);

  // A signal that comes between the start and the handlers below would end
  // this process alone and leave the program running: hold them until the
  // handlers know the group. The program's own mask is set by the spawn.
  SignalsHeld held;
  pid_t pid = 0;
  {
    SpawnSetup setup(readEnd.Get());
    const int rc = posix_spawn(&pid, program.c_str(), setup.Actions(), setup.Attr(), args.data(), environ);
    if (rc != 0) {
      outcome.startError = rc;
      return outcome;
    }
  }
  // The read end stays open here: once the program ended, what is still
  // in the pipe is what it did not read, even when all of it fitted in.
  fcntl(writeEnd.Get(), F_SETFL, O_NONBLOCK);
  Child child(pid);
  const SignalsPassedOn passedOn(pid);
  held.Release();
  const auto deadline = Clock::now() + timeout;
  std::string_view rest = message;
  if (rest.empty()) writeEnd.Close();
  while (!child.Ended()) {
    if (Clock::now() >= deadline) {
      outcome.timedOut = true;
      child.Stop();
      break;
    }
    if (writeEnd.Get() >= 0) {
      const ssize_t n = write(writeEnd.Get(), rest.data(), rest.size());
      if (n > 0) {
        rest.remove_prefix(static_cast<std::size_t>(n));
        if (rest.empty()) writeEnd.Close();  // its end of input
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && errno != EAGAIN) {
        outcome.writeError = errno;
        writeEnd.Close();
        continue;
      }
    }
    child.Wait(writeEnd.Get(), deadline);
  }
  writeEnd.Close();
  child.Describe(outcome);

  int pending = 0;
  if (ioctl(readEnd.Get(), FIONREAD, &pending) != 0) pending = 0;
  outcome.unread = rest.size() + static_cast<std::size_t>(std::max(pending, 0));
  outcome.tookAll = outcome.unread == 0 && outcome.writeError == 0;
  return outcome;
}

}  // namespace Sendora
