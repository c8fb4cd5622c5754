/*
 * Builds and runs a small dialog asking for one text, int or float. RunInputDlg names the field
 * from the label and, for numbers, the rule's unit, lays out the items with InputDlgItems, passes
 * them through InterfWin and runs MFCInputDlg modally, writing *out only on OK. DoDataExchange
 * picks its checks at compile time by T: a text is checked for length and, as its rule asks, for a
 * number or date format; numbers go through the range-checked exchanges. The Default button puts
 * the default back into the box. A std::exception while building or running is logged and returns
 * false like a cancel.
 */
#include "views/dialogs/MFCInputDlg.h"

#include <wx/event.h>

#include <ctime>
#include <exception>
#include <type_traits>
#include <utility>

#include "foundation/core/Assert.h"
#include "foundation/core/Defaults.h"
#include "foundation/core/FrameworkAdapters.h"
#include "foundation/core/LogChannel.h"
#include "foundation/core/TextConv.h"
#include "foundation/core/TimeFormat.h"
#include "foundation/core/TimeStamp.h"
#include "foundation/gui/DataExchange.h"
#include "foundation/gui/DialogControls.h"
#include "foundation/gui/FieldExchange.h"
#include "foundation/gui/Prompts.h"
#include "platform/gui/CommandIds.h"
#include "platform/gui/ResourceIds.h"
#include "platform/gui/WindowStyles.h"
#include "views/dialogs/InterfWin.h"
#include "views/plot/NumberFormat.h"

namespace PardeloStravon {

using namespace Platform;

std::vector<InterfItem> InputDlgItems(const std::wstring& label, const std::wstring& caption,
                                      const std::wstring& okText, const std::wstring& cancelText,
                                      const std::wstring& defaultText, bool multiLine) {
  const WinStyle button = WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_TABSTOP | BS_PUSHBUTTON;
  const WinStyle edit = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_RIGHT | (multiLine ? ES_MULTILINE : 0);
  // A number's dialog ends below its one-line box and a label of two lines.
  const int boxCy = multiLine ? 64 : 12;
  const int labelCy = multiLine ? 64 : 20;
  return {
      {0, 0, WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_SETFONT, caption, 0, 0, 210, multiLine ? 109 : 65, 0, 0, L""},
      {InputEditId, ClassEdit, edit, L"", 110, 35, 90, boxCy, 0, 0, L""},
      {InputLabelId, ClassStatic, WS_CHILD | WS_VISIBLE, label, 10, 35, 90, labelCy, 0, 0, L""},
      {InputOkId, ClassButton, button, okText, 10, 10, 40, 15, 0, 0, L""},
      {InputCancelId, ClassButton, button, cancelText, 60, 10, 40, 15, 0, 0, L""},
      {InputDefaultId, ClassButton, button, defaultText, 110, 10, 40, 15, 0, 0, L""},
  };
}

std::wstring InputFieldName(const std::wstring& label, const std::wstring& unit) {
  const std::wstring name = FieldName(label);
  // For label "Width" and unit "mm" the name is FieldName's text plus " (mm)"; an empty unit gives
  // the name alone.
  return unit.empty() ? name : name + L" (" + unit + L")";
}

bool PrintsOneNumber(const std::wstring& format) {
  if (!IsSafeNumberFormat(format)) return false;
  int conversions = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != L'%') continue;
    // "%%" prints a percent sign and is stepped over; "%5.1f %%" counts one conversion, and "%%%d"
    // counts one, the "%d".
    if (i + 1 < format.size() && format[i + 1] == L'%') ++i;
    else ++conversions;
  }
  return conversions == 1;
}

std::wstring NumberFormatPrompt(const std::wstring& name) {
  return PromptText(CTW_PR_Number_Format_For, {name, L"%5.1f"});
}

bool ShowsDate(const std::wstring& format) {
  // Noon of a mid-month day, so a day, a month or a year later differs in
  // every time zone.
  const std::time_t day = 1700049600;  // 2023-11-15 12:00 UTC
  const std::wstring text = FormatLocalTime(day, format, true);
  // A format giving only blanks shows no date at all.
  if (text.find_first_not_of(L" \t") == std::wstring::npos) return false;
  // Output differing a day, 31 days or 366 days later means the format shows a day, month or year.
  for (const std::time_t later : {day + 86400, day + 31 * 86400, day + 366 * 86400})
    if (FormatLocalTime(later, format, true) != text) return true;
  return false;
}

std::wstring DateFormatPrompt(const std::wstring& name) {
  return PromptText(CTW_PR_Date_Format_For, {name, CCS_DATE_FORMAT.Text()});
}

template <class T>
MFCInputDlg<T>::MFCInputDlg(const std::vector<InterfItem>& items, T value, T def, InputRule<T> rule,
                            std::wstring name)
    : ItemDialog(nullptr, items), value_(value), default_(def), rule_(std::move(rule)), name_(std::move(name)) {
  // Only Default is bound here; the box is checked only when the data is saved.
  Bind(wxEVT_BUTTON, &MFCInputDlg::OnDefault, this, ToWxId(InputDefaultId));
}

template <class T>
void MFCInputDlg<T>::DoDataExchange(DataExchange& dx) {
  if constexpr (std::is_same_v<T, CString>) {
    // Loading goes through DDX_Text; saving reads the box's raw text so the checks see exactly
    // what was typed.
    if (!dx.IsSaving()) return DDX_Text(&dx, InputEditId, value_);
    const std::wstring text = EditGetText(this, InputEditId);
    // Checks run in order, length, then number format, then date format, each with its own prompt.
    if (text.size() > rule_.maxChars) dx.Fail(InputEditId, TextLengthPrompt(rule_.maxChars, name_));
    if (rule_.numberFormat && !PrintsOneNumber(text)) dx.Fail(InputEditId, NumberFormatPrompt(name_));
    if (rule_.dateFormat && !ShowsDate(text)) dx.Fail(InputEditId, DateFormatPrompt(name_));
    value_ = CString(text);
  } else if constexpr (std::is_same_v<T, int>) {
    DDX_IntIn(&dx, InputEditId, value_, {rule_.min, rule_.max, name_});
  } else {
    DDX_FloatIn(&dx, InputEditId, value_, {rule_.min, rule_.max, name_});
  }
}

template <class T>
void MFCInputDlg<T>::OnDefault(wxCommandEvent&) {
  value_ = default_;
  // Pushes the default into the box without checking it; checks run when the value is saved on OK.
  UpdateData(false);
}

// These three types match the header's extern declarations; no other T is instantiated here.
template class MFCInputDlg<CString>;
template class MFCInputDlg<float>;
template class MFCInputDlg<int>;

template <class T>
bool RunInputDlg(T value, T def, T* out, const std::wstring& label, const std::wstring& caption,
                 const std::wstring& okText, const std::wstring& cancelText, const std::wstring& defaultText,
                 const InputRule<T>& rule) {
  ASSERT_THROW(out != nullptr, L"In RunInputDlg: no place for the value");
  try {
    std::wstring unit;
    // A text's rule has no unit, so a text's field name is its label alone.
    if constexpr (!std::is_same_v<T, CString>) unit = rule.unit;
    const std::wstring name = InputFieldName(label, unit);
    // The template is written for its checks of every size, then the
    // dialog is built from the same items.
    const InterfWin win(
        InputDlgItems(name, caption, okText, cancelText, defaultText, std::is_same_v<T, CString>));
    win.WinTemplate();
    MFCInputDlg<T> dialog(win.Items(), value, def, rule, name);
    if (dialog.DoModal() != IDOK) return false;
    *out = dialog.value_;
    return true;
  } catch (const std::exception& e) {
    ErrorLog << TimeStamp() + L" Error in RunInputDlg: " + ToWide(e.what()) << std::endl;
    return false;
  }
}

template bool RunInputDlg<CString>(CString, CString, CString*, const std::wstring&, const std::wstring&,
                                   const std::wstring&, const std::wstring&, const std::wstring&,
                                   const InputTextRule&);
template bool RunInputDlg<float>(float, float, float*, const std::wstring&, const std::wstring&,
                                 const std::wstring&, const std::wstring&, const std::wstring&,
                                 const FieldRange<float>&);
template bool RunInputDlg<int>(int, int, int*, const std::wstring&, const std::wstring&, const std::wstring&,
                               const std::wstring&, const std::wstring&, const FieldRange<int>&);

bool RunInputDlg(const std::wstring& value, const std::wstring& def, std::wstring* out, const std::wstring& label,
                 const std::wstring& caption, const std::wstring& okText, const std::wstring& cancelText,
                 const std::wstring& defaultText, const InputTextRule& rule) {
  ASSERT_THROW(out != nullptr, L"In RunInputDlg: no place for the text");
  CString text;
  // On cancel or failure *out keeps its old text.
  if (!RunInputDlg<CString>(ToCString(value), ToCString(def), &text, label, caption, okText, cancelText,
                            defaultText, rule))
    return false;
  *out = ToWString(text);
  return true;
}

std::string CStringToNarrow(const CString& text) { return ToNarrow(ToWString(text)); }

}  // namespace PardeloStravon
