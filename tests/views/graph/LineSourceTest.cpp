// The lines of a file handed out whole, or piece by piece.
#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "views/graph/LineSource.h"

using namespace PardeloStravon;

namespace {

// A string as a stream that can seek, counting the bytes read from it.
class CountingBuffer : public std::stringbuf {
 public:
  explicit CountingBuffer(const std::string& text) : std::stringbuf(text, std::ios::in) {}
  std::size_t read = 0;

 protected:
  std::streamsize xsgetn(char* s, std::streamsize n) override {
    const std::streamsize got = std::stringbuf::xsgetn(s, n);
    read += static_cast<std::size_t>(got);
    return got;
  }
};

std::vector<std::string> Lines(LineSource& source) {
  std::vector<std::string> lines;
  std::string_view line;
  while (source.Next(line)) lines.emplace_back(line);
  return lines;
}

// The lines as the record reader reads them: one of `length` characters
// (or one more ending in a CR) taken at a peek when it holds no line end,
// any other through Next.
std::vector<std::string> PeekedLines(LineSource& source, std::size_t length) {
  std::vector<std::string> lines;
  std::string_view line;
  for (;;) {
    if (source.Peek(length, line) && line.find('\n') == std::string_view::npos) {
      lines.emplace_back(line);
      source.Take(line);
      continue;
    }
    if (!source.Next(line)) return lines;
    lines.emplace_back(line);
  }
}

constexpr std::size_t Limit = 40;
constexpr std::size_t Block = 1 << 18;  // what a source reads at a time

// Lines short and over the limit, empty ones, a last one without its end.
std::string Text(std::size_t longLine) {
  return "first\r\n\n" + std::string(Limit, 'a') + "\n" + std::string(Limit + 1, 'b') + "\nmid\n" +
         std::string(longLine, 'c') + "\n\nafter the long one\nno end";
}

}  // namespace

TEST(LineSource, PiecesTogether_GiveEachLineOnceAsTheWholeReadingDoes) {
  // Tiny pieces cut a text whose long line is a few limits long; larger
  // ones, a long line of more than a block.
  const struct {
    std::size_t longLine;
    std::vector<std::size_t> pieces;
  } cases[] = {{5 * Limit, {1, 2, 5, 41, 1000}}, {3 * Block, {1000, Block - 1, Block + 3, 4 * Block}}};
  for (const auto& c : cases) {
    const std::string text = Text(c.longLine);
    std::istringstream whole(text);
    LineSource all(whole, Limit);
    const std::vector<std::string> expected = Lines(all);
    EXPECT_EQ(expected, (std::vector<std::string>{"first\r", "", std::string(Limit, 'a'), "mid", "",
                                                  "after the long one", "no end"}));
    for (std::size_t piece : c.pieces) {
      SCOPED_TRACE("pieces of " + std::to_string(piece) + ", a line of " + std::to_string(c.longLine));
      std::istringstream in(text);
      LineSource source(in, Limit);
      std::vector<std::string> got;
      for (std::size_t begin = 0; begin < text.size(); begin += piece) {
        source.Piece(begin, std::min(text.size(), begin + piece));
        for (const std::string& line : Lines(source)) got.push_back(line);
      }
      EXPECT_EQ(got, expected);
    }
  }
}

// Lines taken at a peek where they have the length asked for, whole or
// in pieces that cut lines anywhere, are the ones Next gives, once each:
// a peek in the middle of a line (a piece's first bytes), at a line over
// the limit, or at one whose end is not read yet, takes nothing.
TEST(LineSource, PeekedLines_AreTheLinesNextGives) {
  const std::string text = Text(5 * Limit);
  std::istringstream whole(text);
  LineSource all(whole, Limit);
  const std::vector<std::string> expected = Lines(all);
  // The lengths of an empty line, of "first" before its CR, of "mid", of
  // the longest line, one over it, and of none.
  for (std::size_t length : {0ul, 3ul, 5ul, 7ul, Limit - 1, Limit, Limit + 1}) {
    for (std::size_t piece : {1ul, 2ul, 5ul, 7ul, 41ul, 1000ul}) {
      SCOPED_TRACE("peeks of " + std::to_string(length) + ", pieces of " + std::to_string(piece));
      std::istringstream in(text);
      LineSource source(in, Limit);
      std::vector<std::string> got;
      for (std::size_t begin = 0; begin < text.size(); begin += piece) {
        source.Piece(begin, std::min(text.size(), begin + piece));
        for (const std::string& line : PeekedLines(source, length)) got.push_back(line);
      }
      EXPECT_EQ(got, expected);
    }
  }
}

// A piece inside a line far longer than the limit reads about itself only,
// so a file of one huge line costs one reading of it, however it is cut.
TEST(LineSource, APieceInsideALongLine_ReadsLittleMoreThanItself) {
  const std::string text = Text(40 * Block);
  const std::size_t piece = 2 * Block;
  for (std::size_t begin = 0; begin < text.size(); begin += piece) {
    CountingBuffer buffer(text);
    std::istream in(&buffer);
    LineSource source(in, Limit);
    source.Piece(begin, std::min(text.size(), begin + piece));
    Lines(source);
    EXPECT_LE(buffer.read, piece + Block) << "the piece at " << begin;
  }
}

// A piece of ordinary lines reads itself and at most one line past its end
// (and the byte before it), not a block: pieces read side by side on
// several threads would otherwise read much of the file twice.
TEST(LineSource, APieceOfShortLines_ReadsNoMoreThanItsLastLine) {
  std::string text;
  while (text.size() < 3 * Block) text += std::string(Limit - text.size() % 7, 'r') + "\n";
  for (std::size_t piece : {Limit / 2, 1000ul, Block / 2, Block, Block + 5}) {
    for (std::size_t begin = 0; begin < text.size(); begin += piece) {
      const std::size_t end = std::min(text.size(), begin + piece);
      CountingBuffer buffer(text);
      std::istream in(&buffer);
      LineSource source(in, Limit);
      source.Piece(begin, end);
      std::vector<std::string> expected;
      for (std::size_t at = begin == 0 ? 0 : text.find('\n', begin - 1) + 1; at < end;
           at = text.find('\n', at) + 1)
        expected.push_back(text.substr(at, text.find('\n', at) - at));
      ASSERT_EQ(Lines(source), expected) << "pieces of " << piece << ", the one at " << begin;
      ASSERT_LE(buffer.read, end - begin + Limit + 2)
          << "pieces of " << piece << ", the one at " << begin;
    }
  }
}
