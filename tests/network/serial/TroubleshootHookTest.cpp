/*
 * Checks TroubleshootHook, which binds a serial log sink to a document's network options and GUI
 * poster and returns a pointer to that sink. With troubleshooting off, texts are dropped. With it
 * on, each text goes to the serial log unchanged and is queued as a GUI task that appends it to
 * the document's trace and emits a document signal. The typed fixture runs against a plain
 * document double and one whose trace reports a dropped line on every append. Binding happens in
 * the fixture's constructor, and the destructor unbinds before the document goes away.
 */
#include <gtest/gtest.h>

#include "foundation/core/LogChannel.h"
#include "foundation/core/TimeStamp.h"
#include "network/serial/TroubleshootHook.h"
#include "tests/support/DocDouble.h"
#include "tests/support/TestCatalogue.h"
#include "tests/support/LogCapture.h"

using namespace PardeloStravon;
using TestSupport::LogCapture;

namespace {

// A trace that is always full: every text pushes an old line out.
class FullTraceDoc : public TestSupport::DocDouble {
 public:
  // Returning true reports that the append pushed an old line out. The hook answers that with
  // dsTraceLine instead of dsTraceText.
  bool TraceAppend(const std::wstring& text) override {
    DocDouble::TraceAppend(text);
    return true;
  }
};

template <class Doc>
class TroubleshootHookTest : public ::testing::Test {
 protected:
  // The catalogue is loaded and the signal recorder connected before binding, so every signal the
  // sink's tasks emit is captured. Passing true binds the sink to this document's options and
  // poster.
  TroubleshootHookTest() {
    TestSupport::LoadNetworkTestCatalogue();
    doc_.ConnectDocSignal([this](int address, DocSignal s) { signals_.emplace_back(address, s); });
    sink_ = TroubleshootHook(&doc_.NetOpt(), &poster_, true);
  }
  // The sink outlives this document: it drops texts again.
  ~TroubleshootHookTest() override { TroubleshootHook(nullptr, nullptr, true); }

  // Copies the current options, flips only the troubleshoot flag and sets them back, so the sink
  // sees the change on its next text.
  void SetTroubleshooting(bool on) {
    NetOptRecord opt = doc_.NetOpt().Options();
    opt.troubleshoot_ = on;
    doc_.NetOpt().SetOptions(opt);
  }

  Doc doc_;
  // doc_ is declared above poster_, so the document exists before its poster is taken.
  GuiPoster poster_ = doc_.GetGuiPoster();
  const SerComm::SerialLogSink* sink_ = nullptr;
  std::vector<std::pair<int, DocSignal>> signals_;
};

typedef TroubleshootHookTest<TestSupport::DocDouble> TraceTest;
typedef TroubleshootHookTest<FullTraceDoc> FullTraceTest;

}  // namespace

// With troubleshooting off, a text queues no GUI task, leaves the trace and serial log empty, and
// emits no signal.
TEST_F(TraceTest, TroubleshootingOff_TextsAreDroppedWithoutAGuiTask) {
  LogCapture serial(SerCommLog);
  (*sink_)(SerComm::atError, L" Impossible to open serial port.\n");
  EXPECT_FALSE(doc_.RunGuiTasks());
  EXPECT_TRUE(doc_.trace_.empty());
  EXPECT_EQ(serial.Text(), L"");
  EXPECT_TRUE(signals_.empty());
}

// All four action kinds are treated alike. The log receives them at once, unchanged. The trace
// receives them only when RunGuiTasks runs the queued tasks, each with a dsTraceText signal for
// address 0.
TEST_F(TraceTest, TroubleshootingOn_EveryKindReachesTheLogUnchangedAndTheTraceOnTheGuiThread) {
  SetTroubleshooting(true);
  LogCapture serial(SerCommLog);
  const std::vector<std::pair<SerComm::ActionType, std::wstring>> texts = {
      {SerComm::atProgress, L" :02180584000F4E to be sent by PC ... "},
      {SerComm::atReply, L"received ok ... "},
      {SerComm::atNotice, L":02180584000F4E ack ok!\n"},
      {SerComm::atError, L"x"}};
  for (const auto& t : texts) (*sink_)(t.first, t.second);
  EXPECT_TRUE(doc_.trace_.empty()) << "nothing before the GUI thread runs the tasks";

  ASSERT_TRUE(doc_.RunGuiTasks());
  std::wstring all;
  for (const auto& t : texts) all += t.second;
  EXPECT_EQ(serial.Text(), all);
  const std::vector<std::wstring> traced = {L" :02180584000F4E to be sent by PC ... ", L"received ok ... ",
                                            L":02180584000F4E ack ok!\n", L"x"};
  EXPECT_EQ(doc_.trace_, traced);
  EXPECT_EQ(signals_, (std::vector<std::pair<int, DocSignal>>(4, {0, dsTraceText})));
}

// Calling with false fetches the sink already bound, as the same pointer, without rebinding it.
TEST_F(TraceTest, FetchWithoutBinding_GivesTheSinkAsBound) {
  SetTroubleshooting(true);
  const SerComm::SerialLogSink* fetched = TroubleshootHook(nullptr, nullptr, false);
  EXPECT_EQ(fetched, sink_);
  (*fetched)(SerComm::atProgress, L"job text");
  ASSERT_TRUE(doc_.RunGuiTasks());
  EXPECT_EQ(doc_.trace_, std::vector<std::wstring>{L"job text"});
}

// On a trace that always drops an old line, a single text emits one dsTraceLine signal and no
// dsTraceText.
TEST_F(FullTraceTest, TraceThatDroppedOldLines_SignalsANewLine) {
  SetTroubleshooting(true);
  LogCapture serial(SerCommLog);
  (*sink_)(SerComm::atProgress, L"text");
  ASSERT_TRUE(doc_.RunGuiTasks());
  EXPECT_EQ(signals_, (std::vector<std::pair<int, DocSignal>>{{0, dsTraceLine}}));
}

// Texts as the instrument operations write them begin with a newline and a time stamp, while the
// port's texts are fragments of one line. The trace drops each leading newline and stamp and keeps
// fragments together, so each record lands on its own line. The serial log keeps every text
// exactly as written.
TEST_F(TraceTest, TheTraceOfATransaction_HoldsEachRecordOnceOnItsOwnLineWithoutTheTextsStamps) {
  SetTroubleshooting(true);
  LogCapture serial(SerCommLog);
  // As the instrument operations and the port write them.
  const std::wstring stamp = TimeStamp();
  const std::vector<std::wstring> texts = {L"\n" + stamp + L" Going to receive readings for instrument nr. 1 ...\n",
                                           L" Obtained a valid communication handle ... ",
                                           L"completed succesfully.\n",
                                           L" :0218018400065C to be sent by PC ... ",
                                           L":07180184000000000000005B ack ok!\n",
                                           L"\n" + stamp + L" Reading reception for instrument nr. 1 completed ok\n",
                                           L"\n" + stamp + L" Going to receive readings for instrument nr. 2 ...\n"};
  for (const std::wstring& t : texts) (*sink_)(SerComm::atProgress, t);
  ASSERT_TRUE(doc_.RunGuiTasks());
  std::wstring traced;
  for (const std::wstring& t : doc_.trace_) traced += t;
  EXPECT_EQ(traced,
            L" Going to receive readings for instrument nr. 1 ...\n"
            L" Obtained a valid communication handle ... completed succesfully.\n"
            L" :0218018400065C to be sent by PC ... :07180184000000000000005B ack ok!\n"
            L" Reading reception for instrument nr. 1 completed ok\n"
            L" Going to receive readings for instrument nr. 2 ...\n");
  std::wstring all;
  for (const std::wstring& t : texts) all += t;
  EXPECT_EQ(serial.Text(), all) << "the serial log keeps the texts as they are";
}
