/*
 * Carries the shell's requests to the toolkit: queued GUI-task commands to the main frame, message
 * boxes, the bell, the busy cursor and text refreshes. The post target is the one shared state;
 * every read and write of it holds postMutex, so posting may come from any thread.
 */
#include "document/gui/WindowShell.h"

#include <wx/app.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <mutex>

#include "document/gui/ApplicationName.h"
#include "document/gui/DocTemplates.h"
#include "document/gui/MainFrameBase.h"
#include "platform/gui/CommandIds.h"
#include "platform/gui/ProgramIds.h"

namespace PardeloStravon {
namespace {

std::mutex postMutex;
wxEvtHandler* postTarget = nullptr;

}  // namespace

// Null clears the target; posts made after that are dropped.
void SetPostTarget(wxEvtHandler* mainFrame) {
  std::lock_guard<std::mutex> lock(postMutex);
  postTarget = mainFrame;
}

bool WindowShell::HasMainWindow() const {
  std::lock_guard<std::mutex> lock(postMutex);
  return postTarget != nullptr;
}

void WindowShell::PostRunGuiTasks() {
  std::lock_guard<std::mutex> lock(postMutex);
  // The lock spans both the check and the queueing, so the target cannot be cleared between them.
  if (postTarget)
    wxQueueEvent(postTarget, new wxCommandEvent(wxEVT_MENU, Platform::ToWxId(Platform::ID_RUN_GUI_TASKS)));
}

void WindowShell::ApplyAppStrings() {
  SetApplicationName();
  if (TheAppIMFC* templates = TheTemplates()) templates->SetTemplateStrings();
  if (MainFrameBase* main = TheMainFrame()) main->RefreshBarTexts();
}

void WindowShell::ShowMessageBox(const std::wstring& text) {
  wxMessageBox(text, wxTheApp ? wxTheApp->GetAppDisplayName() : wxString(), wxOK, nullptr);
}

// The toolkit has one sound for every kind.
void WindowShell::Beep(BeepKind) { wxBell(); }

void WindowShell::BeginWaitCursor() { wxBeginBusyCursor(); }
void WindowShell::EndWaitCursor() { wxEndBusyCursor(); }

void WindowShell::RefreshAllText() {
  if (MainFrameBase* main = TheMainFrame()) main->RefreshAllText();
}

}  // namespace PardeloStravon
