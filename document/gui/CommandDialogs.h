#pragma once
// What the document's commands ask of the dialogs, behind one interface so
// that the program plugs in the dialogs' runners and tests answer as they
// please. Until runners are installed every dialog answers as cancelled.
#include <cstddef>
#include <ctime>
#include <string>
#include <vector>

#include "document/gui/InputRules.h"
#include "platform/LogFont.h"

namespace PardeloStravon {

class DocServices;
class InstrNet;
class InstrNetOpt;

class CommandDialogs {
 public:
  virtual ~CommandDialogs() = default;

  // The chosen address, 0 when cancelled; mode 2 the present instruments,
  // mode 1 the free addresses.
  virtual int PickInstrument(DocServices& doc, int mode);
  // The chosen type code, empty when cancelled.
  virtual std::wstring PickInstrType(const std::vector<std::wstring>& codes);
  // liveGraphOn: the instrument's periodic plot update is on, without which
  // a graph does not follow the present.
  virtual bool PickFromTo(std::time_t* from, std::time_t* to, bool* follow, bool liveGraphOn);
  virtual bool EditGlobalOptions(InstrNetOpt& netOpt);
  virtual bool EditNode(InstrNet& net, int address, bool supervisor, bool dhms);
  // The one-value input dialogs: true on OK with the value in *out, which
  // the rule holds.
  virtual bool InputInt(int value, int def, int* out, const std::wstring& text, const FieldRange<int>& range);
  virtual bool InputFloat(float value, float def, float* out, const std::wstring& text,
                          const FieldRange<float>& range);
  virtual bool InputText(const std::wstring& value, const std::wstring& def, std::wstring* out,
                         const std::wstring& text, const InputTextRule& rule);
  // The new password, or the stored one when the dialog did not confirm one;
  // the title says which password.
  virtual std::wstring ChangePassword(const std::wstring& stored, const std::wstring& title);
  // True only for a confirmed language other than *index, stored there.
  virtual bool SelectLanguage(int* index);
  virtual bool ChooseFont(LOGFONTW* font, unsigned long* colour);
};

CommandDialogs& Dialogs();
// Installs the dialogs (null: the cancelling stand-in); returns the one
// replaced. They must outlive their installation.
CommandDialogs* InstallCommandDialogs(CommandDialogs* dialogs);

}  // namespace PardeloStravon
