#pragma once
// A document folder whose "alarm.bat" records its runs (AlarmRecorder).
#include <string>
#include <vector>

#include "tests/support/AlarmRecorder.h"
#include "tests/support/TempDir.h"

namespace NetworkTest {

class AlarmScriptFolder {
 public:
  AlarmScriptFolder() { TestSupport::WriteAlarmRecorder(dir_.Path()); }

  const TestSupport::TempDir& Dir() const { return dir_; }
  std::wstring Folder() const { return dir_.Wide(); }

  // The runs so far, one line each, once every started script has ended.
  std::vector<std::string> Calls() const { return TestSupport::RecordedAlarms(dir_.Path()); }

 private:
  TestSupport::TempDir dir_;
};

}  // namespace NetworkTest
