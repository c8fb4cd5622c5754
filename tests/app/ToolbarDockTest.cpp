// Toolbar 128 in the frame's docking manager: it has a gripper, starts at
// the top, docks on the left standing upright, floats in a window of its
// own, and comes back to the top; the document's windows keep the rest of
// the frame, never under the toolbar.
#include <gtest/gtest.h>

#include <wx/toolbar.h>

#include "tests/app/StartupFixture.h"

namespace {

using namespace StartupTesting;

class ToolbarDockTest : public StartupTest {};

TEST_F(ToolbarDockTest, TheToolbarDocksOnTheLeftFloatsAndComesBackToTheTop) {
  setenv("COM1", folder_.File("no-port").c_str(), 1);
  SetApplicationArguments({L"-nologo", DemoDocument()});
  ASSERT_TRUE(theApp->StartUp());
  MainFrame* main = theApp->Main();
  ASSERT_TRUE(WaitFor([&] { return main->ChildGroups() == 2; }));
  Settle(500);
  wxToolBar* bar = main->GetToolBar();
  ASSERT_NE(bar, nullptr);
  {
    const wxAuiPaneInfo& pane = main->Docks().GetPane(bar);
    ASSERT_TRUE(pane.IsOk());
    EXPECT_TRUE(pane.HasGripper());
    EXPECT_TRUE(pane.IsDocked());
    EXPECT_EQ(pane.dock_direction, wxAUI_DOCK_TOP);
    EXPECT_TRUE(pane.IsLeftDockable() && pane.IsRightDockable() && pane.IsBottomDockable() && pane.IsFloatable());
  }
  struct Case {
    const char* name;
    int side;
  };
  for (const Case& c : {Case{"left", wxAUI_DOCK_LEFT}, Case{"floating", wxAUI_DOCK_NONE}, Case{"top", wxAUI_DOCK_TOP}}) {
    SCOPED_TRACE(c.name);
    main->PlaceToolBar(c.side);
    Settle(600);
    TestSupport::SaveScreenshot(std::string("toolbar_") + c.name);
    const wxAuiPaneInfo& pane = main->Docks().GetPane(bar);
    EXPECT_TRUE(bar->IsShownOnScreen());
    EXPECT_EQ(bar->GetToolsCount(), 10u);
    const wxRect tools = bar->GetScreenRect();
    const wxRect client = main->GetClientWindow()->GetScreenRect();
    // Docked, it takes a strip of its own; floating, it lies above them.
    if (c.side != wxAUI_DOCK_NONE) {
      EXPECT_FALSE(tools.Intersects(client)) << "the toolbar covers the windows";
    }
    // A strip as thick as its buttons, not a slab.
    const int thickness = std::min(tools.GetWidth(), tools.GetHeight());
    EXPECT_LT(thickness, 3 * 16 + 24) << tools.GetWidth() << "x" << tools.GetHeight();
    switch (c.side) {
      case wxAUI_DOCK_LEFT:
        EXPECT_TRUE(pane.IsDocked());
        EXPECT_LE(tools.GetRight(), client.GetLeft());
        EXPECT_GT(tools.GetHeight(), tools.GetWidth()) << "not upright";
        break;
      case wxAUI_DOCK_NONE:
        EXPECT_TRUE(pane.IsFloating());
        EXPECT_NE(wxGetTopLevelParent(bar), main);
        EXPECT_GT(tools.GetWidth(), tools.GetHeight());
        break;
      default:
        EXPECT_TRUE(pane.IsDocked());
        EXPECT_EQ(wxGetTopLevelParent(bar), main);
        EXPECT_LE(tools.GetBottom(), client.GetTop());
        EXPECT_GT(tools.GetWidth(), tools.GetHeight());
        EXPECT_GE(client.GetWidth(), main->GetClientSize().GetWidth() - 4) << "the windows lost width";
        break;
    }
  }
  // View > Toolbar hides and shows it wherever it is.
  main->RouteCommand(Platform::ID_VIEW_TOOLBAR);
  Settle(200);
  EXPECT_FALSE(main->ToolBarShown());
  main->RouteCommand(Platform::ID_VIEW_TOOLBAR);
  Settle(200);
  EXPECT_TRUE(main->ToolBarShown());
  // The program ends cleanly with the toolbar floating.
  main->PlaceToolBar(wxAUI_DOCK_NONE);
  Settle(300);
  OpenDoc()->Std().SetModified(false);
  Shutdown();
  EXPECT_EQ(theApp->Main(), nullptr);
}

}  // namespace
