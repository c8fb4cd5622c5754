/*
 * Builds the error-log record for a failed port open and writes it only when its text differs from
 * the last one written. ForgetPortOpenFailure, called after a successful open, clears that memory
 * so the next failure is written again.
 */
#include "network/serial/PortOpenFailure.h"

#include <mutex>

#include "foundation/core/LogChannel.h"
#include "foundation/core/TextConv.h"
#include "foundation/core/TimeStamp.h"
#include "platform/SerialDevice.h"
#include "platform/SerialOpenCause.h"

namespace SerComm {
namespace {

// Known causes get a fixed phrase; any other cause falls through to the platform's own text for
// the error number, converted from UTF-8.
std::wstring CauseText(int error) {
  switch (Platform::SerialOpenCauseOf(error)) {
    case Platform::SerialOpenCause::missing:
      return L"the device is missing";
    case Platform::SerialOpenCause::notTerminal:
      return L"it is not a terminal device";
    case Platform::SerialOpenCause::folder:
      return L"it is a directory";
    case Platform::SerialOpenCause::noPermission:
      return L"no permission to open it";
    case Platform::SerialOpenCause::busy:
      return L"it is busy, held by another program";
    case Platform::SerialOpenCause::other:
      break;
  }
  return PardeloStravon::FromUtf8(Platform::SerialErrorText(error));
}

// The port is the serial executor's alone, but tests open ports of their own.
std::mutex lastMutex;
// Text of the last record written, empty after a successful open; because whole texts are
// compared, another port or error number counts as a new outage.
std::wstring last;

}  // namespace

std::wstring PortOpenFailureText(const std::string& portName, int error) {
  using PardeloStravon::FromUtf8;
  return L" Serial port " + FromUtf8(portName) + L" on " +
         FromUtf8(Platform::SerialDevicePath(portName)) + L" cannot be opened: " + CauseText(error) +
         L" (error " + std::to_wstring(error) + L")\n";
}

void ReportPortOpenFailure(const std::string& portName, int error) {
  const std::wstring text = PortOpenFailureText(portName, error);
  {
    std::lock_guard<std::mutex> lock(lastMutex);
    // The same text as last time is dropped; the log write itself happens outside the lock.
    if (text == last) return;
    last = text;
  }
  PardeloStravon::ErrorLog << PardeloStravon::TimeStamp() + text;
}

void ForgetPortOpenFailure() {
  std::lock_guard<std::mutex> lock(lastMutex);
  last.clear();
}

}  // namespace SerComm
