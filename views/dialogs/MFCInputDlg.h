#pragma once
// The small dialog that asks for one value (a text, an int or a float): a
// label, one edit box, OK, Cancel and Default, which puts the value's
// default back into the box. It exists only in memory, built from its items.
// OK takes only what the value's rule holds; anything else is refused with
// a prompt naming the field (its label) and what it takes.
#include <string>
#include <vector>

#include "document/gui/InputRules.h"
#include "platform/CString.h"
#include "views/dialogs/InterfItem.h"
#include "views/dialogs/ItemDialog.h"

class wxCommandEvent;

namespace PardeloStravon {

// Control ids of the dialog.
constexpr int InputOkId = 9000;
constexpr int InputCancelId = 9001;
constexpr int InputDefaultId = 9002;
constexpr int InputLabelId = 9003;
constexpr int InputEditId = 9004;

// The dialog and its five controls, in tab order: edit box, label, OK,
// Cancel, Default; "Arial" 8 throughout. A number's edit box is one line,
// a text's may hold line breaks.
std::vector<InterfItem> InputDlgItems(const std::wstring& label, const std::wstring& caption,
                                      const std::wstring& okText, const std::wstring& cancelText,
                                      const std::wstring& defaultText, bool multiLine = true);

// The rule of each value type: a range for numbers, a text rule for texts.
template <class T>
struct InputRuleOf {
  using type = FieldRange<T>;
};
template <>
struct InputRuleOf<CString> {
  using type = InputTextRule;
};
template <class T>
using InputRule = typename InputRuleOf<T>::type;

// The label as the field's name: without a menu text's "...", with the unit.
std::wstring InputFieldName(const std::wstring& label, const std::wstring& unit);
// A safe format with exactly one conversion: a graph's numbers show.
bool PrintsOneNumber(const std::wstring& format);
// The prompt for a number format that does not print one real number.
std::wstring NumberFormatPrompt(const std::wstring& name);
// A date format whose text tells days, months or years apart: an empty one,
// or one of the time of day or plain text alone, would leave every date
// column and graph title without a date.
bool ShowsDate(const std::wstring& format);
// The prompt for a date format that shows no date.
std::wstring DateFormatPrompt(const std::wstring& name);

// T is CString, float or int.
template <class T>
class MFCInputDlg : public ItemDialog {
 public:
  MFCInputDlg(const std::vector<InterfItem>& items, T value, T def, InputRule<T> rule = {},
              std::wstring name = L"");

  T value_;
  T default_;
  InputRule<T> rule_;
  std::wstring name_;

 protected:
  void DoDataExchange(DataExchange& dx) override;

 private:
  void OnDefault(wxCommandEvent& event);
};

// Asks for the value, showing value first; true when the user confirmed,
// with the value in *out; false with *out unchanged when the user cancelled
// or the dialog could not be made. The label shows the field's name.
template <class T>
bool RunInputDlg(T value, T def, T* out, const std::wstring& label, const std::wstring& caption,
                 const std::wstring& okText, const std::wstring& cancelText, const std::wstring& defaultText,
                 const InputRule<T>& rule = {});

// The text form, through the framework string.
bool RunInputDlg(const std::wstring& value, const std::wstring& def, std::wstring* out, const std::wstring& label,
                 const std::wstring& caption, const std::wstring& okText, const std::wstring& cancelText,
                 const std::wstring& defaultText, const InputTextRule& rule = {});

// Each character cut to its low 8 bits, as ToNarrow does.
std::string CStringToNarrow(const CString& text);

extern template class MFCInputDlg<CString>;
extern template class MFCInputDlg<float>;
extern template class MFCInputDlg<int>;

}  // namespace PardeloStravon
