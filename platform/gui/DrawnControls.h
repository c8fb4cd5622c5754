#pragma once
// Controls the user can never change, drawn as the toolkit draws a disabled
// compact control (CompactControls.h) instead of made: a table of thousands
// of cells opens faster with half of them painted by the window they stand
// on. Called from that window's paint handler.
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxDC;
class wxWindow;

namespace Platform {

// A disabled check box's box in the cell, where a compact check box of the
// cell's size shows it: 0 clear, 1 ticked, 2 indeterminate.
void DrawDisabledCheck(wxWindow& on, wxDC& dc, const wxRect& cell, int state);

// A disabled one-line edit without a frame showing the text, cut at the
// cell's edges as the edit cuts it.
void DrawDisabledEdit(wxWindow& on, wxDC& dc, const wxRect& cell, const wxString& text);

// The width in pixels the text takes in such an edit.
int DisabledEditTextWidth(const wxWindow& on, const wxString& text);

}  // namespace Platform
