// What an instrument name of 32,767 characters (the longest the older
// program's fields take) costs the views, against a short name in the same
// run: the options and status views painted whole (with the child frame's
// caption, tab and panes), a day's graph opened up to its first paint and
// closed, and the options view printed into a PDF file. Each benchmark runs
// with the name's length as its argument; the long name's times should be
// about the short one's. Beside them, one paint of the RC500's graph in a
// pane so low that the names stand beside the rows, cut to tell them apart:
// with the shipped names (argument 0), and with names of 300 and 1,000
// characters alike but for their ends; and that paint's ratio to the
// shipped names' in the same run, beside, along the rows and on paper.
// Needs a display: run under xvfb-run.
#include <benchmark/benchmark.h>
#include <wx/wx.h>
#include <wx/aui/tabmdi.h>

#include <wx/dcmemory.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>
#include <filesystem>
#include <sstream>
#include <string>

#include "bench/BenchCatalogue.h"
#include "bench/BenchMainFrame.h"
#include "bench/BenchMedian.h"
#include "bench/BenchToolkit.h"
#include "bench/YearRecording.h"
#include "document/QziDocIStd.h"
#include "document/gui/DocTemplates.h"
#include "document/gui/QziDoc.h"
#include "document/gui/QziDocManager.h"
#include "network/nodes/InstrNetOpt.h"
#include "network/nodes/Node.h"
#include "platform/gui/PrintTarget.h"
#include "platform/gui/ProgramIds.h"
#include "platform/gui/ResourceIds.h"
#include "views/graph/GphData.h"
#include "views/graph/GphView.h"
#include "views/graph/GraphLayout.h"
#include "views/graph/PlotConstruction.h"
#include "views/plot/PlotText.h"
#include "views/plot/PlotView.h"
#include "views/placeholder/PlaceholderViews.h"
#include "views/tables/OptView.h"
#include "views/tables/StsView.h"

using namespace PardeloStravon;
using namespace Bench;

namespace {

const wxSize Screen(1920, 1080);
constexpr long Day = 24 * 60 * 60;

void Pump() { PumpBenchEvents(); }

std::wstring NameOf(std::size_t length) {
  std::wstring name = L"Ripening room ";
  while (name.size() < length) name += L"with a name gone wrong ";
  name.resize(length);
  return name;
}

// The main frame with the options, status and graph views on a document
// whose one instrument, recording a year at its address, bears the name.
struct Program : BenchProgram {
  wxView* options = nullptr;
  wxView* status = nullptr;

  explicit Program(std::size_t nameLength)
      : BenchProgram({wxCLASSINFO(OptView), wxCLASSINFO(StsView), wxCLASSINFO(SerialPlaceholder),
                      wxCLASSINFO(GphView), wxCLASSINFO(ProgramPlaceholder)},
                     Screen) {
    doc->Std().SetDocPath(Year().Folder() + L"/year.qzid");
    Node node(Year().code);
    node.EditOpt([&](NodeOpt& o) { o.nm_ = NameOf(nameLength); });
    node.EditOpt([&](NodeOpt& o) { o.act_ = true; });
    node.UpdateState([](NodeSt& st) { st.link_ = Node::yes_link; });
    doc->Std().NetOpt().Network().InsertNew(Address, node);
    doc->Std().EmitDocSignal(Address, dsAddInstr);
    main->RouteCommand(Platform::ID_VIEW_STATUS);
    Pump();
    for (wxView* v : doc->GetViewsVector()) {
      if (dynamic_cast<OptView*>(v)) options = v;
      if (dynamic_cast<StsView*>(v)) status = v;
    }
  }
  static void Activate(wxView* view) {
    static_cast<wxAuiMDIChildFrame*>(view->GetFrame())->Activate();
    Pump();
  }
  // The view's window and its frame painted whole.
  static void PaintWhole(wxView* view) {
    wxWindow* frame = view->GetFrame();
    frame->Refresh();
    frame->Update();
    for (wxWindow* child : frame->GetChildren()) child->Update();
  }
};

void BM_PaintOptionsAndStatusViews(benchmark::State& state) {
  if (!LoadCatalogue()) return state.SkipWithError("the shipped tables do not load");
  Year();
  Program p(static_cast<std::size_t>(state.range(0)));
  if (!p.options || !p.status) return state.SkipWithError("no options or status view");
  for (auto _ : state) {
    for (wxView* view : {p.options, p.status}) {
      Program::Activate(view);
      Program::PaintWhole(view);
    }
  }
}

void BM_OpenDayGraphic(benchmark::State& state) {
  if (!LoadCatalogue()) return state.SkipWithError("the shipped tables do not load");
  Year();
  Program p(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    GphView* view = GphView::NewGraphic(Address, p.doc, Start, Start + Day, false, false);
    if (!view) return state.SkipWithError("no graph");
    while (view->GetImpl()->reads_ == 0) {
      Pump();
      view->Window()->Update();
    }
    state.PauseTiming();
    view->GetImpl()->CloseFrame();
    Pump();
    state.ResumeTiming();
  }
}

void BM_PrintOptionsView(benchmark::State& state) {
  if (!LoadCatalogue()) return state.SkipWithError("the shipped tables do not load");
  Year();
  Program p(static_cast<std::size_t>(state.range(0)));
  if (!p.options) return state.SkipWithError("no options view");
  const std::filesystem::path pdf = std::filesystem::temp_directory_path() / "vantor-long-name-bench.pdf";
  Platform::SetPrintToFile(pdf.string());
  Program::Activate(p.options);
  for (auto _ : state) {
    std::filesystem::remove(pdf);
    p.main->RouteCommand(Platform::ID_FILE_PRINT);
    Pump();
    if (!std::filesystem::exists(pdf)) return state.SkipWithError("nothing printed");
  }
  Platform::SetPrintToFile("");
  std::filesystem::remove(pdf);
}

// The RC500's series over a day, named with the shipped texts or, for a
// length, with names that long alike but for their ends.
GphData Rc500Day(std::size_t labelLength) {
  Node node(L"RC500");
  std::istringstream none;
  constexpr long Step = 600;
  constexpr int Records = 145;
  GphData data = ReadGphData(node, none, Start, Start + Step * (Records - 1));
  for (int k = 0; k < Records; ++k) data.times_.push_back(Step * k);
  for (std::size_t s = 0; s < data.series_.size(); ++s)
    for (int k = 0; k < Records; ++k) data.series_[s].push_back(10 * std::sin(k / 9.0 + static_cast<double>(s)));
  if (labelLength > 0)
    for (std::size_t s = 0; s < data.labels_.size(); ++s) {
      const std::wstring end = L" probe " + std::to_wstring(s + 1);
      data.labels_[s] = NameOf(labelLength - end.size()) + end;
    }
  return data;
}

void BM_PaintGraphWithAlikeRowNames(benchmark::State& state) {
  if (!LoadCatalogue()) return state.SkipWithError("the shipped tables do not load");
  const GphData data = Rc500Day(static_cast<std::size_t>(state.range(0)));
  if (data.series_.size() != 11) return state.SkipWithError("not the RC500's eleven series");
  auto root = std::make_shared<PlotRegion>();
  root->Layout(GraphLayoutString(data.series_.size()));
  for (std::size_t i = 0; i < data.series_.size(); ++i) BuildRow(root->GetChild(i), data, L"Store", i);
  // A third of the frame's height: the names stand beside the rows.
  const wxSize pane(630, 180);
  wxBitmap bitmap(pane, 24);
  wxMemoryDC dc(bitmap);
  root->ZoomAll(dc, true);
  PlotHost host;
  host.from = Start;
  host.to = Start + Day;
  host.dc = &dc;
  SetFontColorLine(root.get(), host);
  for (auto _ : state) DrawPlotTree(dc, root.get(), wxRect(pane));
  dc.SelectObject(wxNullBitmap);
}

// One paint with names of the argument's length alike but for their ends,
// against one with the shipped names right before it, each on its own
// plot: x_shipped is the median of the per-iteration ratios. In a pane
// where the names stand beside the rows, in one where they read along
// them, and on an A4 page at 150 ppi, where they are cut along them too.
struct AlikeNamesPaint {
  const char* what;
  wxSize size;
  bool paper;
};

const AlikeNamesPaint AlikePaints[] = {
    {"beside", {630, 180}, false},
    {"along", {1000, 400}, false},
    {"paper", {1240, 1754}, true},
};

struct StyledPlot {
  std::shared_ptr<PlotRegion> root;
  wxBitmap bitmap;
  std::unique_ptr<wxMemoryDC> dc;
};

StyledPlot StyledRc500(std::size_t labelLength, const AlikeNamesPaint& p) {
  StyledPlot s;
  const GphData data = Rc500Day(labelLength);
  s.root = std::make_shared<PlotRegion>();
  s.root->Layout(GraphLayoutString(data.series_.size()));
  for (std::size_t i = 0; i < data.series_.size(); ++i) BuildRow(s.root->GetChild(i), data, L"Store", i);
  s.bitmap = wxBitmap(p.size, 24);
  s.dc = std::make_unique<wxMemoryDC>(s.bitmap);
  s.root->ZoomAll(*s.dc, true);
  PlotHost host;
  host.from = Start;
  host.to = Start + Day;
  host.dc = s.dc.get();
  host.printing = p.paper;
  if (p.paper) host.ppi = wxSize(150, 150);
  SetFontColorLine(s.root.get(), host);
  return s;
}

void BM_PaintAlikeRowNames_RatioToShipped(benchmark::State& state) {
  if (!LoadCatalogue()) return state.SkipWithError("the shipped tables do not load");
  const AlikeNamesPaint& p = AlikePaints[state.range(1)];
  state.SetLabel(p.what);
  std::optional<PlotPaperScope> paper;
  if (p.paper) paper.emplace();
  StyledPlot shipped = StyledRc500(0, p), alike = StyledRc500(static_cast<std::size_t>(state.range(0)), p);
  std::vector<double> ratios;
  for (auto _ : state) {
    const auto a = std::chrono::steady_clock::now();
    DrawPlotTree(*shipped.dc, shipped.root.get(), wxRect(p.size));
    const auto b = std::chrono::steady_clock::now();
    DrawPlotTree(*alike.dc, alike.root.get(), wxRect(p.size));
    const auto c = std::chrono::steady_clock::now();
    ratios.push_back(std::chrono::duration<double>(c - b).count() / std::chrono::duration<double>(b - a).count());
  }
  state.counters["x_shipped"] = Median(ratios);
}

constexpr int ShortName = 16;
constexpr int LongName = 32767;

BENCHMARK(BM_PaintOptionsAndStatusViews)->Arg(ShortName)->Arg(LongName)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenDayGraphic)->Arg(ShortName)->Arg(LongName)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintOptionsView)->Arg(ShortName)->Arg(LongName)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintGraphWithAlikeRowNames)->Arg(0)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintAlikeRowNames_RatioToShipped)
    ->ArgsProduct({{1000}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunWithToolkit(argc, argv); }
