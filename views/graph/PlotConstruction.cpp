/*
 * Builds the plot tree of a graph from an instrument's recorded data and styles it for a screen or
 * a printer. BuildPlot reads GphData once and lays out one row per series. It breaks each curve
 * where the recording stopped and draws each run between steps of the clock back as a line of its
 * own. A window with no series, or with fewer than three records, gets a single placeholder row
 * instead. SetFontColorLine then runs on the built tree with a drawing context: it scales fonts
 * and line widths to that context's resolution, sets labels, borders and colours, and sets each
 * row's sample range again.
 */
#include "views/graph/PlotConstruction.h"

#include <algorithm>
#include <stdexcept>

#include "foundation/catalogue/Dictionary.h"
#include "foundation/catalogue/Tokens.h"
#include "foundation/core/ShownText.h"
#include "foundation/core/TimeFormat.h"
#include "foundation/gui/TextDrawing.h"
#include "network/nodes/Node.h"
#include "views/graph/DurationScale.h"
#include "views/graph/GphLine.h"
#include "views/graph/GraphLayout.h"
#include "views/graph/RecordingGaps.h"
#include "views/graph/RowRange.h"

namespace PardeloStravon {

namespace {

const PlotColor RowFrom{1, 1, 0.6f, 1}, RowTo{1, 1, 0.8f, 1};
const PlotColor AxisFrom{0.8f, 0.8f, 1, 1}, AxisTo{1, 0.8f, 0.8f, 1};
const PlotColor LineColor{0.3f, 0.3f, 0.3f, 1}, LineSecond{0, 0, 0, 1};

// A ppi with a zero or negative side, such as a default wxSize, falls back to the dc's own
// resolution.
wxSize PpiOf(wxDC& dc, wxSize ppi) { return ppi.x > 0 && ppi.y > 0 ? ppi : dc.GetPPI(); }

}  // namespace

// Each 0..255 channel is divided by 255, so 255 gives 1.0 and 128 about 0.502; alpha is always
// opaque.
PlotColor ColorFromRef(COLORREF c) {
  return PlotColor{static_cast<float>(GetRValue(c)) / 255.0f, static_cast<float>(GetGValue(c)) / 255.0f,
                   static_cast<float>(GetBValue(c)) / 255.0f, 1.0f};
}

std::wstring GraphLayoutString(const GphData& data) { return GraphLayoutString(data.series_.size()); }

namespace {

// Row i's name, backgrounds, title, time axis and border line.
PlotAxis2D& FrameRow(PlotRegion& row, const std::wstring& title, std::size_t i) {
  row.SetName(L"My Child " + std::to_wstring(i));
  row.SetBrush(std::make_shared<PlotLinearGradientBrush>(RowFrom, RowTo, 0));
  PlotAxis2D& axis = *row.GetAxe();
  axis.SetBrush(std::make_shared<PlotLinearGradientBrush>(AxisFrom, AxisTo, 90));
  axis.SetTitle(title);
  axis.SetTimeLabel(true);
  axis.GetBottomLabel().SetString(DictText(CTW_Gr_Time));
  axis.SetBorderLineVisibility(PlotBorderLines{false, true, false, false});
  return axis;
}

// The runs of records between steps of the clock back: each run's times
// and where its own curve breaks.
struct Stretch {
  // Points into the GphData's stretches_, so a Stretch is valid only while that data lives; in
  // BuildPlot it is used before the data goes.
  const std::vector<std::size_t>* records;
  std::shared_ptr<PlotVectorL> x;
  std::shared_ptr<const std::vector<std::size_t>> breaks;
};

std::vector<Stretch> Stretches(const GphData& data, const PlotHost& host, long period, std::time_t grid) {
  std::vector<Stretch> stretches;
  for (const std::vector<std::size_t>& records : data.stretches_) {
    std::vector<long> x;
    x.reserve(records.size());
    for (std::size_t i : records) x.push_back(data.times_[i]);
    // The breaks are worked out from this run's times alone, with the same period and grid as the
    // whole graph.
    auto breaks = std::make_shared<const std::vector<std::size_t>>(RecordingGaps(x, host.from, period, grid));
    // The run's times go into one shared vector, which each series' line for this run reuses.
    stretches.push_back({&records, std::make_shared<PlotVectorL>(std::move(x)), std::move(breaks)});
  }
  return stretches;
}

// Series y's line of each stretch.
std::vector<std::shared_ptr<GphLine>> StretchLines(const std::vector<Stretch>& stretches,
                                                   const std::vector<double>& y) {
  std::vector<std::shared_ptr<GphLine>> lines;
  for (const Stretch& s : stretches) {
    std::vector<double> values;
    values.reserve(s.records->size());
    for (std::size_t i : *s.records) values.push_back(y[i]);
    auto line = std::make_shared<GphLine>(LineColor, LineSecond, nullptr);
    line->SetDatas(s.x, std::make_shared<PlotVectorD>(std::move(values)));
    if (!s.breaks->empty()) line->SetBreaks(s.breaks);
    lines.push_back(std::move(line));
  }
  return lines;
}

// A row over data that may be shared: every row of a graph has the same X.
void BuildRowOf(PlotRegion& row, const std::wstring& label, const std::wstring& title, std::size_t i,
                std::size_t n, std::shared_ptr<PlotVectorL> x, std::shared_ptr<PlotVectorD> y,
                std::shared_ptr<const std::vector<std::size_t>> breaks = nullptr,
                std::vector<std::shared_ptr<GphLine>> stretches = {}) {
  PlotAxis2D& axis = FrameRow(row, title, i);
  axis.GetLeftLabel().SetString(ShownText(label));
  // Only the last row shows the time numbers and label, and only the first row shows its top
  // label. With n = 3, rows 0 and 1 lose the bottom ones and rows 1 and 2 lose the top one.
  if (i + 1 != n) {
    axis.GetBottomNumber().Hide();
    axis.GetBottomLabel().Hide();
  }
  if (i != 0) axis.GetTopLabel().Hide();
  auto line = std::make_shared<GphLine>(LineColor, LineSecond, &row);
  line->SetDatas(std::move(x), std::move(y));
  if (breaks && !breaks->empty()) line->SetBreaks(std::move(breaks));
  if (!stretches.empty()) line->SetStretches(std::move(stretches));
  row.AddObject(line);
}

}  // namespace

void BuildRow(const std::shared_ptr<PlotRegion>& row, const GphData& data, const std::wstring& title,
              std::size_t i) {
  // Row i alone, without breaks or stretches. data is const here, so its vectors cannot be taken
  // over as BuildPlot takes them.
  BuildRowOf(*row, data.labels_.at(i), title, i, data.series_.size(), std::make_shared<PlotVectorL>(data.times_),
             std::make_shared<PlotVectorD>(data.series_.at(i)));
}

namespace {

// Nothing to draw but the window's extent, which the row's axis then shows.
class WindowSpan : public PlotObject {
 public:
  // A window of zero or negative length still spans 0..1, so the axis never has an empty range; a
  // 3600 s window spans 0..3600.
  explicit WindowSpan(double seconds) { extent_.right = seconds > 0 ? seconds : 1; }
  PlotRect GetExtent() const override { return extent_; }
  void Draw(wxDC&, const PlotTransform&) const override {}

 private:
  PlotRect extent_;
};

// A graph without records to draw still tells which graph it is and that
// its window holds nothing: the title, the time axis of the window and one
// line saying so.
std::shared_ptr<PlotRegion> EmptyPlot(const PlotHost& host, const std::wstring& title) {
  auto root = std::make_shared<PlotRegion>();
  root->Layout(GraphLayoutString(1));
  root->SetName(L"Pardelo Plot");
  PlotRegion& row = *root->GetChild(0);
  PlotAxis2D& axis = FrameRow(row, title, 0);
  axis.GetLeftNumber().Hide();
  axis.GetNote().SetString(DictText(CTW_Gr_NoRecords));
  const double span = static_cast<double>(host.to - host.from);
  // Five grid steps across the window, at least one second each: a 3600 s window steps by 720.
  axis.SetGridStep(PlotAxisX, std::max(span / 5, 1.0));
  row.AddObject(std::make_shared<WindowSpan>(span));
  // Without a dc the tree is returned unzoomed, as BuildPlot also does.
  if (host.dc) root->ZoomAll(*host.dc, true);
  return root;
}

}  // namespace

std::wstring GraphTitle(const PlotHost& host) {
  // The title stands on one line whatever the format's line breaks.
  const std::wstring format = host.options.dteFmt_.get().Text();
  return ShownText(host.node->Opt().nm_.get()) + L" " + DictText(CTW_Gr_from) + L" " +
         FormatLocalTime(host.from, format, true) +
         L" " + DictText(CTW_Gr_to) + L" " + FormatLocalTime(host.to, format, true);
}

bool HoldsRecords(const PlotRegion& root) {
  const std::shared_ptr<PlotRegion> row = root.GetChild(0);
  if (!row || row->GetObjectManager().empty()) return false;
  // The placeholder row's only object is a WindowSpan, which is not a PlotLine2D, so an EmptyPlot
  // answers false.
  return dynamic_cast<const PlotLine2D*>(row->GetObjectManager().front().get()) != nullptr;
}

std::shared_ptr<PlotRegion> BuildPlot(const PlotHost& host) {
  // GraphTitle needs the instrument, so a missing one throws instead of yielding even the
  // placeholder.
  if (!host.node) throw std::invalid_argument("In BuildPlot: no instrument");
  GphData data(*host.node, host.address, host.from, host.to, host.folder);
  const std::size_t n = data.series_.size();
  const std::wstring title = GraphTitle(host);
  // No series, or fewer than three records (two, say), gives the placeholder with the same title.
  if (n == 0 || data.times_.size() < 3) return EmptyPlot(host, title);

  auto root = std::make_shared<PlotRegion>();
  root->Layout(GraphLayoutString(data));
  root->SetName(L"Pardelo Plot");
  // Where the recording stopped, every row's curve breaks instead of
  // drawing the outage as a slope.
  const NodeSt state = host.node->State();
  const long period = host.node->Opt().gs_.get();
  const auto grid = static_cast<std::time_t>(state.gn_.get());
  // RecordingGaps and Stretches both read data.times_, so they must run before the times are moved
  // into x below.
  auto breaks = std::make_shared<const std::vector<std::size_t>>(RecordingGaps(data.times_, host.from, period, grid));
  // After a step of the clock back, each run of records is drawn on its
  // own, never joined to the run before or after the step.
  const std::vector<Stretch> stretches = Stretches(data, host, period, grid);
  // A year holds half a million records a series: the rows share the times
  // and take the values over instead of copying them.
  auto x = std::make_shared<PlotVectorL>(std::move(data.times_));
  for (std::size_t i = 0; i < n; ++i) {
    // The stretch lines read data.series_[i] before the next call moves that series into the row,
    // so these two calls must stay in this order.
    std::vector<std::shared_ptr<GphLine>> lines = StretchLines(stretches, data.series_[i]);
    BuildRowOf(*root->GetChild(i), data.labels_[i], title, i, n, x,
               std::make_shared<PlotVectorD>(std::move(data.series_[i])), breaks, std::move(lines));
    // A duration scale is set only when the host asks for durations as time and the series is
    // flagged as one; the size check covers a durations_ shorter than series_.
    if (host.durationsAsTime && i < data.durations_.size() && data.durations_[i])
      root->GetChild(i)->GetAxe()->SetValueScale(DurationScale());
  }
  if (host.dc) root->ZoomAll(*host.dc, true);
  return root;
}

int StyledFontHeight(wxDC& dc, wxSize ppi, const LOGFONTW& lf, bool printing) {
  Platform::DrawSurface surface(dc, PpiOf(dc, ppi));
  // Worked: a scaled height of 40 gives 11 on paper and 25 on screen, truncated.
  const float factor = printing ? 0.29f : 0.63f;
  return static_cast<int>(static_cast<float>(ScaleFontHeight(surface, lf, 2, 1)) * factor);
}

double StyledLineWidth(wxDC& dc, wxSize ppi, float millimetres) {
  Platform::DrawSurface surface(dc, PpiOf(dc, ppi));
  // Under HIMETRIC one logical unit is 0.01 mm, so 100 units convert to the device pixels in one
  // millimetre. For example, 0.3 mm at 4 px per mm gives 1.2.
  surface.SetMapMode(Platform::MM_HIMETRIC);
  const int perMm = surface.LogicalToDevice(wxSize(100, 100)).x;
  surface.SetMapMode(Platform::MM_TEXT);
  return static_cast<double>(millimetres) * perMm;
}

void SetFontColorLine(PlotRegion* root, const PlotHost& host) {
  // Without a tree or a dc there is nothing to measure against, so nothing is styled.
  if (!root || !host.dc) return;
  wxDC& dc = *host.dc;
  // A local copy: the font height and line width are rescaled for this dc without touching
  // host.options, so each call starts from the user's values.
  GraphOptions o = host.options;
  LOGFONTW font = o.gLF_;
  font.lfHeight = StyledFontHeight(dc, host.ppi, font, host.printing);
  o.gLF_ = font;
  o.gphLTh_ = static_cast<float>(StyledLineWidth(dc, host.ppi, o.gphLTh_));
  o.gphIsP_ = host.printing;
  const bool printing = host.printing;

  root->ZoomAll(dc, false);
  const PlotColor color = ColorFromRef(static_cast<COLORREF>(o.gRGB_.get()));
  const std::wstring& numberFormat = o.gphNFm_.get();
  // The options' date format may have changed since the build.
  const std::wstring title = host.node ? GraphTitle(host) : std::wstring();
  // A pane too low for the rows says so in their place.
  PlotText& tooLow = root->GetAxe()->GetNote();
  tooLow.SetString(DictText(CTW_Gr_PaneTooSmall));
  tooLow.SetColor(color);
  tooLow.SetLOGFONT(font);
  for (std::size_t k = 0; k < root->GetNChildren(); ++k) {
    PlotRegion* row = root->GetChild(k).get();
    PlotAxis2D& axis = *row->GetAxe();
    if (host.node) axis.SetTitle(title);
    axis.GetTitle().SetColor(color);
    axis.GetTitle().SetLOGFONT(font);
    axis.GetRightLabel().SetString(axis.GetLeftLabel().GetString());
    axis.GetLeftLabel().SetAlign(PlotAlignCentre);
    axis.GetRightLabel().SetAlign(PlotAlignCentre);
    axis.GetLeftNumber().SetAlign(PlotAlignEnd);
    axis.GetRightNumber().SetAlign(PlotAlignEnd);
    axis.SetNumberFormat(1, numberFormat);
    axis.SetNumberFormat(2, numberFormat);
    for (PlotText* t : {&axis.GetLeftLabel(), &axis.GetRightLabel(), &axis.GetLeftNumber(), &axis.GetRightNumber(),
                        &axis.GetNote()}) {
      t->SetColor(color);
      t->SetLOGFONT(font);
    }
    axis.GetBottomNumber().SetAlign(o.gphDRA_ ? PlotAlignEnd : PlotAlignCentre);
    axis.GetRightLabel().Hide();
    axis.GetRightNumber().Hide();

    // By default the whole row; when its first object is a line, the range runs between the
    // samples nearest its extent's left and right edges.
    int lo = 0, hi = static_cast<int>(RowPointCount(row)) - 1;
    auto& objects = row->GetObjectManager();
    if (!objects.empty())
      if (auto* line = dynamic_cast<PlotLine2D*>(objects.front().get())) {
        line->SetLineWidth(o.gphLTh_);
        line->SetColor(color);
        const PlotRect ext = line->GetExtent();
        lo = NearestIndex(row, static_cast<long>(ext.left));
        hi = NearestIndex(row, static_cast<long>(ext.right));
      }

    axis.SetTimeLabelFormat(host.from, 1, o.dteFmt_.get().Text());
    PlotText& bottomNumbers = axis.GetBottomNumber();
    bottomNumbers.SetLOGFONT(font);
    bottomNumbers.SetColor(color);
    bottomNumbers.SetAngle(o.gphDAg_);
    axis.GetBottomLabel().SetColor(color);
    axis.GetBottomLabel().SetLOGFONT(font);
    axis.SetAutoSteps(PlotAxisX, false);
    axis.SetAutoSteps(PlotAxisY, o.gphRSp_);

    PlotBorders b = axis.GetBorders();
    axis.UpdateLabels(dc);
    // The right border comes from the width of the time numbers: 80 pixels give 100 on paper and
    // 40 on screen.
    b.right = static_cast<int>(bottomNumbers.GetPixelWidth() / (printing ? 0.8 : 2.0));
    b.bottom = b.top = axis.GetLeftNumber().GetPixelHeight();
    axis.SetBorders(b);
    PlotAutoBorders a = axis.GetAutoBorders();
    a.right = o.gphDRA_;
    // On screen both auto borders stay on. When printing, the bottom one is on only where the row
    // shows time numbers, and the top one only on the first row.
    a.bottom = bottomNumbers.IsVisible() || !printing;
    a.top = row->GetID() == root->GetChild(0)->GetID() || !printing;
    axis.SetAutoBorders(a);

    SetIndexRange(dc, row, lo, hi, false);
  }
}

}  // namespace PardeloStravon
