#pragma once
// The texts of the print target's failures that a user reads. The platform
// holds no dictionary: a higher layer hands in where they come from, in the
// user's language.
#include <functional>
#include <string>

namespace Platform {

enum class PrintFailure {
  NoPrinter,      // "There is no printer to print on."
  PrintFailed,    // the system's printing or the file failed
  PreviewFailed,  // the preview could not be made
};

// The source of the failures' texts in the user's language.
void SetPrintFailureTexts(std::function<std::wstring(PrintFailure)> source);
// A failure's text now; its token (CTW_PR_No_Printer, ...) while no source
// was handed in.
std::wstring PrintFailureText(PrintFailure failure);
inline std::wstring NoPrinterText() { return PrintFailureText(PrintFailure::NoPrinter); }

}  // namespace Platform
