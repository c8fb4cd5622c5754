#pragma once
// The main frame: routing, menus and the child windows come from the
// document's windows; the application dresses it with toolbar 128, the
// status bar and its texts, and keeps it open while a document is.
#include <wx/timer.h>

#include <functional>
#include <string>

#include "app/AppCommands.h"
#include "app/ToolBarDocks.h"
#include "document/gui/MainFrameBase.h"

namespace PardeloStravon {

class MainStatusBar;

class MainFrame : public MainFrameBase {
 public:
  explicit MainFrame(wxDocManager* manager);
  ~MainFrame() override;

  MainStatusBar* StatusBar() const { return statusBar_; }
  // The caption: the translated title, and " - " and the document's title
  // while one is open.
  void UpdateCaption();
  // Comes up with the caption of the document already open.
  bool Show(bool show = true) override;
  // Told once when the frame is about to go.
  void SetOnClosing(std::function<void()> onClosing) { onClosing_ = std::move(onClosing); }
  // File Exit: the document's own questions only, not the close button's.
  void CloseByCommand();

  // The toolkit's hook for the prompt of a menu item or toolbar button.
  void DoGiveHelp(const wxString& text, bool show) override;

  // Toolbar 128 lives in the frame's docking manager: with a gripper, it
  // docks on any side of the frame or floats; it starts docked at the top.
  wxToolBar* GetToolBar() const override { return toolBar_; }
  wxAuiManager& Docks() { return docks_; }
  bool ToolBarShown() const override;
  void ShowToolBar(bool show) override;
  // Docks the toolbar on a side (wxAUI_DOCK_TOP, _LEFT, _RIGHT, _BOTTOM) or
  // floats it (wxAUI_DOCK_NONE), as a drag of its gripper does.
  void PlaceToolBar(int side);

 protected:
  void SetAllText() override;
  void RefreshBarTexts() override;
  wxStatusBar* OnCreateStatusBar(int number, long style, wxWindowID id, const wxString& name) override;

 private:
  void CreateBars();
  // A toolbar docked on the left or the right stands upright, elsewhere it
  // lies flat; the pane takes the bar's size.
  void FitToolBarTo(wxAuiPaneInfo& pane);
  // Lays the buttons out upright or flat; whether that changed anything.
  bool OrientToolBar(bool upright);
  void OnClose(wxCloseEvent& event);
  void OnTimer(wxTimerEvent& event);
  void Closing();

  ToolBarDocks docks_;
  wxToolBar* toolBar_ = nullptr;
  // Whether View > Toolbar shows it: a floating bar's own window stays
  // shown while its pane is hidden.
  bool toolBarShown_ = true;
  MainStatusBar* statusBar_ = nullptr;
  std::wstring frameTitle_;
  wxTimer timer_;
  std::function<void()> onClosing_;
  bool closingByCommand_ = false;
};

// The window icon of the program.
wxIcon ProgramIcon();

}  // namespace PardeloStravon
