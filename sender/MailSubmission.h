#pragma once
// Hands a message to the local mail submission program ("sendmail") and
// waits for it. The one place of the sender that starts a process: the
// sender stands alone and links none of the system's libraries.
#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace Sendora {

// "sendmail" on the search path, else /usr/sbin/sendmail, else
// /usr/lib/sendmail; empty when none is an executable file.
std::string FindSendmail();

struct SubmissionOutcome {
  int startError = 0;     // errno when the program could not be started
  bool exited = false;    // ended by exit (not by a signal)
  int exitStatus = 0;     // when exited
  int signal = 0;         // when ended by a signal
  bool tookAll = false;   // read the whole message
  std::size_t unread = 0; // bytes of the message it did not read
  int writeError = 0;     // errno of the write that failed
  bool timedOut = false;  // stopped by this process after the time-out
};

// Runs `program` with `arguments` (argv[0] is its name "sendmail") through
// an argument vector, never a shell, the message on its standard input.
// What it left unread is counted once it ended, however small the message.
// It runs in a process group of its own: when it has not ended after
// `timeout`, the group is sent SIGTERM, and SIGKILL a little later. While
// it runs, SIGINT, SIGTERM, SIGHUP and SIGQUIT that this process does not
// ignore reach the group too and then end this process. SIGPIPE must be
// ignored by the caller's process.
SubmissionOutcome RunSubmission(const std::string& program, const std::vector<std::string>& arguments,
                                const std::string& message, std::chrono::milliseconds timeout);

}  // namespace Sendora
