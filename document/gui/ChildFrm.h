#pragma once
// The child frame of every view: a tab of the main frame's client area with
// its own menu bar of its template's menu and its own row of three status
// panes (message, reception, login), which the toolkit's child frames lack.
#include <wx/defs.h>
#include <wx/aui/tabmdi.h>
#include <wx/docview.h>

#include <string>

#include "document/gui/CommandTarget.h"

class wxStaticText;

namespace PardeloStravon {

class QziView;

class ChildFrm : public wxDocChildFrameAny<wxAuiMDIChildFrame, wxAuiMDIParentFrame> {
 public:
  ChildFrm(wxDocument* doc, QziView* view, wxAuiMDIParentFrame* parent, int menuId);

  CommandTarget& Target() { return target_; }
  const CommandTarget& Target() const { return target_; }
  QziView* View() const;
  int MenuId() const { return menuId_; }

  // Puts the view's window above the status panes.
  void SetViewWindow(wxWindow* window);
  // Pane 0 the text; pane 1 "RX" while periodic reception is on; pane 2
  // "LOG2", "LOG" or nothing after the logins.
  void SetStatusPanes(std::wstring text);
  std::wstring StatusPane(int pane) const;
  // Makes this frame's menu current for a moment and translates its popup
  // titles; the frame active before stays active.
  void RefreshMenu();

  // The view's caption. Frames of one caption are told apart on their tabs
  // by a number after a colon (":1", ":2"), as long as there are several;
  // GetTitle answers the caption itself.
  void SetTitle(const wxString& title) override;
  wxString GetTitle() const override { return caption_; }
  unsigned long Serial() const { return serial_; }
  // The tab's text as shown, number included.
  void ShowTab(const wxString& text);
  ~ChildFrm() override;

 protected:
  bool TryBefore(wxEvent& event) override;
#ifdef __WXGTK__
  // A tab, not a top-level window: the toolkit's top-level handling of its
  // realisation takes the tab for a window and prints warnings.
  void GTKHandleRealized() override { wxWindow::GTKHandleRealized(); }
#endif

 private:
  CommandTarget target_;
  int menuId_;
  wxWindow* viewWindow_ = nullptr;
  wxStaticText* panes_[3] = {};
  wxString caption_;
  // The order the frames were made in, which their numbers follow.
  unsigned long serial_ = 0;
};

}  // namespace PardeloStravon
