// The graph view on a document: opening, the document signal, following the
// clock and the order of reading and styling.
#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/image.h>

#include <algorithm>
#include <cctype>
#include <boost/any.hpp>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "document/QziDocIGph.h"
#include "document/QziDocIStd.h"
#include "document/gui/ChildFrm.h"
#include "document/gui/QziDoc.h"
#include "foundation/catalogue/Dictionary.h"
#include "foundation/catalogue/Tokens.h"
#include "foundation/core/TimeStamp.h"
#include "network/nodes/InstrNetOpt.h"
#include "network/nodes/Node.h"
#include "network/schedule/RecordingFiles.h"
#include "network/schedule/Schedule.h"
#include "foundation/core/TextConv.h"
#include "tests/support/GuiTest.h"
#include "tests/support/PdfFiles.h"
#include "tests/views/graph/GraphPixels.h"
#include "platform/gui/PrintTarget.h"
#include "views/graph/PlotConstruction.h"
#include "tests/views/graph/GraphFixture.h"

namespace {

using namespace PardeloStravon;
using TestSupport::GraphFixture;
using TestSupport::PumpEvents;

// Own is the instrument whose graph each test opens; Other is a second instrument, so that signals
// and records for another address can be told apart from the graph's own.
constexpr int Own = 5, Other = 6;

// Every test starts with two instruments on the document. node_ keeps Own's node so that tests can
// change its due state directly.
class GphViewTest : public GraphFixture {
 protected:
  void SetUp() override {
    GraphFixture::SetUp();
    // The Minutes(...) argument gives the instrument its recorded samples; Other gets a shorter
    // run of them.
    node_ = &AddInstrument(Own, L"Cold room", Minutes(150));
    AddInstrument(Other, L"Warm room", Minutes(30));
  }
  QziDocIStd& Std() { return Doc().Std(); }
  // With due set, vn_ is placed at T0. Otherwise it is placed 100 seconds past the clock's current
  // reading. Only the node's state changes here; no signal is emitted.
  void SetDue(Node& node, bool due) {
    node.UpdateState([due](NodeSt& st) { st.vn_ = static_cast<long>(due ? T0 : Now() + 100); });
  }
  Node* node_ = nullptr;
};

// Opening adds exactly one tab and titles it with the document title, the graphic-title token and
// the instrument name. Nothing is read until the first Draw, which reads once and builds a region
// with three children and an event handler.
TEST_F(GphViewTest, Opening_ShowsATitledFrameWithClearedStatusAndReadsOnTheFirstDrawing) {
  const int tabs = ChildCount();
  GphView* view = Open(Own, T0, T0 + 1800, false);
  ASSERT_NE(view, nullptr);
  ChildFrm* frame = view->Frame();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(ChildCount(), tabs + 1);
  EXPECT_EQ(frame->GetTitle().ToStdWstring(),
            Doc().GetTitle().ToStdWstring() + DictText(CTW_Graphic_Title) + L"Cold room");
  EXPECT_EQ(frame->StatusPane(0), L"");
  Draw(*view);
  EXPECT_EQ(view->GetImpl()->reads_, 1);
  ASSERT_TRUE(view->Window()->GetRegion());
  EXPECT_EQ(view->Window()->GetRegion()->GetNChildren(), 3u);
  EXPECT_NE(view->Window()->GetEvent(), nullptr);
  EXPECT_EQ(errors_.Text(), L"");
}

// CreateNewFrameEx expects its start value as a boost::any of a particular type. Both an int and
// an empty any throw, and after pending events run no tab or graph view remains.
TEST_F(GphViewTest, Opening_WithAStartValueOfAnotherTypeFailsAndLeavesNoWindow) {
  const int tabs = ChildCount();
  const int views = GraphViewCount();
  EXPECT_THROW(templates_->TplGph()->CreateNewFrameEx(&Doc(), nullptr, boost::any(42)), boost::bad_any_cast);
  EXPECT_THROW(templates_->TplGph()->CreateNewFrameEx(&Doc(), nullptr, boost::any()), boost::bad_any_cast);
  PumpEvents();
  EXPECT_EQ(ChildCount(), tabs);
  EXPECT_EQ(GraphViewCount(), views);
}

// A window whose from lies after its to trips the view's assertion. The assertion text reaches the
// error log, and no frame is left behind.
TEST_F(GphViewTest, Opening_WithFromAfterToFailsTheAssertionAndLeavesNoWindow) {
  const int tabs = ChildCount();
  EXPECT_THROW(GphView::NewGraphic(Own, &Doc(), T0 + 10, T0, false, false), std::exception);
  PumpEvents();
  EXPECT_NE(errors_.Text().find(L"Assertion failed: !from_<=to_"), std::wstring::npos) << errors_.Text();
  EXPECT_EQ(ChildCount(), tabs);
  EXPECT_EQ(GraphViewCount(), 0);
}

// Without a document, NewGraphic returns null instead of throwing, and it logs the frame it could
// not create.
TEST_F(GphViewTest, Opening_WithoutDocumentOrTemplateLogsTheMissingFrame) {
  EXPECT_EQ(GphView::NewGraphic(Own, nullptr, T0, T0 + 10, false, false), nullptr);
  const std::wstring log = errors_.Text();
  EXPECT_NE(log.find(L"Error in GphView::NewGraphic() creating pNF\n"), std::wstring::npos) << log;
}

// graphViews_ records the address of every graph opened, so exactly one entry shows that the
// document's service reached the graph view.
TEST_F(GphViewTest, ViewGraphicCommandAndStartupPlotReachTheGraph) {
  // The document's service, as the start-up plot pass calls it.
  Std().NewGraphic(Own, T0, T0 + 600, true, false);
  PumpEvents();
  ASSERT_EQ(GraphViewCount(), 1);
  EXPECT_EQ(graphViews_.graphs, std::vector<int>{Own});
}

// Each case: a fresh graph, drawn once; then one signal; then one drawing.
TEST_F(GphViewTest, SignalRules_AsOneTable) {
  // Zero is sent as address 0; Mine and Another become Own and Other when the signal is emitted.
  enum Addr { Zero, Mine, Another };
  // The inputs come first: follow, print, rx, due, busy, then the address and the signal. The rest
  // are expectations measured after the signal and one drawing.
  struct Case {
    const char* what;
    bool follow, print, rx, due, busy;
    Addr addr;
    DocSignal signal;
    // What follows.
    bool shifted;
    int reads, restyles;
    bool closed, statusCleared, retitled;
    int plotUpdates;
    bool modified;
  } cases[] = {
      {"tick, following, due", true, false, true, true, false, Zero, dsTick, true, 1, 1, false, false, false, 1, true},
      {"tick with its own address", true, false, true, true, false, Mine, dsTick, true, 1, 1, false, false, false, 1,
       true},
      {"tick, reception off", true, false, false, true, false, Zero, dsTick, false, 0, 0, false, false, false, 0,
       false},
      {"tick, not due", true, false, true, false, false, Zero, dsTick, false, 0, 0, false, false, false, 0, false},
      {"tick, not following", false, false, true, true, false, Zero, dsTick, false, 0, 0, false, false, false, 0,
       false},
      {"tick for another address", true, false, true, true, false, Another, dsTick, false, 0, 0, false, false, false,
       0, false},
      {"tick, print-only", true, true, true, true, false, Zero, dsTick, false, 0, 0, false, false, false, 0, false},
      {"tick, busy", true, false, true, true, true, Zero, dsTick, false, 0, 0, false, false, false, 0, false},
      {"plot update, following", true, false, false, false, false, Zero, dsPlotUpdate, true, 1, 1, false, false,
       false, 0, false},
      {"plot update, not following", false, false, false, false, false, Zero, dsPlotUpdate, false, 0, 0, false, false,
       false, 0, false},
      {"plot update for another address", true, false, false, false, false, Another, dsPlotUpdate, false, 0, 0, false,
       false, false, 0, false},
      {"edit instrument", false, false, false, false, false, Mine, dsEditInstr, false, 1, 1, false, true, false, 0,
       false},
      {"edit instrument, print-only", false, true, false, false, false, Mine, dsEditInstr, false, 0, 0, false, false,
       false, 0, false},
      {"edit instrument, busy", false, false, false, false, true, Mine, dsEditInstr, false, 0, 0, false, false, false,
       0, false},
      {"edit another instrument", false, false, false, false, false, Another, dsEditInstr, false, 0, 0, false, false,
       false, 0, false},
      {"language", false, false, false, false, false, Zero, dsLanguage, false, 1, 1, false, true, true, 0, false},
      {"graph format", false, false, false, false, false, Zero, dsGraphFormat, false, 0, 1, false, false, false, 0,
       false},
      {"remove instrument", false, false, false, false, false, Mine, dsRemoveInstr, false, 0, 0, true, false, false,
       0, false},
      {"remove another instrument", false, false, false, false, false, Another, dsRemoveInstr, false, 0, 0, false,
       false, false, 0, false},
      {"remove instrument, print-only", false, true, false, false, false, Mine, dsRemoveInstr, false, 0, 0, false,
       false, false, 0, false},
      {"reception switched", false, false, false, false, false, Zero, dsRxEnable, false, 0, 0, false, true, false, 0,
       false},
      {"login", false, false, false, false, false, Zero, dsLogin, false, 0, 0, false, true, false, 0, false},
      {"supervisor login", false, false, false, false, false, Zero, dsLoginSup, false, 0, 0, false, true, false, 0,
       false},
      {"readings received", false, false, false, false, false, Mine, dsRxOk, false, 0, 0, false, false, false, 0,
       false},
  };
  // The document title is kept here because every case renames the document before its signal and
  // restores it afterwards.
  const std::wstring title = Doc().GetTitle().ToStdWstring();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The graph opens on T0..T0+1800 while the clock reads T0+3600. A later shift to the clock is
    // therefore visible as to_ == T0+7200.
    clock_->Set(T0 + 3600);
    GphView* view = Open(Own, T0, T0 + 1800, c.follow, c.print);
    ASSERT_NE(view, nullptr);
    GphView::Impl& impl = *view->GetImpl();
    Draw(*view);
    const int reads = impl.reads_, restyles = impl.restyles_;
    // The status pane is filled with "x" so that a cleared pane shows the handler acted.
    // Print-only graphs have no frame, so this step and its checks are skipped for them.
    if (ChildFrm* frame = view->Frame()) frame->SetStatusPanes(L"x");
    Std().NetOpt().SetRxEnabled(c.rx);
    // Modified is cleared first, so afterwards it reflects only what the signal did.
    Std().SetModified(false);
    if (c.busy) impl.SetBusy(true);
    int plotUpdates = 0;
    // The counter also sees the signal the test emits itself; that emission is taken off below for
    // dsPlotUpdate cases.
    boost::signals2::scoped_connection counter =
        Std().ConnectDocSignal([&](int, DocSignal s) { plotUpdates += s == dsPlotUpdate; });
    // The rename comes before the signal. A title starting with "Renamed" then proves the handler
    // rebuilt the title, as only the language case expects.
    Doc().SetTitle(L"Renamed");
    clock_->Set(T0 + 7200);
    // SetDue runs after the clock moves, so a not-due node's vn_ lies 100 seconds past T0+7200.
    SetDue(*node_, c.due);

    // As an example, "tick, following, due" moves the window to T0+5400..T0+7200. It re-emits one
    // dsPlotUpdate, marks the document modified, and makes the next drawing read and restyle once
    // each.
    Std().EmitDocSignal(c.addr == Zero ? 0 : c.addr == Mine ? Own : Other, c.signal);

    // Only dsPlotUpdate signals the handler emits in turn are compared, so the test's own emission
    // is removed from the count.
    if (c.signal == dsPlotUpdate) --plotUpdates;
    EXPECT_EQ(plotUpdates, c.plotUpdates);
    EXPECT_EQ(Std().IsModified(), c.modified);
    EXPECT_EQ(impl.closing_, c.closed);
    if (ChildFrm* frame = view->Frame()) {
      EXPECT_EQ(frame->StatusPane(0), c.statusCleared ? L"" : L"x");
      // rfind with a position of 0 tests only for a prefix, because the frame title goes on to the
      // graphic token and the instrument name.
      EXPECT_EQ(frame->GetTitle().ToStdWstring().rfind(L"Renamed", 0) == 0, c.retitled);
    }
    // Busy is released before drawing, so a handler that was blocked while busy cannot defer a
    // read into this drawing.
    if (c.busy) impl.SetBusy(false);
    Draw(*view);
    EXPECT_EQ(impl.reads_ - reads, c.reads);
    EXPECT_EQ(impl.restyles_ - restyles, c.restyles);
    EXPECT_EQ(impl.to_ == T0 + 7200, c.shifted);
    // Whether shifted or not, the window keeps its 1800 seconds.
    EXPECT_EQ(impl.to_ - impl.from_, 1800);  // the window keeps its length

    Doc().SetTitle(title);
    Std().NetOpt().SetRxEnabled(false);
    // Each case closes its own graph, so the next case starts with a fresh one and with no view
    // left listening to the signal.
    impl.CloseFrame();
    PumpEvents();
    EXPECT_EQ(GraphViewCount(), 0);
  }
  EXPECT_EQ(errors_.Text(), L"");
}

// Only Other is due, yet a single tick moves both following graphs to the clock. Each keeps its
// own length: 600 for a, and 1800 - 60 = 1740 for b.
TEST_F(GphViewTest, TwoFollowingGraphs_BothMoveToNowWhenEitherIsDueEachKeepingItsLength) {
  Node& other = Doc().Std().NetOpt().Network().GetPresent(Other);
  GphView* a = Open(Own, T0, T0 + 600, true);
  GphView* b = Open(Other, T0 + 60, T0 + 1800, true);
  ASSERT_TRUE(a && b);
  Draw(*a);
  Draw(*b);
  Std().NetOpt().SetRxEnabled(true);
  SetDue(*node_, false);
  SetDue(other, true);
  clock_->Set(T0 + 5000);
  Std().EmitDocSignal(0, dsTick);
  Std().NetOpt().SetRxEnabled(false);
  // The due time moved on: the next tick does not move them again.
  EXPECT_FALSE(DueV(other.Opt(), other.State()));
  // The shift is applied lazily: each graph reads once more at its next drawing, and its window
  // then ends at T0+5000.
  for (GphView* v : {a, b}) {
    const int reads = v->GetImpl()->reads_;
    Draw(*v);
    EXPECT_EQ(v->GetImpl()->to_, T0 + 5000);
    EXPECT_EQ(v->GetImpl()->reads_, reads + 1);
  }
  EXPECT_EQ(a->GetImpl()->to_ - a->GetImpl()->from_, 600);
  EXPECT_EQ(b->GetImpl()->to_ - b->GetImpl()->from_, 1740);
}

// A drawing with nothing changed restyles nothing. Shrinking the window by 40 by 30 pixels sets
// IsResizeNeeded, so the next drawing restyles once without reading.
TEST_F(GphViewTest, Resize_RestylesWithoutReading) {
  GphView* view = Open(Own, T0, T0 + 1800, false);
  ASSERT_NE(view, nullptr);
  Draw(*view);
  const int reads = view->GetImpl()->reads_, restyles = view->GetImpl()->restyles_;
  Draw(*view);
  EXPECT_EQ(view->GetImpl()->restyles_, restyles);  // nothing asked for one
  view->Frame()->SetSize(view->Frame()->GetSize() + wxSize(-40, -30));
  view->Window()->SetSize(view->Window()->GetSize() + wxSize(-40, -30));
  ASSERT_TRUE(view->Window()->IsResizeNeeded());
  Draw(*view);
  EXPECT_EQ(view->GetImpl()->reads_, reads);
  EXPECT_EQ(view->GetImpl()->restyles_, restyles + 1);
}

// The node is erased without dsRemoveInstr, so the view is not closed by the signal. dsEditInstr
// only makes the next drawing read again, and that read finds no instrument.
TEST_F(GphViewTest, DrawingAfterTheInstrumentWentLogsTheRecordAndClosesTheFrame) {
  GphView* view = Open(Own, T0, T0 + 1800, false);
  ASSERT_NE(view, nullptr);
  Draw(*view);
  errors_.Clear();
  // Removed without its signal; the next drawing reads again.
  Std().NetOpt().Network().ErasePresent(Own);
  Std().EmitDocSignal(Own, dsEditInstr);
  const int tabs = ChildCount();
  // That drawing logs the failure and marks the view closing; the tab disappears only after
  // pending events run.
  Draw(*view);
  // Directly after the time stamp; the record ends its line, so the next
  // one cannot run into it.
  EXPECT_EQ(errors_.Text(), TimeStamp() + L"Error in CPGLView::OnDraw(CDC* pDC)\n");
  EXPECT_TRUE(view->GetImpl()->closing_);
  PumpEvents();
  EXPECT_EQ(ChildCount(), tabs - 1);
  EXPECT_EQ(GraphViewCount(), 0);
}

// The texts the graph last drew.
std::vector<std::wstring> DrawnTexts(GphView& view) {
  std::vector<PlotDrawnText> drawn;
  if (view.Window()->GetRegion()) view.Window()->GetRegion()->CollectDrawnTexts(drawn);
  std::vector<std::wstring> texts;
  for (const PlotDrawnText& t : drawn) texts.push_back(t.text);
  return texts;
}

// The match is exact, so a text that merely contains the given string does not count.
bool Holds(const std::vector<std::wstring>& texts, const std::wstring& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Four ways of having nothing to draw, each checked in both languages. Every case must still draw
// a single titled axis over the requested window.
TEST_F(GphViewTest, WithoutRecordsToDraw_ShowsTheTitleTheWindowsTimeAxisAndSaysSo_InTheUsersLanguage) {
  const struct {
    const char* what;
    std::vector<TestSupport::Sample> samples;
    // When set, this text is written into the recording file in place of samples, so that every
    // line of it is unreadable.
    const char* damaged;  // written instead of samples
    std::time_t from, to;
  } cases[] = {
      {"two records", Minutes(2), nullptr, T0, T0 + 1800},
      {"a window before the recording began", Minutes(150), nullptr, T0 - 7200, T0 - 3600},
      {"no recording file", {}, nullptr, T0, T0 + 1800},
      {"every line damaged", {}, "1700000000 garbage\n17000000x0 22:13:20 11/14/23 : 00 11\n\n*** no link ***\n", T0, T0 + 1800},
  };
  for (const std::size_t language : {0u, 1u})
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (language ? ", Italian" : ""));
      SetCurrentLanguage(language);
      const std::filesystem::path file = ToUtf8(MasterLogPath(dir_.Wide(), Own));
      // The recording file is removed first, so the "no recording file" case really has none and
      // other cases do not inherit earlier data.
      std::filesystem::remove(file);
      if (c.damaged)
        std::ofstream(file) << c.damaged;
      else if (!c.samples.empty())
        WriteSamples(Own, c.samples);
      GphView* view = Open(Own, c.from, c.to, false);
      ASSERT_NE(view, nullptr);
      {
        wxSize size = view->Window()->GetClientSize();
        // A client area smaller than 300 by 200 is drawn into a 900 by 400 bitmap instead, which
        // gives the axis room for its texts.
        if (size.x < 300 || size.y < 200) size = wxSize(900, 400);
        wxBitmap bitmap(size, 24);
        {
          wxMemoryDC dc(bitmap);
          view->OnDraw(&dc);
        }
        // The picture is saved under the case's index, computed as &c - cases, with "-it" for the
        // second language.
        bitmap.ConvertToImage().SaveFile(
            (TestSupport::ArtifactDir() / (std::string("graph-empty-") + std::to_string(&c - cases) +
                                           (language ? "-it" : "") + ".png"))
                .string(),
            wxBITMAP_TYPE_PNG);
      }
      const std::shared_ptr<PlotRegion> root = view->Window()->GetRegion();
      ASSERT_TRUE(root) << "a white pane";
      // The root has no records and exactly one child, which is the empty axis that carries the
      // title and the message.
      EXPECT_FALSE(HoldsRecords(*root));
      ASSERT_EQ(root->GetNChildren(), 1u);
      // The title names the instrument and the window; the time axis spans
      // the window with its numbers and its name; the line says why.
      const std::vector<std::wstring> texts = DrawnTexts(*view);
      const std::wstring title = root->GetChild(0)->GetAxe()->GetTitle().GetString();
      EXPECT_EQ(title.rfind(L"Cold room " + DictText(CTW_Gr_from) + L" ", 0), 0u);
      EXPECT_TRUE(Holds(texts, title));
      EXPECT_TRUE(Holds(texts, DictText(CTW_Gr_Time)));
      EXPECT_TRUE(Holds(texts, DictText(CTW_Gr_NoRecords)));
      // Together with the title, the time label and the no-records line, at least two more texts
      // must be drawn, and these are the time numbers.
      EXPECT_GE(texts.size(), 5u) << "no time numbers";
      const PlotRect limits = root->GetChild(0)->GetAxe()->GetLimits();
      // The limits are measured in seconds from the window's start. For example, they run from 0
      // to 1800 for T0..T0+1800, and to 3600 for the window before the recording began.
      EXPECT_EQ(limits.left, 0);
      EXPECT_EQ(limits.right, static_cast<double>(c.to - c.from));
      // Nothing to zoom or point at; the keys change nothing.
      EXPECT_EQ(view->Window()->GetEvent(), nullptr);
      view->OnKeyDown(187, 1, 0);
      EXPECT_EQ(root->GetChild(0)->GetAxe()->GetLimits().right, limits.right);
      EXPECT_EQ(view->GetImpl()->reads_, 1);
      view->GetImpl()->CloseFrame();
      PumpEvents();
    }
  SetCurrentLanguage(0);
  EXPECT_EQ(errors_.Text(), L"");
}

// A change of format signalled with dsGraphFormat rebuilds the title, the time numbers and the
// value labels from the data already read.
TEST_F(GphViewTest, AfterAChangeOfDateOrNumberFormat_AnOpenGraphIsRetitledAndRelabelledWithoutReading) {
  GphView* view = Open(Own, T0, T0 + 1800, false);
  ASSERT_NE(view, nullptr);
  Draw(*view);
  auto titleOf = [&] { return view->Window()->GetRegion()->GetChild(0)->GetAxe()->GetTitle().GetString(); };
  const std::wstring before = titleOf();
  EXPECT_EQ(before, L"Cold room " + DictText(CTW_Gr_from) + L" 2023-11-14 23:13:20 " + DictText(CTW_Gr_to) +
                        L" 2023-11-14 23:43:20");
  // As the format command stores it: then the document signal.
  GraphOptions& options = Doc().GetF()->GetIGph()->gO_;
  // The options are changed in place, as the format command does; the signal emitted afterwards is
  // what makes the open graph pick them up.
  options.dteFmt_ = CString(L"%d.%m.%Y %H:%M");
  options.gphNFm_ = std::wstring(L"%6.3f");
  Std().EmitDocSignal(0, dsGraphFormat);
  Draw(*view);
  EXPECT_EQ(titleOf(), L"Cold room " + DictText(CTW_Gr_from) + L" 14.11.2023 23:13 " + DictText(CTW_Gr_to) +
                           L" 14.11.2023 23:43");
  const std::vector<std::wstring> texts = DrawnTexts(*view);
  EXPECT_TRUE(Holds(texts, titleOf()));
  EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::wstring& t) {
    // The format "%d.%m.%Y %H:%M" gives 16 characters, as in "14.11.2023 23:13": ten for the date,
    // a space and five for the time.
    return t.size() == 16 && t.compare(0, 11, L"14.11.2023 ") == 0;
  })) << "time numbers in the new format";
  EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::wstring& t) {
    // "%6.3f" leaves three digits after the point, so the length from the '.' to the end is 4.
    return t.find(L'.') != std::wstring::npos && t.size() - t.find(L'.') == 4;
  })) << "values with three decimals";
  // Restyled, not read again.
  EXPECT_EQ(view->GetImpl()->reads_, 1);
}

// A curve's own pixels: darker than the ticks' grey.
bool CurveDark(const wxImage& im, int x, int y) {
  // A pixel counts as curve only if all three channels lie below 60, which excludes the grey of
  // the ticks.
  return im.GetRed(x, y) < 60 && im.GetGreen(x, y) < 60 && im.GetBlue(x, y) < 60;
}

// The rows' coloured areas, found as the runs of pixel lines that hold the
// axis gradient, each start at one column, and each row's curve starts
// there.
void ExpectOneLeftEdge(const wxImage& im, std::size_t rows) {
  // Consecutive pixel lines that contain an axis-coloured pixel form one band, and a gap of one or
  // more lines starts a new band. lefts keeps each band's smallest first column.
  std::vector<std::pair<int, int>> bands;  // first and last pixel line
  std::vector<int> lefts;
  for (int y = 0; y < im.GetHeight(); ++y) {
    int left = -1;
    for (int x = 0; x < im.GetWidth() && left < 0; ++x)
      if (TestSupport::AxisColoured(im, x, y)) left = x;
    if (left < 0) continue;
    if (bands.empty() || bands.back().second + 1 < y) {
      bands.emplace_back(y, y);
      lefts.push_back(left);
    }
    bands.back().second = y;
    lefts.back() = std::min(lefts.back(), left);
  }
  ASSERT_EQ(bands.size(), rows);
  for (std::size_t r = 0; r < rows; ++r) {
    SCOPED_TRACE(testing::Message() << "row " << r);
    EXPECT_EQ(lefts[r], lefts[0]) << "the rows' coloured areas start apart";
    const int top = std::max(0, bands[r].first - 2), height = bands[r].second + 2 - top + 1;
    EXPECT_FALSE(TestSupport::BoxOf(im, wxRect(lefts[r], top, 3, height), CurveDark).IsEmpty())
        << "no curve at the area's left edge";
  }
}

// Date formats of three lengths, each set by the format command on an open
// graph and printed: on the screen and on paper every row's coloured area
// and its curve start at one column.
TEST_F(GphViewTest, AnyDateFormat_EveryRowsAreaAndCurveStartAtOneColumnOnScreenAndPaper) {
  GphView* view = Open(Own, T0, T0 + 9000, false);
  ASSERT_NE(view, nullptr);
  Draw(*view);
  GraphOptions& options = Doc().GetF()->GetIGph()->gO_;
  // Three formats are used: one medium, one with the time only, and one long with weekday and
  // month names. They change the width of the time labels.
  const std::wstring formats[] = {L"%d/%m/%Y %H:%M", L"%H:%M", L"%A %d %B %Y %H:%M:%S"};
  for (const std::wstring& format : formats) {
    std::string name = ToUtf8(format);
    // Every character that is not alphanumeric becomes '-', so "%H:%M" names its files "-H--M".
    std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '-');
    SCOPED_TRACE(name);
    options.dteFmt_ = CString(format);
    Std().EmitDocSignal(0, dsGraphFormat);
    wxBitmap bitmap(wxSize(900, 600), 24);
    {
      wxMemoryDC dc(bitmap);
      view->OnDraw(&dc);
    }
    const wxImage screen = bitmap.ConvertToImage();
    screen.SaveFile((TestSupport::ArtifactDir() / ("graph-left-edge-screen" + name + ".png")).string(),
                    wxBITMAP_TYPE_PNG);
    {
      SCOPED_TRACE("screen");
      // Three bands are expected, which is as many as the regions an opened graph holds.
      ExpectOneLeftEdge(screen, 3);
    }
    const std::filesystem::path pdf = TestSupport::ArtifactDir() / ("graph-left-edge-paper" + name + ".pdf");
    std::filesystem::remove(pdf);
    Platform::SetPrintToFile(pdf.string());
    ASSERT_TRUE(GphView::PrintGraphic(Own, &Doc(), T0, T0 + 9000)) << Platform::LastPrintError();
    // The print target is reset to an empty path at once, so that later prints do not write over
    // this file.
    Platform::SetPrintToFile("");
    PumpEvents();
    // The page is rasterised at 100 pixels an inch, and the same single-column check is then
    // applied on paper.
    const wxImage page = TestSupport::RasterizePdf(pdf, 100);
    ASSERT_TRUE(page.IsOk());
    page.SaveFile((TestSupport::ArtifactDir() / ("graph-left-edge-paper" + name + ".png")).string(), wxBITMAP_TYPE_PNG);
    {
      SCOPED_TRACE("paper");
      ExpectOneLeftEdge(page, 3);
    }
  }
}

}  // namespace

// OnCloseDocument removes the document's content but leaves the views in place. Whatever reaches
// the views in between, whether a resize, a drawing, a pointer move or a key, must log nothing.
TEST_F(GphViewTest, ClosingTheDocumentWithGraphsOpen_TheyStopDrawingBeforeItsContentGoesAndNothingIsLogged) {
  GphView* shown = Open(Own, T0, T0 + 1800, false);
  GphView* following = Open(Other, T0, T0 + 1800, true);
  ASSERT_NE(shown, nullptr);
  ASSERT_NE(following, nullptr);
  for (GphView* view : {shown, following}) Draw(*view);
  PumpEvents();
  Std().SetModified(false);
  // The first half of a close: the content goes, the views are still
  // there. What reaches them now (a tab gone resizes and repaints the
  // others, the pointer moves over one, a key) must find them stopped.
  ASSERT_TRUE(Doc().OnCloseDocument());
  // The content is gone at this point, and any drawing that still reached for it would show up in
  // the log.
  ASSERT_EQ(Doc().GetF().get(), nullptr);
  for (GphView* view : {shown, following}) {
    view->Window()->SetSize(wxSize(640, 480));
    PumpEvents();
    Draw(*view);
    // The handler may be missing, and only a present handler is sent the pointer move and the key.
    if (PlotEvent* handler = view->Window()->GetEvent()) {
      handler->OnMouseMove(0, wxPoint(100, 100));
      handler->OnKeyDown('0', 1, 0);
    }
  }
  PumpEvents();
  // The rest of the close takes the windows away.
  EXPECT_TRUE(Doc().FileClose());
  // The fixture's document pointer is cleared because FileClose has closed the document.
  doc_ = nullptr;
  PumpEvents();
  EXPECT_EQ(errors_.Text(), L"");
}
