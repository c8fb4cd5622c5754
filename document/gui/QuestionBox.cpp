#include "document/gui/QuestionBox.h"

#include <wx/app.h>
#include <wx/msgdlg.h>

#include "foundation/catalogue/Dictionary.h"
#include "foundation/catalogue/Tokens.h"
#include "platform/gui/NativeDialog.h"

namespace PardeloStravon {
namespace {

// The dictionary's text, or null before the tables are loaded.
const std::wstring* TextOf(const std::wstring& token) {
  const auto [found, position] = FindTokenPos(token);
  if (!found) return nullptr;
  try {
    return &DictTextAt(position);
  } catch (const std::out_of_range&) {
    return nullptr;
  }
}

// A button whose text marks no letter answers to its first, as the
// toolkit's own OK and Cancel did.
wxString Underlined(const std::wstring& text) {
  return text.find(L'&') == std::wstring::npos ? wxString(L"&" + text) : wxString(text);
}

void LabelButtons(wxMessageDialog& box, long style) {
  const std::wstring* yes = TextOf(CTW_Yes);
  const std::wstring* no = TextOf(CTW_No);
  const std::wstring* ok = TextOf(CTW_OK);
  const std::wstring* cancel = TextOf(CTW_Cancel);
  if (!yes || !no || !ok || !cancel) return;
  if (style & wxYES_NO) {
    if (style & wxCANCEL)
      box.SetYesNoCancelLabels(Underlined(*yes), Underlined(*no), Underlined(*cancel));
    else
      box.SetYesNoLabels(Underlined(*yes), Underlined(*no));
  } else if (style & wxCANCEL) {
    box.SetOKCancelLabels(Underlined(*ok), Underlined(*cancel));
  } else {
    box.SetOKLabel(Underlined(*ok));
  }
}

}  // namespace

int ShowQuestionBox(wxWindow* parent, const std::wstring& text, const std::wstring& caption, long style) {
  // A box that names no icon gets the framework's own: a question for Yes
  // and No, else the warning.
  if ((style & wxICON_MASK) == 0) style |= (style & wxYES_NO) ? wxICON_QUESTION : wxICON_WARNING;
  wxMessageDialog box(parent, text, caption, style);
  LabelButtons(box, style);
  // The toolkit shows no icon by itself and takes letters only with Alt:
  // both are added once the box is up.
  if (wxTheApp) wxTheApp->CallAfter([] {
    Platform::ShowNativeMessageBoxIcons();
    Platform::AnswerNativeMessageBoxLetters();
  });
  switch (box.ShowModal()) {
    case wxID_YES: return wxYES;
    case wxID_NO: return wxNO;
    case wxID_OK: return wxOK;
    default: return wxCANCEL;
  }
}

}  // namespace PardeloStravon
