// A graph of many rows in an ordinary pane and on paper: every number and
// name the plotting layer draws stands clear of the others and inside the
// plot, and a curve on its row's lowest value is drawn.
#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/image.h>

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <optional>
#include <set>
#include <sstream>

#include "foundation/catalogue/Dictionary.h"
#include "foundation/catalogue/Tokens.h"
#include "foundation/core/TextConv.h"
#include "network/nodes/Node.h"
#include "tests/support/CatalogueFixture.h"
#include "tests/support/GuiTest.h"
#include "tests/views/graph/GraphPixels.h"
#include "tests/support/ScopedTz.h"
#include "views/graph/GphData.h"
#include "views/graph/GraphLayout.h"
#include "views/graph/PlotConstruction.h"
#include "views/plot/PlotView.h"

using namespace PardeloStravon;

namespace {

constexpr std::time_t From = 1700000000;
constexpr long Step = 600;
constexpr int Records = 145;  // a day

// The RC500's default series over a day: each its own range, some below
// zero, the first lying on its lowest value (10.0) for the first half.
GphData Rc500Day() {
  TestSupport::LoadShippedCatalogue();
  Node node(L"RC500");
  std::istringstream none;
  GphData data = ReadGphData(node, none, From, From + Step * (Records - 1));
  for (int k = 0; k < Records; ++k) data.times_.push_back(Step * k);
  for (std::size_t s = 0; s < data.series_.size(); ++s) {
    std::vector<double>& v = data.series_[s];
    for (int k = 0; k < Records; ++k) {
      const double wave = std::sin(k / 9.0 + static_cast<double>(s));
      if (s == 0)
        v.push_back(k < Records / 2 ? 10.0 : 10.0 + 4 * std::fabs(wave));
      else if (s % 3 == 1)
        v.push_back(-34.9 + 3 * wave);
      else if (s % 3 == 2)
        v.push_back(-11.3 + 20 * (wave + 1));
      else
        v.push_back(50 + 45 * wave);
    }
  }
  return data;
}

std::string Narrow(const std::wstring& s) { return ToUtf8(s); }

struct Pane {
  const char* what;
  wxSize size;
  bool paper;
  wxSize ppi;  // of the logical units on paper
  // The characters of a row's name that show at least, its ellipsis aside
  // (a name shorter shows whole).
  std::size_t nameShows;
  // Too low for the names along the rows: they stand across, beside them.
  bool beside = false;
};

// The RC500's rows laid out and zoomed to the whole day on dc, and the host
// that draws them there as the pane or the paper would.
std::shared_ptr<PlotRegion> Rc500Plot(const GphData& data, const wchar_t* title, wxDC& dc) {
  auto root = std::make_shared<PlotRegion>();
  root->Layout(GraphLayoutString(data.series_.size()));
  for (std::size_t i = 0; i < data.series_.size(); ++i) BuildRow(root->GetChild(i), data, title, i);
  root->ZoomAll(dc, true);
  return root;
}

PlotHost HostFor(const Pane& p, wxDC& dc) {
  PlotHost host;
  host.from = From;
  host.to = From + Step * (Records - 1);
  host.dc = &dc;
  host.ppi = p.ppi;
  host.printing = p.paper;
  return host;
}

// Whether shown is name, or name cut with an ellipsis: a start of it, and
// maybe its end after the ellipsis.
bool ShowsName(const std::wstring& shown, const std::wstring& name) {
  if (shown == name) return true;
  const std::size_t cut = shown.find(L'\u2026');
  if (cut == std::wstring::npos || shown.size() < 2) return false;
  const std::wstring start = shown.substr(0, cut), end = shown.substr(cut + 1);
  return start.size() + end.size() < name.size() && name.compare(0, start.size(), start) == 0 &&
         name.compare(name.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

TEST(GraphLegibility, ManyRowsInAPaneOrOnPaper_TextsStandClearOfEachOtherAndInsideThePlot_EachRowNamedWithItsShare) {
  TestSupport::ScopedTz zone("Europe/Berlin");
  // The frame's half (its upper pane) and a quarter (after Window Tile) on
  // a 1280 x 1024 screen; panes so low that the names stand beside the
  // rows: a third of the frame, several views tiled (180 and 120 pixels).
  const Pane panes[] = {
      {"pane", {1000, 400}, false, {}, 3},
      {"half-pane", {1270, 410}, false, {}, 3},
      {"quarter-pane", {630, 410}, false, {}, 3},
      {"low-pane", {630, 200}, false, {}, 1, true},
      {"small-pane", {630, 180}, false, {}, 1, true},
      {"small-wide-pane", {1270, 180}, false, {}, 1, true},
      {"tiny-pane", {630, 120}, false, {}, 1, true},
      {"tiny-wide-pane", {1270, 120}, false, {}, 1, true},
      {"a4", {1240, 1754}, true, {150, 150}, 100},
      {"letter", {1275, 1650}, true, {150, 150}, 100},
  };
  for (const std::size_t language : {0u, 1u})
  for (const Pane& p : panes) {
    SetCurrentLanguage(language);
    const GphData data = Rc500Day();
    SetCurrentLanguage(0);
    ASSERT_EQ(data.series_.size(), 11u) << "the RC500's default series";
    const std::string what = std::string(p.what) + (language ? "-it" : "");
    SCOPED_TRACE(what);
    wxBitmap bitmap(p.size, 24);
    wxMemoryDC dc(bitmap);
    std::optional<PlotPaperScope> paper;
    if (p.paper) paper.emplace();
    const auto root = Rc500Plot(data, L"Store from ... to ...", dc);
    PlotHost host = HostFor(p, dc);
    SetFontColorLine(root.get(), host);
    const wxRect plot(p.size);
    DrawPlotTree(dc, root.get(), plot);
    dc.SelectObject(wxNullBitmap);
    const wxImage image = bitmap.ConvertToImage();
    image.SaveFile((TestSupport::ArtifactDir() / ("graph-rc500-" + what + ".png")).string(), wxBITMAP_TYPE_PNG);

    std::vector<PlotDrawnText> texts;
    root->CollectDrawnTexts(texts);
    for (std::size_t i = 0; i < texts.size(); ++i) {
      EXPECT_TRUE(plot.Contains(texts[i].box)) << "cut at the plot's edge: " << Narrow(texts[i].text);
      for (std::size_t j = i + 1; j < texts.size(); ++j)
        EXPECT_FALSE(texts[i].box.Intersects(texts[j].box))
            << "\"" << Narrow(texts[i].text) << "\" runs into \"" << Narrow(texts[j].text) << "\"";
      // Legible: at least 2 mm on paper; on a screen never below the
      // smallest size a row's texts take to make room for its name (a cell
      // of 9 pixels, read across the text whichever way it runs).
      if (p.paper && texts[i].box.height < texts[i].box.width) {
        EXPECT_GE(texts[i].box.height * 25.4 / p.ppi.y, 2.0) << Narrow(texts[i].text);
      }
      if (!p.paper && texts[i].text.size() > 1) {
        EXPECT_GE(std::min(texts[i].box.width, texts[i].box.height), 9) << Narrow(texts[i].text);
      }
    }
    // Each row keeps its name, whole or cut in its middle to the characters
    // the pane has room for, and at least one number; its axis area is as high as
    // the others', the last one's too, below which the time stands. In a
    // pane too low, the names beside the rows, one each, no two alike.
    std::size_t rowTexts = 0;
    int lowest = p.size.y, highest = 0;
    for (std::size_t r = 0; r < root->GetNChildren(); ++r) {
      std::vector<PlotDrawnText> mine;
      root->GetChild(r)->CollectDrawnTexts(mine);
      rowTexts += mine.size();
      lowest = std::min(lowest, root->GetChild(r)->AxisArea().height);
      highest = std::max(highest, root->GetChild(r)->AxisArea().height);
      if (p.beside) continue;
      const std::wstring name = data.labels_[r];
      const bool named = std::any_of(mine.begin(), mine.end(), [&](const PlotDrawnText& t) {
        if (t.text == name) return true;
        const std::size_t kept = t.text.size() - 1;
        return ShowsName(t.text, name) && kept >= std::min(p.nameShows, name.size() - 1);
      });
      EXPECT_TRUE(named) << "row " << r << " lost its name " << Narrow(name) << ": " << (mine.empty() ? std::string() : Narrow(mine.front().text));
      EXPECT_GE(mine.size(), 2u) << "row " << r << " shows no number";
    }
    EXPECT_GE(lowest, highest * 4 / 5) << "a row squeezed";
    if (p.beside) {
      ASSERT_EQ(texts.size(), rowTexts + data.labels_.size()) << "a name beside each row";
      std::set<std::wstring> distinct;
      for (std::size_t r = 0; r < data.labels_.size(); ++r) {
        const PlotDrawnText& name = texts[rowTexts + r];
        EXPECT_TRUE(ShowsName(name.text, data.labels_[r])) << Narrow(name.text) << " for " << Narrow(data.labels_[r]);
        distinct.insert(name.text);
        // Beside its own row: across its middle.
        const wxRect area = root->GetChild(r)->AxisArea();
        const int middle = area.y + area.height / 2;
        EXPECT_TRUE(name.box.y <= middle && middle <= name.box.GetBottom()) << Narrow(name.text);
        EXPECT_LE(name.box.GetRight(), area.x) << Narrow(name.text);
      }
      EXPECT_EQ(distinct.size(), data.labels_.size()) << "two rows named alike";
      // Every row's curve across its area, and the time with its numbers
      // under the last.
      for (std::size_t r = 0; r < root->GetNChildren(); ++r) {
        const wxRect area = root->GetChild(r)->AxisArea();
        ASSERT_GE(area.height, 2) << "row " << r;
        int columns = 0, drawn = 0;
        for (int x = area.x + 8; x < area.GetRight() - 8; ++x) {
          ++columns;
          for (int y = area.y; y <= area.GetBottom(); ++y)
            if (image.GetRed(x, y) < 100 && image.GetGreen(x, y) < 100 && image.GetBlue(x, y) < 100) {
              ++drawn;
              break;
            }
        }
        EXPECT_GE(drawn, columns * 9 / 10) << "row " << r << "'s curve";
      }
      const wxRect last = root->GetChild(root->GetNChildren() - 1)->AxisArea();
      const auto time = std::count_if(texts.begin(), texts.end(), [&](const PlotDrawnText& t) {
        return t.box.y > last.GetBottom() && t.text != DictText(CTW_Gr_Time);
      });
      EXPECT_GE(time, 2) << "no time numbers";
      EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                              [](const PlotDrawnText& t) { return t.text == DictText(CTW_Gr_Time); }));
    }

    // The first curve on its lowest value for the first half of the day:
    // drawn along the bottom of its axis area.
    const wxRect area = root->GetChild(0)->AxisArea();
    int columns = 0, drawn = 0;
    for (int x = area.x + area.width / 20; x < area.x + area.width * 9 / 20; ++x) {
      ++columns;
      for (int y = area.GetBottom() - 2; y <= area.GetBottom() + 2; ++y)
        if (image.GetRed(x, y) < 100 && image.GetGreen(x, y) < 100 && image.GetBlue(x, y) < 100) {
          ++drawn;
          break;
        }
    }
    EXPECT_EQ(drawn, columns) << "the curve on its row's lowest value";
  }
}

namespace {

// A curve's own pixels: darker than the ticks' grey.
bool CurveDark(const wxImage& im, int x, int y) {
  return im.GetRed(x, y) < 60 && im.GetGreen(x, y) < 60 && im.GetBlue(x, y) < 60;
}

}  // namespace

// Date formats of three lengths, on a screen's pane and on paper, each
// drawn anew and after a restyle from the longest format: every row's
// coloured area starts at one column, its curve at that same column and not
// a pixel left of it, and the time axis's first number stands under it.
TEST(GraphLegibility, AnyDateFormat_EveryRowsAreaAndCurveShareOneLeftEdge) {
  TestSupport::ScopedTz zone("Europe/Berlin");
  const std::wstring formats[] = {L"%d/%m/%Y %H:%M", L"%H:%M", L"%A %d %B %Y %H:%M:%S"};
  const Pane panes[] = {{"pane", {1000, 400}, false, {}, 3},
                        {"half-pane", {1270, 410}, false, {}, 3},
                        {"low-pane", {630, 200}, false, {}, 1, true},
                        {"a4", {1240, 1754}, true, {150, 150}, 100}};
  const GphData data = Rc500Day();
  for (const Pane& p : panes)
    for (const std::wstring& format : formats)
      for (const bool restyled : {false, true}) {
        const std::string what = std::string(p.what) + "-" + Narrow(format) + (restyled ? "-restyled" : "");
        SCOPED_TRACE(what);
        wxBitmap bitmap(p.size, 24);
        wxMemoryDC dc(bitmap);
        std::optional<PlotPaperScope> paper;
        if (p.paper) paper.emplace();
        const auto root = Rc500Plot(data, L"Store", dc);
        PlotHost host = HostFor(p, dc);
        if (restyled) {
          host.options.dteFmt_ = CString(formats[2]);
          SetFontColorLine(root.get(), host);
          DrawPlotTree(dc, root.get(), wxRect(p.size));
        }
        host.options.dteFmt_ = CString(format);
        SetFontColorLine(root.get(), host);
        DrawPlotTree(dc, root.get(), wxRect(p.size));
        dc.SelectObject(wxNullBitmap);
        const wxImage image = bitmap.ConvertToImage();
        std::string file = "graph-left-edge-" + what + ".png";
        std::replace_if(file.begin(), file.end(), [](char c) { return c == '/' || c == '%' || c == ' ' || c == ':'; }, '_');
        image.SaveFile((TestSupport::ArtifactDir() / file).string(), wxBITMAP_TYPE_PNG);

        int edge = -1;
        for (std::size_t r = 0; r < root->GetNChildren(); ++r) {
          SCOPED_TRACE(testing::Message() << "row " << r);
          const wxRect area = root->GetChild(r)->AxisArea();
          ASSERT_GT(area.height, 4);
          const wxRect band(0, area.y + 1, p.size.x, area.height - 2);
          const wxRect coloured = TestSupport::BoxOf(image, band, TestSupport::AxisColoured);
          ASSERT_FALSE(coloured.IsEmpty());
          if (edge < 0) edge = coloured.x;
          EXPECT_EQ(coloured.x, edge) << "the rows' coloured areas start apart";
          EXPECT_EQ(coloured.x, area.x);
          // The curve starts on the area's first columns, and nothing of it
          // lies in the gap before the numbers.
          const int pad = root->GetChild(r)->GetAxe()->GetPad();
          // The curve may lie on the area's top or bottom line.
          const wxRect start(coloured.x, area.y - 1, 3, area.height + 2);
          const wxRect before(coloured.x - pad, area.y - 1, pad, area.height + 2);
          EXPECT_FALSE(TestSupport::BoxOf(image, start, CurveDark).IsEmpty()) << "no curve at the area's left edge";
          // (Names beside the rows may end at the area's edge, and on
          // paper the ticks of the value numbers stand there.)
          if (!p.beside && !p.paper) {
            EXPECT_TRUE(TestSupport::BoxOf(image, before, CurveDark).IsEmpty()) << "the curve left of its area";
          }
        }
      }
}

// Several views tiled leave a graph a pane too low for its eleven rows:
// the pane says so in its language, in place of the rows run together into
// one dark band; a pane just high enough still draws them.
TEST(GraphLegibility, PaneTooLowForItsRows_SaysSoInItsPlace_InEachLanguage) {
  TestSupport::ScopedTz zone("Europe/Berlin");
  const struct {
    const char* what;
    wxSize size;
    bool tooLow;
  } panes[] = {
      {"seven-tiled", {630, 60}, true},
      {"band", {630, 80}, true},
      {"wide-band", {1270, 70}, true},
      {"tiny-pane", {630, 120}, false},
  };
  for (const std::size_t language : {0u, 1u})
    for (const auto& p : panes) {
      SetCurrentLanguage(language);
      const std::string what = std::string(p.what) + (language ? "-it" : "");
      SCOPED_TRACE(what);
      const GphData data = Rc500Day();
      ASSERT_EQ(data.series_.size(), 11u);
      wxBitmap bitmap(p.size, 24);
      wxMemoryDC dc(bitmap);
      const auto root = Rc500Plot(data, L"Store from ... to ...", dc);
      Pane pane{p.what, p.size, false, {}, 1, true};
      PlotHost host = HostFor(pane, dc);
      SetFontColorLine(root.get(), host);
      DrawPlotTree(dc, root.get(), wxRect(p.size));
      dc.SelectObject(wxNullBitmap);
      const std::wstring note = DictText(CTW_Gr_PaneTooSmall);
      SetCurrentLanguage(0);
      const wxImage image = bitmap.ConvertToImage();
      image.SaveFile((TestSupport::ArtifactDir() / ("graph-rc500-too-low-" + what + ".png")).string(),
                     wxBITMAP_TYPE_PNG);
      std::vector<PlotDrawnText> texts;
      root->CollectDrawnTexts(texts);
      const bool says = std::any_of(texts.begin(), texts.end(), [&](const PlotDrawnText& t) {
        return t.text == note || (t.text.size() > 4 && t.text.back() == L'\u2026' &&
                                  note.compare(0, t.text.size() - 1, t.text, 0, t.text.size() - 1) == 0);
      });
      EXPECT_EQ(says, p.tooLow) << "the pane's note";
      if (!p.tooLow) continue;
      EXPECT_EQ(texts.size(), 1u) << "nothing but the note";
      const PlotDrawnText& shown = texts.front();
      EXPECT_TRUE(wxRect(p.size).Contains(shown.box));
      EXPECT_GE(shown.box.height, 9) << "a note too small to read";
      // No dark band: dark pixels only where the note stands.
      int darkOutside = 0;
      for (int y = 0; y < p.size.y; ++y)
        for (int x = 0; x < p.size.x; ++x)
          if (!shown.box.Contains(x, y) && image.GetRed(x, y) < 100 && image.GetGreen(x, y) < 100 &&
              image.GetBlue(x, y) < 100)
            ++darkOutside;
      EXPECT_EQ(darkOutside, 0);
    }
}

namespace {

// Eleven names of 1,000 characters alike but for their last word.
std::vector<std::wstring> AlikeLongNames() {
  const wchar_t* last[] = {L"Door", L"Ceiling", L"Floor", L"Pulp", L"Skin", L"Inlet", L"Outlet", L"Coil", L"Fan",
                           L"Wall", L"Roof"};
  std::vector<std::wstring> names;
  for (const wchar_t* word : last) {
    std::wstring name = L"Long label alike for every probe ";
    while (name.size() + std::wcslen(word) + 1 < 1000) name += L"of the ripening room ";
    name.resize(1000 - std::wcslen(word) - 1);
    names.push_back(name + L" " + word);
  }
  return names;
}

}  // namespace

// Names cut to their room keep their ends: on a screen's panes, along the
// rows and beside them, and on paper, every row's shown name differs from
// the others'.
TEST(GraphLegibility, LongNamesAlikeButForTheirLastWord_EveryShownNameDiffers_OnScreenAndOnPaper) {
  TestSupport::ScopedTz zone("Europe/Berlin");
  const Pane panes[] = {
      {"pane", {1000, 400}, false, {}, 3},
      {"quarter-pane", {630, 410}, false, {}, 3},
      {"small-pane", {630, 180}, false, {}, 1, true},
      {"a4", {1240, 1754}, true, {150, 150}, 3},
      {"a4-landscape", {1754, 1240}, true, {150, 150}, 3},
  };
  GphData data = Rc500Day();
  ASSERT_EQ(data.series_.size(), 11u);
  data.labels_ = AlikeLongNames();
  for (const Pane& p : panes) {
    SCOPED_TRACE(p.what);
    wxBitmap bitmap(p.size, 24);
    wxMemoryDC dc(bitmap);
    std::optional<PlotPaperScope> paper;
    if (p.paper) paper.emplace();
    const auto root = Rc500Plot(data, L"Store from ... to ...", dc);
    PlotHost host = HostFor(p, dc);
    SetFontColorLine(root.get(), host);
    DrawPlotTree(dc, root.get(), wxRect(p.size));
    dc.SelectObject(wxNullBitmap);
    bitmap.ConvertToImage().SaveFile(
        (TestSupport::ArtifactDir() / (std::string("graph-alike-names-") + p.what + ".png")).string(),
        wxBITMAP_TYPE_PNG);
    std::vector<PlotDrawnText> texts;
    root->CollectDrawnTexts(texts);
    // The shown names, one a row, and no two alike; each reads as the name
    // of one row only.
    std::vector<std::wstring> names;
    for (const PlotDrawnText& t : texts) {
      const auto rows = std::count_if(data.labels_.begin(), data.labels_.end(),
                                      [&](const std::wstring& label) { return ShowsName(t.text, label); });
      if (rows == 0) continue;
      names.push_back(t.text);
      EXPECT_EQ(rows, 1) << Narrow(t.text) << " reads as the name of several rows";
    }
    EXPECT_EQ(names.size(), data.labels_.size()) << "a row without its name";
    EXPECT_EQ(std::set<std::wstring>(names.begin(), names.end()).size(), names.size()) << "two rows named alike";
  }
}
