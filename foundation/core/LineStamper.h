#pragma once
// Makes every line of a log file begin with a time stamp, whatever its
// writers did: a line that begins without one gets the time its first text
// came; a record that brings its own stamp while the line before it is
// still open starts a line of its own; a line break that would leave an
// empty line is dropped; a blank follows every stamp, also one whose
// writer put its text right after it. So no two records share a line, none
// stands without its time, and the time always splits off at a blank.
//
// Text arrives in pieces, as inserted. Digits at a piece's start that may
// still become a stamp wait for the text after them, or for Flush. Not
// thread-safe: the owner serialises the calls.
#include <ctime>
#include <functional>
#include <string>
#include <string_view>

namespace PardeloStravon {

class LineStamper {
 public:
  using Sink = std::function<void(std::wstring_view)>;

  explicit LineStamper(Sink sink);

  // Whether the text written before this one ended inside a line.
  void SetLineOpen(bool open) { lineOpen_ = open; }

  void Put(std::wstring_view text, std::time_t now);
  // Lets out the digits held as a possible stamp.
  void Flush(std::time_t now);

 private:
  // `stampEnd`: where the segment's own stamp ends, 0 for none.
  void Segment(std::wstring_view segment, std::size_t stampEnd, std::time_t now);

  Sink sink_;
  bool lineOpen_ = false;
  // The open line ends right after its stamp.
  bool afterStamp_ = false;
  std::wstring held_;
  std::wstring out_;
};

}  // namespace PardeloStravon
