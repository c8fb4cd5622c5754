/*
 * Splits each insertion into lines and either passes a line straight to out_ or holds it while it
 * may still equal the last line's key. A held line that completes equal to lastKey_ within the
 * silence limit only raises count_; any other line first writes the pending count, then itself,
 * and starts a new run. Each public method ends in Emit, one sink call for all it produced.
 */
#include "foundation/core/RepeatCollapse.h"

#include "foundation/core/Defaults.h"
#include "foundation/core/TextConv.h"
#include "foundation/core/TimeStamp.h"

namespace PardeloStravon {
namespace {

constexpr std::time_t Minute = 60;
// Longer lines are never compared: they pass as they come.
constexpr std::size_t LongestComparedLine = 4096;

// Whether `to` lies less than a minute after `from`; a clock set back ends
// every minute at once.
bool WithinMinute(std::time_t from, std::time_t to) { return to >= from && to - from < Minute; }

// The text after a whole time stamp; a line without one is its own key.
std::wstring_view KeyOf(std::wstring_view line) {
  // Example: "1178040000 19:20:00 05/01/07 Lost link" gives " Lost link", its leading space kept;
  // a stamp cut short leaves the whole line as key.
  std::size_t end = 0;
  return MatchTimeStamp(line, end) == StampMatch::whole ? line.substr(end) : line;
}

}  // namespace

RepeatCollapse::RepeatCollapse(Sink sink) : sink_(std::move(sink)), silenceLimit_(CL_lld) {}

std::wstring RepeatCollapse::CountLine(const std::wstring& key, long count, std::time_t now,
                                       std::time_t first, std::time_t last) {
  // The key keeps the space after its stamp, so leading spaces are dropped here; a count of 1
  // names one time, more name the first and the last.
  const std::size_t start = key.find_first_not_of(L' ');
  const std::wstring text = start == std::wstring::npos ? std::wstring() : key.substr(start);
  auto stamp = [](std::time_t t) { return ToWide(NarrowTimeStampAt(t)); };
  const std::wstring head = stamp(now) + L" \"" + text + L"\" repeated " + std::to_wstring(count);
  if (count == 1) return head + L" time at " + stamp(first) + L"\n";
  return head + L" times from " + stamp(first) + L" to " + stamp(last) + L"\n";
}

void RepeatCollapse::Put(std::wstring_view text, std::time_t now) {
  WriteDueCount(now);
  while (!text.empty()) {
    const std::size_t nl = text.find(L'\n');
    const std::wstring_view piece = text.substr(0, nl);
    // A released line is written as it comes; line_ copies it only for comparison once it ends.
    if (through_) {
      out_ += piece;
      if (!tooLong_) {
        line_ += piece;
        if (line_.size() > LongestComparedLine) {
          tooLong_ = true;
          line_.clear();
        }
      }
    } else {
      // lineStart_ is the time the line's content began, not its blank lines.
      if (line_.size() == contentStart_ && !piece.empty()) lineStart_ = now;
      if (line_.empty()) lineStart_ = now;
      line_ += piece;
    }
    if (nl == std::wstring_view::npos) {
      // Undecided text that can no longer match is released, and the rest of the line goes
      // through.
      if (!through_ && !CouldRepeat()) Release(now);
      break;
    }
    if (through_) {
      out_ += L'\n';
      CompleteThrough();
    } else {
      CompleteHeld(now);
    }
    text.remove_prefix(nl + 1);
  }
  Emit();
}

void RepeatCollapse::Tick(std::time_t now) {
  WriteDueCount(now);
  // A line held a minute without its line break is released.
  if (!through_ && !line_.empty() && !WithinMinute(lineStart_, now)) Release(now);
  Emit();
}

void RepeatCollapse::Close(std::time_t now) {
  WriteCount(now);
  // Held text goes out without a line break, and all run state is cleared.
  if (!through_) out_ += line_;
  line_.clear();
  contentStart_ = 0;
  through_ = tooLong_ = hasLast_ = false;
  lastKey_.clear();
  Emit();
}

void RepeatCollapse::EndRun(std::time_t now) {
  WriteCount(now);
  hasLast_ = false;
  lastKey_.clear();
  // A line held as a possible repeat is no repeat any more.
  if (!through_ && !line_.empty()) Release(now);
  Emit();
}

// Example: last key " Lost link"; "1178040000 19:20:00 05/01/07 Lo" stays held and "... Found" is
// released; digits alone or empty content match as partial and stay held.
bool RepeatCollapse::CouldRepeat() const {
  if (!hasLast_ || line_.size() > LongestComparedLine || !Continues(lineStart_)) return false;
  const std::wstring_view content = std::wstring_view(line_).substr(contentStart_);
  std::size_t end = 0;
  switch (MatchTimeStamp(content, end)) {
    case StampMatch::partial:
      return true;
    case StampMatch::whole:
      return std::wstring_view(lastKey_).starts_with(content.substr(end));
    case StampMatch::none:
      break;
  }
  return std::wstring_view(lastKey_).starts_with(content);
}

// A clock set back ends the run too.
bool RepeatCollapse::Continues(std::time_t at) const {
  // Example: limit 30, lastSeen_ 100: a line at 130 continues the run, one at 131 or at 99 does
  // not.
  return at >= lastSeen_ && at - lastSeen_ <= silenceLimit_;
}

bool RepeatCollapse::RunOver(std::time_t now) const { return !Continues(now); }

void RepeatCollapse::Count(std::time_t at) {
  if (count_ == 0) firstCounted_ = at;
  lastCounted_ = at;
  ++count_;
  // lastSeen_ follows every repeat, so the silence runs from the latest one.
  lastSeen_ = at;
}

void RepeatCollapse::StartRun(const std::wstring_view& key, std::time_t at) {
  lastKey_ = key;
  lastSeen_ = windowStart_ = at;
}

void RepeatCollapse::Release(std::time_t now) {
  // The pending count goes before this different line; line_ keeps only the content, for
  // comparing.
  WriteCount(now);
  out_ += line_;
  line_.erase(0, contentStart_);
  contentStart_ = 0;
  through_ = true;
  tooLong_ = line_.size() > LongestComparedLine;
  if (tooLong_) line_.clear();
}

void RepeatCollapse::CompleteHeld(std::time_t now) {
  const std::wstring_view content = std::wstring_view(line_).substr(contentStart_);
  if (content.empty()) {
    // A blank line waits for the line it stands before.
    line_ += L'\n';
    contentStart_ = line_.size();
    return;
  }
  const std::wstring_view key = KeyOf(content);
  if (hasLast_ && Continues(lineStart_) && key == lastKey_) {
    Count(lineStart_);
  } else {
    WriteCount(now);
    out_ += line_;
    out_ += L'\n';
    StartRun(key, lineStart_);
    hasLast_ = line_.size() <= LongestComparedLine;
  }
  line_.clear();
  contentStart_ = 0;
}

void RepeatCollapse::CompleteThrough() {
  hasLast_ = !tooLong_ && !line_.empty();
  StartRun(hasLast_ ? KeyOf(line_) : std::wstring_view(), lineStart_);
  line_.clear();
  through_ = tooLong_ = false;
}

void RepeatCollapse::WriteDueCount(std::time_t now) {
  // Example: windowStart_ 100 with a count pending: at 160 it is written, and the next minute
  // starts at 160.
  if (count_ > 0 && (!WithinMinute(windowStart_, now) || RunOver(now))) WriteCount(now);
}

void RepeatCollapse::WriteCount(std::time_t now) {
  if (count_ == 0) return;
  out_ += CountLine(lastKey_, count_, now, firstCounted_, lastCounted_);
  count_ = 0;
  windowStart_ = now;
}

void RepeatCollapse::Emit() {
  if (out_.empty()) return;
  sink_(out_);
  out_.clear();
}

}  // namespace PardeloStravon
