// Opening the advanced options dialog (template, controls and drawn cells,
// first Refresh, first paint) against the goals a user's wait sets, reading its cells on OK, for the largest shipped instrument type and
// a synthetic one of 300 parameters in 30 sub-groups. Needs a display: run
// under xvfb-run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include <wx/app.h>
#include <wx/event.h>
#include <wx/toplevel.h>

#include "bench/BenchToolkit.h"
#include "foundation/catalogue/InstrTable.h"
#include "network/nodes/Node.h"
#include "tests/support/TestCatalogue.h"
#include "views/dialogs/EOMore.h"
#include "views/dialogs/EditNodeCopies.h"

using namespace PardeloStravon;

namespace {

std::wstring LargestShippedType() {
  std::wstring largest;
  std::size_t most = 0;
  for (const std::wstring& code : InstrCodes()) {
    if (code.rfind(L"TST_", 0) == 0) continue;
    const std::size_t n = InstrByCode(code).Pars().size();
    if (n > most) {
      most = n;
      largest = code;
    }
  }
  return largest;
}

// Sees a window's first paint: the toolkit hands a paint event of that
// window or of one inside it to the program.
class FirstPaint : public wxEventFilter {
 public:
  explicit FirstPaint(wxWindow& top) : top_(&top) { wxEvtHandler::AddFilter(this); }
  ~FirstPaint() override { wxEvtHandler::RemoveFilter(this); }
  FirstPaint(const FirstPaint&) = delete;
  FirstPaint& operator=(const FirstPaint&) = delete;
  bool Seen() const { return seen_; }
  int FilterEvent(wxEvent& event) override {
    if (event.GetEventType() == wxEVT_PAINT)
      if (auto* window = wxDynamicCast(event.GetEventObject(), wxWindow))
        if (wxGetTopLevelParent(window) == top_) seen_ = true;
    return Event_Skip;
  }

 private:
  wxWindow* top_;
  bool seen_ = false;
};

struct OpenMore {
  Node node;
  EditNodeCopies copies;
  std::unique_ptr<EOMore> dialog;
  bool painted = false;

  explicit OpenMore(const std::wstring& code) : node(code), copies(EditNodeCopies::Of(node)) {
    std::vector<InterfItem> items;
    MoreLayout layout = MakeMoreLayout(node, true, true, items);
    dialog = std::make_unique<EOMore>(&copies.vIPOSt, &copies.vIPOPlt, &copies.vIPOFrm, &copies.vIPOFrmSub,
                                      &copies.vIPOFrmGrp, std::move(layout), items);
    const FirstPaint paint(*dialog);
    dialog->Show();  // initialises the dialog: full size, maximised, Refresh
    // Until the first paint has been handled: the handler runs in the same
    // turn that hands the event over, before Yield returns.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    do wxTheApp->Yield(true);
    while (!paint.Seen() && std::chrono::steady_clock::now() < limit);
    painted = paint.Seen();
  }
  ~OpenMore() {
    dialog->Hide();
    dialog.reset();
    wxTheApp->Yield(true);
  }
};

// goalMs: the longest a user should wait for the dialog; x_goal is the mean
// opening time over it (below 1 meets the goal).
void Open(benchmark::State& state, const std::wstring& code, double goalMs) {
  std::size_t controls = 0, drawn = 0;
  std::chrono::steady_clock::duration opening{};
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    auto more = std::make_unique<OpenMore>(code);
    opening += std::chrono::steady_clock::now() - start;
    if (!more->painted) {
      state.SkipWithError("the dialog never painted");
      break;
    }
    controls = more->dialog->Controls().size();
    drawn = more->dialog->Drawn().Ids().size();
    state.PauseTiming();
    more.reset();
    state.ResumeTiming();
  }
  state.counters["controls"] = static_cast<double>(controls);
  state.counters["drawn"] = static_cast<double>(drawn);
  const double meanMs = std::chrono::duration<double, std::milli>(opening).count() / static_cast<double>(state.iterations());
  state.counters["x_goal"] = meanMs / goalMs;
}

void Read(benchmark::State& state, const std::wstring& code) {
  OpenMore more(code);
  for (auto _ : state) more.dialog->ReadControls();
  state.counters["controls"] = static_cast<double>(more.dialog->Controls().size());
}

void Close(benchmark::State& state, const std::wstring& code) {
  for (auto _ : state) {
    state.PauseTiming();
    auto more = std::make_unique<OpenMore>(code);
    state.ResumeTiming();
    more.reset();
  }
}

// One page down and back: every control is moved twice.
void ScrollPages(benchmark::State& state, const std::wstring& code) {
  OpenMore more(code);
  for (auto _ : state) {
    more.dialog->OnVScroll(Scroll::SB_PAGEDOWN, 0);
    more.dialog->OnVScroll(Scroll::SB_PAGEUP, 0);
    wxTheApp->Yield(true);
  }
}

// The rows below the view are laid out when first scrolled to: the first
// jump to the end of a freshly opened table shows the bands there.
void FirstScrollToEnd(benchmark::State& state, const std::wstring& code) {
  for (auto _ : state) {
    state.PauseTiming();
    auto more = std::make_unique<OpenMore>(code);
    state.ResumeTiming();
    more->dialog->OnVScroll(Scroll::SB_THUMBPOSITION, more->dialog->Model().VRange());
    wxTheApp->Yield(true);
    state.PauseTiming();
    more.reset();
    state.ResumeTiming();
  }
}

void BM_OpenMore_LargestShipped(benchmark::State& state) { Open(state, LargestShippedType(), 300.0); }
void BM_OpenMore_300Parameters(benchmark::State& state) { Open(state, TestSupport::LargeType, 2000.0); }
void BM_ReadControls_LargestShipped(benchmark::State& state) { Read(state, LargestShippedType()); }
void BM_ReadControls_300Parameters(benchmark::State& state) { Read(state, TestSupport::LargeType); }

void BM_CloseMore_300Parameters(benchmark::State& state) { Close(state, TestSupport::LargeType); }
void BM_ScrollPageDownAndUp_300Parameters(benchmark::State& state) { ScrollPages(state, TestSupport::LargeType); }
void BM_FirstScrollToEnd_300Parameters(benchmark::State& state) { FirstScrollToEnd(state, TestSupport::LargeType); }

BENCHMARK(BM_OpenMore_LargestShipped)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OpenMore_300Parameters)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadControls_LargestShipped)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadControls_300Parameters)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CloseMore_300Parameters)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ScrollPageDownAndUp_300Parameters)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_FirstScrollToEnd_300Parameters)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  return Bench::RunWithToolkit(argc, argv, [] {
    TestSupport::LoadNetworkTestCatalogue();
    // The theme's style sheets, icons and fonts load with the first dialog
    // of a session, before this one: not counted here.
    OpenMore warmUp(LargestShippedType());
  });
}
