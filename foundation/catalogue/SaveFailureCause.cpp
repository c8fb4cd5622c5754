/*
 * Maps a failed save to the token of its cause and builds the message box text from dictionary
 * words and the chosen path.
 */
#include "foundation/catalogue/SaveFailureCause.h"

#include <cerrno>

#include "foundation/catalogue/Dictionary.h"
#include "foundation/catalogue/Tokens.h"
#include "platform/SafeFileSave.h"

namespace PardeloStravon {

const std::wstring& SaveFailureCause(const Platform::SaveFailure& e) {
  if (dynamic_cast<const Platform::SaveRefused*>(&e)) return CTW_Save_Refused;
  // A refusal is told apart by the exception's type, whatever its error number.
  if (e.error == ENOSPC || e.error == EFBIG || e.error == EDQUOT) return CTW_Save_No_Room;
  return CTW_Save_Write_Failed;
}

std::wstring FileFailureText(const std::wstring& message, const std::wstring& path,
                             const std::wstring& cause) {
  return DictText(message) + L"\n" + (path.empty() ? L"" : path + L"\n") + DictText(cause);
}

}  // namespace PardeloStravon
