/*
 * Checks the XML document format against stored golden files and against damaged input.
 * DocXmlGolden saves a fresh or fully changed document in each archive generation and compares it
 * to the byte. It then loads the golden file and requires that saving gives the file named in
 * readsAs. DocXml compares a large network with Boost's own archive passed through EncodeDocText,
 * and checks that a code point past U+10FFFF fails the save. DocXmlOldFiles loads older-generation
 * files field by field for both password versions. DocXmlFailures turns golden files into damaged
 * ones and requires exactly one record naming the file and the cause, with the file left
 * untouched.
 */
#include <gtest/gtest.h>

#include "foundation/core/TimeStamp.h"

#include "document/DocXmlFormat.h"
#include "document/DocXmlText.h"
#include "foundation/catalogue/Dictionary.h"
#include "foundation/core/FrameworkAdapters.h"
#include "foundation/core/TimeStamp.h"
#include "network/nodes/InstrNetOpt.h"
#include "network/nodes/InstrNet.h"
#include "network/nodes/Node.h"
#include "foundation/catalogue/InstrTable.h"
#include "tests/document/DocChanged.h"
#include "tests/document/DocFixture.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

using namespace PardeloStravon;
using namespace TestSupport;

namespace {

class DocXml : public DocFixture {};

// Where two large texts first differ, and a little of each from there: a
// failure shows that instead of a diff of megabytes.
std::string FirstDifference(const std::string& a, const std::string& b) {
  // std::mismatch over both ranges stops at the shorter text's end. So when one text is a prefix
  // of the other, the offset is where the prefix ends and its quoted side is empty. Equal texts
  // give the empty string, which the tests compare against.
  const auto at = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  if (at.first == a.end() && at.second == b.end()) return "";
  const std::size_t offset = static_cast<std::size_t>(at.first - a.begin());
  return "at byte " + std::to_string(offset) + ": \"" + a.substr(offset, 40) + "\" / \"" +
         b.substr(offset, 40) + "\"";
}

struct GoldenDoc {
  const char* file;
  bool changed;  // every field away from its default, two nodes
  // The layout SaveDocXml is asked for in the first comparison. Only the older generation is also
  // saved through PortableSerialize.
  XmlWOArchive::Generation generation;
  const char* readsAs;  // the file that saving what it reads writes
};

// gtest prints a parameter through PrintTo, so a failing instance names its golden file.
void PrintTo(const GoldenDoc& c, std::ostream* os) { *os << c.file; }

class DocXmlGolden : public DocFixture, public testing::WithParamInterface<GoldenDoc> {};

// The files this program writes, in the older generation's layout that the
// older program reads, and in the layout this program wrote before: each is
// written to the byte and reads back into the same values.
TEST_P(DocXmlGolden, WrittenToTheByteAndReadBackIntoTheSameValues) {
  const GoldenDoc& c = GetParam();
  SetCurrentLanguage(1);
  Fresh();
  if (c.changed) ChangeEverything(F());
  const std::string golden = Golden(c.file);
  EXPECT_EQ(FirstDifference(SaveDocXml(F(), c.generation), golden), "");
  // Saving through the document's file path must also give the golden bytes, but only for the
  // older generation. Boost-generation files are produced here only by SaveDocXml.
  if (c.generation == XmlWOArchive::Generation::older) {
    ASSERT_TRUE(Hlp().PortableSerialize(PathOf(c.file), true));
    EXPECT_EQ(FirstDifference(ReadFileBytes(dir_.File(c.file)), golden), "");
  }
  // Reading starts from a fresh document, so values left over from the save above cannot hide a
  // field the file fails to set.
  Fresh();
  WriteFileBytes(dir_.File(c.file), golden);
  ASSERT_TRUE(Hlp().PortableSerialize(PathOf(c.file), false)) << errors_.Text();
  // SaveDocXml without a generation writes the default layout, which must equal readsAs. For
  // example, every-field-version18.qzid, once loaded, saves as every-field.qzid.
  EXPECT_EQ(FirstDifference(SaveDocXml(F()), Golden(c.readsAs)), "");
  // A load that succeeds must also log nothing.
  EXPECT_EQ(errors_.Text(), L"");
  SetCurrentLanguage(0);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DocXmlGolden,
    testing::Values(
        GoldenDoc{"new.qzid", false, XmlWOArchive::Generation::older, "new.qzid"},
        GoldenDoc{"new-version18.qzid", false, XmlWOArchive::Generation::boost, "new.qzid"},
        GoldenDoc{"every-field.qzid", true, XmlWOArchive::Generation::older, "every-field.qzid"},
        GoldenDoc{"every-field-version18.qzid", true, XmlWOArchive::Generation::boost,
                  "every-field.qzid"}),
    [](const testing::TestParamInfo<GoldenDoc>& info) {
      // Test names drop the extension and the dashes, so "every-field-version18.qzid" becomes
      // "everyfieldversion18". gtest names may hold only letters, digits and underscores.
      std::string name = info.param.file;
      name = name.substr(0, name.find('.'));
      std::erase(name, '-');
      return name;
    });

// In Boost's present layout the file is Boost's own archive of the
// document, encoded, on a network whose text crosses the pieces the streams
// convert many times, with names to escape, characters beyond U+FFFF and
// line breaks; in the older layout it reads back the same.
TEST_F(DocXml, ManyInstruments_TheBytesAreBoostsArchiveEncodedAndReadBack) {
  // ChangeEverything fills nodes 3 and 9, and AddEveryType adds nodes from address 100 up. The
  // loop's addresses 20 to 89 therefore clash with neither set.
  ChangeEverything(Fresh());
  AddEveryType(F());
  InstrNet& net = Std().NetOpt().Network();
  // The four names cycle by address mod 4: markup characters to escape, characters beyond U+FFFF,
  // line breaks of both kinds, and plain text. Address 22 takes index 2 and so gets "a\nb\r\nc22",
  // which is checked after the load.
  const std::wstring names[] = {L"<&>\"'", L"\u00E9\u20AC\U0001F600", L"a\nb\r\nc", L"plain"};
  const std::vector<std::wstring> codes = InstrCodes();
  for (int address = 20; address < 90; ++address) {
    Node n(codes[address % codes.size()]);
    n.EditOpt([&](NodeOpt& o) { o.nm_ = names[address % 4] + std::to_wstring(address); });
    net.InsertNew(address, n);
  }
  // Boost's archive is written to a wide stream. The boost-generation bytes must be exactly that
  // text passed through EncodeDocText. The size check keeps the text long enough to span many of
  // the pieces the streams convert.
  std::wostringstream reference;
  SaveDocXmlArchive(F(), reference);
  ASSERT_GT(reference.str().size(), 100000u);
  EXPECT_EQ(FirstDifference(SaveDocXml(F(), XmlWOArchive::Generation::boost),
                            EncodeDocText(reference.str())),
            "");
  // The default layout must round-trip: loaded into a fresh document, it keeps the node count and
  // saves back to the same bytes.
  const std::string bytes = SaveDocXml(F());
  const std::size_t size = net.Size();
  Fresh();
  LoadDocXml(F(), bytes);
  EXPECT_EQ(Std().NetOpt().Network().Size(), size);
  EXPECT_EQ(Std().NetOpt().Network().GetPresent(22).Opt().nm_.get(), L"a\nb\r\nc22");
  EXPECT_EQ(FirstDifference(SaveDocXml(F()), bytes), "");
}

TEST_F(DocXml, ACharacterBeyondUnicode_FailsTheSaveNamingIt) {
  Fresh();
  Node n(OneRunType);
  // 0x110000 is one past the last Unicode code point. The save must throw runtime_error and name
  // the limit, and a save that returns normally counts as a failure.
  n.EditOpt([&](NodeOpt& o) { o.nm_ = std::wstring(1, static_cast<wchar_t>(0x110000)); });
  Std().NetOpt().Network().InsertNew(4, n);
  try {
    SaveDocXml(F());
    ADD_FAILURE() << "saved";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("beyond U+10FFFF"), std::string::npos) << e.what();
  }
}

}  // namespace

namespace {

// passVersion only names the test instance. pass and passSup are the clear texts the load must
// yield.
struct OldFile {
  const char* name;
  int passVersion;
  std::wstring pass;
  std::wstring passSup;
};

class DocXmlOldFiles : public DocFixture, public testing::WithParamInterface<OldFile> {};

// Unlike the fonts in DocChanged, these take a weight and set italic instead of underline. This
// matches the fonts the old files are expected to hold.
LOGFONTW Font(int height, int weight, const wchar_t* face) {
  LOGFONTW lf = LGF_options;
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfItalic = 1;
  SetFaceName(lf, face);
  return lf;
}

// Files as the older Boost generation wrote them: archive version 3, no
// item_version, floats such as "0.75", every field away from its default.
TEST_P(DocXmlOldFiles, EveryFieldLoads) {
  const OldFile& c = GetParam();
  Fresh();
  // The scoped connection counts every document signal raised during the load, and it disconnects
  // when the test ends.
  int signals = 0;
  const boost::signals2::scoped_connection connection =
      Std().ConnectDocSignal([&signals](int, DocSignal) { ++signals; });
  // The golden file is copied into the test folder so the load goes through PortableSerialize and
  // a real path.
  WriteFileBytes(dir_.File(c.name), Golden(c.name));
  ASSERT_TRUE(Hlp().PortableSerialize(PathOf(c.name), false)) << errors_.Text();
  EXPECT_EQ(signals, 0);  // the caller refreshes after a load
  const GraphOptions& g = Graph();
  EXPECT_EQ(g.gLF_.get(), Font(-13, 700, L"Tahoma"));
  EXPECT_EQ(g.gRGB_, 255u);
  EXPECT_EQ(g.gphLTh_, 0.75f);
  EXPECT_EQ(g.gphDAg_, 45.0f);
  EXPECT_FALSE(g.gphDRA_);
  EXPECT_TRUE(g.gphRSp_);
  EXPECT_TRUE(g.gphIsP_);
  EXPECT_EQ(g.dteFmt_.get().Text(), L"%d.%m.%Y");
  EXPECT_EQ(g.gphNFm_.get(), L"%6.2f");
  const QziDocIMFC& m = Fonts();
  EXPECT_EQ(m.oLF_.get(), Font(-15, 400, L"Verdana"));
  EXPECT_EQ(m.sLF_.get(), Font(-16, 400, L"Courier New"));
  EXPECT_EQ(m.pLF_.get(), Font(-17, 400, L"Times"));
  EXPECT_EQ(m.oRGB_, 1u);
  EXPECT_EQ(m.sRGB_, 2u);
  EXPECT_EQ(m.pRGB_, 16777215u);
  EXPECT_EQ(Std().GetPass(), c.pass);
  EXPECT_EQ(Std().GetPassSup(), c.passSup);
  EXPECT_EQ(Std().GetLanguage(), 1u);
  EXPECT_EQ(Std().GetPrgRows(), 30);
  EXPECT_FALSE(Std().GetTmDhms());
  const NetOptRecord o = Std().NetOpt().Options();
  EXPECT_TRUE(o.rxEn_);
  EXPECT_TRUE(o.periodicBroadcastEn_[0] && !o.periodicBroadcastEn_[1] && o.periodicBroadcastEn_[2]);
  EXPECT_EQ(o.periodicBroadcastInt_[2], 35);
  EXPECT_EQ(o.periodicBroadcastAddr_[1], 8);
  EXPECT_FALSE(o.onNetAlarm_);
  EXPECT_EQ(o.intNetAlarm_, 450);
  ASSERT_EQ(Std().NetOpt().Network().Size(), 1u);
  const Node& n = Std().NetOpt().Network().GetPresent(5);
  EXPECT_EQ(n.Type().Code(), OneRunType);
  EXPECT_EQ(n.Opt().nm_.get(), L"Cella 5");
  EXPECT_EQ(n.OptFrmGrp()[0].frmTextOptGrp_, L"Grp1");
  EXPECT_EQ(n.State().vn_, 1006);
  // A freshly loaded document must not count as modified.
  EXPECT_FALSE(Std().IsModified());

  // Saved again, the passwords are written in format version 2 and read back.
  const std::string again = SaveDocXml(F());
  // The tag with class_id 19 and version 2 shows that the save writes the version 2 form whichever
  // version the file held. Both instances must reach this tag.
  EXPECT_NE(again.find("<PassWrap_pass_ class_id=\"19\" tracking_level=\"0\" version=\"2\">"),
            std::string::npos);
  Fresh();
  LoadDocXml(F(), again);
  EXPECT_EQ(Std().GetPass(), c.pass);
  EXPECT_EQ(Std().GetPassSup(), c.passSup);
  // A second save of the reloaded document must give the same bytes, so version 2 round-trips
  // unchanged.
  EXPECT_EQ(SaveDocXml(F()), again);
}

// Version 1 holds the passwords in clear; version 2 holds the stored forms
// "p\nq\rr" and "<&" U+1F600 "x", whose clear texts follow from the key.
INSTANTIATE_TEST_SUITE_P(
    Files, DocXmlOldFiles,
    testing::Values(OldFile{"old-pass1.qzid", 1, L"a\nb\rc", L"<&\U0001F600x"},
                    OldFile{"old-pass2.qzid", 2, L"\u00E1\u00A4\u00BA\u00E5w",
                            L"\u00AD\u0088\U0004DA00}"}),
    [](const testing::TestParamInfo<OldFile>& info) {
      return "PassVersion" + std::to_string(info.param.passVersion);
    });

}  // namespace

namespace {

// Replaces only the first occurrence. If the piece is missing, a failure is recorded and the text
// comes back unchanged.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  if (at == std::string::npos) ADD_FAILURE() << "not in the file: " << from;
  else text.replace(at, from.size(), to);
  return text;
}

// Keeps the text up to and including the first occurrence of piece. For example, CutAfter(good,
// "</qziDocF_>") drops everything after that closing tag.
std::string CutAfter(const std::string& text, const std::string& piece) {
  const auto at = text.find(piece);
  if (at == std::string::npos) ADD_FAILURE() << "not in the file: " << piece;
  return text.substr(0, at + piece.size());
}

// One damaged file: its bytes, the name it is written under, and a piece of the record its load
// must log.
struct BadXml {
  const char* name;
  std::string bytes;
  const char* file;         // the document's file name
  const wchar_t* cause;     // part of the record
  bool standard;            // the record carries "what= "
};

// Each case is one edit of a golden file. good is the fresh document. withNode holds the node at
// address 5, which the count case and the instrument-type case need.
std::vector<BadXml> BadXmlFiles() {
  const std::string good = Golden("new.qzid");
  const std::string withNode = Golden("old-pass1.qzid");
  // The exact text of the sRGB_ element, with its tabs and CRLF line ends, so Replaced finds it
  // word for word in the golden file.
  const std::string srgb = "\t\t<sRGB_>\r\n\t\t\t<v>0</v>\r\n\t\t</sRGB_>\r\n";
  // Built with an explicit length because the bytes hold zeros, at which a constructor from a
  // plain literal would stop.
  std::string legacy("\x19\0\0\0\0\0\0\0", 8);
  // standard is false only for the two password versions and the unknown type; their records lack
  // "what= ".
  return {
      {"element missing", Replaced(good, srgb, ""), "a.qzid", L"XML start/end tag mismatch", true},
      {"element renamed",
       Replaced(Replaced(good, "<gO.gphDAg_ ", "<gO.gphDAx_ "), "</gO.gphDAg_>", "</gO.gphDAx_>"),
       "a.qzid", L"gO.gphDAg_", true},
      {"element added", Replaced(good, "\t\t</gO_>", "\t\t\t<extra_>1</extra_>\r\n\t\t</gO_>"),
       "a.qzid", L"the file is damaged or incomplete", true},
      {"a font's bytes that are not base64",
       Replaced(good, "5f///wAAAAAAAAAAAAAAAJABAAAA", "5f///wAAAAAAAAAAAAAAAJAB#?!A"), "a.qzid",
       L"the stored bytes of an element \"bo\" (a font) hold characters that are not base64", true},
      {"elements out of order",
       Replaced(Replaced(good, "<oRGB_>", "<sRGB_>"), "</oRGB_>", "</sRGB_>"), "a.qzid",
       L"XML start/end tag mismatch", true},
      {"a legacy file under capitals", legacy, "net.QZI", L"\"qzi\" in small letters", true},
      {"cut inside an element", good.substr(0, good.size() / 2), "a.qzid", L"a.qzid", true},
      {"cut right after the object", CutAfter(good, "</qziDocF_>"), "a.qzid",
       L"the end of the archive is missing or damaged", true},
      {"cut inside the end tag", CutAfter(good, "</boost_seri"), "a.qzid",
       L"the end of the archive is missing or damaged", true},
      {"more after the end tag", good + "<x/>", "a.qzid", L"the end of the archive is missing or damaged", true},
      {"password format version 0",
       Replaced(good, "tracking_level=\"0\" version=\"2\"", "tracking_level=\"0\" version=\"0\""),
       "a.qzid", L"format version 0", false},
      {"password format version 3",
       Replaced(good, "tracking_level=\"0\" version=\"2\"", "tracking_level=\"0\" version=\"3\""),
       "a.qzid", L"format version 3", false},
      {"a node's count 2000000000",
       Replaced(withNode, "<vIPOSt_ class_id=\"32\" tracking_level=\"0\" version=\"0\"><count>3",
                "<vIPOSt_ class_id=\"32\" tracking_level=\"0\" version=\"0\"><count>2000000000"),
       "a.qzid", L"vIPOSt_    .size()==size", true},
      {"a class number beyond those seen", Replaced(good, "<pIN_ class_id=\"28\"", "<pIN_ class_id=\"999\""),
       "a.qzid", L"class number out of sequence", true},
      {"a float nan", Replaced(good, "<v>0.5</v>", "<v>nan</v>"), "a.qzid", L"a.qzid",
       true},
      {"bytes that are no UTF-8", Replaced(good, "%5.1f", "%5\xC3\x28" "f"), "a.qzid",
       L"not valid UTF-8 at byte offset", true},
      {"an unknown instrument type", Replaced(withNode, "TST_ONERUN", "TST_NOSUCH"), "a.qzid",
       L"an instrument type that the catalogue does not hold", false},
  };
}

class DocXmlFailures : public DocFixture {};

TEST_F(DocXmlFailures, EachBadFileFailsWithOneRecordNamingTheFileAndTheCause) {
  for (const BadXml& c : BadXmlFiles()) {
    SCOPED_TRACE(c.name);
    Fresh();
    // Each case is written under its own name. The capitals case needs the name "net.QZI".
    WriteFileBytes(dir_.File(c.file), c.bytes);
    errors_.Clear();
    EXPECT_FALSE(Hlp().PortableSerialize(PathOf(c.file), false));
    const std::wstring record = errors_.Text();
    const std::wstring head = c.standard ? L"Error in QziDocIHlp::PortableSerialize! what= "
                                         : L"Error in QziDocIHlp::PortableSerialize! ";
    // Exactly one record per bad file, counted by its "Error in " prefix.
    EXPECT_EQ(errors_.Count(L"Error in "), 1) << record;
    EXPECT_NE(record.find(head), std::wstring::npos) << record;
    // The record's line: its stamp, a blank, then the text.
    const std::size_t lineStart = record.rfind(L'\n', record.find(L"Error in ")) + 1;
    std::size_t stampEnd = 0;
    // The line must open with a whole time stamp, whose length goes into stampEnd. A blank and
    // "Error in " follow, which together make the 10 characters compared next.
    ASSERT_EQ(MatchTimeStamp(std::wstring_view(record).substr(lineStart), stampEnd), StampMatch::whole) << record;
    EXPECT_EQ(record.substr(lineStart + stampEnd, 10), L" Error in ") << record;
    EXPECT_EQ(record.find(L"what= ") != std::wstring::npos, c.standard) << record;
    EXPECT_NE(record.find(L" in the document file " + PathOf(c.file)), std::wstring::npos) << record;
    EXPECT_NE(record.find(c.cause), std::wstring::npos) << record;
    // A failed load must leave the file's bytes as they were.
    EXPECT_EQ(ReadFileBytes(dir_.File(c.file)), c.bytes);
    std::filesystem::remove(dir_.File(c.file));
  }
  // A file that does not exist fails the load and logs no record.
  errors_.Clear();
  EXPECT_FALSE(Hlp().PortableSerialize(PathOf("missing.qzid"), false));
  EXPECT_EQ(errors_.Text(), L"");
}

}  // namespace
