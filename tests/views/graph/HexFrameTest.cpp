// A frame's hex digits: the ways with 128-bit, 256-bit and 512-bit registers
// judge and decode every frame as the plain character rules do.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "views/graph/GphData.h"
#include "views/graph/HexFrame.h"

using namespace PardeloStravon;

namespace {

// Whether text is n bytes of digits by the plain rules; their bytes in out.
bool PlainRead(const std::string& text, std::size_t n, std::vector<unsigned char>& out) {
  out.assign(n, 0);
  for (std::size_t k = 0; k < n; ++k) {
    const int high = HexDigit(text[2 * k]);
    const int low = HexDigit(text[2 * k + 1]);
    if (high < 0 || low < 0) return false;
    out[k] = static_cast<unsigned char>(16 * high + low);
  }
  return true;
}

struct Way {
  const char* name;
  bool (*read)(const char*, std::size_t, unsigned char*);
};

std::vector<Way> Ways() {
  std::vector<Way> ways = {{"chosen", ReadHexFrame}, {"narrow", ReadHexFrameNarrow}};
  if (WideHexAvailable()) ways.push_back({"wide", ReadHexFrameWide});
  if (WidestHexAvailable()) ways.push_back({"widest", ReadHexFrameWidest});
  return ways;
}

// The text judged and decoded by each way as by the plain rules, with and
// without a place for the bytes; nothing written past the frame's bytes.
void ExpectPlain(const std::string& text, std::size_t n) {
  std::vector<unsigned char> plain;
  const bool ok = PlainRead(text, n, plain);
  for (const Way& way : Ways()) {
    SCOPED_TRACE(way.name);
    std::vector<unsigned char> out(n + 1, 0x5A);
    ASSERT_EQ(way.read(text.data(), n, out.data()), ok);
    ASSERT_EQ(out[n], 0x5A);
    if (ok) {
      ASSERT_EQ(std::vector<unsigned char>(out.begin(), out.begin() + n), plain);
    }
    ASSERT_EQ(way.read(text.data(), n, nullptr), ok);
  }
}

// Frames of every length up to 80 bytes (every mix of the 64-, 32-, 16- and
// 8-digit steps and the single bytes), as written and with random damage.
TEST(HexFrame, FramesOfEveryLength_AreReadAsThePlainRulesReadThem) {
  std::mt19937 random(5);
  const std::string noise = "0123456789ABCDEFabcfG/:@`\x7f\x80\xc1\xff \r\n";
  for (std::size_t n = 0; n <= 80; ++n) {
    for (int round = 0; round < 200; ++round) {
      std::string text;
      for (std::size_t k = 0; k < 2 * n; ++k) text += "0123456789ABCDEF"[random() % 16];
      if (n > 0 && random() % 2)
        for (unsigned damage = 1 + random() % 2; damage-- > 0;)
          text[random() % text.size()] = noise[random() % noise.size()];
      SCOPED_TRACE("length " + std::to_string(n) + ": " + text);
      ExpectPlain(text, n);
    }
  }
}

// Every byte value in every place of frames at the steps' bounds, the
// largest shipped readings frame (57 bytes) among them.
TEST(HexFrame, EveryByteInEveryPlace_IsJudgedAsThePlainRulesJudgeIt) {
  for (std::size_t n : {1, 7, 8, 15, 16, 17, 31, 32, 33, 57, 63, 64, 65}) {
    std::string frame;
    for (std::size_t k = 0; k < 2 * n; ++k) frame += "F0A9E1B8C2D37465"[k % 16];
    for (std::size_t at = 0; at < frame.size(); ++at) {
      for (int value = 0; value < 256; ++value) {
        std::string text = frame;
        text[at] = static_cast<char>(value);
        SCOPED_TRACE("length " + std::to_string(n) + ", byte " + std::to_string(value) + " at " +
                     std::to_string(at));
        ExpectPlain(text, n);
      }
    }
  }
}

}  // namespace
