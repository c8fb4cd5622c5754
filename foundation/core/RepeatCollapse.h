#pragma once
// Keeps an outage from filling a log: a line equal to the one before it
// (time stamps aside) is counted instead of written while its run lasts,
// and the count follows once, as a line of its own naming the first and
// the last time it counts, when a different line comes, when the run ends,
// at the minute's end or at the close. The first line of a run is written
// at once.
//
// A run is one outage: it ends when the line works again (EndRun), when a
// different line comes, or after a silence longer than the lost-link
// time-out. Retries that pause, or a machine too busy to keep their pace,
// leave it one run; two outages with a working line between stay two.
//
// Text arrives in pieces, as inserted; a line is what lies between line
// breaks, blank lines belonging to the line after them. A line that still
// reads like a repeat is held until its line break decides; any other text
// goes through at once. Not thread-safe: the owner serialises the calls.
#include <ctime>
#include <functional>
#include <string>
#include <string_view>

namespace PardeloStravon {

class RepeatCollapse {
 public:
  using Sink = std::function<void(std::wstring_view)>;

  explicit RepeatCollapse(Sink sink);

  // One insertion's text, received at `now`.
  void Put(std::wstring_view text, std::time_t now);
  // Called now and then (every second or so): writes a count whose minute
  // has ended, and a line held for a minute without its line break.
  void Tick(std::time_t now);
  // Writes whatever is counted or held; the next text starts afresh.
  void Close(std::time_t now);
  // The line works again: the count is written and the next line equal to
  // the last starts a run of its own.
  void EndRun(std::time_t now);
  // The silence, in seconds, after which a run is over.
  void SetSilenceLimit(std::time_t seconds) { silenceLimit_ = seconds; }

  // The line that stands for `count` lines equal to `key` (the text after
  // the time stamp), the first of them at `first` and the last at `last`,
  // stamped with `now`.
  static std::wstring CountLine(const std::wstring& key, long count, std::time_t now,
                                std::time_t first, std::time_t last);

 private:
  bool CouldRepeat() const;
  bool Continues(std::time_t at) const;
  bool RunOver(std::time_t now) const;
  void Count(std::time_t at);
  void StartRun(const std::wstring_view& key, std::time_t at);
  void Release(std::time_t now);
  void CompleteHeld(std::time_t now);
  void CompleteThrough();
  void WriteDueCount(std::time_t now);
  void WriteCount(std::time_t now);
  void Emit();

  Sink sink_;
  std::wstring out_;
  // Held: the line's text with the blank lines before it; written
  // through: the line's text so far, for comparing it once it ends.
  std::wstring line_;
  std::size_t contentStart_ = 0;
  bool through_ = false;
  bool tooLong_ = false;
  std::time_t lineStart_ = 0;

  bool hasLast_ = false;
  std::wstring lastKey_;
  std::time_t lastSeen_ = 0;
  std::time_t windowStart_ = 0;
  std::time_t silenceLimit_;
  long count_ = 0;
  std::time_t firstCounted_ = 0;
  std::time_t lastCounted_ = 0;
};

}  // namespace PardeloStravon
