// Reading a year of recordings back for a graph: one-minute readings of the
// largest shipped readings frame (525,600 records), a settings record every
// hour and a few link-loss lines, written as the program writes them. The
// whole year, and its last day (which still reads the file from the start),
// with the node's own plot selection and with every readable parameter
// plotted. Counters: records kept, series, the data's bytes, page faults, user
// and system time per reading, the process's peak resident memory and what
// stays resident once the data are freed, and
// x_scan: a reading's wall time over that of a plain scan counting the same
// file's line ends (read in blocks, counted 32 bytes at a time, built with
// full optimisation for this machine), the median of the ratios of each
// reading to the scans run right after it, untimed. The reading uses up to four of
// the cores the process may run on, as the program does; the year's default
// plot is also read on one thread, as on a machine of one core.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "bench/BenchCatalogue.h"
#include "bench/BenchMedian.h"
#include "bench/PlainScan.h"
#include "bench/YearRecording.h"
#include "foundation/catalogue/Frames.h"
#include "foundation/catalogue/InstrTable.h"
#include "foundation/core/Paths.h"
#include "foundation/core/TextConv.h"
#include "network/nodes/Node.h"
#include "network/schedule/RecordingFiles.h"
#include "views/graph/GphData.h"

using namespace PardeloStravon;

namespace {

using namespace Bench;

rusage Usage() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage;
}

// The process's resident memory now, in MiB: what a closed graph left.
double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

double Milliseconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// The yardstick: the file read in blocks and its line ends counted as fast
// as the machine allows; the fastest of a few runs, in milliseconds.
double ScanMilliseconds(const std::string& path, int runs) {
  double best = 1e300;
  for (int run = 0; run < runs; ++run) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(CountLineEnds(path));
    best = std::min(best, Milliseconds(std::chrono::steady_clock::now() - start));
  }
  return best;
}

void ReadWindow(benchmark::State& state, long from, bool plotAll, unsigned threads = 0) {
  if (!Bench::LoadCatalogue()) return state.SkipWithError("the shipped tables do not load");
  const YearFile& year = Year();
  const std::string path = NativePath(MasterLogPath(year.Folder(), Address));
  Node node(year.code);
  if (plotAll)
    for (InstrParOptPlt& o : node.OptPlt()) o.pltDefOpt_ = true;
  std::size_t kept = 0;
  std::size_t series = 0;
  std::size_t dataBytes = 0;
  // The host's speed changes from one moment to the next: each reading is
  // set against scans of the same moment, not one taken before them all.
  std::vector<double> scans;
  std::vector<double> ratios;
  ScanMilliseconds(path, 2);  // the file and the scan's block warm
  const double residentBefore = ResidentMegabytes();
  long faults = 0;
  double userMs = 0;
  double systemMs = 0;
  const auto ms = [](const timeval& a, const timeval& b) {
    return (b.tv_sec - a.tv_sec) * 1e3 + (b.tv_usec - a.tv_usec) / 1e3;
  };
  for (auto _ : state) {
    const rusage before = Usage();
    const auto start = std::chrono::steady_clock::now();
    {
      const GphData data = ReadGphDataFile(node.Type().Pars(), node.OptPlt(), path, from, End,
                                           GphDataPieceBytes, threads);
      kept = data.times_.size();
      series = data.series_.size();
      // What the records fill: room reserved beyond them stays virtual.
      dataBytes = data.times_.size() * sizeof(long);
      for (const std::vector<double>& s : data.series_) dataBytes += s.size() * sizeof(double);
      benchmark::DoNotOptimize(data.times_.data());
    }
    const double readMs = Milliseconds(std::chrono::steady_clock::now() - start);
    const rusage after = Usage();
    faults += after.ru_minflt - before.ru_minflt;
    userMs += ms(before.ru_utime, after.ru_utime);
    systemMs += ms(before.ru_stime, after.ru_stime);
    state.PauseTiming();
    const double scan = ScanMilliseconds(path, 3);
    scans.push_back(scan);
    ratios.push_back(readMs / scan);
    state.ResumeTiming();
  }
  state.counters["scan_ms"] = Median(scans);
  state.counters["x_scan"] = Median(ratios);
  state.counters["records"] = static_cast<double>(kept);
  state.counters["series"] = static_cast<double>(series);
  state.counters["file_MB"] = year.bytes / 1048576.0;
  state.counters["data_MB"] = dataBytes / 1048576.0;
  // Touching the fresh pages of the series is a large part of a year's
  // reading on a virtual machine.
  const double n = static_cast<double>(state.iterations());
  const rusage now = Usage();
  state.counters["page_faults"] = static_cast<double>(faults) / n;
  state.counters["user_ms"] = userMs / n;
  state.counters["system_ms"] = systemMs / n;
  state.counters["peak_RSS_MB"] = now.ru_maxrss / 1024.0;
  // What stays with the process once the graph's data are freed, and how
  // much of it this benchmark's readings added.
  state.counters["closed_RSS_MB"] = ResidentMegabytes();
  state.counters["closed_kept_MB"] = ResidentMegabytes() - residentBefore;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * year.bytes));
}

void BM_ReadGphData_Year_DefaultPlot(benchmark::State& state) { ReadWindow(state, Start, false); }
void BM_ReadGphData_Year_DefaultPlot_OneThread(benchmark::State& state) {
  ReadWindow(state, Start, false, 1);
}
void BM_ReadGphData_Year_AllReadablePlotted(benchmark::State& state) { ReadWindow(state, Start, true); }
void BM_ReadGphData_LastDay_DefaultPlot(benchmark::State& state) { ReadWindow(state, End - 86400, false); }
void BM_ReadGphData_LastDay_AllReadablePlotted(benchmark::State& state) {
  ReadWindow(state, End - 86400, true);
}
BENCHMARK(BM_ReadGphData_Year_DefaultPlot)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadGphData_Year_DefaultPlot_OneThread)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadGphData_Year_AllReadablePlotted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadGphData_LastDay_DefaultPlot)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadGphData_LastDay_AllReadablePlotted)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
