#include "platform/gui/PrintTexts.h"

namespace Platform {
namespace {

// Built on first use: a source may be handed in while the program's
// static objects are built.
PrintFailureSource& Source() {
  static PrintFailureSource source;
  return source;
}

}  // namespace

void SetPrintFailureTexts(PrintFailureSource source) { Source() = std::move(source); }

// Without a source the text's token stands, followed by its values: a
// message still shows, and names what went wrong.
std::wstring PrintFailureText(PrintFailure failure, const std::vector<std::wstring>& values) {
  if (Source()) return Source()(failure, values);
  std::wstring text = L"CTW_PR_Print_Failed";
  switch (failure) {
    case PrintFailure::NoPrinter: text = L"CTW_PR_No_Printer"; break;
    case PrintFailure::PrintFailed: break;
    case PrintFailure::PreviewFailed: text = L"CTW_PR_Preview_Failed"; break;
    case PrintFailure::NoService: text = L"CTW_PR_No_Print_Service"; break;
    case PrintFailure::QueueFailed: text = L"CTW_PR_Queue_Failed"; break;
  }
  for (const std::wstring& value : values) text += L" " + value;
  return text;
}

}  // namespace Platform
