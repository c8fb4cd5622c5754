// The templates: which one claims a path, their strings in the language,
// the start value handed to a view while it is created, Save As over both
// file types, a legacy file read without its instruments, and GetDoc.
#include <gtest/gtest.h>

#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/menu.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "document/QziDocIStd.h"
#include "document/gui/ChildFrm.h"
#include "document/gui/MainFrameBase.h"
#include "document/gui/MenuResources.h"
#include "document/gui/QziView.h"
#include "foundation/catalogue/Dictionary.h"
#include "foundation/catalogue/Tokens.h"
#include "foundation/core/TextConv.h"
#include "platform/gui/NativeDialog.h"
#include "platform/gui/ProgramIds.h"
#include "platform/gui/ResourceIds.h"
#include "tests/document/HexFile.h"
#include "tests/document/gui/FrameworkFixture.h"
#include "tests/support/GuiTest.h"

namespace PardeloStravon {

// Records the start value it finds while it is created; -1 fails the
// creation.
class StartValueView : public QziView {
  // Registers the view for dynamic creation, which the wxCLASSINFO call in
  // AStartValueReachesTheViewDuringItsCreationOnly needs.
  wxDECLARE_DYNAMIC_CLASS(StartValueView);

 public:
  // The start value found in the last OnCreate, or an empty any when no context was current.
  static boost::any seen;
  // Whether any creation context was current during the last OnCreate.
  static bool contextDuringCreation;
  // Records the value before it decides. An int -1 returns false before the base OnCreate runs, so
  // that creation fails.
  bool OnCreate(wxDocument* doc, long flags) override {
    CCreateContextEx* context = MyCMultiDocTemplate::CurrentContext();
    contextDuringCreation = context != nullptr;
    seen = context ? context->moreInfo_ : boost::any();
    if (context && context->moreInfo_.type() == typeid(int) && boost::any_cast<int>(context->moreInfo_) == -1)
      return false;
    return QziView::OnCreate(doc, flags);
  }

 protected:
  // The view creates no window of its own.
  wxWindow* CreateViewWindow(ChildFrm&) override { return nullptr; }
};

boost::any StartValueView::seen;
bool StartValueView::contextDuringCreation = false;
wxIMPLEMENT_DYNAMIC_CLASS(StartValueView, wxView);

// A document that does not derive from QziDoc, so GetDoc has something of the wrong class to
// reject.
class OtherDoc : public wxDocument {};

}  // namespace PardeloStravon

namespace {

using namespace PardeloStravon;
using namespace Platform;
using TestSupport::PumpEvents;

class TemplatesTest : public TestSupport::FrameworkFixture {
 protected:
  QziDoc* NewDocument() {
    main_->RouteCommand(ID_FILE_NEW);
    PumpEvents();
    return OpenDoc();
  }
};

// Only the file name's extension counts, and .qzi matches in either case. A path with no
// extension, an unknown one, or a dot only in a directory name goes to the options template.
TEST_F(TemplatesTest, TheFirstTemplateWhoseExtensionMatchesClaimsAPath) {
  struct Case {
    const wchar_t* path;
    MyCMultiDocTemplate* (*which)(TheAppIMFC&);
  };
  auto opt = [](TheAppIMFC& t) { return t.TplOpt(); };
  auto old = [](TheAppIMFC& t) { return t.TplOld(); };
  const Case cases[] = {
      {L"/plant/net.qzid", opt}, {L"/plant/net.qzi", old},  {L"/plant/net.QZI", old},
      {L"/plant/net", opt},      {L"/plant/net.txt", opt}, {L"/plant.d/net", opt},
  };
  // Compares template pointers, so each path must select the fixture's own template object.
  for (const Case& c : cases) EXPECT_EQ(templates_->ChooseTemplate(c.path), c.which(*templates_)) << c.path;
}

// The file is saved with the legacy extension and then renamed to capitals. Opening must return
// null, leave no document open, and put the file name into the reported error.
TEST_F(TemplatesTest, ALegacyFileWithCapitalsIsOpenedByTheLegacyTemplateButReadAsXmlAndFails) {
  QziDoc* doc = NewDocument();
  const std::wstring legacy = FromUtf8(dir_.File("net.qzi").string());
  ASSERT_TRUE(doc->OnSaveDocument(legacy));
  doc->FileClose();
  PumpEvents();
  const std::wstring capitals = FromUtf8(dir_.File("net.QZI").string());
  std::filesystem::rename(dir_.File("net.qzi"), dir_.File("net.QZI"));
  EXPECT_EQ(templates_->OpenDocumentFile(capitals), nullptr);
  EXPECT_EQ(OpenDoc(), nullptr);
  EXPECT_NE(errors_.Text().find(L"net.QZI"), std::wstring::npos);
}

// For every language the filters are rebuilt from the dictionary. The graphic document string
// stays the fixed English "Graphic", and the seven strings of TplSer stay empty.
TEST_F(TemplatesTest, FileFiltersFollowTheLanguageWhileGraphicStaysInEnglish) {
  for (std::size_t language = 0; language < DictLanguages().size(); ++language) {
    SetCurrentLanguage(language);
    templates_->SetTemplateStrings();
    EXPECT_EQ(templates_->FileFilters(), DictText(CTW_Options_files) + L" (*.qzid)|*.qzid|" +
                                             DictText(CTW_Options_files_old) + L" (*.qzi)|*.qzi");
    EXPECT_EQ(templates_->TplGph()->DocString(0), L"Graphic");
    EXPECT_EQ(templates_->TplOpt()->DocString(1), DictText(CTW_Options));
    for (int i = 0; i < 7; ++i) EXPECT_EQ(templates_->TplSer()->DocString(i), L"");
  }
}

// A second graphic template with StartValueView shows that CreateNewFrameEx hands its value to the
// view. The context is gone once the call returns, whether creation succeeds with 42 or fails with
// -1.
TEST_F(TemplatesTest, AStartValueReachesTheViewDuringItsCreationOnly) {
  QziDoc* doc = NewDocument();
  auto* tpl = new MyCMultiDocTemplate(manager_, IDR_GRAPHIC, wxCLASSINFO(StartValueView));
  ChildFrm* frame = tpl->CreateNewFrameEx(doc, nullptr, boost::any(42));
  ASSERT_NE(frame, nullptr);
  ASSERT_EQ(StartValueView::seen.type(), typeid(int));
  EXPECT_EQ(boost::any_cast<int>(StartValueView::seen), 42);
  EXPECT_EQ(MyCMultiDocTemplate::CurrentContext(), nullptr);

  EXPECT_EQ(tpl->CreateNewFrameEx(doc, nullptr, boost::any(-1)), nullptr);
  EXPECT_EQ(MyCMultiDocTemplate::CurrentContext(), nullptr);

  // A plain CreateNewFrame still sets a context during creation, but its value is empty.
  ASSERT_NE(tpl->CreateNewFrame(doc, nullptr), nullptr);
  EXPECT_TRUE(StartValueView::contextDuringCreation);
  EXPECT_TRUE(StartValueView::seen.empty());
  PumpEvents();
}

TEST_F(TemplatesTest, SaveAsOfANeverSavedDocumentProposesItsTitleWithBothFileTypes) {
  QziDoc* doc = NewDocument();
  std::wstring proposed, wildcard;
  // The driver answers the file dialog with Cancel after recording the proposed name and the
  // filter string, so nothing is written.
  TestSupport::ModalDriver driver([&](wxDialog& d) {
    if (auto* f = dynamic_cast<wxFileDialog*>(&d)) {
      proposed = f->GetFilename().ToStdWstring();
      wildcard = f->GetWildcard().ToStdWstring();
    }
    d.EndModal(wxID_CANCEL);
  });
  EXPECT_FALSE(doc->FileSaveAs());
  EXPECT_EQ(proposed, doc->GetTitle().ToStdWstring() + L".qzid");
  EXPECT_EQ(wildcard, templates_->FileFilters());
}

// Save As into the older format asks first, naming what that format does not
// keep, in the user's language; Cancel writes nothing, OK writes the file.
TEST_F(TemplatesTest, SaveAsTheOlderFormat_AsksFirstNamingWhatItDrops_AndOnlyOKWrites) {
  // English Cancel, Italian Cancel, then English OK. Each case uses its own file name, so an
  // earlier case's file cannot make a later check pass.
  QziDoc* doc = NewDocument();
  const struct {
    std::size_t language;
    bool ok;
    const char* file;
  } cases[] = {{0, false, "cancelled.qzi"}, {1, false, "annullato.qzi"}, {0, true, "written.qzi"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    SetCurrentLanguage(c.language);
    const std::filesystem::path file = dir_.File(c.file);
    std::wstring question;
    std::unique_ptr<TestSupport::ModalDriver> answer;
    // Picks the path in the file dialog. It installs the driver for the question box before
    // closing with OK, so the box that follows is answered.
    TestSupport::ModalDriver choose([&](wxDialog& d) {
      TestSupport::ChoosePath(d, FromUtf8(file.string()));
      answer = std::make_unique<TestSupport::ModalDriver>([&](wxDialog& box) {
        if (auto* m = dynamic_cast<wxMessageDialogBase*>(&box)) question = m->GetMessage().ToStdWstring();
        TestSupport::SaveScreenshot(std::string("legacy_save_question_") + (c.language == 0 ? "en" : "it"));
        EXPECT_TRUE(Platform::EndNativeDialog(box, c.ok));
      });
      d.EndModal(wxID_OK);
    });
    EXPECT_EQ(doc->FileSaveAs(), c.ok);
    // The question driver exists and acted, so the box was really shown in this case.
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->Acted());
    EXPECT_EQ(question, DictText(CTW_Legacy_Save_Question));
    EXPECT_NE(question.find(c.language == 0 ? L"supervisor password" : L"password del supervisore"), std::wstring::npos);
    // The file exists only when OK was chosen.
    EXPECT_EQ(std::filesystem::exists(file), c.ok);
  }
  // Puts the language back to the first one for later tests.
  SetCurrentLanguage(0);
}

TEST_F(TemplatesTest, ALegacyFileReadWithoutItsInstrumentsOpensWithoutAPathAndItsSaveAsks) {
  // The golden hex text is decoded into the bytes of an older file and written to disk. Those same
  // bytes are compared at the end.
  std::ifstream in(std::string(VANTOR_DOC_GOLDEN_DIR) + "/legacy/v20.hex");
  std::stringstream text;
  text << in.rdbuf();
  const std::vector<std::uint8_t> bytes = TestSupport::HexFileBytes(text.str());
  const auto file = dir_.File("old.qzi");
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  QziDoc* doc = templates_->OpenDocumentFile(FromUtf8(file.string()));
  ASSERT_NE(doc, nullptr);
  PumpEvents();
  // A document opened this way has no file name, no document path and no recent-file entry.
  EXPECT_TRUE(doc->OpenedWithoutPath());
  EXPECT_EQ(doc->GetFilename(), wxString());
  EXPECT_EQ(doc->Std().DocPathName(), L"");
  EXPECT_EQ(manager_->GetFileHistory()->GetCount(), 0u);
  EXPECT_EQ(ChildCount(), 2);
  // The legacy template's window carries the document menu too.
  auto* first = dynamic_cast<ChildFrm*>(doc->GetFirstView()->GetFrame());
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first->GetMenuBar(), nullptr);
  EXPECT_EQ(first->GetMenuBar()->GetMenuCount(), 5u);
  bool asked = false;
  TestSupport::ModalDriver cancel([&](wxDialog& d) {
    asked = dynamic_cast<wxFileDialog*>(&d) != nullptr;
    d.EndModal(wxID_CANCEL);
  });
  // Save behaves like Save As and shows the file dialog. Cancel leaves the original file unchanged
  // byte for byte.
  EXPECT_FALSE(doc->FileSave());
  EXPECT_TRUE(asked);
  std::ifstream after(file, std::ios::binary);
  const std::string now((std::istreambuf_iterator<char>(after)), std::istreambuf_iterator<char>());
  EXPECT_EQ(now, std::string(bytes.begin(), bytes.end()));
}

// Each bad call must throw and log its own assertion text. The errors are cleared first so a
// message cannot carry over from the case before.
TEST_F(TemplatesTest, GetDocNamesWhatIsMissing) {
  struct Case {
    const char* name;
    std::function<void()> call;
    const wchar_t* message;
  };
  QziDoc* doc = NewDocument();
  OtherDoc other;
  StartValueView noDocument;
  StartValueView otherClass;
  otherClass.SetDocument(&other);
  wxFrame plain(main_, wxID_ANY, L"plain");
  const Case cases[] = {
      {"no document", [&] { GetDoc(&noDocument); }, L"Assertion failed: !pD"},
      {"other class", [&] { GetDoc(&otherClass); }, L"Assertion failed: !pD->IsKindOf(RUNTIME_CLASS(QziDoc))"},
      {"frame without a view", [&] { GetDoc(&plain); }, L"Assertion failed: !pD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    errors_.Clear();
    EXPECT_ANY_THROW(c.call());
    EXPECT_NE(errors_.Text().find(c.message), std::wstring::npos) << errors_.Text();
  }
  // The active child frame resolves to the document File New created.
  EXPECT_EQ(GetDoc(main_->ActiveChildFrm()), doc);
  // Detaches the view so it no longer refers to other when the locals are destroyed.
  otherClass.SetDocument(nullptr);
}

}  // namespace
