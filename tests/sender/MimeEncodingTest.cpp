/*
 * Checks the encoders in Sendora by running their output back through the MailDecoding decoders
 * and comparing the result with the input. Each output line is then held to mail limits:
 * quoted-printable body lines to 76 printable characters with no blank at the end, header lines to
 * 78, and address headers to folds at blanks within 998. HeaderSafe, the UTF-8 conversions and
 * MailDate are compared with fixed results.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "sender/MailMessage.h"
#include "sender/MimeEncoding.h"
#include "sender/Utf8.h"
#include "tests/sender/MailDecoding.h"

namespace {

using namespace MailDecoding;

struct BodyCase {
  const char* name;
  std::string text;
  std::string decoded;  // line breaks as LF
};

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// The decoded side gives each break as one LF: CRLF, a lone CR and a lone LF count once each, so
// "\n\r" is two breaks. An '=' encodes to three characters and 'é' to six, so after 74 plain
// characters neither fits whole before column 76. In the last case the 76th column falls on a
// blank.
const BodyCase BodyCases[] = {
    {"empty", "", ""},
    {"plain", "Room 3 is too warm", "Room 3 is too warm"},
    {"equals-signs", "a=b ==", "a=b =="},
    {"blank-before-a-line-end", "end \nnext\t\r\nlast ", "end \nnext\t\nlast "},
    {"every-kind-of-break", "a\r\nb\rc\nd\n\re", "a\nb\nc\nd\n\ne"},
    {"break-at-the-end", "a\r\n", "a\n"},
    {"control-bytes", std::string("bell\a nul") + '\0' + "\x7f", std::string("bell\a nul") + '\0' + "\x7f"},
    {"non-ascii", "Température 30 °C ✓", "Température 30 °C ✓"},
    {"long-line", std::string(2000, 'x'), std::string(2000, 'x')},
    {"escapes-at-the-limit", std::string(74, 'y') + "==é" + std::string(73, 'z') + "é",
     std::string(74, 'y') + "==é" + std::string(73, 'z') + "é"},
    {"long-non-ascii", Repeat("ü€", 150), Repeat("ü€", 150)},
    {"blank-at-a-soft-break", std::string(75, 'w') + " " + std::string(10, 'v') + " ",
     std::string(75, 'w') + " " + std::string(10, 'v') + " "},
};

TEST(QuotedPrintableTest, DecodesToTheTextInLinesOfAtMost76PrintableCharacters) {
  for (const BodyCase& c : BodyCases) {
    SCOPED_TRACE(c.name);
    const std::string body = Sendora::QuotedPrintable(c.text);
    EXPECT_EQ(DecodeQuotedPrintable(body), c.decoded);
    for (const std::string& line : SplitLines(body)) {
      EXPECT_LE(line.size(), 76u) << line;
      EXPECT_TRUE(IsPrintableAscii(line)) << line;
      if (!line.empty()) {
        // In quoted-printable a blank may not end an encoded line, so it must be escaped or kept
        // away from the line end.
        EXPECT_TRUE(line.back() != ' ' && line.back() != '\t') << "a blank ends: " << line;
      }
    }
  }
}

struct HeaderCase {
  const char* name;
  std::string value;
  bool plain;  // written as it is
};

// With "Subject: " taking 9 characters, 69 ASCII characters fill a 78-character line and 70 force
// encoding. A value shaped like an encoded word is encoded too, since a reader would otherwise
// decode it into something else.
const HeaderCase HeaderCases[] = {
    {"empty", "", true},
    {"ascii", "Alarm in room 3", true},
    {"ascii-that-fills-the-line", std::string(69, 'a'), true},
    {"ascii-one-too-long", std::string(70, 'a'), false},
    {"looks-like-an-encoded-word", "=?UTF-8?B?SGk=?=", false},
    {"accents", "Température élevée — salle 3", false},
    {"long-non-ascii", Repeat("Kühlraum ", 30), false},
    {"four-byte-characters", Repeat("𝄞", 40), false},
    {"three-byte-characters", Repeat("日本語", 25), false},
};

TEST(HeaderLinesTest, FoldsEncodedWordsOfWholeCharactersIntoLinesOf78) {
  for (const HeaderCase& c : HeaderCases) {
    SCOPED_TRACE(c.name);
    const std::string lines = Sendora::HeaderLines("Subject", c.value);
    const auto message = Parse(lines + "\n");
    ASSERT_EQ(message.headers.size(), 1u);
    EXPECT_EQ(message.headers[0].first, "Subject");
    EXPECT_EQ(DecodeHeaderValue(message.headers[0].second), c.value);
    // Together with the check above, this requires encoded values to decode back while differing
    // from the input, and plain ones to come through untouched.
    EXPECT_EQ(message.headers[0].second == c.value, c.plain);
    for (const std::string& line : message.headerLines) {
      EXPECT_LE(line.size(), 78u) << line;
      EXPECT_TRUE(IsPrintableAscii(line)) << line;
    }
  }
}

TEST(AddressHeaderLinesTest, FoldsAtBlanksAndRefusesWhatNoLineOf998Holds) {
  std::string list;
  for (int i = 0; i < 200; ++i) list += (i ? ", " : "") + std::string("user") + std::to_string(i) + "@example.org";
  // After "To: ", 994 characters make a line of exactly 998 and 995 make one too many. After a
  // short address, 996 characters fit on a folded line that starts with a blank, while 998 do not.
  // The empty value gives the 3-character line "To:".
  const struct {
    const char* name;
    std::string value;
    bool written;
    std::size_t longest;  // the longest line it may have
  } cases[] = {
      {"empty", "", true, 3},
      {"one-address", "ops@example.org", true, 78},
      {"list-of-200-addresses", list, true, 78},
      {"non-ascii-address", "zoë@exämple.org", true, 78},
      {"address-that-fills-a-line-of-998", std::string(994, 'a'), true, 998},
      {"address-one-too-long", std::string(995, 'a'), false, 0},
      {"address-of-100000-characters", std::string(100000, 'a') + "@example.org", false, 0},
      {"long-address-after-short-ones", "a@example.org, " + std::string(996, 'b'), true, 998},
      {"list-ending-in-an-address-no-line-holds", "a@example.org, " + std::string(998, 'b'), false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<std::string> lines = Sendora::AddressHeaderLines("To", c.value);
    ASSERT_EQ(lines.has_value(), c.written);
    if (!lines) continue;
    const auto message = Parse(*lines + "\n");
    ASSERT_EQ(message.headers.size(), 1u);
    EXPECT_EQ(message.headers[0].first, "To");
    EXPECT_EQ(message.headers[0].second, c.value) << "unfolded, the value as it was";
    for (const std::string& line : message.headerLines) EXPECT_LE(line.size(), c.longest) << line;
  }
}

TEST(HeaderSafeTest, DropsEveryControlCharacter) {
  const std::wstring value = L"Alarm\r\nBcc: x\tand\x1b[0m\x7f\x85 end ü";
  // CR, LF, tab, ESC, DEL and the C1 control U+0085 all go. The printable "[0m" left behind by the
  // escape sequence and the non-ASCII 'ü' stay.
  EXPECT_EQ(Sendora::HeaderSafe(value), L"AlarmBcc: xand[0m end ü");
}

TEST(Utf8Test, EveryByteOutsideAWellFormedSequenceBecomesOneReplacement) {
  // The counts follow the bytes: a sequence cut after two bytes gives two replacements, an
  // overlong two-byte slash gives two, an encoded surrogate three, and a four-byte sequence above
  // U+10FFFF four.
  const struct {
    const char* name;
    std::string bytes;
    std::wstring text;
  } cases[] = {
      {"ascii", "abc", L"abc"},
      {"two-three-four-bytes", "é€𝄞", L"é€\U0001D11E"},
      {"stray-continuation", "a\x80z", L"a\xFFFDz"},
      {"cut-sequence", "a\xE2\x82", L"a\xFFFD\xFFFD"},
      {"overlong-slash", "\xC0\xAF", L"\xFFFD\xFFFD"},
      {"surrogate", "\xED\xA0\x80", L"\xFFFD\xFFFD\xFFFD"},
      {"beyond-unicode", "\xF4\x90\x80\x80", L"\xFFFD\xFFFD\xFFFD\xFFFD"},
      {"latin-1", "caf\xE9", L"caf\xFFFD"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Sendora::DecodeUtf8(c.bytes), c.text) << c.name;
  }
  EXPECT_EQ(Sendora::EncodeUtf8(L"é€\U0001D11E"), "é€𝄞");
}

TEST(MailDateTest, GivesTheLocalTimeWithItsZoneOffset) {
  const char* saved = std::getenv("TZ");
  const std::string restore = saved ? saved : "";
  // "UTC-2" is a POSIX zone two hours ahead of UTC, so 23:31:30 on the 13th becomes 01:31:30 on
  // the 14th with offset +0200.
  const struct {
    const char* tz;
    std::time_t when;
    const char* text;
  } cases[] = {
      {"UTC", 1234567890, "Fri, 13 Feb 2009 23:31:30 +0000"},
      {"UTC-2", 1234567890, "Sat, 14 Feb 2009 01:31:30 +0200"},
      {"America/New_York", 1246000000, "Fri, 26 Jun 2009 03:06:40 -0400"},
  };
  for (const auto& c : cases) {
    setenv("TZ", c.tz, 1);
    // tzset makes the C library read the new TZ before MailDate converts the time.
    tzset();
    EXPECT_EQ(Sendora::MailDate(c.when), c.text) << c.tz;
  }
  // This puts TZ back as it was, or removes it if it was unset, so later tests see the original
  // zone.
  if (saved) setenv("TZ", restore.c_str(), 1); else unsetenv("TZ");
  tzset();
}

}  // namespace
