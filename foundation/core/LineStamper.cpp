/*
 * Turns inserted text into log text whose lines each start with a time stamp, handing it to a
 * sink. Put cuts its text into segments at line breaks, asks MatchTimeStamp about each segment's
 * start and lets Segment pick the case from lineOpen_ and afterStamp_, which carry over between
 * calls. A possible stamp cut off at a piece's end waits in held_ until the next Put or Flush.
 */
#include "foundation/core/LineStamper.h"

#include "foundation/core/TextConv.h"
#include "foundation/core/TimeStamp.h"

namespace PardeloStravon {

LineStamper::LineStamper(Sink sink) : sink_(std::move(sink)) {}

void LineStamper::Put(std::wstring_view text, std::time_t now) {
  std::wstring joined;
  if (!held_.empty()) {
    // Held digits go first, so a stamp split across two pieces is matched whole.
    joined = std::move(held_) + std::wstring(text);
    held_.clear();
    text = joined;
  }
  while (!text.empty()) {
    const std::size_t nl = text.find(L'\n');
    // Each segment keeps its own line break: "ab\ncd" gives "ab\n" and then "cd".
    const std::wstring_view segment = text.substr(0, nl == std::wstring_view::npos ? nl : nl + 1);
    std::size_t end = 0;
    const StampMatch match = MatchTimeStamp(segment, end);
    if (match == StampMatch::partial) {
      // A stamp holds no line break, so this is the piece's last text.
      held_ = segment;
      break;
    }
    Segment(segment, match == StampMatch::whole ? end : 0, now);
    text.remove_prefix(segment.size());
  }
  // All output of one piece goes to the sink in a single call.
  if (!out_.empty()) {
    sink_(out_);
    out_.clear();
  }
}

void LineStamper::Flush(std::time_t now) {
  if (held_.empty()) return;
  const std::wstring held = std::move(held_);
  held_.clear();
  Segment(held, 0, now);
  sink_(out_);
  out_.clear();
}

void LineStamper::Segment(std::wstring_view segment, std::size_t stampEnd, std::time_t now) {
  auto needsBlank = [](std::wstring_view rest) {
    return !rest.empty() && rest.front() != L' ' && rest.front() != L'\n';
  };
  // A bare break only closes an open line, so no empty line is written.
  if (segment == L"\n") {
    if (lineOpen_) out_ += L'\n';
    lineOpen_ = afterStamp_ = false;
    return;
  }
  const bool stamped = stampEnd > 0;
  // A record bringing its own stamp ends any line still open.
  if (stamped && lineOpen_) out_ += L'\n';
  if (stamped) {
    out_ += segment.substr(0, stampEnd);
    if (needsBlank(segment.substr(stampEnd))) out_ += L' ';
    out_ += segment.substr(stampEnd);
    afterStamp_ = stampEnd == segment.size();
  } else if (!lineOpen_) {
    out_ += ToWide(NarrowTimeStampAt(now));
    // Texts written after a stamp mostly bring their own blank.
    if (needsBlank(segment)) out_ += L' ';
    out_ += segment;
    afterStamp_ = false;
  } else {
    // The stamp came as an insertion of its own.
    if (afterStamp_ && needsBlank(segment)) out_ += L' ';
    out_ += segment;
    afterStamp_ = false;
  }
  lineOpen_ = segment.back() != L'\n';
}

}  // namespace PardeloStravon
