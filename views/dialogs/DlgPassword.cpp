/*
 * Builds the one-field password dialog from a fixed item template. OnInitDialog fills the edit
 * from pass_ and sets the title and the dictionary's texts. On OK, DoDataExchange reads the edit
 * into pass_ and fails the exchange unless the answer equals the stored password exactly.
 */
#include "views/dialogs/DlgPassword.h"

#include <utility>

#include "foundation/catalogue/Dictionary.h"
#include "foundation/catalogue/Tokens.h"
#include "foundation/core/FrameworkAdapters.h"
#include "foundation/gui/DataExchange.h"
#include "foundation/gui/DialogControls.h"
#include "foundation/gui/Prompts.h"
#include "platform/gui/ResourceIds.h"
#include "platform/gui/WindowStyles.h"
#include "views/dialogs/ResourceItems.h"

namespace PardeloStravon {
namespace {

using Platform::IDCANCEL;
using Platform::IDOK;

constexpr int PassId = 1216;
constexpr int LabelId = 32845;

}  // namespace

std::vector<InterfItem> DlgPasswordItems() {
  return {
      ResourceFrame(L"", 187, 45),
      GroupLabel(LabelId, L"Password:", 7, 7, 40, 11),
      BorderEdit(PassId, 53, 7, 44, 12, Platform::ES_PASSWORD),
      DefaultButton(IDOK, L"OK", 130, 7, 50, 14),
      PushButton(IDCANCEL, L"Cancel", 130, 24, 50, 14),
  };
}

DlgPassword::DlgPassword(wxWindow* parent, std::wstring stored, std::wstring title)
    : ItemDialog(parent, DlgPasswordItems()), stored_(std::move(stored)), title_(std::move(title)) {
  Bind(wxEVT_INIT_DIALOG, &DlgPassword::OnInitDialog, this);
}

void DlgPassword::DoDataExchange(DataExchange& dx) {
  DDX_Text(&dx, PassId, pass_);
  // Loading, or a matching answer, ends the exchange with no prompt; the comparison is exact, so
  // case and spaces count.
  if (!dx.IsSaving() || ToWString(pass_) == stored_) return;
  // A password field is not read back by the user: it is typed again whole.
  EditSetText(this, PassId, L"");
  dx.Fail(PassId, PromptText(CTW_PR_Wrong_Password));
}

void DlgPassword::OnInitDialog(wxInitDialogEvent&) {
  TransferDataToWindow();
  // An empty title falls back to the dictionary's word for password, the same text the label
  // shows.
  SetTitle(title_.empty() ? DictText(CTW_ID_PASSWORD) : title_);
  EditSetText(this, IDOK, DictText(CTW_OK));
  EditSetText(this, IDCANCEL, DictText(CTW_Cancel));
  EditSetText(this, LabelId, DictText(CTW_ID_PASSWORD));
}

}  // namespace PardeloStravon
