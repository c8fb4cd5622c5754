#include "app/ToolBarDocks.h"

#include <wx/aui/floatpane.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include <algorithm>

namespace PardeloStravon {
namespace {

// How near an edge of the frame's client area a toolbar docks there.
constexpr int EdgeZone = 24;

// A floating pane's window that tells its manager when the user lets it
// go after moving it. The toolkit's own notice skips a drag whose steps are
// more than a few pixels apart: the pointer's button is watched instead.
class FloatingFrame : public wxAuiFloatingFrame {
 public:
  FloatingFrame(wxWindow* parent, ToolBarDocks* docks, const wxAuiPaneInfo& pane)
      : wxAuiFloatingFrame(parent, docks, pane), docks_(docks), name_(pane.name) {
    Bind(wxEVT_MOVE, [this](wxMoveEvent& event) {
      moved_ = true;
      event.Skip();
    });
    Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
      event.Skip();
      if (!moved_) return;
      if (wxGetMouseState().LeftIsDown()) {
        event.RequestMore();
        return;
      }
      moved_ = false;
      docks_->FloatingPaneLetGo(name_);
    });
  }

 private:
  ToolBarDocks* docks_;
  wxString name_;
  bool moved_ = false;
};

}  // namespace

ToolBarDocks::ToolBarDocks(const wxString& toolBarName, std::function<void(wxAuiPaneInfo&)> dropped)
    : toolBarName_(toolBarName), dropped_(std::move(dropped)) {}

int ToolBarDocks::EdgeNear(const wxPoint& screen) const {
  wxWindow* frame = GetManagedWindow();
  if (!frame || !frame->GetScreenRect().Contains(screen)) return wxAUI_DOCK_NONE;
  const wxPoint at = frame->ScreenToClient(screen);
  const wxSize client = frame->GetClientSize();
  // Beyond the client area is the menu bar above it and the status bar
  // below: they count as the edges they border.
  const int distances[4] = {at.y, client.y - at.y, at.x, client.x - at.x};
  const int sides[4] = {wxAUI_DOCK_TOP, wxAUI_DOCK_BOTTOM, wxAUI_DOCK_LEFT, wxAUI_DOCK_RIGHT};
  const int nearest = static_cast<int>(std::min_element(distances, distances + 4) - distances);
  return distances[nearest] < EdgeZone ? sides[nearest] : wxAUI_DOCK_NONE;
}

int ToolBarDocks::SideForDrop(const wxAuiPaneInfo& pane) const {
  const int side = EdgeNear(wxGetMousePosition());
  if (side != wxAUI_DOCK_NONE) return side;
  // A floating bar laid over the menu bar would hide its popups.
  auto* frame = dynamic_cast<wxFrame*>(GetManagedWindow());
  wxMenuBar* menus = frame ? frame->GetMenuBar() : nullptr;
  if (menus && pane.frame && pane.frame->GetScreenRect().Intersects(menus->GetScreenRect())) return wxAUI_DOCK_TOP;
  return wxAUI_DOCK_NONE;
}

bool ToolBarDocks::ProcessDockResult(wxAuiPaneInfo& target, const wxAuiPaneInfo& newPos) {
  // The drag's hint is a copy under another name: only real drops count.
  if (target.name != toolBarName_) return wxAuiManager::ProcessDockResult(target, newPos);
  wxAuiPaneInfo result = newPos;
  if (result.IsFloating()) {
    const int side = SideForDrop(target);
    if (side != wxAUI_DOCK_NONE) result.Dock().Direction(side).Layer(10).Row(0).Position(0);
  }
  const bool allowed = wxAuiManager::ProcessDockResult(target, result);
  if (allowed && dropped_) dropped_(target);
  return allowed;
}

wxAuiFloatingFrame* ToolBarDocks::CreateFloatingFrame(wxWindow* parent, const wxAuiPaneInfo& pane) {
  return new FloatingFrame(parent, this, pane);
}

void ToolBarDocks::FloatingPaneLetGo(const wxString& name) {
  if (name != toolBarName_) return;
  wxAuiPaneInfo& pane = GetPane(name);
  if (!pane.IsOk() || !pane.IsFloating()) return;
  const int side = SideForDrop(pane);
  if (side == wxAUI_DOCK_NONE) return;
  pane.Dock().Direction(side).Layer(10).Row(0).Position(0);
  if (dropped_) dropped_(pane);
  Update();
}

}  // namespace PardeloStravon
