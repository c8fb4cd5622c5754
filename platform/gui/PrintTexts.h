#pragma once
// The texts of the print target's failures that a user reads. The platform
// holds no dictionary: a higher layer hands in where they come from, in the
// user's language.
#include <functional>
#include <string>
#include <vector>

namespace Platform {

enum class PrintFailure {
  NoPrinter,      // "There is no printer to print on."
  PrintFailed,    // the system's printing or the file failed
  PreviewFailed,  // the preview could not be made
  NoService,      // the print service does not answer
  QueueFailed,    // values: the queue's name, what it (or the toolkit) answered
};

// The source of the failures' texts in the user's language; values fill
// the text's placeholders in order.
using PrintFailureSource = std::function<std::wstring(PrintFailure, const std::vector<std::wstring>& values)>;
void SetPrintFailureTexts(PrintFailureSource source);
// A failure's text now; its token (CTW_PR_No_Printer, ...) while no source
// was handed in.
std::wstring PrintFailureText(PrintFailure failure, const std::vector<std::wstring>& values = {});
inline std::wstring NoPrinterText() { return PrintFailureText(PrintFailure::NoPrinter); }

}  // namespace Platform
