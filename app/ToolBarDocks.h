#pragma once
// The main frame's docking manager. A toolbar let go near an edge of the
// frame docks on that edge, also when the frame is maximised and the
// pointer cannot pass the edge, and one let go over the menu bar docks at
// the top instead of covering it; each drop of it is told, so that the bar
// can stand upright on a side and lie flat elsewhere.
#include <wx/aui/framemanager.h>

#include <functional>

namespace PardeloStravon {

class ToolBarDocks : public wxAuiManager {
 public:
  // Told with the pane of the toolbar named so, after each of its drops.
  ToolBarDocks(const wxString& toolBarName, std::function<void(wxAuiPaneInfo&)> dropped);

  // A floating pane was let go: the toolbar near an edge, or over the menu
  // bar, docks.
  void FloatingPaneLetGo(const wxString& name);

 protected:
  bool ProcessDockResult(wxAuiPaneInfo& target, const wxAuiPaneInfo& newPos) override;
  wxAuiFloatingFrame* CreateFloatingFrame(wxWindow* parent, const wxAuiPaneInfo& pane) override;

 private:
  // The side whose edge the screen point is near or beyond, or
  // wxAUI_DOCK_NONE.
  int EdgeNear(const wxPoint& screen) const;
  // EdgeNear of the pointer, or the top for a floating window over the
  // menu bar.
  int SideForDrop(const wxAuiPaneInfo& pane) const;

  wxString toolBarName_;
  std::function<void(wxAuiPaneInfo&)> dropped_;
};

}  // namespace PardeloStravon
