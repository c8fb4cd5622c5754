/*
 * Drives ReadBlocks, WriteBlocks, RequestBroadcast, HexSendGet and SendWithAck against an
 * instrument simulator on the fixture's line, checking the records put on the wire, the answers
 * taken back into the frame, and the texts each step reports to a sink. Reads split a frame into
 * blocks of at most fifteen bytes, ask for each block in turn, retry a silent attempt three times
 * and fail at once on an unusable answer. Writes send every block and then an end record, retrying
 * a wrong echo. Other fixtures pace the simulator and stretch the line timings to show how cutting
 * reads while an answer is on the line ends a transaction. The fixture's sim_ and rec_ carry state
 * across loop cases, so each case resets counters, faults and recorded texts itself.
 */
#include <gtest/gtest.h>

#include "foundation/core/Clock.h"
#include "foundation/core/LogChannel.h"
#include "foundation/core/TextConv.h"
#include "foundation/core/TimeStamp.h"
#include "network/serial/LineExchange.h"
#include "network/serial/MemoryTransactions.h"
#include "network/serial/Parity.h"
#include "tests/support/LineFixture.h"
#include "tests/support/LogCapture.h"

using namespace SerComm;
using NetworkTest::CountingFrame;
using PardeloStravon::VUC;
using Simulator::Fault;
using Simulator::InstrumentSimulator;

namespace {

// The text a sink receives as an atReply once an attempt ends without a usable answer; tests count
// it to learn how many attempts were made.
const std::wstring notReceived = L" not received\n";

class MemoryTransactionsTest : public NetworkTest::LineFixture {};

}  // namespace

// A 20-byte frame in blocks of fifteen takes two requests: block 0 with 15 bytes and block 1 with
// the remaining 5.
TEST_F(MemoryTransactionsTest, WorkedExample_ReadsTwoBlocksWithTheExactWireCharacters) {
  sim_.SetReadingsFrame(5, CountingFrame(20));
  VUC frame(20);
  ASSERT_TRUE(ReadBlocks(5, frame, 15, rec_.Sink(), cmdReadReadings));
  EXPECT_EQ(frame, CountingFrame(20));

  // The first request is pinned as literal wire bytes, independent of AddParity, while the second
  // is built with AddParity. The raw input therefore checks the exact characters sent, not only
  // the helper's output.
  const std::string block0Wire = "\x3A\x30\xB2\xB1\xB8\x30\x35\xB8\xB4\x30\x30\x30\xC6\xB4\xC5";
  EXPECT_EQ(sim_.RawInput(), block0Wire + AddParity(std::string(":02180584010557")));
  EXPECT_EQ(sim_.RequestTexts(), (std::vector<std::string>{":02180584000F4E", ":02180584010557"}));

  const int start = rec_.Find(L" :02180584000F4E to be sent by PC ... ");
  ASSERT_GE(start, 0);
  // The seven texts starting at the first request cover one whole block exchange, from sending the
  // record to acknowledging the answer.
  const std::vector<NetworkTest::SinkText> block0(rec_.Texts().begin() + start,
                                                  rec_.Texts().begin() + start + 7);
  VUC answerData = CountingFrame(15);
  // The answer's data begins with the block index, here 0, followed by the 15 frame bytes. That
  // makes 16 data bytes, the first argument of the record below.
  answerData.insert(answerData.begin(), 0);
  const std::wstring answer0 =
      PardeloStravon::ToWide(IntelHex::Record(16, 6149, 132, answerData).Text());
  EXPECT_EQ(block0, (std::vector<NetworkTest::SinkText>{
                        {atProgress, L" :02180584000F4E to be sent by PC ... "},
                        {atProgress, L"communication status get ok ... "},
                        {atProgress, L" Going to purge handle ... "},
                        {atProgress, L"sent, now waiting for \":\" ... "},
                        {atProgress, L":"},
                        {atReply, L"received ok ... "},
                        {atProgress, answer0 + L" ack ok!\n"}}));
  EXPECT_EQ(rec_.Texts().back().second, L"handle closure ok.\n");
}

// With blocks of fifteen, the two data bytes of each request are the block index and the byte
// count of that block. A 16-byte frame asks for {0,15} and then {1,1}; a 30-byte frame asks for
// {0,15} and {1,15}; an empty frame asks for nothing.
TEST_F(MemoryTransactionsTest, FrameSizes_AreAskedInBlocksOfFifteen) {
  const std::string ask0 = IntelHex::Record(2, 6149, 131, {0, 15}).Text();
  const struct {
    std::size_t size;
    std::vector<std::string> requests;
  } cases[] = {
      {0, {}},
      {15, {ask0}},
      {16, {ask0, IntelHex::Record(2, 6149, 131, {1, 1}).Text()}},
      {30, {ask0, IntelHex::Record(2, 6149, 131, {1, 15}).Text()}},
  };
  for (const auto& c : cases) {
    sim_.ResetCounters();
    rec_.Clear();
    sim_.SetSettingsFrame(5, CountingFrame(c.size));
    VUC frame(c.size);
    EXPECT_TRUE(ReadBlocks(5, frame, 15, rec_.Sink(), cmdReadSettings)) << c.size;
    EXPECT_EQ(frame, CountingFrame(c.size));
    EXPECT_EQ(sim_.RequestTexts(), c.requests) << c.size;
    // The port is opened and closed even when nothing is exchanged.
    EXPECT_EQ(rec_.Count(atProgress, L"handle closure ok.\n"), 1);
  }
}

// Silence, garbage and a late answer are each armed for good, so every attempt for block 0 fails.
// Three requests and three "not received" texts show the retry limit. The 0xEE fill shows that a
// failed read leaves the frame untouched.
TEST_F(MemoryTransactionsTest, NoAnswerWithinAnAttempt_IsAskedThreeTimesThenFails) {
  const Fault faults[] = {Fault::silence, Fault::garbage, Fault::lateAnswer};
  for (const Fault f : faults) {
    sim_.ResetCounters();
    sim_.ClearFaults();
    rec_.Clear();
    sim_.SetReadingsFrame(5, CountingFrame(20));
    sim_.ArmFault(f, InstrumentSimulator::forever);
    TestSupport::LogCapture activity(PardeloStravon::ActivityLog);
    VUC frame(20, 0xEE);
    EXPECT_FALSE(ReadBlocks(5, frame, 15, rec_.Sink(), cmdReadReadings));
    EXPECT_EQ(sim_.Requests(5, cmdReadReadings), 3) << int(f);
    EXPECT_EQ(rec_.Count(atReply, notReceived), 3);
    EXPECT_EQ(activity.Text(), L"...");
    EXPECT_EQ(frame, VUC(20, 0xEE));
  }
}

// Unlike silence, these faults produce an answer that can be identified as wrong, so a single
// request is made and no retry follows.
TEST_F(MemoryTransactionsTest, UnusableAnswer_FailsTheReadAtOnceWithoutRetry) {
  // An answer naming another instrument (the next address here) is
  // certainly not this instrument's.
  const Fault faults[] = {Fault::wrongBlockIndex, Fault::wrongType,   Fault::wrongCount,
                          Fault::badChecksum,     Fault::badParity,   Fault::shortAnswer,
                          Fault::otherAddress};
  for (const Fault f : faults) {
    sim_.ResetCounters();
    sim_.ClearFaults();
    sim_.SetReadingsFrame(5, CountingFrame(20));
    sim_.ArmFault(f, InstrumentSimulator::forever);
    VUC frame(20);
    EXPECT_FALSE(ReadBlocks(5, frame, 15, rec_.Sink(), cmdReadReadings)) << int(f);
    EXPECT_EQ(sim_.Requests(), 1) << int(f);
  }
}

// Block 0 is answered and stored. Block 1 is asked once and then retried twice, giving 1 + 3
// requests, and bytes 15..19 keep their zero fill.
TEST_F(MemoryTransactionsTest, FailureInALaterBlock_KeepsTheBlocksAlreadyRead) {
  // The instrument's frame ends after the first block: the second goes unanswered.
  sim_.SetReadingsFrame(5, CountingFrame(15));
  VUC frame(20);
  EXPECT_FALSE(ReadBlocks(5, frame, 15, nullptr, cmdReadReadings));
  VUC expected = CountingFrame(15);
  expected.resize(20, 0);
  EXPECT_EQ(frame, expected);
  EXPECT_EQ(sim_.Requests(5, cmdReadReadings), 1 + 3);
}

// Once reads are cut, ReadBlocks returns false before opening the port, so the sink receives
// nothing. WriteBlocks still completes. Clearing the cut makes a later read whole again.
TEST_F(MemoryTransactionsTest, WhileTheThreadsClose_ReadsGiveUpButWritesFinish) {
  sim_.SetReadingsFrame(5, CountingFrame(30));
  VUC frame(30);
  CutReads(true);
  EXPECT_FALSE(ReadBlocks(5, frame, 15, rec_.Sink(), cmdReadReadings));
  EXPECT_EQ(sim_.Requests(5, cmdReadReadings), 0) << "nothing asked once cut";
  EXPECT_EQ(rec_.Texts(), std::vector<NetworkTest::SinkText>{}) << "the port is not even opened";
  EXPECT_TRUE(WriteBlocks(5, CountingFrame(30), 15, nullptr)) << "a write finishes";
  CutReads(false);
  EXPECT_TRUE(ReadBlocks(5, frame, 15, nullptr, cmdReadReadings));
  EXPECT_EQ(frame, CountingFrame(30));
}

namespace {

// Instruments at the line's own pace, and a line whose silence after an
// answer ends its read only after 20 s, far more than any answer takes (a
// second a character in all, so the port's opening waits a second).
class CutDuringAnswerTest : public NetworkTest::LineFixture {
 protected:
  // Paced simulator output spreads an answer over time, so reads can be cut while an answer is
  // still arriving.
  static Simulator::Options Paced() {
    Simulator::Options o;
    o.paced = true;
    return o;
  }
  static LineTimings LongSilence() {
    LineTimings t = NetworkTest::FastTimings();
    t.port = {20000, 1000, 0, 1, 500};
    return t;
  }
  CutDuringAnswerTest() : LineFixture(Paced(), LongSilence()) {}
};

}  // namespace

// A cut that comes during a block's answer still lets that answer be read to its end and stored.
// No later block is then asked. The read succeeds only if that block was the frame's last, as with
// the 20-byte frame cut in block 1 (15 + 5 bytes). A 45-byte frame cut in block 1 keeps 30 bytes
// and fails without asking for block 2.
TEST_F(CutDuringAnswerTest, BlockOnTheLineWhenReadsAreCut_IsTakenWholeAndNoFurtherBlockIsAsked) {
  const struct {
    std::size_t frameSize;
    int cutDuringBlock;  // reads are cut once this block's answer begins
    bool read;
    std::size_t bytesKept;
    int requests;
  } cases[] = {
      {20, 1, true, 20, 2},    // the last block, shorter than 15 bytes: the read is whole
      {5, 0, true, 5, 1},      // one short block
      {20, 0, false, 15, 1},   // the first block is kept, the second is not asked
      {45, 1, false, 30, 2},   // full blocks: the answer fills the read at once
  };
  for (const auto& c : cases) {
    sim_.SetReadingsFrame(5, CountingFrame(c.frameSize));
    const int requestsBefore = sim_.Requests(5, cmdReadReadings);
    int answers = 0;
    // The post-increment compares before counting, so cutDuringBlock 0 cuts on the first "received
    // ok" text, which comes from block 0's answer.
    const SerialLogSink cutter = [&](ActionType kind, const std::wstring& text) {
      if (kind == atReply && text == L"received ok ... " && answers++ == c.cutDuringBlock) CutReads(true);
    };
    VUC frame(c.frameSize);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ReadBlocks(5, frame, 15, &cutter, cmdReadReadings), c.read) << c.frameSize;
    CutReads(false);
    // The whole answer ended the read, not the line's silence after it.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << c.frameSize;
    VUC expected = CountingFrame(c.bytesKept);
    expected.resize(c.frameSize, 0);
    EXPECT_EQ(frame, expected) << c.frameSize;
    EXPECT_EQ(sim_.Requests(5, cmdReadReadings) - requestsBefore, c.requests) << c.frameSize;
  }
}

// The port timings make the opening wait up to twenty seconds for a stale character. Cutting
// reads, either beforehand or when the "set nr. 2" opening text arrives, must end that wait. A
// write then completes and stores the settings, while a read sends no request at all.
TEST_F(CutDuringAnswerTest, PortOpenedWhenReadsAreCut_WaitsForNoStaleCharacterAndAWriteStillFinishes) {
  // A stale character would be waited for 20 s at the opening.
  LineTimings t = NetworkTest::FastTimings();
  t.port = {20000, 20000, 0, 1, 500};
  ScopedLineTimings staleWait(t);
  const std::wstring opened =
      L"communication status set nr. 2 ok. Communication opening completed succesfully.\n";
  const struct {
    const char* name;
    bool cutBefore;  // else once the port is set up, while the stale character is waited for
    bool write;
  } cases[] = {
      {"write, cut before", true, true},
      {"write, cut while opening", false, true},
      {"read, cut while opening", false, false},
  };
  for (const auto& c : cases) {
    sim_.SetSettingsFrame(5, VUC(20, 0));
    sim_.SetReadingsFrame(5, CountingFrame(20));
    sim_.ResetCounters();
    const int writesBefore = sim_.CompletedWrites(5);
    CutReads(c.cutBefore);
    const SerialLogSink cutter = [&](ActionType, const std::wstring& text) {
      if (text == opened) CutReads(true);
    };
    VUC frame(20);
    const auto start = std::chrono::steady_clock::now();
    const bool done = c.write ? WriteBlocks(5, CountingFrame(20), 15, &cutter)
                              : ReadBlocks(5, frame, 15, &cutter, cmdReadReadings);
    CutReads(false);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << c.name;
    EXPECT_EQ(done, c.write) << c.name;
    if (c.write) {
      EXPECT_EQ(sim_.SettingsFrame(5), CountingFrame(20)) << c.name;
      EXPECT_EQ(sim_.CompletedWrites(5), writesBefore + 1) << c.name;
    } else {
      EXPECT_EQ(sim_.Requests(), 0) << c.name;
    }
  }
}

// A short silence timeout together with a single shortAnswer fault means the cut arrives during an
// incomplete answer. The read fails through its timeouts, the partial bytes never reach the frame,
// and because reads are cut no retry is asked.
TEST_F(CutDuringAnswerTest, AnswerThatStopsShortWhenReadsAreCut_FailsTheReadByTheTimeOuts) {
  // The instrument stops in the middle of its answer: what arrived is no
  // record, and nothing of it reaches the frame.
  LineTimings t = NetworkTest::FastTimings();
  t.port = {100, 1, 1000, 1, 500};
  ScopedLineTimings shortSilence(t);
  sim_.SetReadingsFrame(5, CountingFrame(5));
  sim_.ArmFault(Fault::shortAnswer, 1);
  int answers = 0;
  const SerialLogSink cutter = [&](ActionType kind, const std::wstring& text) {
    if (kind == atReply && text == L"received ok ... " && answers++ == 0) CutReads(true);
  };
  VUC frame(5);
  EXPECT_FALSE(ReadBlocks(5, frame, 15, &cutter, cmdReadReadings));
  CutReads(false);
  EXPECT_EQ(frame, VUC(5, 0));
  EXPECT_EQ(sim_.Requests(5, cmdReadReadings), 1);
}

// 3841 bytes need ceil(3841/15) = 257 blocks, one more than the block-index byte can number. Both
// the read and the write are refused before any byte reaches the wire: each reports one atError
// text, and the read's text names the size.
TEST_F(MemoryTransactionsTest, FrameBeyond256Blocks_IsRefusedBeforeAnythingIsSent) {
  sim_.SetReadingsFrame(5, CountingFrame(3841));
  VUC frame(3841);
  TestSupport::LogCapture activity(PardeloStravon::ActivityLog);
  EXPECT_FALSE(ReadBlocks(5, frame, 15, rec_.Sink(), cmdReadReadings));
  EXPECT_FALSE(WriteBlocks(5, frame, 15, rec_.Sink()));
  EXPECT_EQ(sim_.RawInput(), "");
  ASSERT_EQ(rec_.Texts().size(), 2u);
  EXPECT_EQ(rec_.Texts()[0].first, atError);
  EXPECT_NE(rec_.Texts()[0].second.find(L" Frame of 3841 bytes needs more than 256 blocks"),
            std::wstring::npos);
  EXPECT_NE(activity.Text().find(L"needs more than 256 blocks"), std::wstring::npos);
}

// 3840 = 256 × 15 exactly, so the last request asks for block index 255 with 15 bytes.
TEST_F(MemoryTransactionsTest, FrameOfExactly256Blocks_IsReadWhole) {
  sim_.SetReadingsFrame(5, CountingFrame(3840));
  VUC frame(3840);
  EXPECT_TRUE(ReadBlocks(5, frame, 15, nullptr, cmdReadReadings));
  EXPECT_EQ(frame, CountingFrame(3840));
  EXPECT_EQ(sim_.RequestTexts().back(), IntelHex::Record(2, 6149, 132, {255, 15}).Text());
}

// A block size of 0, a negative size or one above 15 throws invalid_argument before the port is
// used.
TEST_F(MemoryTransactionsTest, BlockSizeOutsideOneToFifteen_IsAProgrammingError) {
  VUC frame(20);
  for (int size : {0, -1, 16}) {
    EXPECT_THROW(ReadBlocks(5, frame, size, nullptr, cmdReadReadings), std::invalid_argument);
    EXPECT_THROW(WriteBlocks(5, frame, size, nullptr), std::invalid_argument);
  }
  EXPECT_EQ(sim_.RawInput(), "");
}

// An address too large for the record throws BadHexRec from inside the transaction. The port is
// still closed on the way out, as the final closure text and IsOpen show.
TEST_F(MemoryTransactionsTest, AddressFieldOutOfRange_RaisesAndStillClosesThePort) {
  VUC frame(20);
  EXPECT_THROW(ReadBlocks(0xFFFF, frame, 15, rec_.Sink(), cmdReadReadings), IntelHex::BadHexRec);
  EXPECT_EQ(rec_.Texts().back().second, L"handle closure ok.\n");
  EXPECT_FALSE(SerialPort().IsOpen());
}

// Block 0 carries its index plus 15 bytes, giving 16 data bytes. Block 1 carries its index plus
// the last 5, giving 6. The end record follows with no data. Three purges occur, one before each
// of the three records.
TEST_F(MemoryTransactionsTest, SettingsWrite_SendsEveryBlockThenTheEndRecord) {
  sim_.SetSettingsFrame(5, VUC(20, 0));
  const VUC settings = CountingFrame(20);
  EXPECT_TRUE(WriteBlocks(5, settings, 15, rec_.Sink()));
  VUC block0{0};
  block0.insert(block0.end(), settings.begin(), settings.begin() + 15);
  VUC block1{1};
  block1.insert(block1.end(), settings.begin() + 15, settings.end());
  EXPECT_EQ(
      sim_.RequestTexts(),
      (std::vector<std::string>{IntelHex::Record(16, 6149, 129, block0).Text(),
                                IntelHex::Record(6, 6149, 129, block1).Text(), ":0018058261"}));
  EXPECT_EQ(sim_.SettingsFrame(5), settings);
  EXPECT_EQ(sim_.CompletedWrites(5), 1);
  EXPECT_EQ(rec_.Count(atProgress, L":0018058261 ack ok!\n"), 1);
  // What waited in the input before a record went out cannot be its echo.
  EXPECT_EQ(rec_.Count(atProgress, L" Going to purge handle ... "), 3);
}

// The fixed clock makes TimeStamp() reproducible, so the error log lines can be matched exactly.
// Block 0 is sent six times, each echo differing from it in the lowest bit of its last data byte.
// Block 1 and the end record are never sent, and the write never completes.
TEST_F(MemoryTransactionsTest, WrongEcho_IsRetriedSixTimesAndNoEndRecordFollows) {
  sim_.SetSettingsFrame(5, VUC(20, 0));
  sim_.ArmFault(Fault::wrongEcho, InstrumentSimulator::forever);
  PardeloStravon::TestClock clock(1797051847);
  TestSupport::LogCapture errors(PardeloStravon::ErrorLog);
  EXPECT_FALSE(WriteBlocks(5, CountingFrame(20), 15, rec_.Sink()));
  EXPECT_EQ(sim_.Requests(5, cmdWriteBlock), 6);
  EXPECT_EQ(sim_.Requests(5, cmdEndWrite), 0);
  EXPECT_EQ(sim_.CompletedWrites(5), 0);
  VUC block0{0};
  const VUC settings = CountingFrame(20);
  block0.insert(block0.end(), settings.begin(), settings.begin() + 15);
  const std::wstring sent = PardeloStravon::ToWide(IntelHex::Record(16, 6149, 129, block0).Text());
  block0.back() ^= 1;
  const std::wstring echoed =
      PardeloStravon::ToWide(IntelHex::Record(16, 6149, 129, block0).Text());
  for (int i = 1; i <= 6; ++i) {
    const std::wstring text = L" " + sent + L" wanted by PC " + echoed +
                              L" received by micro. Operation failed: retry nr. " +
                              std::to_wstring(i) + L"\n";
    EXPECT_EQ(rec_.Count(atError, text), 1) << i;
    // In the error log, a record of its own that begins with its time.
    EXPECT_EQ(errors.Count(PardeloStravon::TimeStamp() + text), 1) << i;
  }
}

// The first echo of block 0 is wrong and the second is right. That gives three block requests in
// all (block 0 twice and block 1 once), followed by one end record.
TEST_F(MemoryTransactionsTest, OneWrongEcho_IsRepairedByTheNextAttempt) {
  sim_.SetSettingsFrame(5, VUC(20, 0));
  sim_.ArmFault(Fault::wrongEcho, 1);
  EXPECT_TRUE(WriteBlocks(5, CountingFrame(20), 15, nullptr));
  EXPECT_EQ(sim_.Requests(5, cmdWriteBlock), 3);
  EXPECT_EQ(sim_.Requests(5, cmdEndWrite), 1);
  EXPECT_EQ(sim_.SettingsFrame(5), CountingFrame(20));
}

// An empty write has no block records, so only the end record is sent. When it is never answered,
// it is sent nine times in all before the write fails.
TEST_F(MemoryTransactionsTest, SilentEndRecord_IsSentNineTimes) {
  // An empty frame: the end record is the only record of the write.
  sim_.SetSettingsFrame(5, VUC());
  sim_.ArmFault(Fault::silence, InstrumentSimulator::forever);
  EXPECT_FALSE(WriteBlocks(5, VUC(), 15, nullptr));
  EXPECT_EQ(sim_.RequestTexts(), std::vector<std::string>(9, ":0018058261"));
}

// The first write sends one end record. The second, empty write sends it twice: once into silence
// and once answered, three in all. The settings written first remain in place.
TEST_F(MemoryTransactionsTest, EndRecordRepeatedAfterItsLostEcho_KeepsTheWrittenSettings) {
  sim_.SetSettingsFrame(5, VUC(20, 0));
  ASSERT_TRUE(WriteBlocks(5, CountingFrame(20), 15, nullptr));
  // The instrument commits, its echo is lost, the end record goes again.
  sim_.ArmFault(Fault::silence, 1);
  EXPECT_TRUE(WriteBlocks(5, VUC(), 15, nullptr));
  EXPECT_EQ(sim_.Requests(5, cmdEndWrite), 3);
  EXPECT_EQ(sim_.SettingsFrame(5), CountingFrame(20));
}

// A broadcast request is sent once per call and reports success even when the instrument stays
// silent.
TEST_F(MemoryTransactionsTest, PressureBroadcast_IsAskedOnceAndSucceedsWhateverTheAnswer) {
  sim_.SetReadingsFrame(1, VUC());
  EXPECT_TRUE(RequestBroadcast(1, nullptr));
  sim_.ArmFault(Fault::silence, InstrumentSimulator::forever);
  EXPECT_TRUE(RequestBroadcast(1, nullptr));
  EXPECT_EQ(sim_.RequestTexts(), (std::vector<std::string>{":0018018B5C", ":0018018B5C"}));
}

// With zero attempts, neither HexSendGet nor SendWithAck writes anything to the open port. Both
// report failure.
TEST_F(MemoryTransactionsTest, NoAttempts_SendNothing) {
  PortGuard guard(SerialPort(), nullptr);
  ASSERT_TRUE(SerialPort().IsOpen());
  EXPECT_FALSE(HexSendGet(SerialPort(), IntelHex::Record(0, 6149, 130, {}), 0, nullptr).IsValid());
  EXPECT_FALSE(SendWithAck(SerialPort(), IntelHex::Record(0, 6149, 130, {}), 0, nullptr));
  EXPECT_EQ(sim_.RawInput(), "");
}

// The holder keeps the simulator's device open, so opening the shared port on the same device
// fails, and so does a path with no device. Each transaction reports three texts: the handle
// failure, the failed port open, and a closure with an invalid handle. The checks look at the
// read's three, and nothing reaches the line.
TEST_F(MemoryTransactionsTest, PortThatDoesNotOpen_FailsEveryTransactionCleanly) {
  CommSetSimple holder;
  holder.SetPort(sim_.DevicePath());
  ASSERT_TRUE(holder.Open(nullptr));
  const std::string missing = "/dev/vantor-no-such-serial-device";
  for (const std::string& port : {sim_.DevicePath(), missing}) {
    SerialPort().SetPort(port);
    rec_.Clear();
    TestSupport::LogCapture activity(PardeloStravon::ActivityLog);
    VUC frame(20);
    EXPECT_FALSE(ReadBlocks(5, frame, 15, rec_.Sink(), cmdReadReadings));
    EXPECT_FALSE(WriteBlocks(5, frame, 15, rec_.Sink()));
    EXPECT_FALSE(RequestBroadcast(5, rec_.Sink()));
    const auto& t = rec_.Texts();
    ASSERT_EQ(t.size(), 9u);
    EXPECT_EQ(t[0], (NetworkTest::SinkText{atError,
                                           L" Impossible to get a valid communication handle "
                                           L"during channell opening! Trasmission aborted!\n"}));
    EXPECT_EQ(t[1].first, atError);
    EXPECT_TRUE(t[1].second.ends_with(L" Impossible to open serial port.\n"));
    EXPECT_EQ(t[2],
              (NetworkTest::SinkText{
                  atError, L" Handle closure run with an invalid handle: no action performed.\n"}));
    EXPECT_NE(activity.Text().find(L" Impossible to open serial port.\n"), std::wstring::npos);
  }
  EXPECT_EQ(sim_.RawInput(), "");
  holder.Close(nullptr);
}

namespace {

// The simulator chatters 300 'Z' characters and the colon deadline is 50, so waiting for the start
// of an answer must end while characters are still arriving.
class ChatteringLineTest : public NetworkTest::LineFixture {
 protected:
  static Simulator::Options Chatter() {
    Simulator::Options o;
    o.paced = true;
    o.garbage = std::string(300, 'Z');
    return o;
  }
  static LineTimings ShortColonDeadline() {
    LineTimings t = NetworkTest::FastTimings();
    t.colonDeadline = 50;
    return t;
  }
  ChatteringLineTest() : LineFixture(Chatter(), ShortColonDeadline()) {}
};

}  // namespace

TEST_F(ChatteringLineTest, WaitForColonEndsThreeReadsAfterItsDeadline) {
  sim_.SetReadingsFrame(5, CountingFrame(15));
  sim_.ArmFault(Fault::garbage, 1);
  PortGuard guard(SerialPort(), nullptr);
  EXPECT_FALSE(
      HexSendGet(SerialPort(), IntelHex::Record(2, 6149, 132, {0, 15}), 1, rec_.Sink()).IsValid());
  // The line never fell silent, yet the wait ended long before the chatter did.
  const int chars = rec_.Count(atProgress, L"Z");
  // Each Z reaches the sink as its own progress text. More than three shows the chatter was being
  // read. Fewer than 300 shows the wait ended before the chatter did.
  EXPECT_GT(chars, 3);
  EXPECT_LT(chars, 300);
  EXPECT_EQ(rec_.Count(atProgress, L"."), 0);
  EXPECT_EQ(rec_.Count(atReply, L" not received\n"), 1);
}
