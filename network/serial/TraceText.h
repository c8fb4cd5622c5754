#pragma once
// The serial layer's texts as the trace shows them. Each trace line begins
// with the trace's own clock prefix, so the time stamp a text brings at a
// line's start is left out; a line break is kept back until text follows
// it, so no line stands empty between two records and a line's prefix
// gives the time its first text came. The serial log gets the texts as
// they are. GUI thread only, one per trace.
#include <string>
#include <string_view>

namespace PardeloStravon {

class TraceText {
 public:
  // What to append to the trace for this text.
  std::wstring Shape(std::wstring_view text);

 private:
  // Text has come since the last line break.
  bool lineOpen_ = false;
  // A line break kept back for the next text.
  bool breakDue_ = false;
};

}  // namespace PardeloStravon
