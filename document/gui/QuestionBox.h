#pragma once
// The program's own message boxes: the buttons in the user's language, the
// icon of the box's kind, and a plain underlined letter answering.
#include <string>

class wxWindow;

namespace PardeloStravon {

// Shows the box modally; the answer as the toolkit's wxMessageBox gives it
// (wxYES, wxNO, wxOK, wxCANCEL). Before the tables are loaded the buttons
// keep the toolkit's own texts.
int ShowQuestionBox(wxWindow* parent, const std::wstring& text, const std::wstring& caption, long style);

}  // namespace PardeloStravon
