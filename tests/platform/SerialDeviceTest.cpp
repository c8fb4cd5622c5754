/*
 * Tests the serial-port calls against a pseudo-terminal whose far end, PtyPair, plays the other
 * side of the line. The fixture opens the device exclusively at 9600 for each test and closes it
 * afterwards. Reads set their time-outs through SetSerialTimeouts first; as the cases show, the
 * first field acts as the gap between characters and the third as the total. Failures are checked
 * through SerialLastError, which gives an errno value.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/PseudoTerminal.h"
#include "platform/SerialDevice.h"

using namespace Platform;

namespace {

// The far end of the line, as a real port's other end would be.
class PtyPair {
 public:
  const std::string& Path() const { return pty_.DevicePath(); }
  void Send(const std::string& bytes) { ASSERT_TRUE(pty_.Write(bytes.data(), bytes.size())); }
  std::string Receive() {
    unsigned char buffer[256];
    // Returns an empty string if no input arrives within the wait; otherwise as many bytes as one
    // Read returns.
    if (pty_.Wait(5000) != PseudoTerminal::Event::input) return std::string();
    return std::string(reinterpret_cast<const char*>(buffer), pty_.Read(buffer, sizeof buffer));
  }

 private:
  PseudoTerminal pty_;
};

constexpr std::uint32_t readWrite = SerialAccessRead | SerialAccessWrite;

class SerialDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Exclusive open, which the tests rely on to see a second opener refused.
    h_ = OpenSerial(pty_.Path(), readWrite, SerialShareNone);
    ASSERT_NE(h_, InvalidSerialHandle);
    SerialState s;
    s.baudRate = 9600;
    ASSERT_TRUE(SetSerialState(h_, s));
  }
  void TearDown() override {
    if (h_ != InvalidSerialHandle) CloseSerial(h_);
  }
  // Sets the time-outs, then reads up to n bytes into buffer_, which holds 64; EXPECT rather than
  // ASSERT so the caller still gets the count.
  std::size_t Read(std::size_t n, const SerialTimeouts& t) {
    EXPECT_TRUE(SetSerialTimeouts(h_, t));
    std::size_t got = 0;
    EXPECT_TRUE(ReadSerial(h_, buffer_, n, got));
    return got;
  }

  PtyPair pty_;
  SerialHandle h_ = InvalidSerialHandle;
  unsigned char buffer_[64] = {};
};

}  // namespace

TEST(SerialDevicePath, PortNamesMapToDevices) {
  // COM7 is defined to show the environment overrides the default; COM1 and COM12 are unset so
  // their defaults apply.
  setenv("COM7", "/dev/ttyUSB3", 1);
  unsetenv("COM1");
  unsetenv("COM12");
  const struct {
    const char* port;
    const char* device;
  } cases[] = {
      {"COM7", "/dev/ttyUSB3"},  // the environment wins
      {"COM1", "/dev/ttyS0"},   {"COM12", "/dev/ttyS11"}, {"/dev/pts/4", "/dev/pts/4"},
      {"COM0", "COM0"},         {"COMX", "COMX"},
  };
  for (const auto& c : cases) EXPECT_EQ(SerialDevicePath(c.port), c.device) << c.port;
  // Unset so later tests see no override.
  unsetenv("COM7");
}

TEST(SerialDeviceOpen, MissingDeviceOrNoTerminal_GivesTheInvalidHandle) {
  EXPECT_EQ(OpenSerial("/dev/vantor-no-such-device", readWrite, 0), InvalidSerialHandle);
  EXPECT_EQ(SerialLastError(), ENOENT);
  // /dev/null opens but is not a terminal, hence ENOTTY.
  EXPECT_EQ(OpenSerial("/dev/null", readWrite, 0), InvalidSerialHandle);
  EXPECT_EQ(SerialLastError(), ENOTTY);
}

TEST_F(SerialDeviceTest, ExclusiveDevice_RefusesASecondOpenerUntilClosed) {
  EXPECT_EQ(OpenSerial(pty_.Path(), readWrite, SerialShareNone), InvalidSerialHandle);
  EXPECT_EQ(SerialLastError(), EBUSY);
  ASSERT_TRUE(CloseSerial(h_));
  // Stored in h_ so TearDown closes it.
  h_ = OpenSerial(pty_.Path(), readWrite, SerialShareNone);
  EXPECT_NE(h_, InvalidSerialHandle);
}

TEST_F(SerialDeviceTest, StateReadsBackAsSet) {
  SerialState s;
  ASSERT_TRUE(GetSerialState(h_, s));
  EXPECT_EQ(s.baudRate, 9600u);
  // Only the baud rate was set; the rest reads back as eight data bits, no parity, one stop bit
  // and no flow control.
  EXPECT_EQ(s.byteSize, 8);
  EXPECT_EQ(s.parity, SerialNoParity);
  EXPECT_EQ(s.stopBits, SerialOneStopBit);
  EXPECT_FALSE(s.ctsFlow || s.outX || s.inX);
  s.baudRate = 12345;
  // 12345 is not an accepted rate, so the set fails with EINVAL.
  EXPECT_FALSE(SetSerialState(h_, s));
  EXPECT_EQ(SerialLastError(), EINVAL);
}

TEST_F(SerialDeviceTest, ReadEndsAtTheCountAtTheGapOrAtTheTotal) {
  // All asked for: at once.
  pty_.Send("abcdef");
  // Six bytes wait; a read of 4 takes the first four and the next read of 2 gets the rest.
  EXPECT_EQ(Read(4, {5000, 0, 5000, 0, 0}), 4u);
  EXPECT_EQ(Read(2, {5000, 0, 5000, 0, 0}), 2u);
  // Fewer arrive: the gap after the last one ends the read long before the total.
  pty_.Send("xyz");
  const auto start = std::chrono::steady_clock::now();
  // Gap 50, total 20000: three bytes arrive and the gap after them ends the read.
  EXPECT_EQ(Read(10, {50, 0, 20000, 0, 0}), 3u);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  // Nothing arrives: the total ends it.
  EXPECT_EQ(Read(1, {50, 10, 40, 0, 0}), 0u);
}

TEST_F(SerialDeviceTest, GapIsCountedOnlyFromTheFirstCharacter) {
  std::thread late([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    pty_.Send("Q");
  });
  // The character comes after 200 ms, ten times the gap of 20, yet it is read: before the first
  // character only the total bounds the wait.
  EXPECT_EQ(Read(1, {20, 0, 10000, 0, 0}), 1u);
  EXPECT_EQ(buffer_[0], 'Q');
  late.join();
}

TEST_F(SerialDeviceTest, ReadEndsOnceEnoughHasArrivedOrAConditionFromOutsideHolds) {
  // Gap and total far beyond the test's own limit: only the condition ends these reads.
  ASSERT_TRUE(SetSerialTimeouts(h_, {20000, 0, 20000, 0, 0}));
  std::atomic<bool> outside{false};
  const struct {
    const char* name;
    std::string sent;
    ReadEnough enough;
    std::string expected;
  } cases[] = {
      {"what arrived", "END.", [](const unsigned char* b, std::size_t got) { return got > 0 && b[got - 1] == '.'; },
       "END."},
      {"from outside", "ab", [&outside](const unsigned char*, std::size_t got) { return got > 0 && outside.load(); }, "ab"},
  };
  for (const auto& c : cases) {
    // Reset each pass, since the previous pass's thread left it true.
    outside = false;
    pty_.Send(c.sent);
    std::thread later([&outside] {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      outside = true;
    });
    const auto start = std::chrono::steady_clock::now();
    std::size_t got = 0;
    EXPECT_TRUE(ReadSerial(h_, buffer_, sizeof buffer_, got, c.enough, 20)) << c.name;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << c.name;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer_), got), c.expected) << c.name;
    later.join();
  }
  // A condition that never holds leaves the time-outs in force.
  pty_.Send("xyz");
  ASSERT_TRUE(SetSerialTimeouts(h_, {50, 0, 20000, 0, 0}));
  std::size_t got = 0;
  // The condition never holds, so the gap of 50 ends the read after the three bytes.
  EXPECT_TRUE(ReadSerial(h_, buffer_, 10, got, [](const unsigned char*, std::size_t) { return false; }, 20));
  EXPECT_EQ(got, 3u);
}

TEST_F(SerialDeviceTest, WrittenBytesReachTheOtherEndUnchanged) {
  // Only the last two fields are set; the read fields stay zero.
  ASSERT_TRUE(SetSerialTimeouts(h_, {0, 0, 0, 20, 1000}));
  // Line feed, carriage return, zero and 0xFF would be changed by any byte translation on the
  // line, so equal bytes at the far end show none happens.
  const unsigned char bytes[] = {0x3A, 0xB1, 0x0A, 0x0D, 0x00, 0xFF};
  std::size_t written = 0;
  ASSERT_TRUE(WriteSerial(h_, bytes, sizeof bytes, written));
  EXPECT_EQ(written, sizeof bytes);
  EXPECT_EQ(pty_.Receive(), std::string(reinterpret_cast<const char*>(bytes), sizeof bytes));
}

TEST_F(SerialDeviceTest, PurgeDiscardsWhatWaits) {
  for (bool (*purge)(SerialHandle) : {PurgeSerial, PurgeSerialInput}) {
    pty_.Send("stale");
    // Gives the bytes time to reach this side before the purge.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(purge(h_));
    // Nothing from before the purge is left to read.
    EXPECT_EQ(Read(5, {0, 0, 0, 0, 0}), 0u);
    // What arrives after the purge is read as usual.
    pty_.Send("fresh");
    EXPECT_EQ(Read(5, {0, 0, 500, 0, 0}), 5u);
  }
}

TEST(SerialDeviceHandles, CallsOnNoHandle_FailWithoutTouchingAnything) {
  SerialState s;
  std::size_t n = 0;
  unsigned char c = 0;
  // A null handle and the invalid handle are both refused.
  for (SerialHandle h : {SerialHandle(nullptr), InvalidSerialHandle}) {
    EXPECT_FALSE(GetSerialState(h, s));
    EXPECT_FALSE(ReadSerial(h, &c, 1, n));
    EXPECT_FALSE(WriteSerial(h, &c, 1, n));
    EXPECT_FALSE(CloseSerial(h));
    // Only the error of the last call, CloseSerial, is checked.
    EXPECT_EQ(SerialLastError(), EBADF);
  }
}
