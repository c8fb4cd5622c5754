// The options table's cells and the tables' shared geometry, under a fixed
// time zone.
#include <gtest/gtest.h>

#include <boost/numeric/conversion/cast.hpp>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "foundation/catalogue/Dictionary.h"
#include "foundation/catalogue/Tokens.h"
#include "foundation/core/TextConv.h"
#include "foundation/core/TimeFormat.h"
#include "network/nodes/Node.h"
#include "network/nodes/NodeOpt.h"
#include "platform/gui/DrawSurface.h"
#include "tests/support/CatalogueFixture.h"
#include "tests/support/GuiTest.h"
#include "views/tables/CellWriter.h"
#include "views/tables/OptView.h"
#include "views/tables/TableGeometry.h"
#include "views/tables/TablePrint.h"
#include "views/tables/TableTexts.h"

namespace {

using namespace PardeloStravon;

class TableCells : public testing::Test {
 protected:
  static void SetUpTestSuite() { TestSupport::LoadShippedCatalogue(); }
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    oldTz_ = tz ? tz : "";
    hadTz_ = tz != nullptr;
    setenv("TZ", "UTC-2", 1);
    tzset();
  }
  void TearDown() override {
    if (hadTz_)
      setenv("TZ", oldTz_.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  std::string oldTz_;
  bool hadTz_ = false;
};

TEST_F(TableCells, EveryKindOfCellReadsAsTheOptionsTableShowsIt) {
  const std::wstring dateFormat = L"%Y-%m-%d %H:%M:%S";
  const struct {
    const char* what;
    std::wstring text;
    std::wstring expected;
  } cases[] = {
      {"flag on", OnOffText(true), DictText(CTW_on)},
      {"flag off", OnOffText(false), DictText(CTW_off)},
      {"5 minutes as d h:mm:ss", IntervalText(300, true), L"5:00"},
      {"5 minutes in seconds", IntervalText(300, false), L"300"},
      {"an hour as d h:mm:ss", IntervalText(3600, true), L"1:00:00"},
      {"an hour in seconds", IntervalText(3600, false), L"3600"},
      {"a day as d h:mm:ss", IntervalText(86400, true), L"1 0:00:00"},
      {"a day in seconds", IntervalText(86400, false), L"86400"},
      {"25 hours as d h:mm:ss", IntervalText(90000, true), L"1 1:00:00"},
      {"25 hours in seconds", IntervalText(90000, false), L"90000"},
      {"a week of printing", DaysText(604800), L"7"},
      {"25 hours of printing", DaysText(90000), L"1.042"},
      {"a day and a half of printing", DaysText(129600), L"1.5"},
      {"next due, default format", DueText(86400 * 365, dateFormat), L"1971-01-01 02:00:00"},
      {"next due, a format with line breaks", DueText(86400 * 365, L"%d/%m/%Y\n%H:%M\r%S"), L"01/01/1971 02:00 00"},
      {"next due never set", DueText(0, dateFormat), L""},
      {"an empty format", FormatLocalTime(0, L"", true), L""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.text, c.expected) << c.what;
}

// The screen's rows and the printed ones (the command line's print too)
// are drawn from these texts.
TEST_F(TableCells, ANextDueTimeNeverSetIsAnEmptyCellAndASetOneShowsItsDate) {
  NodeOpt opt;
  NodeSt st;
  st.xn_ = 86400 * 365;
  st.pn_ = 86400 * 366;
  const OptView::Impl::RowTexts row = OptView::Impl::Cells(7, L"T", opt, st, false, L"%Y-%m-%d %H:%M:%S");
  const struct {
    int column;
    std::wstring expected;
  } cases[] = {
      {7, L"1971-01-01 02:00:00"},  // readings, set
      {11, L""},                    // registration of readings
      {15, L""},                    // settings
      {19, L""},                    // registration of settings
      {22, L""},                    // plot update
      {25, L"1971-01-02 02:00:00"}, // print, set
  };
  for (const auto& c : cases) EXPECT_EQ(row[c.column], c.expected) << "column " << c.column;
  for (const std::wstring& cell : row) EXPECT_EQ(cell.find(L"1970"), std::wstring::npos) << ToUtf8(cell);
}

// A cell of a mebibyte draws what its column shows, exactly as a short
// text that starts alike and is cut there, and hands the toolkit only a few
// thousand characters to measure.
TEST_F(TableCells, AMebibyteCellDrawsItsFittingStartWithAnEllipsisAndMeasuresLittle) {
  std::wstring huge;
  while (huge.size() < (1u << 20)) huge += L"Cold room of the north wing ";
  const std::wstring shortOne = huge.substr(0, 200);
  const struct {
    const char* what;
    int right;  // where the column ends
    std::size_t mostMeasured;
  } columns[] = {{"a name column", 700, 5000},
                 {"a narrow column", 120, 5000},
                 // Two metres of text at most.
                 {"the last column", CellWriter::NoLimit, 100000}};
  for (const auto& column : columns) {
    SCOPED_TRACE(column.what);
    auto draw = [&](const std::wstring& text, std::size_t* measured) {
      wxBitmap bitmap(column.right == CellWriter::NoLimit ? 1200 : 400, 40, 24);
      wxMemoryDC dc(bitmap);
      dc.SetBackground(*wxWHITE_BRUSH);
      dc.Clear();
      dc.SetFont(wxFontInfo(8).FaceName(L"DejaVu Sans"));
      dc.SetTextForeground(*wxBLACK);
      {
        Platform::DrawSurface surface(dc);
        surface.SetMapMode(Platform::MM_LOMETRIC);
        CellWriter cells(surface);
        cells.Cell(text, 0, 0, column.right);
        *measured = surface.MeasuredChars();
      }
      dc.SelectObject(wxNullBitmap);
      return bitmap.ConvertToImage();
    };
    std::size_t hugeMeasured = 0, shortMeasured = 0;
    const wxImage hugeCell = draw(huge, &hugeMeasured);
    const wxImage shortCell = draw(column.right == CellWriter::NoLimit ? huge.substr(0, 3000) : shortOne, &shortMeasured);
    EXPECT_LT(hugeMeasured, column.mostMeasured);
    if (column.right != CellWriter::NoLimit) {
      // Same pixels: the same start and the same ellipsis.
      ASSERT_EQ(hugeCell.GetWidth(), shortCell.GetWidth());
      EXPECT_EQ(std::memcmp(hugeCell.GetData(), shortCell.GetData(), hugeCell.GetWidth() * hugeCell.GetHeight() * 3), 0);
    }
    hugeCell.SaveFile((TestSupport::ArtifactDir() / (std::string("cell-mebibyte-") + column.what + ".png")).string(),
                      wxBITMAP_TYPE_PNG);
  }
}

TEST_F(TableCells, ATimeTextLongerThanTheFirstBufferIsNeverCut) {
  std::wstring format, expected;
  for (int i = 0; i < 40; ++i) {
    format += L"%Y-%m-%d %H:%M:%S|";
    expected += L"1970-01-01 02:00:00|";
  }
  EXPECT_EQ(FormatLocalTime(0, format, false), expected);
}

TEST(TableGeometry, LineStepsColumnsAndPrintedPagesFollowTheFixedRules) {
  EXPECT_EQ(LineStep(45), -50);
  EXPECT_EQ(LineStep(31), -35);  // the default font: 34.1 + 1 truncated
  EXPECT_EQ(XPosOf(930, 18), 1004);
  EXPECT_EQ(XPosOf(4100, 18), 4428);
  EXPECT_THROW(XPosOf(2000000000, 100), boost::numeric::bad_numeric_cast);
  EXPECT_THROW(TruncToInt(-3e9), boost::numeric::bad_numeric_cast);

  const struct {
    int pageHeight, pitch, perPage, rows, pages;
  } cases[] = {
      {2770, 110, 22, 45, 3},   // A4 less margins
      {-2770, 110, 22, 44, 2},  // the page height as the mapping gives it
      {1590, 110, 11, 23, 3},
      {470, 110, 1, 21, 21},
      {350, 110, 0, 5, 1},  // not one row: one page announced
      {2770, 35, 71, 71, 1},
  };
  for (const auto& c : cases) {
    const int r = RowsPerPrintedPage(c.pageHeight, c.pitch);
    EXPECT_EQ(r, c.perPage) << c.pageHeight;
    EXPECT_EQ(PrintPageCount(c.rows, r), c.pages) << c.pageHeight << " " << c.rows;
  }
  EXPECT_EQ(PrintPageCount(0, 20), 0);
  // Fonts within 110 units keep the fixed pitch; taller ones print at
  // their own line step.
  EXPECT_EQ(PrintedRowPitch(-35), 110);
  EXPECT_EQ(PrintedRowPitch(-110), 110);
  EXPECT_EQ(PrintedRowPitch(-140), 140);
}

// How a table too wide for legible print is cut into bands of a page.
TEST(TableGeometry, AWideTableIsCutIntoBandsAtItsColumnsAndAWideColumnGoesOnInside) {
  using Bands = std::vector<TableBand>;
  auto same = [](const Bands& a, const Bands& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (a[i].left != b[i].left || a[i].right != b[i].right || a[i].continues != b[i].continues ||
          a[i].key != b[i].key)
        return false;
    return true;
  };
  const struct {
    const char* what;
    std::vector<int> columns;
    int width, maxWidth, key;
    Bands expected;
  } cases[] = {
      {"fits: one band, as wide as the table", {0, 100, 200}, 300, 300, 0, {{0, 300, false, 0}}},
      {"no limit: one band", {0, 100}, 5000, 0, 0, {{0, 5000, false, 0}}},
      {"cut at the last column start in reach", {0, 100, 200, 300}, 400, 250, 0, {{0, 200, false, 0}, {200, 400, false, 0}}},
      {"later bands repeat the key", {0, 50, 200, 300}, 400, 250, 50,
       {{0, 200, false, 0}, {200, 400, false, 50}}},
      {"a key over half the band is dropped", {0, 200, 300}, 400, 250, 200, {{0, 200, false, 0}, {200, 400, false, 0}}},
      {"a column wider than any band goes on inside it", {20}, 500, 200, 0,
       {{0, 200, false, 0}, {200, 400, true, 0}, {400, 500, true, 0}}},
      {"short columns first, then a wide last column", {0, 100, 150}, 600, 250, 0,
       {{0, 250, false, 0}, {250, 500, true, 0}, {500, 600, true, 0}}},
      {"a last column that one band holds starts its own", {0, 100, 150}, 350, 250, 0,
       {{0, 150, false, 0}, {150, 350, false, 0}}},
  };
  for (const auto& c : cases) {
    const Bands bands = CutIntoBands(c.columns, c.width, c.maxWidth, c.key);
    EXPECT_TRUE(same(bands, c.expected)) << c.what;
    for (const TableBand& band : bands)
      if (c.maxWidth > 0) {
        EXPECT_LE(band.Width(), c.maxWidth) << c.what;
      }
  }
  // Text 40 units high, printed at least 2.8 mm: 190 mm of paper holds a
  // band of 2714 units.
  EXPECT_EQ(LegibleBandWidth(1900, 40), 2714);
  EXPECT_EQ(TextHeightOfLineStep(LineStep(45)), 45);
  EXPECT_EQ(TextHeightOfLineStep(LineStep(31)), 31);
  // One band and one header line: the fixed rule. More bands share the
  // lines, each spending its header and a line above it.
  EXPECT_EQ(RowsPerBandedPage(2770, 110, 1, 1), RowsPerPrintedPage(2770, 110));
  EXPECT_EQ(RowsPerBandedPage(2770, 35, 1, 3), 69);
  EXPECT_EQ(LinesPerBand(2770, 35, 2), 36);
  EXPECT_EQ(RowsPerBandedPage(2770, 35, 2, 3), 32);
}

// A page of fewer rows than it holds stacks its bands one after another;
// a full page, or a table of unknown length, spaces them over the page.
TEST(TableGeometry, BandsOfAShortPageFollowOneAnother) {
  PrintPlan plan;
  plan.linesPerBand = 36;
  plan.rowsPerPage = 32;
  plan.headerLines = 3;
  const struct {
    int rows, page, step;
  } cases[] = {
      {-1, 1, 36},  // unknown
      {3, 1, 7},    // header, rows and the rule's line
      {32, 1, 36},  // a full page
      {70, 2, 36},  // a full page before the last
      {70, 3, 10},  // the last page's six rows
      {0, 1, 4},    // nothing but the header
  };
  for (const auto& c : cases) {
    plan.rows = c.rows;
    EXPECT_EQ(BandStep(plan, c.page), c.step) << c.rows << " rows, page " << c.page;
  }
}

}  // namespace

namespace {

int OneAChar(const std::wstring& s) { return static_cast<int>(s.size()); }

}  // namespace

// A status text set on lines: its items whole where a line holds them, the
// separator's dash at the end of a line that goes on, a long item at its
// blanks, a word no line holds at a character; the first line empty when
// its room is narrower than the first word.
TEST(TableGeometry, AStatusTextIsSetOnLinesWithItsItemsWhole) {
  const struct {
    const char* what;
    std::wstring text;
    int first, room;
    std::vector<std::wstring> lines;
  } cases[] = {
      {"fits", L"Temp: 5.0 - Door: 1", 30, 30, {L"Temp: 5.0 - Door: 1"}},
      {"items whole", L"Temp: 5.0 - Defrost: 0 - Door: 1", 24, 24, {L"Temp: 5.0 - Defrost: 0 -", L"Door: 1"}},
      {"narrower first line", L"Temp: 5.0 - Defrost: 0 - Door: 1", 12, 30,
       {L"Temp: 5.0 -", L"Defrost: 0 - Door: 1"}},
      {"first line too narrow for a word", L"Temperature: 5.0", 8, 20, {L"", L"Temperature: 5.0"}},
      {"a long item at its blanks", L"Air temperature of the room: 5.0", 16, 16,
       {L"Air temperature", L"of the room: 5.0"}},
      {"a word no line holds", L"Abcdefghijkl: 5", 5, 5, {L"Abcde", L"fghij", L"kl: 5"}},
      {"empty", L"", 10, 10, {L""}},
      {"no reading yet", L"***", 10, 10, {L"***"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::wstring> lines = WrapStatusText(c.text, c.first, c.room, OneAChar);
    EXPECT_EQ(lines, c.lines);
    for (std::size_t k = 0; k < lines.size(); ++k)
      EXPECT_LE(OneAChar(lines[k]), k == 0 ? c.first : c.room) << ToUtf8(lines[k]);
  }
}
