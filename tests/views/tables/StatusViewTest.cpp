// The status view: what each document signal does to pane 0, the caption,
// the menu and the paints; which rows a paint draws; the colours of the
// cells.
#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <stdexcept>

#include "document/QziDocIMFC.h"
#include "document/gui/ChildFrm.h"
#include "document/gui/MainFrameBase.h"
#include "foundation/catalogue/Dictionary.h"
#include "foundation/catalogue/Frames.h"
#include "foundation/catalogue/InstrTable.h"
#include "foundation/catalogue/Tokens.h"
#include "foundation/core/Assert.h"
#include "foundation/core/Clock.h"
#include "foundation/core/TextConv.h"
#include "foundation/gui/TextDrawing.h"
#include "network/nodes/InstrNetOpt.h"
#include "network/schedule/StatusTexts.h"
#include "platform/gui/ProgramIds.h"
#include "tests/support/CatalogueFixture.h"
#include "tests/support/GuiTest.h"
#include "tests/views/tables/TableViewsFixture.h"
#include "network/schedule/TickPasses.h"
#include "views/tables/StsView.h"

namespace {

using namespace PardeloStravon;
using namespace Platform;
using TestSupport::PaintLog;

class StatusView : public TestSupport::TableViewsFixture {
 protected:
  void SetUp() override {
    TableViewsFixture::SetUp();
    Add(3, L"Cold room 3");
    Add(5, L"Ripening 5", false);
    Add(8, L"Storage 8");
    Add(9, L"Gone 9");
    Add(12, L"Dock 12");
    // Just removed: the views were not told.
    Net().ErasePresent(9);
    main_->RouteCommand(ID_VIEW_STATUS);
    TestSupport::PumpEvents();
    view_ = Find<StsView>();
    ASSERT_NE(view_, nullptr);
    view_->SetPaintProbe([this](bool full, const std::vector<int>& rows) {
      ++log_.paints;
      if (full) ++log_.fullPaints;
      log_.rows.insert(rows.begin(), rows.end());
    });
    view_->Window()->Refresh();
    Settle(view_->Window(), &log_.paints);
    log_.Clear();
  }
  void TearDown() override {
    if (view_) view_->SetPaintProbe(nullptr);
    TableViewsFixture::TearDown();
  }
  ChildFrm* Frame() { return dynamic_cast<ChildFrm*>(view_->GetFrame()); }

  StsView* view_ = nullptr;
  PaintLog log_;
};

enum class Repaint { none, rows, whole };

TEST_F(StatusView, EverySignalSetsThePaneRepaintsAndRetitlesAsItsKindSays) {
  const std::wstring title = Frame()->GetTitle().ToStdWstring();
  auto named = [](const wchar_t* prefix, const std::wstring& token) { return prefix + DictText(token); };
  const struct Case {
    DocSignal signal;
    int address;
    std::wstring pane;  // empty: unchanged
    Repaint repaint;
    bool retitled = false;
    bool throws = false;
  } cases[] = {
      {dsRxOk, 3, named(L"3 - Cold room 3: ", CTW_RX_OK), Repaint::rows},
      {dsRgKo, 12, named(L"12 - Dock 12: ", CTW_RG_KO), Repaint::rows},
      {dsTyOk, 8, named(L"8 - Storage 8: ", CTW_TY_OK), Repaint::rows},
      // A failed send is reported as a successful one is.
      {dsTyKo, 8, named(L"8 - Storage 8: ", CTW_TY_KO), Repaint::rows},
      {dsRhOk, 5, named(L"5 - Ripening 5: ", CTW_RH_OK), Repaint::none},  // inactive: no row
      {dsRxKo, 0, DictText(CTW_RX_KO), Repaint::whole},
      {dsRxOk, 9, L"", Repaint::none, false, true},
      {dsLanguage, 0, DictText(CTW_ID_EDIT_LANGUAGE), Repaint::whole, true},
      {dsEditInstr, 3, named(L"3 - Cold room 3: ", CTW_ID_EDIT_EDIT), Repaint::whole},
      {dsAddInstr, 12, named(L"12 - Dock 12: ", CTW_ID_EDIT_ADD), Repaint::whole},
      {dsRemoveInstr, 9, named(L"9: ", CTW_ID_EDIT_REMOVE), Repaint::whole},
      {dsFontStatus, 0, DictText(CTW_ID_EDIT_FONTFORSTATUS), Repaint::whole},
      {dsRxEnable, 0, DictText(CTW_ID_EDIT_RX), Repaint::none},
      {dsLogin, 0, DictText(CTW_ID_EDIT_LOGIN), Repaint::none},
      {dsLoginSup, 0, DictText(CTW_ID_EDIT_LOGIN_SUP), Repaint::none},
      {dsTick, 0, L"", Repaint::none},
      {dsPrinted, 3, L"", Repaint::none},
      {dsPrinted, 9, L"", Repaint::none, false, true},
      {dsTraceLine, 0, L"", Repaint::none},
      {dsFontOptions, 0, L"", Repaint::none},
      {dsRxOk, -1, L"", Repaint::none, false, true},
      {dsRxOk, 256, L"", Repaint::none, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "signal " << c.signal << " address " << c.address);
    Frame()->SetStatusPanes(L"before");
    Frame()->SetTitle(L"old caption");
    Settle(view_->Window(), &log_.paints);
    log_.Clear();
    Frame()->GetMenuBar()->SetMenuLabel(0, L"stale");
    if (c.throws) {
      EXPECT_THROW(Std().EmitDocSignal(c.address, c.signal), std::exception);
    } else {
      EXPECT_NO_THROW(Std().EmitDocSignal(c.address, c.signal));
    }
    Settle(view_->Window(), &log_.paints);
    EXPECT_EQ(Pane(view_), c.pane.empty() ? L"before" : c.pane);
    EXPECT_EQ(Frame()->GetTitle().ToStdWstring(), c.retitled ? title : L"old caption");
    EXPECT_EQ(Frame()->GetMenuBar()->GetMenuLabelText(0).ToStdWstring() == DictText(CTW_POP_File), c.retitled);
    switch (c.repaint) {
      case Repaint::none: EXPECT_EQ(log_.paints, 0); break;
      case Repaint::rows:
        EXPECT_EQ(log_.fullPaints, 0);
        EXPECT_EQ(log_.rows, std::set<int>{c.address});
        break;
      case Repaint::whole:
        EXPECT_GE(log_.fullPaints, 1);
        EXPECT_EQ(log_.rows, (std::set<int>{3, 8, 12}));
        break;
    }
  }
}

TEST_F(StatusView, ThreeResultsBeforeOnePaintRedrawExactlyThoseRows) {
  // The panes redraw at once, and on this toolkit that paints every window
  // of the frame beside them: hidden, they leave the strips to one paint.
  for (wxWindow* child : Frame()->GetChildren())
    if (dynamic_cast<wxStaticText*>(child)) child->Hide();
  Settle(view_->Window(), &log_.paints);
  log_.Clear();
  Std().EmitDocSignal(3, dsRxOk);
  Std().EmitDocSignal(12, dsRgOk);
  Std().EmitDocSignal(8, dsRxKo);
  Settle(view_->Window(), &log_.paints);
  EXPECT_EQ(log_.paints, 1);
  EXPECT_EQ(log_.fullPaints, 0);
  EXPECT_EQ(log_.rows, (std::set<int>{3, 8, 12}));
}

TEST_F(StatusView, AnExposureRedrawsEveryRowAndMeasuresTheFontAgain) {
  const wxSize before = view_->GetImpl()->CharSize();
  // A larger status font, changed without its signal: only a whole paint
  // measures it.
  Fonts().sLF_ = [] {
    LOGFONTW lf{};
    lf.lfHeight = -54;
    return lf;
  }();
  Std().EmitDocSignal(3, dsRxOk);
  Settle(view_->Window(), &log_.paints);
  EXPECT_EQ(view_->GetImpl()->CharSize(), before);
  log_.Clear();
  view_->Window()->Refresh();
  Settle(view_->Window(), &log_.paints);
  EXPECT_GE(log_.fullPaints, 1);
  EXPECT_EQ(log_.rows, (std::set<int>{3, 8, 12}));
  EXPECT_LT(view_->GetImpl()->CharSize().GetHeight(), before.GetHeight());
}

TEST_F(StatusView, InactiveInstrumentsLeaveNoGapAndTheirResultsRepaintNothing) {
  Std().EmitDocSignal(5, dsRxOk);
  Settle(view_->Window(), &log_.paints);
  EXPECT_EQ(log_.paints, 0);
  EXPECT_FALSE(view_->GetImpl()->UpToDate(5));
  // Row k of the k-th active instrument: 3, 8, 12 are rows 1, 2, 3. A
  // result redraws at least its status cell.
  const int cy = view_->GetImpl()->CharSize().GetHeight();
  const int x = view_->GetImpl()->ColumnX(3);
  const wxRect second = view_->LogicalToClient(x, 2 * cy - 10, x + 10, 3 * cy - 9);
  const wxRect third = view_->LogicalToClient(x, 3 * cy - 10, x + 10, 4 * cy - 9);
  wxRegion seen;
  std::vector<int> drawn;
  view_->SetPaintProbe([&](bool, const std::vector<int>& rows) {
    seen.Union(view_->Window()->GetUpdateRegion());
    drawn.insert(drawn.end(), rows.begin(), rows.end());
  });
  Std().EmitDocSignal(12, dsRxOk);
  Settle(view_->Window());
  EXPECT_EQ(drawn, std::vector<int>{12});
  EXPECT_NE(seen.Contains(third.GetLeft() + 3, third.GetTop() + third.GetHeight() / 2), wxOutRegion);
  EXPECT_EQ(seen.Contains(second.GetLeft() + 3, second.GetTop() + second.GetHeight() / 2), wxOutRegion);
}

TEST_F(StatusView, CloseStatusAndCatchMyTestLogTheirLinesAndTheBoxSaysOk) {
  main_->RouteCommand(134);
  EXPECT_NE(activity_.Text().find(L" CatchMyTest OK!!!\n"), std::wstring::npos);
  ASSERT_EQ(shell_.boxes.size(), 1u);
  EXPECT_EQ(shell_.boxes[0], L"CatchMyTest OK!!!");
  const int children = ChildCount();
  main_->RouteCommand(ID_VIEW_CLOSE_STATUS);
  TestSupport::PumpEvents();
  view_ = nullptr;
  EXPECT_NE(activity_.Text().find(L" StatusView closure menu invocation\n"), std::wstring::npos);
  EXPECT_EQ(ChildCount(), children - 1);
  EXPECT_EQ(Find<StsView>(), nullptr);
  // No signal reaches the closed view.
  EXPECT_NO_THROW(Std().EmitDocSignal(3, dsRxOk));
}

// A result redraws its row's status cell, and from the first cell that would
// show another text or colour (also one that changed between the result and
// the paint) to the row's end: texts are what a paint costs most.
TEST_F(StatusView, AResultRedrawsItsStatusCellAndEveryCellThatChanged) {
  constexpr long T0 = 1796976000L;
  TestClock clock(T0);
  Node& node = Net().GetPresent(8);
  enum { link = 2, alarm = 4, status = 8 };
  const long late = node.Opt().lostLinkDelay_ + 1;
  auto readNow = [&] { node.LatestReadings(DefaultValues(ReadablePars(node.Type().Pars()))); };
  auto linkTo = [&](Node::InstrLink state) { node.UpdateState([state](NodeSt& st) { st.link_ = state; }); };
  // `change` comes before the signal, `meanwhile` (if any) between it and
  // the paint; without it, one paint draws every changed cell.
  const struct Case {
    const char* what;
    std::function<void()> change;
    int address;
    DocSignal signal;
    std::function<void()> meanwhile;
    int cells;
  } cases[] = {
      {"its first values", readNow, 8, dsRxOk, nullptr, status},
      {"the same values again", nullptr, 8, dsRxOk, nullptr, status},
      {"a link that fails, its values old before the paint", [&] { linkTo(Node::int_link); }, 8, dsRxKo,
       [&] { clock.Set(T0 + late); }, link | alarm | status},
      {"a link that answers again with new values",
       [&] {
         linkTo(Node::yes_link);
         readNow();
       },
       8, dsRxOk, nullptr, link | alarm | status},
      {"a link that fails", [&] { linkTo(Node::int_link); }, 8, dsRxKo, nullptr, link | alarm | status},
      {"its values gone old on the tick", [&] { clock.Set(T0 + 2 * late); }, 0, dsTick, nullptr, alarm | status},
      {"new values of the failing link", readNow, 8, dsRxOk, nullptr, alarm | status},
      {"the same values, gone old before the paint", nullptr, 8, dsRxKo, [&] { clock.Set(T0 + 3 * late); },
       alarm | status},
  };
  // The panes' new texts would paint the whole frame (see above).
  for (wxWindow* child : Frame()->GetChildren())
    if (dynamic_cast<wxStaticText*>(child)) child->Hide();
  StsView::Impl& impl = *view_->GetImpl();
  const int cy = impl.CharSize().GetHeight();
  // 8 is the second active instrument: row 2.
  auto inside = [&](const wxRegion& region, int column) {
    const int x = impl.ColumnX(column);
    const wxRect r = view_->LogicalToClient(x, 2 * cy - 10, x + 20, 3 * cy - 9);
    return region.Contains(r.GetLeft() + r.GetWidth() / 2, r.GetTop() + r.GetHeight() / 2) != wxOutRegion;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Settle(view_->Window(), &log_.paints);
    wxRegion seen;
    std::vector<int> drawn;
    view_->SetPaintProbe([&](bool, const std::vector<int>& rows) {
      seen.Union(view_->Window()->GetUpdateRegion());
      drawn.insert(drawn.end(), rows.begin(), rows.end());
    });
    if (c.change) c.change();
    Std().EmitDocSignal(c.address, c.signal);
    if (c.meanwhile) c.meanwhile();
    Settle(view_->Window());
    view_->SetPaintProbe(nullptr);
    if (c.meanwhile) {
      EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()), std::set<int>{8});
    } else {
      EXPECT_EQ(drawn, std::vector<int>{8});
    }
    const char* names[] = {"name", "link", "alarm", "status"};
    for (int column = 0; column < 4; ++column)
      EXPECT_EQ(inside(seen, column), (c.cells & (1 << column)) != 0) << names[column] << " cell";
    // A status text longer than any before ("***" becoming values) is not
    // cut: its strip runs to the window's edge.
    const wxRect row = view_->LogicalToClient(0, 2 * cy - 10, 20, 3 * cy - 9);
    EXPECT_NE(seen.Contains(view_->Window()->GetClientSize().GetWidth() - 3, row.GetTop() + row.GetHeight() / 2),
              wxOutRegion);
  }
}

// One row per link state, with alarm 0 and with an alarm.
TEST_F(StatusView, EachCellIsDrawnInTheColourOfItsLinkStateAndAlarm) {
  const COLORREF grey = RGB(128, 128, 128), yellow = RGB(140, 110, 0), red = RGB(255, 0, 0),
                 green = RGB(0, 128, 0), black = RGB(0, 0, 0);
  const struct {
    int link, alarm;
    COLORREF linkColor, alarmColor, statusColor;
  } rows[] = {
      {0, 0, grey, grey, grey},     {0, 4, grey, grey, grey},     {1, 0, yellow, grey, grey},
      {1, 4, yellow, grey, grey},   {2, 0, red, grey, grey},      {2, 4, red, grey, grey},
      {3, 0, green, green, black},  {3, 4, green, red, black},    {4, 0, yellow, green, black},
      {4, 4, yellow, red, black},   {5, 0, red, green, black},    {5, 4, red, red, black},
  };
  Fonts().sLF_ = [] {
    LOGFONTW lf{};
    lf.lfHeight = -60;
    lf.lfWeight = 700;
    return lf;
  }();
  wxBitmap bitmap(1600, 1400, 24);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  StsView::Impl& impl = *view_->GetImpl();
  {
    DrawSurface surface(dc);
    surface.SetMapMode(MM_LOMETRIC);
    impl.Measure(surface);
    impl.Layout(surface, nullptr);
    FontSelector font(surface, Fonts().sLF_, RGB(0, 0, 0));
    CellWriter cells(surface);
    int row = 1;
    for (const auto& r : rows)
      impl.DrawRow(cells, false, row++, L"NNN", r.link, L"LLL", r.alarm, L"AAA", L"SSS");
  }
  dc.SelectObject(wxNullBitmap);
  wxImage image = bitmap.ConvertToImage();
  const auto shot = TestSupport::ArtifactDir() / "status-colours.png";
  image.SaveFile(shot.string(), wxBITMAP_TYPE_PNG);
  const double s = DrawSurface(dc).Ppi().GetWidth() / 254.0;
  const int cy = impl.CharSize().GetHeight();
  // Columns by number: 0 name, 1 link, 2 alarm, 3 status (4: its end).
  auto columnX = [&](int column) { return column < 4 ? impl.ColumnX(column) : impl.ColumnX(3) + impl.XPos(370); };
  auto cellHas = [&](int row, int fromCol, int toCol, COLORREF color) {
    const int y0 = static_cast<int>(-(row * cy - 10) * s), y1 = static_cast<int>(-((row + 1) * cy - 10) * s);
    const int x0 = static_cast<int>(columnX(fromCol) * s), x1 = static_cast<int>(columnX(toCol) * s);
    for (int y = y0; y < y1 && y < image.GetHeight(); ++y)
      for (int x = x0; x < x1 && x < image.GetWidth(); ++x)
        if (RGB(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)) == color) return true;
    return false;
  };
  // The contrast to white of the darkest ink in a cell (relative
  // luminance as the web's accessibility rules define it).
  auto DarkestContrast = [&](int row, int fromCol, int toCol) {
    auto linear = [](int c) {
      const double v = c / 255.0;
      return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    double darkest = 1.0;
    const int y0 = static_cast<int>(-(row * cy - 10) * s), y1 = static_cast<int>(-((row + 1) * cy - 10) * s);
    const int x0 = static_cast<int>(columnX(fromCol) * s), x1 = static_cast<int>(columnX(toCol) * s);
    for (int y = y0; y < y1 && y < image.GetHeight(); ++y)
      for (int x = x0; x < x1 && x < image.GetWidth(); ++x)
        darkest = std::min(darkest, 0.2126 * linear(image.GetRed(x, y)) + 0.7152 * linear(image.GetGreen(x, y)) +
                                        0.0722 * linear(image.GetBlue(x, y)));
    return 1.05 / (darkest + 0.05);
  };
  int row = 1;
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << "link " << r.link << " alarm " << r.alarm);
    EXPECT_TRUE(cellHas(row, 0, 1, black)) << "name";
    EXPECT_TRUE(cellHas(row, 1, 2, r.linkColor)) << "link";
    EXPECT_TRUE(cellHas(row, 2, 3, r.alarmColor)) << "alarm";
    EXPECT_TRUE(cellHas(row, 3, 4, r.statusColor)) << "status";
    for (COLORREF other : {grey, yellow, red, green}) {
      if (other != r.linkColor) {
        EXPECT_FALSE(cellHas(row, 1, 2, other)) << "link";
      }
    }
    EXPECT_GE(DarkestContrast(row, 1, 2), 3.0) << "the link text reads on the white page";
    ++row;
  }
}

// Each column takes the room its texts need, in both languages: every link
// state's text and the header show whole (an intermittent link was cut with
// room to spare after the alarms); a name wider than a column may grow is
// cut where its column ends, and no text runs into the next column.
TEST_F(StatusView, EachColumnTakesTheRoomItsTextsNeedAndWhatCannotFitIsCutAtItsEnd) {
  const COLORREF black = RGB(0, 0, 0);
  StsView::Impl& impl = *view_->GetImpl();
  std::wstring longName;
  while (longName.size() < 200) longName += L"Ripening room of the north wing, second floor ";
  Net().GetPresent(3).EditOpt([&](NodeOpt& o) { o.nm_ = longName; });
  Net().GetPresent(8).UpdateState([](NodeSt& st) { st.link_ = Node::int_link; });
  Std().EmitDocSignal(3, dsEditInstr);
  for (std::size_t language : {std::size_t(0), std::size_t(1)}) {
    SCOPED_TRACE(testing::Message() << "language " << language);
    Std().SetLanguage(language);
    Settle(view_->Window());
    EXPECT_FALSE(TestSupport::SaveWindowShot(*Frame(), "status-columns-" + std::to_string(language)).empty());
    wxBitmap bitmap(2400, 300, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    {
      DrawSurface surface(dc);
      impl.Draw(surface, false, wxRegion());
      FontSelector font(surface, Fonts().sLF_, black);
      const struct {
        int column;
        std::wstring text;
      } whole[] = {{0, DictText(CTW_Name)},
                   {1, DictText(CTW_Link)},
                   {2, DictText(CTW_Alarm)},
                   {1, LinkText(Node::to_check)},
                   {1, LinkText(Node::not_yet)},
                   {1, LinkText(Node::no_link)},
                   {1, LinkText(Node::yes_link)},
                   {1, LinkText(Node::int_link)},
                   {1, LinkText(Node::lost_link)}};
      for (const auto& w : whole)
        EXPECT_LE(impl.ColumnX(w.column) + TextExtent(surface, w.text).GetWidth(), impl.ColumnEnd(w.column))
            << ToUtf8(w.text);
      EXPECT_GT(TextExtent(surface, longName).GetWidth(), impl.ColumnEnd(0) - impl.ColumnX(0));
      // 60 widths of X and a gap at most.
      EXPECT_LE(impl.ColumnEnd(0) - impl.ColumnX(0), impl.XPos(1000) + impl.XPos(10));
    }
    dc.SelectObject(wxNullBitmap);
    const wxImage image = bitmap.ConvertToImage();
    image.SaveFile((TestSupport::ArtifactDir() / ("status-cut-cells-" + std::to_string(language) + ".png")).string(),
                   wxBITMAP_TYPE_PNG);
    const double s = DrawSurface(dc).Ppi().GetWidth() / 254.0;
    auto px = [&](int logical) { return static_cast<int>(logical * s); };
    const int cy = impl.CharSize().GetHeight();
    // Small text is smoothed into the white: tell the inks by their hue.
    auto nearest = [&](int x, int y) {
      const int r = image.GetRed(x, y), g = image.GetGreen(x, y), b = image.GetBlue(x, y);
      if (r + g + b > 3 * 235) return -1;
      if (std::max({r, g, b}) - std::min({r, g, b}) < 25) return r + g + b < 3 * 200 ? 0 : -1;  // black
      if (b + 40 < r && b + 40 < g && std::abs(r - g) < 40) return 1;  // yellow
      return -1;
    };
    // Row 1: the long name in black, up to its column's end, and nothing
    // in the gap after it (grey texts of its row follow in later columns);
    // row 2: the intermittent link, the one yellow text of its row.
    const struct {
      const char* cell;
      int row, ink, column;
      bool wholeRow;
    } cells[] = {{"long name", 1, 0, 0, false}, {"intermittent link", 2, 1, 1, true}};
    for (const auto& c : cells) {
      SCOPED_TRACE(c.cell);
      const int y0 = px(-(c.row * cy - 10)), y1 = px(-((c.row + 1) * cy - 10));
      const int from = px(impl.ColumnX(c.column)), to = px(impl.ColumnEnd(c.column)) + 1;
      const int next = c.wholeRow ? image.GetWidth() : px(impl.ColumnX(c.column + 1));
      int inside = 0, outside = 0;
      for (int y = y0; y < y1 && y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x) {
          if (nearest(x, y) != c.ink) continue;
          if (x >= from && x <= to)
            ++inside;
          else if (x > to ? x < next : c.wholeRow)
            ++outside;
        }
      EXPECT_GT(inside, 0);
      EXPECT_EQ(outside, 0);
    }
  }
  Std().SetLanguage(0);
}

}  // namespace

// Values stay current while the link answers, and while a failing link is
// within its lost-link timeout; past it, or under a raised blackout, they
// are old. A link that never answered is greyed by its state alone.
TEST(StatusValues, AFailingLinksValuesAreOldPastItsTimeoutOrUnderABlackout) {
  TestSupport::LoadShippedCatalogue();
  constexpr long T0 = 1796976000L;
  const struct {
    Node::InstrLink link;
    long age;
    bool blackout;
    bool current;
  } cases[] = {
      {Node::yes_link, 5000, false, true},  {Node::yes_link, 5000, true, true},
      {Node::int_link, 300, false, true},   {Node::int_link, 301, false, false},
      {Node::lost_link, 10, false, true},   {Node::lost_link, 301, false, false},
      {Node::int_link, 10, true, false},    {Node::no_link, 5000, true, true},
      {Node::to_check, 5000, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "link " << c.link << " age " << c.age << " blackout " << c.blackout);
    Node node(InstrCodes().front());
    NodeOpt opt = node.Opt();
    opt.lostLinkDelay_ = 300;
    node.SetOpt(opt);
    {
      TestClock at(T0);
      node.LatestReadings(DefaultValues(ReadablePars(node.Type().Pars())));
    }
    node.UpdateState([&](NodeSt& st) { st.link_ = c.link; });
    EXPECT_EQ(ShowsCurrentValues(node, T0 + c.age, c.blackout), c.current);
  }
}

// On the tick the row whose values just grew old is drawn again (grey), and
// a raised blackout is named before pane 0's text in each language; when
// the link answers and the blackout clears, both go.
TEST_F(StatusView, OnTheTickOldValuesAreRedrawnAndARaisedBlackoutIsNamedInThePane) {
  constexpr long T0 = 1796976000L;
  TestClock clock(T0);
  Node& node = Net().GetPresent(8);
  node.LatestReadings(DefaultValues(ReadablePars(node.Type().Pars())));
  node.UpdateState([](NodeSt& st) { st.link_ = Node::int_link; });
  Std().EmitDocSignal(8, dsRxKo);
  Settle(view_->Window(), &log_.paints);
  EXPECT_FALSE(view_->GetImpl()->DrawnAsOld(8));
  log_.Clear();

  const long delay = node.Opt().lostLinkDelay_;
  clock.Set(T0 + delay + 1);
  Std().EmitDocSignal(0, dsTick);
  Settle(view_->Window(), &log_.paints);
  EXPECT_TRUE(view_->GetImpl()->DrawnAsOld(8));
  EXPECT_EQ(log_.rows, (std::set<int>{8}));
  EXPECT_EQ(log_.fullPaints, 0);

  const std::wstring before = Pane(view_);
  // Every read instrument failing, with no time-out: the tick thread's
  // alarm pass raises the blackout; one answering instrument clears it.
  auto raise = [this](bool raised) {
    NetOptRecord options = Std().NetOpt().Options();
    options.onNetAlarm_ = true;
    options.intNetAlarm_ = 0;
    Std().NetOpt().SetOptions(options);
    for (int a : {3, 8, 12})
      Net().GetPresent(a).UpdateState([raised, a](NodeSt& st) {
        st.link_ = raised || a != 3 ? Node::int_link : Node::yes_link;
      });
    RunAlarmPasses(Std().NetOpt(), GetDocDirectory(Std()));
    Std().EmitDocSignal(0, dsTick);
    Settle(view_->Window(), &log_.paints);
  };
  raise(true);
  EXPECT_EQ(Pane(view_), DictText(CTW_Net_Blackout_Raised) + L" - " + before);
  for (std::size_t language : {std::size_t(1), std::size_t(0)}) {
    Std().SetLanguage(language);
    Settle(view_->Window(), &log_.paints);
    EXPECT_EQ(Pane(view_), DictText(CTW_Net_Blackout_Raised) + L" - " + DictText(CTW_ID_EDIT_LANGUAGE));
  }
  raise(false);
  EXPECT_EQ(Pane(view_), DictText(CTW_ID_EDIT_LANGUAGE));

  // The blackout cleared, the link back: the readings shown as old stay so
  // until the instrument is read again.
  node.UpdateState([](NodeSt& st) { st.link_ = Node::yes_link; });
  Std().EmitDocSignal(0, dsTick);
  Settle(view_->Window(), &log_.paints);
  EXPECT_TRUE(view_->GetImpl()->DrawnAsOld(8));
  clock.Set(T0 + delay + 5);
  node.LatestReadings(DefaultValues(ReadablePars(node.Type().Pars())));
  Std().EmitDocSignal(8, dsRxOk);
  Settle(view_->Window(), &log_.paints);
  EXPECT_FALSE(view_->GetImpl()->DrawnAsOld(8));
}
