#include "views/graph/LineSource.h"

#include <algorithm>
#include <cstring>

namespace PardeloStravon {

LineSource::LineSource(std::istream& in, std::size_t limit)
    : in_(in),
      limit_(limit),
      size_(std::max<std::size_t>(1 << 18, 2 * limit + 2)),
      buffer_(new char[size_]) {}

void LineSource::Piece(std::size_t begin, std::size_t end) {
  endOffset_ = end;
  begin_ = end_ = 0;
  atEnd_ = false;
  // From the byte before: the piece's first line starts after the first
  // '\n' from there, which is that byte itself when a line starts at begin.
  passing_ = begin > 0;
  base_ = begin > 0 ? begin - 1 : 0;
  in_.clear();
  in_.seekg(static_cast<std::streamoff>(base_));
  if (!in_) atEnd_ = true;
}

bool LineSource::Next(std::string_view& line) {
  for (;;) {
    // A line that starts at or after the end belongs to the next piece.
    if (Offset(begin_) >= endOffset_ && !passing_) return false;
    const char* data = buffer_.get();
    if (const void* nl = std::memchr(data + begin_, '\n', end_ - begin_)) {
      const std::size_t at = static_cast<const char*>(nl) - data;
      line = std::string_view(data + begin_, at - begin_);
      begin_ = at + 1;
      if (passing_ || line.size() > limit_) {
        passing_ = false;
        continue;
      }
      return true;
    }
    if (end_ - begin_ > limit_) {
      passing_ = true;
      begin_ = end_;
    }
    // What is passed over from the end on cannot hold a line of this piece.
    if (passing_ && Offset(end_) >= endOffset_) return false;
    if (atEnd_) {
      if (begin_ == end_ || passing_) return false;
      line = std::string_view(data + begin_, end_ - begin_);
      begin_ = end_;
      return true;
    }
    Fill();
  }
}

void LineSource::Fill() {
  if (begin_ > 0) {
    std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
    end_ -= begin_;
    base_ += begin_;
    begin_ = 0;
  }
  // A piece needs no byte past the end of the longest line that can start
  // in it: reading a whole block past it would read much of the next piece
  // twice.
  std::size_t want = size_ - end_;
  if (endOffset_ != std::numeric_limits<std::size_t>::max()) {
    const std::size_t last = endOffset_ + limit_ + 1;
    want = std::min(want, last > Offset(end_) ? last - Offset(end_) : std::size_t{0});
  }
  in_.read(buffer_.get() + end_, static_cast<std::streamsize>(want));
  const std::size_t got = static_cast<std::size_t>(in_.gcount());
  end_ += got;
  if (got == 0 || !in_) atEnd_ = true;
}

}  // namespace PardeloStravon
