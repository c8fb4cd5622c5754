// The record form checked word by word, against the plain character rules.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/views/graph/FormattedGphReader.h"
#include "views/graph/GphData.h"
#include "views/graph/RecordForm.h"

using namespace PardeloStravon;

namespace {

// Frames of every length up to 40 bytes (every mix of the wide, word and
// single-byte steps), as written and with random damage: a line is taken as
// the plain rules take it, with the frame and time they read.
TEST(RecordForm, LinesOfEveryFrameLength_AreTakenAsThePlainRulesTakeThem) {
  std::mt19937 random(11);
  const std::string noise = "0123456789ABCDEFabfG:; \r\n\t/\x80\xff";
  std::size_t records = 0;
  for (std::size_t bytes = 0; bytes <= 40; ++bytes) {
    for (int round = 0; round < 300; ++round) {
      const std::size_t settingsBytes = random() % 3 == 0 ? bytes : random() % 41;
      const bool settings = random() % 4 == 0;
      const std::size_t n = settings ? settingsBytes : bytes;
      std::string line = std::to_string(1000000000 + random() % 900000000) + " " +
                         std::to_string(10 + random() % 14) + ":" + std::to_string(10 + random() % 50) +
                         ":" + std::to_string(10 + random() % 50) + " " +
                         std::to_string(10 + random() % 3) + "/" + std::to_string(10 + random() % 22) +
                         "/" + std::to_string(10 + random() % 90) + (settings ? " ; " : " : ");
      for (std::size_t k = 0; k < 2 * n; ++k) line += "0123456789ABCDEF"[random() % 16];
      if (random() % 2) line += "\r";
      for (unsigned damage = random() % 3 ? 0 : 1 + random() % 2; damage-- > 0;) {
        const std::size_t at = random() % (line.size() + 1);
        const char c = noise[random() % noise.size()];
        if (random() % 2 && at < line.size())
          line[at] = c;
        else
          line.insert(at, 1, c);
      }
      SCOPED_TRACE(line);

      VUC frame(bytes);
      long t = 0;
      const RecordKind kind = ClassifyRecordLine(line, frame, settingsBytes, t);
      const bool readings = TestSupport::IsRecordLine(line, ':', bytes);
      const bool isSettings = !readings && TestSupport::IsRecordLine(line, ';', settingsBytes);
      ASSERT_EQ(kind, readings     ? RecordKind::Readings
                      : isSettings ? RecordKind::Settings
                                   : RecordKind::Unusable);
      if (kind == RecordKind::Unusable) continue;
      ++records;
      ASSERT_EQ(t, std::stol(line.substr(0, 10)));
      long early = 0;
      ASSERT_TRUE(RecordLineTime(line, early));
      ASSERT_EQ(early, t);
      if (kind != RecordKind::Readings) continue;
      for (std::size_t k = 0; k < bytes; ++k)
        ASSERT_EQ(frame[k], 16 * HexDigit(line[31 + 2 * k]) + HexDigit(line[32 + 2 * k])) << k;
    }
  }
  // Most lines stay undamaged, so the records' side is proved too.
  EXPECT_GT(records, 41u * 100);
}

// Every byte value in every place of lines at the bounds of the head's
// fields: a line is taken exactly where the plain rules take it (the bytes
// next to the digits' and letters' ranges, the separators, bytes from 0x80
// up), with its frame and time.
TEST(RecordForm, EveryByteInEveryPlace_IsJudgedAsThePlainRulesJudgeIt) {
  const struct {
    std::string line;
    std::size_t readingsBytes;
    std::size_t settingsBytes;
  } cases[] = {
      {"1700000000 23:59:60 12/31/99 : 0123456789ABCDEF0123456789ABCDEF0123456789\r", 21, 3},
      {"0000000000 00:00:00 01/01/00 ; F0E1D2", 21, 3},
      {"9999999999 19:09:19 10/19/09 : FEDCBA9876543210\r", 8, 8},
  };
  for (const auto& c : cases) {
    for (std::size_t at = 0; at < c.line.size(); ++at) {
      for (int value = 0; value < 256; ++value) {
        std::string line = c.line;
        line[at] = static_cast<char>(value);
        SCOPED_TRACE("byte " + std::to_string(value) + " at " + std::to_string(at) + " of " + c.line);
        VUC frame(c.readingsBytes);
        long t = 0;
        const RecordKind kind = ClassifyRecordLine(line, frame, c.settingsBytes, t);
        const bool readings = TestSupport::IsRecordLine(line, ':', c.readingsBytes);
        const bool settings = !readings && TestSupport::IsRecordLine(line, ';', c.settingsBytes);
        ASSERT_EQ(kind, readings   ? RecordKind::Readings
                        : settings ? RecordKind::Settings
                                   : RecordKind::Unusable);
        if (kind == RecordKind::Unusable) continue;
        ASSERT_EQ(t, std::stol(line.substr(0, 10)));
        if (kind != RecordKind::Readings) continue;
        for (std::size_t k = 0; k < c.readingsBytes; ++k)
          ASSERT_EQ(frame[k], 16 * HexDigit(line[31 + 2 * k]) + HexDigit(line[32 + 2 * k])) << k;
      }
    }
  }
}

}  // namespace
