/*
 * Fulfils the command dialog interface by handing each request to the free function that runs that
 * dialog, returning its result unchanged. The numeric and text inputs also supply the dictionary's
 * OK, Cancel and Default captions. The font choice converts the colour to and from the platform's
 * type. No state is kept between calls.
 */
#include "views/commands/CommandDialogRunners.h"

#include "document/gui/MainFrameBase.h"
#include "foundation/catalogue/Dictionary.h"
#include "platform/gui/FontDialog.h"
#include "foundation/catalogue/Tokens.h"
#include "foundation/gui/DlgLanguage.h"
#include "views/dialogs/FromToPick.h"
#include "views/dialogs/InstrEdit.h"
#include "views/dialogs/InstrEditGlobal.h"
#include "views/dialogs/InstrPick.h"
#include "views/dialogs/InstrType.h"
#include "views/dialogs/MFCInputDlg.h"
#include "views/dialogs/Passwords.h"

namespace PardeloStravon {

int CommandDialogRunners::PickInstrument(DocServices& doc, int mode) {
  // The namespace qualification is needed here: unqualified, the name would find this member and
  // call it again forever.
  return PardeloStravon::PickInstrument(doc, mode);
}

std::wstring CommandDialogRunners::PickInstrType(const std::vector<std::wstring>& codes) {
  return PardeloStravon::PickInstrType(codes);
}

bool CommandDialogRunners::PickFromTo(std::time_t* from, std::time_t* to, bool* follow, bool liveGraphOn) {
  return PardeloStravon::PickFromTo(from, to, follow, liveGraphOn);
}

bool CommandDialogRunners::EditGlobalOptions(InstrNetOpt& netOpt) {
  return PardeloStravon::EditGlobalOptions(netOpt);
}

bool CommandDialogRunners::EditNode(InstrNet& net, int address, bool supervisor, bool dhms) {
  return PardeloStravon::EditNode(net, address, supervisor, dhms);
}

bool CommandDialogRunners::InputInt(int value, int def, int* out, const std::wstring& text,
                                    const FieldRange<int>& range) {
  // The prompt text fills both of the dialog's text slots, and the three button captions come from
  // the dictionary.
  return RunInputDlg<int>(value, def, out, text, text, DictText(CTW_OK), DictText(CTW_Cancel),
                          DictText(CTW_Default), range);
}

bool CommandDialogRunners::InputFloat(float value, float def, float* out, const std::wstring& text,
                                      const FieldRange<float>& range) {
  return RunInputDlg<float>(value, def, out, text, text, DictText(CTW_OK), DictText(CTW_Cancel),
                            DictText(CTW_Default), range);
}

bool CommandDialogRunners::InputText(const std::wstring& value, const std::wstring& def, std::wstring* out,
                                     const std::wstring& text, const InputTextRule& rule) {
  // Works like the numeric inputs, but a text rule stands where the range was; the template
  // argument is deduced from the wide strings.
  return RunInputDlg(value, def, out, text, text, DictText(CTW_OK), DictText(CTW_Cancel), DictText(CTW_Default),
                     rule);
}

std::wstring CommandDialogRunners::ChangePassword(const std::wstring& stored, const std::wstring& title) {
  return AskNewPassword(stored, title);
}

bool CommandDialogRunners::ChooseFont(LOGFONTW* font, unsigned long* colour) {
  // The caller's colour is converted to the platform colour type, and the dialog opens with the
  // main frame as its parent.
  COLORREF c = static_cast<COLORREF>(*colour);
  // On cancel, false returns before the colour is written back, so the caller's colour stays as it
  // was.
  if (!Platform::ChooseFont(TheMainFrame(), font, &c)) return false;
  *colour = c;
  return true;
}

bool CommandDialogRunners::SelectLanguage(int* index) { return PardeloStravon::SelectLanguage(index); }

}  // namespace PardeloStravon
