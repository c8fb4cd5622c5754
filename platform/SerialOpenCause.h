#pragma once
// Why a serial port would not open, in the terms an operator mends it by.
// Apart from the device itself, so that test equipment standing in for the
// device keeps these.
#include <string>

namespace Platform {

enum class SerialOpenCause {
  missing,       // no device of that name
  notTerminal,   // a regular file, or another kind of file
  folder,        // a folder
  noPermission,  // the program's user may not open it
  busy,          // another program holds it
  other,
};

// The cause of an OpenSerial failure with this error number.
SerialOpenCause SerialOpenCauseOf(int error);
// The system's own text for an error number.
std::string SerialErrorText(int error);

}  // namespace Platform
