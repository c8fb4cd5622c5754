// A document whose file brings a text longer than its kind may be is
// refused as damaged, the record naming the text and the file; a text at
// the limit loads.
#include <gtest/gtest.h>

#include <functional>

#include "document/QziDocIGph.h"
#include "document/QziDocIStdImpl.h"
#include "foundation/core/FrameworkAdapters.h"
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
     [](QziDocF& f, const std::wstring& t) { TheNode(f).Opt().nm_ = t; },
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

class DocTextLimits : public DocFixture, public testing::WithParamInterface<Format> {
 protected:
  std::wstring Path() const { return PathOf(GetParam() == Format::xml ? "long.qzid" : "long.qzi"); }

  // A document of one instrument with the case's text, written to disk.
  void Write(const TextCase& c, const std::wstring& text) {
    Fresh();
    Std().NetOpt().Network().InsertNew(Address, Node(L"TC100"));
    c.set(F(), text);
    const bool saved = GetParam() == Format::xml
                           ? Hlp().PortableSerialize(Path(), true)
                           : Hlp().SerializeDocLegacy(Path(), true) != QziDocIHlp::LegacyResult::failed;
    ASSERT_TRUE(saved);
  }
  bool Load() {
    Fresh();
    if (GetParam() == Format::xml) return Hlp().PortableSerialize(Path(), false);
    return Hlp().SerializeDocLegacy(Path(), false) != QziDocIHlp::LegacyResult::failed;
  }
};

TEST_P(DocTextLimits, TextOverItsLimit_IsRefusedNamingTheTextAndTheFile) {
  for (const TextCase& c : Cases) {
    if (GetParam() == Format::legacy && !c.inLegacy) continue;
    SCOPED_TRACE(c.name);
    // The name as the issue met it, a mebibyte; the rest one character over.
    const std::size_t length = std::string(c.name) == "instrument name" ? OneMiB : c.limit + 1;
    Write(c, std::wstring(length, L'x'));
    errors_.Clear();
    EXPECT_FALSE(Load());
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

TEST_P(DocTextLimits, TextAtItsLimit_Loads) {
  for (const TextCase& c : Cases) {
    if (GetParam() == Format::legacy && !c.inLegacy) continue;
    SCOPED_TRACE(c.name);
    Write(c, std::wstring(c.limit, L'y'));
    errors_.Clear();
    EXPECT_TRUE(Load()) << ToUtf8(errors_.Text());
  }
}

INSTANTIATE_TEST_SUITE_P(BothFormats, DocTextLimits, testing::Values(Format::xml, Format::legacy),
                         [](const testing::TestParamInfo<Format>& i) {
                           return i.param == Format::xml ? "Xml" : "Legacy";
                         });

}  // namespace
