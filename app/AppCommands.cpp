/*
 * Registers the application's own commands on the application target: About, File New and Open,
 * page setup, the two help entries, Exit and sixteen recent-file entries. Each handler looks up
 * the main frame or the templates only when it runs, and New, Open and the recent entries do
 * nothing while no templates exist. The recent-file handlers share the document manager's file
 * history and keep it in step with what could be opened.
 */
#include "app/AppCommands.h"

#include <wx/docview.h>
#include <wx/filehistory.h>
#include <wx/printdlg.h>

#include "app/CAboutDlg.h"
#include "app/MainFrame.h"
#include "document/gui/DocTemplates.h"
#include "document/gui/Launchers.h"
#include "document/gui/MainFrameBase.h"
#include "document/gui/QziDocManager.h"
#include "platform/gui/PageSetup.h"
#include "platform/gui/ProgramIds.h"
#include "platform/gui/ResourceIds.h"

namespace PardeloStravon {

void AddApplicationCommands(wxDocManager* manager) {
  using namespace Platform;
  CommandTarget& app = ApplicationTarget();
  app.OnCommand(ID_APP_ABOUT, [] {
    CAboutDlg about(TheMainFrame());
    about.DoModal();
  });
  app.OnCommand(ID_FILE_NEW, [] {
    if (TheAppIMFC* t = TheTemplates()) t->FileNew();
  });
  app.OnCommand(ID_FILE_OPEN, [] {
    if (TheAppIMFC* t = TheTemplates()) t->FileOpen();
  });
  // The one page setup of the process, which the views print with.
  app.OnCommand(ID_FILE_PRINT_SETUP, [] {
    wxPageSetupDialog dialog(TheMainFrame(), &PageSetupData());
    // Only OK replaces the shared data; a cancelled dialog leaves the earlier setup in place.
    if (dialog.ShowModal() == wxID_OK) PageSetupData() = dialog.GetPageSetupDialogData();
  });
  app.OnCommand(ID_INSTRUMENT_USER_MANUALS, [] { InstrumentUserManual(); });
  app.OnCommand(ID_PROGRAM_HELP, [] { GlaciraMonitorHelp(); });
  // A MainFrame closes through CloseByCommand, which skips the close button's warning; any other
  // main frame gets a plain Close.
  app.OnCommand(ID_APP_EXIT, [] {
    if (auto* main = dynamic_cast<MainFrame*>(TheMainFrame()))
      main->CloseByCommand();
    else if (MainFrameBase* base = TheMainFrame())
      base->Close();
  });
  // The handlers cover ID_FILE_MRU_FILE1 to ID_FILE_MRU_FILE1 + 15, each capturing its own index,
  // so the third handler reads history entry 2.
  for (int i = 0; i < 16; ++i) {
    app.OnCommand(ID_FILE_MRU_FILE1 + i, [manager, i] {
      wxFileHistory* history = manager->GetFileHistory();
      TheAppIMFC* templates = TheTemplates();
      // An index past the current count does nothing, e.g. with two entries the handler for i = 5
      // returns at once.
      if (!history || !templates || static_cast<size_t>(i) >= history->GetCount()) return;
      // One document at a time: the entry stays for later.
      if (templates->OpenDocument()) return;
      const std::wstring path = history->GetHistoryFile(i).ToStdWstring();
      if (templates->OpenDocumentFile(path)) return;
      // A file that cannot be opened leaves the list.
      history->RemoveFileFromHistory(i);
      if (auto* docs = dynamic_cast<QziDocManager*>(manager)) docs->RefreshRecentMenus();
    });
  }
}

}  // namespace PardeloStravon
