// A port that will not open: the error log names the port, the device it
// stands for and why, once for each change of cause.
#include <gtest/gtest.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "foundation/core/Clock.h"
#include "foundation/core/TextConv.h"
#include "foundation/core/TimeStamp.h"
#include "network/serial/LineTimings.h"
#include "network/serial/PortOpenFailure.h"
#include "network/serial/SerialPort.h"
#include "platform/PseudoTerminal.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using namespace SerComm;
using PardeloStravon::FromUtf8;
using PardeloStravon::TimeStamp;

namespace {

// Points the port name "COM1" at a device for one test, as an operator does.
class Com1 {
 public:
  explicit Com1(const std::string& device) { setenv("COM1", device.c_str(), 1); }
  ~Com1() { unsetenv("COM1"); }
};

// The outage's retries without the line's one-second pace.
LineTimings QuickRetries() {
  LineTimings t;
  t.openRetryPause = 10;
  return t;
}

std::wstring Record(const std::string& device, const std::wstring& cause, int error) {
  return TimeStamp() + L" Serial port COM1 on " + FromUtf8(device) + L" cannot be opened: " + cause +
         L" (error " + std::to_wstring(error) + L")\n";
}

// Opens the default port twice, as two transactions of an outage do.
std::wstring TwoFailedOpens() {
  TestSupport::LogCapture errors(PardeloStravon::ErrorLog);
  CommSetSimple port;
  EXPECT_FALSE(port.Open(nullptr));
  EXPECT_FALSE(port.Open(nullptr));
  return errors.Text();
}

// The device for no permission: a terminal that the test makes and closes
// to everyone; as root, the open is tried by a child that has become
// "nobody", since root passes every permission check.
std::wstring TwoFailedOpensWithoutPermission(const std::string& device) {
  chmod(device.c_str(), 0);
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return L"no pipe";
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    bool dropped = true;
    if (getuid() == 0)
      dropped = setgroups(0, nullptr) == 0 && setgid(65534) == 0 && setuid(65534) == 0;
    const std::string text = dropped ? PardeloStravon::ToUtf8(TwoFailedOpens()) : "could not drop root";
    [[maybe_unused]] const ssize_t n = write(pipeEnds[1], text.data(), text.size());
    _exit(0);
  }
  close(pipeEnds[1]);
  std::string text;
  char buffer[512];
  for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return FromUtf8(text);
}

}  // namespace

TEST(PortOpenFailures, EachCauseNamesTheDeviceAndWhy_OnceForTwoFailures) {
  TestSupport::TempDir dir;
  const ScopedLineTimings quick(QuickRetries());
  PardeloStravon::TestClock clock(1797051847);
  const std::string missing = dir.File("no-such-port").string();
  const std::string file = dir.File("plain-file").string();
  TestSupport::WriteFileBytes(file, "not a terminal");
  const std::string folder = dir.File("folder").string();
  std::filesystem::create_directory(folder);
  Platform::PseudoTerminal held, closed;
  CommSetSimple holder;
  holder.SetPort(held.DevicePath());
  ASSERT_TRUE(holder.Open(nullptr));

  struct Case {
    const char* name;
    std::string device;
    std::wstring cause;
    int error;
    std::function<std::wstring(const std::string&)> open;
  };
  auto plain = [](const std::string&) { return TwoFailedOpens(); };
  const Case cases[] = {
      {"missing", missing, L"the device is missing", ENOENT, plain},
      {"a regular file", file, L"it is not a terminal device", ENOTTY, plain},
      {"a folder", folder, L"it is a directory", EISDIR, plain},
      {"held by another port", held.DevicePath(), L"it is busy, held by another program", EBUSY, plain},
      {"no permission", closed.DevicePath(), L"no permission to open it", EACCES, TwoFailedOpensWithoutPermission},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Com1 com1(c.device);
    ForgetPortOpenFailure();
    EXPECT_EQ(c.open(c.device), Record(c.device, c.cause, c.error));
  }
  holder.Close(nullptr);
}

TEST(PortOpenFailures, ANewCauseOrAnOpenBetween_WritesTheCauseAgain) {
  TestSupport::TempDir dir;
  const ScopedLineTimings quick(QuickRetries());
  PardeloStravon::TestClock clock(1797051847);
  const std::string missing = dir.File("no-such-port").string();
  const std::string folder = dir.Path().string();
  Platform::PseudoTerminal line;
  ForgetPortOpenFailure();
  TestSupport::LogCapture errors(PardeloStravon::ErrorLog);
  CommSetSimple port;
  auto openOn = [&](const std::string& device) {
    Com1 com1(device);
    const bool opened = port.Open(nullptr);
    port.Close(nullptr);
    return opened;
  };
  EXPECT_FALSE(openOn(missing));
  EXPECT_FALSE(openOn(missing));
  EXPECT_FALSE(openOn(folder));
  EXPECT_FALSE(openOn(missing));
  EXPECT_TRUE(openOn(line.DevicePath()));
  EXPECT_FALSE(openOn(missing));
  const std::wstring gone = Record(missing, L"the device is missing", ENOENT);
  EXPECT_EQ(errors.Text(), gone + Record(folder, L"it is a directory", EISDIR) + gone + gone);
}
