/*
 * Checks the XML table reader. XmlParseFile parses a file against the schema the file names, and
 * each parser diagnostic is logged to ErrorLog through DOMErrH. XmlParseRelease frees what a parse
 * left. Each test writes its files into a TempDir and parses through ParseOnce, which captures
 * ErrorLog across both the parse and the release. The tests then compare the first lngId and the
 * captured log. NestingDepth is checked on its own and through XmlParseFile, which refuses a file
 * nested beyond MaxTableNesting before the parser sees it.
 */
#include <gtest/gtest.h>

#include <string>
#include <xercesc/util/PlatformUtils.hpp>

#include "foundation/core/LogChannel.h"
#include "foundation/core/TextConv.h"
#include "foundation/catalogue/TableFileRead.h"
#include "foundation/catalogue/XmlParse.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using namespace PardeloStravon;
using TestSupport::LogCapture;
using TestSupport::TempDir;
using TestSupport::WriteFileBytes;

namespace {

// A schema requiring each lng record to hold an lngId and then an lngLoc. A record without lngLoc
// fails validation, which the bad files below rely on.
const char* const kSchema = R"(<?xml version="1.0" encoding="UTF-8"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:element name="tbl"><xs:complexType><xs:sequence>
    <xs:element name="lng" maxOccurs="unbounded"><xs:complexType><xs:sequence>
      <xs:element name="lngId" type="xs:string"/>
      <xs:element name="lngLoc" type="xs:string"/>
    </xs:sequence></xs:complexType></xs:element>
  </xs:sequence></xs:complexType></xs:element>
</xs:schema>
)";

std::string Table(const std::string& schema, const std::string& records) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<tbl xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
         "xsi:noNamespaceSchemaLocation=\"" +
         schema + "\">\n" + records + "</tbl>\n";
}

// One valid record; its lngId "en" is what firstId is expected to read.
const std::string kGoodRecords = "<lng><lngId>en</lngId><lngLoc>English</lngLoc></lng>\n";

// Parses, keeps what the test looks at, and releases like every reader does.
struct Outcome {
  // Set when XmlParseFile returned a builder; refused files still get one, as BrokenFiles checks.
  bool builder = false;
  // Set only when a document came back; false on every refusal.
  bool doc = false;
  // Text of the first lngId element, or empty when there is no document or no such element.
  std::wstring firstId;
  // ErrorLog text captured over both the parse and the release.
  std::wstring log;
};

// One diagnostic as the parser hands it over.
class Diagnostic : public xercesc::DOMError, public xercesc::DOMLocator {
 public:
  // The severity is kept as given and cast on request, so the test can pass 1, 2 and 3 for the
  // warning, error and fatal error severities.
  explicit Diagnostic(short severity) : severity_(severity) {}
  ErrorSeverity getSeverity() const override { return static_cast<ErrorSeverity>(severity_); }
  const XMLCh* getMessage() const override { return u"no declaration found for element 'x'"; }
  // The object is its own locator, so the handler reads the line, column and URI from the same
  // instance. The const_cast is needed because getLocation is const.
  xercesc::DOMLocator* getLocation() const override { return const_cast<Diagnostic*>(this); }
  void* getRelatedException() const override { return nullptr; }
  const XMLCh* getType() const override { return u""; }
  void* getRelatedData() const override { return nullptr; }
  XMLFileLoc getLineNumber() const override { return 12; }
  XMLFileLoc getColumnNumber() const override { return 7; }
  XMLFilePos getByteOffset() const override { return 0; }
  XMLFilePos getUtf16Offset() const override { return 0; }
  xercesc::DOMNode* getRelatedNode() const override { return nullptr; }
  // A non-ASCII URI checks that the handler carries the é from UTF-16 into the wide log text.
  const XMLCh* getURI() const override { return u"/opt/Vantor/XML/chkRem\u00e9.xml"; }

 private:
  short severity_;
};

// The capture starts before parsing, so diagnostics from the parse and anything logged while
// releasing both end up in the log.
Outcome ParseOnce(const std::wstring& path) {
  LogCapture errors(ErrorLog);
  XmlParseResult r = XmlParseFile(path);
  Outcome o{r.builder != nullptr, r.doc != nullptr, L"", L""};
  if (r.doc) {
    const auto* ids = r.doc->getElementsByTagName(u"lngId");
    // Copies the text node under the first lngId before XmlParseRelease runs; the document is not
    // touched after the release.
    if (ids->getLength() > 0) o.firstId = XmlText(ids->item(0)->getFirstChild()->getNodeValue());
  }
  XmlParseRelease(r);
  // Read after the release so that messages logged while releasing are included.
  o.log = errors.Text();
  return o;
}

}  // namespace

// Warnings count like errors: the parser goes on, and the file is not read.
TEST(DOMErrH, EverySeverity_IsLoggedWithItsLocationAndFailsTheParse) {
  // Each severity has its own heading. All three must set Failed, the warning included.
  const struct {
    short severity;
    const wchar_t* head;
  } cases[] = {{1, L"Warning at file "}, {2, L"Error at file "}, {3, L"Fatal Error at file "}};
  for (const auto& c : cases) {
    // A fresh handler per case starts unfailed, so each severity is shown to set Failed by itself.
    DOMErrH handler;
    EXPECT_FALSE(handler.Failed());
    LogCapture errors(ErrorLog);
    // True is the answer that lets the parser go on; the refusal comes from Failed instead.
    EXPECT_TRUE(handler.handleError(Diagnostic(c.severity)));
    EXPECT_TRUE(handler.Failed());
    // The heading, URI, line and column share one line, and the message follows, indented by four
    // spaces.
    EXPECT_EQ(errors.Text(), std::wstring(c.head) +
                                 L"/opt/Vantor/XML/chkRem\u00e9.xml, line 12, char 7\n"
                                 L"    Message: no declaration found for element 'x'\n");
  }
}

TEST(XmlParseFile, ValidFileNamingItsSchema_GivesTheDocumentAndLogsNothing) {
  TempDir dir;
  WriteFileBytes(dir.File("t.xsd"), kSchema);
  WriteFileBytes(dir.File("t.xml"), Table("t.xsd", kGoodRecords));
  const Outcome o = ParseOnce(dir.Wide() + L"/t.xml");
  EXPECT_TRUE(o.builder);
  EXPECT_TRUE(o.doc);
  EXPECT_EQ(o.firstId, L"en");
  EXPECT_EQ(o.log, L"");
}

// The platform is started once for the process: released parses leave it
// up, and later ones, good or bad, run on it.
TEST(XmlParseFile, RepeatedParses_ShareThePlatformStartedOnce) {
  TempDir dir;
  WriteFileBytes(dir.File("t.xsd"), kSchema);
  WriteFileBytes(dir.File("t.xml"), Table("t.xsd", kGoodRecords));
  WriteFileBytes(dir.File("bad.xml"), Table("t.xsd", "<lng><lngId>it</lngId></lng>\n"));
  // Good and bad parses alternate three times. A non-null fgMemoryManager after each round shows
  // that neither a failed parse nor a release has taken the platform down.
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(ParseOnce(dir.Wide() + L"/t.xml").doc) << i;
    EXPECT_FALSE(ParseOnce(dir.Wide() + L"/bad.xml").doc) << i;
    EXPECT_NE(xercesc::XMLPlatformUtils::fgMemoryManager, nullptr) << i;
  }
}

TEST(XmlParseFile, FolderWithNonAsciiName_IsReadAsUtf8) {
  TempDir dir;
  // The folder name is UTF-8 in the source. XmlParseFile must turn the wide path back into those
  // bytes, or the file is not found; on failure the log is printed to show why.
  std::filesystem::create_directory(dir.Path() / "Prüfräume");
  WriteFileBytes(dir.Path() / "Prüfräume" / "t.xsd", kSchema);
  WriteFileBytes(dir.Path() / "Prüfräume" / "t.xml", Table("t.xsd", kGoodRecords));
  const Outcome o = ParseOnce(dir.Wide() + L"/Prüfräume/t.xml");
  EXPECT_TRUE(o.doc) << o.log;
  EXPECT_EQ(o.firstId, L"en");
}

// Every broken file is refused with the parser's own diagnostic, located by
// file, line and column.
TEST(XmlParseFile, BrokenFiles_AreRefusedWithTheirDiagnostics) {
  struct Case {
    const char* name;
    std::string content;    // empty: the file does not exist
    std::wstring expected;  // the log, with {dir} for the folder
  } cases[] = {
      {"missing file", "", L"    {dir}/t.xml file not found\n"},
      {"not well formed", "<tbl><lng>",
       L"Fatal Error at file {dir}/t.xml, line 1, char 11\n"
       L"    Message: input ended before all started tags were ended; last tag started is 'lng'\n"},
      {"schema violation", Table("t.xsd", "<lng><lngId>it</lngId></lng>\n"),
       L"Error at file {dir}/t.xml, line 3, char 29\n"
       L"    Message: missing elements in content model '(lngId,lngLoc)'\n"},
      {"schema file missing", Table("none.xsd", kGoodRecords),
       L"    {dir}/none.xsd file not found\n"},
      {"schema behind a URL", Table("http://localhost:9/t.xsd", kGoodRecords),
       L"    http://localhost:9/t.xsd file not found\n"},
  };
  // Each case gets its own folder with the schema present, so only the named fault differs between
  // cases.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    WriteFileBytes(dir.File("t.xsd"), kSchema);
    if (!c.content.empty()) WriteFileBytes(dir.File("t.xml"), c.content);
    std::wstring expected = c.expected;
    // Replaces every five-character {dir} marker with the case's folder.
    for (auto at = expected.find(L"{dir}"); at != std::wstring::npos; at = expected.find(L"{dir}"))
      expected.replace(at, 5, dir.Wide());
    const Outcome o = ParseOnce(dir.Wide() + L"/t.xml");
    // The builder exists even on refusal; only the document is withheld.
    EXPECT_TRUE(o.builder);
    EXPECT_FALSE(o.doc);
    // Only the expected prefix is compared, since the parser may log further diagnostics after the
    // first.
    EXPECT_EQ(o.log.substr(0, expected.size()), expected) << o.log;
  }
}

TEST(XmlParseFile, ExternalEntityNamingALocalFile_IsNotRead) {
  TempDir dir;
  WriteFileBytes(dir.File("secret.txt"), "TOP-SECRET-CONTENT");
  // The entity names secret.txt by its absolute path. The parse must fail with "unable to open
  // external entity", and none of the file's text may reach the log.
  WriteFileBytes(dir.File("t.xml"),
                 "<?xml version=\"1.0\"?>\n"
                 "<!DOCTYPE tbl [\n"
                 "<!ELEMENT tbl (lng)*><!ELEMENT lng (lngId)><!ELEMENT lngId (#PCDATA)>\n"
                 "<!ENTITY secret SYSTEM \"" +
                     dir.File("secret.txt").string() +
                     "\">]>\n"
                     "<tbl><lng><lngId>&secret;</lngId></lng></tbl>\n");
  const Outcome o = ParseOnce(dir.Wide() + L"/t.xml");
  EXPECT_FALSE(o.doc);
  EXPECT_NE(o.log.find(L"unable to open external entity"), std::wstring::npos) << o.log;
  EXPECT_EQ(o.log.find(L"TOP-SECRET"), std::wstring::npos) << o.log;
}

// A failed parse is released twice. After the second call the builder must still be null and
// platformUp false.
TEST(XmlParseFile, ReleaseOfAFailedParse_IsSafeTwice) {
  LogCapture errors(ErrorLog);
  XmlParseResult r = XmlParseFile(L"/nonexistent/t.xml");
  XmlParseRelease(r);
  XmlParseRelease(r);
  EXPECT_EQ(r.builder, nullptr);
  EXPECT_FALSE(r.platformUp);
}

// Only elements that hold others count; markup that merely looks like tags
// does not.
TEST(NestingDepth, CountsOpenElementsOnly) {
  // atLimit opens MaxTableNesting elements and never closes them, since only opening tags are
  // counted.
  std::string atLimit, overLimit;
  for (std::size_t i = 0; i < MaxTableNesting; ++i) atLimit += "<a>";
  overLimit = atLimit + "<a>";
  // Encodes ASCII as UTF-16 behind a byte-order mark, pairing each character with a zero byte
  // after it (little-endian) or before it (big-endian).
  const auto utf16 = [](const std::string& ascii, bool bigEndian) {
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char c : ascii) out += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    return out;
  };
  const struct {
    const char* name;
    std::string text;
    std::size_t depth;
  } cases[] = {
      {"siblings", "<?xml version=\"1.0\"?><t><a>1</a><a>2</a><b/></t>", 2},
      {"closed and reopened", "<t><a><b></b></a><a><b><c/></b></a></t>", 3},
      {"comment, CDATA and instruction", "<t><!-- <a><a> --><![CDATA[<a><a>]]><?pi <a>?></t>", 1},
      {"quoted '>' and '/>' in attributes", "<t x=\"a>b\" y='/>'><a z=\"/>\"/></t>", 1},
      {"document type with an internal subset",
       "<!DOCTYPE t [<!ELEMENT t (a)*><!ELEMENT a (#PCDATA)>]><t><a>x</a></t>", 2},
      {"at the limit", atLimit, MaxTableNesting},
      {"one over stops counting", overLimit + "<a><a>", MaxTableNesting + 1},
      {"UTF-16 little-endian", utf16("<t><a><b/></a></t>", false), 2},
      {"UTF-16 big-endian", utf16("<t><a>\xC3</a></t>", true), 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // In the "one over" case the input opens limit + 3 elements but the result is limit + 1,
    // because NestingDepth stops as soon as the limit is passed.
    EXPECT_EQ(NestingDepth(c.text, MaxTableNesting), c.depth);
  }
}

// A file at the nesting limit is parsed; one level more is refused before
// the parser sees it, naming the file and the cause.
TEST(XmlParseFile, NestingBeyondTheLimit_IsRefusedBeforeParsing) {
  TempDir dir;
  std::string open, close;
  // ok.xml is exactly MaxTableNesting deep; deep.xml wraps the same elements in t, one level more.
  for (std::size_t i = 0; i < MaxTableNesting; ++i) open += "<a>", close += "</a>";
  WriteFileBytes(dir.File("ok.xml"), open + close);
  WriteFileBytes(dir.File("deep.xml"), "<t>" + open + close + "</t>");
  EXPECT_TRUE(ParseOnce(dir.Wide() + L"/ok.xml").doc);
  const Outcome o = ParseOnce(dir.Wide() + L"/deep.xml");
  EXPECT_FALSE(o.doc);
  // The message states 64 levels, so this expects MaxTableNesting to be 64.
  EXPECT_EQ(o.log, L"    " + dir.Wide() + L"/deep.xml nests its elements deeper than 64 levels\n");
}
