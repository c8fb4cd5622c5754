// A window the user opens comes up in front: its tab selected, nothing of
// another window over it, and its content on the screen, every time; and
// every start lays the options out above the status. Under a window
// manager, through real keys, the pixels read back from the screen.
#include <gtest/gtest.h>

#include <wx/aui/auibook.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <vector>
#include <thread>

#include <unistd.h>

#include "tests/app/StartupFixture.h"
#include "views/form/PrgView.h"
#include "views/graph/GphView.h"
#include "views/tables/OptView.h"
#include "views/tables/StsView.h"

namespace {

using namespace StartupTesting;

// The screen's pixels in a rectangle, as the X server holds them (the
// toolkit's screen context reads a picture of its own).
wxImage ScreenPixels(const wxRect& r) {
  // An uncompressed picture: quick to write and read; one file per process,
  // as the other tests of this binary grab their own screens meanwhile.
  static const std::string file =
      (TestSupport::ArtifactDir() / ("in_front_grab-" + std::to_string(getpid()) + ".ppm")).string();
  const std::string crop = std::to_string(r.GetWidth()) + "x" + std::to_string(r.GetHeight()) + "+" +
                           std::to_string(r.GetX()) + "+" + std::to_string(r.GetY());
  if (std::system(("import -window root -crop " + crop + " +repage -depth 8 " + file + " 2>/dev/null").c_str()) != 0)
    return wxImage();
  wxImage pixels(wxString::FromUTF8(file), wxBITMAP_TYPE_PNM);
  std::remove(file.c_str());
  return pixels;
}

// How many colours a picture holds, up to a few.
int Colours(const wxImage& image) {
  std::set<unsigned> seen;
  const unsigned char* p = image.GetData();
  const long n = static_cast<long>(image.GetWidth()) * image.GetHeight();
  for (long i = 0; i < n && seen.size() < 8; ++i, p += 3) seen.insert(p[0] << 16 | p[1] << 8 | p[2]);
  return static_cast<int>(seen.size());
}

// Of the pixels that are not background (the most common colour) in
// either picture, the share that differ: a pane mostly white in both, with
// text in other places, still counts as changed.
double Changed(const wxImage& a, const wxImage& b) {
  const long n = static_cast<long>(a.GetWidth()) * a.GetHeight();
  if (n == 0 || b.GetWidth() != a.GetWidth() || b.GetHeight() != a.GetHeight()) return 1.0;
  auto colour = [](const wxImage& image, long i) {
    const unsigned char* p = image.GetData() + i * 3;
    return unsigned(p[0]) << 16 | unsigned(p[1]) << 8 | p[2];
  };
  std::map<unsigned, long> counts;
  for (long i = 0; i < n; ++i) ++counts[colour(a, i)];
  const unsigned background =
      std::max_element(counts.begin(), counts.end(), [](auto& x, auto& y) { return x.second < y.second; })->first;
  long ink = 0, changed = 0;
  for (long i = 0; i < n; ++i) {
    const unsigned before = colour(a, i), after = colour(b, i);
    if (before == background && after == background) continue;
    ++ink;
    if (before != after) ++changed;
  }
  return ink == 0 ? 0.0 : static_cast<double>(changed) / ink;
}

class ViewsInFrontTest : public StartupTest {
 protected:
  MainFrame* Start() {
    setenv("COM1", folder_.File("no-port").c_str(), 1);
    SetApplicationArguments({L"-nologo", DemoDocument()});
    if (!theApp->StartUp()) return nullptr;
    MainFrame* main = theApp->Main();
    WaitFor([&] { return main->IsMaximized() && main->ChildGroups() == 2; });
    return main;
  }

  // Types on the display from a thread of its own: the dialogs the keys
  // open run their own loops, which the test keeps running meanwhile.
  static std::thread Type(const std::string& script) {
    return std::thread([script] { EXPECT_EQ(std::system(script.c_str()), 0) << script; });
  }

  // The frame is the selected tab of its group, with no other window of
  // the client area over it, and the screen shows it.
  void ExpectInFront(MainFrame& main, ChildFrm& frame, const wxImage& before, const std::string& what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(main.GetActiveChild(), &frame);
    wxAuiNotebook* book = main.GetNotebook();
    wxAuiTabCtrl* tabs = nullptr;
    int index = -1;
    ASSERT_TRUE(book->FindTab(&frame, &tabs, &index));
    EXPECT_EQ(tabs->GetActivePage(), index) << "its tab is not the selected one";
    EXPECT_TRUE(frame.IsShownOnScreen());
    const wxRect own = frame.GetScreenRect();
    EXPECT_GT(own.GetHeight(), main.GetClientSize().GetHeight() / 4) << own.GetHeight();
    for (size_t i = 0; i < book->GetPageCount(); ++i) {
      wxWindow* other = book->GetPage(i);
      if (other == &frame || !other->IsShown()) continue;
      EXPECT_FALSE(other->GetScreenRect().Intersects(own))
          << "page " << i << " lies over it: " << other->GetScreenRect().GetTop() << " " << other->GetScreenRect().GetHeight()
          << " / " << own.GetTop() << " " << own.GetHeight();
    }
    // Its pane on the screen, soon: changed from what was there, and drawn.
    const wxRect client = main.GetClientWindow()->GetScreenRect();
    ASSERT_TRUE(client.Contains(own));
    const wxImage earlier = before.GetSubImage(wxRect(own.GetTopLeft() - client.GetTopLeft(), own.GetSize()));
    wxImage after;
    const bool shown = WaitFor([&] {
      after = ScreenPixels(own);
      return Changed(earlier, after) > 0.5 && Colours(after) > 2;
    }, 3000);
    EXPECT_TRUE(shown) << "the screen still shows what was there before (" << Changed(earlier, after) * 100
                       << "% changed, " << Colours(after) << " colours)";
  }

  template <typename ViewClass>
  std::vector<ChildFrm*> Frames() {
    std::vector<ChildFrm*> frames;
    if (!OpenDoc()) return frames;
    for (wxObject* view : OpenDoc()->GetViews())
      if (auto* v = dynamic_cast<ViewClass*>(view)) frames.push_back(dynamic_cast<ChildFrm*>(v->GetFrame()));
    return frames;
  }

  // Opens a window by the keys twenty times, each checked and closed again.
  template <typename ViewClass>
  void OpenTwentyTimes(MainFrame& main, const std::string& keys, const std::string& name) {
    for (int i = 0; i < 20; ++i) {
      SCOPED_TRACE(name + " " + std::to_string(i + 1));
      const wxImage before = ScreenPixels(main.GetClientWindow()->GetScreenRect());
      std::thread typing = Type(keys);
      const bool opened = WaitFor([&] { return Frames<ViewClass>().size() == 1; }, 10000);
      typing.join();
      ASSERT_TRUE(opened);
      ChildFrm* frame = Frames<ViewClass>().front();
      ExpectInFront(main, *frame, before, name);
      if (i == 0 || HasFailure()) TestSupport::SaveScreenshot("in_front_" + name + "_" + std::to_string(i + 1));
      frame->Close(true);
      ASSERT_TRUE(WaitFor([&] { return Frames<ViewClass>().empty(); }));
      if (HasFailure()) return;
    }
  }
};

// The picker, then (for a graph) the time range: each answered once it is up.
std::string Answer(const std::string& caption, const std::string& keys) {
  return " && for i in $(seq 100); do xdotool search --onlyvisible --name '^" + caption +
         "$' >/dev/null 2>&1 && break; sleep 0.05; done && sleep 0.15 && xdotool key " + keys;
}
const std::string Picker = Answer("Please select an instrument", "Down Return");
const std::string TimeRange = Answer("Time range", "Return");

TEST_F(ViewsInFrontTest, AGraphOpenedByAltGComesUpInFrontEveryTime) {
  MainFrame* main = Start();
  ASSERT_NE(main, nullptr);
  Settle(800);
  OpenTwentyTimes<GphView>(*main, "xdotool key alt+g" + Picker + TimeRange, "graph");
}

TEST_F(ViewsInFrontTest, AProgramFormOpenedByCtrlMComesUpInFrontEveryTime) {
  MainFrame* main = Start();
  ASSERT_NE(main, nullptr);
  Settle(800);
  OpenTwentyTimes<PrgView>(*main, "xdotool key ctrl+m" + Picker, "program_form");
}


// The top strip of a view's window on the screen: the first line of its
// column headings.
wxImage Headings(ChildFrm& frame) {
  wxRect strip = frame.GetScreenRect();
  strip.SetHeight(std::min(strip.GetHeight(), 30));
  return ScreenPixels(strip);
}

// Which columns of a picture hold something besides its background: where
// the headings stand, whatever a pixel's shift up or down.
std::vector<bool> InkColumns(const wxImage& image) {
  std::vector<bool> ink(image.GetWidth(), false);
  if (!image.IsOk()) return ink;
  const unsigned char* p = image.GetData();
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x, p += 3)
      if (p[0] != image.GetData()[0] || p[1] != image.GetData()[1] || p[2] != image.GetData()[2]) ink[x] = true;
  return ink;
}

// The share of columns where two pictures differ in having something.
double ColumnsChanged(const wxImage& a, const wxImage& b) {
  const std::vector<bool> x = InkColumns(a), y = InkColumns(b);
  if (x.empty() || x.size() != y.size()) return 1.0;
  long differ = 0;
  for (size_t i = 0; i < x.size(); ++i) differ += x[i] != y[i];
  return static_cast<double>(differ) / x.size();
}

TEST_F(ViewsInFrontTest, EveryStartShowsTheOptionsAboveTheStatus_EachDrawnInItsOwnPane) {
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE("start " + std::to_string(i + 1));
    MainFrame* main = Start();
    ASSERT_NE(main, nullptr);
    ChildFrm* options = FrameOf<OptView>();
    ChildFrm* status = FrameOf<StsView>();
    ASSERT_TRUE(options && status);
    auto laidOut = [&] {
      const wxRect client = main->GetClientWindow()->GetScreenRect();
      const wxRect top = options->GetScreenRect(), bottom = status->GetScreenRect();
      return options->IsShownOnScreen() && status->IsShownOnScreen() && client.Contains(top) &&
             client.Contains(bottom) && top.GetBottom() < bottom.GetTop() &&
             top.GetHeight() > client.GetHeight() / 3 && bottom.GetHeight() > client.GetHeight() / 3 &&
             top.GetWidth() > client.GetWidth() * 9 / 10 && bottom.GetWidth() > client.GetWidth() * 9 / 10;
    };
    EXPECT_TRUE(WaitFor(laidOut, 5000)) << "the options are not above the status";
    // The screen shows each view's headings in its own pane: the two
    // strips drawn, and not alike (the status drawn over the options made
    // them so).
    wxImage shownOptions, shownStatus;
    EXPECT_TRUE(WaitFor([&] {
      shownOptions = Headings(*options);
      shownStatus = Headings(*status);
      return Colours(shownOptions) > 2 && Colours(shownStatus) > 2 &&
             ColumnsChanged(shownOptions, shownStatus.Size(shownOptions.GetSize(), wxPoint())) > 0.2;
    }, 3000)) << "the panes do not show the two views";
    if (i == 0 || HasFailure()) TestSupport::SaveScreenshot("in_front_start_" + std::to_string(i + 1));
    OpenDoc()->Std().SetModified(false);
    Shutdown();
    if (HasFailure()) return;
  }
}


// Window > Tile puts every window in a row of its own, the options on top,
// whatever the layout of the moment it runs in: also while the frame is
// being resized by the window manager, as at a start.
TEST_F(ViewsInFrontTest, TileWhileTheFrameIsResizedStacksEveryWindowInItsOwnRow) {
  MainFrame* main = Start();
  ASSERT_NE(main, nullptr);
  OpenDoc()->Std().NetOpt().Network().GetPresent(1).OpenProgramForm(OpenDoc()->Std(), 1);
  ASSERT_TRUE(WaitFor([&] { return FrameOf<PrgView>() != nullptr; }));
  const std::vector<ChildFrm*> windows = {FrameOf<OptView>(), FrameOf<StsView>(), FrameOf<PrgView>()};
  // The frame's size of the moment, and the client area's: at a start the
  // frame is not shown yet and its client area has almost no size.
  struct Moment {
    wxSize frame, client;
  };
  const Moment moments[] = {{{260, 200}, {}}, {{1100, 300}, {}}, {{300, 900}, {}}, {{}, {2, 1}}, {{}, {40, 600}}};
  for (const Moment& moment : moments) {
    const wxSize size = moment.frame.IsFullySpecified() ? moment.frame : moment.client;
    SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
    main->CascadeChildren();
    Settle(300);
    // Tiled before the toolkit has laid out the new size, then maximised.
    if (moment.frame.IsFullySpecified()) {
      main->Maximize(false);
      main->SetSize(moment.frame);
    } else {
      main->GetClientWindow()->SetSize(moment.client);
    }
    main->TileChildren();
    main->Maximize(true);
    main->SendSizeEvent();
    auto stacked = [&] {
      const wxRect client = main->GetClientWindow()->GetScreenRect();
      int above = client.GetTop() - 1;
      for (ChildFrm* window : windows) {
        const wxRect r = window->GetScreenRect();
        if (!window->IsShownOnScreen() || !client.Contains(r) || r.GetTop() <= above ||
            r.GetHeight() < client.GetHeight() / 5 || r.GetWidth() < client.GetWidth() * 9 / 10)
          return false;
        above = r.GetBottom();
      }
      return main->IsMaximized() && main->ChildGroups() == 3;
    };
    EXPECT_TRUE(WaitFor(stacked, 5000)) << "the windows are not one row each, in order";
    if (HasFailure()) {
      TestSupport::SaveScreenshot("tile_while_resized");
      return;
    }
  }
}

}  // namespace
