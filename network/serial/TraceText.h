#pragma once
// The serial layer's texts as the trace shows them. Each trace line begins
// with the trace's own clock prefix, so the time stamp a text brings at a
// line's start is left out; a line break that would leave a line holding
// only its prefix is left out too (a text ending its line leaves the next
// line waiting, and the next text, which often begins with a line break of
// its own, continues it). The serial log gets the texts as they are. GUI
// thread only, one per trace.
#include <string>
#include <string_view>

namespace PardeloStravon {

class TraceText {
 public:
  // What to append to the trace for this text.
  std::wstring Shape(std::wstring_view text);

 private:
  // The trace's last line holds text after its prefix.
  bool lineOpen_ = false;
};

}  // namespace PardeloStravon
