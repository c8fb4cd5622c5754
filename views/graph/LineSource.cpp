#include "views/graph/LineSource.h"

#include <algorithm>
#include <bit>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace PardeloStravon {

namespace {

constexpr std::size_t Chunk = 64;

// One bit per byte of the Chunk bytes at p: set where the byte is '\n'.
std::uint64_t LineEndBits(const char* p) {
  std::uint64_t bits = 0;
#ifdef __SSE2__
  const __m128i end = _mm_set1_epi8('\n');
  for (std::size_t k = 0; k < Chunk; k += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k));
    bits |= std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, end)))} << k;
  }
#else
  for (std::size_t k = 0; k < Chunk; ++k) bits |= std::uint64_t{p[k] == '\n'} << k;
#endif
  return bits;
}

}  // namespace

LineSource::LineSource(std::istream& in, std::size_t limit)
    : in_(in),
      limit_(limit),
      size_(std::max<std::size_t>(1 << 18, 2 * limit + 2)),
      // Whole chunks: the last one is looked at whole, its bits past the
      // read bytes dropped.
      buffer_(new char[(size_ + Chunk - 1) / Chunk * Chunk]) {}

void LineSource::Piece(std::size_t begin, std::size_t end) {
  endOffset_ = end;
  begin_ = end_ = 0;
  maskAt_ = npos;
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
    if (const std::size_t at = LineEnd(begin_); at != npos) {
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

bool LineSource::Peek(std::size_t length, std::string_view& line) const {
  // Where Next would pass over bytes first, or the line belongs to the next
  // piece, Next decides.
  if (passing_ || Offset(begin_) >= endOffset_) return false;
  const char* const p = buffer_.get() + begin_;
  // The lines a dozen ahead asked for now: without it each line's check
  // waits for its bytes. A prefetch never faults, past the block or not.
  __builtin_prefetch(p + 2048);
  const std::size_t read = end_ - begin_;
  if (length + 1 > read) return false;
  std::size_t size = length;
  if (p[length] == '\r') {
    if (length + 2 > read) return false;
    ++size;
  }
  if (p[size] != '\n' || size > limit_) return false;
  line = std::string_view(p, size);
  return true;
}

std::size_t LineSource::LineEnd(std::size_t from) {
  while (from < end_) {
    const std::size_t chunk = from / Chunk * Chunk;
    if (chunk != maskAt_) {
      mask_ = LineEndBits(buffer_.get() + chunk);
      if (end_ - chunk < Chunk) mask_ &= (std::uint64_t{1} << (end_ - chunk)) - 1;
      maskAt_ = chunk;
    }
    if (const std::uint64_t after = mask_ >> (from - chunk); after != 0)
      return from + static_cast<std::size_t>(std::countr_zero(after));
    from = chunk + Chunk;
  }
  return npos;
}

void LineSource::Fill() {
  // The bytes move, or more come after the last chunk's.
  maskAt_ = npos;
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
