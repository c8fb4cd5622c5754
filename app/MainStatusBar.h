#pragma once
// The main frame's status bar: the message pane and the three key
// indicators. Prompts of menu items and toolbar buttons are shown in the
// current language; the indicators show their texts only while their lock
// is on, as the framework's key indicators do. While a network blackout
// stands, the message pane names it instead of the ready text, so it is
// seen whatever view is in front.
#include <wx/statusbr.h>

#include <functional>
#include <string>

namespace PardeloStravon {

// The text pane 0 shows for a prompt: the translation of a known prompt,
// any other text as it is, the ready text for none.
std::wstring TranslatePrompt(const std::wstring& prompt);

class MainStatusBar : public wxStatusBar {
 public:
  // Whether Caps Lock (0), Num Lock (1) or Scroll Lock (2) is on.
  using LockQuery = std::function<bool(int lock)>;

  explicit MainStatusBar(wxWindow* parent);

  // Pane 0 and the three indicator texts, each redrawn at once.
  void SetTexts(const std::wstring& ready, const std::wstring& caps, const std::wstring& num,
                const std::wstring& scroll);
  void ShowPrompt(const std::wstring& prompt);
  // The raised blackout's text, or empty once it cleared; the pane shows
  // it whenever no prompt is shown.
  void ShowBlackout(const std::wstring& text);
  // Shows or hides each indicator after its lock.
  void UpdateIndicators();
  void SetLockQuery(LockQuery query) { lockQuery_ = std::move(query); }
  std::wstring PaneText(int pane) const { return GetStatusText(pane).ToStdWstring(); }

 private:
  void ShowMessage();

  std::wstring indicators_[3];
  std::wstring ready_;
  std::wstring prompt_;  // the translated prompt shown, empty for none
  std::wstring blackout_;
  LockQuery lockQuery_;
};

// The keyboard's own lock states.
bool KeyboardLockOn(int lock);

}  // namespace PardeloStravon
