/*
 * Runs the sender from the command line. InitInstance sets the signal dispositions RunSubmission
 * needs and passes up to three arguments to SendMapiMail. SendMapiMail finds the submission
 * program, composes the message from a header-safe recipient and subject, and hands it over within
 * the time-out. It then turns the outcome into one line on standard error and an exit code.
 */
#include "sender/SendoraApp.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iostream>
#include <optional>

#include "sender/MailMessage.h"
#include "sender/MailSubmission.h"
#include "sender/Utf8.h"

namespace Sendora {
namespace {

std::wstring Argument(int argc, const char* const* argv, int index) {
  // A missing or null argument is empty, not an error.
  return index < argc && argv[index] ? DecodeUtf8(argv[index]) : std::wstring();
}

unsigned long Fail(const std::string& cause, unsigned long code) {
  std::cerr << "Sendora: " << cause << std::endl;
  return code;
}

std::string ErrorText(int error) { return std::strerror(error); }

// Generous: a submission program that relays to a slow server still ends
// well within it. SENDORA_TIMEOUT (seconds) sets another.
constexpr long DefaultTimeoutSeconds = 300;

std::chrono::milliseconds SubmissionTimeout() {
  const char* text = std::getenv("SENDORA_TIMEOUT");
  if (text == nullptr || *text == '\0') return std::chrono::seconds(DefaultTimeoutSeconds);
  char* end = nullptr;
  errno = 0;
  const double seconds = std::strtod(text, &end);
  // Anything but a plain number in (0, 86400] falls back to 300 s: trailing text, an out-of-range
  // value, zero, a negative and NaN, which fails seconds > 0. For example, "2.5" gives 2500 ms.
  if (errno != 0 || *end != '\0' || !(seconds > 0) || seconds > 86400.0)
    return std::chrono::seconds(DefaultTimeoutSeconds);
  return std::chrono::milliseconds(static_cast<long long>(seconds * 1000.0 + 0.5));
}

std::string Bytes(std::size_t n) { return std::to_string(n) + (n == 1 ? " byte" : " bytes"); }

}  // namespace

int SendoraApp::InitInstance(int argc, const char* const* argv) {
  // A submission program that stops reading early must be reported, not
  // end this program.
  std::signal(SIGPIPE, SIG_IGN);
  // A caller that ignores SIGCHLD would pass that on, and the submission
  // program's end could not be waited for.
  std::signal(SIGCHLD, SIG_DFL);
  const std::wstring recipient = Argument(argc, argv, 1);
  const std::wstring subject = Argument(argc, argv, 2);
  const std::wstring text = Argument(argc, argv, 3);
  return static_cast<int>(SendMapiMail(recipient, subject, text));
}

unsigned long SendMapiMail(const std::wstring& recipient, const std::wstring& subject, const std::wstring& text) {
  const std::string program = FindSendmail();
  if (program.empty())
    return Fail("no mail submission program: \"sendmail\" is not on the search path, in /usr/sbin or in /usr/lib "
                "(install a mail transfer agent)", 1);

  // The filtered recipient is both the To header and the program's argument, so the two cannot
  // differ.
  const std::wstring to = HeaderSafe(recipient);
  const std::optional<std::string> message = ComposeMessage(to, HeaderSafe(subject), text, std::time(nullptr));
  if (!message)
    return Fail("the recipient holds an address too long for a mail header line (at most 998 characters); "
                "no message was handed over", 1);
  const auto timeout = SubmissionTimeout();
  // "--": a recipient beginning with "-" is never one of its options.
  const SubmissionOutcome out = RunSubmission(program, {"-i", "--", EncodeUtf8(to)}, *message, timeout);

  if (out.startError != 0) return Fail(program + " could not be started: " + ErrorText(out.startError), 1);
  const std::string unread = Bytes(out.unread) + " of " + Bytes(message->size()) + " left unread";
  // Checked first: after the time-out, the status is that of the signals the stop sent, not the
  // program's own answer.
  if (out.timedOut) {
    char seconds[32];
    // "%g" drops a zero fraction, so 300000 ms shows as "300".
    std::snprintf(seconds, sizeof seconds, "%g", static_cast<double>(timeout.count()) / 1000.0);
    return Fail(program + " had not ended after " + std::string(seconds) + " s and was stopped (" + unread + ")", TimedOutStatus);
  }
  if (out.exited && out.exitStatus != 0) {
    std::string cause = program + " ended with status " + std::to_string(out.exitStatus);
    if (!out.tookAll) cause += " without reading the whole message (" + unread + ")";
    // The program's own nonzero status becomes this program's exit code.
    return Fail(cause, static_cast<unsigned long>(out.exitStatus));
  }
  if (!out.exited && out.signal != 0)
    return Fail(program + " was ended by signal " + std::to_string(out.signal) + " (" + strsignal(out.signal) + ")", 1);
  // Neither exited nor signalled: its end could not be collected, so nothing is known of its
  // status.
  if (!out.exited) return Fail(program + " ended, but how is not known", 1);
  // Status 0 alone is not success: a failed write or unread bytes still mean the message did not
  // go out whole.
  if (out.writeError != 0)
    return Fail(program + " ended with status 0 but the message could not be handed over: " +
                ErrorText(out.writeError), 1);
  if (!out.tookAll) return Fail(program + " ended with status 0 but did not read the whole message (" + unread + ")", 1);
  return 0;
}

}  // namespace Sendora
