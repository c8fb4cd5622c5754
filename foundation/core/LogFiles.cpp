#include "foundation/core/LogFiles.h"

#include <unistd.h>

#include <iostream>
#include <mutex>
#include <string_view>

#include "foundation/core/Clock.h"
#include "foundation/core/LineStamper.h"
#include "foundation/core/LogChannel.h"
#include "foundation/core/Paths.h"
#include "foundation/core/RepeatCollapse.h"
#include "foundation/core/RotatingLogFile.h"

namespace PardeloStravon {
namespace {

// Straight to the descriptor: the standard error stream may already carry
// wide output, and a narrow write through it would be lost.
void TellStandardError(const std::string& line) {
  const char* p = line.data();
  size_t left = line.size();
  while (left > 0) {
    const ssize_t n = ::write(2, p, left);
    if (n <= 0) return;
    p += n;
    left -= static_cast<size_t>(n);
  }
}

// Between a channel's stream and its file: every line begins with its
// time stamp, repeated lines collapse, the file keeps to its size, and what
// is written reaches the file at once. Its own lock, because the tick and
// the close come from other threads than the channel's writers.
class LogFileBuf : public std::wstreambuf {
 public:
  bool Open(const std::string& path, std::uintmax_t limit) {
    if (!file_.Open(path, limit)) return false;
    // A record cut short by an earlier run's end keeps its own line.
    stamper_.SetLineOpen(file_.EndsInsideLine());
    return true;
  }

  void Tick() {
    std::lock_guard<std::mutex> lock(m_);
    const std::time_t now = Now();
    stamper_.Flush(now);
    collapse_.Tick(now);
  }

  void EndRun() {
    std::lock_guard<std::mutex> lock(m_);
    const std::time_t now = Now();
    stamper_.Flush(now);
    collapse_.EndRun(now);
  }

  void SetSilence(std::time_t seconds) {
    std::lock_guard<std::mutex> lock(m_);
    collapse_.SetSilenceLimit(seconds);
  }

  void Close() {
    std::lock_guard<std::mutex> lock(m_);
    const std::time_t now = Now();
    stamper_.Flush(now);
    collapse_.Close(now);
    file_.Close();
  }

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const wchar_t ch = traits_type::to_char_type(c);
    Put(std::wstring_view(&ch, 1));
    return c;
  }
  std::streamsize xsputn(const wchar_t* s, std::streamsize n) override {
    Put(std::wstring_view(s, static_cast<std::size_t>(n)));
    return n;
  }

 private:
  void Put(std::wstring_view text) {
    std::lock_guard<std::mutex> lock(m_);
    stamper_.Put(text, Now());
  }

  std::mutex m_;
  RotatingLogFile file_;
  RepeatCollapse collapse_{[this](std::wstring_view text) { file_.Write(text); }};
  LineStamper stamper_{[this](std::wstring_view text) { collapse_.Put(text, Now()); }};
};

// A channel moves to its file and back under its own lock: the worker
// threads may be writing to it at that moment (an ending without a display
// closes the logs under running threads).
struct Redirection {
  LogFileBuf file;
  LogChannel* channel = nullptr;
  std::wstreambuf* former = nullptr;

  // Whether the file opened; the channel moves only then.
  bool Move(LogChannel& to, const std::wstring& folder, const std::wstring& name, std::uintmax_t limit) {
    if (channel) return true;
    const std::string path = NativePath(JoinPath(folder, name));
    if (!file.Open(path, limit)) {
      TellStandardError("Cannot open the log file " + path + "; its records stay on the standard stream.\n");
      return false;
    }
    channel = &to;
    former = to.Rebind(&file);
    return true;
  }

  void GiveBack(const std::wstring& last = std::wstring()) {
    if (!channel) return;
    channel->Rebind(former, last);
    channel = nullptr;
    file.Close();
  }

  void Tick() { file.Tick(); }
};

// The files of the program's logs, for the layers that do not hold them.
std::mutex currentMutex;
LogFiles* current = nullptr;

}  // namespace

struct LogFiles::Impl {
  Redirection err, act, ser;
  bool allOpen = true;
  std::uintmax_t sizeLimit = DefaultLogSizeLimit;
};

LogFiles::LogFiles() : impl_(new Impl) {
  std::lock_guard<std::mutex> lock(currentMutex);
  current = this;
}

LogFiles::LogFiles(const std::wstring& folder, std::uintmax_t sizeLimit) : LogFiles() {
  SetSizeLimit(sizeLimit);
  RedirectErrorAndActivity(folder);
  RedirectSerComm(folder);
}

LogFiles::~LogFiles() {
  {
    std::lock_guard<std::mutex> lock(currentMutex);
    if (current == this) current = nullptr;
  }
  Flush();
  // The channels get their former buffers back before the file buffers go.
  impl_->ser.GiveBack();
  impl_->act.GiveBack();
  impl_->err.GiveBack();
}

void LogFiles::RedirectErrorAndActivity(const std::wstring& folder) {
  if (!impl_->err.Move(ErrorLog, folder, ErrorLogFileName, impl_->sizeLimit)) impl_->allOpen = false;
  if (!impl_->act.Move(ActivityLog, folder, ActivityLogFileName, impl_->sizeLimit)) impl_->allOpen = false;
}

void LogFiles::RedirectSerComm(const std::wstring& folder) {
  if (!impl_->ser.Move(SerCommLog, folder, SerCommLogFileName, impl_->sizeLimit)) impl_->allOpen = false;
}

void LogFiles::SetSizeLimit(std::uintmax_t bytes) { impl_->sizeLimit = bytes; }

void LogFiles::Tick() {
  impl_->err.Tick();
  impl_->act.Tick();
  impl_->ser.Tick();
}

void LogFiles::EndRepeatedRuns() {
  Flush();
  for (Redirection* r : {&impl_->err, &impl_->act, &impl_->ser}) r->file.EndRun();
}

void LogFiles::SetRepeatSilence(std::time_t seconds) {
  for (Redirection* r : {&impl_->err, &impl_->act, &impl_->ser}) r->file.SetSilence(seconds);
}

void EndRepeatedRuns() {
  std::lock_guard<std::mutex> lock(currentMutex);
  if (current) current->EndRepeatedRuns();
}

void SetRepeatSilence(std::time_t seconds) {
  std::lock_guard<std::mutex> lock(currentMutex);
  if (current) current->SetRepeatSilence(seconds);
}

void LogFiles::CloseWith(const std::wstring& lastError, const std::wstring& lastActivity) {
  Flush();
  impl_->ser.GiveBack();
  // A log whose file never opened stayed on its standard stream: its last
  // record goes there.
  if (impl_->err.channel)
    impl_->err.GiveBack(lastError);
  else
    ErrorLog << lastError;
  if (impl_->act.channel)
    impl_->act.GiveBack(lastActivity);
  else
    ActivityLog << lastActivity;
}

bool LogFiles::AllOpen() const { return impl_->allOpen; }

void LogFiles::Flush() {
  ErrorLog << std::flush;
  ActivityLog << std::flush;
  SerCommLog << std::flush;
}

}  // namespace PardeloStravon
