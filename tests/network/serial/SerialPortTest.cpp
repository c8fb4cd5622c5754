/*
 * Exercises CommSetSimple, the serial port wrapper that opens, purges and closes a device handle
 * and reports each step as texts to an optional sink. The expected step texts are built by joining
 * fixed opening and closing sequences, so a test can check exactly what a reopen or a close
 * produces. Further tests cover the port's default settings, a device held by another port, the
 * pause between failed opens, and sinks that throw partway through. Each SerialPortTest points its
 * port at the simulator's device in SetUp and closes it in TearDown, so no test leaves the device
 * held for the next.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "network/serial/MemoryTransactions.h"
#include "tests/support/LineFixture.h"

using namespace SerComm;
using NetworkTest::SinkText;

namespace {

// The four texts of a successful opening, in order, the last one ending the line.
const std::vector<SinkText> openingTexts = {
    {atProgress, L" Obtained a valid communication handle during channell opening ... "},
    {atProgress, L"communication status get ok ... "},
    {atProgress, L"communication status set nr. 1 ok ... "},
    {atProgress,
     L"communication status set nr. 2 ok. Communication opening completed succesfully.\n"},
};

const std::vector<SinkText> closingTexts = {
    {atProgress, L" Handle closure: going to cancel IO ... "},
    {atProgress, L"cancel IO ok "},
    {atProgress, L"going to close handle ... "},
    {atProgress, L"handle closure ok.\n"},
};

// Concatenates the given text sequences in order, so that a whole expected sink log can be written
// as opening, closing and similar parts.
std::vector<SinkText> Join(std::initializer_list<std::vector<SinkText>> parts) {
  std::vector<SinkText> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

class SerialPortTest : public NetworkTest::LineFixture {
 protected:
  CommSetSimple port_;
  void SetUp() override { port_.SetPort(sim_.DevicePath()); }
  // Closing in TearDown frees the device even when a test's assertion fails while the port is
  // open.
  void TearDown() override { port_.Close(nullptr); }
};

}  // namespace

TEST(SerialPortSettings, ThePortIsCom1At9600Baud8DataBitsNoParityOneStopBit) {
  CommSetSimple port;
  EXPECT_EQ(port.Port(), "COM1");
  EXPECT_EQ(port.Baud(), 9600u);
  EXPECT_EQ(port.ByteSize(), 8);
  EXPECT_EQ(port.Parity(), 0);
  EXPECT_EQ(port.StopBits(), 0);
  EXPECT_EQ(port.Share(), 0u);
  EXPECT_FALSE(port.IsOpen());
  // SetPort returns the name it replaces.
  EXPECT_EQ(port.SetPort("COM2"), "COM1");
  // SerialPort() returns the same object on every call.
  EXPECT_EQ(&SerialPort(), &SerialPort());
}

TEST_F(SerialPortTest, OpenAndClose_ReportEveryStep) {
  ASSERT_TRUE(port_.Open(rec_.Sink()));
  EXPECT_TRUE(port_.IsOpen());
  port_.Close(rec_.Sink());
  EXPECT_FALSE(port_.IsOpen());
  EXPECT_EQ(rec_.Texts(), Join({openingTexts, closingTexts}));
}

// Opening an open port reports one error, closes the old handle with the usual closing texts, and
// then runs a full opening.
TEST_F(SerialPortTest, OpeningAnOpenPort_ClosesTheOldHandleFirst) {
  ASSERT_TRUE(port_.Open(nullptr));
  ASSERT_TRUE(port_.Open(rec_.Sink()));
  const std::vector<SinkText> alreadyOpen = {
      {atError, L" Trying to open an already open handle! Going to close it before proceeding.\n"}};
  EXPECT_EQ(rec_.Texts(), Join({alreadyOpen, closingTexts, openingTexts}));
}

// With no handle, Close and Purge each report a single error and do nothing else. Purge still
// returns true, and ClosePort accepts the invalid handle as done.
TEST_F(SerialPortTest, ClosingOrPurgingWithoutHandle_OnlySaysSo) {
  port_.Close(rec_.Sink());
  EXPECT_TRUE(port_.Purge(rec_.Sink()));
  const std::vector<SinkText> expected = {
      {atError, L" Handle closure run with an invalid handle: no action performed.\n"},
      {atError, L" Handle purge run with an invalid handle: no action performed.\n"}};
  EXPECT_EQ(rec_.Texts(), expected);
  EXPECT_TRUE(ClosePort(Platform::InvalidSerialHandle, nullptr));
}

TEST_F(SerialPortTest, PurgeOfAnOpenPort_ReportsIt) {
  ASSERT_TRUE(port_.Open(nullptr));
  EXPECT_TRUE(port_.Purge(rec_.Sink()));
  EXPECT_EQ(rec_.Texts(), (std::vector<SinkText>{{atProgress, L" Going to purge handle ... "}}));
}

// Handle() is null after a failed open.
TEST_F(SerialPortTest, MissingDevice_FailsWithOneErrorAndNoHandle) {
  port_.SetPort("/dev/vantor-no-such-serial-device");
  EXPECT_FALSE(port_.Open(rec_.Sink()));
  EXPECT_FALSE(port_.IsOpen());
  EXPECT_EQ(port_.Handle(), nullptr);
  EXPECT_EQ(rec_.Texts(),
            (std::vector<SinkText>{{atError,
                                    L" Impossible to get a valid communication handle during "
                                    L"channell opening! Trasmission aborted!\n"}}));
}

// However many transactions wait for it, a port that does not open is tried
// at the retry pace; an open that succeeds, or another device, waits for
// nothing.
TEST_F(SerialPortTest, FailedOpen_IsTriedAgainOnlyAtTheRetryPace) {
  using Clock = std::chrono::steady_clock;
  using std::chrono::milliseconds;
  // With a 300 ms pace, three failed opens of the missing device take at least 600 ms: the first
  // is tried at once and the next two each wait for the pace.
  LineTimings timings = NetworkTest::FastTimings();
  timings.openRetryPause = 300;
  // The discarded read of a successful opening, short beside the pace.
  timings.port.readTotalConstant = 20;
  const ScopedLineTimings paced(timings);
  const auto elapsed = [](Clock::time_point since) {
    return std::chrono::duration_cast<milliseconds>(Clock::now() - since);
  };

  port_.SetPort("/dev/vantor-no-such-serial-device");
  auto start = Clock::now();
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(port_.Open(rec_.Sink()));
  EXPECT_GE(elapsed(start), milliseconds(600)) << "three tries, two of them paced";
  EXPECT_EQ(rec_.Count(atError, L" Impossible to get a valid communication handle during channell opening! "
                                L"Trasmission aborted!\n"),
            3);

  // Another device: tried at once, and each success leaves the next open free.
  port_.SetPort(sim_.DevicePath());
  start = Clock::now();
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(port_.Open(nullptr));
    port_.Close(nullptr);
  }
  EXPECT_LT(elapsed(start), milliseconds(300));
}

// A device already opened by another CommSetSimple refuses a second open. The refused port reports
// one handle error and can open once the first one closes.
TEST_F(SerialPortTest, DeviceHeldByAnotherPort_IsRefusedUntilThatOneCloses) {
  ASSERT_TRUE(port_.Open(nullptr));
  CommSetSimple second;
  second.SetPort(sim_.DevicePath());
  EXPECT_FALSE(second.Open(rec_.Sink()));
  EXPECT_EQ(rec_.Count(atError,
                       L" Impossible to get a valid communication handle during channell opening! "
                       L"Trasmission aborted!\n"),
            1);
  port_.Close(nullptr);
  EXPECT_TRUE(second.Open(nullptr));
  second.Close(nullptr);
}

TEST_F(SerialPortTest, NullSink_ChangesNothingButTheReports) {
  ASSERT_TRUE(port_.Open(nullptr));
  EXPECT_TRUE(port_.IsOpen());
  port_.Close(nullptr);
  // A second Close on a closed port, with a null sink, changes nothing.
  port_.Close(nullptr);
  EXPECT_FALSE(port_.IsOpen());
}

TEST(SerialLogSink, EmptySinkRaises_NullPointerReportsNothing) {
  SerialLogSink empty;
  // An empty boost::function throws bad_function_call when WriteToSink calls it. A null sink
  // pointer is skipped without a call.
  EXPECT_THROW(WriteToSink(&empty, atError, L"x"), boost::bad_function_call);
  EXPECT_NO_THROW(WriteToSink(nullptr, atError, L"x"));
}

// The sink throws at the second opening text and at the last closing text. Either way the port
// ends up closed and another port can open the same device.
TEST_F(SerialPortTest, SinkThatThrows_NeverLeavesTheDeviceHeld) {
  const struct {
    const wchar_t* throwsAt;
    bool whileOpening;
  } cases[] = {{L"communication status get ok ... ", true}, {L"handle closure ok.\n", false}};
  for (const auto& c : cases) {
    const SerialLogSink throwing = [&](ActionType, std::wstring text) {
      if (text == c.throwsAt) throw std::runtime_error("sink failed");
    };
    if (c.whileOpening) {
      EXPECT_THROW(port_.Open(&throwing), std::runtime_error);
    } else {
      ASSERT_TRUE(port_.Open(nullptr));
      EXPECT_THROW(port_.Close(&throwing), std::runtime_error);
    }
    EXPECT_FALSE(port_.IsOpen());
    CommSetSimple other;
    other.SetPort(sim_.DevicePath());
    EXPECT_TRUE(other.Open(nullptr)) << c.whileOpening;
    other.Close(nullptr);
  }
}
