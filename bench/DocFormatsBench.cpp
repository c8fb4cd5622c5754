// The two document formats on a full network: 247 instruments of the
// largest shipped type at addresses 1 to 247, every document field set.
// Loads run before the worker threads start, saves while they run (with
// periodic reception off, so the line stays quiet). The file sizes are
// reported as counters.
//
// The XML save and load are set against yardsticks timed in the same
// iterations, so that the machine's load weighs on both alike: writing the
// same bytes with SaveFileSafely (counter x_write) and Xerces' SAX2 parse of
// the same bytes without validation (counter x_parse); each ratio is of the
// medians.
#include <benchmark/benchmark.h>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "bench/BenchCatalogue.h"
#include "bench/BenchMedian.h"
#include "bench/PlainCopies.h"
#include "document/DocLegacyFormat.h"
#include "document/DocXmlFormat.h"
#include "document/QziDocF.h"
#include "document/QziDocIGph.h"
#include "document/QziDocIHlp.h"
#include "document/QziDocIMFC.h"
#include "document/QziDocIStdImpl.h"
#include "foundation/catalogue/InstrTable.h"
#include "foundation/catalogue/LoadResources.h"
#include "foundation/core/FrameworkAdapters.h"
#include "foundation/core/LogFiles.h"
#include "foundation/core/Paths.h"
#include "foundation/core/TextConv.h"
#include "network/nodes/InstrNet.h"
#include "network/nodes/InstrNetOpt.h"
#include "network/nodes/Node.h"
#include "platform/SafeFileSave.h"

using namespace PardeloStravon;

namespace {

// Returns the code of the type with the most parameters. Only a strictly larger count replaces the
// best, so on a tie the first code met wins. The result is empty when there are no codes or every
// type has none.
std::wstring LargestType() {
  std::wstring best;
  std::size_t most = 0;
  for (const std::wstring& code : InstrCodes()) {
    const std::size_t n = InstrByCode(code).Pars().size();
    if (n > most) most = n, best = code;
  }
  return best;
}

// Sets a field in each part of the document (graph, frame, standard) and fills a network, so that
// a save has every kind of field to write.
void FillDocument(QziDocF& f) {
  GraphOptions& g = f.GetIGph()->gO_;
  g.gRGB_ = 0x112233;
  g.gphLTh_ = 0.75f;
  g.gphDAg_ = 45.0f;
  g.gphRSp_ = true;
  g.gphNFm_ = std::wstring(L"%6.2f");
  QziDocIMFC& m = *f.GetIMFC();
  LOGFONTW font = m.oLF_;
  SetFaceName(font, L"DejaVu Sans");
  m.oLF_ = font;
  m.sRGB_ = 0x445566;
  QziDocIStd::Impl& d = f.GetIStd()->GetImpl();
  d.pass_ = L"user password";
  d.passSup_ = L"supervisor password";
  d.prgRows_ = 30;
  // One type for all nodes: the one with the most parameters, so each node carries as much as any
  // can.
  const std::wstring code = LargestType();
  InstrNet& net = d.netOpt_->Network();
  // Addresses run 1 to 247 inclusive, giving 247 nodes. Address 5, for example, gets the name
  // "Room 5" and xs_ 65.
  for (int address = 1; address <= 247; ++address) {
    Node n(code);
    n.EditOpt([&](NodeOpt& o) { o.nm_ = std::wstring(L"Room ") + std::to_wstring(address); });
    n.EditOpt([&](NodeOpt& o) { o.xs_ = 60 + address; });
    net.InsertNew(address, n);
  }
}

// A scratch folder for one benchmark run. It is created with the object and removed with
// everything in it when the object goes, so no file outlives the run.
struct Files {
  std::filesystem::path folder = std::filesystem::temp_directory_path() / "vantor-doc-formats-bench";
  Files() { std::filesystem::create_directories(folder); }
  ~Files() { std::filesystem::remove_all(folder); }
  std::wstring Path(const char* name) const { return FromUtf8((folder / name).string()); }
};

// The file's raw bytes, unchanged. A file that cannot be opened gives an empty string.
std::string FileBytes(const std::wstring& path) {
  std::ifstream in(NativePath(path), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Wall time of one call, in milliseconds.
template <class F>
double Timed(F&& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// CPU time of the calling thread, in milliseconds.
double ThreadCpuMs() {
  // Zeroed first, so a failing clock_gettime reads as 0 ms. For example, 1 s and 500000000 ns give
  // 1500 ms.
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The subject's and the yardstick's times of each iteration.
struct Ratio {
  std::vector<double> subject, yardstick, subjectCpu;
  // Each figure is the median over the iterations. The ratio is set only when the yardstick's
  // median is above zero. cpu_ms is set only when subject CPU times were gathered, which only Save
  // does.
  void Report(benchmark::State& state, const char* ratio, const char* yardstickName) const {
    const double y = Bench::Median(yardstick);
    state.counters[yardstickName] = y;
    if (y > 0) state.counters[ratio] = Bench::Median(subject) / y;
    if (!subjectCpu.empty()) state.counters["cpu_ms"] = Bench::Median(subjectCpu);
  }
};

// The scrambled passwords hold control characters, which XML 1.0 does not
// allow and Xerces refuses: the yardstick parses them as blanks.
std::string ForXerces(std::string bytes) {
  // Only bytes below 0x20 other than tab, line feed and carriage return become spaces. The length
  // is unchanged, so the parse sees the same size as the real file.
  for (char& c : bytes)
    if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') c = ' ';
  return bytes;
}

// Xerces' SAX2 reader without validation, events going nowhere.
class Sax2Parse {
 public:
  // Xerces must be initialised before any reader is made; the destructor undoes this in reverse
  // order.
  Sax2Parse() {
    using namespace xercesc;
    XMLPlatformUtils::Initialize();
    reader_.reset(XMLReaderFactory::createXMLReader());
    reader_->setFeature(XMLUni::fgSAX2CoreValidation, false);
    reader_->setFeature(XMLUni::fgXercesSchema, false);
    reader_->setFeature(XMLUni::fgXercesLoadExternalDTD, false);
    reader_->setContentHandler(&handler_);
    reader_->setErrorHandler(&handler_);
  }
  ~Sax2Parse() {
    // The reader goes before Terminate, because it belongs to the library that Terminate shuts
    // down.
    reader_.reset();
    xercesc::XMLPlatformUtils::Terminate();
  }
  void Parse(const std::string& bytes) {
    const xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(bytes.data()),
                                            bytes.size(), "document");
    reader_->parse(source);
  }

 private:
  xercesc::DefaultHandler handler_;
  std::unique_ptr<xercesc::SAX2XMLReader> reader_;
};

// The worker threads are started so that each save runs while the network's threads run, as in the
// program.
void Save(benchmark::State& state, const char* name, bool xml) {
  if (!Bench::LoadCatalogue()) return state.SkipWithError("the shipped tables do not load");
  Files files;
  ImmScoped<QziDocF> content;
  CreateContent(content, nullptr);
  FillDocument(*content);
  content->GetIStd()->StartThreads();
  QziDocIHlp& hlp = *content->GetIHlp();
  const std::wstring path = files.Path(name);
  const std::string yardstickPath = NativePath(files.Path("yardstick"));
  std::string bytes;
  std::vector<std::uint8_t> plainBytes;
  Ratio ratio;
  for (auto _ : state) {
    bool saved = false;
    // CPU time of this thread only, so the worker threads' work stays out of cpu_ms, while the
    // wall time includes any wait for them.
    const double cpuBefore = ThreadCpuMs();
    ratio.subject.push_back(Timed([&] {
      // Both save calls take true, where the loads below take false. A legacy save counts only
      // when its result is whole.
      saved = xml ? hlp.PortableSerialize(path, true)
                  : hlp.SerializeDocLegacy(path, true) == QziDocIHlp::LegacyResult::whole;
    }));
    ratio.subjectCpu.push_back(ThreadCpuMs() - cpuBefore);
    // Leaving the loop on a failed save ends the benchmark with the error, and no counters are
    // reported.
    if (!saved) return state.SkipWithError("the save failed");
    state.PauseTiming();
    // The bytes come from the first iteration's save only. Later iterations reuse them, so the
    // yardstick always writes the same content the subject produced.
    if (bytes.empty()) bytes = FileBytes(path), plainBytes.assign(bytes.begin(), bytes.end());
    if (xml) {
      // Wall time measured inside the paused stretch: it stays out of the benchmark's own timing
      // but goes into the ratio.
      ratio.yardstick.push_back(Timed([&] { Platform::SaveFileSafely(yardstickPath, bytes); }));
    } else {
      bool written = false;
      ratio.yardstick.push_back(Timed([&] { written = Bench::PlainSafeWrite(yardstickPath, plainBytes); }));
      if (!written) return state.SkipWithError("the yardstick's write failed");
    }
    state.ResumeTiming();
  }
  // The size comes from the last save, after the loop.
  state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(NativePath(path)));
  ratio.Report(state, "x_write", xml ? "safe_save_ms" : "plain_write_ms");
}

// The file is written once by a filled document, which is destroyed at the end of its scope,
// before any timing. Each iteration then loads into a fresh empty document made while timing is
// paused.
void Load(benchmark::State& state, const char* name, bool xml) {
  if (!Bench::LoadCatalogue()) return state.SkipWithError("the shipped tables do not load");
  Files files;
  const std::wstring path = files.Path(name);
  {
    ImmScoped<QziDocF> content;
    CreateContent(content, nullptr);
    FillDocument(*content);
    if (xml)
      content->GetIHlp()->PortableSerialize(path, true);
    else
      content->GetIHlp()->SerializeDocLegacy(path, true);
  }
  const std::string bytes = FileBytes(path);
  // The parse yardstick reads the blanked copy, while file_bytes reports the size of the real
  // file.
  const std::string parsed = ForXerces(bytes);
  std::unique_ptr<Sax2Parse> sax2;
  // Xerces is initialised only for the XML format, which is the only one whose yardstick parses.
  if (xml) sax2 = std::make_unique<Sax2Parse>();
  Ratio ratio;
  for (auto _ : state) {
    state.PauseTiming();
    ImmScoped<QziDocF> content;
    CreateContent(content, nullptr);
    if (sax2) {
      ratio.yardstick.push_back(Timed([&] { sax2->Parse(parsed); }));
    } else {
      std::uint64_t sum = 0;
      ratio.yardstick.push_back(Timed([&] { sum = Bench::PlainReadSum(NativePath(path)); }));
      // Keeps the sum in use, so the read cannot be optimised away.
      benchmark::DoNotOptimize(sum);
    }
    state.ResumeTiming();
    bool loaded = false;
    ratio.subject.push_back(Timed([&] {
      loaded = xml ? content->GetIHlp()->PortableSerialize(path, false)
                   : content->GetIHlp()->SerializeDocLegacy(path, false) == QziDocIHlp::LegacyResult::whole;
    }));
    if (!loaded) return state.SkipWithError("the load failed");
    state.PauseTiming();
    // The loaded document is destroyed while timing is paused, so its teardown stays out of the
    // load's time.
    content.reset();
    state.ResumeTiming();
  }
  state.counters["file_bytes"] = static_cast<double>(bytes.size());
  if (xml)
    ratio.Report(state, "x_parse", "sax2_parse_ms");
  else
    ratio.Report(state, "x_read", "plain_read_ms");
}

// Each format writes its own file name, .qzid for XML and .qzi for legacy, inside that benchmark's
// own scratch folder.
void BM_XmlSave_247Instruments(benchmark::State& state) { Save(state, "bench.qzid", true); }
void BM_XmlLoad_247Instruments(benchmark::State& state) { Load(state, "bench.qzid", true); }
void BM_LegacySave_247Instruments(benchmark::State& state) { Save(state, "bench.qzi", false); }
void BM_LegacyLoad_247Instruments(benchmark::State& state) { Load(state, "bench.qzi", false); }
BENCHMARK(BM_XmlSave_247Instruments)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlLoad_247Instruments)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LegacySave_247Instruments)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LegacyLoad_247Instruments)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
