// A document whose file brings a text longer than its kind may be is
// refused as damaged, the record naming the text and the file; texts the
// older program's fields took (up to 32,767 characters) load and save back
// unchanged; a save never writes a text the load would refuse.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "document/DocLegacyFormat.h"
#include "document/DocXmlFormat.h"
#include "document/QziDocIGph.h"
#include "document/QziDocIStdImpl.h"
#include "foundation/core/FrameworkAdapters.h"
#include "foundation/catalogue/Tokens.h"
#include "foundation/core/TextLimits.h"
#include "network/nodes/InstrNet.h"
#include "network/nodes/InstrNetOpt.h"
#include "network/nodes/Node.h"
#include "tests/document/DocFixture.h"

using namespace PardeloStravon;
using namespace TestSupport;

namespace {

enum class Format { xml, legacy };

constexpr std::size_t OneMiB = 1 << 20;
constexpr int Address = 5;

struct TextCase {
  const char* name;
  std::size_t limit;
  bool inLegacy;  // the legacy format carries the text
  std::function<void(QziDocF&, const std::wstring&)> set;
  const char* named;  // how the record names the text
};

Node& TheNode(QziDocF& f) { return f.GetIStd()->NetOpt().Network().GetPresent(Address); }

const TextCase Cases[] = {
    {"instrument name", MaxNameLength, true,
     [](QziDocF& f, const std::wstring& t) { TheNode(f).EditOpt([&](NodeOpt& o) { o.nm_ = t; }); },
     "the name of the instrument at address 5 holds "},
    {"status label", MaxLabelLength, true,
     [](QziDocF& f, const std::wstring& t) {
       for (InstrParOptSt& o : TheNode(f).OptSt()) o.stTextOpt_ = t;
     },
     "the status label 1 of the instrument at address 5 holds "},
    {"settings form group heading", MaxLabelLength, false,
     [](QziDocF& f, const std::wstring& t) {
       for (InstrParOptFrmGrp& o : TheNode(f).OptFrmGrp()) o.frmTextOptGrp_ = t;
     },
     "the settings form group label 1 of the instrument at address 5 holds "},
    {"date format", MaxFormatLength, true,
     [](QziDocF& f, const std::wstring& t) { f.GetIGph()->gO_.dteFmt_ = CString(t); },
     "the graph's date format holds "},
    {"number format", MaxFormatLength, true,
     [](QziDocF& f, const std::wstring& t) { f.GetIGph()->gO_.gphNFm_ = t; },
     "the graph's number format holds "},
    {"user password", MaxPasswordLength, true,
     [](QziDocF& f, const std::wstring& t) { f.GetIStd()->GetImpl().pass_ = t; },
     "the user password holds "},
    {"supervisor password", MaxPasswordLength, false,
     [](QziDocF& f, const std::wstring& t) { f.GetIStd()->GetImpl().passSup_ = t; },
     "the supervisor password holds "},
};

std::string FileBytes(const std::wstring& path) {
  std::ifstream in(ToUtf8(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class DocTextLimits : public DocFixture, public testing::WithParamInterface<Format> {
 protected:
  bool Xml() const { return GetParam() == Format::xml; }
  std::wstring Path(const std::string& name = "long") const { return PathOf(name + (Xml() ? ".qzid" : ".qzi")); }

  // A document of one instrument with the case's text.
  void Make(const TextCase& c, const std::wstring& text) {
    Fresh();
    Std().NetOpt().Network().InsertNew(Address, Node(L"TC100"));
    c.set(F(), text);
  }
  bool Save(const std::wstring& path) {
    return Xml() ? Hlp().PortableSerialize(path, true)
                 : Hlp().SerializeDocLegacy(path, true) != QziDocIHlp::LegacyResult::failed;
  }
  // The file as another program could have written it: the formats' own
  // writers, without the save's check.
  void WriteUnchecked(const TextCase& c, const std::wstring& text) {
    Make(c, text);
    std::ofstream out(ToUtf8(Path()), std::ios::binary);
    if (Xml()) {
      out << SaveDocXml(F());
    } else {
      const std::vector<std::uint8_t> bytes = SaveDocLegacy(F());
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
  }
  bool Load(const std::wstring& path) {
    Fresh();
    if (Xml()) return Hlp().PortableSerialize(path, false);
    return Hlp().SerializeDocLegacy(path, false) != QziDocIHlp::LegacyResult::failed;
  }
};

TEST_P(DocTextLimits, TextOverItsLimit_IsRefusedNamingTheTextAndTheFile) {
  for (const TextCase& c : Cases) {
    if (!Xml() && !c.inLegacy) continue;
    SCOPED_TRACE(c.name);
    // The name as the issue met it, a mebibyte; the rest one character over.
    const std::size_t length = std::string(c.name) == "instrument name" ? OneMiB : c.limit + 1;
    WriteUnchecked(c, std::wstring(length, L'x'));
    errors_.Clear();
    EXPECT_FALSE(Load(Path()));
    const std::wstring text = errors_.Text();
    EXPECT_NE(text.find(FromUtf8(c.named) + std::to_wstring(length) + L" characters, more than " +
                        std::to_wstring(c.limit)),
              std::wstring::npos)
        << ToUtf8(text.substr(0, 400));
    EXPECT_NE(text.find(L" in the document file " + Path()), std::wstring::npos);
    // The record quotes none of the text.
    EXPECT_LT(text.size(), 1000u);
  }
}

// What the older program's fields took opens, and saved again is the very
// same file.
TEST_P(DocTextLimits, TextsUpToTheOlderProgramsLimit_OpenAndSaveBackUnchanged) {
  for (const TextCase& c : Cases) {
    if (!Xml() && !c.inLegacy) continue;
    for (const std::size_t length : {std::size_t{300}, c.limit}) {
      SCOPED_TRACE(testing::Message() << c.name << " " << length);
      Make(c, std::wstring(length, L'y'));
      ASSERT_TRUE(Save(Path()));
      errors_.Clear();
      ASSERT_TRUE(Load(Path())) << ToUtf8(errors_.Text().substr(0, 400));
      ASSERT_TRUE(Save(Path("again")));
      EXPECT_EQ(FileBytes(Path("again")), FileBytes(Path()));
    }
  }
}

// A text put into the document by other means than its fields: the save
// says what it refused and leaves the old file as it was.
TEST_P(DocTextLimits, SaveOfATextTheLoadWouldRefuse_KeepsTheOldFileAndSaysWhy) {
  for (const TextCase& c : Cases) {
    SCOPED_TRACE(c.name);
    Make(c, L"old");
    ASSERT_TRUE(Save(Path()));
    const std::string before = FileBytes(Path());
    c.set(F(), std::wstring(c.limit + 1, L'z'));
    errors_.Clear();
    EXPECT_FALSE(Save(Path()));
    EXPECT_EQ(FileBytes(Path()), before);
    EXPECT_EQ(&Hlp().SaveFailureCause(), &CTW_Save_Text_Too_Long);
    const std::wstring text = errors_.Text();
    EXPECT_NE(text.find(FromUtf8(c.named) + std::to_wstring(c.limit + 1) + L" characters, more than " +
                        std::to_wstring(c.limit)),
              std::wstring::npos)
        << ToUtf8(text.substr(0, 400));
    EXPECT_NE(text.find(L" in the document file " + Path()), std::wstring::npos);
    EXPECT_LT(text.size(), 1000u);
  }
}

INSTANTIATE_TEST_SUITE_P(BothFormats, DocTextLimits, testing::Values(Format::xml, Format::legacy),
                         [](const testing::TestParamInfo<Format>& i) {
                           return i.param == Format::xml ? "Xml" : "Legacy";
                         });

}  // namespace
