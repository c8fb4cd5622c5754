/*
 * Builds the toolkit's menu bars from the menu resources and relabels popups and items so that
 * each gets a mnemonic letter no sibling uses. BuildMenuBar turns each top-level resource entry
 * into a popup through the recursive BuildPopup, which also sets status prompts, check styles and
 * shortcut hints. SetMenuItemText gathers the letters already in use, then lets WithMnemonic pick
 * one. FillRecentFiles swaps the recent-file slot for the current history, and RedrawMenu runs the
 * registered observer before refreshing the top window's bar.
 */
#include "document/gui/MenuUi.h"

#include <wx/app.h>
#include <wx/filehistory.h>
#include <wx/frame.h>
#include <wx/menu.h>

#include "document/gui/MenuLabels.h"
#include "document/gui/MenuResources.h"
#include "foundation/core/Assert.h"
#include "platform/gui/CommandIds.h"
#include "platform/gui/MenuShortcutHint.h"
#include "platform/gui/ProgramIds.h"
#include "platform/gui/ResourceIds.h"
#include "platform/gui/StringResources.h"

namespace PardeloStravon {
namespace {

// Both SetMenuItemText overloads cut a longer text to this many characters before choosing its
// letter.
constexpr std::size_t MaxMenuText = 100;

// The prompt is the string resource up to its first newline, or empty when the resource cannot be
// loaded.
std::wstring StatusPrompt(int id) {
  auto text = Platform::LoadStringResource(id);
  if (!text) return L"";
  return text->substr(0, text->find(L'\n'));
}

// Items whose check mark follows a setting.
bool IsSwitch(int id) {
  using namespace Platform;
  // These items get the check style even when their resource entry is not marked checked, so a
  // setting can tick them later.
  for (int s : {ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, ID_EDIT_LOGIN, ID_EDIT_LOGIN_SUP, ID_EDIT_RX,
                ID_EDIT_TROUBLESHOOT_S_COMM, ID_EDIT_DATE_RIGHT_ALIGN, ID_EDIT_GRAPHIC_SPACING,
                ID_EDIT_TIME_INTERVALS_AS_DHMS})
    if (id == s) return true;
  return false;
}

wxMenu* BuildPopup(const std::vector<MenuEntry>& items) {
  auto* menu = new wxMenu;
  for (const MenuEntry& e : items) {
    switch (e.kind) {
      case MenuEntry::separator:
        menu->AppendSeparator();
        break;
      case MenuEntry::popup:
        menu->AppendSubMenu(BuildPopup(e.items), MenuLabel(e.text));
        break;
      case MenuEntry::item:
      case MenuEntry::recentFiles: {
        // Recent-file entries are built like plain items; FillRecentFiles later replaces them with
        // the history.
        wxMenuItem* item = menu->Append(Platform::ToWxId(e.id), MenuLabel(e.text), StatusPrompt(e.id),
                                        e.check || IsSwitch(e.id) ? wxITEM_CHECK : wxITEM_NORMAL);
        if (e.grey) item->Enable(false);
        if (e.check) item->Check(true);
        // The hint is the resource text after its tab, so the text before the tab is passed to
        // MenuLabel.
        Platform::ShowShortcutHint(*item, ShortcutHintOf(e.text));
        break;
      }
    }
  }
  return menu;
}

// The resource text of a popup of a bar with that many popups: the menu of
// no document has three, the document menus five.
std::wstring PopupResourceText(std::size_t popups, unsigned position) {
  // A position out of range, or a bar whose popup count differs from the resource's, gives empty
  // text, and WithMnemonic then falls back to the first free letter or digit.
  const std::vector<MenuEntry>& menu = MenuResource(popups == 3 ? IDR_MAINFRAME : IDR_OPTIONS);
  return position < menu.size() && menu.size() == popups ? menu[position].text : std::wstring();
}

bool IsRecentFileId(int wxId) {
  return wxId >= Platform::ToWxId(Platform::ID_FILE_MRU_FILE1) &&
         wxId <= Platform::ToWxId(Platform::ID_FILE_MRU_FILE16);
}

}  // namespace

wxMenuBar* BuildMenuBar(int menuId) {
  const std::vector<MenuEntry>& popups = MenuResource(menuId);
  if (popups.empty()) return nullptr;
  auto* bar = new wxMenuBar;
  for (const MenuEntry& p : popups) bar->Append(BuildPopup(p.items), MenuLabel(p.text));
  return bar;
}

void FillRecentFiles(wxMenu& menu, const wxFileHistory& history) {
  size_t position = 0;
  bool found = false;
  // The index is not advanced after Destroy, because the next item moves into position i; the
  // first removed position becomes the slot.
  for (size_t i = 0; i < menu.GetMenuItemCount();) {
    wxMenuItem* item = menu.FindItemByPosition(i);
    if (IsRecentFileId(item->GetId())) {
      if (!found) position = i;
      found = true;
      menu.Destroy(item);
    } else {
      ++i;
    }
  }
  // A menu without recent-file items is left unchanged.
  if (!found) return;
  const size_t count = std::min<size_t>(history.GetCount(), 16);
  // With an empty history the slot keeps a single disabled placeholder under the first recent-file
  // id.
  if (count == 0) {
    menu.Insert(position, Platform::ToWxId(Platform::ID_FILE_MRU_FILE1), L"Recent File")->Enable(false);
    return;
  }
  for (size_t i = 0; i < count; ++i) {
    wxString path = history.GetHistoryFile(i);
    // Doubled ampersands show literally, and "&%d" makes the number the mnemonic: "a&b" as the
    // first file becomes "&1 a&&b".
    path.Replace(L"&", L"&&");
    const wxString label = wxString::Format(L"&%d %s", int(i + 1), path);
    menu.Insert(position + i, Platform::ToWxId(Platform::ID_FILE_MRU_FILE1 + int(i)), label);
  }
}

bool SetMenuItemText(wxMenuBar* menu, unsigned position, std::wstring text) {
  if (text.size() > MaxMenuText) text.resize(MaxMenuText);
  if (!menu || position >= menu->GetMenuCount()) return false;
  // Alt and a letter open a popup: its letter is one no other popup and no
  // Alt key of the accelerator table uses, or the key would run the command
  // under an underlined title.
  std::wstring taken;
  // An Alt+F entry with neither Ctrl nor Shift adds 'f', so no popup title gets that letter.
  for (const AccelEntry& e : AcceleratorTable())
    if (e.alt && !e.ctrl && !e.shift && e.key >= 'A' && e.key <= 'Z') taken += static_cast<wchar_t>(e.key - 'A' + 'a');
  for (unsigned i = 0; i < menu->GetMenuCount(); ++i)
    if (i != position)
      if (const wchar_t letter = MnemonicOf(menu->GetMenuLabel(i).ToStdWstring())) taken += letter;
  menu->SetMenuLabel(position, WithMnemonic(text, PopupResourceText(menu->GetMenuCount(), position), taken));
  return true;
}

bool SetMenuItemText(wxMenu* menu, unsigned position, std::wstring text) {
  if (text.size() > MaxMenuText) text.resize(MaxMenuText);
  if (!menu || position >= menu->GetMenuItemCount()) return false;
  std::wstring taken;
  for (unsigned i = 0; i < menu->GetMenuItemCount(); ++i)
    if (i != position)
      if (const wchar_t letter = MnemonicOf(menu->FindItemByPosition(i)->GetItemLabel().ToStdWstring()))
        taken += letter;
  wxMenuItem* item = menu->FindItemByPosition(position);
  std::wstring resource;
  // FromWxId throws for ids that map to no command; the resource text then stays empty.
  try {
    resource = ResourceMenuText(Platform::FromWxId(item->GetId()));
  } catch (const Platform::UnmappedId&) {
    // A popup inside a popup has no command of its own.
  }
  item->SetItemLabel(WithMnemonic(text, resource, taken));
  return true;
}

std::function<void()>& MenuRedrawObserver() {
  static std::function<void()> observer;
  return observer;
}

void RedrawMenu() {
  wxWindow* pMain = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
  ASSERT_THROW(pMain, L"!pMain");
  // The observer runs before the bar is refreshed; the assertion throws when the application has
  // no top window.
  if (MenuRedrawObserver()) MenuRedrawObserver()();
  if (auto* frame = dynamic_cast<wxFrame*>(pMain))
    if (wxMenuBar* bar = frame->GetMenuBar()) bar->Refresh();
}

}  // namespace PardeloStravon
