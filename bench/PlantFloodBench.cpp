// A large plant whose line is gone: the real program with the demo's
// document grown to N instruments and COM1 on a missing device (or on one
// that is not a terminal). After a warm-up it measures, over a window of
// seconds, the CPU share of the window thread (the main thread) and of the
// serial side (the program's own worker threads: executor, watchdog, tick;
// the toolkit's threads carry names of their own), then the time from
// SIGTERM to the end of the process, which is the iteration's time.
// Needs a display.
//   VANTOR_PROGRAM     the program to measure (default: the one built here)
//   PLANT_FLOOD_SECONDS the measuring window (default 10)
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/ProcessStarter.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

std::string Env(const char* name, const std::string& otherwise) {
  const char* value = std::getenv(name);
  return value && *value ? value : otherwise;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// The program's threads' CPU time in clock ticks: the main thread, and the
// other threads that carry the program's own name.
struct ThreadTimes {
  long window = 0;
  long serialSide = 0;
  long all = 0;
};

struct TaskStat {
  std::string name;
  long ticks = -1;  // utime + stime; -1 when the task is gone
};

TaskStat ReadTaskStat(const fs::path& task) {
  TaskStat t;
  const std::string stat = ReadFile(task / "stat");
  const auto open = stat.find('('), close = stat.rfind(')');
  if (open == std::string::npos || close == std::string::npos || close + 2 > stat.size()) return t;
  t.name = stat.substr(open + 1, close - open - 1);
  std::istringstream rest(stat.substr(close + 2));
  std::string field;
  long utime = 0, stime = 0;
  // Fields 3 to 13, then utime (14) and stime (15).
  for (int i = 3; i <= 13; ++i) rest >> field;
  rest >> utime >> stime;
  t.ticks = utime + stime;
  return t;
}

ThreadTimes Sample(int pid) {
  ThreadTimes t;
  const fs::path tasks = "/proc/" + std::to_string(pid) + "/task";
  const TaskStat main = ReadTaskStat(tasks / std::to_string(pid));
  t.window = main.ticks;
  std::error_code ec;
  for (const auto& task : fs::directory_iterator(tasks, ec)) {
    const TaskStat s = ReadTaskStat(task.path());
    if (s.ticks < 0) continue;
    t.all += s.ticks;
    if (task.path().filename() != std::to_string(pid) && s.name == main.name) t.serialSide += s.ticks;
  }
  return t;
}

long ResidentKb(int pid) {
  std::istringstream status(ReadFile("/proc/" + std::to_string(pid) + "/status"));
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

template <typename Pred>
bool WaitFor(Pred pred, std::chrono::milliseconds limit) {
  const auto end = Clock::now() + limit;
  while (Clock::now() < end) {
    if (pred()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return pred();
}

std::string LastLine(const std::string& text) {
  std::istringstream lines(text);
  std::string line, last;
  while (std::getline(lines, line))
    if (!line.empty() && line != "\r") last = line;
  return last;
}

// args: instruments, port (0 a missing device, 1 /dev/null).
void BM_PlantWithoutLine(benchmark::State& state) {
  if (Env("DISPLAY", "").empty()) return state.SkipWithError("no display: run under xvfb-run");
  const int instruments = static_cast<int>(state.range(0));
  const bool notTerminal = state.range(1) != 0;
  const fs::path program = Env("VANTOR_PROGRAM", VANTOR_PROGRAM_PATH);
  const fs::path source = VANTOR_SOURCE_DIR;
  const int seconds = std::atoi(Env("PLANT_FLOOD_SECONDS", "10").c_str());

  for (auto _ : state) {
    const fs::path work = fs::temp_directory_path() / ("vantor-plant-bench-" + std::to_string(::getpid()));
    fs::remove_all(work);
    fs::create_directories(work / "program");
    fs::create_directories(work / "home");
    fs::copy_file(program, work / "program" / "Vantor");
    for (const char* folder : {"XML", "Scripts"})
      fs::copy(program.parent_path() / folder, work / "program" / folder, fs::copy_options::recursive);
    const fs::path document = work / "plant.qzid";
    const std::string grow = "bash '" + (source / "tests/app/grow-plant.sh").string() + "' '" +
                             (source / "tools/demo/plant.qzid").string() + "' " + std::to_string(instruments) +
                             " '" + document.string() + "'";
    if (std::system(grow.c_str()) != 0) return state.SkipWithError("the plant's document was not made");

    ::setenv("HOME", (work / "home").c_str(), 1);
    ::setenv("COM1", notTerminal ? "/dev/null" : (work / "no-such-serial-device").c_str(), 1);
    ::setenv("NO_AT_BRIDGE", "1", 1);
    ::setenv("GSETTINGS_BACKEND", "memory", 1);
    ::setenv("GDK_BACKEND", "x11", 1);
    const fs::path activity = work / "program" / "QZ_Activity_Log_W.txt";
    const Platform::StartedProcess started =
        Platform::StartProcess((work / "program" / "Vantor").string(), {"-nologo", document.string()});
    if (!started) return state.SkipWithError("the program did not start");
    const int pid = started.pid;

    if (!WaitFor([&] { return ReadFile(activity).find("Opening document") != std::string::npos; },
                 std::chrono::seconds(60))) {
      ::kill(pid, SIGKILL);
      Platform::WaitForStartedProcesses(std::chrono::seconds(10));
      return state.SkipWithError("the document did not open");
    }
    // The line's failures and the window's work settle into their pace.
    std::this_thread::sleep_for(std::chrono::seconds(5));
    const ThreadTimes before = Sample(pid);
    const auto from = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const ThreadTimes after = Sample(pid);
    const double wall = std::chrono::duration<double>(Clock::now() - from).count();
    const double tick = static_cast<double>(::sysconf(_SC_CLK_TCK));
    const auto share = [&](long a, long b) { return 100.0 * static_cast<double>(b - a) / tick / wall; };
    const long rssKb = ResidentKb(pid);

    const auto signalled = Clock::now();
    ::kill(pid, SIGTERM);
    const bool ended = Platform::WaitForStartedProcesses(std::chrono::seconds(60));
    const double endSeconds = std::chrono::duration<double>(Clock::now() - signalled).count();
    if (!ended) {
      ::kill(pid, SIGKILL);
      Platform::WaitForStartedProcesses(std::chrono::seconds(10));
    }
    state.SetIterationTime(endSeconds);
    state.counters["window_cpu_pct"] = share(before.window, after.window);
    state.counters["serial_cpu_pct"] = share(before.serialSide, after.serialSide);
    state.counters["process_cpu_pct"] = share(before.all, after.all);
    state.counters["rss_mb"] = static_cast<double>(rssKb) / 1024.0;
    state.counters["sigterm_to_end_s"] = endSeconds;
    state.counters["ended"] = ended;
    state.counters["stop_line_last"] =
        LastLine(ReadFile(activity)).find("Application stop in TheApp::ExitInstance()") != std::string::npos;
    fs::remove_all(work);
  }
}
BENCHMARK(BM_PlantWithoutLine)
    ->ArgNames({"instruments", "dev_null"})
    ->Args({3, 0})
    ->Args({50, 0})
    ->Args({250, 0})
    ->Args({250, 1})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
