#include "app/MainFrame.h"

#include <wx/app.h>
#include <wx/artprov.h>
#include <wx/dcmemory.h>
#include <wx/icon.h>
#include <wx/toolbar.h>

#include "app/AppMessageBox.h"
#include "app/MainStatusBar.h"
#include "document/gui/DocTemplates.h"
#include "document/QziDocF.h"
#include "document/QziDocIStd.h"
#include "document/gui/QziDoc.h"
#include "foundation/catalogue/Dictionary.h"
#include "foundation/catalogue/Tokens.h"
#include "network/schedule/Alarms.h"
#include "platform/gui/CommandIds.h"
#include "platform/gui/ResourceIds.h"
#include "platform/gui/StringResources.h"

namespace PardeloStravon {
namespace {

// Toolbar 128: 0 stands for a separator.
struct ToolButton {
  int id;
  const char* art;
};
const ToolButton toolbar128[] = {
    {Platform::ID_FILE_NEW, wxART_NEW},
    {Platform::ID_FILE_OPEN, wxART_FILE_OPEN},
    {Platform::ID_FILE_SAVE, wxART_FILE_SAVE},
    {0, nullptr},
    {Platform::ID_EDIT_CUT, wxART_CUT},
    {Platform::ID_EDIT_COPY, wxART_COPY},
    {Platform::ID_EDIT_PASTE, wxART_PASTE},
    {0, nullptr},
    {Platform::ID_FILE_PRINT_DIRECT, wxART_PRINT},
    {Platform::ID_APP_ABOUT, wxART_HELP},
};

// A string resource's lines: the status prompt, then the tool tip.
std::wstring ResourceLine(int id, int line) {
  std::wstring text = Platform::LoadStringResource(id).value_or(L"");
  for (; line > 0; --line) {
    const auto cut = text.find(L'\n');
    if (cut == std::wstring::npos) return L"";
    text.erase(0, cut + 1);
  }
  return text.substr(0, text.find(L'\n'));
}

constexpr int IndicatorPeriodMs = 300;

std::wstring AppDisplayName() { return wxTheApp ? wxTheApp->GetAppDisplayName().ToStdWstring() : L""; }
const wchar_t* const ToolBarPane = L"toolbar128";

}  // namespace

wxIcon ProgramIcon() {
  wxBitmap bitmap(32, 32, 24);
  {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(wxColour(20, 70, 140)));
    dc.Clear();
    dc.SetPen(wxPen(wxColour(250, 250, 250), 4));
    // A "V" over a line, the monitor's curve.
    dc.DrawLine(7, 6, 16, 25);
    dc.DrawLine(16, 25, 25, 6);
    dc.SetPen(wxPen(wxColour(120, 210, 120), 2));
    dc.DrawLine(2, 29, 30, 29);
  }
  wxIcon icon;
  icon.CopyFromBitmap(bitmap);
  return icon;
}

MainFrame::MainFrame(wxDocManager* manager)
    : MainFrameBase(manager, DictText(CTW_MAIN_FRAME_TITLE)),
      docks_(ToolBarPane, [this](wxAuiPaneInfo& pane) { FitToolBarTo(pane); }),
      timer_(this) {
  SetIcon(ProgramIcon());
  CreateBars();
  Bind(wxEVT_CLOSE_WINDOW, &MainFrame::OnClose, this);
  Bind(wxEVT_TIMER, &MainFrame::OnTimer, this);
  timer_.Start(IndicatorPeriodMs);
  SetAllText();
  // A size given as the client's keeps the toolkit from holding the first
  // showing back until the window manager reports its frame: held back,
  // the window was laid out once at 2 x 1 pixels when it came up, which
  // the menu bar answered with a critical warning on standard error.
  SetClientSize(GetClientSize());
}

MainFrame::~MainFrame() {
  Closing();
  docks_.UnInit();
}

void MainFrame::CreateBars() {
  toolBar_ = new wxToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                           wxTB_FLAT | wxTB_HORIZONTAL | wxTB_NODIVIDER);
  wxToolBar* bar = toolBar_;
  for (const ToolButton& b : toolbar128) {
    if (b.id == 0) {
      bar->AddSeparator();
      continue;
    }
    bar->AddTool(Platform::ToWxId(b.id), wxString(), wxArtProvider::GetBitmap(b.art, wxART_TOOLBAR, wxSize(16, 16)),
                 ResourceLine(b.id, 1));
    // The toolkit shows the long help through DoGiveHelp.
    bar->SetToolLongHelp(Platform::ToWxId(b.id), ResourceLine(b.id, 0));
  }
  bar->Realize();
  statusBar_ = static_cast<MainStatusBar*>(CreateStatusBar(4));

  docks_.SetManagedWindow(this);
  docks_.AddPane(GetClientWindow(), wxAuiPaneInfo().Name(L"client").CenterPane().PaneBorder(false));
  // No fixed sizes: a floating window takes the size of the buttons, and
  // every drop gives the pane the size of its orientation.
  docks_.AddPane(bar, wxAuiPaneInfo()
                          .Name(ToolBarPane)
                          .ToolbarPane()
                          .Gripper()
                          .Top()
                          .LeftDockable()
                          .RightDockable()
                          .TopDockable()
                          .BottomDockable()
                          .Floatable()
                          .CloseButton(false)
                          .BestSize(bar->GetBestSize()));
  docks_.Update();
}

bool MainFrame::ToolBarShown() const { return toolBar_ && toolBarShown_; }

void MainFrame::ShowToolBar(bool show) {
  if (!toolBar_) return;
  wxAuiPaneInfo& pane = docks_.GetPane(toolBar_);
  // Shown again, a bar that floated comes back where it started.
  if (show && pane.IsFloating()) {
    PlaceToolBar(wxAUI_DOCK_TOP);
    return;
  }
  toolBarShown_ = show;
  pane.Show(show);
  docks_.Update();
}

void MainFrame::PlaceToolBar(int side) {
  if (!toolBar_) return;
  wxAuiPaneInfo& pane = docks_.GetPane(toolBar_);
  if (side == wxAUI_DOCK_NONE) {
    const wxPoint at = ClientToScreen(wxPoint(GetClientSize().x / 3, GetClientSize().y / 3));
    pane.Float().FloatingPosition(at);
  } else {
    pane.Dock().Direction(side).Layer(10).Row(0).Position(0);
  }
  toolBarShown_ = true;
  pane.Show();
  FitToolBarTo(pane);
  docks_.Update();
}

bool MainFrame::OrientToolBar(bool upright) {
  if (toolBar_->HasFlag(wxTB_VERTICAL) == upright) return false;
  const long style = toolBar_->GetWindowStyleFlag() & ~(wxTB_VERTICAL | wxTB_HORIZONTAL);
  toolBar_->SetWindowStyleFlag(style | (upright ? wxTB_VERTICAL : wxTB_HORIZONTAL));
  toolBar_->Realize();
  // The toolkit keeps the size of the other orientation until told.
  toolBar_->InvalidateBestSize();
  toolBar_->SetMinSize(wxDefaultSize);
  toolBar_->SetSize(toolBar_->GetBestSize());
  return true;
}

void MainFrame::FitToolBarTo(wxAuiPaneInfo& pane) {
  const bool upright = pane.IsDocked() && (pane.dock_direction == wxAUI_DOCK_LEFT || pane.dock_direction == wxAUI_DOCK_RIGHT);
  OrientToolBar(upright);
  // The gripper stands across the bar, above an upright one.
  pane.GripperTop(upright);
  pane.BestSize(toolBar_->GetBestSize());
  // A floating window of the size of one row of buttons.
  if (pane.IsFloating()) pane.FloatingSize(wxDefaultSize);
}

wxStatusBar* MainFrame::OnCreateStatusBar(int, long, wxWindowID, const wxString&) {
  return new MainStatusBar(this);
}

void MainFrame::SetAllText() {
  if (TheAppIMFC* templates = TheTemplates()) templates->SetTemplateStrings();
  RefreshBarTexts();
  if (!IsMainWindow()) return;
  TranslateMenu();
}

void MainFrame::RefreshBarTexts() {
  frameTitle_ = DictText(CTW_MAIN_FRAME_TITLE);
  UpdateCaption();
  if (statusBar_)
    statusBar_->SetTexts(DictText(CTW_STB_READY), DictText(CTW_STB_CAP), DictText(CTW_STB_NUM),
                         DictText(CTW_STB_SCRL));
}

void MainFrame::UpdateCaption() {
  std::wstring caption = frameTitle_;
  TheAppIMFC* templates = TheTemplates();
  if (QziDoc* doc = templates ? templates->OpenDocument() : nullptr) caption += L" - " + doc->GetTitle().ToStdWstring();
  if (GetTitle() != caption) SetTitle(caption);
}

bool MainFrame::Show(bool show) {
  // Shown at once, the frame must not be seen under the bare title for the
  // moment until the indicator timer sets the caption.
  if (show) UpdateCaption();
  return MainFrameBase::Show(show);
}

void MainFrame::DoGiveHelp(const wxString& text, bool show) {
  if (statusBar_) statusBar_->ShowPrompt(show ? text.ToStdWstring() : std::wstring());
}

void MainFrame::OnTimer(wxTimerEvent&) {
  if (statusBar_) {
    statusBar_->UpdateIndicators();
    // A blackout must be seen with the status view closed or behind a tab.
    TheAppIMFC* templates = TheTemplates();
    QziDoc* doc = templates ? templates->OpenDocument() : nullptr;
    QziDocF* content = doc ? doc->GetF().get() : nullptr;
    QziDocIStd* std = content ? content->GetIStd().get() : nullptr;
    const bool blackout = std && BlackoutAlarmStands(std->NetOpt());
    statusBar_->ShowBlackout(blackout ? DictText(CTW_Net_Blackout_Raised) : std::wstring());
  }
  UpdateCaption();
  KeepKeysWithTheFrame();
}

void MainFrame::OnClose(wxCloseEvent& event) {
  TheAppIMFC* templates = TheTemplates();
  if (QziDoc* doc = templates ? templates->OpenDocument() : nullptr) {
    if (event.CanVeto()) {
      // The close button (or the window manager's key) with a document
      // open ends the plant's supervision: said first, and only a clear
      // yes goes on. Then what File Close and File Exit do: the document's
      // own questions, and the end only once it closed.
      if (!closingByCommand_ && AppMessageBox(DictText(CTW_Close_Ends_Supervision), AppDisplayName(),
                                              wxOK | wxCANCEL | wxCANCEL_DEFAULT | wxICON_WARNING) != wxOK) {
        event.Veto();
        return;
      }
      if (!doc->FileClose()) {
        event.Veto();
        return;
      }
    } else {
      // The session ends: the document goes without questions.
      doc->CloseUnattended();
    }
  }
  Closing();
  timer_.Stop();
  Destroy();
}

void MainFrame::CloseByCommand() {
  closingByCommand_ = true;
  Close();
  closingByCommand_ = false;
}

void MainFrame::Closing() {
  if (!onClosing_) return;
  auto told = std::move(onClosing_);
  onClosing_ = nullptr;
  told();
}

}  // namespace PardeloStravon
