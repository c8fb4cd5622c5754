// Toolbar 128 moved by hand: its gripper dragged with the display's own
// pointer under a window manager, the frame maximised. It floats as one row
// of buttons under a caption, docks on the edge it is let go at (upright
// and one button wide at a side), never lies over the menu bar, and
// View > Toolbar brings a floating bar back to the top.
#include <gtest/gtest.h>

#include <wx/aui/framemanager.h>
#include <wx/aui/floatpane.h>
#include <wx/menu.h>
#include <wx/toolbar.h>

#include <atomic>
#include <cstdlib>
#include <thread>

#include "tests/app/StartupFixture.h"

namespace {

using namespace StartupTesting;

class ToolbarDragTest : public StartupTest {
 protected:
  // Presses at from, moves there in steps and lets go at to, through the
  // display; the program's events run meanwhile.
  void Drag(wxPoint from, wxPoint to) {
    std::string script = "xdotool mousemove " + Xy(from) + " mousedown 1";
    const int steps = 20;
    for (int step = 1; step <= steps; ++step) {
      const wxPoint at = from + wxPoint((to.x - from.x) * step / steps, (to.y - from.y) * step / steps);
      script += " sleep 0.03 mousemove " + Xy(at);
    }
    script += " sleep 0.2 mouseup 1";
    std::atomic<bool> done{false};
    std::thread drag([script, &done] {
      EXPECT_EQ(std::system(script.c_str()), 0) << script;
      done = true;
    });
    WaitFor([&] { return done.load(); }, 10000);
    drag.join();
    Settle(600);
  }

  static std::string Xy(wxPoint p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

  // Where the gripper of the docked bar is: just before its first button.
  wxPoint Gripper(wxToolBar& bar) {
    const wxRect r = bar.GetScreenRect();
    return bar.HasFlag(wxTB_VERTICAL) ? wxPoint(r.x + r.width / 2, r.y - 4) : wxPoint(r.x - 4, r.y + r.height / 2);
  }

  wxAuiPaneInfo& Pane(MainFrame& main) { return main.Docks().GetPane(main.GetToolBar()); }

  void ExpectDocked(MainFrame& main, int side, const std::string& shot) {
    SCOPED_TRACE(shot);
    TestSupport::SaveScreenshot(shot);
    wxToolBar* bar = main.GetToolBar();
    const wxAuiPaneInfo& pane = Pane(main);
    ASSERT_TRUE(pane.IsDocked());
    EXPECT_EQ(pane.dock_direction, side);
    EXPECT_EQ(wxGetTopLevelParent(bar), &main);
    const wxRect tools = bar->GetScreenRect();
    const wxRect client = main.GetClientWindow()->GetScreenRect();
    EXPECT_FALSE(tools.Intersects(client)) << "the toolbar covers the windows";
    EXPECT_FALSE(tools.Intersects(main.GetMenuBar()->GetScreenRect())) << "the toolbar covers the menu bar";
    const bool upright = side == wxAUI_DOCK_LEFT || side == wxAUI_DOCK_RIGHT;
    const int thickness = upright ? tools.GetWidth() : tools.GetHeight();
    EXPECT_LT(thickness, 48) << "not one button thick: " << tools.GetWidth() << "x" << tools.GetHeight();
    if (upright) {
      EXPECT_GT(tools.GetHeight(), tools.GetWidth() * 4) << "not upright";
    }
  }
};

TEST_F(ToolbarDragTest, DraggedByItsGripperTheToolbarFloatsSmall_DocksAtTheTopAndOnTheLeft_ViewToolbarBringsItBack) {
  setenv("COM1", folder_.File("no-port").c_str(), 1);
  SetApplicationArguments({L"-nologo", DemoDocument()});
  ASSERT_TRUE(theApp->StartUp());
  MainFrame* main = theApp->Main();
  ASSERT_TRUE(WaitFor([&] { return main->IsMaximized() && main->ChildGroups() == 2; }));
  Settle(800);
  wxToolBar* bar = main->GetToolBar();
  ASSERT_NE(bar, nullptr);
  ExpectDocked(*main, wxAUI_DOCK_TOP, "toolbar_drag_start");

  // A drag into the frame floats it: one row of buttons with a caption.
  auto floatIt = [&](const std::string& shot) {
    const wxRect client = main->GetClientWindow()->GetScreenRect();
    Drag(Gripper(*bar), client.GetTopLeft() + wxPoint(client.width / 3, client.height / 3));
    TestSupport::SaveScreenshot(shot);
    const wxAuiPaneInfo& pane = Pane(*main);
    ASSERT_TRUE(pane.IsFloating());
    ASSERT_NE(pane.frame, nullptr);
    const wxRect window = pane.frame->GetScreenRect();
    const wxSize best = bar->GetBestSize();
    EXPECT_GT(best.x, best.y * 4) << "not one row";
    EXPECT_LE(window.GetWidth(), best.x + 40) << window.GetWidth() << "x" << window.GetHeight();
    EXPECT_LE(window.GetHeight(), best.y + 40) << window.GetWidth() << "x" << window.GetHeight();
    EXPECT_GT(bar->GetScreenRect().GetTop(), window.GetTop()) << "no caption above the buttons";
    EXPECT_TRUE(bar->IsShownOnScreen());
  };
  // The floating window moves by its caption, above its buttons.
  auto caption = [&] {
    const wxRect window = Pane(*main).frame->GetScreenRect();
    const wxRect tools = bar->GetScreenRect();
    return wxPoint(window.x + window.width / 2, (window.y + tools.y) / 2);
  };

  floatIt("toolbar_drag_floating");
  // Let go over the menu bar, it docks at the top instead of hiding it.
  Drag(caption(), main->GetMenuBar()->GetScreenRect().GetTopLeft() + wxPoint(400, 8));
  ExpectDocked(*main, wxAUI_DOCK_TOP, "toolbar_drag_back_to_the_top");

  // To the left edge of the maximised frame: upright, one button wide.
  floatIt("toolbar_drag_floating_again");
  const wxRect client = main->GetClientWindow()->GetScreenRect();
  Drag(caption(), wxPoint(std::max(client.x, 0) + 2, client.y + client.height / 2));
  ExpectDocked(*main, wxAUI_DOCK_LEFT, "toolbar_drag_left");

  // Dragged from the left back into the frame it floats flat again; View >
  // Toolbar off and on brings it back docked at the top.
  floatIt("toolbar_drag_floating_from_the_left");
  main->RouteCommand(Platform::ID_VIEW_TOOLBAR);
  Settle(300);
  EXPECT_FALSE(main->ToolBarShown());
  main->RouteCommand(Platform::ID_VIEW_TOOLBAR);
  Settle(500);
  EXPECT_TRUE(main->ToolBarShown());
  ExpectDocked(*main, wxAUI_DOCK_TOP, "toolbar_view_toolbar_docks_it");
  OpenDoc()->Std().SetModified(false);
}

}  // namespace
