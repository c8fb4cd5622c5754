// Building a graph's plot from a recording file and styling it.
#include <gtest/gtest.h>

#include <wx/dcmemory.h>

#include <cmath>

#include "foundation/catalogue/Dictionary.h"
#include "foundation/catalogue/Tokens.h"
#include "tests/support/GuiTest.h"
#include "tests/views/graph/PlotFixture.h"
#include "views/graph/RowRange.h"
#include "views/plot/PlotView.h"

using namespace PardeloStravon;
using namespace TestSupport;

namespace {

constexpr long T0 = 1700000000;  // 2023-11-14 23:13:20 in Berlin
constexpr long Minutes = 60;

std::vector<Sample> Rising(int n) {
  std::vector<Sample> s;
  for (int i = 0; i < n; ++i) s.push_back({T0 + 60L * i, 10.0 + 20.0 * i / (n - 1), false, 40.0 + 40.0 * i / (n - 1)});
  return s;
}

// Fixture members initialise in declaration order, so bitmap_ exists before dc_ selects it; every
// test draws or measures against this 800 by 600, 24-bit memory bitmap while the zone is held at
// Europe/Berlin.
class PlotConstruction : public testing::Test {
 protected:
  ScopedTz zone_{"Europe/Berlin"};
  PlotFixture f_;
  wxBitmap bitmap_{800, 600, 24};
  wxMemoryDC dc_{bitmap_};
};

}  // namespace

// With three records or more and some series plotted there is a plot; with fewer records, or none
// of the series chosen, the root holds a single row that carries only the title, the no-records
// note and the time axis.
TEST_F(PlotConstruction, NoSeriesOrFewerThanThreeRecords_GiveOneRowWithTheTitleTheWindowAndTheNoRecordsLine) {
  const struct {
    int records;
    bool anySeries;
    bool plot;
  } cases[] = {{0, true, false}, {1, true, false}, {2, true, false}, {3, true, true}, {60, false, false}};
  // f_ is shared by every case: Write truncates the file each time, but clearing pltDefOpt_ lasts,
  // so the case without series has to stay last.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.records);
    f_.Write(Rising(c.records));
    if (!c.anySeries)
      for (auto& o : f_.NodeRef().OptPlt()) o.pltDefOpt_ = false;
    // The window is one hour from T0, and x values are seconds from its start, so the right limit
    // is 3600.
    const auto root = BuildPlot(f_.Host(T0, T0 + Minutes * 60, &dc_));
    ASSERT_TRUE(root);
    EXPECT_EQ(HoldsRecords(*root), c.plot);
    // Plot cases are only checked for holding records; their rows are checked by the next test.
    if (c.plot) continue;
    ASSERT_EQ(root->GetNChildren(), 1u);
    PlotAxis2D& axis = *root->GetChild(0)->GetAxe();
    EXPECT_EQ(axis.GetTitle().GetString(), GraphTitle(f_.Host(T0, T0 + Minutes * 60, &dc_)));
    EXPECT_EQ(axis.GetNote().GetString(), DictText(CTW_Gr_NoRecords));
    EXPECT_EQ(axis.GetBottomLabel().GetString(), DictText(CTW_Gr_Time));
    EXPECT_TRUE(axis.IsTimeLabel());
    EXPECT_EQ(axis.GetLimits().right, Minutes * 60.0);
  }
}

// The fixture marks parameters 0, 2 and 5 as plotted, so there are three rows, labelled with those
// indices.
TEST_F(PlotConstruction, Plot_HasNamedRowsAtTheLayoutsFractionsWithTitleOnTheFirstAndTimeOnTheLast) {
  f_.Write(Rising(60));
  const auto root = BuildPlot(f_.Host(T0, T0 + Minutes * 60, &dc_));
  ASSERT_TRUE(root);
  EXPECT_EQ(root->GetName(), L"Pardelo Plot");
  ASSERT_EQ(root->GetNChildren(), 3u);
  // Row i spans from bounds[i] down to bounds[i + 1], as fractions of the plot's height from its
  // top.
  const double bounds[] = {1.0, 0.6834, 0.3668, 0.0};
  const std::wstring labels[] = {L"Label 0", L"Label 2", L"Label 5"};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    PlotRegion& row = *root->GetChild(i);
    EXPECT_EQ(row.GetName(), L"My Child " + std::to_wstring(i));
    EXPECT_EQ(row.GetParent(), root.get());
    EXPECT_DOUBLE_EQ(row.TopFraction(), bounds[i]);
    EXPECT_DOUBLE_EQ(row.BottomFraction(), bounds[i + 1]);
    PlotAxis2D& axis = *row.GetAxe();
    EXPECT_EQ(axis.GetTitle().GetString(), L"Cold room from 2023-11-14 23:13:20 to 2023-11-15 00:13:20");
    // Only the first row shows the title, and only the last shows the time numbers and label, so
    // the stacked rows read as one chart with one time axis.
    EXPECT_EQ(axis.GetTitle().IsVisible(), i == 0);
    EXPECT_EQ(axis.GetBottomNumber().IsVisible(), i == 2);
    EXPECT_EQ(axis.GetBottomLabel().IsVisible(), i == 2);
    EXPECT_EQ(axis.GetBottomLabel().GetString(), L"Time");
    EXPECT_EQ(axis.GetLeftLabel().GetString(), labels[i]);
    EXPECT_TRUE(axis.IsTimeLabel());
    const PlotBorderLines lines = axis.GetBorderLineVisibility();
    EXPECT_FALSE(lines.left || lines.bottom || lines.top);
    EXPECT_TRUE(lines.right);
    // Rising(60) gives 60 samples a minute apart, so sample 59 sits at 59 * 60 = 3540 s.
    ASSERT_EQ(RowPointCount(&row), 60u);
    EXPECT_EQ(RowXAt(&row, 0), 0);
    EXPECT_EQ(RowXAt(&row, 59), 59 * 60);
  }
  // At its last sample the temperature has risen to 30 and the humidity to 80.
  EXPECT_NEAR(RowYAt(root->GetChild(0).get(), 59), 30.0, 0.05);
  EXPECT_NEAR(RowYAt(root->GetChild(2).get(), 59), 80.0, 0.05);
}

TEST_F(PlotConstruction, DateFormatWithALineBreak_SplitsTheTimeNumbersButNotTheTitle) {
  f_.Write(Rising(60));
  PlotHost host = f_.Host(T0, T0 + Minutes * 60, &dc_);
  host.options.dteFmt_ = CString(L"%d.%m.%Y\n%H:%M");
  const auto root = BuildPlot(host);
  ASSERT_TRUE(root);
  SetFontColorLine(root.get(), host);
  PlotAxis2D& axis = *root->GetChild(2)->GetAxe();
  // The title joins date and time with a space where the format has a line break, while the axis
  // numbers keep the break.
  EXPECT_EQ(axis.GetTitle().GetString(), L"Cold room from 14.11.2023 23:13 to 15.11.2023 00:13");
  EXPECT_EQ(axis.NumberText(PlotAxisX, 0), L"14.11.2023\n23:13");
  // Two lines stand higher than one.
  axis.UpdateLabels(dc_);
  PlotText oneLine = axis.GetBottomNumber();
  // oneLine is a copy used only for its font, to measure a single line; two lines must stand over
  // 1.5 times as high.
  EXPECT_GT(axis.GetBottomNumber().GetPixelHeight(), oneLine.MeasureString(dc_, L"14.11.2023").y * 3 / 2);
}

TEST_F(PlotConstruction, Styling_SetsBordersForScreenOrPaperAndKeepsTheShownSamples) {
  f_.Write(Rising(60));
  const struct {
    bool printing;
    bool rightAligned;
  } cases[] = {{false, true}, {false, false}, {true, true}, {true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "printing " << c.printing << " right-aligned " << c.rightAligned);
    PlotHost host = f_.Host(T0, T0 + Minutes * 60, &dc_, c.printing);
    host.options.gphDRA_ = c.rightAligned;
    const auto root = BuildPlot(host);
    ASSERT_TRUE(root);
    // A zoom to samples 10 to 20 survives the restyle.
    SetIndexRange(dc_, root.get(), 10, 20, true);
    SetFontColorLine(root.get(), host);
    for (std::size_t i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      PlotRegion& row = *root->GetChild(i);
      PlotAxis2D& axis = *row.GetAxe();
      const PlotAutoBorders a = axis.GetAutoBorders();
      EXPECT_EQ(a.right, c.rightAligned);
      // On paper only the outer edges of the stack size themselves; an inner top or bottom border
      // takes the height of the left numbers.
      EXPECT_EQ(a.top, !c.printing || i == 0);
      EXPECT_EQ(a.bottom, !c.printing || i == 2);
      EXPECT_TRUE(a.left);
      const PlotBorders b = axis.GetBorders();
      const int numberHeight = axis.GetLeftNumber().GetPixelHeight();
      EXPECT_GT(numberHeight, 0);
      if (!a.top) {
        EXPECT_EQ(b.top, numberHeight);
      }
      if (!a.bottom) {
        EXPECT_EQ(b.bottom, numberHeight);
      }
      if (!a.right) {
        // A right border not sized automatically is the bottom number's width divided by 0.8 on
        // paper or by 2.0 on screen, then truncated: a 100-pixel number gives 125 on paper and 50
        // on screen.
        EXPECT_EQ(b.right, static_cast<int>(axis.GetBottomNumber().GetPixelWidth() / (c.printing ? 0.8 : 2.0)));
      }
      EXPECT_EQ(axis.GetBottomNumber().GetAlign(), c.rightAligned ? PlotAlignEnd : PlotAlignCentre);
      EXPECT_FALSE(axis.GetRightLabel().IsVisible());
      EXPECT_FALSE(axis.GetRightNumber().IsVisible());
      EXPECT_EQ(axis.GetRightLabel().GetString(), axis.GetLeftLabel().GetString());
      EXPECT_FALSE(axis.IsAutoSteps(PlotAxisX));
      const PlotRect lim = axis.GetLimits();
      EXPECT_EQ(lim.left, 600);
      EXPECT_EQ(lim.right, 1200);
      EXPECT_EQ(axis.GetGridStep(PlotAxisX), 120);
    }
    const PlotRect t = root->GetChild(0)->GetAxe()->GetLimits();
    // The temperature's y limits follow the zoomed samples alone: 10 + 20 * 10 / 59 ≈ 13.39 up to
    // 10 + 20 * 20 / 59 ≈ 16.78.
    EXPECT_NEAR(t.bottom, 10.0 + 20.0 * 10 / 59, 0.05);
    EXPECT_NEAR(t.top, 10.0 + 20.0 * 20 / 59, 0.05);
  }
}

TEST_F(PlotConstruction, FontAndLine_AreScaledForTheScreenOrPaper) {
  // The same device seen as a screen and as paper: only the factor differs.
  const LOGFONTW lf = LGF_graph;
  const wxSize ppi(600, 600);
  // In LOGFONT a negative height gives the character height; the paper height comes out about 0.29
  // / 0.63 ≈ 0.46 of the screen height.
  const int screen = StyledFontHeight(dc_, ppi, lf, false);
  const int paper = StyledFontHeight(dc_, ppi, lf, true);
  EXPECT_LT(screen, 0);
  EXPECT_NEAR(static_cast<double>(paper) / screen, 0.29 / 0.63, 0.03);
  // Whole logical units per millimetre (23.6 and 3.78 rounded).
  EXPECT_DOUBLE_EQ(StyledLineWidth(dc_, ppi, 0.5f), 0.5 * 24);
  EXPECT_DOUBLE_EQ(StyledLineWidth(dc_, wxSize(96, 96), 1.0f), 4);
}

TEST_F(PlotConstruction, ThreeSeriesDrawing_ShowsGradientsRowsLineAndTextsWhereTheyBelong) {
  f_.Write(Rising(60));
  PlotHost host = f_.Host(T0, T0 + Minutes * 60, &dc_);
  // The red option colour is what the bit's line is later looked for in.
  host.options.gRGB_ = static_cast<unsigned long>(RGB(200, 0, 0));
  const auto root = BuildPlot(host);
  ASSERT_TRUE(root);
  SetFontColorLine(root.get(), host);
  DrawPlotTree(dc_, root.get(), wxRect(0, 0, 800, 600));
  // The bitmap is deselected from the memory DC before it is saved and read, so everything drawn
  // is in it.
  dc_.SelectObject(wxNullBitmap);
  const auto png = ArtifactDir() / "graph_three_series.png";
  ASSERT_TRUE(bitmap_.SaveFile(png.string(), wxBITMAP_TYPE_PNG));
  const Pixels px(bitmap_);
  const wxColour red(200, 0, 0);

  // The rows tile the plot from top to bottom; their axis areas share the
  // height the title and the time leave them alike (the layout's 1.0,
  // 0.6834, 0.3668, 0 would leave the last one the smallest).
  int rowTop = 0;
  const int areaHeight = root->GetChild(0)->AxisArea().height;
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const PlotRegion& row = *root->GetChild(static_cast<std::size_t>(i));
    const wxRect r = row.PixelRect();
    // rowTop carries each row's bottom edge, so the rows must follow one another with no gap or
    // overlap, and the last must end at 600.
    EXPECT_EQ(r.y, rowTop);
    rowTop = r.y + r.height;
    EXPECT_EQ(r.width, 800);
    EXPECT_NEAR(const_cast<PlotRegion&>(row).AxisArea().height, areaHeight, 2);
    // Row background: yellow from the left edge to the right edge.
    EXPECT_TRUE(px.Near(0, r.y + 1, wxColour(255, 255, 153), 4)) << px.At(0, r.y + 1).GetAsString().ToStdString();
    EXPECT_TRUE(px.Near(799, r.y + 1, wxColour(255, 255, 204), 4)) << px.At(799, r.y + 1).GetAsString().ToStdString();
    if (i == 2) {
      EXPECT_EQ(rowTop, 600);
    }
    // Axis background: blue at the top to pink at the bottom, away from the
    // rising lines (upper left, lower right) and from the middle bit line.
    const wxRect a = const_cast<PlotRegion&>(row).AxisArea();
    ASSERT_GT(a.width, 100);
    ASSERT_GT(a.height, 40);
    int top = 0, bottom = 0;
    // Nine columns around a quarter and three quarters of the width are sampled; seven matches are
    // enough, so a line crossing a sample spot does not fail the check.
    for (int dx = -4; dx <= 4; ++dx) {
      top += px.Near(a.x + a.width / 4 + dx, a.y, wxColour(204, 204, 255), 4);
      bottom += px.Near(a.x + 3 * a.width / 4 + dx, a.y + a.height - 1, wxColour(255, 204, 204), 4);
    }
    EXPECT_GE(top, 7) << px.At(a.x + a.width / 4, a.y).GetAsString().ToStdString();
    EXPECT_GE(bottom, 7) << px.At(a.x + 3 * a.width / 4, a.y + a.height - 1).GetAsString().ToStdString();
    // The title only above the first row's area, the time numbers and label
    // only below the last row's area. A line at the area's edge is clipped
    // through its middle: half its width may stand over the edge.
    const int spill = 2;
    // CountInk counts red-on-light pixels, so the band above the area is counted without its edge
    // line, which is held off by spill.
    const int above = px.CountInk(wxRect(a.x, r.y, a.width, a.y - r.y - spill));
    const int below =
        px.CountInk(wxRect(a.x, a.y + a.height + spill, a.width, r.y + r.height - a.y - a.height - spill));
    if (i == 0) EXPECT_GT(above, 100); else EXPECT_EQ(above, 0);
    if (i == 2) EXPECT_GT(below, 100); else EXPECT_EQ(below, 0);
  }

  // The bit's row: a flat line in the middle, in the option colour, as thick
  // as half a millimetre on this device.
  const wxRect a = root->GetChild(1)->AxisArea();
  // Counting red pixels down the middle column measures the line's thickness, which must equal the
  // styled width rounded, but at least 1, within one pixel.
  const int x = a.x + a.width / 2;
  int run = 0, firstY = -1;
  for (int y = a.y; y < a.y + a.height; ++y)
    if (px.Near(x, y, red, 10)) {
      ++run;
      if (firstY < 0) firstY = y;
    }
  const double width = StyledLineWidth(dc_, dc_.GetPPI(), 0.5f);
  EXPECT_NEAR(run, std::max(1.0, std::round(width)), 1.0);
  // The bit is false in every sample, so its line is flat, and it is expected within 3 pixels of
  // the area's vertical middle.
  EXPECT_NEAR(firstY, a.y + a.height / 2, 3);
}
