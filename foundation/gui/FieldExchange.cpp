/*
 * Exchanges dialog edit fields with members and checks what was typed on the way in. Number fields
 * go through one template that parses the text with a read rule and compares it with the field's
 * range. The date-time, due-time and length-limited text exchanges each check their own condition
 * and name the field in their prompt. The prompts are filled from dictionary tokens, so they
 * follow the current language, and FieldName turns a label into the name those prompts use.
 */
#include "foundation/gui/FieldExchange.h"

#include "foundation/core/DateTime.h"
#include "foundation/gui/DataExchange.h"
#include "foundation/gui/DateTimeText.h"
#include "foundation/gui/DialogControls.h"
#include "foundation/gui/DialogNumbers.h"
#include "foundation/gui/Prompts.h"

namespace PardeloStravon {
namespace {

// Shows the member, or reads the field through the rule: a text the rule
// refuses, or a value outside the range, fails with the prompt.
template <class T, class Read, class Show>
void ExchangeIn(DataExchange* pDX, int id, T& value, const FieldRange<T>& field, Read read, Show show,
                const std::wstring& prompt) {
  pDX->PrepareEditCtrl(id);
  if (!pDX->IsSaving()) return EditSetText(pDX->Dialog(), id, show(value));
  const auto typed = read(EditGetText(pDX->Dialog(), id));
  // A text the rule cannot read and a value outside [min, max] get the same prompt; both bounds
  // count as inside the range.
  if (!typed || *typed < field.min || *typed > field.max) pDX->Fail(id, prompt);
  value = *typed;
}

}  // namespace

std::wstring IntRangePrompt(const FieldRange<int>& field) {
  return PromptText(CTW_PR_Integer_Between_For, {ShowDialogInt(field.min), ShowDialogInt(field.max), field.name});
}

std::wstring FloatRangePrompt(const FieldRange<float>& field) {
  return PromptText(CTW_PR_Number_Between_For, {ShowDialogFloat(field.min), ShowDialogFloat(field.max), field.name});
}

std::wstring DateTimePrompt(const std::wstring& name) {
  // A fixed sample moment written through DateTimeToText, so the example in the prompt takes that
  // function's form.
  return PromptText(CTW_PR_Date_Time_For, {name, DateTimeToText(LocalDateTime{2007, 5, 1, 17, 20, 0})});
}

std::wstring TextLengthPrompt(std::size_t maxChars, const std::wstring& name) {
  return PromptText(CTW_PR_Text_At_Most_For, {std::to_wstring(maxChars), name});
}

std::wstring TextEmptyPrompt(const std::wstring& name) { return PromptText(CTW_PR_Text_Empty_For, {name}); }

void DDX_IntIn(DataExchange* pDX, int id, int& value, const FieldRange<int>& field) {
  ExchangeIn(pDX, id, value, field, ReadDialogInt, ShowDialogInt, IntRangePrompt(field));
}

void DDX_FloatIn(DataExchange* pDX, int id, float& value, const FieldRange<float>& field) {
  ExchangeIn(pDX, id, value, field, ReadDialogFloat, ShowDialogFloat, FloatRangePrompt(field));
}

void DDX_TimeTFor(DataExchange* pDX, int id, std::time_t& value, const std::wstring& name) {
  if (!pDX->IsSaving()) return DDX_TimeT(pDX, id, value);
  const std::optional<LocalDateTime> dt = TextToDateTime(EditGetText(pDX->Dialog(), id));
  if (!dt) pDX->Fail(id, DateTimePrompt(name));
  value = OleDateTimeToTime(*dt);
}

bool IsBlank(const std::wstring& text) { return text.find_first_not_of(L" \t") == std::wstring::npos; }

void DDX_DueTimeFor(DataExchange* pDX, int id, std::time_t& value, const std::wstring& name) {
  // Zero means never set: it shows as an empty field, and a blank field saves back as 0. Every
  // other case is an ordinary local date and time.
  if (!pDX->IsSaving() && value == 0) return EditSetText(pDX->Dialog(), id, L"");
  if (pDX->IsSaving() && IsBlank(EditGetText(pDX->Dialog(), id))) {
    value = 0;
    return;
  }
  DDX_TimeTFor(pDX, id, value, name);
}

void DDX_WStringMax(DataExchange* pDX, int id, std::wstring& value, std::size_t maxChars, const std::wstring& name,
                    bool notEmpty) {
  if (!pDX->IsSaving()) return DDX_WString(pDX, id, value);
  std::wstring typed = EditGetText(pDX->Dialog(), id);
  // Length counts wchar_t units and is checked first, so a text that is both too long and blank
  // gets the length prompt.
  if (typed.size() > maxChars) pDX->Fail(id, TextLengthPrompt(maxChars, name));
  if (notEmpty && IsBlank(typed)) pDX->Fail(id, TextEmptyPrompt(name));
  value = std::move(typed);
}

std::wstring FieldName(const std::wstring& label) {
  std::wstring name = label;
  // Each ending is cut at most once, in this order, before trimming: "Name:" gives "Name", but
  // "Name: ..." loses only "..." and is trimmed to "Name:".
  for (const std::wstring end : {L"...", L"\u2026", L":"})
    if (name.size() >= end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0)
      name.erase(name.size() - end.size());
  const auto first = name.find_first_not_of(L" \t");
  if (first == std::wstring::npos) return L"";
  return name.substr(first, name.find_last_not_of(L" \t") - first + 1);
}

}  // namespace PardeloStravon
