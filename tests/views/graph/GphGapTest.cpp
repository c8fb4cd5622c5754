// A graph over a recording with gaps: the curve breaks where the recording
// stopped (an hour without records), not where one recording was missed and
// the next came late from line faults, nor across a few records at a
// longer period, and it never joins the records written before and after
// the clock was set back; on the screen at every zoom and on the printed
// page. Rows with long names alike keep on paper what tells them apart.
#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/image.h>

#include <cctype>
#include <filesystem>

#include "foundation/catalogue/Dictionary.h"
#include "foundation/core/TextConv.h"
#include "network/nodes/Node.h"
#include "platform/gui/PrintTarget.h"
#include "tests/support/GuiTest.h"
#include "tests/support/PdfFiles.h"
#include "tests/views/graph/GraphFixture.h"
#include "tests/views/graph/GraphPixels.h"
#include "views/graph/RowRange.h"

namespace {

using namespace PardeloStravon;
using TestSupport::AxisColoured;
using TestSupport::BoxOf;
using TestSupport::Dark;
using TestSupport::Yellowish;
using TestSupport::GraphFixture;
using TestSupport::PumpEvents;
using TestSupport::Sample;

constexpr int Address = 7;
constexpr long Period = 300;  // the instrument's recording interval
constexpr int Periods = 100;

// A record a few seconds after each due time of the grid from T0, low
// values, then high ones after an hour without records (12 periods from
// k = 30), then low again after one missed recording (k = 70) whose next
// record the line's retries made 200 s late: 898 s after the one before.
constexpr long HourFrom = 30, HourTo = 42, Missed = 70, Lateness = 200;
constexpr long Start = 1700000000;  // the fixture's clock's start

long RecordTime(long k) { return Start + Period * k + (k == Missed + 1 ? Lateness : 2); }

std::vector<Sample> Recording() {
  std::vector<Sample> samples;
  for (long k = 0; k <= Periods; ++k) {
    if ((k >= HourFrom && k < HourTo) || k == Missed) continue;
    const bool high = k >= HourTo && k < Missed;
    samples.push_back({RecordTime(k), high ? 25.0 : 5.0, false, high ? 90.0 : 20.0});
  }
  return samples;
}

// Whether a dark pixel lies between the pixel rows top and bottom in the
// pixel column of time t, for an area showing [left, right].
bool DarkInColumn(const wxImage& im, const wxRect& area, double left, double right, long t, int top, int bottom) {
  const int x = area.x + static_cast<int>((static_cast<double>(t) - left) / (right - left) * area.width);
  for (int y = top; y <= bottom; ++y)
    if (Dark(im, x, y)) return true;
  return false;
}

// Whether the curve crosses the middle of the area (clear of the ticks at
// its edges) in the pixel column of time t.
bool CurveAt(const wxImage& im, const wxRect& area, double left, double right, long t) {
  return DarkInColumn(im, area, left, right, t, area.y + area.height / 5, area.GetBottom() - area.height / 5);
}

// The middles of the two gaps: the curve breaks at the hour, not at the
// late record after one miss.
void ExpectBreaksOnlyAtTheHour(const wxImage& im, const wxRect& area, double left, double right,
                               const std::string& what) {
  SCOPED_TRACE(what);
  ASSERT_GT(area.width, 100);
  ASSERT_GT(area.height, 20);
  const long hour = (RecordTime(HourFrom - 1) + RecordTime(HourTo)) / 2;
  const long late = (RecordTime(Missed - 1) + RecordTime(Missed + 1)) / 2;
  if (hour > left && hour < right) {
    EXPECT_FALSE(CurveAt(im, area, left, right, hour)) << "a slope over the hour";
  }
  if (late > left && late < right) {
    EXPECT_TRUE(CurveAt(im, area, left, right, late)) << "a break after one miss";
  }
}

// The view drawn as its paint draws it, kept as name.png.
wxImage DrawSaved(GphView& view, const std::string& name) {
  wxSize size = view.Window()->GetClientSize();
  if (size.x < 300 || size.y < 200) size = wxSize(900, 600);
  wxBitmap bitmap(size, 24);
  {
    wxMemoryDC dc(bitmap);
    view.OnDraw(&dc);
  }
  const wxImage image = bitmap.ConvertToImage();
  image.SaveFile((TestSupport::ArtifactDir() / (name + ".png")).string(), wxBITMAP_TYPE_PNG);
  return image;
}

// The graph drawn as name.png, and check(image, axis area, shown time
// range, what) on its first and third rows (the temperature and the
// humidity); the graph closed again.
template <typename Check>
void CheckDrawnRows(GphView* view, const std::string& name, Check check) {
  ASSERT_NE(view, nullptr);
  const wxImage image = DrawSaved(*view, name);
  const std::shared_ptr<PlotRegion> root = view->Window()->GetRegion();
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(root->GetNChildren(), 3u);
  for (std::size_t row = 0; row < root->GetNChildren(); row += 2) {
    PlotRegion& r = *root->GetChild(row);
    const PlotRect limits = r.GetAxe()->GetLimits();
    check(image, r.AxisArea(), static_cast<double>(Start) + limits.left, static_cast<double>(Start) + limits.right,
          "row " + std::to_string(row));
  }
  view->GetImpl()->CloseFrame();
  PumpEvents();
}

// The graph printed into name.pdf and its page at 100 ppi, with the first
// row's axis area: inside its share of the plot as the layout of three rows
// gives it, as wide as the second row's (the bit, a flat line), where no
// dense curve hides the background.
void PrintFirstRow(QziDoc& doc, const std::string& name, std::time_t from, std::time_t to, wxImage& page,
                   wxRect& first) {
  const std::filesystem::path pdf = TestSupport::ArtifactDir() / (name + ".pdf");
  std::filesystem::remove(pdf);
  Platform::SetPrintToFile(pdf.string());
  ASSERT_TRUE(GphView::PrintGraphic(Address, &doc, from, to)) << Platform::LastPrintError();
  PumpEvents();
  page = TestSupport::RasterizePdf(pdf, 100);
  ASSERT_TRUE(page.IsOk());
  const wxRect plot = BoxOf(page, wxRect(page.GetSize()), Yellowish);
  ASSERT_GT(plot.height, 60);
  const int firstHeight = static_cast<int>((1 - 0.6834) * plot.height);
  first = BoxOf(page, wxRect(plot.x, plot.y, plot.width, firstHeight), AxisColoured);
  const wxRect second = BoxOf(
      page, wxRect(plot.x, plot.y + firstHeight, plot.width, static_cast<int>((0.6834 - 0.3668) * plot.height)),
      AxisColoured);
  first.x = second.x;
  first.width = second.width;
}

class GphGapTest : public GraphFixture {
 protected:
  void SetUp() override {
    GraphFixture::SetUp();
    Node& node = AddInstrument(Address, L"Gaps", Recording());
    node.EditOpt([&](NodeOpt& o) { o.gs_ = Period; });
    // The recording grid runs through T0, its next due time in the future.
    static_assert(Start == T0);
    node.UpdateState([](NodeSt& st) { st.gn_ = static_cast<long>(T0 + Period * (Periods + 20)); });
    from_ = T0;
    to_ = RecordTime(Periods);
  }
  std::time_t from_ = 0, to_ = 0;
};

TEST_F(GphGapTest, OnTheScreen_TheCurveBreaksAtAnHourWithoutRecordsNotAtALateRecord_AtEveryZoom) {
  GphView* view = Open(Address, from_, to_, false);
  ASSERT_NE(view, nullptr);
  auto draw = [view](const std::string& name) { return DrawSaved(*view, name); };
  draw("graph-gaps-screen");
  const std::shared_ptr<PlotRegion> root = view->Window()->GetRegion();
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(root->GetNChildren(), 3u);
  const long span = RecordTime(Periods) - T0;
  // Whole, around the hour, around the late record, and a close zoom on
  // either.
  const struct {
    const char* what;
    long from, to;  // seconds after T0
  } zooms[] = {
      {"whole", 0, span},
      {"around the hour", Period * (HourFrom - 5), Period * (HourTo + 5)},
      {"around the late record", Period * (Missed - 4), Period * (Missed + 5)},
      {"the hour's edges", Period * (HourFrom - 1), Period * HourTo + 2},
  };
  for (const auto& z : zooms) {
    if (z.from != 0 || z.to != span)
      SetIndexRange(view->Window()->GetGfxInterface(), root.get(), NearestIndex(root->GetChild(0).get(), z.from),
                    NearestIndex(root->GetChild(0).get(), z.to), true);
    const wxImage image = draw(std::string("graph-gaps-screen-") + (z.from == 0 ? "whole" : std::to_string(z.from)));
    for (std::size_t row = 0; row < root->GetNChildren(); row += 2) {
      PlotRegion& r = *root->GetChild(row);
      const PlotRect limits = r.GetAxe()->GetLimits();
      ExpectBreaksOnlyAtTheHour(image, r.AxisArea(), T0 + limits.left, T0 + limits.right,
                                std::string(z.what) + ", row " + std::to_string(row));
    }
  }
  view->GetImpl()->CloseFrame();
  PumpEvents();
}

TEST_F(GphGapTest, OnThePrintedPage_TheCurveBreaksAtAnHourWithoutRecordsNotAtALateRecord) {
  wxImage page;
  wxRect first;
  PrintFirstRow(Doc(), "graph-gaps-printed", from_, to_, page, first);
  if (HasFatalFailure()) return;
  ExpectBreaksOnlyAtTheHour(page, first, static_cast<double>(RecordTime(0)), static_cast<double>(RecordTime(Periods)),
                            "printed, first row");
}

}  // namespace

namespace {

// Half a day recorded at one period, then a quarter day at another, as
// after the operator changed it; the period in force is the second. An
// hour without records in each part; values alternate low and high, so
// every joined step crosses the middle of its row.
struct PeriodChange {
  long first, second;
};

constexpr long FirstPart = 12 * 3600, SecondPart = 6 * 3600;

struct ChangedRecording {
  std::vector<Sample> samples;
  std::vector<long> joined, broken;  // times in the middle of a step, and of an outage
};

ChangedRecording RecordChange(const PeriodChange& c) {
  ChangedRecording r;
  bool high = false;
  for (int part = 0; part < 2; ++part) {
    const long period = part == 0 ? c.first : c.second;
    const long start = Start + (part == 0 ? 0 : FirstPart), count = (part == 0 ? FirstPart : SecondPart) / period;
    const long outFrom = count / 3, outTo = outFrom + 3600 / period;
    for (long k = 0; k < count; ++k) {
      if (k >= outFrom && k < outTo) continue;
      high = !high;
      r.samples.push_back({start + k * period + 2, high ? 25.0 : 5.0, false, high ? 90.0 : 20.0});
    }
    r.broken.push_back(start + (outFrom * period + outTo * period) / 2);
    for (long k : {count / 8, count * 2 / 3, count - 2}) r.joined.push_back(start + k * period + 2 + period / 2);
  }
  // Across the change.
  r.joined.push_back(Start + FirstPart - c.first / 2);
  return r;
}

void ExpectJoinedAndBroken(const wxImage& im, const wxRect& area, double left, double right,
                           const ChangedRecording& r, const std::string& what) {
  SCOPED_TRACE(what + " in " + std::to_string(area.x) + "," + std::to_string(area.y) + " " +
               std::to_string(area.width) + "x" + std::to_string(area.height));
  ASSERT_GT(area.width, 100);
  ASSERT_GT(area.height, 20);
  for (long t : r.joined)
    if (t > left && t < right) EXPECT_TRUE(CurveAt(im, area, left, right, t)) << "a break at " << t - Start;
  for (long t : r.broken)
    if (t > left && t < right) EXPECT_FALSE(CurveAt(im, area, left, right, t)) << "a slope over the hour at " << t - Start;
}

class GphPeriodChangeTest : public GraphFixture, public testing::WithParamInterface<PeriodChange> {
 protected:
  void SetUp() override {
    GraphFixture::SetUp();
    recording_ = RecordChange(GetParam());
    Node& node = AddInstrument(Address, L"Gaps", recording_.samples);
    const long period = GetParam().second;
    node.EditOpt([&](NodeOpt& o) { o.gs_ = period; });
    node.UpdateState(
        [period](NodeSt& st) { st.gn_ = static_cast<long>(T0 + FirstPart + SecondPart + 20 * period); });
    from_ = T0;
    to_ = T0 + FirstPart + SecondPart;
  }
  std::string Name() const {
    return std::to_string(GetParam().first) + "-then-" + std::to_string(GetParam().second);
  }
  ChangedRecording recording_;
  std::time_t from_ = 0, to_ = 0;
};

TEST_P(GphPeriodChangeTest, OnTheScreen_DrawsWholeAcrossBothPeriodsAndBreaksOnlyAtTheHours_AtEveryZoom) {
  GphView* view = Open(Address, from_, to_, false);
  ASSERT_NE(view, nullptr);
  auto draw = [view](const std::string& name) { return DrawSaved(*view, name); };
  draw("graph-period-" + Name());
  const std::shared_ptr<PlotRegion> root = view->Window()->GetRegion();
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(root->GetNChildren(), 3u);
  const struct {
    const char* what;
    long from, to;  // seconds after T0
  } zooms[] = {
      {"whole", 0, FirstPart + SecondPart},
      {"the first part", 0, FirstPart},
      {"the second part", FirstPart, FirstPart + SecondPart},
      {"around the change", FirstPart - 2 * 3600, FirstPart + 2 * 3600},
  };
  for (const auto& z : zooms) {
    SetIndexRange(view->Window()->GetGfxInterface(), root.get(), NearestIndex(root->GetChild(0).get(), z.from),
                  NearestIndex(root->GetChild(0).get(), z.to), true);
    const wxImage image = draw("graph-period-" + Name() + "-" + std::to_string(z.from));
    for (std::size_t row = 0; row < root->GetNChildren(); row += 2) {
      PlotRegion& r = *root->GetChild(row);
      const PlotRect limits = r.GetAxe()->GetLimits();
      ExpectJoinedAndBroken(image, r.AxisArea(), T0 + limits.left, T0 + limits.right, recording_,
                            std::string(z.what) + ", row " + std::to_string(row));
    }
  }
  view->GetImpl()->CloseFrame();
  PumpEvents();
}

TEST_P(GphPeriodChangeTest, OnThePrintedPage_DrawsWholeAcrossBothPeriodsAndBreaksOnlyAtTheHours) {
  wxImage page;
  wxRect first;
  PrintFirstRow(Doc(), "graph-period-" + Name(), from_, to_, page, first);
  if (HasFatalFailure()) return;
  ExpectJoinedAndBroken(page, first, static_cast<double>(recording_.samples.front().t),
                        static_cast<double>(recording_.samples.back().t), recording_, "printed, first row");
}

INSTANTIATE_TEST_SUITE_P(LoweredAndRaised, GphPeriodChangeTest,
                         testing::Values(PeriodChange{600, 60}, PeriodChange{60, 600}),
                         [](const testing::TestParamInfo<PeriodChange>& p) {
                           return "From" + std::to_string(p.param.first) + "To" + std::to_string(p.param.second);
                         });

}  // namespace

namespace {

// Runs at the period in force around four records at a longer one, as
// when the operator raised the period for a few minutes and lowered it
// again; the longer steps as a user's recording showed them (46, 59, 58 and
// 65 s at 60 s). Values alternate, so every joined step crosses the middle
// of its row.
struct ShortStretch {
  long inForce, longer;
};

constexpr int RunLength = 20;

ChangedRecording RecordShortStretch(const ShortStretch& s) {
  ChangedRecording r;
  bool high = false;
  long t = Start + 2;
  auto add = [&](long step) {
    if (step > 0) r.joined.push_back(t + step / 2);
    t += step;
    high = !high;
    r.samples.push_back({t, high ? 25.0 : 5.0, false, high ? 90.0 : 20.0});
  };
  add(0);
  for (int k = 1; k < RunLength; ++k) add(s.inForce);
  for (long step : {s.longer * 77 / 100, s.longer - 1, s.longer - 2, s.longer * 108 / 100}) add(step);
  for (int k = 0; k < RunLength; ++k) add(s.inForce);
  return r;
}

class GphShortStretchTest : public GraphFixture, public testing::WithParamInterface<ShortStretch> {
 protected:
  void SetUp() override {
    GraphFixture::SetUp();
    recording_ = RecordShortStretch(GetParam());
    Node& node = AddInstrument(Address, L"Stretch", recording_.samples);
    const long period = GetParam().inForce;
    node.EditOpt([period](NodeOpt& o) { o.gs_ = period; });
    const long last = recording_.samples.back().t;
    node.UpdateState([last, period](NodeSt& st) { st.gn_ = static_cast<long>(Start + 2 + ((last - Start) / period + 5) * period); });
    from_ = T0;
    to_ = last + 1;
  }
  std::string Name() const {
    return std::to_string(GetParam().longer) + "-among-" + std::to_string(GetParam().inForce);
  }
  ChangedRecording recording_;
  std::time_t from_ = 0, to_ = 0;
};

TEST_P(GphShortStretchTest, OnTheScreen_EveryStepOfTheStretchIsJoined_NoLoneDot) {
  CheckDrawnRows(Open(Address, from_, to_, false), "graph-stretch-" + Name(),
                 [&](const wxImage& image, const wxRect& area, double left, double right, const std::string& what) {
                   ExpectJoinedAndBroken(image, area, left, right, recording_, what);
                 });
}

TEST_P(GphShortStretchTest, OnThePrintedPage_EveryStepOfTheStretchIsJoined_NoLoneDot) {
  wxImage page;
  wxRect first;
  PrintFirstRow(Doc(), "graph-stretch-" + Name(), from_, to_, page, first);
  if (HasFatalFailure()) return;
  ExpectJoinedAndBroken(page, first, static_cast<double>(recording_.samples.front().t),
                        static_cast<double>(recording_.samples.back().t), recording_, "printed, first row");
}

INSTANTIATE_TEST_SUITE_P(PeriodPairs, GphShortStretchTest,
                         testing::Values(ShortStretch{10, 60}, ShortStretch{10, 120}, ShortStretch{60, 600}),
                         [](const testing::TestParamInfo<ShortStretch>& p) {
                           return "Longer" + std::to_string(p.param.longer) + "Among" + std::to_string(p.param.inForce);
                         });

}  // namespace

namespace {

// Two hours recorded every minute, then the clock set back an hour and two
// more hours recorded: the hour between holds two stretches of records. The
// first stretch reads low, the second high; the first record of the first
// stretch and the last of the second widen the range, so both stretches
// stand clear of the row's edges.
constexpr long Hour = 3600, Minute = 60;
constexpr double Low = 8, High = 22;

std::vector<Sample> ClockBackRecording() {
  std::vector<Sample> samples;
  for (long t = Start + 2; t < Start + 2 * Hour; t += Minute)
    samples.push_back({t, t == Start + 2 ? 0.0 : Low, false, t == Start + 2 ? 0.0 : Low});
  for (long t = Start + Hour + 32; t < Start + 3 * Hour; t += Minute)
    samples.push_back({t, t + Minute >= Start + 3 * Hour ? 30.0 : High, false, t + Minute >= Start + 3 * Hour ? 30.0 : High});
  return samples;
}

// Whether a dark pixel lies in the column of time t between the fractions
// top and bottom of the area's height.
bool DarkBetween(const wxImage& im, const wxRect& area, double left, double right, long t, double top, double bottom) {
  return DarkInColumn(im, area, left, right, t, area.y + static_cast<int>(top * area.height),
                      area.y + static_cast<int>(bottom * area.height));
}

// Each stretch drawn where it has records (the low one in the first two
// hours, the high one from the first hour on), and nothing crossing the
// middle: no join between the stretches.
void ExpectBothStretchesApart(const wxImage& im, const wxRect& area, double left, double right,
                              const std::string& what) {
  SCOPED_TRACE(what);
  ASSERT_GT(area.width, 100);
  ASSERT_GT(area.height, 30);
  // The range is 0 to 30: the low stretch at 73 % of the height from the
  // top, the high one at 27 %.
  for (long t : {Hour / 2, Hour + Hour / 4, Hour + Hour / 2, 2 * Hour - Hour / 4}) {
    EXPECT_TRUE(DarkBetween(im, area, left, right, Start + t, 0.62, 0.84)) << "no low stretch at " << t;
  }
  for (long t : {Hour + Hour / 4, Hour + Hour / 2, 2 * Hour - Hour / 4, 2 * Hour + Hour / 2}) {
    EXPECT_TRUE(DarkBetween(im, area, left, right, Start + t, 0.16, 0.38)) << "no high stretch at " << t;
  }
  for (long t = Start + Minute; t < Start + 3 * Hour - Minute; t += Minute / 4) {
    if (t < left || t > right) continue;
    EXPECT_FALSE(DarkBetween(im, area, left, right, t, 0.42, 0.58)) << "a join across the step at " << t - Start;
  }
}

class GphClockBackTest : public GraphFixture {
 protected:
  void SetUp() override {
    GraphFixture::SetUp();
    Node& node = AddInstrument(Address, L"Clock back", ClockBackRecording());
    node.EditOpt([](NodeOpt& o) { o.gs_ = Minute; });
    node.UpdateState([](NodeSt& st) { st.gn_ = static_cast<long>(T0 + 2 + 4 * Hour); });
    from_ = T0;
    to_ = T0 + 3 * Hour;
  }
  std::time_t from_ = 0, to_ = 0;
};

TEST_F(GphClockBackTest, OnTheScreen_EveryRecordIsDrawn_AndTheStretchesAreNotJoined) {
  GphView* view = Open(Address, from_, to_, false);
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->Window()->GetRegion(), nullptr);
  EXPECT_EQ(RowPointCount(view->Window()->GetRegion()->GetChild(0).get()), ClockBackRecording().size());
  CheckDrawnRows(view, "graph-clock-back", ExpectBothStretchesApart);
}

TEST_F(GphClockBackTest, OnThePrintedPage_EveryRecordIsDrawn_AndTheStretchesAreNotJoined) {
  wxImage page;
  wxRect first;
  PrintFirstRow(Doc(), "graph-clock-back", from_, to_, page, first);
  if (HasFatalFailure()) return;
  const std::vector<Sample> samples = ClockBackRecording();
  ExpectBothStretchesApart(page, first, static_cast<double>(Start + 2), static_cast<double>(samples.back().t),
                           "printed, first row");
}

}  // namespace

namespace {

class GphAlikeNamesTest : public GraphFixture {};

// Rows named with 1,000 characters alike but for their last word, printed:
// each row's name keeps its end on the page, so the page tells the rows
// apart, in both languages.
TEST_F(GphAlikeNamesTest, OnThePrintedPage_EachRowsNameKeepsTheWordThatTellsItApart) {
  Node& node = AddInstrument(Address, L"Alike", Minutes(90));
  const std::vector<std::wstring> words = {L"Door", L"Ceiling", L"Floor"};
  std::size_t w = 0;
  for (InstrParOptPlt& o : node.OptPlt()) {
    if (!o.pltDefOpt_ || w == words.size()) continue;
    std::wstring name = L"Long label alike for every probe ";
    while (name.size() < 1000) name += L"of the ripening room ";
    name.resize(1000 - words[w].size() - 1);
    o.pltTextOpt_ = name + L" " + words[w++];
  }
  ASSERT_EQ(w, words.size()) << "three plotted rows";
  for (const std::size_t language : {0u, 1u}) {
    SCOPED_TRACE(language);
    SetCurrentLanguage(language);
    const std::filesystem::path pdf =
        TestSupport::ArtifactDir() / (language ? "graph-alike-names-it.pdf" : "graph-alike-names.pdf");
    std::filesystem::remove(pdf);
    Platform::SetPrintToFile(pdf.string());
    EXPECT_TRUE(GphView::PrintGraphic(Address, &Doc(), T0, T0 + 89 * 60)) << Platform::LastPrintError();
    PumpEvents();
    std::string text = TestSupport::PdfPageText(pdf, 1);
    // Names read upward: their letters may come apart in lines.
    std::erase_if(text, [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
    for (const std::wstring& word : words) EXPECT_NE(text.find(ToUtf8(word)), std::string::npos) << ToUtf8(word) << " in " << text;
    EXPECT_NE(text.find("Longlabel"), std::string::npos) << text;
    TestSupport::RasterizePdf(pdf, 60);
  }
  SetCurrentLanguage(0);
}

}  // namespace
