// The graph's zoom and pointer information driven through its window's
// mouse and key events.
#include <algorithm>
#include <gtest/gtest.h>

#include <wx/event.h>
#include <wx/utils.h>

#include <chrono>
#include <cmath>

#include "document/gui/ChildFrm.h"
#include "document/gui/MainFrameBase.h"
#include "tests/support/GuiTest.h"
#include "tests/views/graph/GraphFixture.h"
#include "views/graph/GphEvent.h"
#include "views/graph/PlotConstruction.h"
#include "views/graph/GphZoom.h"
#include "views/graph/RowRange.h"

namespace {

using namespace PardeloStravon;
using TestSupport::GraphFixture;
using TestSupport::PumpEvents;

// The instrument's network address in the test document.
constexpr int Address = 5;
// The span from the first to the last sample is 149 minutes, 8940 seconds, the width checked in
// the zoom test.
constexpr int Samples = 150;  // a minute apart

// Each test gets one instrument with 150 minute samples, so the first opened view shows samples 0
// to 149.
class GphZoomWindowTest : public GraphFixture {
 protected:
  void SetUp() override {
    GraphFixture::SetUp();
    AddInstrument(Address, L"Cold room", Minutes(Samples));
  }

  // The rows are built at the graph's first paint, which a busy display may
  // give only after a few rounds of events; null when none came.
  GphView* OpenShown() {
    // Opens 9000 seconds, 150 minutes from T0, so every sample falls in the view.
    GphView* view = Open(Address, T0, T0 + 9000, false);
    if (!view) return nullptr;
    view->Window()->Update();
    PumpEvents();
    // The rows count as built once the window's region has at least one child.
    const auto built = [view] {
      const auto region = view->Window()->GetRegion();
      return region && region->GetNChildren() > 0;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Repaints and pumps events every 20 ms until the rows are built or 30 seconds pass.
    while (!built() && std::chrono::steady_clock::now() < deadline) {
      wxMilliSleep(20);
      view->Window()->Refresh();
      view->Window()->Update();
      PumpEvents();
    }
    return built() ? view : nullptr;
  }
  static PlotRegion* Row(GphView& view, std::size_t k) { return view.Window()->GetRegion()->GetChild(k).get(); }
  // Maps a row's left and right x limits back to sample indexes through the nearest-sample rule.
  static std::pair<int, int> Shown(GphView& view, std::size_t k = 0) {
    const PlotRect lim = Row(view, k)->GetAxe()->GetLimits();
    return {NearestIndex(Row(view, k), static_cast<long>(lim.left)),
            NearestIndex(Row(view, k), static_cast<long>(lim.right))};
  }
  static void Mouse(GphView& view, wxEventType type, wxPoint p, int rotation = 0) {
    wxMouseEvent e(type);
    e.SetPosition(p);
    e.SetEventObject(view.Window());
    e.m_wheelRotation = rotation;
    // A whole notch is 120, matching the step the zoom factor counts.
    e.m_wheelDelta = 120;
    view.Window()->GetEventHandler()->ProcessEvent(e);
  }
  static void Key(GphView& view, int code) {
    wxKeyEvent e(wxEVT_KEY_DOWN);
    e.m_keyCode = code;
    e.SetEventObject(view.Window());
    view.Window()->GetEventHandler()->ProcessEvent(e);
  }
  // The middle of a row's axis area at its last drawing.
  static wxPoint Inside(GphView& view, std::size_t k, double share = 0.5) {
    const wxRect area = Row(view, k)->AxisArea();
    return wxPoint(area.x + static_cast<int>(area.width * share), area.y + area.height / 2);
  }
};

TEST_F(GphZoomWindowTest, ClickThenWheelZoomsEveryRowAroundTheClick) {
  GphView* view = OpenShown();
  ASSERT_NE(view, nullptr);
  // One read of the rows so far, and three rows, one for each plot option that the fixture turns
  // on by default.
  ASSERT_EQ(view->GetImpl()->reads_, 1);
  ASSERT_EQ(view->Window()->GetRegion()->GetNChildren(), 3u);
  ASSERT_EQ(Shown(*view), std::make_pair(0, Samples - 1));

  const wxPoint click = Inside(*view, 1, 0.3);
  // The left click on row 1 sets the zoom centre. The later wheel event is sent over row 2, yet
  // every row still zooms around the click.
  Mouse(*view, wxEVT_LEFT_DOWN, click);
  const long centre = PixelToX(Row(*view, 1), click.x);
  // A turn of -120 gives the zoom factor 2.
  Mouse(*view, wxEVT_MOUSEWHEEL, Inside(*view, 2), -120);
  view->Window()->Update();
  PumpEvents();

  // Half the seconds shown, around the click, in every row.
  for (std::size_t k = 0; k < 3; ++k) {
    const PlotRect lim = Row(*view, k)->GetAxe()->GetLimits();
    // Half of the 8940 seconds shown, within one sample's 60 seconds.
    EXPECT_NEAR(lim.right - lim.left, 8940 / 2, 60) << k;
    EXPECT_NEAR((lim.left + lim.right) / 2, centre, 60) << k;
    EXPECT_EQ(Shown(*view, k), Shown(*view, 0));
  }
  EXPECT_FALSE(view->GetImpl()->busy_);
  const auto zoomed = Shown(*view);
  TestSupport::SaveWindowShot(*main_, "graph-zoomed");

  // One notch away from the user widens around the middle.
  Mouse(*view, wxEVT_MOUSEWHEEL, Inside(*view, 0), 120);
  const auto wider = Shown(*view);
  EXPECT_LT(wider.first, zoomed.first);
  EXPECT_GT(wider.second, zoomed.second);
  EXPECT_NEAR((wider.first + wider.second) / 2.0, (zoomed.first + zoomed.second) / 2.0, 1.0);
  EXPECT_NEAR(wider.second - wider.first, (zoomed.second - zoomed.first) / GphZoomOut, 2.0);
}

// A language switch re-reads the rows' names and keeps what the user zoomed
// to; a changed instrument is read anew with all its samples.
TEST_F(GphZoomWindowTest, ALanguageSwitchKeepsTheZoomAnEditedInstrumentShowsAll) {
  GphView* view = OpenShown();
  ASSERT_NE(view, nullptr);
  const struct {
    DocSignal signal;
    bool keeps;
  } cases[] = {{dsLanguage, true}, {dsEditInstr, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.signal);
    // Shows samples 40 to 90 in every row before each signal, so each case starts from the same
    // zoom.
    SetIndexRange(view->Window()->GetGfxInterface(), view->Window()->GetRegion().get(), 40, 90, true);
    const int reads = view->GetImpl()->reads_;
    if (c.signal == dsLanguage) Doc().Std().SetLanguage(1);
    Doc().Std().EmitDocSignal(0, c.signal);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Waits up to 10 seconds for the signal to make the view read its rows again.
    while (view->GetImpl()->reads_ == reads && std::chrono::steady_clock::now() < deadline) {
      view->Window()->Refresh();
      view->Window()->Update();
      PumpEvents();
      wxMilliSleep(10);
    }
    ASSERT_EQ(view->GetImpl()->reads_, reads + 1) << "the rows were not read again";
    for (std::size_t k = 0; k < 3; ++k)
      EXPECT_EQ(Shown(*view, k), c.keeps ? std::make_pair(40, 90) : std::make_pair(0, Samples - 1)) << "row " << k;
  }
  // Sets the first language back, so later tests start with it.
  Doc().Std().SetLanguage(0);
  Doc().Std().EmitDocSignal(0, dsLanguage);
  PumpEvents();
}

TEST_F(GphZoomWindowTest, KeysOfTheMainKeyboardZoomAndTheKeypadsDoNothing) {
  GphView* view = OpenShown();
  ASSERT_NE(view, nullptr);
  enum Effect { Narrower, Wider, All, Same };
  struct Case {
    int code;
    Effect effect;
  } cases[] = {{'+', Narrower},          {'=', Narrower},           {'-', Wider}, {'0', All},
               {WXK_NUMPAD_ADD, Same}, {WXK_NUMPAD_SUBTRACT, Same}, {WXK_NUMPAD0, Same}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    SetIndexRange(view->Window()->GetGfxInterface(), view->Window()->GetRegion().get(), 40, 90, true);
    // The click and the move give the key handler a row to zoom around.
    Mouse(*view, wxEVT_LEFT_DOWN, Inside(*view, 0));
    Mouse(*view, wxEVT_MOTION, Inside(*view, 0));
    Key(*view, c.code);
    const auto shown = Shown(*view);
    switch (c.effect) {
      case Narrower:
        EXPECT_GT(shown.first, 40);
        EXPECT_LT(shown.second, 90);
        break;
      case Wider:
        EXPECT_LT(shown.first, 40);
        EXPECT_GT(shown.second, 90);
        break;
      case All: EXPECT_EQ(shown, std::make_pair(0, Samples - 1)); break;
      case Same: EXPECT_EQ(shown, std::make_pair(40, 90)); break;
    }
    // Every key, zooming or not, must leave the view free for the next event.
    EXPECT_FALSE(view->GetImpl()->busy_);
  }
}

TEST_F(GphZoomWindowTest, HandlersWithoutPointerOrPlotOrWhileBusyChangeNothing) {
  GphView* view = OpenShown();
  ASSERT_NE(view, nullptr);
  SetIndexRange(view->Window()->GetGfxInterface(), view->Window()->GetRegion().get(), 40, 90, true);
  // No mouse event yet: no row to zoom.
  Key(*view, '0');
  Key(*view, '+');
  EXPECT_EQ(Shown(*view), std::make_pair(40, 90));
  // A busy graph: the handler stops at its guard and leaves the view busy.
  Mouse(*view, wxEVT_MOTION, Inside(*view, 0));
  view->GetImpl()->SetBusy(true);
  Key(*view, '0');
  EXPECT_EQ(Shown(*view), std::make_pair(40, 90));
  EXPECT_TRUE(view->GetImpl()->busy_);
  view->GetImpl()->SetBusy(false);

  // Two records: a plot without records and no handler; wheel and keys
  // change nothing and leave the view free.
  WriteSamples(Address, Minutes(2));
  Doc().Std().EmitDocSignal(Address, dsEditInstr);
  view->Window()->Update();
  PumpEvents();
  ASSERT_TRUE(view->Window()->GetRegion());
  EXPECT_FALSE(HoldsRecords(*view->Window()->GetRegion()));
  EXPECT_EQ(view->Window()->GetEvent(), nullptr);
  const PlotRect limits = view->Window()->GetRegion()->GetChild(0)->GetAxe()->GetLimits();
  // Wheel and key events on a plot without records leave the right limit where it was.
  Mouse(*view, wxEVT_MOUSEWHEEL, wxPoint(50, 50), -120);
  Key(*view, '-');
  EXPECT_EQ(view->Window()->GetRegion()->GetChild(0)->GetAxe()->GetLimits().right, limits.right);
  EXPECT_FALSE(view->GetImpl()->busy_);
}

TEST_F(GphZoomWindowTest, PointerMoveWritesItsTimeAndValuesIntoTheFirstPane) {
  GphView* view = OpenShown();
  ASSERT_NE(view, nullptr);
  const wxPoint p = Inside(*view, 1);
  Mouse(*view, wxEVT_MOTION, p);
  const std::wstring pane = view->Frame()->StatusPane(0);
  // No pixels, seconds or sample numbers: one bracket of the time and values.
  EXPECT_EQ(pane.find(L"(" + std::to_wstring(p.x) + L"," + std::to_wstring(p.y) + L")"), std::wstring::npos) << pane;
  EXPECT_EQ(pane.find(L"s,nr."), std::wstring::npos) << pane;
  EXPECT_EQ(std::count(pane.begin(), pane.end(), L'('), 1) << pane;
  // The three row labels match the plot options that the fixture turns on by default, 0, 2 and 5.
  for (const wchar_t* label : {L",Label 0=", L",Label 2=", L",Label 5="})
    EXPECT_NE(pane.find(label), std::wstring::npos) << pane;
  EXPECT_FALSE(view->GetImpl()->busy_);
}

TEST_F(GphZoomWindowTest, TheGraphTakesTheKeyboardWhenItsFrameIsActivated) {
  // Two graph views of the same instrument, so activating one frame must move the keyboard focus
  // from the other window to its own.
  GphView* first = OpenShown();
  GphView* second = OpenShown();
  ASSERT_TRUE(first && second);
  first->Frame()->Activate();
  PumpEvents();
  EXPECT_EQ(wxWindow::FindFocus(), first->Window());
  second->Frame()->Activate();
  PumpEvents();
  EXPECT_EQ(wxWindow::FindFocus(), second->Window());
}

}  // namespace
