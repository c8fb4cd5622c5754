/*
 * Provides a cancelling default for every command dialog and keeps the instance that Dialogs
 * returns. Each default answers as a cancelled dialog: false, zero or an empty string.
 * ChangePassword is the exception and returns the stored password unchanged.
 */
#include "document/gui/CommandDialogs.h"

namespace PardeloStravon {
namespace {

CommandDialogs cancelling;
CommandDialogs* installed = &cancelling;

}  // namespace

int CommandDialogs::PickInstrument(DocServices&, int) { return 0; }
std::wstring CommandDialogs::PickInstrType(const std::vector<std::wstring>&) { return L""; }
bool CommandDialogs::PickFromTo(std::time_t*, std::time_t*, bool*, bool) { return false; }
bool CommandDialogs::EditGlobalOptions(InstrNetOpt&) { return false; }
bool CommandDialogs::EditNode(InstrNet&, int, bool, bool) { return false; }
bool CommandDialogs::InputInt(int, int, int*, const std::wstring&, const FieldRange<int>&) { return false; }
bool CommandDialogs::InputFloat(float, float, float*, const std::wstring&, const FieldRange<float>&) { return false; }
bool CommandDialogs::InputText(const std::wstring&, const std::wstring&, std::wstring*, const std::wstring&,
                               const InputTextRule&) {
  return false;
}
std::wstring CommandDialogs::ChangePassword(const std::wstring& stored, const std::wstring&) { return stored; }
bool CommandDialogs::SelectLanguage(int*) { return false; }
bool CommandDialogs::ChooseFont(LOGFONTW*, unsigned long*) { return false; }

CommandDialogs& Dialogs() { return *installed; }

CommandDialogs* InstallCommandDialogs(CommandDialogs* dialogs) {
  CommandDialogs* previous = installed == &cancelling ? nullptr : installed;
  installed = dialogs ? dialogs : &cancelling;
  return previous;
}

}  // namespace PardeloStravon
