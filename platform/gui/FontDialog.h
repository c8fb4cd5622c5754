#pragma once
// The font dialog of the font commands: face, style, size, underline,
// strike-out and text colour, with OK and Cancel and fixed labels. The
// toolkit's own font dialog here offers neither colour nor underline nor
// strike-out.
#include <wx/dialog.h>

#include "platform/ColorRef.h"
#include "platform/LogFont.h"

class wxCheckBox;
class wxChoice;
class wxColourPickerCtrl;
class wxSpinCtrl;

namespace Platform {

class FontDialog : public wxDialog {
 public:
  FontDialog(wxWindow* owner, const LOGFONTW& font, COLORREF colour);

  // The record it was given with what the user changed in it: a control
  // left as it was shown changes nothing, so OK without a change gives the
  // very record back, a face this platform lacks (shown with the nearest
  // one it has) included.
  LOGFONTW Font() const;
  COLORREF Colour() const;

  wxChoice* face_;
  wxChoice* style_;
  wxSpinCtrl* size_;
  wxCheckBox* underline_;
  wxCheckBox* strikeOut_;
  wxColourPickerCtrl* colour_;

 private:
  LOGFONTW base_;
  COLORREF baseColour_;
  // What the controls showed when the dialog opened.
  int shownFace_;
  int shownStyle_;
  int shownSize_;
  wxColour shownColour_;
};

// Runs the dialog; on OK stores the font and colour and returns true (both
// as they were when nothing was changed).
bool ChooseFont(wxWindow* owner, LOGFONTW* font, COLORREF* colour);

}  // namespace Platform
