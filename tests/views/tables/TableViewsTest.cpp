// The three views under the real frames: what they show on a document with
// instruments.
#include <gtest/gtest.h>

#include <wx/wx.h>
#include <wx/aui/tabmdi.h>

#include <algorithm>
#include <vector>

#include "document/gui/ChildFrm.h"
#include "document/gui/MainFrameBase.h"
#include "foundation/catalogue/Dictionary.h"
#include "foundation/catalogue/Frames.h"
#include "foundation/catalogue/InstrTable.h"
#include "foundation/catalogue/Tokens.h"
#include "foundation/core/TextConv.h"
#include "foundation/gui/TextDrawing.h"
#include "network/schedule/StatusTexts.h"
#include "platform/gui/ProgramIds.h"
#include "platform/gui/ScrollBars.h"
#include "platform/gui/WindowImage.h"
#include "tests/support/GuiTest.h"
#include "tests/views/tables/TableViewsFixture.h"
#include "views/tables/OptView.h"
#include "views/tables/SerView.h"
#include "views/tables/StsView.h"

namespace {

using namespace PardeloStravon;
using namespace Platform;
using TestSupport::PumpEvents;

class TableViews : public TestSupport::TableViewsFixture {};

TEST_F(TableViews, EachViewOpensOnADocumentWithSeveralInstruments) {
  Add(3, L"Cold room 3");
  Add(7, L"Ripening 7", false);
  Add(12, L"Storage 12");
  Std().EmitDocSignal(12, dsAddInstr);
  const struct {
    int command;
    const char* shot;
    const std::wstring* caption;
  } cases[] = {
      {ID_VIEW_OPTIONS, "options-view", &CTW_Options_Title},
      {ID_VIEW_STATUS, "status-view", &CTW_Status_Title},
      {ID_EDIT_TROUBLESHOOT_S_COMM, "serial-view", &CTW_Serial_Line_Troubleshooting_Title},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shot);
    main_->RouteCommand(c.command);
    PumpEvents();
    ChildFrm* frame = dynamic_cast<ChildFrm*>(main_->GetActiveChild());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetTitle().ToStdWstring(), DictText(*c.caption) + doc_->GetTitle().ToStdWstring());
    EXPECT_FALSE(TestSupport::SaveWindowShot(*main_, c.shot).empty());
  }
}

// A second options or status view of the document: the tabs of one caption
// are numbered ":1", ":2" in the order the views were opened, in each
// language; once one closes, the other's tab is the caption alone again.
TEST_F(TableViews, SecondViewsOfAKindHaveNumberedTabsInEachLanguage) {
  Add(3, L"Cold room 3");
  Std().EmitDocSignal(3, dsAddInstr);
  wxAuiNotebook* book = main_->GetNotebook();
  auto tabOf = [&](wxWindow* frame) { return book->GetPageText(book->GetPageIndex(frame)).ToStdWstring(); };
  const struct {
    int command;
    const std::wstring* caption;
  } cases[] = {{ID_VIEW_OPTIONS, &CTW_Options_Title}, {ID_VIEW_STATUS, &CTW_Status_Title}};
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(*c.caption));
    main_->RouteCommand(c.command);
    main_->RouteCommand(c.command);
    PumpEvents();
    // The document's views of this caption, the one it opened with among
    // them, in the order they were made.
    auto framesOf = [&](const std::wstring& caption) {
      std::vector<ChildFrm*> frames;
      for (size_t i = 0; i < book->GetPageCount(); ++i)
        if (auto* frame = dynamic_cast<ChildFrm*>(book->GetPage(i)); frame && frame->GetTitle() == caption)
          frames.push_back(frame);
      std::sort(frames.begin(), frames.end(), [](ChildFrm* a, ChildFrm* b) { return a->Serial() < b->Serial(); });
      return frames;
    };
    for (std::size_t language : {std::size_t(1), std::size_t(0)}) {
      Std().SetLanguage(language);
      Std().EmitDocSignal(0, dsLanguage);
      PumpEvents();
      const std::wstring caption = DictText(*c.caption) + doc_->GetTitle().ToStdWstring();
      const std::vector<ChildFrm*> frames = framesOf(caption);
      ASSERT_GE(frames.size(), 2u);
      for (std::size_t k = 0; k < frames.size(); ++k)
        EXPECT_EQ(tabOf(frames[k]), caption + L":" + std::to_wstring(k + 1));
    }
    TestSupport::SaveWindowShot(*main_, "numbered-tabs");
    const std::wstring caption = DictText(*c.caption) + doc_->GetTitle().ToStdWstring();
    std::vector<ChildFrm*> frames = framesOf(caption);
    for (std::size_t k = 1; k < frames.size(); ++k) frames[k]->Close(true);
    PumpEvents();
    frames = framesOf(caption);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(tabOf(frames[0]), caption);
  }
}

// The options table's header on screen, in both languages: no header text
// runs into another (each line measured as drawn), every word of each
// header is there, and the table scrolls sideways to its last column.
TEST_F(TableViews, TheOptionsHeaderTakesTheLinesItNeedsAndTheTableScrollsToItsLastColumn) {
  Add(3, L"Cold room 3");
  Add(12, L"Storage room 12 of the north wing");
  Std().EmitDocSignal(12, dsAddInstr);
  OptView* view = Find<OptView>();
  ASSERT_NE(view, nullptr);
  static_cast<wxAuiMDIChildFrame*>(view->GetFrame())->Activate();
  for (std::size_t language : {std::size_t(0), std::size_t(1)}) {
    SCOPED_TRACE(testing::Message() << "language " << language);
    Std().SetLanguage(language);
    view->Window()->Scroll(0, 0);
    Settle(view->Window());
    const OptView::Impl& impl = *view->GetImpl();
    wxClientDC dc(view->Window());
    DrawSurface surface(dc);
    surface.SetMapMode(MM_LOMETRIC);
    FontSelector font(surface, Fonts().oLF_, RGB(0, 0, 0));
    const int cy = impl.CharSize().GetHeight();
    std::vector<std::pair<wxRect, std::wstring>> boxes;
    int lines = 1;
    for (int i = 0; i < OptView::Impl::ColumnCount; ++i) {
      std::wstring joined;
      int y = 0;
      for (const std::wstring& line : impl.HeaderText(i)) {
        const wxSize extent = surface.TextExtent(line);
        EXPECT_LE(impl.ColumnX(i) + extent.GetWidth(), impl.ColumnEnd(i)) << ToUtf8(line);
        boxes.emplace_back(wxRect(impl.ColumnX(i), y, extent.GetWidth(), extent.GetHeight()), line);
        joined += (joined.empty() ? L"" : L" ") + line;
        y += -cy;
      }
      lines = std::max(lines, static_cast<int>(impl.HeaderText(i).size()));
      EXPECT_EQ(joined, DictText(OptView::Impl::HeaderToken(i)));
    }
    for (std::size_t a = 0; a < boxes.size(); ++a)
      for (std::size_t b = a + 1; b < boxes.size(); ++b)
        EXPECT_FALSE(boxes[a].first.Intersects(boxes[b].first))
            << ToUtf8(boxes[a].second) << " / " << ToUtf8(boxes[b].second);
    EXPECT_EQ(impl.HeaderLines(), lines);
    EXPECT_FALSE(TestSupport::SaveWindowShot(*view->GetFrame(), "options-header-" + std::to_string(language)).empty());

    // Wider than its window: scrolled to the right end, the last column's
    // text lies inside the window.
    TableWindow* window = view->Window();
    const double s = TableView::WindowScale();
    const int tableRight = static_cast<int>(impl.ColumnEnd(OptView::Impl::ColumnCount - 1) * s);
    ASSERT_GT(tableRight, window->GetClientSize().GetWidth());
    EXPECT_GE(window->GetVirtualSize().GetWidth(), tableRight);
    int unitX = 0, unitY = 0;
    window->GetScrollPixelsPerUnit(&unitX, &unitY);
    ASSERT_GT(unitX, 0);
    window->Scroll(window->GetVirtualSize().GetWidth() / unitX, 0);
    Settle(window);
    int viewX = 0, viewY = 0;
    window->GetViewStart(&viewX, &viewY);
    EXPECT_LE(tableRight - viewX * unitX, window->GetClientSize().GetWidth());
    EXPECT_GT(viewX, 0);
    EXPECT_FALSE(TestSupport::SaveWindowShot(*view->GetFrame(), "options-scrolled-right-" + std::to_string(language)).empty());
  }
}

// Dark pixels in the rectangle of the image (clipped to it).
bool InkIn(const wxImage& image, wxRect r) {
  r.Intersect(wxRect(0, 0, image.GetWidth(), image.GetHeight()));
  for (int y = r.GetTop(); y <= r.GetBottom(); ++y)
    for (int x = r.GetLeft(); x <= r.GetRight(); ++x)
      if (image.GetRed(x, y) < 128 && image.GetGreen(x, y) < 128 && image.GetBlue(x, y) < 128) return true;
  return false;
}

// A status row longer than the window (a 300-character label before its
// reading) and more rows than the window is tall, in a status view opened
// on them in each language: the toolkit shows the bar of that direction
// once the table has drawn, and the bar dragged to its end brings the row's
// reading, or the last row, into the window.
TEST_F(TableViews, AStatusTableBeyondTheWindowShowsTheBarThatReachesItsEnd) {
  std::wstring label;
  while (label.size() < 300) label += L"Air temperature at the evaporator of the north wing ";
  label.resize(300);
  const struct {
    const char* name;
    int rooms;
    bool longLabel;
    int orientation;
  } cases[] = {{"long-label", 1, true, wxHORIZONTAL}, {"many-rows", 80, false, wxVERTICAL}};
  for (const auto& c : cases)
    for (std::size_t language : {std::size_t(0), std::size_t(1)}) {
      SCOPED_TRACE(testing::Message() << c.name << ", language " << language);
      Std().SetLanguage(language);
      for (int a = 1; a <= 255; ++a) Net().EraseIfPresent(a);
      for (int a = 1; a <= c.rooms; ++a) {
        Node& node = Add(a, L"Cold room " + std::to_wstring(a));
        if (c.longLabel) {
          // The label of the last value shown: its reading ends the row.
          std::vector<InstrParOptSt> st = node.OptSt();
          for (auto o = st.rbegin(); o != st.rend(); ++o)
            if (o->stDefOpt_) {
              o->stTextOpt_ = label;
              break;
            }
          node.SetOptSt(st);
        }
        node.UpdateState([](NodeSt& s) { s.link_ = Node::yes_link; });
        node.LatestReadings(DefaultValues(ReadablePars(node.Type().Pars())));
      }
      Std().EmitDocSignal(1, dsAddInstr);
      main_->RouteCommand(ID_VIEW_STATUS);
      PumpEvents();
      StsView* view = Find<StsView>();
      ASSERT_NE(view, nullptr);
      TableWindow* window = view->Window();
      Settle(window);
      // Where the last row's reading stands, in the window's pixels at the
      // start.
      const StsView::Impl& impl = *view->GetImpl();
      const double s = TableView::WindowScale();
      const std::wstring text = NodeStatusText(Net().GetPresent(c.rooms), Std().GetTmDhms());
      int textWidth = 0, readingWidth = 0;
      {
        wxClientDC dc(window);
        DrawSurface surface(dc);
        surface.SetMapMode(MM_LOMETRIC);
        FontSelector font(surface, Fonts().sLF_, RGB(0, 0, 0));
        textWidth = surface.TextExtent(text).GetWidth();
        readingWidth = surface.TextExtent(text.substr(text.rfind(L": ") + 2)).GetWidth();
      }
      const int cy = impl.CharSize().GetHeight();
      const wxRect reading(static_cast<int>((impl.ColumnX(3) + textWidth - readingWidth) * s),
                           static_cast<int>(-(c.rooms * cy - 10) * s), static_cast<int>(readingWidth * s),
                           static_cast<int>(-cy * s));
      const wxSize client = window->GetClientSize();
      // The case of the fault: the reading lies beyond the window.
      if (c.orientation == wxHORIZONTAL)
        ASSERT_GT(reading.GetRight(), client.GetWidth());
      else
        ASSERT_GT(reading.GetBottom(), client.GetHeight());
      EXPECT_TRUE(Platform::ScrollBarShown(*window, c.orientation));
      ASSERT_TRUE(Platform::ScrollBarToEnd(*window, c.orientation));
      Settle(window);
      int viewX = 0, viewY = 0, unitX = 0, unitY = 0;
      window->GetViewStart(&viewX, &viewY);
      window->GetScrollPixelsPerUnit(&unitX, &unitY);
      wxRect shown = reading;
      shown.Offset(-viewX * unitX, -viewY * unitY);
      EXPECT_TRUE(wxRect(client).Contains(shown)) << shown.x << "," << shown.y << " " << shown.width << "x"
                                                  << shown.height << " in " << client.x << "x" << client.y;
      EXPECT_TRUE(InkIn(Platform::WindowImage(*window), shown)) << "the reading is not drawn there";
      EXPECT_FALSE(TestSupport::SaveScreenshot(std::string("status-") + c.name + "-scrolled-" +
                                               std::to_string(language)).empty());
      view->GetFrame()->Close(true);
      PumpEvents();
    }
  Std().SetLanguage(0);
}

}  // namespace
