/*
 * Declares the concrete runner the document commands reach through the CommandDialogs interface,
 * with one override per dialog. The pickers return the choice itself. The bool methods report
 * success and hand their results back through pointer or reference arguments.
 */
#pragma once
// The dialogs' runners behind the document commands' dialog interface.
#include "document/gui/CommandDialogs.h"

namespace PardeloStravon {

class CommandDialogRunners : public CommandDialogs {
 public:
  // The mode is passed unchanged to the instrument picker; the chosen instrument comes back as an
  // int.
  int PickInstrument(DocServices& doc, int mode) override;
  std::wstring PickInstrType(const std::vector<std::wstring>& codes) override;
  bool PickFromTo(std::time_t* from, std::time_t* to, bool* follow, bool liveGraphOn) override;
  bool EditGlobalOptions(InstrNetOpt& netOpt) override;
  bool InputInt(int value, int def, int* out, const std::wstring& text, const FieldRange<int>& range) override;
  bool InputFloat(float value, float def, float* out, const std::wstring& text,
                  const FieldRange<float>& range) override;
  bool InputText(const std::wstring& value, const std::wstring& def, std::wstring* out, const std::wstring& text,
                 const InputTextRule& rule) override;
  std::wstring ChangePassword(const std::wstring& stored, const std::wstring& title) override;
  bool SelectLanguage(int* index) override;
  // Owned by the main frame.
  bool ChooseFont(LOGFONTW* font, unsigned long* colour) override;
  // The supervisor and dhms flags go untouched to the node editor.
  bool EditNode(InstrNet& net, int address, bool supervisor, bool dhms) override;
};

}  // namespace PardeloStravon
