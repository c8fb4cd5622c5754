/*
 * Builds and tears down the GUI world each test runs in. The shipped catalogue is loaded once per
 * suite. Each test then starts in language 0 with short thread timings, the recording shell and
 * the view double installed, and a failed save reported as a test failure; it also gets a document
 * manager, templates over the fixture's view classes, and a shown main frame with the application
 * commands. TearDown closes every open document without prompts, destroys the frame, deletes the
 * manager and templates, and clears each global hook SetUp installed.
 */
#include "tests/document/gui/FrameworkFixture.h"

#include <wx/aui/auibook.h>

#include "app/MainFrame.h"
#include "document/QziDocIHlp.h"
#include "document/QziDocIStd.h"
#include "document/QziDocIStdImpl.h"
#include "document/gui/MainFrameBase.h"
#include "foundation/catalogue/Dictionary.h"
#include "foundation/core/TextConv.h"
#include "network/nodes/InstrNetOpt.h"
#include "tests/document/DocFileWriter.h"
#include "tests/support/CatalogueFixture.h"
#include "tests/support/GuiTest.h"
#include "views/placeholder/PlaceholderViews.h"

namespace TestSupport {

using namespace PardeloStravon;

void FrameworkFixture::SetUpTestSuite() { LoadShippedCatalogue(); }

void FrameworkFixture::SetUp() {
  SetCurrentLanguage(0);
  ThreadTimings timings;
  timings.executorPause = std::chrono::milliseconds(20);
  timings.watchPause = std::chrono::milliseconds(20);
  timings.tickPause = std::chrono::milliseconds(50);
  timings.closeWaitLimit = 2;
  timings.closeWaitPause = std::chrono::milliseconds(20);
  QziDoc::SetThreadTimings(timings);
  InstallShellServices(&shell_);
  InstallViewServices(&views_);
  // A failed save reports its error box text as a test failure.
  SaveErrorBox() = [](const std::wstring& text) {
    ADD_FAILURE() << "an error box of a failed save: " << PardeloStravon::ToUtf8(text);
  };
  manager_ = new QziDocManager;
  templates_ = new TheAppIMFC(manager_, ViewClasses());
  main_ = new MainFrame(manager_);
  main_->BecomeMainWindow();
  main_->Show();
  AddApplicationCommands(manager_);
  PumpEvents();
}

void FrameworkFixture::TearDown() {
  // CheckPassword returns this answer, so a document guarded by a password still closes without
  // blocking the loop.
  views_.answer = true;
  while (QziDoc* doc = OpenDoc()) {
    // Both modified flags are cleared so FileClose has nothing to ask about saving.
    if (doc->GetF().get()) doc->Std().SetModified(false);
    doc->Modify(false);
    // If a close fails, OpenDoc would keep returning the same document, so the loop stops instead
    // of spinning.
    if (!doc->FileClose()) break;
  }
  PumpEvents();
  // The frame was built over manager_, so it is destroyed and its pending events are handled
  // before the manager is deleted.
  main_->Destroy();
  PumpEvents();
  delete manager_;
  delete templates_;
  // The global hooks are cleared so the next test never reaches this fixture's members.
  SetTheTemplates(nullptr);
  InstallViewServices(nullptr);
  InstallShellServices(nullptr);
  InstallCommandDialogs(nullptr);
  SetCurrentLanguage(0);
}

TheAppIMFC::ViewClasses FrameworkFixture::ViewClasses() const {
  return {wxCLASSINFO(OptionsPlaceholder), wxCLASSINFO(StatusPlaceholder), wxCLASSINFO(SerialPlaceholder),
          wxCLASSINFO(GraphPlaceholder), wxCLASSINFO(ProgramPlaceholder)};
}

QziDoc* FrameworkFixture::OpenDoc() const { return templates_->OpenDocument(); }

int FrameworkFixture::ChildCount() const {
  wxAuiNotebook* book = main_->GetNotebook();
  // Without a notebook there are no child pages, so the count is 0.
  return book ? static_cast<int>(book->GetPageCount()) : 0;
}

std::wstring FrameworkFixture::WriteDocFile(const std::string& name, bool rx, const std::wstring& pass) {
  return WriteDocumentFile(dir_.File(name), rx, pass);
}

}  // namespace TestSupport
