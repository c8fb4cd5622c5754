#pragma once
// Why the port would not open, in the error log: its name, the device the
// name stands for, and the cause (missing, not a terminal, no permission,
// busy). Written once for each change of cause, so an outage that lasts
// leaves one record and not one at every retry; a port that opens ends
// the outage, and the next failure is written again.
#include <string>

namespace SerComm {

// The record's text after its time stamp, ending its line.
std::wstring PortOpenFailureText(const std::string& portName, int error);

// After a failed open, with the error number it left.
void ReportPortOpenFailure(const std::string& portName, int error);
// After an open that succeeded.
void ForgetPortOpenFailure();

}  // namespace SerComm
