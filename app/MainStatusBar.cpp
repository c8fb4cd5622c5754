/*
 * Manages the main frame's four status panes. Pane 0 shows the prompt if there is one, else the
 * blackout text, else the ready text. Panes 1 to 3 show the lock indicators, with widths taken
 * from their texts. SetTexts sets the language's texts, and UpdateIndicators is meant to be called
 * again and again to follow the keys.
 */
#include "app/MainStatusBar.h"

#include <wx/utils.h>

#include "foundation/catalogue/Dictionary.h"
#include "foundation/catalogue/Tokens.h"
#include "foundation/gui/StringTable.h"

namespace PardeloStravon {

std::wstring TranslatePrompt(const std::wstring& prompt) {
  if (prompt.empty()) return DictText(CTW_STB_READY);
  // The first member of the pair says whether the prompt is a known token; the second is its index
  // in the dictionary.
  const auto found = FindStringTableToken(CString(prompt));
  return found.first ? DictTextAt(found.second) : prompt;
}

bool KeyboardLockOn(int lock) {
  static const wxKeyCode keys[3] = {WXK_CAPITAL, WXK_NUMLOCK, WXK_SCROLL};
  // A lock number outside 0 to 2 gives false without asking the keyboard.
  return lock >= 0 && lock < 3 && wxGetKeyState(keys[lock]);
}

MainStatusBar::MainStatusBar(wxWindow* parent) : wxStatusBar(parent, wxID_ANY), lockQuery_(KeyboardLockOn) {
  SetFieldsCount(4);
}

void MainStatusBar::SetTexts(const std::wstring& ready, const std::wstring& caps, const std::wstring& num,
                             const std::wstring& scroll) {
  indicators_[0] = caps;
  indicators_[1] = num;
  indicators_[2] = scroll;
  int widths[4] = {-1, 0, 0, 0};
  // Each indicator pane is its text's width plus 16 pixels, and an empty text is measured as "XX"
  // so the pane keeps a width; the -1 of pane 0 gives it the rest.
  for (int i = 0; i < 3; ++i) widths[i + 1] = GetTextExtent(indicators_[i].empty() ? L"XX" : indicators_[i]).x + 16;
  SetStatusWidths(4, widths);
  ready_ = ready;
  // The old prompt is dropped so the new ready text shows at once.
  prompt_.clear();
  ShowMessage();
  UpdateIndicators();
  Update();
}

void MainStatusBar::ShowPrompt(const std::wstring& prompt) {
  prompt_ = prompt.empty() ? std::wstring() : TranslatePrompt(prompt);
  // The ready text in the language of the moment, as the prompts are.
  if (prompt.empty()) ready_ = TranslatePrompt(prompt);
  ShowMessage();
  Update();
}

void MainStatusBar::ShowBlackout(const std::wstring& text) {
  if (text == blackout_) return;
  blackout_ = text;
  ShowMessage();
}

void MainStatusBar::ShowMessage() {
  const std::wstring& text = !prompt_.empty() ? prompt_ : !blackout_.empty() ? blackout_ : ready_;
  // Text is set only when it differs, so repeated calls do not redraw the pane each time.
  if (GetStatusText(0).ToStdWstring() != text) SetStatusText(text, 0);
}

void MainStatusBar::UpdateIndicators() {
  for (int i = 0; i < 3; ++i) {
    // With no lock query set, every indicator pane stays blank.
    const wxString text = lockQuery_ && lockQuery_(i) ? wxString(indicators_[i]) : wxString();
    if (GetStatusText(i + 1) != text) SetStatusText(text, i + 1);
  }
}

}  // namespace PardeloStravon
