/*
 * Checks a settings row's text before it is sent or saved. A locked or untouched row is read as it
 * always was. A typed row must hold one whole value inside its range, read as a duration when
 * durations are shown and the range is a delay-3 range. A refused row gets a prompt that names the
 * range and label. If turning commas into points would have made the text valid, the prompt
 * instead asks for a decimal point. RefuseTypedSetting shows the message on the row's control by
 * failing a data exchange.
 */
#include "views/form/TypedSettingsCheck.h"

#include <cwctype>
#include <optional>

#include "foundation/core/Duration.h"
#include "foundation/core/TextConv.h"
#include "foundation/gui/DataExchange.h"
#include "foundation/gui/Prompts.h"
#include "foundation/values/ValueRange.h"
#include "foundation/values/ValueText.h"
#include "views/dialogs/DurationExchange.h"

namespace PardeloStravon {
namespace {

bool Blank(const std::wstring& text) {
  for (wchar_t c : text)
    if (!std::iswspace(static_cast<wint_t>(c))) return false;
  return true;
}

bool ShownAsDuration(const TypedSetting& row) {
  return row.asDuration && IsDelay3Range(*row.range);
}

// Exactly one value of the type, read as the row shows it; nothing else.
bool ReadWhole(const TypedSetting& row, const std::wstring& text, boost::any& value) {
  // Blank text is refused, never read as zero.
  if (Blank(text)) return false;
  if (!ShownAsDuration(row)) return TextToWholeValue(*row.range, text, value);
  // Over the maximum is refused, not read as the maximum.
  const std::optional<long> seconds = TypedDuration(text);
  return seconds && TextToWholeValue(*row.range, ToWStr(*seconds), value);
}

}  // namespace

TypedSettingResult CheckTypedSetting(const TypedSetting& row, const std::wstring& shown,
                                     const std::wstring& typed, const boost::any& stored) {
  TypedSettingResult result;
  result.value = stored;
  // Exact equality with the text last shown is what marks a row as untouched.
  if (!row.editable || typed == shown) {
    // Not the user's text: read as it always was.
    TextToValueFmt(*row.range, typed, result.value, row.asDuration);
    result.accepted = true;
    return result;
  }
  // Starts from the stored value, so the value's type is kept for the read.
  boost::any read = stored;
  if (ReadWhole(row, typed, read) && ValueInRange(*row.range, read)) {
    result.accepted = true;
    result.value = read;
    return result;
  }
  result.message = TypedSettingPrompt(row);
  // A decimal comma, as Italian writes it: the prompt says a point is wanted.
  std::wstring pointed = typed;
  // Every comma becomes a point, so "1,5" becomes "1.5".
  for (wchar_t& c : pointed)
    if (c == L',') c = L'.';
  // Only when the replacement changed something and the result would be accepted; the value itself
  // is still refused.
  if (pointed != typed && ReadWhole(row, pointed, read) && ValueInRange(*row.range, read)) {
    const RTTRange& range = *row.range;
    result.message = PromptText(CTW_PR_Decimal_Point_For, {ValueToTextFmt(range, range.Min(), row.asDuration),
                                                           ValueToTextFmt(range, range.Max(), row.asDuration),
                                                           row.label, pointed});
  }
  return result;
}

std::wstring TypedSettingPrompt(const TypedSetting& row) {
  const RTTRange& range = *row.range;
  const std::wstring min = ValueToTextFmt(range, range.Min(), row.asDuration);
  const std::wstring max = ValueToTextFmt(range, range.Max(), row.asDuration);
  return PromptText(ShownAsDuration(row) ? CTW_PR_Duration_Between_For : CTW_PR_Value_Between_For,
                    {min, max, row.label});
}

void RefuseTypedSetting(wxWindow* form, int controlId, const std::wstring& message) {
  UpdateData(form, true, [&](DataExchange& dx) { dx.Fail(controlId, message); });
}

}  // namespace PardeloStravon
