#include "document/gui/ChildFrm.h"

#include <wx/filehistory.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <vector>

#include "document/QziDocIStd.h"
#include "document/gui/MainFrameBase.h"
#include "document/gui/MenuUi.h"
#include "document/gui/QziDoc.h"
#include "document/gui/QziView.h"
#include "foundation/catalogue/Dictionary.h"
#include "foundation/catalogue/Tokens.h"
#include "foundation/core/Assert.h"
#include "foundation/core/ShownText.h"
#include "network/nodes/InstrNetOpt.h"

namespace PardeloStravon {

namespace {

unsigned long framesMade = 0;

// Numbers the tabs of the frames of one caption, leaving out the one going.
void NumberTabs(wxAuiMDIParentFrame* parent, const ChildFrm* going) {
  wxAuiNotebook* book = parent ? parent->GetNotebook() : nullptr;
  if (!book) return;
  std::vector<ChildFrm*> frames;
  for (size_t i = 0; i < book->GetPageCount(); ++i)
    if (auto* frame = dynamic_cast<ChildFrm*>(book->GetPage(i)); frame && frame != going) frames.push_back(frame);
  for (ChildFrm* frame : frames) {
    std::vector<const ChildFrm*> alike;
    for (const ChildFrm* other : frames)
      if (other->GetTitle() == frame->GetTitle()) alike.push_back(other);
    std::size_t number = 0;
    for (const ChildFrm* other : alike)
      if (other->Serial() <= frame->Serial()) ++number;
    const wxString tab = alike.size() > 1 ? frame->GetTitle() + L":" + std::to_wstring(number) : frame->GetTitle();
    frame->ShowTab(tab);
  }
}

}  // namespace

ChildFrm::ChildFrm(wxDocument* doc, QziView* view, wxAuiMDIParentFrame* parent, int menuId)
    : menuId_(menuId), serial_(++framesMade) {
  // Created here, not by the base's constructor: the parent is usually
  // realised already, so the tab is realised at once, and only now does
  // that reach this class's handling of it.
  Create(doc, view, parent, wxID_ANY, wxString());
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  const wchar_t* initial[3] = {L"", L"RX", L"LOG"};
  for (int i = 0; i < 3; ++i) {
    panes_[i] = new wxStaticText(this, wxID_ANY, initial[i], wxDefaultPosition, wxDefaultSize,
                                 wxST_NO_AUTORESIZE | wxBORDER_SUNKEN);
    row->Add(panes_[i], i == 0 ? 1 : 0, wxEXPAND | wxALL, 1);
  }
  // The login pane is a third wider than its indicator text needs.
  const wxSize log = panes_[2]->GetTextExtent(L"LOG");
  panes_[2]->SetMinSize(wxSize((log.x * 4 + 2) / 3 + 8, -1));
  panes_[1]->SetMinSize(wxSize(panes_[1]->GetTextExtent(L"RX").x + 8, -1));
  panes_[1]->SetLabel(L"");
  panes_[2]->SetLabel(L"");
  sizer->AddStretchSpacer(1);
  sizer->Add(row, 0, wxEXPAND);
  SetSizer(sizer);
  if (wxMenuBar* bar = BuildMenuBar(menuId)) {
    wxDocManager* manager = doc ? doc->GetDocumentManager() : nullptr;
    if (manager && manager->GetFileHistory()) FillRecentFiles(*bar->GetMenu(0), *manager->GetFileHistory());
    SetMenuBar(bar);
  }
}

ChildFrm::~ChildFrm() { NumberTabs(GetMDIParentFrame(), this); }

void ChildFrm::SetTitle(const wxString& title) {
  caption_ = title;
  NumberTabs(GetMDIParentFrame(), nullptr);
  // Not yet a tab: the caption shows as it is.
  if (wxAuiNotebook* book = GetMDIParentFrame() ? GetMDIParentFrame()->GetNotebook() : nullptr)
    if (book->GetPageIndex(this) != wxNOT_FOUND) return;
  ShowTab(title);
}

void ChildFrm::ShowTab(const wxString& text) {
  if (wxAuiMDIChildFrame::GetTitle() != text) wxAuiMDIChildFrame::SetTitle(text);
}

QziView* ChildFrm::View() const { return dynamic_cast<QziView*>(GetView()); }

void ChildFrm::SetViewWindow(wxWindow* window) {
  if (!window) return;
  wxSizer* sizer = GetSizer();
  if (viewWindow_) sizer->Detach(viewWindow_);
  else sizer->Remove(0);
  viewWindow_ = window;
  sizer->Insert(0, window, 1, wxEXPAND);
  Layout();
}

namespace {

// Texts that follow each other before the next frame replace each other:
// the toolkit draws each pane once, when the window thread is next idle. A
// pane drawn at once for every text kept a busy line's window thread at the
// X server's pace.
void SetPaneText(wxStaticText* pane, const wchar_t* text) {
  if (pane->GetLabel() != text) pane->SetLabel(text);
}

}  // namespace

void ChildFrm::SetStatusPanes(std::wstring text) {
  SetPaneText(panes_[0], ShownText(text).c_str());
  // While the document closes, the last readings still reach the views:
  // there is no reception or login left to show.
  QziDoc* doc = GetDoc(this);
  if (!doc->GetF().get()) {
    SetPaneText(panes_[1], L"");
    SetPaneText(panes_[2], L"");
    return;
  }
  QziDocIStd& std = doc->Std();
  SetPaneText(panes_[1], std.NetOpt().RxEnabled() ? L"RX" : L"");
  SetPaneText(panes_[2], std.IsSupLogged() ? L"LOG2" : std.IsUserLogged() ? L"LOG" : L"");
}

std::wstring ChildFrm::StatusPane(int pane) const {
  return pane >= 0 && pane < 3 ? panes_[pane]->GetLabel().ToStdWstring() : L"";
}

void ChildFrm::RefreshMenu() {
  auto* main = dynamic_cast<MainFrameBase*>(GetMDIParentFrame());
  ASSERT_THROW(main, L"MainFrame* pMain should not be zero");
  // Each child holds its own menu bar: no activation is needed, and the
  // active child stays active.
  wxMenuBar* bar = GetMenuBar();
  ASSERT_THROW(bar, L"CMenu* pMenu should not be zero");
  if (bar->GetMenuCount() == 5) {
    const std::wstring* titles[5] = {&CTW_POP_File, &CTW_POP_Edit, &CTW_POP_View, &CTW_POP_Window, &CTW_POP_Help};
    for (unsigned i = 0; i < 5; ++i) SetMenuItemText(bar, i, DictText(*titles[i]));
    wxMenu* edit = bar->GetMenu(1);
    if (edit && edit->GetMenuItemCount() == 22) SetMenuItemText(edit, 14, DictText(CTW_POP_Format_options));
  }
  // The items take their texts now: set while a popup opens, a longer text
  // comes after the popup's size was reckoned, and its shortcut is not drawn.
  for (size_t i = 0; i < bar->GetMenuCount(); ++i)
    if (wxMenu* popup = bar->GetMenu(i)) popup->UpdateUI(main->GetEventHandler());
  // Only the bar the main frame shows needs a redraw.
  if (bar->IsAttached()) bar->Refresh();
}

bool ChildFrm::TryBefore(wxEvent& event) {
  if (MainFrameBase* main = TheMainFrame())
    if (RouteWxEvent(event, main->Route())) return true;
  return wxDocChildFrameAny::TryBefore(event);
}

}  // namespace PardeloStravon
