#include "document/gui/MainFrameBase.h"

#include <wx/app.h>
#include <wx/aui/auibook.h>
#include <wx/menu.h>
#include <wx/textentry.h>
#include <wx/toolbar.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <regex>
#include <string>

#include "document/gui/ChildFrm.h"
#include "document/gui/DocTemplates.h"
#include "document/gui/MenuLabels.h"
#include "document/gui/MenuResources.h"
#include "document/gui/MenuUi.h"
#include "document/gui/QziDoc.h"
#include "document/gui/QziView.h"
#include "document/gui/WindowShell.h"
#include "foundation/catalogue/Dictionary.h"
#include "foundation/catalogue/Tokens.h"
#include "foundation/core/Assert.h"
#include "platform/gui/CommandIds.h"
#include "platform/gui/ProgramIds.h"
#include "platform/gui/ResourceIds.h"

namespace PardeloStravon {
namespace {

MainFrameBase* theMainFrame = nullptr;

// A system command identifier of a toolkit event, or 0 for the toolkit's own.
int SystemIdOf(int wxId) {
  try {
    const int id = Platform::FromWxId(wxId);
    return id == Platform::ID_RUN_GUI_TASKS || id >= 0x8000 ? id : 0;
  } catch (const Platform::UnmappedId&) {
    return 0;
  }
}

// The keys a text field answers itself.
bool IsEditingKey(int key, bool ctrl, bool alt, bool shift) {
  if (!ctrl || alt || shift) return false;
  if (key >= 'a' && key <= 'z') key -= 'a' - 'A';
  return key == 'A' || key == 'C' || key == 'V' || key == 'X' || key == 'Z';
}

bool IsRecentFile(int id) { return id >= Platform::ID_FILE_MRU_FILE1 && id <= Platform::ID_FILE_MRU_FILE16; }

// The label of a translated item in its menu: each item of a popup answers
// to a letter of its own, or a letter would only move between them.
std::wstring LabelInMenu(const wxMenu* menu, const CommandRoute& route, int id, const std::wstring& text) {
  if (!menu) return WithMnemonic(text, ResourceMenuText(id));
  std::vector<MenuText> items;
  std::optional<std::size_t> self;
  for (const wxMenuItem* item : menu->GetMenuItems()) {
    if (item->IsSeparator()) continue;
    const int sibling = item->IsSubMenu() ? 0 : SystemIdOf(item->GetId());
    std::optional<std::wstring> siblingText;
    if (sibling == id)
      siblingText = text;
    else if (sibling != 0 && !IsRecentFile(sibling))
      siblingText = QueryCommandState(route, sibling).text;
    if (sibling == id) self = items.size();
    // An item without a text of its own keeps its label and its letter.
    items.push_back(siblingText ? MenuText{*siblingText, ResourceMenuText(sibling)}
                                : MenuText{item->GetItemLabel().ToStdWstring(), L""});
  }
  if (!self) return WithMnemonic(text, ResourceMenuText(id));
  return DistinctMnemonics(items)[*self];
}

// The popup whose item the update-UI event asks about: the toolkit names
// the popup, its frame or neither, by the way it was asked.
const wxMenu* MenuOfEvent(const wxEvent& event) {
  if (auto* menu = dynamic_cast<const wxMenu*>(event.GetEventObject())) return menu;
  auto* frame = dynamic_cast<wxFrame*>(event.GetEventObject());
  if (!frame) frame = theMainFrame;
  wxMenu* menu = nullptr;
  if (frame && frame->GetMenuBar()) frame->GetMenuBar()->FindItem(event.GetId(), &menu);
  return menu;
}

}  // namespace

MainFrameBase* TheMainFrame() { return theMainFrame; }

CommandTarget& ApplicationTarget() {
  static CommandTarget target;
  return target;
}

CommandRoute BuildRoute(const QziView* view, const CommandTarget* child, const CommandTarget* main,
                        const CommandTarget* app) {
  CommandRoute route;
  if (view) {
    view->RouteTargets(route);
    if (auto* doc = dynamic_cast<QziDoc*>(view->GetDocument()))
      if (doc->GetF().get()) route.push_back(&doc->Target());
  }
  if (child) route.push_back(child);
  if (main) route.push_back(main);
  if (app) route.push_back(app);
  return route;
}

bool RouteWxEvent(wxEvent& event, const CommandRoute& route) {
  const wxEventType type = event.GetEventType();
  if (type != wxEVT_MENU && type != wxEVT_UPDATE_UI && type != wxEVT_TOOL) return false;
  const int id = SystemIdOf(event.GetId());
  if (id == 0) return false;
  if (type == wxEVT_UPDATE_UI) {
    // The recent files are enabled by their list.
    if (IsRecentFile(id)) return true;
    auto& ui = static_cast<wxUpdateUIEvent&>(event);
    const CommandState state = QueryCommandState(route, id);
    ui.Enable(state.enabled);
    if (state.checked) ui.Check(*state.checked);
    if (state.text) ui.SetText(LabelInMenu(MenuOfEvent(event), route, id, *state.text));
    return true;
  }
  RouteCommand(route, id);
  return true;
}

MainFrameBase::MainFrameBase(wxDocManager* manager, const wxString& title) {
  Create(manager, nullptr, wxID_ANY, title, wxDefaultPosition, wxSize(1000, 760));
  // A sixth popup of the toolkit's own would break the document menus.
  SetWindowMenu(nullptr);
  SetMenuBar(BuildMenuBar(IDR_MAINFRAME));
  theMainFrame = this;
  SetPostTarget(this);
  Bind(wxEVT_CHAR_HOOK, &MainFrameBase::OnCharHook, this);

  using namespace Platform;
  target_.OnCommand(ID_VIEW_TOOLBAR, [this] {
    if (GetToolBar()) ShowToolBar(!ToolBarShown());
  });
  target_.OnUpdate(ID_VIEW_TOOLBAR, [this](CmdUI& ui) { ui.SetCheck(ToolBarShown()); });
  target_.OnCommand(ID_VIEW_STATUS_BAR, [this] {
    if (wxStatusBar* bar = GetStatusBar()) {
      bar->Show(!bar->IsShown());
      SendSizeEvent();
    }
  });
  target_.OnUpdate(ID_VIEW_STATUS_BAR,
                   [this](CmdUI& ui) { ui.SetCheck(GetStatusBar() && GetStatusBar()->IsShown()); });
  target_.OnCommand(ID_WINDOW_NEW, [this] {
    ChildFrm* active = ActiveChildFrm();
    QziDoc* doc = active ? GetDoc(active) : nullptr;
    if (!doc) return;
    // The document's own template, whatever kind of window is active.
    auto* tpl = dynamic_cast<MyCMultiDocTemplate*>(doc->GetDocumentTemplate());
    if (ChildFrm* frame = tpl ? tpl->CreateNewFrame(doc, active) : nullptr)
      tpl->InitialUpdateFrame(frame, doc, true);
  });
  target_.OnCommand(ID_WINDOW_CASCADE, [this] { CascadeChildren(); });
  target_.OnCommand(ID_WINDOW_TILE_HORZ, [this] { TileChildren(); });
  // No child is ever minimised here.
  target_.OnCommand(ID_WINDOW_ARRANGE, [] {});
}

MainFrameBase::~MainFrameBase() {
  if (theMainFrame == this) {
    theMainFrame = nullptr;
    SetPostTarget(nullptr);
  }
}

ChildFrm* MainFrameBase::ActiveChildFrm() const { return dynamic_cast<ChildFrm*>(GetActiveChild()); }

CommandRoute MainFrameBase::Route() const {
  ChildFrm* child = ActiveChildFrm();
  return BuildRoute(child ? child->View() : nullptr, child ? &child->Target() : nullptr, &target_,
                    &ApplicationTarget());
}

bool MainFrameBase::RouteCommand(int systemId) { return PardeloStravon::RouteCommand(Route(), systemId); }

CommandState MainFrameBase::QueryState(int systemId) const { return QueryCommandState(Route(), systemId); }

bool MainFrameBase::TryBefore(wxEvent& event) {
  if (RouteWxEvent(event, Route())) return true;
  return wxDocParentFrameAny::TryBefore(event);
}

bool MainFrameBase::ProcessEvent(wxEvent& event) {
  try {
    return wxDocParentFrameAny::ProcessEvent(event);
  } catch (...) {
    // The tabbed parent skips an event at the address of the last one it
    // saw until that one is done: after a throw, the next event in the same
    // place on the stack would be lost.
    m_pLastEvt = nullptr;
    throw;
  }
}

void MainFrameBase::OnCharHook(wxKeyEvent& event) {
  // A text field keeps its own editing keys: select all, copy, paste, cut
  // and undo act on the field, not on the commands of the same keys.
  if (IsEditingKey(event.GetKeyCode(), event.ControlDown(), event.AltDown(), event.ShiftDown()) &&
      dynamic_cast<wxTextEntry*>(wxWindow::FindFocus())) {
    event.Skip();
    return;
  }
  const int id = FindAccelerator(event.GetKeyCode(), event.ControlDown(), event.AltDown(), event.ShiftDown());
  // A disabled key runs nothing and stays with the focused control.
  if (id == 0 || !RouteCommand(id)) event.Skip();
}

void MainFrameBase::KeepKeysWithTheFrame() {
  // With no window inside, the frame itself holds the focus, and the
  // toolkit then hands the keys to no window: the accelerator table would
  // never see Ctrl+N or Ctrl+O. The empty client area takes the focus.
  wxAuiNotebook* book = GetNotebook();
  if (!book || !IsActive()) return;
  wxWindow* focus = wxWindow::FindFocus();
  if (focus && focus != this) return;
  // A window that held the focus has gone (a closed print preview): the
  // active view takes it back, as a click into it would.
  if (wxWindow* child = GetActiveChild()) {
    child->SetFocus();
    return;
  }
  book->SetCanFocus(true);
  book->SetFocus();
}

void MainFrameBase::RefreshAllText() {
  SetAllText();
  if (wxMenuBar* bar = GetMenuBar()) bar->Refresh();
}

void MainFrameBase::BecomeMainWindow() {
  mainWindow_ = true;
  if (wxTheApp) wxTheApp->SetTopWindow(this);
}

void MainFrameBase::SetAllText() {
  if (TheAppIMFC* templates = TheTemplates()) templates->SetTemplateStrings();
  SetTitle(DictText(CTW_MAIN_FRAME_TITLE));
  // While the frame is being created it is not yet the main window: the
  // menu is translated the first time a document closes.
  if (!mainWindow_) return;
  TranslateMenu();
}

void MainFrameBase::TranslateMenu() {
  wxMenuBar* pMenu = GetMenuBar();
  ASSERT_THROW(pMenu, L"!pMenu");
  ASSERT_THROW(pMenu->GetMenuCount() == 3, L"!pMenu->GetMenuItemCount()==nPopup");
  SetMenuItemText(pMenu, 0, DictText(CTW_POP_File));
  SetMenuItemText(pMenu, 1, DictText(CTW_POP_View));
  SetMenuItemText(pMenu, 2, DictText(CTW_POP_Help));
  struct ItemText {
    int popup;
    int id;
    const std::wstring* token;
  };
  const ItemText items[] = {
      {0, Platform::ID_FILE_NEW, &CTW_ID_FILE_NEW},          {0, Platform::ID_FILE_OPEN, &CTW_ID_FILE_OPEN},
      {0, Platform::ID_FILE_PRINT_SETUP, &CTW_ID_FILE_PRINT_SETUP}, {0, Platform::ID_APP_EXIT, &CTW_ID_APP_EXIT},
      {1, Platform::ID_VIEW_TOOLBAR, &CTW_ID_VIEW_TOOLBAR}, {1, Platform::ID_VIEW_STATUS_BAR, &CTW_ID_VIEW_STATUS_BAR},
      {2, Platform::ID_APP_ABOUT, &CTW_ID_APP_ABOUT},
  };
  for (const ItemText& it : items) {
    wxMenu* pSubMenu = pMenu->GetMenu(it.popup);
    ASSERT_THROW(pSubMenu, L"!pSubMenu");
    if (wxMenuItem* item = pSubMenu->FindItem(Platform::ToWxId(it.id)))
      item->SetItemLabel(WithMnemonic(DictText(*it.token), ResourceMenuText(it.id)));
  }
}

bool MainFrameBase::ToolBarShown() const { return GetToolBar() && GetToolBar()->IsShown(); }

void MainFrameBase::ShowToolBar(bool show) {
  if (wxToolBar* bar = GetToolBar()) {
    bar->Show(show);
    Layout();
  }
}

void MainFrameBase::TileChildren() {
  wxAuiNotebook* book = GetNotebook();
  if (!book) return;
  auto& manager = const_cast<wxAuiManager&>(book->GetAuiManager());
  // The toolkit places a new group where a drop at the client area's lower
  // edge would land by the layout of that moment: at a start, before the
  // window manager has sized the frame, that can be the middle, beside or
  // over another group. Each group is given its place by its window's
  // order instead: the first on top, every other one row lower.
  tileGroups_.clear();
  for (size_t i = 1; i < book->GetPageCount(); ++i) {
    book->Split(i, wxBOTTOM);
    tileGroups_.push_back(manager.GetAllPanes().Last().window);
  }
  wxAuiPaneInfoArray& panes = manager.GetAllPanes();
  for (size_t p = 0; p < panes.GetCount(); ++p)
    if (panes.Item(p).name != L"dummy" &&
        std::find(tileGroups_.begin(), tileGroups_.end(), panes.Item(p).window) == tileGroups_.end())
      tileGroups_.insert(tileGroups_.begin(), panes.Item(p).window);
  // The toolkit gives a new group a size of its own choosing, which a
  // maximised frame leaves at a strip: the groups share the height evenly,
  // now and whenever the client area changes size, until Cascade.
  tiled_ = true;
  if (!tileSizing_) {
    tileSizing_ = true;
    book->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
      event.Skip();
      if (tiled_) CallAfter([this] { ShareHeightEvenly(); });
    });
  }
  ShareHeightEvenly();
}

void MainFrameBase::ShareHeightEvenly() {
  wxAuiNotebook* book = GetNotebook();
  if (!book || !tiled_) return;
  auto& manager = const_cast<wxAuiManager&>(book->GetAuiManager());
  // A group whose last window closed is gone.
  std::vector<wxWindow*> groups;
  for (wxWindow* group : tileGroups_)
    if (manager.GetPane(group).IsOk()) groups.push_back(group);
  const int rows = static_cast<int>(groups.size());
  if (rows < 2 || rows != ChildGroups()) return;
  const int share = book->GetClientSize().GetHeight() / rows;
  if (share <= 0) return;
  for (int g = 0; g < rows; ++g) {
    wxAuiPaneInfo& pane = manager.GetPane(groups[g]);
    pane.Show();
    if (g == 0) pane.Centre().Layer(0).Row(0).Position(0);
    else pane.Bottom().Layer(0).Row(rows - g).Position(0);
  }
  // The docks' sizes are reachable only through the saved layout.
  static const std::regex docks(R"(dock_size\([^)]*\)=-?\d+\|)");
  std::string layout = std::regex_replace(manager.SavePerspective().ToStdString(), docks, "");
  for (int row = 1; row < rows; ++row)
    layout += "dock_size(3,0," + std::to_string(row) + ")=" + std::to_string(share) + "|";
  manager.LoadPerspective(wxString::FromUTF8(layout), true);
}

void MainFrameBase::CascadeChildren() {
  tiled_ = false;
  wxAuiNotebook* book = GetNotebook();
  if (!book || book->GetPageCount() < 2) return;
  wxWindow* active = book->GetCurrentPage();
  std::vector<std::pair<wxWindow*, wxString>> pages;
  for (size_t i = 0; i < book->GetPageCount(); ++i) pages.emplace_back(book->GetPage(i), book->GetPageText(i));
  while (book->GetPageCount() > 0) book->RemovePage(0);
  for (auto& page : pages) book->AddPage(page.first, page.second);
  if (active) book->SetSelection(book->GetPageIndex(active));
}

int MainFrameBase::ChildGroups() const {
  wxAuiNotebook* book = GetNotebook();
  if (!book) return 0;
  int groups = 0;
  wxAuiPaneInfoArray& panes = const_cast<wxAuiManager&>(book->GetAuiManager()).GetAllPanes();
  for (size_t i = 0; i < panes.GetCount(); ++i)
    if (panes.Item(i).name != L"dummy") ++groups;
  return groups;
}

}  // namespace PardeloStravon
