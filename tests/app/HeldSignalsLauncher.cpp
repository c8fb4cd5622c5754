// Starts a program in its own process (the caller's child, so the caller
// waits for it and reads its status) and watches, from a process of its own,
// whether the program holds SIGHUP, SIGINT and SIGTERM at its start. The
// program holds them for a few tens of milliseconds on a fast machine: a
// shell looking every 100 ms misses that. The watcher stops the program at
// each of its system calls until it sees them held, so a moment however short
// and a watcher however late on a busy machine cannot miss it; where the
// system refuses the tracing, it looks without pause instead.
//
//   held-signals-launcher [--term] REPORT PROGRAM [ARGUMENT...]
//
// REPORT gets one line once the watch is over: "held N ms after the start",
// or why not. With --term the watcher sends SIGTERM at the moment it sees
// them held, so the signal comes at the program's first moment.
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>

namespace {

constexpr unsigned long long EndingSignals =
    (1ull << (SIGHUP - 1)) | (1ull << (SIGINT - 1)) | (1ull << (SIGTERM - 1));
// Long enough for a start on a machine loaded many times over.
constexpr auto WatchLimit = std::chrono::seconds(60);

enum class Seen { Held, NotYet, Ended };

// The process's main thread's held signals, or nothing once it has ended.
bool ReadHeld(const std::string& statusPath, unsigned long long& held) {
  const int fd = open(statusPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char text[4096];
  const ssize_t size = read(fd, text, sizeof text - 1);
  close(fd);
  if (size <= 0) return false;
  text[size] = '\0';
  const char* state = std::strstr(text, "\nState:\t");
  if (state && (state[8] == 'Z' || state[8] == 'X')) return false;
  const char* mask = std::strstr(text, "\nSigBlk:");
  held = mask ? std::strtoull(mask + 8, nullptr, 16) : 0;
  return true;
}

// A library that starts a thread or a process holds every signal for that
// one call: that is not the program holding its ending signals.
Seen LookAt(const std::string& statusPath) {
  unsigned long long held = 0;
  if (!ReadHeld(statusPath, held)) return Seen::Ended;
  const bool all = __builtin_popcountll(held) >= 60;
  return (held & EndingSignals) == EndingSignals && !all ? Seen::Held : Seen::NotYet;
}

void Report(const std::string& path, const std::string& line) {
  const std::string part = path + ".part";
  {
    std::ofstream out(part);
    out << line << '\n';
  }
  std::rename(part.c_str(), path.c_str());
}

volatile sig_atomic_t overdue = 0;
void OnOverdue(int) { overdue = 1; }

class Watcher {
 public:
  Watcher(pid_t program, std::string reportPath, bool term)
      : program_(program),
        statusPath_("/proc/" + std::to_string(program) + "/status"),
        reportPath_(std::move(reportPath)),
        term_(term) {}

  // Takes hold of the program before it starts: true if the system lets it.
  bool Trace() {
    if (ptrace(PTRACE_SEIZE, program_, nullptr, reinterpret_cast<void*>(PTRACE_O_TRACESYSGOOD)) != 0) return false;
    int status = 0;
    if (ptrace(PTRACE_INTERRUPT, program_, nullptr, nullptr) != 0 || waitpid(program_, &status, __WALL) != program_ ||
        !WIFSTOPPED(status) || ptrace(PTRACE_SYSCALL, program_, nullptr, nullptr) != 0) {
      ptrace(PTRACE_DETACH, program_, nullptr, nullptr);
      return false;
    }
    return true;
  }

  // Stops at each system call (only they change what is held) and looks.
  [[noreturn]] void FollowTraced() {
    struct sigaction overdueAction {};
    overdueAction.sa_handler = OnOverdue;
    sigaction(SIGALRM, &overdueAction, nullptr);  // no restart: the wait ends
    alarm(WatchLimit.count());
    for (;;) {
      int status = 0;
      if (waitpid(program_, &status, __WALL) != program_) {
        if (errno == EINTR && overdue) {
          ptrace(PTRACE_INTERRUPT, program_, nullptr, nullptr);
          waitpid(program_, &status, __WALL);
          ptrace(PTRACE_DETACH, program_, nullptr, nullptr);
          Finish(Seen::NotYet);
        }
        if (errno == EINTR) continue;
        Finish(Seen::Ended);
      }
      if (WIFEXITED(status) || WIFSIGNALED(status)) Finish(Seen::Ended);
      if (!WIFSTOPPED(status)) continue;
      int pass = 0;
      const int stop = WSTOPSIG(status);
      if (stop == (SIGTRAP | 0x80)) {
        if (LookAt(statusPath_) == Seen::Held) {
          if (term_) kill(program_, SIGTERM);  // waits, held, for the handlers
          ptrace(PTRACE_DETACH, program_, nullptr, nullptr);
          Finish(Seen::Held);
        }
      } else if ((status >> 16) == 0) {
        pass = stop;  // a signal for the program: it gets it
      }
      ptrace(PTRACE_SYSCALL, program_, nullptr, reinterpret_cast<void*>(static_cast<long>(pass)));
    }
  }

  [[noreturn]] void FollowPolled() {
    for (;;) {
      const Seen seen = LookAt(statusPath_);
      if (seen == Seen::Held && term_) kill(program_, SIGTERM);
      if (seen != Seen::NotYet) Finish(seen);
      if (std::chrono::steady_clock::now() - start_ > WatchLimit) Finish(Seen::NotYet);
    }
  }

 private:
  [[noreturn]] void Finish(Seen seen) {
    const long long ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count();
    const std::string after = std::to_string(ms) + " ms";
    switch (seen) {
      case Seen::Held: Report(reportPath_, "held " + after + " after the start"); break;
      case Seen::Ended: Report(reportPath_, "ended after " + after + " without holding them"); break;
      case Seen::NotYet: Report(reportPath_, "not held within " + after); break;
    }
    _exit(0);
  }

  pid_t program_;
  std::string statusPath_;
  std::string reportPath_;
  bool term_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

[[noreturn]] void Watch(pid_t program, const std::string& reportPath, bool term, int ready) {
  Watcher watcher(program, reportPath, term);
  const bool traced = watcher.Trace();
  const char go = 1;
  if (write(ready, &go, 1) != 1) _exit(1);
  close(ready);
  if (traced) watcher.FollowTraced();
  watcher.FollowPolled();
}

}  // namespace

int main(int argc, char** argv) {
  int first = 1;
  const bool term = argc > 1 && std::strcmp(argv[1], "--term") == 0;
  if (term) ++first;
  if (argc - first < 2) {
    std::fprintf(stderr, "usage: %s [--term] REPORT PROGRAM [ARGUMENT...]\n", argv[0]);
    return 2;
  }
  const std::string reportPath = argv[first];
  std::remove(reportPath.c_str());

  // What the program holds is then its own doing, not inherited from here.
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);

  int ready[2];
  if (pipe(ready) != 0) return 2;
  // Where the system lets only a parent trace, the watcher may all the same.
  prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);
  const pid_t program = getpid();
  // The watcher is not this process's child: the program it becomes keeps
  // no child it does not know of.
  const pid_t middle = fork();
  if (middle < 0) return 2;
  if (middle == 0) {
    close(ready[0]);
    if (fork() == 0) {
      // Away from the test's output, so nothing waits on the watcher's pipes.
      const int null = open("/dev/null", O_RDWR);
      dup2(null, 0);
      dup2(null, 1);
      dup2(null, 2);
      Watch(program, reportPath, term, ready[1]);
    }
    _exit(0);
  }
  close(ready[1]);
  waitpid(middle, nullptr, 0);
  char go = 0;
  if (read(ready[0], &go, 1) != 1) {
    std::fprintf(stderr, "held-signals-launcher: the watcher did not start\n");
    return 2;
  }
  close(ready[0]);
  execv(argv[first + 1], argv + first + 1);
  std::fprintf(stderr, "held-signals-launcher: cannot start %s: %s\n", argv[first + 1], std::strerror(errno));
  return 2;
}
