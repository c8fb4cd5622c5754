#pragma once
// A print or preview the user asked for that failed: the error log gets a
// record naming where, the user a box in the current language.
#include "platform/gui/PrintTexts.h"

namespace PardeloStravon {

// The print target's reason (LastPrintError), or the failure's own text
// when it gave none.
void ReportPrintFailure(const wchar_t* where, Platform::PrintFailure failure);

}  // namespace PardeloStravon
