/*
 * Builds the change-password dialog from a fixed item template and checks its answer. The
 * constructor hands the items to ItemDialog and binds the init event. OnInitDialog then fills the
 * three edits and puts the dictionary's texts in place of the template's. On OK, DoDataExchange
 * reads the edits back and runs its checks in a fixed order, each of which ends the exchange
 * through Refuse, so only the first failing check is reported.
 */
#include "views/dialogs/DlgNewPass.h"

#include <utility>

#include "foundation/catalogue/Dictionary.h"
#include "foundation/catalogue/Tokens.h"
#include "foundation/core/FrameworkAdapters.h"
#include "foundation/core/TextLimits.h"
#include "foundation/gui/DataExchange.h"
#include "foundation/gui/DialogControls.h"
#include "foundation/gui/FieldExchange.h"
#include "foundation/gui/Prompts.h"
#include "platform/gui/ResourceIds.h"
#include "platform/gui/WindowStyles.h"
#include "views/dialogs/ResourceItems.h"

namespace PardeloStravon {
namespace {

using Platform::IDCANCEL;
using Platform::IDOK;

constexpr int OldId = 1213;
constexpr int NewId = 1214;
constexpr int ConfirmId = 1215;
constexpr int OldLabelId = 32846;
constexpr int NewLabelId = 32847;
constexpr int ConfirmLabelId = 32848;

}  // namespace

// The frame's caption is empty here because OnInitDialog sets the title given to the constructor.
std::vector<InterfItem> DlgNewPassItems() {
  using Platform::ES_PASSWORD;
  return {
      ResourceFrame(L"", 245, 65),
      GroupLabel(OldLabelId, L"Old password:", 7, 7, 96, 9),
      GroupLabel(NewLabelId, L"New password:", 7, 27, 96, 10),
      GroupLabel(ConfirmLabelId, L"Confirm new password:", 7, 47, 96, 9),
      BorderEdit(OldId, 105, 7, 44, 12, ES_PASSWORD),
      BorderEdit(NewId, 105, 27, 44, 12, ES_PASSWORD),
      BorderEdit(ConfirmId, 105, 47, 44, 12, ES_PASSWORD),
      DefaultButton(IDOK, L"OK", 174, 7, 50, 14),
      PushButton(IDCANCEL, L"Cancel", 174, 24, 50, 14),
  };
}

DlgNewPass::DlgNewPass(wxWindow* parent, std::wstring stored, std::wstring title)
    : ItemDialog(parent, DlgNewPassItems()), stored_(std::move(stored)), title_(std::move(title)) {
  Bind(wxEVT_INIT_DIALOG, &DlgNewPass::OnInitDialog, this);
}

void DlgNewPass::DoDataExchange(DataExchange& dx) {
  DDX_Text(&dx, OldId, old_);
  DDX_Text(&dx, NewId, new_);
  DDX_Text(&dx, ConfirmId, confirm_);
  // Loading ends here, because the checks judge only what the user typed.
  if (!dx.IsSaving()) return;
  // The length is counted in wide characters, and only on the new password: a longer confirmation
  // differs and fails below.
  if (ToWString(new_).size() > MaxPasswordLength)
    Refuse(dx, {NewId, ConfirmId},
           TextLengthPrompt(MaxPasswordLength, FieldName(DictText(CTW_ID_NEW_PASSWORD))));
  // This is checked before the confirmation, so a wrong old password is reported even when the new
  // ones also differ.
  if (ToWString(old_) != stored_) Refuse(dx, {OldId}, PromptText(CTW_PR_Wrong_Old_Password));
  if (new_ != confirm_) Refuse(dx, {NewId, ConfirmId}, PromptText(CTW_PR_Confirm_Differs));
}

// A password field is not read back by the user: what was typed wrong is
// typed again whole.
void DlgNewPass::Refuse(DataExchange& dx, std::initializer_list<int> cleared, const std::wstring& prompt) {
  for (int id : cleared) EditSetText(this, id, L"");
  // The list must not be empty, because its first id is the field the failure names, such as NewId
  // for {NewId, ConfirmId}.
  dx.Fail(*cleared.begin(), prompt);
}

void DlgNewPass::OnInitDialog(wxInitDialogEvent&) {
  TransferDataToWindow();
  SetTitle(title_);
  // The controls are found by id, so these ids must match the template's.
  EditSetText(this, IDOK, DictText(CTW_OK));
  EditSetText(this, IDCANCEL, DictText(CTW_Cancel));
  EditSetText(this, OldLabelId, DictText(CTW_ID_OLD_PASSWORD));
  EditSetText(this, NewLabelId, DictText(CTW_ID_NEW_PASSWORD));
  EditSetText(this, ConfirmLabelId, DictText(CTW_ID_CONFIRM_PASSWORD));
}

}  // namespace PardeloStravon
