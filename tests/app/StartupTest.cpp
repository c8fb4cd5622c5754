// The program's start-up, main loop and shutdown, with the program's own
// application object: message boxes and the clock are doubles, the program
// folder is a fresh copy with the shipped tables.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <functional>

#include "tests/app/StartupFixture.h"

namespace {

using namespace StartupTesting;

// A table that does not parse makes StartUp fail with one warning box. Afterwards no templates and
// no main frame exist, and GetF()->IMFC() throws. The stop record is still the last activity
// record.
TEST_F(StartupTest, ABrokenTableShowsItsTextCaptionedVantor4_CreatesNoTemplate_AndTheStopLineIsLast) {
  // The temporary stream truncates the shipped table and closes at the end of the statement,
  // before StartUp reads it.
  std::ofstream(folder_.File("XML/chkGroup.xml"), std::ios::trunc) << "<broken";
  EXPECT_FALSE(theApp->StartUp());
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_NE(boxes_[0].text.find(L"Closing the application"), std::wstring::npos) << ToUtf8(boxes_[0].text);
  EXPECT_EQ(boxes_[0].caption, L"Vantor4");
  // wxICON_MASK keeps only the icon bits of the style.
  EXPECT_EQ(boxes_[0].style & wxICON_MASK, wxICON_WARNING);
  EXPECT_EQ(TheTemplates(), nullptr);
  EXPECT_EQ(theApp->Main(), nullptr);
  EXPECT_THROW(theApp->GetF()->IMFC(), std::exception);
  const auto records = Records(ActivityFile());
  ASSERT_FALSE(records.empty());
  EXPECT_TRUE(EndsWith(records.back(), StopRecord())) << records.back();
}

TEST_F(StartupTest, TheClockBoundaryWarnsOnlyBeforeIt_AndStartUpGoesOnEitherWay) {
  struct Case {
    std::time_t now;
    bool warns;
  };
  // The first two times are one second apart: the earlier one gets the warning and the later one
  // does not. The third time lies well after both.
  const Case cases[] = {{1178039999, true}, {1178040000, false}, {1700000000, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.now);
    // The same fixture serves every case, so each case clears the boxes of the one before it.
    boxes_.clear();
    TestClock clock(c.now);
    ASSERT_TRUE(theApp->StartUp());
    ASSERT_NE(theApp->Main(), nullptr);
    EXPECT_NE(OpenDoc(), nullptr);
    ASSERT_EQ(boxes_.size(), c.warns ? 1u : 0u);
    if (c.warns) {
      EXPECT_EQ(boxes_[0].text, DictText(CTW_PLS_CHK_DATE));
      EXPECT_EQ(boxes_[0].caption, DictText(CTW_Application_Name));
      EXPECT_EQ(boxes_[0].style & wxICON_MASK, wxICON_WARNING);
    }
    // Each case ends the run, so the next StartUp starts afresh.
    Shutdown();
  }
}

// The run appends to an activity file that already holds a line, so that line stays first and the
// start line comes right after it. Text written to the serial channel before StartUp never reaches
// its file.
TEST_F(StartupTest, TheRunsFirstActivityRecordIsTheStartLine_AndTheSerialFileGetsNothingWrittenBefore) {
  std::ofstream(ActivityFile()) << "an earlier run\n";
  SerCommLog << L"written before the start" << std::endl;
  TestClock clock(1700000000);
  ASSERT_TRUE(theApp->StartUp());
  SerCommLog << L"written while running" << std::endl;
  // The stamp, the start line text and the program path are joined by single blanks.
  const std::string start = "an earlier run\n" + ToUtf8(TimeStamp() + L" " + StartLineText + L" " + ProgramPath()) + "\n";
  Shutdown();
  EXPECT_EQ(ReadFile(ActivityFile()).substr(0, start.size()), start);
  // The serial file holds only the line written while running, after a narrow stamp and a blank.
  EXPECT_EQ(ReadFile(SerialFile()), NarrowTimeStamp() + " written while running\n");
  EXPECT_TRUE(EndsWith(Records(ActivityFile()).back(), StopRecord()));
}

// The profile in HOME gets a [Logs] group with a one-megabyte limit; its old content is kept and
// put back at the end.
TEST_F(StartupTest, TheProfilesLogLimitBoundsTheLogs_AndAMinutesCountIsWrittenWithoutAFurtherRecord) {
  const std::filesystem::path profile = std::filesystem::path(std::getenv("HOME")) / ".Vantor4";
  const bool hadProfile = std::filesystem::exists(profile);
  const std::string before = hadProfile ? ReadFile(profile) : "";
  // The leading line feed ends an old last line that might have none.
  std::ofstream(profile, std::ios::app) << "\n[Logs]\nSizeLimitMB=1\n";
  TestClock clock(1700000000);
  ASSERT_TRUE(theApp->StartUp());
  // Three identical error lines, all at the same stamp.
  for (int i = 0; i < 3; ++i) ErrorLog << (TimeStamp() + L" Impossible to open serial port.\n");
  // The clock moves 60 seconds on, so the log's count of the minute is due at its next tick.
  clock.Advance(60);
  // A little over a second of the program's loop: its log tick comes in it.
  wxTimer stop;
  stop.Bind(wxEVT_TIMER, [](wxTimerEvent&) { wxTheApp->ExitMainLoop(); });
  // A one-shot timer ends the loop after 1500 ms.
  stop.StartOnce(1500);
  wxTheApp->MainLoop();
  // The first line was written as it came. The two repeats fold into one line, stamped with the
  // advanced time. That line carries the first and last time of the repeats, both still
  // 1700000000.
  EXPECT_TRUE(EndsWith(ReadFile(ErrorFile()), ToUtf8(TimeStamp()) + " \"Impossible to open serial port.\" repeated 2 times from " +
                                                  NarrowTimeStampAt(1700000000) + " to " + NarrowTimeStampAt(1700000000) + "\n"))
      << ReadFile(ErrorFile());
  const std::wstring filler(1000, L's');
  // 1100 lines of about a thousand characters each go past one megabyte, so the serial file moves
  // aside to ".1".
  for (int i = 0; i < 1100; ++i) SerCommLog << (std::to_wstring(i) + filler + L"\n");
  std::filesystem::path older = SerialFile();
  older += ".1";
  EXPECT_TRUE(std::filesystem::exists(older));
  Shutdown();
  if (hadProfile)
    std::ofstream(profile, std::ios::trunc) << before;
  else
    std::filesystem::remove(profile);
}

// A directory stands at each log file's name, so none of the files can be opened. Each name must
// show exactly once on standard error, and the start and stop lines still reach the activity
// channel.
TEST_F(StartupTest, LogFilesThatCannotBeOpenedKeepTheRecordsOnTheStandardStreams_AndAreNamedOnceOnStandardError) {
  const char* names[] = {"QZ_Error_Log_W.txt", "QZ_Activity_Log_W.txt", "QZ_Ser_Comm_Log_W.txt"};
  for (const char* name : names) std::filesystem::create_directory(folder_.File(name));
  TestSupport::LogCapture activity(ActivityLog);
  TestSupport::StderrCapture stderrText;
  ASSERT_TRUE(theApp->StartUp());
  Shutdown();
  for (const char* name : names) EXPECT_EQ(stderrText.Count(name), 1) << name << "\n" << stderrText.Text();
  const std::wstring text = activity.Text();
  EXPECT_NE(text.find(StartLineText + L" " + ProgramPath()), std::wstring::npos);
  EXPECT_NE(text.find(StopLineText), std::wstring::npos);
}

// Three handlers take the About command in turn. A std::exception gives one record with its
// what(), and a thrown int gives "unspecified"; both records name TheApp::Run(). The third handler
// writes nothing and is counted once, so commands still run after the throws.
TEST_F(StartupTest, HandlersThatThrowLeaveTheExactRecords_AndTheProgramAnswersTheNextCommand) {
  TestClock clock(1700000000);
  ASSERT_TRUE(theApp->StartUp());
  MainFrame* main = theApp->Main();
  int answered = 0;
  struct Case {
    std::function<void()> handler;
    std::wstring record;
  };
  const Case cases[] = {
      {[] { throw std::runtime_error("a runtime error"); }, TimeStamp() + L"Error in TheApp::Run(): a runtime error\n"},
      {[] { throw 7; }, TimeStamp() + L" Error in TheApp::Run(): unspecified\n"},
      {[&answered] { ++answered; }, L""},
  };
  for (const Case& c : cases) {
    TestSupport::LogCapture errors(ErrorLog);
    main->Target().OnCommand(Platform::ID_APP_ABOUT, c.handler);
    wxCommandEvent event(wxEVT_MENU, Platform::ToWxId(Platform::ID_APP_ABOUT));
    event.SetEventObject(main);
    // HandleWindowEvent dispatches the event at once, so the capture holds the record before the
    // check.
    main->HandleWindowEvent(event);
    EXPECT_EQ(errors.Text(), c.record);
  }
  EXPECT_EQ(answered, 1);
  // The test handler is removed so that later tests meet the frame's own.
  main->Target().RemoveCommand(Platform::ID_APP_ABOUT);
}

TEST_F(StartupTest, WithADocumentOpenTheMainFramesCloseAsksTheSaveQuestion_CancelledItStays_ElseItEndsTheLoopWithTheStopLineLast) {
  ASSERT_TRUE(theApp->StartUp());
  MainFrame* main = theApp->Main();
  QziDoc* doc = OpenDoc();
  ASSERT_NE(doc, nullptr);
  // A modified document makes closing lead on to a save question.
  doc->Std().SetModified(true);
  {
    // The close question first, Cancel its default: answered so, nothing
    // more is asked and the monitor stays.
    auto before = SetMessageBoxFunction([this](const std::wstring& text, const std::wstring& caption, long style) {
      boxes_.push_back({text, caption, style});
      return wxCANCEL;
    });
    bool asked = false;
    // Any dialog, whether a toolkit modal or a native one, is cancelled, and its coming is noted.
    TestSupport::ModalDriver questions([&asked](wxDialog& d) {
      asked = true;
      if (d.IsModal()) d.EndModal(wxID_CANCEL);
      else Platform::EndNativeDialog(d, false);
    }, std::chrono::seconds(2));
    // Close(false) lets the frame refuse, and a false result means it stayed open.
    EXPECT_FALSE(main->Close(false));
    PumpEvents();
    SetMessageBoxFunction(before);
    EXPECT_FALSE(asked) << "a save question after the close was cancelled";
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, DictText(CTW_Close_Ends_Supervision));
    // Cancel is the default answer to the close question.
    EXPECT_TRUE(boxes_[0].style & wxCANCEL_DEFAULT);
    boxes_.clear();
  }
  EXPECT_EQ(OpenDoc(), doc);
  {
    bool asked = false;
    // With the fixture's own box double back in place, the close goes on to the save question.
    // That question is cancelled, so the frame and the document stay.
    TestSupport::ModalDriver questions([&asked](wxDialog& d) {
      asked = true;
      if (d.IsModal()) d.EndModal(wxID_CANCEL);
      else Platform::EndNativeDialog(d, false);
    });
    EXPECT_FALSE(main->Close(false));
    PumpEvents();
    EXPECT_TRUE(asked) << "no save question";
  }
  EXPECT_EQ(theApp->Main(), main);
  EXPECT_EQ(OpenDoc(), doc);
  EXPECT_TRUE(Shell().HasMainWindow());

  doc->Std().SetModified(false);
  // The close is queued to run inside the loop that RunLoop starts. With the document unmodified,
  // nothing is asked, and the close ends the loop.
  wxTheApp->CallAfter([main] { main->Close(false); });
  RunLoop();
  EXPECT_EQ(OpenDoc(), nullptr);
  EXPECT_EQ(theApp->Main(), nullptr);
  EXPECT_FALSE(Shell().HasMainWindow());
  // The stop line is written here, after the loop has ended.
  theApp->ExitInstance();
  EXPECT_TRUE(EndsWith(Records(ActivityFile()).back(), StopRecord()));
}

TEST_F(StartupTest, SigtermClosesTheDocumentWithoutQuestions_ThenTheStopLineIsTheLastRecord) {
  // Reception on and a user password: a close by the user would ask for it.
  const std::wstring path = WriteDocFile("running.qzid", true, L"secret");
  // -nologo and a path make start-up open that document.
  SetApplicationArguments({L"-nologo", path});
  ASSERT_TRUE(theApp->StartUp());
  ASSERT_NE(OpenDoc(), nullptr);
  OpenDoc()->Std().SetModified(true);
  bool asked = false;
  TestSupport::ModalDriver questions([&asked](wxDialog& d) {
    asked = true;
    if (d.IsModal()) d.EndModal(wxID_CANCEL);
    else Platform::EndNativeDialog(d, false);
  });
  // The signal is raised from inside the loop, and the document must close without any save or
  // password question.
  wxTheApp->CallAfter([] { ::kill(::getpid(), SIGTERM); });
  RunLoop();
  EXPECT_FALSE(asked);
  EXPECT_EQ(OpenDoc(), nullptr);
  theApp->ExitInstance();
  const auto records = Records(ActivityFile());
  ASSERT_GE(records.size(), 2u);
  // The next-to-last record is the close of that document, naming its path.
  EXPECT_NE(records[records.size() - 2].find("Closing document named: " + ToUtf8(path)), std::string::npos)
      << records[records.size() - 2];
  EXPECT_TRUE(EndsWith(records.back(), StopRecord()));
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(StartupTest, SigtermWhileAMessageBoxIsOpenEndsTheBoxAndTheProgram) {
  ASSERT_TRUE(theApp->StartUp());
  // nullptr takes the double away, so the box that follows is not answered by it.
  SetMessageBoxFunction(nullptr);
  bool boxEnded = false;
  wxTheApp->CallAfter([&boxEnded] {
    // The signal is queued to arrive while the box is open. boxEnded is set only once the box
    // returns.
    wxTheApp->CallAfter([] { ::kill(::getpid(), SIGTERM); });
    AppMessageBox(L"a question nobody answers", L"caption", wxOK);
    boxEnded = true;
  });
  RunLoop();
  EXPECT_TRUE(boxEnded);
  EXPECT_EQ(OpenDoc(), nullptr);
  theApp->ExitInstance();
  EXPECT_TRUE(EndsWith(Records(ActivityFile()).back(), StopRecord()));
}

// A signal that comes while start-up still runs (here while its clock
// warning is up, after the first document) waits for the main loop, which
// then ends as on any other signal: the document closes, the stop line is
// the last record.
TEST_F(StartupTest, SigtermDuringStartUp_EndsTheRunOnceTheLoopRuns_WithTheStopLineLast) {
  // One second before the boundary, so start-up shows its clock warning, and the double raises
  // SIGTERM while the warning is up.
  TestClock clock(1178039999);
  SetMessageBoxFunction([this](const std::wstring& text, const std::wstring& caption, long style) {
    boxes_.push_back({text, caption, style});
    ::kill(::getpid(), SIGTERM);
    return wxOK;
  });
  ASSERT_TRUE(theApp->StartUp());
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, DictText(CTW_PLS_CHK_DATE));
  // The pending signal is acted on once the loop runs.
  RunLoop();
  EXPECT_EQ(theApp->Main(), nullptr);
  EXPECT_EQ(OpenDoc(), nullptr);
  theApp->ExitInstance();
  const auto records = Records(ActivityFile());
  ASSERT_GE(records.size(), 2u);
  EXPECT_NE(records[records.size() - 2].find("Closing document named:"), std::string::npos)
      << records[records.size() - 2];
  EXPECT_TRUE(EndsWith(records.back(), StopRecord()));
}

TEST_F(StartupTest, ADocumentThatCannotBeOpenedEndsStartUp_WithStartAndStopLines) {
  // The named file was never made, so opening it fails during StartUp.
  SetApplicationArguments({L"-nologo", FromUtf8(folder_.File("missing.qzid").string())});
  EXPECT_FALSE(theApp->StartUp());
  EXPECT_EQ(theApp->Main(), nullptr);
  const auto records = Records(ActivityFile());
  ASSERT_FALSE(records.empty());
  EXPECT_NE(ReadFile(ActivityFile()).find(ToUtf8(StartLineText)), std::string::npos);
  EXPECT_TRUE(EndsWith(records.back(), StopRecord()));
}

// A document that cannot be opened names the file and the cause, in the
// language of the windows.
struct OpenFailureCase {
  const char* name;
  // Writes the file into the folder; its path.
  std::function<std::wstring(const TestSupport::TempDir&)> make;
  const wchar_t* english;
  const wchar_t* italian;
};

// Four causes, each with its expected text in English and in Italian.
const OpenFailureCase openFailures[] = {
    {"text file named .qzid",
     [](const TestSupport::TempDir& dir) {
       std::ofstream(dir.File("notes.qzid")) << "Shopping list\nmilk\n";
       return FromUtf8(dir.File("notes.qzid").string());
     },
     L"The file is not a document of this program.", L"Il file non è un documento di questo programma."},
    {"empty .qzi",
     [](const TestSupport::TempDir& dir) {
       // Leaves a file of zero bytes.
       std::ofstream(dir.File("empty.qzi")).flush();
       return FromUtf8(dir.File("empty.qzi").string());
     },
     L"The file is empty.", L"Il file è vuoto."},
    {"truncated document",
     [](const TestSupport::TempDir& dir) {
       const std::wstring path = TestSupport::WriteDocumentFile(dir.File("cut.qzid"), false, L"");
       // Cuts a sound document to half its size.
       std::filesystem::resize_file(dir.File("cut.qzid"), std::filesystem::file_size(dir.File("cut.qzid")) / 2);
       return path;
     },
     L"The document is damaged or incomplete.", L"Il documento è danneggiato o incompleto."},
    {"missing file",
     [](const TestSupport::TempDir& dir) { return FromUtf8(dir.File("gone.qzid").string()); },
     L"The file does not exist.", L"Il file non esiste."},
};

// The start-up document is closed first, and then each cause is tried in both languages. The box
// puts the opening, the path and the cause on three lines. LastOpenFailure joins the same parts on
// one line with a blank and ": ".
TEST_F(StartupTest, ADocumentThatCannotBeOpenedSaysWhichFileAndWhyInTheWindowsLanguage) {
  ASSERT_TRUE(theApp->StartUp());
  ASSERT_NE(OpenDoc(), nullptr);
  OpenDoc()->Std().SetModified(false);
  ASSERT_TRUE(OpenDoc()->FileClose());
  PumpEvents();
  for (const OpenFailureCase& c : openFailures) {
    // Language 0 is English and 1 is Italian, as the trace and the expected texts show.
    for (std::size_t language : {0u, 1u}) {
      SCOPED_TRACE(std::string(c.name) + (language ? " in Italian" : " in English"));
      SetCurrentLanguage(language);
      const std::wstring path = c.make(folder_);
      boxes_.clear();
      // Cleared so the value comes only from this attempt.
      LastOpenFailure().clear();
      EXPECT_EQ(TheTemplates()->OpenDocumentFile(path), nullptr);
      PumpEvents();
      ASSERT_EQ(boxes_.size(), 1u);
      const std::wstring cause = language ? c.italian : c.english;
      const std::wstring opening = language ? L"Impossibile aprire il documento:" : L"The document cannot be opened:";
      EXPECT_EQ(boxes_[0].text, opening + L"\n" + path + L"\n" + cause);
      EXPECT_EQ(LastOpenFailure(), opening + L" " + path + L": " + cause);
      EXPECT_EQ(OpenDoc(), nullptr);
    }
  }
}

TEST_F(StartupTest, WithoutAWindowManagerTheOptionsAndStatusViewsStandOneAboveTheOtherWithTheirRows) {
  // COM1 names a path in the folder where nothing was made.
  setenv("COM1", folder_.File("no-port").c_str(), 1);
  SetApplicationArguments({L"-nologo", DemoDocument()});
  ASSERT_TRUE(theApp->StartUp());
  ExpectBothViewsWithRows(*theApp->Main(), "startup_layout_without_window_manager");
}

// The graphics start-up double returns 1, and StartUp must fail on it. The failure leaves an error
// record and a box, both naming the failed condition, and the stop line still comes last.
TEST_F(StartupTest, AnExceptionLeavingStartUpGivesItsRecordItsBoxAndTheStopLine) {
  GdiplusFunctions failing;
  failing.startup = [](std::uintptr_t*, const GdiplusStartupInput&) { return 1; };
  failing.shutdown = [](std::uintptr_t) {};
  const GdiplusFunctions previous = SetGdiplusFunctions(failing);
  TestClock clock(1700000000);
  EXPECT_FALSE(theApp->StartUp());
  // The real functions are put back at once, before anything else can use the double.
  SetGdiplusFunctions(previous);
  const std::string errors = ReadFile(ErrorFile());
  // The error file puts a blank after every stamp.
  EXPECT_NE(errors.find(ToUtf8(TimeStamp() + L" Error in TheApp::InitInstance(): ")), std::string::npos) << errors;
  EXPECT_NE(errors.find("!m_GDIpInitializer.IsInitialized()"), std::string::npos);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_NE(boxes_[0].text.find(L"!m_GDIpInitializer.IsInitialized()"), std::wstring::npos);
  EXPECT_EQ(TheTemplates(), nullptr);
  EXPECT_TRUE(EndsWith(Records(ActivityFile()).back(), StopRecord()));
}

// A task posted from a worker thread while a dialog is open: the counter
// is read when the dialog ends.
TEST_F(StartupTest, ATaskPostedFromAWorkerThreadRunsWhileADialogIsOpen) {
  ASSERT_TRUE(theApp->StartUp());
  MainFrame* main = theApp->Main();
  OpenDoc()->Std().SetModified(false);
  ASSERT_TRUE(OpenDoc()->FileClose());
  std::atomic<int> runs{0};
  // The handler counts each run of the posted tasks.
  main->Target().OnCommand(Platform::ID_RUN_GUI_TASKS, [&runs] { ++runs; });
  const std::function<void()> dialogs[] = {
      [main] {
        CAboutDlg about(main);
        about.DoModal();
      },
      [] { AppMessageBox(L"a message", L"caption", wxOK); },
  };
  // Without the double, the message box is a real dialog, so the driver meets it.
  SetMessageBoxFunction(nullptr);
  for (const auto& openDialog : dialogs) {
    runs = 0;
    int runsAtClose = -1;
    TestSupport::ModalDriver driver([&](wxDialog& dialog) {
      // The worker posts and is joined before the CallAfter, so the task is queued ahead of it.
      std::thread worker([] { Shell().PostRunGuiTasks(); });
      worker.join();
      // Queued after the task: it ends the dialog once the task has run.
      wxTheApp->CallAfter([&runs, &runsAtClose, &dialog] {
        runsAtClose = runs;
        if (dialog.IsModal()) dialog.EndModal(wxID_OK);
        else Platform::EndNativeDialog(dialog, true);
      });
    });
    openDialog();
    EXPECT_TRUE(driver.Acted());
    // Exactly one run had happened before the dialog closed, so the task ran inside the dialog's
    // own loop.
    EXPECT_EQ(runsAtClose, 1);
  }
  main->Target().RemoveCommand(Platform::ID_RUN_GUI_TASKS);
}

// Before StartUp and after Shutdown, IMFC throws. In between it returns the templates, and a
// failed toolkit check goes to the error log without a box.
TEST_F(StartupTest, AToolkitAssertionIsRecordedAndTheProgramGoesOn_TheApplicationPartsFailOutsideTheirLife) {
  try {
    theApp->GetF()->IMFC();
    ADD_FAILURE() << "no failure before start-up";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("Derefering null pointer!"), std::string::npos) << e.what();
  }
  ASSERT_TRUE(theApp->StartUp());
  EXPECT_NE(theApp->GetF()->IMFC().get(), nullptr);
  EXPECT_EQ(theApp->GetF()->IMFC().get(), TheTemplates());
  {
    TestSupport::LogCapture errors(ErrorLog);
    // The check fails with this message, which must then show in the captured error log.
    wxFAIL_MSG("a toolkit check that failed");
    EXPECT_NE(errors.Text().find(L"a toolkit check that failed"), std::wstring::npos);
  }
  EXPECT_TRUE(boxes_.empty());
  Shutdown();
  EXPECT_THROW(theApp->GetF()->IMFC(), std::exception);
}

TEST_F(StartupTest, AFileDroppedOnTheMainFrameOpensAsFileOpenOpensIt) {
  const std::wstring path = WriteDocFile("dropped.qzid", false);
  ASSERT_TRUE(theApp->StartUp());
  QziDoc* fresh = OpenDoc();
  fresh->Std().SetModified(false);
  ASSERT_TRUE(fresh->FileClose());
  // The event owns the array.
  auto* files = new wxString[1]{path};
  wxDropFilesEvent drop(wxEVT_DROP_FILES, 1, files);
  drop.SetEventObject(theApp->Main());
  theApp->Main()->HandleWindowEvent(drop);
  PumpEvents();
  ASSERT_NE(OpenDoc(), nullptr);
  EXPECT_EQ(OpenDoc()->GetFilename().ToStdWstring(), path);
  // The dropped file opens with the same template as a file opened through File Open.
  EXPECT_EQ(OpenDoc()->GetDocumentTemplate(), TheTemplates()->TplOpt());
}

// A document opened at start-up joins the recent files. After Shutdown and a start without a
// document, the history read back from the profile lists it first, with room for 16. Graphics are
// set up once during the run and undone at its end.
TEST_F(StartupTest, TheRecentFilesAreKeptInTheProfileAcrossRuns_AndGraphicsEndWithTheRun) {
  const std::wstring path = WriteDocFile("recent.qzid", false);
  SetApplicationArguments({L"-nologo", path});
  ASSERT_TRUE(theApp->StartUp());
  EXPECT_EQ(GdipInitializer::InitializeCount(), 1);
  Shutdown();
  EXPECT_EQ(GdipInitializer::InitializeCount(), 0);
  SetApplicationArguments({L"-nologo"});
  ASSERT_TRUE(theApp->StartUp());
  wxFileHistory* history = theApp->DocManager()->GetFileHistory();
  ASSERT_NE(history, nullptr);
  ASSERT_GE(history->GetCount(), 1u);
  EXPECT_EQ(history->GetHistoryFile(0).ToStdWstring(), path);
  EXPECT_EQ(history->GetMaxFiles(), 16u);
}

TEST_F(StartupTest, BeforeTheMainFrameExistsNothingIsQueued) {
  AppShell shell;
  // Events left from before are handled first, so they do not count.
  PumpEvents();
  // With no main frame yet, posting must queue nothing.
  shell.PostRunGuiTasks();
  EXPECT_FALSE(wxTheApp->HasPendingEvents());
  EXPECT_FALSE(shell.HasMainWindow());
}

}  // namespace
