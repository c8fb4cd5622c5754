/*
 * Builds the from/to dialog from item descriptions and exchanges a span and a follow flag with it.
 * The span opens ending now and starting seven calendar days earlier. OnInitDialog first pushes
 * the members into the controls, then sets the dictionary texts. The follow box decides whether
 * the note under it shows. PickFromTo runs the dialog modally and copies the members out only on
 * OK.
 */
#include "views/dialogs/FromToPick.h"

#include <wx/checkbox.h>
#include <wx/stattext.h>

#include "foundation/catalogue/Dictionary.h"
#include "foundation/catalogue/Tokens.h"
#include "foundation/core/Assert.h"
#include "foundation/core/Clock.h"
#include "foundation/core/DateTime.h"
#include "foundation/gui/DataExchange.h"
#include "foundation/gui/DialogControls.h"
#include "foundation/gui/FieldExchange.h"
#include "foundation/gui/Prompts.h"
#include "platform/gui/CommandIds.h"
#include "platform/gui/ResourceIds.h"
#include "platform/gui/WindowStyles.h"
#include "views/dialogs/ResourceItems.h"

namespace PardeloStravon {
namespace {

using Platform::IDCANCEL;
using Platform::IDOK;

// These ids are shared by the item list, the exchange and the text setting, so each must match in
// all three.
constexpr int FromId = 1301;
constexpr int ToId = 1302;
constexpr int FromLabelId = 32843;
constexpr int ToLabelId = 32844;
constexpr int FollowId = 32850;

}  // namespace

std::vector<InterfItem> FromToPickItems() {
  return {
      ResourceFrame(L"From ... to ...", 186, 105),
      DefaultButton(IDOK, L"OK", 129, 7, 50, 16),
      PushButton(IDCANCEL, L"Cancel", 129, 26, 50, 16),
      BorderEdit(FromId, 35, 8, 83, 12, Platform::ES_RIGHT),
      GroupLabel(FromLabelId, L"From", 9, 9, 17, 8),
      BorderEdit(ToId, 35, 29, 83, 12, Platform::ES_RIGHT),
      GroupLabel(ToLabelId, L"To", 9, 30, 10, 8),
      LeftTextCheckBox(FollowId, L"Periodic plot update", 9, 49, 169, 8),
      GroupLabel(FollowNoteId, L"", 9, 62, 169, 36),
  };
}

std::time_t DaysBefore(std::time_t t, int days) {
  LocalDateTime dt = ToOleDateTime(t);
  // Calendar arithmetic on the date alone, through a UTC day count.
  std::tm day{};
  day.tm_year = dt.year - 1900;
  day.tm_mon = dt.month - 1;
  // The day may go to zero or below, and timegm carries it into the month before. For example, 3
  // March minus 7 gives tm_mday -4, which becomes 24 February in a 28-day year.
  day.tm_mday = dt.day - days;
  // Noon keeps the UTC round trip well inside the day, so gmtime_r gives back the intended date.
  day.tm_hour = 12;
  const std::time_t noon = timegm(&day);
  gmtime_r(&noon, &day);
  // Only the date fields are replaced; dt keeps its hour, minute and second, which is what keeps
  // the clock time.
  dt.year = day.tm_year + 1900;
  dt.month = day.tm_mon + 1;
  dt.day = day.tm_mday;
  return OleDateTimeToTime(dt);
}

FromToPick::FromToPick(wxWindow* parent, bool liveGraphOn)
    : ItemDialog(parent, FromToPickItems()), from_(DaysBefore(Now(), 7)), to_(Now()), liveGraphOn_(liveGraphOn) {
  Bind(wxEVT_INIT_DIALOG, &FromToPick::OnInitDialog, this);
  Bind(wxEVT_CHECKBOX, &FromToPick::OnFollow, this, Platform::ToWxId(FollowId));
}

// A start after the end would give a graph that cannot be drawn.
void FromToPick::DoDataExchange(DataExchange& dx) {
  DDX_TimeTFor(&dx, FromId, from_, FieldName(DictText(CTW_ID_FROM)));
  DDX_TimeTFor(&dx, ToId, to_, FieldName(DictText(CTW_ID_TO)));
  // Checked only when saving and after both fields are read; the prompt puts the focus on the To
  // field.
  if (dx.IsSaving() && from_ > to_) dx.Fail(ToId, PromptText(CTW_PR_End_Before_Start));
  DDX_Bool(&dx, FollowId, follow_);
}

void FromToPick::OnInitDialog(wxInitDialogEvent&) {
  // The members go into the controls before the labels get their dictionary texts and before the
  // note is judged.
  TransferDataToWindow();
  SetTitle(DictText(CTW_ID_FROM_TO));
  EditSetText(this, IDOK, DictText(CTW_OK));
  EditSetText(this, IDCANCEL, DictText(CTW_Cancel));
  EditSetText(this, FromLabelId, DictText(CTW_ID_FROM));
  EditSetText(this, ToLabelId, DictText(CTW_ID_TO));
  EditSetText(this, FollowId, DictText(CTW_ID_INSTR_EDIT_RV_ACTIVE));
  ShowFollowNote();
}

void FromToPick::OnFollow(wxCommandEvent& event) {
  // Skip lets the click go on to any other handler as well.
  event.Skip();
  ShowFollowNote();
}

void FromToPick::ShowFollowNote() {
  auto* note = dynamic_cast<wxStaticText*>(FindWindow(Platform::ToWxId(FollowNoteId)));
  if (note == nullptr) return;
  // Reads the box as it stands now, not follow_, which changes only at the exchange.
  const bool show = !liveGraphOn_ && ButtonGetCheck(this, FollowId);
  // Set only when shown: the dialog keeps its size for a text it may never
  // need, and the text wraps within the room the box leaves below it.
  note->SetLabel(show ? DictText(CTW_FROM_TO_Live_Off) : std::wstring());
  // Wraps at the label's width from the template, so a long text grows downward inside the room
  // the box leaves.
  if (show) note->Wrap(note->GetSize().GetWidth());
  note->Show(show);
}

bool PickFromTo(std::time_t* from, std::time_t* to, bool* follow, bool liveGraphOn) {
  // Throws when any of the three places is null, before the dialog is made.
  ASSERT_THROW(from != nullptr && to != nullptr && follow != nullptr, L"In PickFromTo: no place for the span");
  FromToPick dialog(nullptr, liveGraphOn);
  // On Cancel the three outputs are left as they were.
  if (dialog.DoModal() != IDOK) return false;
  *from = dialog.from_;
  *to = dialog.to_;
  *follow = dialog.follow_;
  return true;
}

}  // namespace PardeloStravon
