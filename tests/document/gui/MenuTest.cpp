// The menus as the user sees them: counts and places, the texts of every
// item in each language when its popup opens, the check marks, the cut of
// long texts, the menu of no document, and the keys of table 128.
#include <gtest/gtest.h>

#include <wx/menu.h>

#include <map>

#include "app/MainFrame.h"
#include "document/QziDocIGph.h"
#include "document/QziDocIStd.h"
#include "document/gui/ChildFrm.h"
#include "document/gui/DocCommands.h"
#include "document/gui/MainFrameBase.h"
#include "document/gui/MenuLabels.h"
#include "document/gui/MenuResources.h"
#include "document/gui/MenuUi.h"
#include "foundation/catalogue/Dictionary.h"
#include "foundation/catalogue/Tokens.h"
#include "network/nodes/InstrNetOpt.h"
#include "platform/gui/CommandIds.h"
#include "platform/gui/ProgramIds.h"
#include "platform/gui/ResourceIds.h"
#include "tests/document/gui/FrameworkFixture.h"
#include "tests/support/GuiTest.h"

namespace {

using namespace PardeloStravon;
using namespace Platform;
using TestSupport::PumpEvents;

// Visits only leaf items, depth first in position order: a submenu entry is never passed to f
// itself, its children are visited instead, and separators are skipped.
void ForEachItem(wxMenu* menu, const std::function<void(wxMenuItem*)>& f) {
  for (size_t i = 0; i < menu->GetMenuItemCount(); ++i) {
    wxMenuItem* item = menu->FindItemByPosition(i);
    if (item->IsSubMenu()) ForEachItem(item->GetSubMenu(), f);
    else if (!item->IsSeparator()) f(item);
  }
}

// Each case pairs a menu resource with its expected number of popups. The five-popup bars are
// document menus and share one Edit popup of 22 entries. Position 14 of that popup is a submenu of
// 12 items.
TEST(MenuResources, CountsAndPlacesOfThePopups) {
  struct Case {
    int id;
    size_t popups;
  };
  for (const Case& c : {Case{IDR_MAINFRAME, 3}, Case{IDR_OPTIONS, 5}, Case{IDR_STATUS, 5}, Case{IDR_GRAPHIC, 5},
                        Case{IDR_PROGRAM, 5}}) {
    // Tags every failure in this pass with the resource id.
    SCOPED_TRACE(c.id);
    std::unique_ptr<wxMenuBar> bar(BuildMenuBar(c.id));
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->GetMenuCount(), c.popups);
    // Only the five-popup document menus are checked for the shared Edit layout. The three-popup
    // bar must instead carry Exit.
    if (c.popups == 5) {
      wxMenu* edit = bar->GetMenu(1);
      ASSERT_EQ(edit->GetMenuItemCount(), 22u);
      EXPECT_TRUE(edit->FindItemByPosition(14)->IsSubMenu());
      EXPECT_EQ(edit->FindItemByPosition(14)->GetSubMenu()->GetMenuItemCount(), 12u);
      // FindItem searches the whole bar, submenus included. So the zoom item counts wherever it
      // sits, and it must appear in the graphic menu only.
      const bool zoom = bar->FindItem(ToWxId(ID_GRAPHIC_ZOOM_IN)) != nullptr;
      EXPECT_EQ(zoom, c.id == IDR_GRAPHIC);
      EXPECT_EQ(bar->FindItem(ToWxId(ID_APP_EXIT)), nullptr);
      // The RX item comes out of BuildMenuBar already checked, before any update pass runs.
      EXPECT_TRUE(bar->FindItem(ToWxId(ID_EDIT_RX))->IsChecked());
    } else {
      EXPECT_NE(bar->FindItem(ToWxId(ID_APP_EXIT)), nullptr);
    }
    // Every bar has the first recent-file slot, and it starts disabled.
    wxMenuItem* recent = bar->FindItem(ToWxId(ID_FILE_MRU_FILE1));
    ASSERT_NE(recent, nullptr);
    EXPECT_FALSE(recent->IsEnabled());
  }
  // IDR_LEGACY builds no bar at all, so the call returns null instead of an empty bar.
  EXPECT_EQ(BuildMenuBar(IDR_LEGACY), nullptr);
}

// The status text is the item's help string. It must be non-empty and hold no newline, so only the
// prompt's first line survives.
TEST(MenuResources, ItemsCarryTheFirstLineOfTheirPromptAsStatusText) {
  std::unique_ptr<wxMenuBar> bar(BuildMenuBar(IDR_OPTIONS));
  wxMenuItem* add = bar->FindItem(ToWxId(ID_EDIT_ADD));
  EXPECT_FALSE(add->GetHelp().empty());
  EXPECT_EQ(add->GetHelp().Find(L'\n'), wxNOT_FOUND);
}

// Every table entry must map back to its own id. The extra lookups show that a lower-case 'n' with
// Ctrl still finds New, that the same letter without Ctrl finds nothing, and that a combination
// absent from the table yields 0.
TEST(MenuResources, EveryKeyOfTable128IsFoundAndOtherKeysAreNot) {
  for (const AccelEntry& e : AcceleratorTable())
    EXPECT_EQ(FindAccelerator(e.key, e.ctrl, e.alt, e.shift), e.id) << e.key;
  EXPECT_EQ(FindAccelerator('n', true, false, false), ID_FILE_NEW);
  EXPECT_EQ(FindAccelerator('N', false, false, false), 0);
  EXPECT_EQ(FindAccelerator('Q', true, false, false), 0);
}

// NewDocument routes File New through the main frame and pumps events so the child window exists
// before OpenDoc() is read. Item looks in whatever bar the main frame shows at that moment.
class MenuTest : public TestSupport::FrameworkFixture {
 protected:
  QziDoc* NewDocument() {
    main_->RouteCommand(ID_FILE_NEW);
    PumpEvents();
    return OpenDoc();
  }
  wxMenuItem* Item(int id) { return main_->GetMenuBar()->FindItem(ToWxId(id)); }
};

// For every dictionary language, each item's visible text must equal the dictionary text of its
// token and must keep a mnemonic. Exactly 50 items are checked per language.
TEST_F(MenuTest, EveryItemShowsItsTextInTheCurrentLanguageWhenItsPopupOpens) {
  QziDoc* doc = NewDocument();
  std::map<int, const std::wstring*> tokens;
  // The map indexes tokens by command id, so any menu item without a token fails the lookup below.
  for (const MenuItemToken& t : MenuItemTokens()) tokens[t.id] = t.token;
  for (size_t language = 0; language < DictLanguages().size(); ++language) {
    SCOPED_TRACE(language);
    doc->Std().SetLanguage(language);
    // Labels are translated by the update pass, so it must run after the language changes and
    // before the labels are read.
    main_->DoMenuUpdates();
    int checked = 0;
    wxMenuBar* bar = main_->GetMenuBar();
    for (size_t p = 0; p < bar->GetMenuCount(); ++p) {
      ForEachItem(bar->GetMenu(p), [&](wxMenuItem* item) {
        const int id = FromWxId(item->GetId());
        // Recent-file slots show file names, not dictionary texts, so they are left out of the
        // check and of the count.
        if (id >= ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_FILE16) return;
        auto it = tokens.find(id);
        ASSERT_NE(it, tokens.end()) << id;
        EXPECT_EQ(item->GetItemLabelText().ToStdWstring(), DictText(*it->second)) << id;
        // MnemonicOf yields 0 when the label has no marked letter.
        EXPECT_NE(MnemonicOf(item->GetItemLabel().ToStdWstring()), 0) << id;
        ++checked;
      });
    }
    EXPECT_EQ(checked, 50);
  }
}

// Each switch pairs a check-marked command with the document setting it mirrors. The marks are
// read only after an update pass.
TEST_F(MenuTest, TheSevenCheckMarksFollowTheDocument) {
  QziDoc* doc = NewDocument();
  QziDocIStd& std = doc->Std();
  GraphOptions& g = doc->GetF()->GetIGph()->gO_;
  struct Switch {
    int id;
    std::function<void(bool)> set;
  };
  const Switch switches[] = {
      {ID_EDIT_LOGIN, [&](bool on) { std.SetUserLogged(on); }},
      {ID_EDIT_LOGIN_SUP, [&](bool on) { std.SetSupLogged(on); }},
      {ID_EDIT_RX, [&](bool on) { std.NetOpt().SetRxEnabled(on); }},
      {ID_EDIT_TROUBLESHOOT_S_COMM, [&](bool on) { std.NetOpt().SetTroubleshootSerial(on); }},
      {ID_EDIT_DATE_RIGHT_ALIGN, [&](bool on) { g.gphDRA_ = on; }},
      {ID_EDIT_GRAPHIC_SPACING, [&](bool on) { g.gphRSp_ = on; }},
      {ID_EDIT_TIME_INTERVALS_AS_DHMS, [&](bool on) { std.SetTmDhms(on); }},
  };
  // The rounds run on, off, on, so a mark that never clears or never returns fails one of them.
  for (bool on : {true, false, true}) {
    for (const Switch& s : switches) s.set(on);
    main_->DoMenuUpdates();
    for (const Switch& s : switches) EXPECT_EQ(Item(s.id)->IsChecked(), on) << s.id;
  }
  // Leaves every switch off for the tests that follow.
  for (const Switch& s : switches) s.set(false);
  std.NetOpt().SetTroubleshootSerial(false);
}

// Right after File New, the first group must be greyed and the second enabled once the update pass
// has run.
TEST_F(MenuTest, DisabledItemsOfTheDocumentMenu) {
  NewDocument();
  main_->DoMenuUpdates();
  for (int id : {ID_EDIT_UNDO, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_VIEW_RX_STATUS, ID_VIEW_CLOSE_STATUS,
                 ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW})
    EXPECT_FALSE(Item(id)->IsEnabled()) << id;
  for (int id : {ID_EDIT_ADD, ID_FILE_SAVE, ID_WINDOW_TILE_HORZ, ID_VIEW_STATUS, ID_PROGRAM_HELP})
    EXPECT_TRUE(Item(id)->IsEnabled()) << id;
}

// The long text has 150 characters: 60 'a' followed by 90 'b'. The shown text must be its first
// 100, that is 60 'a' and 40 'b', both for a bar title and for the Edit popup's submenu entry. A
// bar position past the last popup returns false.
TEST_F(MenuTest, SetMenuItemTextShowsTheFirstHundredCharacters) {
  NewDocument();
  const std::wstring text(60, L'a');
  const std::wstring longer = text + std::wstring(90, L'b');
  wxMenuBar* bar = main_->GetMenuBar();
  EXPECT_TRUE(SetMenuItemText(bar, 1, longer));
  EXPECT_EQ(bar->GetMenuLabelText(1).ToStdWstring(), longer.substr(0, 100));
  wxMenu* edit = bar->GetMenu(1);
  EXPECT_TRUE(SetMenuItemText(edit, 14, longer));
  EXPECT_EQ(edit->FindItemByPosition(14)->GetItemLabelText().ToStdWstring(), longer.substr(0, 100));
  EXPECT_FALSE(SetMenuItemText(bar, 9, text));
}

// Opening the status view makes a second child active. Refreshing the first child's menu must
// translate its titles and the Format options submenu without pulling that child back to the
// front.
TEST_F(MenuTest, RefreshMenuTranslatesThePopupTitlesAndKeepsTheActiveWindow) {
  QziDoc* doc = NewDocument();
  ChildFrm* first = main_->ActiveChildFrm();
  main_->RouteCommand(ID_VIEW_STATUS);
  PumpEvents();
  ChildFrm* second = main_->ActiveChildFrm();
  ASSERT_NE(first, second);
  // Language 1 is set before the refresh, so the expected texts are that language's dictionary
  // texts.
  doc->Std().SetLanguage(1);
  first->RefreshMenu();
  EXPECT_EQ(main_->ActiveChildFrm(), second);
  EXPECT_EQ(first->GetMenuBar()->GetMenuLabelText(1).ToStdWstring(), DictText(CTW_POP_Edit));
  EXPECT_EQ(first->GetMenuBar()->GetMenu(1)->FindItemByPosition(14)->GetItemLabelText().ToStdWstring(),
            DictText(CTW_POP_Format_options));
}

// Clearing the modified flag lets FileClose finish without a save prompt. The main frame then
// falls back to the three-popup bar of no document, translated into the language the closed
// document had set.
TEST_F(MenuTest, AfterTheCloseTheMenuOfNoDocumentIsTranslated) {
  QziDoc* doc = NewDocument();
  doc->Std().SetLanguage(1);
  doc->Std().SetModified(false);
  ASSERT_TRUE(doc->FileClose());
  PumpEvents();
  wxMenuBar* bar = main_->GetMenuBar();
  ASSERT_EQ(bar->GetMenuCount(), 3u);
  EXPECT_EQ(bar->GetMenuLabelText(0).ToStdWstring(), DictText(CTW_POP_File));
  EXPECT_EQ(Item(ID_FILE_NEW)->GetItemLabelText().ToStdWstring(), DictText(CTW_ID_FILE_NEW));
  // The manual and help items keep their resource texts.
  EXPECT_EQ(Item(ID_PROGRAM_HELP)->GetItemLabel().ToStdWstring(), L"&Glacira Monitor Help");
  // The main frame's title is translated as well.
  EXPECT_EQ(main_->GetTitle().ToStdWstring(), DictText(CTW_MAIN_FRAME_TITLE));
}

// Each popup's letters once: a letter two items share only moves between
// them, and a title's letter that an Alt key of table 128 takes runs that
// command instead of opening the popup.
void ExpectDistinctLetters(wxMenu* menu, const std::string& where) {
  // Maps each letter to the first label that used it. The emplace below fails on a repeat, and its
  // iterator then names the earlier label.
  std::map<wchar_t, std::wstring> seen;
  for (size_t i = 0; i < menu->GetMenuItemCount(); ++i) {
    wxMenuItem* item = menu->FindItemByPosition(i);
    if (item->IsSeparator()) continue;
    // A submenu's own letters are checked as a separate menu, under a path such as "Edit > Format
    // options". The submenu entry's letter still counts in this menu.
    if (item->IsSubMenu()) ExpectDistinctLetters(item->GetSubMenu(), where + " > " + item->GetItemLabelText().utf8_string());
    const std::wstring label = item->GetItemLabel().ToStdWstring();
    const wchar_t letter = MnemonicOf(label);
    if (letter == 0) continue;  // the zoom items have none
    const auto [at, fresh] = seen.emplace(letter, label);
    EXPECT_TRUE(fresh) << where << ": \"" << wxString(label) << "\" and \"" << wxString(at->second)
                       << "\" share " << wxString(letter);
  }
}

// Collects, in lower case, the letters of Alt-only keys of the table. For example, an Alt entry
// with key 'O' adds 'o'. Entries with Ctrl are left out, because Ctrl plus Alt does not open a
// popup.
void ExpectDistinctTitleLetters(wxMenuBar* bar, const std::string& where) {
  std::wstring altKeys;
  for (const AccelEntry& e : AcceleratorTable())
    if (e.alt && !e.ctrl && e.key >= 'A' && e.key <= 'Z') altKeys += static_cast<wchar_t>(e.key - 'A' + 'a');
  std::wstring seen;
  for (size_t p = 0; p < bar->GetMenuCount(); ++p) {
    const wchar_t letter = MnemonicOf(bar->GetMenuLabel(p).ToStdWstring());
    EXPECT_NE(letter, 0) << where << " " << p;
    EXPECT_EQ(seen.find(letter), std::wstring::npos) << where << ": title " << p << " repeats " << wxString(letter);
    EXPECT_EQ(altKeys.find(letter), std::wstring::npos) << where << ": title " << p << " takes Alt+" << wxString(letter);
    seen += letter;
    ExpectDistinctLetters(bar->GetMenu(p), where + " " + bar->GetMenuLabelText(p).utf8_string());
  }
}

// Checks letters in both document views and in the bar of no document, in every language.
TEST_F(MenuTest, EveryMenusLettersAreDistinct_InEveryViewAndLanguage_AndNoTitleTakesAnAltKey) {
  QziDoc* doc = NewDocument();
  struct View {
    const char* name;
    // A 0 command means no command is routed; the options view is the one File New already shows.
    int command;  // opens it; 0: the options view of a new document
  };
  const View views[] = {{"options view", 0}, {"status view", ID_VIEW_STATUS}};
  for (const View& v : views) {
    if (v.command) {
      main_->RouteCommand(v.command);
      PumpEvents();
    }
    for (size_t language = 0; language < DictLanguages().size(); ++language) {
      const std::string where = std::string(v.name) + ", language " + std::to_string(language);
      doc->Std().SetLanguage(language);
      // RefreshMenu translates the popup titles and DoMenuUpdates translates the items, so both
      // run before the letters are read.
      main_->ActiveChildFrm()->RefreshMenu();
      main_->DoMenuUpdates();
      ExpectDistinctTitleLetters(main_->GetMenuBar(), where);
    }
  }
  for (size_t language = 0; language < DictLanguages().size(); ++language) {
    // The first pass closes the document left over from the views loop. Later passes find none
    // open and create one so there is something to close.
    QziDoc* open = OpenDoc() ? OpenDoc() : NewDocument();
    open->Std().SetLanguage(language);
    open->Std().SetModified(false);
    ASSERT_TRUE(open->FileClose());
    PumpEvents();
    main_->DoMenuUpdates();
    ExpectDistinctTitleLetters(main_->GetMenuBar(), "no document, language " + std::to_string(language));
  }
}

// Each table id gets a counter handler. Every key combination is then sent as a char-hook event to
// the main frame.
TEST_F(MenuTest, EachKeyOfTable128RunsItsCommandOnceAndADisabledKeyStaysWithTheControl) {
  std::map<int, int> runs;
  for (const AccelEntry& e : AcceleratorTable())
    ApplicationTarget().OnCommand(e.id, [&runs, id = e.id] { ++runs[id]; });
  for (const AccelEntry& e : AcceleratorTable()) {
    runs.clear();
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = e.key;
    key.m_controlDown = e.ctrl;
    key.m_altDown = e.alt;
    key.m_shiftDown = e.shift;
    key.SetEventObject(main_);
    main_->GetEventHandler()->ProcessEvent(key);
    // runs was cleared for this key, so 1 means exactly one handler ran. operator[] reads 0 when
    // nothing ran.
    EXPECT_EQ(runs[e.id], 1) << e.key;
    // A handled key is not skipped, so the focused control never sees it.
    EXPECT_FALSE(key.GetSkipped());
  }
  for (const AccelEntry& e : AcceleratorTable()) ApplicationTarget().RemoveCommand(e.id);
  // Removing the counters and adding the application commands back restores the real handlers for
  // the Copy check and for later tests.
  AddApplicationCommands(manager_);
  // Copy has no handler: the key runs nothing and goes on to the control.
  runs.clear();
  wxKeyEvent copy(wxEVT_CHAR_HOOK);
  copy.m_keyCode = 'C';
  copy.m_controlDown = true;
  main_->GetEventHandler()->ProcessEvent(copy);
  EXPECT_TRUE(copy.GetSkipped());
  EXPECT_TRUE(runs.empty());
}

// The mnemonic of a translated text: the resource's own place when the text
// is the resource's, the resource's letter where it occurs, else the first
// letter no neighbour uses; and the shortcut the resource names.
TEST(MenuLabels, MnemonicsAndShortcutsComeFromTheResourceTextsInEveryLanguage) {
  // text is the translation and resource the resource label. taken lists letters the neighbours
  // already use, and label is the expected result.
  struct Case {
    const wchar_t* text;
    const wchar_t* resource;
    const wchar_t* taken;
    const wchar_t* label;
  };
  // Traced: "Finestra" lacks 'w', and its 'f' is taken, so 'i' gets the mark. "Modifica" lacks
  // 'e', so its first free letter 'm' gets it. "Già &fatto" already has a mark and is kept. An
  // empty text stays empty.
  const Case cases[] = {
      {L"File", L"&File", L"", L"&File"},
      {L"Print Setup...", L"P&rint Setup...", L"", L"P&rint Setup..."},
      {L"Chiudi", L"&Close", L"", L"&Chiudi"},
      {L"Programma strumento...", L"Progra&m\t Ctrl+M", L"", L"Progra&mma strumento..."},
      {L"Modifica", L"&Edit", L"f", L"&Modifica"},
      {L"Finestra", L"&Window", L"fmvg", L"F&inestra"},
      {L"Guida", L"&Help", L"fmvi", L"&Guida"},
      {L"Già &fatto", L"&Done", L"", L"Già &fatto"},
      {L"", L"&File", L"", L""},
  };
  for (const Case& c : cases) EXPECT_EQ(WithMnemonic(c.text, c.resource, c.taken), c.label) << c.text;
  // The hint is the text after the tab, with the leading space dropped. A label without a tab
  // gives an empty hint.
  EXPECT_EQ(ShortcutHintOf(L"Progra&m\t Ctrl+M"), L"Ctrl+M");
  EXPECT_EQ(ShortcutHintOf(L"&Options\tAlt+O"), L"Alt+O");
  EXPECT_EQ(ShortcutHintOf(L"&Close"), L"");
  // ResourceMenuText returns the raw resource label, tab and shortcut included. The zoom label has
  // no marked letter.
  EXPECT_EQ(ResourceMenuText(ID_FILE_NEW), L"&New\tCtrl+N");
  EXPECT_EQ(ResourceMenuText(ID_GRAPHIC_ZOOM_IN), L"Zoom +");
}

}  // namespace
