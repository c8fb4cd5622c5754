/*
 * Turns an instrument's values into a frame and appends it as one time-stamped line of hex digits
 * to that instrument's recording file in the folder. Readings and settings records are built the
 * same way and differ only in their separator and in the name given in the error log. Register
 * ties the pieces together: ToVUC encodes, MasterLogPath names the file, RecordLine forms the text
 * and AppendRecordLine writes it.
 */
#include "network/schedule/RecordingFiles.h"

#include "foundation/core/LogChannel.h"
#include "foundation/core/Paths.h"
#include "foundation/core/TextConv.h"
#include "foundation/core/TimeStamp.h"
#include "network/serial/IntelHex.h"
#include "platform/WholeAppend.h"

namespace PardeloStravon {

namespace {

bool Register(const std::string& separator, const wchar_t* caller, int address,
              const InstrPars& pars, const InstrParValues& values, const std::wstring& folder,
              std::time_t readAt) {
  // The frame is built before the path or the file is used, so an exception from encoding reaches
  // the caller and nothing is appended.
  const VUC frame = ToVUC(pars, values);
  const std::wstring path = MasterLogPath(folder, address);
  // A failed append does not throw: it is written to the error log and the caller gets false.
  if (AppendRecordLine(path, RecordLine(separator, frame, readAt))) return true;
  ErrorLog << TimeStamp() + L" Error in " + caller + L": the record of instrument nr. " +
                  ToWStr(address) + L" could not be written to \"" + path + L"\""
           << std::endl;
  return false;
}

}  // namespace

const std::string ReadingsSeparator = " : ";
const std::string SettingsSeparator = " ; ";

std::wstring MasterLogName(int address) {
  // The address is padded to four decimal digits, so address 7 gives 0007, while 12345 keeps all
  // five digits.
  return MasterLogPrefix + ToWide(IntelHex::int2decPadded(address, 4)) + MasterLogSuffix;
}

std::wstring MasterLogPath(const std::wstring& folder, int address) {
  return JoinPath(folder, MasterLogName(address));
}

std::string RecordLine(const std::string& separator, const VUC& frame, std::time_t t) {
  std::string line = NarrowTimeStampAt(t) + separator;
  // Every frame byte becomes two hex digits, so the frame {0x0A, 0xFF} adds "0AFF" after the
  // separator.
  for (unsigned char byte : frame) line += IntelHex::int2hexPadded(byte, 2);
  return line;
}

bool AppendRecordLine(const std::wstring& path, const std::string& line) {
  // The CR LF is added only here, so a line from RecordLine carries no line end of its own.
  return Platform::AppendWhole(NativePath(path), line + "\r\n");
}

bool RegisterReadings(int address, const InstrPars& pars, const InstrParValues& values,
                      const std::wstring& folder, std::time_t readAt) {
  return Register(ReadingsSeparator, L"RegisterReadings()", address, pars, values, folder, readAt);
}

bool RegisterSettings(int address, const InstrPars& pars, const InstrParValues& values,
                      const std::wstring& folder, std::time_t readAt) {
  return Register(SettingsSeparator, L"RegisterSettings()", address, pars, values, folder, readAt);
}

}  // namespace PardeloStravon
