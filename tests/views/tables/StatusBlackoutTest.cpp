// The status view through an outage of the whole line: the instrument
// simulator, a process of its own, is stopped (SIGSTOP) so the line falls
// silent with the instruments still there. Once the readings are older than
// the lost-link timeout they are drawn as old, and once the blackout alarm
// is raised the status bar names it, in each language; both go when the
// line answers again. The main window's bar names the blackout too, and a
// reading drawn as old stays so until its instrument is read again.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "document/QziDocIStd.h"
#include "document/gui/MainFrameBase.h"
#include "document/gui/QziDoc.h"
#include "foundation/core/TextConv.h"
#include "foundation/catalogue/Dictionary.h"
#include "foundation/catalogue/Tokens.h"
#include "network/nodes/InstrNetOpt.h"
#include "network/nodes/Node.h"
#include "network/serial/LineTimings.h"
#include "platform/gui/ProgramIds.h"
#include "platform/gui/ResourceIds.h"
#include "app/MainFrame.h"
#include "app/MainStatusBar.h"
#include "foundation/core/Clock.h"
#include "tests/support/FastRun.h"
#include "tests/support/GuiTest.h"
#include "tests/views/tables/TableViewsFixture.h"
#include "views/tables/StsView.h"

namespace {

using namespace PardeloStravon;

constexpr int Address = 3;
// Read after the first: still unread for a moment once the line answers.
constexpr int Second = 4;

// The simulator answering one instrument, started with its device read from
// its first line of output; killed at the end whatever state it is in.
class SimulatorProcess {
 public:
  SimulatorProcess() {
    int out[2];
    if (pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], STDOUT_FILENO);
      close(out[0]);
      close(out[1]);
      execl(INSTRUMENT_SIMULATOR, INSTRUMENT_SIMULATOR, "--paced", "3:TC100", "4:TC100",
            static_cast<char*>(nullptr));
      _exit(127);
    }
    close(out[1]);
    if (pid_ < 0) {
      close(out[0]);
      return;
    }
    out_ = fdopen(out[0], "r");
    char line[512] = {};
    if (out_ && std::fgets(line, sizeof line, out_)) {
      device_ = line;
      while (!device_.empty() && (device_.back() == '\n' || device_.back() == '\r')) device_.pop_back();
    }
  }
  ~SimulatorProcess() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (out_) std::fclose(out_);
  }
  const std::string& Device() const { return device_; }
  void Signal(int signal) const {
    if (pid_ > 0) kill(pid_, signal);
  }

 private:
  pid_t pid_ = -1;
  std::FILE* out_ = nullptr;
  std::string device_;
};

class StatusBlackout : public TestSupport::TableViewsFixture {
 protected:
  // The document's threads at the fast timings of the tests that run them:
  // an executor given up on the silent line comes back within a second.
  void SetUp() override {
    FrameworkFixture::SetUp();
    QziDoc::SetThreadTimings(TestSupport::FastThreadTimings(std::chrono::milliseconds(50)));
    views_.answer = true;
    main_->RouteCommand(Platform::ID_FILE_NEW);
    TestSupport::PumpEvents();
    doc_ = OpenDoc();
    ASSERT_NE(doc_, nullptr);
  }
  // Runs the window's events until the condition holds or the time is up.
  bool WaitFor(const std::function<bool()>& holds, std::chrono::seconds limit = std::chrono::seconds(30)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      TestSupport::PumpEvents();
      if (view_ && view_->Window()) view_->Window()->Update();
      if (holds()) return true;
      wxMilliSleep(20);
    }
    return holds();
  }
  bool DrawnAsOld() { return view_->GetImpl()->DrawnAsOld(Address); }
  bool PaneNamesBlackout() { return Pane(view_).find(DictText(CTW_Net_Blackout_Raised)) != std::wstring::npos; }
  std::wstring MainPane() {
    auto* frame = dynamic_cast<MainFrame*>(main_);
    return frame && frame->StatusBar() ? frame->StatusBar()->PaneText(0) : L"(no main bar)";
  }
  bool MainBarNamesBlackout() { return MainPane() == DictText(CTW_Net_Blackout_Raised); }

  StsView* view_ = nullptr;
};

TEST_F(StatusBlackout, ASilentLineShowsOldReadingsAndTheBlackoutUntilItAnswersAgain) {
  SimulatorProcess simulator;
  ASSERT_FALSE(simulator.Device().empty()) << "the simulator named no device";
  setenv("COM1", simulator.Device().c_str(), 1);
  // Waits short enough that an exchange with no answer ends within a second.
  SerComm::LineTimings timings;
  timings.port = {150, 1, 250, 1, 500};
  timings.colonDeadline = 500;
  SerComm::ScopedLineTimings line(timings);

  // A lost-link timeout longer than the outage, however long a busy machine
  // makes it: the instruments stay in int_link, their readings old only by
  // the blackout.
  for (int address : {Address, Second}) {
    Node node = TestSupport::FastNode(L"TC100");
    NodeOpt opt = node.Opt();
    opt.lostLinkDelay_ = 600;
    node.SetOpt(opt);
    Net().InsertNew(address, node);
  }
  NetOptRecord options = Std().NetOpt().Options();
  options.onNetAlarm_ = true;
  // The watchdog asks the executor to end after a third of the blackout
  // interval, whole seconds: 3 s here. A shorter interval (2 s made it 0 s)
  // asks each new executor to end at the watchdog's next turn, before a
  // busy machine lets it reach the line, and the answering line is never
  // heard.
  options.intNetAlarm_ = 10;
  Std().NetOpt().SetOptions(options);
  Std().EmitDocSignal(Address, dsAddInstr);
  main_->RouteCommand(Platform::ID_VIEW_STATUS);
  TestSupport::PumpEvents();
  view_ = Find<StsView>();
  ASSERT_NE(view_, nullptr);
  Std().NetOpt().SetRxEnabled(true);

  const Node& node = Net().GetPresent(Address);
  const Node& second = Net().GetPresent(Second);
  auto linked = [&] { return static_cast<Node::InstrLink>(node.State().link_) == Node::yes_link; };
  auto bothRead = [&] {
    return node.HasReadings() && second.HasReadings() && linked() && !DrawnAsOld() &&
           !view_->GetImpl()->DrawnAsOld(Second);
  };
  ASSERT_TRUE(WaitFor(bothRead)) << "no readings came";
  EXPECT_FALSE(PaneNamesBlackout());
  EXPECT_EQ(MainPane(), DictText(CTW_STB_READY));

  simulator.Signal(SIGSTOP);
  ASSERT_TRUE(WaitFor([&] { return DrawnAsOld() && PaneNamesBlackout() && MainBarNamesBlackout(); }))
      << "old: " << DrawnAsOld() << ", pane: " << ToUtf8(Pane(view_)) << ", main: " << ToUtf8(MainPane());
  TestSupport::SaveScreenshot("status-blackout-en");
  Std().SetLanguage(1);
  EXPECT_TRUE(WaitFor([&] { return PaneNamesBlackout() && MainBarNamesBlackout(); }))
      << ToUtf8(Pane(view_)) << " / " << ToUtf8(MainPane());
  TestSupport::SaveScreenshot("status-blackout-it");
  Std().SetLanguage(0);

  // From the moment the line answers, a row shown in black shows a reading
  // taken since.
  const long answered = static_cast<long>(Now());
  simulator.Signal(SIGCONT);
  int blackOldRows = 0;
  EXPECT_TRUE(WaitFor([&] {
    for (int address : {Address, Second}) {
      const Node& n = Net().GetPresent(address);
      if (!view_->GetImpl()->DrawnAsOld(address) && n.ReadingsTime() < answered - 1) ++blackOldRows;
    }
    return bothRead() && !PaneNamesBlackout() && !MainBarNamesBlackout();
  }, std::chrono::seconds(60))) << "old: " << DrawnAsOld() << ", pane: " << ToUtf8(Pane(view_)) << ", link " << int(node.State().link_.get())
      << ", main: " << ToUtf8(MainPane());
  EXPECT_EQ(blackOldRows, 0) << "a reading from before the outage was shown as current";
  EXPECT_EQ(MainPane(), DictText(CTW_STB_READY));
  TestSupport::SaveScreenshot("status-blackout-over");
  Std().NetOpt().SetRxEnabled(false);
  unsetenv("COM1");
}

}  // namespace
