#include "platform/gui/PrintTexts.h"

namespace Platform {
namespace {

// Built on first use: a source may be handed in while the program's
// static objects are built.
std::function<std::wstring(PrintFailure)>& Source() {
  static std::function<std::wstring(PrintFailure)> source;
  return source;
}

}  // namespace

void SetPrintFailureTexts(std::function<std::wstring(PrintFailure)> source) { Source() = std::move(source); }

// Without a source the text's token stands: a message still shows, and
// names what went wrong.
std::wstring PrintFailureText(PrintFailure failure) {
  if (Source()) return Source()(failure);
  switch (failure) {
    case PrintFailure::NoPrinter: return L"CTW_PR_No_Printer";
    case PrintFailure::PrintFailed: return L"CTW_PR_Print_Failed";
    case PrintFailure::PreviewFailed: return L"CTW_PR_Preview_Failed";
  }
  return L"CTW_PR_Print_Failed";
}

}  // namespace Platform
