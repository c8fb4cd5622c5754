/*
 * Writes a timestamped record of a failed print or preview, naming where it failed, to the error
 * log, then shows the same reason to the user in a message box.
 */
#include "views/tables/PrintFailureReport.h"

#include <string>

#include "document/ShellServices.h"
#include "foundation/core/LogChannel.h"
#include "foundation/core/TimeStamp.h"
#include "platform/gui/PrintTarget.h"

namespace PardeloStravon {

void ReportPrintFailure(const wchar_t* where, Platform::PrintFailure failure) {
  std::wstring why = Platform::LastPrintError();
  if (why.empty()) why = Platform::PrintFailureText(failure);
  ErrorLog << (TimeStamp() + L"Error in " + where + L": " + why + L"\n");
  Shell().ShowMessageBox(why);
}

}  // namespace PardeloStravon
