#pragma once
// An "alarm.bat" that appends one line per run to "alarm-calls.txt" beside
// it: the argument count, then each argument after a '|'. Each line is one
// write, so scripts running side by side never mix their lines; their order
// is the order in which they ran.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ProcessStarter.h"
#include "tests/support/TempDir.h"

namespace TestSupport {

inline void WriteAlarmRecorder(const std::filesystem::path& folder) {
  WriteFileBytes(folder / "alarm.bat",
                 "line=\"$#\"; for a in \"$@\"; do line=\"$line|$a\"; done\n"
                 "printf '%s\\n' \"$line\" >> \"$(dirname \"$0\")/alarm-calls.txt\"\n");
}

// The runs so far, one line each, once every started script has ended.
inline std::vector<std::string> RecordedAlarms(const std::filesystem::path& folder) {
  EXPECT_TRUE(Platform::WaitForStartedProcesses(std::chrono::seconds(20)));
  std::vector<std::string> calls;
  if (!std::filesystem::exists(folder / "alarm-calls.txt")) return calls;
  std::istringstream in(ReadFileBytes(folder / "alarm-calls.txt"));
  for (std::string line; std::getline(in, line);) calls.push_back(line);
  return calls;
}

}  // namespace TestSupport
