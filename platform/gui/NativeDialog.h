#pragma once
// Ends a modal dialog that the toolkit shows natively (a message box): its
// own EndModal does not reach the native loop.
class wxDialog;

namespace Platform {

// Answers the dialog as its OK (or Cancel) button would; false when the
// dialog has no native window.
bool EndNativeDialog(wxDialog& dialog, bool ok);

// Answers every native dialog on the screen with Cancel, those the toolkit
// opens without a dialog object of its own (the print dialog) included.
void CancelNativeDialogs();

// Gives every native message box on the screen the icon of its kind (error,
// warning, question, information), which the toolkit no longer shows by
// itself.
void ShowNativeMessageBoxIcons();

// Lets every native message box on the screen answer to the letter
// underlined on a button, pressed without Alt, as the system's boxes do.
void AnswerNativeMessageBoxLetters();

}  // namespace Platform
