#include "foundation/gui/Prompts.h"

#include "foundation/catalogue/Dictionary.h"
#include "foundation/catalogue/FilledText.h"
#include "platform/gui/PrintTexts.h"

namespace PardeloStravon {

const std::vector<const std::wstring*>& PromptTokens() {
  static const std::vector<const std::wstring*> tokens = {
      &CTW_PR_Enter_Integer,        &CTW_PR_Enter_Number,      &CTW_PR_Enter_Date_Time, &CTW_PR_Integer_Between,
      &CTW_PR_Enter_Duration,       &CTW_PR_Duration_Between_For, &CTW_PR_Value_Between_For, &CTW_PR_Decimal_Point_For,
      &CTW_PR_Days_Between_For,       &CTW_PR_End_Before_Start,  &CTW_PR_No_Printer,
      // A print or preview that failed
      &CTW_PR_Print_Failed, &CTW_PR_Preview_Failed, &CTW_PR_No_Print_Service, &CTW_PR_Queue_Failed,
      // The change-password dialog's refusals.
      &CTW_PR_Wrong_Old_Password, &CTW_PR_Confirm_Differs,
      // The dialogs' field checks.
      &CTW_PR_Integer_Between_For, &CTW_PR_Number_Between_For, &CTW_PR_Date_Time_For, &CTW_PR_Number_Format_For, &CTW_PR_Date_Format_For,
      &CTW_PR_Text_At_Most_For, &CTW_PR_Unknown_Language, &CTW_PR_Unknown_Instr_Type,
      // What cannot be opened
      &CTW_PR_Open_Missing, &CTW_PR_Open_No_Program, &CTW_PR_Open_Failed, &CTW_PR_No_Text_Editor,
      // A text a field refuses as empty, a copy-from address without its instrument
      &CTW_PR_Text_Empty_For, &CTW_PR_No_Copy_Source_For};
  return tokens;
}

std::wstring PromptText(const std::wstring& token, std::initializer_list<std::wstring> values) {
  return FilledText(token, values);
}

namespace {

// The platform's print failures reach the user in the current language.
const std::wstring& PrintFailureToken(Platform::PrintFailure failure) {
  switch (failure) {
    case Platform::PrintFailure::NoPrinter: return CTW_PR_No_Printer;
    case Platform::PrintFailure::PreviewFailed: return CTW_PR_Preview_Failed;
    case Platform::PrintFailure::NoService: return CTW_PR_No_Print_Service;
    case Platform::PrintFailure::QueueFailed: return CTW_PR_Queue_Failed;
    case Platform::PrintFailure::PrintFailed: break;
  }
  return CTW_PR_Print_Failed;
}
const bool printFailureTextsHandedIn =
    (Platform::SetPrintFailureTexts([](Platform::PrintFailure f, const std::vector<std::wstring>& values) {
       return FilledText(PrintFailureToken(f), values);
     }),
     true);

}  // namespace

}  // namespace PardeloStravon
