// The window thread edits the network the way its commands do while the
// document's own threads read, record and raise alarms on the simulated
// line: names, periods, lost-link delays and alarm switches rewritten,
// instruments added and removed, the language switched and the document
// saved. Under ThreadSanitizer nothing may race; in any build every record
// must belong to its instrument, none may be written twice, and every name
// the alarm script receives must be one the window thread set whole.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "document/NetworkEdits.h"
#include "document/QziDocIHlp.h"
#include "foundation/catalogue/Dictionary.h"
#include "foundation/core/Paths.h"
#include "foundation/core/TextConv.h"
#include "network/nodes/InstrNet.h"
#include "network/schedule/OuterScripts.h"
#include "network/schedule/RecordingFiles.h"
#include "platform/ProcessStarter.h"
#include "tests/support/AlarmRecorder.h"
#include "tests/support/RunningDocument.h"

using namespace PardeloStravon;
using namespace DocumentTest;

namespace {

constexpr int Silent = 9;
const int Answering[] = {1, 2, 3};

// Long enough to be kept on the heap: a torn copy reads freed memory.
std::wstring NameOf(int address, int version) {
  return L"Ripening room " + std::to_wstring(address) + L" north wing " + std::to_wstring(version % 5);
}

// The room as the alarm script receives it.
std::string RoomOf(int address, int version) {
  std::wstring name = NameOf(address, version);
  return ToUtf8(BlanksToUnderscores(name));
}

class EditWhileRunning : public RunningDocument {
 public:
  EditWhileRunning() {
    MakeNetwork();
    TestSupport::WriteAlarmRecorder(dir_.Path());
  }
  ~EditWhileRunning() override {
    content_.reset();
    // The language is the process's: the next test starts in English.
    SetCurrentLanguage(0);
    Platform::WaitForStartedProcesses(20s);
  }

  // The user's options, but for the periods: read every second and
  // recorded every other, so that a run of seconds records.
  static Node Instrument(int address) {
    Node node(L"TC100");
    NodeOpt opt = node.Opt();
    opt.nm_ = NameOf(address, 0);
    opt.xs_ = 1;
    opt.gs_ = 2;
    opt.hs_ = 5;
    node.SetOpt(opt);
    return node;
  }

  // A silent instrument whose link counts as lost after 2 s instead of the
  // user's hour, so that its alarm is raised within the run.
  static Node SilentInstrument() {
    Node node = Instrument(Silent);
    node.EditOpt([](NodeOpt& o) { o.lostLinkDelay_ = 2; });
    return node;
  }

  // As Edit instrument writes its dialog's copy back.
  void Edit(int address, int round) {
    InstrNet& net = Net().Network();
    if (!net.IsPresent(address)) return;
    Node& node = net.GetPresent(address);
    NodeOpt opt = node.Opt();
    opt.nm_ = NameOf(address, round);
    opt.xs_ = 1 + round % 2;
    opt.gs_ = 2 + round % 2;
    if (address != Silent) {
      opt.lostLinkDelay_ = round % 2 ? 3600 : 1800;
      opt.actOnLinkAlarm_ = round % 3 != 0;
    }
    node.SetOpt(opt);
    node.SetOptSt(node.OptSt());
    names_[address].insert(RoomOf(address, round));
  }

  // As Add instrument: the node comes in under a pause, its edit after it.
  void AddSilent() {
    {
      NetPauseGuard pause = Std().PauseNet();
      Net().Network().InsertNew(Silent, SilentInstrument());
      Std().SetModified(true);
    }
    Edit(Silent, 0);
  }

  std::vector<std::string> Lines(const std::string& file) const {
    std::vector<std::string> lines;
    if (!std::filesystem::exists(dir_.File(file))) return lines;
    std::istringstream in(TestSupport::ReadFileBytes(dir_.File(file)));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  std::map<int, std::set<std::string>> names_;
};

TEST_F(EditWhileRunning, EditsAddsRemovesLanguageAndSavesLeaveRecordsAndAlarmsWhole) {
  for (int a : Answering) {
    PlaceInstrument(a, L"TC100");
    Net().Network().InsertNew(a, Instrument(a));
    names_[a].insert(RoomOf(a, 0));
  }
  sim_.ArmFault(Simulator::Fault::silence, Simulator::InstrumentSimulator::forever, Silent);
  Net().Network().InsertNew(Silent, SilentInstrument());
  names_[Silent].insert(RoomOf(Silent, 0));
  ASSERT_GE(DictLanguages().size(), 2u);
  Std().StartThreads();
  ASSERT_TRUE(RunGuiUntil([this] { return Count(1, dsRgOk) > 0; })) << ToUtf8(errors_.Text());

  QziDocIHlp& hlp = *content_->GetIHlp();
  const std::wstring xml = JoinPath(dir_.Wide(), L"plant.qzid");
  const auto start = std::chrono::steady_clock::now();
  const auto end = start + 25s;
  auto nextRemoval = start + 10s;
  int round = 0, removed = 0, refused = 0;
  while (std::chrono::steady_clock::now() < end) {
    ++round;
    for (int a : Answering) Edit(a, round);
    Edit(Silent, round);
    shell_.Pump(Std());
    // Every 10 s the silent instrument goes and comes back, so its link is
    // lost again and its alarm raised anew.
    if (std::chrono::steady_clock::now() > nextRemoval) {
      nextRemoval += 10s;
      if (RemoveInstrument(Std(), Silent))
        ++removed;
      else
        ++refused;
      AddSilent();
    }
    if (round % 200 == 0) Std().SetLanguage(round / 200 % 2);
    if (round % 250 == 0) EXPECT_TRUE(hlp.PortableSerialize(xml, true));
    std::this_thread::sleep_for(5ms);
  }
  EXPECT_GT(removed, 0);
  EXPECT_EQ(refused, static_cast<int>(shell_.messages_.size()));

  // Counted while the network is paused: nothing is read or recorded.
  NetPauseGuard pause = Std().PauseNet();
  ASSERT_TRUE(pause.NetworkIdle());
  for (int a : Answering) {
    SCOPED_TRACE(a);
    int records = 0;
    for (const std::string& line : Lines(ToUtf8(MasterLogName(a)))) {
      const std::size_t readings = line.find(" : ");
      const std::size_t settings = line.find(" ; ");
      ASSERT_TRUE(readings != std::string::npos || settings != std::string::npos) << line;
      const std::size_t hex = (readings != std::string::npos ? readings : settings) + 3;
      // The simulator puts the address (readings) or 100 more (settings) in
      // the frame's second byte.
      const int owner = std::stoi(line.substr(hex + 2, 2), nullptr, 16);
      EXPECT_EQ(owner, readings != std::string::npos ? a : a + 100) << line;
      ++records;
    }
    // Each record is announced once, after it was written.
    EXPECT_GT(records, 4);
    EXPECT_EQ(records, Count(a, dsRgOk) + Count(a, dsRhOk));
  }
  EXPECT_FALSE(std::filesystem::exists(dir_.File(ToUtf8(MasterLogName(Silent)))));

  const std::vector<std::string> calls = TestSupport::RecordedAlarms(dir_.Path());
  EXPECT_FALSE(calls.empty());
  for (const std::string& call : calls) {
    // count|on|type|address|room|number|text
    std::vector<std::string> args;
    std::istringstream in(call);
    for (std::string arg; std::getline(in, arg, '|');) args.push_back(arg);
    ASSERT_GE(args.size(), 5u) << call;
    const int address = std::stoi(args[3]);
    EXPECT_EQ(names_[address].count(args[4]), 1u) << call;
  }
  EXPECT_EQ(errors_.Count(L"Error in"), 0) << ToUtf8(errors_.Text());
}

}  // namespace
