#pragma once
// Lines of a stream read in large blocks and handed out in place, without
// their '\n', as getline would give them. A line longer than the limit
// cannot be a record: it is passed over as it streams by, never held, so
// a file whose tail is gigabytes of one line costs no more than a block.
#include <cstddef>
#include <cstdint>
#include <istream>
#include <limits>
#include <memory>
#include <string_view>

namespace PardeloStravon {

class LineSource {
 public:
  // Every line of the stream from where it stands.
  LineSource(std::istream& in, std::size_t limit);

  // From now on the lines that start in the bytes [begin, end) of a stream
  // that can seek: a line that starts before begin belongs to the piece
  // before, one that starts there and runs past end is read whole. The
  // block is kept from piece to piece.
  void Piece(std::size_t begin, std::size_t end);

  // The next line, valid until the next call; false when there is none.
  bool Next(std::string_view& line);

  // The next line as Next would give it, when it is `length` characters
  // long, or one more ending in a CR, found without a search for its end:
  // true when the byte after it is the line end. It is the next line only
  // if it holds no '\n': a caller that checked every character takes it
  // with Take, or reads on with Next.
  bool Peek(std::size_t length, std::string_view& line) const;
  // Passes over the line Peek gave.
  void Take(std::string_view line) { begin_ += line.size() + 1; }

 private:
  void Fill();
  // Where the byte at buffer_[at] stands in the stream.
  std::size_t Offset(std::size_t at) const { return base_ + at; }
  // The first '\n' in buffer_[from, end_), or npos.
  std::size_t LineEnd(std::size_t from);
  static constexpr std::size_t npos = std::numeric_limits<std::size_t>::max();

  std::istream& in_;
  const std::size_t limit_;
  const std::size_t size_;
  // Not filled with zeros first: only what was read is looked at.
  const std::unique_ptr<char[]> buffer_;
  std::size_t endOffset_ = std::numeric_limits<std::size_t>::max();
  std::size_t base_ = 0;  // the stream offset of buffer_[0]
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool atEnd_ = false;
  bool passing_ = false;  // inside a line longer than the limit, or the piece before's
  // The line ends among the 64 bytes from buffer_[maskAt_], one bit each:
  // a record's line end is found in a few steps of 64 bytes, with no call.
  std::size_t maskAt_ = npos;
  std::uint64_t mask_ = 0;
};

}  // namespace PardeloStravon
