// The document's life in its windows: new, open, the windows of an open,
// save, save as, close and the refusals, under a real main frame.
#include <gtest/gtest.h>

#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <chrono>
#include <thread>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

#include "document/QziDocIStd.h"
#include "document/QziDocIStdImpl.h"
#include "foundation/catalogue/Dictionary.h"
#include "document/gui/ChildFrm.h"
#include "document/gui/MainFrameBase.h"
#include "document/gui/QziView.h"
#include "foundation/core/Clock.h"
#include "foundation/core/LogFiles.h"
#include "foundation/core/TextConv.h"
#include "foundation/core/TimeStamp.h"
#include "network/nodes/InstrNetOpt.h"
#include "network/serial/MemoryTransactions.h"
#include "platform/gui/ProgramIds.h"
#include "platform/gui/ResourceIds.h"
#include "tests/document/gui/FrameworkFixture.h"
#include "tests/support/FileSizeLimit.h"
#include "platform/gui/NativeDialog.h"
#include "tests/support/GuiTest.h"
#include "views/placeholder/PlaceholderViews.h"

namespace {

using namespace PardeloStravon;
using namespace Platform;
using TestSupport::PumpEvents;

// Reads the whole file, to show that a file on disk was left untouched.
std::string Bytes(const std::wstring& path) {
  std::ifstream in(ToUtf8(path), std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class DocLifeTest : public TestSupport::FrameworkFixture {
 protected:
  // Pumped before OpenDoc, so the new document's frame and view exist; returns null when no
  // document is open.
  QziDoc* NewDocument() {
    main_->RouteCommand(ID_FILE_NEW);
    PumpEvents();
    return OpenDoc();
  }
};

TEST_F(DocLifeTest, NewDocumentShowsTheOptionsWindowTitledByItsTemplate) {
  QziDoc* doc = NewDocument();
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(ChildCount(), 1);
  // The title is the options template's DocString(1) followed by the first new-document counter,
  // "1".
  EXPECT_EQ(doc->GetTitle().ToStdWstring(), templates_->TplOpt()->DocString(1) + L"1");
  EXPECT_TRUE(doc->Std().ThreadsStarted());
  EXPECT_EQ(activity_.Count(L"Opening a new document"), 1);
  auto* view = dynamic_cast<OptionsPlaceholder*>(main_->ActiveChildFrm()->View());
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->HadInitialUpdate());
}

// A second File New while a document is open keeps the one document, shows no box and logs
// nothing.
TEST_F(DocLifeTest, FileNewWhileADocumentIsOpenOpensShowsAndLogsNothing) {
  QziDoc* doc = NewDocument();
  activity_.Clear();
  main_->RouteCommand(ID_FILE_NEW);
  PumpEvents();
  EXPECT_EQ(OpenDoc(), doc);
  EXPECT_EQ(manager_->GetDocuments().GetCount(), 1u);
  EXPECT_EQ(ChildCount(), 1);
  EXPECT_TRUE(shell_.boxes.empty());
  EXPECT_EQ(activity_.Text(), L"");
}

TEST_F(DocLifeTest, AFailedOpenLeavesNoDocumentFrameOrThreadAndAsksNothing) {
  // Periodic reception on and a user password set when the read fails.
  const std::wstring good = WriteDocFile("good.qzid", true, L"secret");
  std::string text = Bytes(good);
  // Cutting the last 40 bytes of a valid file makes its load fail. Reception on and a password set
  // would make a close ask, so asks == 0 shows that no close question came from the failed open.
  text.resize(text.size() - 40);
  const std::wstring bad = FromUtf8(dir_.File("cut.qzid").string());
  std::ofstream(ToUtf8(bad), std::ios::binary) << text;
  const std::string before = Bytes(bad);

  EXPECT_EQ(templates_->OpenDocumentFile(bad), nullptr);
  PumpEvents();
  EXPECT_EQ(OpenDoc(), nullptr);
  EXPECT_EQ(ChildCount(), 0);
  EXPECT_EQ(views_.asks, 0);
  ASSERT_FALSE(shell_.beeps.empty());
  EXPECT_EQ(shell_.beeps.back(), BeepKind::hand);
  EXPECT_EQ(Bytes(bad), before);
  // Three menus is the bar of a main frame with no document.
  EXPECT_EQ(main_->GetMenuBar()->GetMenuCount(), 3u);
}

TEST_F(DocLifeTest, ASuccessfulOpenTilesTheOptionsAndStatusWindowsAndOpensStartUpGraphs) {
  const std::wstring path = WriteDocFile("net.qzid", true, L"");
  QziDoc* doc = templates_->OpenDocumentFile(path);
  ASSERT_NE(doc, nullptr);
  PumpEvents();
  EXPECT_EQ(ChildCount(), 2);
  // Options and status are tiled side by side as two groups; cascade below puts them in one.
  EXPECT_EQ(main_->ChildGroups(), 2);
  EXPECT_NE(dynamic_cast<StatusPlaceholder*>(main_->ActiveChildFrm()->View()), nullptr);
  EXPECT_EQ(doc->GetFilename().ToStdWstring(), path);
  EXPECT_EQ(doc->Std().DocPathName(), path);
  EXPECT_EQ(manager_->GetFileHistory()->GetCount(), 1u);
  // A hand beep marks the failed open above; an asterisk marks this successful one.
  EXPECT_EQ(shell_.beeps.back(), BeepKind::asterisk);

  main_->RouteCommand(ID_VIEW_GRAPHIC);  // cancelled picker: nothing opens
  ASSERT_TRUE(main_->RouteCommand(ID_WINDOW_CASCADE));
  PumpEvents();
  EXPECT_EQ(main_->ChildGroups(), 1);
  EXPECT_EQ(ChildCount(), 2);
}

TEST_F(DocLifeTest, OpeningTheOpenPathActivatesItInsteadOfOpeningAgain) {
  const std::wstring path = WriteDocFile("net.qzid", false, L"");
  QziDoc* doc = templates_->OpenDocumentFile(path);
  PumpEvents();
  // Null means no second document was made; the open one stays active with its two windows.
  EXPECT_EQ(templates_->OpenDocumentFile(path), nullptr);
  EXPECT_EQ(OpenDoc(), doc);
  EXPECT_EQ(ChildCount(), 2);
}

TEST_F(DocLifeTest, NewWindowWithAStatusWindowActiveOpensAnotherOptionsWindow) {
  const std::wstring path = WriteDocFile("net.qzid", false, L"");
  templates_->OpenDocumentFile(path);
  PumpEvents();
  ASSERT_NE(dynamic_cast<StatusPlaceholder*>(main_->ActiveChildFrm()->View()), nullptr);
  ASSERT_TRUE(main_->RouteCommand(ID_WINDOW_NEW));
  PumpEvents();
  EXPECT_EQ(ChildCount(), 3);
  EXPECT_NE(dynamic_cast<OptionsPlaceholder*>(main_->ActiveChildFrm()->View()), nullptr);
}

TEST_F(DocLifeTest, ClosingOneOfTwoWindowsLeavesTheDocumentOpen) {
  QziDoc* doc = NewDocument();
  // Adds a status window, so that closing one window leaves the document with the other.
  main_->RouteCommand(ID_VIEW_STATUS);
  PumpEvents();
  ASSERT_EQ(ChildCount(), 2);
  main_->ActiveChildFrm()->Close();
  PumpEvents();
  EXPECT_EQ(ChildCount(), 1);
  EXPECT_EQ(OpenDoc(), doc);
}

TEST_F(DocLifeTest, ClosingTheLastWindowIsFileCloseAndTheMainFrameShowsTheMenuOfNoDocument) {
  NewDocument();
  main_->ActiveChildFrm()->Close();
  PumpEvents();
  EXPECT_EQ(OpenDoc(), nullptr);
  EXPECT_EQ(ChildCount(), 0);
  EXPECT_EQ(main_->GetMenuBar()->GetMenuCount(), 3u);
  // Closing the last window goes through File Close, which logs the close once.
  EXPECT_EQ(activity_.Count(L"Closing document named: "), 1);
}

// The views answer the threads' signals by asking the document for its
// content; the tasks still queued when the document closes run then.
TEST_F(DocLifeTest, TasksStillQueuedAtCloseReachTheViewsWhileTheContentIsWhole) {
  QziDoc* doc = NewDocument();
  ASSERT_NE(doc, nullptr);
  int answered = 0;
  // The slot asks the document for NetOpt on each dsRxOk to show that the content still exists
  // when the queued tasks run.
  boost::signals2::scoped_connection slot = doc->Std().ConnectDocSignal([doc, &answered](int, DocSignal s) {
    if (s != dsRxOk) return;
    doc->Std().NetOpt();
    ++answered;
  });
  // The poster is taken before the close. The three tasks are still queued when FileClose runs and
  // reach the slot during the pump that follows.
  const GuiPoster post = doc->Std().GetGuiPoster();
  QziDocIStd* std = &doc->Std();
  for (int i = 0; i < 3; ++i) post([std] { std->EmitDocSignal(1, dsRxOk); });
  ASSERT_TRUE(doc->FileClose());
  PumpEvents();
  EXPECT_EQ(OpenDoc(), nullptr);
  EXPECT_EQ(answered, 3);
  EXPECT_EQ(errors_.Text(), L"");
}

// asks is how many access questions the close must put; closes is FileClose's result.
struct CloseCase {
  const char* name;
  bool rx;
  std::wstring pass;
  bool answer;
  int asks;
  bool closes;
};

TEST_F(DocLifeTest, CloseWithPeriodicReceptionNeedsTheUserPassword) {
  const CloseCase cases[] = {
      {"wrong password", true, L"pw", false, 1, false},
      {"right password", true, L"pw", true, 1, true},
      {"empty password", true, L"", false, 0, true},
      {"reception off", false, L"pw", false, 0, true},
  };
  for (const CloseCase& c : cases) {
    SCOPED_TRACE(c.name);
    QziDoc* doc = templates_->OpenDocumentFile(WriteDocFile("net.qzid", c.rx, c.pass));
    ASSERT_NE(doc, nullptr);
    PumpEvents();
    views_.asks = 0;
    views_.answer = c.answer;
    const bool closed = doc->FileClose();
    PumpEvents();
    EXPECT_EQ(closed, c.closes);
    EXPECT_EQ(views_.asks, c.asks);
    // A refused close leaves the document, its two windows, its threads and its content in place.
    // It is then closed with the right answer, so the next case opens a fresh document.
    if (!c.closes) {
      EXPECT_EQ(OpenDoc(), doc);
      EXPECT_EQ(ChildCount(), 2);
      EXPECT_TRUE(doc->Std().ThreadsStarted());
      EXPECT_TRUE(doc->GetF().get());
      views_.answer = true;
      ASSERT_TRUE(doc->FileClose());
      PumpEvents();
    }
    EXPECT_EQ(OpenDoc(), nullptr);
  }
}

TEST_F(DocLifeTest, AnOpenWithoutThreadsShowsItsWindowsAndClosesUnattendedLeavingTheFile) {
  // Periodic reception on and a user password: a close that asks nobody is
  // the unattended one.
  const std::wstring path = WriteDocFile("net.qzid", true, L"pw");
  const std::string before = Bytes(path);
  for (const bool threads : {false, true}) {
    SCOPED_TRACE(threads ? "threads on open" : "no threads on open");
    // Restored right after the open and before any assertion, so a failing check cannot leave
    // threads off for later tests.
    QziDoc::SetThreadsOnOpen(threads);
    QziDoc* doc = templates_->OpenDocumentFile(path);
    QziDoc::SetThreadsOnOpen(true);
    ASSERT_NE(doc, nullptr);
    PumpEvents();
    EXPECT_EQ(doc->Std().ThreadsStarted(), threads);
    EXPECT_EQ(ChildCount(), 2);
    views_.asks = 0;
    EXPECT_TRUE(doc->CloseUnattended());
    PumpEvents();
    EXPECT_EQ(views_.asks, 0);
    EXPECT_EQ(OpenDoc(), nullptr);
    // The unattended close leaves the file byte-for-byte as it was.
    EXPECT_EQ(Bytes(path), before);
  }
  EXPECT_TRUE(shell_.boxes.empty());
}

// The box names the file and the cause in the user's language; the file on
// disk and the modified mark stay.
TEST_F(DocLifeTest, AFailedSaveShowsTheFileAndTheCauseAndLeavesTheFileAndTheDocumentModified) {
  const std::wstring path = WriteDocFile("net.qzid", false, L"");
  const std::string before = Bytes(path);
  QziDoc* doc = templates_->OpenDocumentFile(path);
  PumpEvents();
  // Tests run as root: only these stop a save.
  std::ofstream(dir_.File("plain").string()) << "x";
  std::filesystem::create_directory(dir_.File("folder.qzid"));
  const struct {
    const char* name;
    std::wstring target;
    // RLIM_INFINITY leaves the file size alone. 100 bytes makes the write fail the way a full disk
    // would.
    rlim_t sizeLimit;
    const wchar_t* cause;
  } cases[] = {
      {"a regular file as the parent folder", FromUtf8((dir_.File("plain") / "x.qzid").string()),
       RLIM_INFINITY, L"The folder does not exist or may not be written, or a folder has this name."},
      {"a folder in the file's place", FromUtf8(dir_.File("folder.qzid").string()), RLIM_INFINITY,
       L"The folder does not exist or may not be written, or a folder has this name."},
      {"the file-size limit, as a full disk", path, 100,
       L"The disk is full, or the file would be larger than the system allows."},
      {"the same in the legacy format", FromUtf8(dir_.File("net.qzi").string()), 100,
       L"The disk is full, or the file would be larger than the system allows."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Marked modified before each attempt, so the check that it stays modified proves the failed
    // save did not clear it.
    doc->Std().SetModified(true);
    std::vector<std::wstring> boxes;
    // The box is replaced by a recorder so the text can be compared without a modal dialog.
    SaveErrorBox() = [&](const std::wstring& text) { boxes.push_back(text); };
    {
      // The limit holds only for the scope of this save.
      const TestSupport::FileSizeLimit limit(c.sizeLimit);
      EXPECT_FALSE(doc->OnSaveDocument(c.target));
    }
    EXPECT_TRUE(doc->Std().IsModified());
    EXPECT_EQ(shell_.beeps.back(), BeepKind::hand);
    // The box text is the header line, the target path and the cause, separated by newlines.
    EXPECT_EQ(boxes, std::vector<std::wstring>{L"The document cannot be saved:\n" + c.target + L"\n" + c.cause});
    // Even the case that targets the opened path itself leaves its bytes unchanged.
    EXPECT_EQ(Bytes(path), before);
  }
}

// A document made to hold a text its load would refuse (by other means than
// its fields) is not saved over the old file: the box says why, in the
// user's language, and the document stays modified.
TEST_F(DocLifeTest, ASaveOfATextTheLoadWouldRefuse_KeepsTheOldFileAndSaysWhy) {
  QziDoc* doc = NewDocument();
  const std::wstring path = FromUtf8(dir_.File("kept.qzid").string());
  ASSERT_TRUE(doc->OnSaveDocument(path));
  std::ifstream in(dir_.File("kept.qzid"), std::ios::binary);
  const std::string before((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // 32768 characters is one more than the 32767 the message names as the most a document can hold.
  doc->Std().GetImpl().passSup_ = std::wstring(32768, L's');
  doc->Std().SetModified(true);
  const struct {
    const char* language;
    std::wstring cause;
  } cases[] = {
      {"en", L"A text of the document is longer than 32767 characters, more than a document can hold; the error "
             L"log names it. The file was left as it was."},
      {"it", L"Un testo del documento è più lungo di 32767 caratteri, più di quanto un documento possa "
             L"contenere; il registro degli errori lo indica. Il file è rimasto com'era."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    std::size_t index = 0;
    while (DictLanguages().at(index).first != FromUtf8(c.language)) ++index;
    SetCurrentLanguage(index);
    std::vector<std::wstring> boxes;
    SaveErrorBox() = [&](const std::wstring& text) { boxes.push_back(text); };
    EXPECT_FALSE(doc->OnSaveDocument(path));
    ASSERT_EQ(boxes.size(), 1u);
    // The cause is the last line of the box, after the final newline.
    EXPECT_EQ(boxes[0].substr(boxes[0].rfind(L'\n') + 1), c.cause);
    EXPECT_TRUE(doc->Std().IsModified());
    std::ifstream after(dir_.File("kept.qzid"), std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after)), std::istreambuf_iterator<char>()), before);
  }
  // The language is process-wide and the long text stays in the document; both are reset for the
  // tests that follow.
  SetCurrentLanguage(0);
  doc->Std().GetImpl().passSup_.clear();
}

// The box itself, as a user sees it in each language.
TEST_F(DocLifeTest, AFailedSaveBox_ShowsTheFileAndTheCauseInTheUsersLanguage) {
  QziDoc* doc = NewDocument();
  const std::wstring target = FromUtf8(dir_.File("taken.qzid").string());
  std::filesystem::create_directory(dir_.File("taken.qzid"));
  const struct {
    const char* language;
    std::wstring expected;
  } cases[] = {
      {"en", L"The document cannot be saved:\n" + target +
                 L"\nThe folder does not exist or may not be written, or a folder has this name."},
      {"it", L"Impossibile salvare il documento:\n" + target +
                 L"\nLa cartella non esiste o non è scrivibile, oppure una cartella ha questo nome."},
  };
  // The real box is used here, so a modal message dialog opens and the driver has to end it.
  SaveErrorBox() = ShowSaveErrorBox;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    std::size_t index = 0;
    while (DictLanguages().at(index).first != FromUtf8(c.language)) ++index;
    SetCurrentLanguage(index);
    std::wstring shown;
    TestSupport::ModalDriver driver([&](wxDialog& box) {
      if (auto* m = dynamic_cast<wxMessageDialogBase*>(&box)) shown = m->GetMessage().ToStdWstring();
      // About 300 ms of yields and sleeps lets the box draw before the screenshot is taken.
      for (int i = 0; i < 10; ++i) {
        wxYield();
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
      }
      TestSupport::SaveScreenshot(std::string("document_save_failed_") + c.language);
      EXPECT_TRUE(Platform::EndNativeDialog(box, true));
    });
    EXPECT_FALSE(doc->OnSaveDocument(target));
    EXPECT_TRUE(driver.Acted());
    EXPECT_EQ(shown, c.expected);
  }
  SetCurrentLanguage(0);
}

TEST_F(DocLifeTest, ALegacyPathSavesTheLegacyFormatAndAnyOtherTheXmlFormat) {
  QziDoc* doc = NewDocument();
  const std::wstring legacy = FromUtf8(dir_.File("net.qzi").string());
  // The upper-case ".QZI" is saved as XML, so only the exact lower-case ".qzi" selects the legacy
  // format.
  const std::wstring xml = FromUtf8(dir_.File("net.QZI").string());
  ASSERT_TRUE(doc->OnSaveDocument(legacy));
  ASSERT_TRUE(doc->OnSaveDocument(xml));
  EXPECT_EQ(Bytes(xml).rfind("<?xml", 0), 0u);
  EXPECT_NE(Bytes(legacy).rfind("<?xml", 0), 0u);
  // A successful save clears the modified mark.
  EXPECT_FALSE(doc->Std().IsModified());
}

TEST_F(DocLifeTest, SaveOfADocumentWhoseFileWasRemovedAsksAsSaveAs) {
  const std::wstring path = WriteDocFile("net.qzid", false, L"");
  QziDoc* doc = templates_->OpenDocumentFile(path);
  PumpEvents();
  std::filesystem::remove(ToUtf8(path));
  bool asked = false;
  // The file dialog that a save-as opens is cancelled; FileSave then fails and does not write the
  // file again.
  TestSupport::ModalDriver cancel([&](wxDialog& d) {
    asked = true;
    d.EndModal(wxID_CANCEL);
  });
  EXPECT_FALSE(doc->FileSave());
  EXPECT_TRUE(asked);
  EXPECT_FALSE(std::filesystem::exists(ToUtf8(path)));
}

TEST_F(DocLifeTest, AWindowScreenshotShowsTiledOptionsAndStatusWithAGraphPlaceholder) {
  const std::wstring path = WriteDocFile("net.qzid", false, L"");
  QziDoc* doc = templates_->OpenDocumentFile(path);
  PumpEvents();
  // A graph frame made straight from the graph template, so the screenshot shows a graph
  // placeholder next to the tiled windows.
  ChildFrm* graph = templates_->TplGph()->CreateNewFrameEx(doc, nullptr, boost::any(7));
  ASSERT_NE(graph, nullptr);
  templates_->TplGph()->InitialUpdateFrame(graph, doc, true);
  PumpEvents();
  main_->SetSize(1200, 900);
  EXPECT_FALSE(TestSupport::SaveWindowShot(*main_, "document_windows_tiled").empty());
}

}  // namespace

namespace {

TEST_F(DocLifeTest, TheChildFramesPanesShowReceptionAndTheLogins) {
  struct Case {
    // Pane 1 shows "RX" whenever reception is on. Pane 2 shows "LOG2" whenever the supervisor is
    // logged in, even with the user logged in too, otherwise "LOG" for the user.
    bool rx, user, sup;
    const wchar_t* pane1;
    const wchar_t* pane2;
  };
  const Case cases[] = {
      {false, false, false, L"", L""},
      {true, false, false, L"RX", L""},
      {false, true, false, L"", L"LOG"},
      {true, true, false, L"RX", L"LOG"},
      {false, false, true, L"", L"LOG2"},
      {true, false, true, L"RX", L"LOG2"},
      {false, true, true, L"", L"LOG2"},
      {true, true, true, L"RX", L"LOG2"},
  };
  QziDoc* doc = NewDocument();
  ChildFrm* frame = main_->ActiveChildFrm();
  for (const Case& c : cases) {
    doc->Std().NetOpt().SetRxEnabled(c.rx);
    doc->Std().SetUserLogged(c.user);
    doc->Std().SetSupLogged(c.sup);
    frame->SetStatusPanes(L"text");
    EXPECT_EQ(frame->StatusPane(0), L"text");
    EXPECT_EQ(frame->StatusPane(1), c.pane1);
    EXPECT_EQ(frame->StatusPane(2), c.pane2);
  }
  // Reception is switched off again before the fixture's teardown.
  doc->Std().NetOpt().SetRxEnabled(false);
}

}  // namespace

TEST_F(DocLifeTest, ARunWithOpeningSavingAndAFailingPort_LeavesOnlyStampedLines_AndTwoOutagesAsTwoRuns) {
  constexpr std::time_t T0 = 1797051847;
  auto S = [](long k) { return NarrowTimeStampAt(T0 + k); };
  TestClock clock(T0);
  TestSupport::TempDir logs;
  const std::string missing = dir_.File("no-such-port").string();
  // COM1 is pointed at a path that does not exist, so every read fails to open the port.
  setenv("COM1", missing.c_str(), 1);
  const std::wstring path = WriteDocFile("plant.qzid", false, L"");
  // Saved at the test clock's time: a file from the real clock's later day
  // would be taken as saved in the future.
  std::filesystem::last_write_time(dir_.File("plant.qzid"),
                                   std::filesystem::file_time_type::clock::from_sys(
                                       std::chrono::system_clock::from_time_t(T0)));
  const std::wstring copy = FromUtf8(dir_.File("pwcheck.qzid").string());
  {
    // The logs are scoped to this block, so the counts still pending at the close are written when
    // the block ends, before the files are read.
    LogFiles files(logs.Wide());
    // Threads off, so only the reads in the loop below touch the port.
    QziDoc::SetThreadsOnOpen(false);
    QziDoc* doc = templates_->OpenDocumentFile(path);
    QziDoc::SetThreadsOnOpen(true);
    ASSERT_NE(doc, nullptr);
    PumpEvents();
    // Two outages a minute apart, the port retried every 5 s in each; the
    // document saved between them.
    for (long t = 1; t <= 160; ++t) {
      clock.Set(T0 + t);
      if ((t >= 10 && t <= 50) || (t >= 110 && t <= 150)) {
        if (t % 5 == 0) {
          VUC frame(8);
          EXPECT_FALSE(SerComm::ReadBlocks(1, frame, 8, nullptr, SerComm::cmdReadReadings));
        }
      }
      // The save at t = 60 brings out the first outage's count, stamped 60, ahead of the save's
      // own line.
      if (t == 60) EXPECT_TRUE(doc->OnSaveDocument(copy));
      // One tick per simulated second, at the clock's new time.
      files.Tick();
    }
  }
  unsetenv("COM1");
  const std::string outage = " Impossible to open serial port.\n";
  EXPECT_EQ(TestSupport::ReadFileBytes(logs.File("QZ_Activity_Log_W.txt")),
            S(0) + " Opening document named: " + ToUtf8(path) + "\n" + S(10) + outage + S(60) +
                " \"Impossible to open serial port.\" repeated 8 times from " + S(15) + " to " + S(50) + "\n" +
                S(60) + " Saving document named: " + ToUtf8(copy) + "\n" + S(110) + outage + S(160) +
                " \"Impossible to open serial port.\" repeated 8 times from " + S(115) + " to " + S(150) + "\n");
  const std::string errors = TestSupport::ReadFileBytes(logs.File("QZ_Error_Log_W.txt"));
  EXPECT_NE(errors.find(S(10) + " Serial port COM1 on " + missing + " cannot be opened: the device is missing"),
            std::string::npos)
      << errors;
  // Each outage's count comes when the record between them does, and at the
  // close; every line is its stamp, a blank and its text.
  const std::regex stamped("[0-9]+ [0-9]{2}:[0-9]{2}:[0-9]{2} [0-9]{2}/[0-9]{2}/[0-9]{2} .*");
  for (const char* name : {"QZ_Activity_Log_W.txt", "QZ_Error_Log_W.txt", "QZ_Ser_Comm_Log_W.txt"}) {
    std::istringstream in(TestSupport::ReadFileBytes(logs.File(name)));
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) EXPECT_TRUE(std::regex_match(line, stamped)) << name << ": " << line;
  }
}
