#include "app/TheApp.h"

#include <wx/dialog.h>
#include <wx/filename.h>
#include <wx/fileconf.h>
#include <wx/modalhook.h>
#include <wx/filehistory.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <chrono>
#include <csignal>

#include "app/AppMessageBox.h"
#include "app/AppTexts.h"
#include "app/AppViewClasses.h"
#include "app/CCommandLineInfoEx.h"
#include "app/CSplash.h"
#include "app/CommandLinePrint.h"
#include "app/StandardError.h"
#include "app/LogProfile.h"
#include "app/ProfileFile.h"
#include "app/MainFrame.h"
#include "app/ToolkitLog.h"
#include "document/ShellServices.h"
#include "document/gui/CommandDialogs.h"
#include "document/gui/DocTemplates.h"
#include "document/gui/QziDoc.h"
#include "document/gui/QziDocManager.h"
#include "foundation/catalogue/Dictionary.h"
#include "foundation/catalogue/FilledText.h"
#include "foundation/catalogue/LoadResources.h"
#include "foundation/catalogue/Tokens.h"
#include "foundation/core/Clock.h"
#include "foundation/core/LogChannel.h"
#include "foundation/core/LogFiles.h"
#include "foundation/core/Paths.h"
#include "foundation/core/TextConv.h"
#include "foundation/core/TimeStamp.h"
#include "platform/ExitWatchdog.h"
#include "platform/HeldSignals.h"
#include "platform/gui/DisplayLoss.h"
#include "platform/gui/NativeDialog.h"

namespace PardeloStravon {

TheApp* theApp = nullptr;

// The modal dialogs open now, native ones included, innermost last. Once
// the program is ending, a dialog that would open is answered with Cancel
// at once.
struct TheApp::OpenDialogs : wxModalDialogHook {
  std::vector<wxDialog*> open;
  bool refuse = false;
  OpenDialogs() { Register(); }
  ~OpenDialogs() override { Unregister(); }
  int Enter(wxDialog* dialog) override {
    if (refuse) return wxID_CANCEL;
    open.push_back(dialog);
    return wxID_NONE;
  }
  void Exit(wxDialog* dialog) override { std::erase(open, dialog); }
};

namespace {

constexpr int SplashBitmap = 151;
constexpr unsigned SplashMinimumMs = 2000;
constexpr int RecentFileCount = 16;
// How often the logs look whether a count of repeated records is due.
constexpr int LogTickMs = 1000;
// From the end of the main loop to the end of the process at the latest.
constexpr std::chrono::seconds ExitGrace{90};
// How often an ending program looks whether its dialogs' loops have ended.
constexpr int EndingTurnMs = 50;
constexpr int EndingSignals[] = {SIGTERM, SIGINT, SIGHUP};
// How long a start waits for a monitor that holds the lock to end: a
// linked one takes a few seconds to let its line go.
constexpr std::chrono::seconds EndingMonitorPatience{10};
// Once the holder says it is ending: it is gone within its exit grace of
// its loop's end, and a machine loaded twice over can take that long.
constexpr std::chrono::seconds SaidEndingMonitorPatience{ExitGrace + std::chrono::seconds(30)};

std::wstring& ProgramFolderOverride() {
  static std::wstring folder;
  return folder;
}

// An unattended monitor never stops at a dialog: the assertion is recorded
// and the program goes on.
void RecordAssertion(const wxString& file, int line, const wxString& func, const wxString& cond,
                     const wxString& msg) {
  ErrorLog << (TimeStamp() + L" Assertion failed in " + func.ToStdWstring() + L": " + cond.ToStdWstring() + L" " +
               msg.ToStdWstring() + L" (" + file.ToStdWstring() + L":" + std::to_wstring(line) + L")\n");
}

// One line on standard error, named after the program as the user called it.
void WriteStandardError(const std::wstring& line) {
  std::wstring name = wxTheApp && wxTheApp->argc > 0 ? wxFileName(wxTheApp->argv[0]).GetFullName().ToStdWstring()
                                                      : std::wstring();
  if (name.empty()) name = ProductCode;
  WriteStandardErrorLine(name + L": " + line);
}

}  // namespace

TheApp::TheApp() : openDialogs_(new OpenDialogs) {
  theApp = this;
  SetAppName(ApplicationBaseName);
  SetVendorName(RegistryKey);
  SetAppDisplayName(ApplicationBaseName);
}

TheApp::~TheApp() {
  if (theApp == this) theApp = nullptr;
}

void TheApp::OverrideProgramFolder(const std::wstring& folder) { ProgramFolderOverride() = folder; }

bool TheApp::OnInit() {
  ToolkitLogInBoxes();
  SetApplicationArguments(ProgramArguments(argc, argv));
  // A print run has ended in start-up; OnRun hands its status on.
  return StartUp() || printStatus_.has_value();
}

int TheApp::OnRun() {
  const int status = printStatus_ ? *printStatus_ : wxApp::OnRun();
  // No window is left to show a box of the toolkit in (a profile that
  // cannot be written, say): what it says now goes to the error file.
  ToolkitLogToErrorFileUntilTheEnd();
  // Past its main loop the program only closes what is still open (a
  // document's close waits for its line at most a minute): whatever blocks
  // longer must not keep it alive, unattended and refusing the next start.
  Platform::ArmExitWatchdog(ExitGrace, status, ToUtf8(ApplicationBaseName));
  return status;
}

bool TheApp::StartUp() {
  wxSetAssertHandler(RecordAssertion);
  CCommandLineInfoEx cmdInfo;
  cmdInfo.Parse(ApplicationArguments());
  // Nobody sits at the screen of a print run: a box becomes a line on
  // standard error, which keeps nothing else.
  std::optional<UnattendedOutput> unattended;
  if (IsPrintRun(cmdInfo)) unattended.emplace();
  try {
    if (InitInstance()) {
      running_ = true;
      return true;
    }
    return false;
  } catch (const std::exception& e) {
    RecordInitError(ToWide(e.what()), true);
  } catch (...) {
    RecordInitError(L"unspecified", false);
  }
  return Fail();
}

void TheApp::RecordInitError(const std::wstring& what, bool standard) {
  ErrorLog << (TimeStamp() + (standard ? L"" : L" ") + InitErrorText + what + L"\n");
  AppMessageBox(InitErrorText + what, GetAppDisplayName().ToStdWstring(), wxOK | wxICON_ERROR);
}

bool TheApp::Fail() {
  if (main_) {
    MainFrame* main = main_;
    main_ = nullptr;
    main->SetOnClosing(nullptr);
    shell_.SetMainWindow(false);
    main->Destroy();
  }
  ExitInstance();
  return false;
}

bool TheApp::CheckSingleInstance() {
  if (!anotherInstance_) {
    // A lock in the user's home: one instance per user. It is held as long
    // as the process lives.
    instanceLockPath_ = wxGetHomeDir().ToStdWstring() + L"/" + SingleInstanceName;
    instance_ = std::make_unique<Platform::InstanceLock>(ToUtf8(instanceLockPath_), EndingMonitorPatience,
                                                         &Platform::EndingSignalHeld, SaidEndingMonitorPatience);
    anotherInstance_ = instance_->Outcome() == Platform::InstanceLock::State::HeldByAnother;
  }
  return *anotherInstance_;
}

std::wstring TheApp::InstanceLockFailure() const {
  if (!instance_ || instance_->Outcome() != Platform::InstanceLock::State::Failed) return {};
  return instanceLockPath_ + L": " + ToWide(instance_->Cause());
}

bool TheApp::InitInstance() {
  // Steps 1, 3 and 4 (common controls, OLE, control containment) have
  // nothing to do here.
  // A run ended by a signal before does not refuse this one's dialogs.
  openDialogs_->refuse = false;
  CCommandLineInfoEx cmdInfo;
  cmdInfo.Parse(ApplicationArguments());
  // A signal ends the run with its stop line from every stage on, boxes of
  // the start-up included: it is handled wherever the toolkit next takes
  // events, and the start-up goes on to its end or its failure; a print
  // run prints first. One held since the program began is delivered once
  // the lock is settled: while it is held, a start waiting for an ending
  // monitor stops waiting.
  for (int signal : EndingSignals) SetSignalHandler(signal, &TheApp::OnSignal);
  const bool another = CheckSingleInstance();
  Platform::ReleaseEndingSignals();
  if (another) {
    AppMessageBox(AnotherInstanceText, ProductCode, wxOK | wxICON_ERROR);
    return Fail();
  }
  if (const std::wstring failure = InstanceLockFailure(); !failure.empty()) {
    // Without the lock a second monitor could start beside this one. The
    // tables are not loaded yet: the text is taken from them if they load.
    const std::wstring folder = ProgramFolderOverride().empty() ? ProgramFolder() : ProgramFolderOverride();
    const std::wstring head =
        LoadResources(PathUp(folder, 0)).empty() ? DictText(CTW_Instance_Lock_Failed) : InstanceLockFailedText;
    WriteStandardError(head + L" " + failure);
    AppMessageBox(head + L"\n\n" + failure, ProductCode, wxOK | wxICON_ERROR);
    return Fail();
  }

  // The profile in the user's home, with the recent files.
  OpenedProfile profile = OpenProfile(ApplicationBaseName, RegistryKey);
  profile_ = std::move(profile.config);
  manager_ = new QziDocManager;
  manager_->FileHistoryLoad(*profile_);

  const std::wstring programPath = ProgramPath();
  const std::wstring folder = ProgramFolderOverride().empty() ? ProgramFolder() : ProgramFolderOverride();

  const LogSizeSetting logSize = LogSizeLimitFromProfile(*profile_);
  logs_ = std::make_unique<LogFiles>();
  logs_->SetSizeLimit(logSize.bytes);
  logs_->RedirectErrorAndActivity(folder);
  ActivityLog << (L"\n" + TimeStamp() + L" " + StartLineText + L" " + programPath + L"\n");
  logs_->RedirectSerComm(folder);
  // The display lost under a running monitor ends it its own way: the cause
  // in the error log, the stop line last.
  Platform::EndOnDisplayLoss([this](const std::string& display) { EndWithoutDisplay(FromUtf8(display)); }, 1);
  if (!logSize.error.empty()) ErrorLog << logSize.error;
  // A count of repeated records is written at its minute's end, also when
  // no further record comes.
  logTick_ = std::make_unique<wxTimer>();
  logTick_->Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
    if (logs_) logs_->Tick();
  });
  logTick_->Start(LogTickMs);

  SetBeforeMessageBox([this] {
    if (splash_) splash_->CloseNow();
    // From a terminal the user reads why the document did not open while
    // its box waits, not once it is answered.
    if (openingCommandLineDocument_) WriteOpenFailure();
  });
  CSplash::Start(SplashBitmap, SplashMinimumMs, 0, &splash_, [this] { return shell_.HasMainWindow(); });

  const std::wstring failure = LoadResources(PathUp(folder, 0));
  if (!failure.empty()) {
    AppMessageBox(failure, ApplicationBaseName, wxOK | wxICON_WARNING);
    return Fail();
  }
  // Said once the user's language is known.
  if (const std::wstring record = ProfileDamageRecord(profile); !record.empty()) ErrorLog << record;
  if (instance_ && !instance_->IgnoredNameHolder().empty())
    ErrorLog << (TimeStamp() + L" Error in TheApp::InitInstance(): " +
                 FilledText(CTW_Instance_Name_Held_By_Other, {FromUtf8(instance_->IgnoredNameHolder())}) + L"\n");

  InstallShellServices(&shell_);
  InstallViewServices(&views_);
  InstallCommandDialogs(&dialogs_);
  pF_.reset();
  pF_.reset(new TheAppF(this, manager_, ApplicationViewClasses()));

  main_ = new MainFrame(manager_);
  main_->SetOnClosing([this] {
    SayEnding();
    shell_.SetMainWindow(false);
    main_ = nullptr;
    // The program ends with its main window, whatever else is still open.
    ExitMainLoop();
  });
  AddApplicationCommands(manager_);
  // The recent files of the profile show in the menu of no document too.
  manager_->RefreshRecentMenus();
  main_->BecomeMainWindow();
  shell_.SetMainWindow(true);
  main_->DragAcceptFiles(true);
  main_->Bind(wxEVT_DROP_FILES, &TheApp::OnDropFiles, this);

  if (IsPrintRun(cmdInfo)) {
    // The framework's print switches: the main window stays hidden, the
    // first view prints, and the run ends as a failed start-up does.
    printing_ = true;
    printSignalled_ = false;
    printStatus_ = RunCommandLinePrint(*pF_->IMFC(), cmdInfo, [this] {
      // A signal that came is handled here, not only where the toolkit
      // next takes events.
      CheckSignal();
      return printSignalled_;
    });
    printing_ = false;
    return Fail();
  }
  if (cmdInfo.FileName().empty()) {
    // A new document that cannot be made does not end start-up.
    pF_->IMFC()->FileNew();
  } else {
    LastOpenFailure().clear();
    openingCommandLineDocument_ = true;
    const bool opened = pF_->IMFC()->OpenDocumentFile(cmdInfo.FileName());
    openingCommandLineDocument_ = false;
    if (!opened) {
      // From a terminal the user reads the cause there too (when no box
      // came up to write it before).
      WriteOpenFailure();
      return Fail();
    }
  }

  main_->Show();
  // Bare X servers without a window manager keep the frame's own size.
  main_->Maximize();
  main_->Update();

  if (Now() < ClockCheckBoundary)
    AppMessageBox(DictText(CTW_PLS_CHK_DATE), GetAppDisplayName().ToStdWstring(), wxOK | wxICON_WARNING);
  return true;
}

void TheApp::EndWithoutDisplay(const std::wstring& display) {
  // Nothing may touch a window any more: the toolkit's calls on a lost
  // display crash (a cursor, say), so the document is not closed through
  // its windows. What reached the recording files stays there; the logs
  // get the cause and the stop line, and the process ends at once.
  Platform::ArmExitWatchdog(ExitGrace, 1, ToUtf8(ApplicationBaseName));
  SayEnding();
  try {
    const std::wstring record =
        TimeStamp() + L" Error in TheApp::Run(): " + FilledText(CTW_Display_Lost, {display}) + L"\n";
    if (!logs_) {
      ErrorLog << record;
      return;
    }
    WriteStopLineAndCloseLogs(record);
  } catch (...) {
    // The process ends in any case; the files hold what was written.
  }
}

void TheApp::WriteStopLineAndCloseLogs(const std::wstring& lastError) {
  if (manager_ && profile_) {
    manager_->FileHistorySave(*profile_);
    profile_->Flush();
  }
  const std::wstring stopLine = L"\n" + TimeStamp() + L" " + StopLineText + L"\n";
  if (!logs_) {
    ErrorLog << lastError;
    ActivityLog << stopLine;
    return;
  }
  // The worker threads may still be writing (an ending without a display):
  // each file ends with its last record, put there under its channel's
  // lock as the channel leaves the file; counts of repeated records still
  // pending are written when the files close.
  logs_->CloseWith(lastError, stopLine);
  logTick_.reset();
  logs_.reset();
}

void TheApp::WriteOpenFailure() {
  if (LastOpenFailure().empty() || openFailureWritten_) return;
  WriteStandardError(LastOpenFailure());
  openFailureWritten_ = true;
}

void TheApp::SayEnding() {
  if (instance_) instance_->MarkEnding();
}

int TheApp::ExitInstance() {
  for (int signal : EndingSignals) SetSignalHandler(signal, SIG_DFL);
  SayEnding();
  running_ = false;
  endTimer_.reset();
  pF_.reset();
  WriteStopLineAndCloseLogs();
  InstallCommandDialogs(nullptr);
  InstallViewServices(nullptr);
  InstallShellServices(nullptr);
  SetBeforeMessageBox(nullptr);
  if (splash_) delete splash_;
  // Closed frames still hold the manager until they are deleted.
  DeletePendingObjects();
  delete manager_;
  manager_ = nullptr;
  profile_.reset();
  return 0;
}

int TheApp::OnExit() {
  if (running_) ExitInstance();
  return wxApp::OnExit();
}

bool TheApp::OnExceptionInMainLoop() {
  try {
    throw;
  } catch (const std::exception& e) {
    ErrorLog << (TimeStamp() + RunErrorText + ToWide(e.what()) + L"\n");
  } catch (...) {
    ErrorLog << (TimeStamp() + L" " + RunUnspecifiedText + L"\n");
  }
  wxBell();
  return true;
}

void TheApp::OnUnhandledException() {
  ErrorLog << (TimeStamp() + L" " + RunUnspecifiedText + L"\n");
}

void TheApp::OnDropFiles(wxDropFilesEvent& event) {
  TheAppIMFC* templates = pF_.get() ? pF_->IMFC().get() : nullptr;
  if (!templates) return;
  for (int i = 0; i < event.GetNumberOfFiles(); ++i) templates->OpenDocumentFile(event.GetFiles()[i].ToStdWstring());
}

void TheApp::OnSignal(int) {
  if (!theApp) return;
  if (theApp->printing_) {
    theApp->printSignalled_ = true;
    return;
  }
  theApp->EndUnattended();
}

void TheApp::EndUnattended() {
  // A start made now waits for this one to let go, however long it takes.
  SayEnding();
  openDialogs_->refuse = true;
  if (!endTimer_) {
    endTimer_ = std::make_unique<wxTimer>();
    endTimer_->Bind(wxEVT_TIMER, [this](wxTimerEvent&) { FinishEnding(); });
  }
  FinishEnding();
}

void TheApp::EndInnermostDialog() {
  // Only the innermost modal loop can end now; the next one in turn.
  if (!openDialogs_->open.empty()) {
    wxDialog* dialog = openDialogs_->open.back();
    if (dialog->IsModal())
      dialog->EndModal(wxID_CANCEL);
    else
      Platform::EndNativeDialog(*dialog, false);
  }
  Platform::CancelNativeDialogs();
}

void TheApp::FinishEnding() {
  // A dialog's loop ends once the toolkit is back in it, and start-up goes
  // on to its end or its failure: look again shortly, on a timer, since
  // asking again from the idle processing would keep the toolkit there.
  if (!openDialogs_->open.empty() || !running_) {
    EndInnermostDialog();
    endTimer_->StartOnce(EndingTurnMs);
    return;
  }
  // An open document closes without questions, then the loop ends. Its
  // window goes first: while the line is let go, nothing on the screen
  // must look like a monitor still running (a start waiting for this one
  // shows nothing either).
  if (main_) {
    main_->Hide();
    main_->Close(true);
  }
  else
    ExitMainLoop();
}

}  // namespace PardeloStravon
