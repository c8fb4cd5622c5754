// The program as a desktop user meets it, under a window manager, through
// real keys: the start-up layout, the menus' mnemonics, the keys with no
// document, the recent files, and a text field that keeps its editing keys.
// The keys go to whichever window holds the display's focus: these tests
// run alone.
#include <gtest/gtest.h>

#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/prntbase.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <atomic>
#include <filesystem>
#include <cstdlib>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "document/gui/ChildFrm.h"
#include "document/gui/MenuLabels.h"
#include "foundation/catalogue/FilledText.h"
#include "foundation/core/TextConv.h"
#include "network/nodes/InstrNet.h"
#include "network/nodes/Node.h"
#include "platform/gui/MenuShortcutHint.h"
#include "tests/app/StartupFixture.h"
#include "foundation/core/Clock.h"
#include "views/form/PrgView.h"
#include "views/graph/GphView.h"
#include "network/DocServices.h"
#include "network/schedule/RecordingFiles.h"
#include "foundation/catalogue/Frames.h"
#include "platform/gui/PrintTarget.h"
#include "tests/support/PrintDialogUser.h"
#include "tests/support/PrintQueue.h"
#include "tools/simulator/MovingReadings.h"

namespace {

using namespace StartupTesting;
using TestSupport::ScreenPixels;

// Every modal dialog that comes up, native ones included; each is cancelled
// once it is seen.
struct DialogWatch : wxModalDialogHook {
  std::vector<wxString> titles;
  std::vector<wxString> messages;
  std::vector<bool> fileDialogs;
  std::vector<wxDialog*> seen;
  // Which boxes are answered with OK; every other with Cancel.
  std::function<bool(const wxString& message)> ok;
  explicit DialogWatch(std::function<bool(const wxString&)> okFor = {}) : ok(std::move(okFor)) { Register(); }
  ~DialogWatch() override { Unregister(); }
  int Enter(wxDialog* dialog) override {
    // A native dialog is announced by its own class and by its base.
    if (std::find(seen.begin(), seen.end(), dialog) != seen.end()) return wxID_NONE;
    seen.push_back(dialog);
    titles.push_back(dialog->GetTitle());
    auto* box = dynamic_cast<wxMessageDialogBase*>(dialog);
    messages.push_back(box ? box->GetMessage() : wxString());
    fileDialogs.push_back(dynamic_cast<wxFileDialog*>(dialog) != nullptr);
    const bool yes = ok && ok(messages.back());
    wxTheApp->CallAfter([dialog, yes] {
      TestSupport::SaveScreenshot("desktop_dialog_" + std::to_string(reinterpret_cast<std::uintptr_t>(dialog) % 1000));
      if (dialog->IsModal())
        dialog->EndModal(yes ? wxID_OK : wxID_CANCEL);
      else
        Platform::EndNativeDialog(*dialog, yes);
    });
    return wxID_NONE;
  }
  void Exit(wxDialog*) override {}
};

class DesktopTest : public StartupTest {
 protected:
  // Starts the program on the arguments; the main frame once the window
  // manager has maximised it, or null when start-up failed.
  MainFrame* Start(const std::vector<std::wstring>& arguments = {L"-nologo"}) {
    setenv("COM1", folder_.File("no-port").c_str(), 1);
    SetApplicationArguments(arguments);
    if (!theApp->StartUp()) return nullptr;
    MainFrame* main = theApp->Main();
    WaitFor([&] { return main->IsMaximized(); });
    return main;
  }

  // Closes the open document; the menu of no document shows, and the frame
  // has the focus.
  bool CloseDocument() {
    if (!OpenDoc()) return false;
    OpenDoc()->Std().SetModified(false);
    if (!OpenDoc()->FileClose()) return false;
    Settle(500);
    Focus();
    return true;
  }

  // The main frame in front, with the display's focus, as after a click.
  void Focus() {
    MainFrame* main = theApp->Main();
    main->Raise();
    main->SetFocus();
    Settle(300);
  }

  wxUIActionSimulator keys_;
};

TEST_F(DesktopTest, AtStartUpTheMaximisedFrameShowsTheOptionsAndTheStatusViewEachWithItsRows) {
  MainFrame* main = Start({L"-nologo", DemoDocument()});
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(main->IsMaximized());
  ExpectBothViewsWithRows(*main, "desktop_startup_layout");
  const wxRect display = wxGetClientDisplayRect();
  EXPECT_GE(main->GetScreenRect().GetWidth(), display.GetWidth() * 9 / 10) << "the frame is not maximised";
}

TEST_F(DesktopTest, AltAndTheLetterOpenThePopup_ItemsShowTheirShortcutsAndTheBarsCheckMarks) {
  MainFrame* main = Start();
  ASSERT_NE(main, nullptr);
  Focus();
  wxMenu* opened = nullptr;
  main->Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& event) {
    if (!opened) opened = event.GetMenu();
    event.Skip();
  });
  wxMenuBar* bar = main->GetMenuBar();
  ASSERT_EQ(bar->GetMenuCount(), 5u);
  for (unsigned i = 0; i < bar->GetMenuCount(); ++i) EXPECT_NE(MnemonicOf(bar->GetMenuLabel(i).ToStdWstring()), 0);
  // Alt and the letter open the popup at that place; what the test looks at
  // while it is open, then the picture, and Escape shuts it.
  auto openByLetter = [&](char letter, unsigned popup, const std::string& shot, const std::function<void()>& look) {
    SCOPED_TRACE(shot);
    opened = nullptr;
    keys_.Char(letter, wxMOD_ALT);
    EXPECT_TRUE(WaitFor([&] { return opened != nullptr; }));
    EXPECT_EQ(opened, bar->GetMenu(popup));
    Settle(300);
    if (look) look();
    TestSupport::SaveScreenshot(shot);
    keys_.Char(WXK_ESCAPE);
    Settle(300);
  };
  openByLetter('e', 1, "desktop_alt_e_edit_popup", {});
  // The hints come from the resource texts, in both languages alike.
  const wxMenuItem* add = bar->FindItem(Platform::ToWxId(Platform::ID_EDIT_ADD));
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(Platform::ShownShortcutHint(*add), L"Ctrl+A");
  const wxMenuItem* graph = bar->FindItem(Platform::ToWxId(Platform::ID_VIEW_GRAPHIC));
  ASSERT_NE(graph, nullptr);
  EXPECT_EQ(Platform::ShownShortcutHint(*graph), L"Alt+G");
  openByLetter('v', 2, "desktop_alt_v_view_popup", [&] {
    EXPECT_TRUE(bar->FindItem(Platform::ToWxId(Platform::ID_VIEW_TOOLBAR))->IsChecked());
    EXPECT_TRUE(bar->FindItem(Platform::ToWxId(Platform::ID_VIEW_STATUS_BAR))->IsChecked());
  });

  // In Italian every popup has a letter of its own: Alt+M opens Modifica,
  // Alt+I Finestra (F is File's), Alt+U Guida (G is the graph's key, which
  // its item shows); the items keep their shortcuts.
  OpenDoc()->Std().SetLanguage(1);
  Settle(500);
  Focus();
  const wchar_t* italian[] = {L"&File", L"&Modifica", L"&Visualizza", L"F&inestra", L"G&uida"};
  for (unsigned i = 0; i < 5; ++i) EXPECT_EQ(bar->GetMenuLabel(i).ToStdWstring(), italian[i]);
  openByLetter('m', 1, "desktop_alt_m_edit_popup_italian", [&] {
    EXPECT_EQ(add->GetItemLabelText().ToStdWstring(), DictText(CTW_ID_EDIT_ADD));
    EXPECT_EQ(Platform::ShownShortcutHint(*add), L"Ctrl+A");
  });
  openByLetter('u', 4, "desktop_alt_u_help_popup_italian", {});
  openByLetter('v', 2, "desktop_alt_v_view_popup_italian",
               [&] { EXPECT_EQ(Platform::ShownShortcutHint(*graph), L"Alt+G"); });
  {
    // Alt+G runs what the item shows: the graph's instrument picker.
    DialogWatch watch;
    keys_.Char('g', wxMOD_ALT);
    EXPECT_TRUE(WaitFor([&] { return !watch.titles.empty(); }, 5000)) << "Alt+G opened nothing";
    Settle(500);
  }
  OpenDoc()->Std().SetLanguage(0);
  Settle(300);

  // With no document: Alt+F opens File.
  ASSERT_TRUE(CloseDocument());
  opened = nullptr;
  keys_.Char('f', wxMOD_ALT);
  EXPECT_TRUE(WaitFor([&] { return opened != nullptr; }));
  EXPECT_EQ(opened, main->GetMenuBar()->GetMenu(0));
  Settle(300);
  TestSupport::SaveScreenshot("desktop_alt_f_no_document");
  keys_.Char(WXK_ESCAPE);
  Settle(300);
}

// The print preview of a graph, closed by its own button: the keys reach
// the commands again at once, with no click into a view.
TEST_F(DesktopTest, AfterThePrintPreviewClosesCtrlEOpensEditInstrumentWithoutAClick) {
  MainFrame* main = Start({L"-nologo", DemoDocument()});
  ASSERT_NE(main, nullptr);
  GphView* graph = GphView::NewGraphic(1, OpenDoc(), Now() - 86400, Now(), false, false);
  ASSERT_NE(graph, nullptr);
  ASSERT_TRUE(WaitFor([&] { return graph->Window()->IsShownOnScreen(); }));
  Settle(800);
  Focus();
  main->RouteCommand(Platform::ID_FILE_PRINT_PREVIEW);
  wxPreviewFrame* preview = nullptr;
  ASSERT_TRUE(WaitFor([&] {
    for (wxWindow* w : wxTopLevelWindows)
      if ((preview = dynamic_cast<wxPreviewFrame*>(w)) && preview->IsShownOnScreen()) return true;
    return false;
  }, 10000)) << "no preview came";
  Settle(800);
  TestSupport::SaveScreenshot("desktop_print_preview_open");
  wxWindow* close = preview->FindWindow(wxID_PREVIEW_CLOSE);
  ASSERT_NE(close, nullptr);
  const wxRect r = close->GetScreenRect();
  keys_.MouseMove(r.x + r.width / 2, r.y + r.height / 2);
  keys_.MouseClick();
  EXPECT_TRUE(WaitFor([&] {
    for (wxWindow* w : wxTopLevelWindows)
      if (dynamic_cast<wxPreviewFrame*>(w)) return false;
    return main->IsActive();
  }, 5000)) << "the preview did not close";
  Settle(800);
  TestSupport::SaveScreenshot("desktop_after_print_preview");
  DialogWatch watch;
  keys_.Char('e', wxMOD_CONTROL);
  EXPECT_TRUE(WaitFor([&] { return !watch.titles.empty(); }, 5000)) << "Ctrl+E opened nothing";
  Settle(500);
}

// The readings the demo's instrument has as the simulator makes them,
// recorded at its own recording period over [from, to].
void WriteDemoRecords(QziDoc& doc, int address, std::time_t from, std::time_t to) {
  const Node& node = doc.Std().NetOpt().Network().GetPresent(address);
  const InstrPars& pars = node.Type().Pars();
  const InstrPars readable = ReadablePars(pars);
  const long period = std::max(1L, node.Opt().gs_.get());
  std::string lines;
  for (std::time_t t = from; t <= to; t += period)
    lines += RecordLine(ReadingsSeparator,
                        ToVUC(readable, ReadableValues(pars, Simulator::MovingValues(pars, double(t - from)))), t) +
             "\r\n";
  std::ofstream(ToUtf8(MasterLogPath(GetDocDirectory(doc.Std()), address)), std::ios::binary) << lines;
}

// A window manager slow to uncover what the print dialog covered, made
// certain: once the dialog is answered, the area it covered is uncovered
// and painted while the graph draws its page.
class UncoverWhilePrinting {
 public:
  UncoverWhilePrinting(GphView& graph, const TestSupport::PrintDialogUser& user)
      : graph_(graph), user_(user), source_(g_timeout_add_full(G_PRIORITY_HIGH, 1, &Look, this, nullptr)) {}
  ~UncoverWhilePrinting() {
    if (source_) g_source_remove(source_);
  }
  UncoverWhilePrinting(const UncoverWhilePrinting&) = delete;
  UncoverWhilePrinting& operator=(const UncoverWhilePrinting&) = delete;
  bool Done() const { return done_; }

 private:
  static gboolean Look(gpointer data) {
    auto* self = static_cast<UncoverWhilePrinting*>(data);
    GphView::Impl* impl = self->graph_.GetImpl();
    if (!self->user_.Answered() || !impl || !impl->busy_) return G_SOURCE_CONTINUE;
    GphWindow& window = *self->graph_.Window();
    const wxRect screen = window.GetScreenRect();
    wxRect area = self->user_.Area().Intersect(screen);
    area.Offset(-screen.GetTopLeft());
    window.RefreshRect(area, false);
    window.Update();
    self->done_ = true;
    self->source_ = 0;
    return G_SOURCE_REMOVE;
  }

  GphView& graph_;
  const TestSupport::PrintDialogUser& user_;
  guint source_;
  bool done_ = false;
};

// The pixels in which two pictures of one size differ.
long Differing(const wxImage& a, const wxImage& b) {
  if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize()) return -1;
  long n = 0;
  const long bytes = 3L * a.GetWidth() * a.GetHeight();
  for (long i = 0; i < bytes; i += 3) n += std::memcmp(a.GetData() + i, b.GetData() + i, 3) != 0;
  return n;
}

// The demo's Store over its last two hours, printed on the default printer
// through the system's print dialog: once the dialog has gone, the graph
// shows again where the dialog stood, the same as before the print.
TEST_F(DesktopTest, AGraphPrintedThroughTheDialogShowsAgainWhereTheDialogStood) {
  ASSERT_FALSE(TestSupport::TestPrintQueuePdfDir().empty()) << "the tests' print queue";
  MainFrame* main = Start({L"-nologo", DemoDocument()});
  ASSERT_NE(main, nullptr);
  constexpr int Store = 3;
  const std::time_t to = Now(), from = to - 2 * 3600;
  WriteDemoRecords(*OpenDoc(), Store, from, to);
  GphView* graph = GphView::NewGraphic(Store, OpenDoc(), from, to, false, false);
  ASSERT_NE(graph, nullptr);
  ASSERT_TRUE(WaitFor([&] { return graph->Window()->IsShownOnScreen(); }));
  Settle(800);
  Focus();
  ASSERT_TRUE(graph->Window()->GetRegion()) << "no plot of the demo's records";
  const wxRect shown = graph->Window()->GetScreenRect();
  const wxImage before = ScreenPixels(shown);
  TestSupport::SaveScreenshot("desktop_graph_before_print");

  const TestSupport::PrintDialogUser user;
  const UncoverWhilePrinting uncover(*graph, user);
  EXPECT_TRUE(main->RouteCommand(Platform::ID_FILE_PRINT));
  ASSERT_TRUE(user.Answered());
  EXPECT_TRUE(graph->LastPrintSucceeded()) << Platform::LastPrintError();
  EXPECT_TRUE(uncover.Done()) << "the graph was never busy printing";
  const wxRect covered = user.Area().Intersect(shown);
  ASSERT_FALSE(covered.IsEmpty()) << "the dialog stood beside the graph";
  const wxImage expected = before.GetSubImage(wxRect(covered.GetTopLeft() - shown.GetTopLeft(), covered.GetSize()));
  wxImage after;
  const bool same = WaitFor([&] {
    after = ScreenPixels(covered);
    return Differing(after, expected) == 0;
  }, 10000);
  TestSupport::SaveScreenshot("desktop_graph_after_print");
  EXPECT_TRUE(same) << Differing(after, expected) << " of " << covered.GetWidth() * covered.GetHeight()
                    << " pixels where the dialog stood differ from before the print";
}

TEST_F(DesktopTest, WithNoDocumentCtrlOOpensTheFileDialog_AndARecentFileOpensFromTheFileMenu) {
  const std::wstring path = DemoDocument();
  MainFrame* main = Start({L"-nologo", path});
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(CloseDocument());
  {
    DialogWatch watch;
    keys_.Char('o', wxMOD_CONTROL);
    EXPECT_TRUE(WaitFor([&] { return !watch.fileDialogs.empty(); }));
    ASSERT_EQ(watch.fileDialogs.size(), 1u);
    EXPECT_TRUE(watch.fileDialogs[0]);
    Settle(500);
  }
  EXPECT_EQ(OpenDoc(), nullptr);

  // The recent file stands first in the menu of no document.
  wxMenu* file = main->GetMenuBar()->GetMenu(0);
  wxMenuItem* first = file->FindItem(Platform::ToWxId(Platform::ID_FILE_MRU_FILE1));
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->IsEnabled());
  EXPECT_NE(first->GetItemLabelText().ToStdWstring().find(path), std::wstring::npos);
  Focus();
  keys_.Char('f', wxMOD_ALT);
  Settle(700);
  TestSupport::SaveScreenshot("desktop_recent_files_no_document");
  keys_.Char('1');
  EXPECT_TRUE(WaitFor([&] { return OpenDoc() != nullptr; }));
  ASSERT_NE(OpenDoc(), nullptr);
  EXPECT_EQ(OpenDoc()->GetFilename().ToStdWstring(), path);
}

// The settings form is rebuilt in the new language behind the view that
// was in front, which stays there.
TEST_F(DesktopTest, ALanguageSwitchKeepsTheViewThatWasInFront) {
  MainFrame* main = Start({L"-nologo", DemoDocument()});
  ASSERT_NE(main, nullptr);
  OpenDoc()->Std().NetOpt().Network().GetPresent(1).OpenProgramForm(OpenDoc()->Std(), 1);
  ChildFrm* form = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (form = FrameOf<PrgView>()) != nullptr; }));
  Settle(500);
  ChildFrm* options = FrameOf<OptView>();
  ASSERT_NE(options, nullptr);
  options->Activate();
  Settle(500);
  ASSERT_EQ(main->ActiveChildFrm(), options);
  for (const int language : {1, 0}) {
    SCOPED_TRACE(language);
    wxWeakRef<ChildFrm> before(FrameOf<PrgView>());
    OpenDoc()->Std().SetLanguage(language);
    ASSERT_TRUE(WaitFor([&] { return !before.get() && FrameOf<PrgView>() != nullptr; })) << "the form was not rebuilt";
    Settle(800);
    EXPECT_EQ(main->ActiveChildFrm(), options);
    TestSupport::SaveScreenshot("desktop_language_switch_keeps_front_view_" + std::to_string(language));
  }
}

// The save question of an Italian program, as a user meets it on a
// desktop: in Italian, with its icon, and the plain letter N answers No.
TEST_F(DesktopTest, TheSaveQuestionSpeaksItalian_AndNAnswersNo) {
  const std::wstring path = DemoDocument();
  ASSERT_NE(Start({L"-nologo", path}), nullptr);
  const auto writtenBefore = std::filesystem::last_write_time(ToUtf8(path));
  OpenDoc()->Std().SetLanguage(1);
  OpenDoc()->Std().SetModified(true);
  Settle(500);
  Focus();
  const std::wstring question = FilledText(CTW_Save_Changes_Question, {OpenDoc()->GetUserReadableName().ToStdWstring()});
  struct BoxSeen : wxModalDialogHook {
    std::atomic<bool> up{false};
    std::vector<wxString> messages;
    int Enter(wxDialog* dialog) override {
      auto* box = dynamic_cast<wxMessageDialogBase*>(dialog);
      messages.push_back(box ? box->GetMessage() : wxString());
      wxTheApp->CallAfter([this] {
        TestSupport::SaveScreenshot("desktop_save_question_italian");
        up = true;
      });
      return wxID_NONE;
    }
    void Exit(wxDialog*) override {}
  } seen;
  seen.Register();
  std::thread typing([&] {
    for (int i = 0; i < 300 && !seen.up; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(std::system("xdotool key n"), 0);
  });
  const bool closed = OpenDoc()->FileClose();
  typing.join();
  seen.Unregister();
  ASSERT_EQ(seen.messages.size(), 1u);
  EXPECT_EQ(seen.messages[0].ToStdWstring(), question);
  EXPECT_NE(question.find(L"Salvare le modifiche"), std::wstring::npos) << ToUtf8(question);
  EXPECT_TRUE(closed) << "N did not answer the question";
  EXPECT_EQ(OpenDoc(), nullptr);
  EXPECT_EQ(std::filesystem::last_write_time(ToUtf8(path)), writtenBefore) << "No saved the document";
}

TEST_F(DesktopTest, CtrlNWithNoDocumentMakesANewOne) {
  ASSERT_NE(Start(), nullptr);
  ASSERT_TRUE(CloseDocument());
  keys_.Char('n', wxMOD_CONTROL);
  EXPECT_TRUE(WaitFor([&] { return OpenDoc() != nullptr; }));
}

TEST_F(DesktopTest, CtrlAInASettingsFormFieldSelectsItsText_AndOpensNoDialog) {
  ASSERT_NE(Start({L"-nologo", DemoDocument()}), nullptr);
  OpenDoc()->Std().NetOpt().Network().GetPresent(1).OpenProgramForm(OpenDoc()->Std(), 1);
  ChildFrm* form = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (form = FrameOf<PrgView>()) != nullptr; }));
  Settle(500);
  // The first field the user can type in.
  std::function<wxTextCtrl*(wxWindow*)> firstField = [&](wxWindow* w) -> wxTextCtrl* {
    if (auto* text = dynamic_cast<wxTextCtrl*>(w); text && text->IsEditable() && text->IsShownOnScreen()) return text;
    for (wxWindow* child : w->GetChildren())
      if (wxTextCtrl* found = firstField(child)) return found;
    return nullptr;
  };
  wxTextCtrl* field = firstField(form);
  ASSERT_NE(field, nullptr);
  Focus();
  field->SetFocus();
  field->ChangeValue(L"12.5");
  field->SetInsertionPointEnd();
  Settle(300);
  ASSERT_EQ(wxWindow::FindFocus(), field);
  DialogWatch watch;
  keys_.Char('a', wxMOD_CONTROL);
  Settle(500);
  EXPECT_TRUE(watch.titles.empty()) << "a dialog came up: " << watch.titles.front();
  long from = 0, to = 0;
  field->GetSelection(&from, &to);
  EXPECT_EQ(from, 0);
  EXPECT_EQ(to, 4);
  TestSupport::SaveScreenshot("desktop_ctrl_a_in_form_field");
  keys_.Char('7');
  Settle(300);
  EXPECT_EQ(field->GetValue().ToStdWstring(), L"7");
}

// The menus answer their keys whatever view holds the focus: a graph the
// user clicked into (its zoom keys need it) or scrolled, the options view,
// a settings form's field.
TEST_F(DesktopTest, AltFAndF10OpenTheMenuWithTheFocusInAGraphTheOptionsViewOrASettingsForm) {
  MainFrame* main = Start({L"-nologo", DemoDocument()});
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(WaitFor([&] { return main->ChildGroups() == 2; }));
  Settle(1000);
  // Held by the handlers too: the frame outlives the test's body, and its
  // menus close as it goes.
  struct Menus {
    wxMenu* opened = nullptr;
    bool closed = false;
  };
  auto menus = std::make_shared<Menus>();
  wxMenu*& opened = menus->opened;
  bool& closed = menus->closed;
  main->Bind(wxEVT_MENU_OPEN, [menus](wxMenuEvent& event) {
    if (!menus->opened) menus->opened = event.GetMenu();
    event.Skip();
  });
  main->Bind(wxEVT_MENU_CLOSE, [menus](wxMenuEvent& event) {
    menus->closed = true;
    event.Skip();
  });
  // Both keys, one after the other: the File menu opens, Escape shuts it.
  auto fileMenuOpens = [&](const std::string& where) {
    for (const bool f10 : {false, true}) {
      SCOPED_TRACE(where + (f10 ? ": F10" : ": Alt+F"));
      opened = nullptr;
      closed = false;
      if (f10)
        keys_.Char(WXK_F10);
      else
        keys_.Char('f', wxMOD_ALT);
      EXPECT_TRUE(WaitFor([&] { return opened != nullptr; }, 3000));
      // Each view brings its own bar.
      EXPECT_EQ(opened, main->GetMenuBar()->GetMenu(0));
      Settle(300);
      EXPECT_FALSE(closed) << "the menu shut by itself";
      TestSupport::SaveScreenshot("desktop_file_menu_from_" + where + (f10 ? "_f10" : "_alt_f"));
      keys_.Char(WXK_ESCAPE);
      Settle(300);
    }
  };
  auto clickInto = [&](wxWindow& w) {
    const wxRect r = w.GetScreenRect();
    keys_.MouseMove(r.x + r.width / 2, r.y + r.height / 2);
    keys_.MouseClick();
    Settle(400);
  };

  // The options view, clicked into.
  ChildFrm* options = FrameOf<OptView>();
  ASSERT_NE(options, nullptr);
  Focus();
  clickInto(*options);
  fileMenuOpens("options_view");

  // A graph, clicked into; then scrolled after the focus went elsewhere.
  GphView* graph = GphView::NewGraphic(1, OpenDoc(), Now() - 86400, Now(), false, false);
  ASSERT_NE(graph, nullptr);
  ASSERT_TRUE(WaitFor([&] { return graph->Window()->IsShownOnScreen(); }));
  Settle(800);
  clickInto(*graph->Window());
  EXPECT_EQ(wxWindow::FindFocus(), graph->Window()) << "a click gives the graph the focus";
  fileMenuOpens("graph");
  main->SetFocus();
  Settle(300);
  const wxRect r = graph->Window()->GetScreenRect();
  keys_.MouseMove(r.x + r.width / 2, r.y + r.height / 3);
  Settle(200);
  // The toolkit's simulator has no wheel: the display's own button 5.
  ASSERT_EQ(std::system("xdotool click 5"), 0);
  EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == graph->Window(); }, 3000))
      << "scrolled, the graph takes the focus";
  fileMenuOpens("graph_scrolled");

  // A field of a settings form.
  OpenDoc()->Std().NetOpt().Network().GetPresent(1).OpenProgramForm(OpenDoc()->Std(), 1);
  ChildFrm* form = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (form = FrameOf<PrgView>()) != nullptr; }));
  Settle(500);
  std::function<wxTextCtrl*(wxWindow*)> firstField = [&](wxWindow* w) -> wxTextCtrl* {
    if (auto* text = dynamic_cast<wxTextCtrl*>(w); text && text->IsEditable() && text->IsShownOnScreen()) return text;
    for (wxWindow* child : w->GetChildren())
      if (wxTextCtrl* found = firstField(child)) return found;
    return nullptr;
  };
  wxTextCtrl* field = firstField(form);
  ASSERT_NE(field, nullptr);
  clickInto(*field);
  ASSERT_EQ(wxWindow::FindFocus(), field);
  fileMenuOpens("settings_form");
}

}  // namespace

namespace {

// The close button of the window manager's title bar, clicked.
TEST_F(DesktopTest, TheCloseButtonAsksWhetherToEndTheSupervision_ThenTheSaveQuestion_CancelKeepsTheWindow) {
  MainFrame* main = Start({L"-nologo", DemoDocument()});
  ASSERT_NE(main, nullptr);
  Settle(500);
  // The frame is maximised: the button stands at the right end of the
  // title bar, at the top of the screen.
  ASSERT_TRUE(main->IsMaximized());
  const wxPoint button(wxGetDisplaySize().GetWidth() - 10, 9);
  const std::string click = "xdotool mousemove " + std::to_string(button.x) + " " + std::to_string(button.y) + " click 1";
  auto type = [](const std::string& script) {
    return std::thread([script] { EXPECT_EQ(std::system(script.c_str()), 0) << script; });
  };
  // The program's own boxes as a user meets them.
  SetMessageBoxFunction(nullptr);
  const wxString question = DictText(CTW_Close_Ends_Supervision);
  const auto okToClose = [question](const wxString& message) { return message == question; };

  // Cancel at the first question: nothing more is asked, the monitor stays.
  struct Case {
    const char* name;
    bool modified;
    std::function<bool(const wxString&)> ok;
    std::size_t questions;
  } stays[] = {
      {"unmodified, the close cancelled", false, {}, 1},
      {"modified, the close cancelled", true, {}, 1},
      {"modified, the close confirmed, the save cancelled", true, okToClose, 2},
  };
  for (const Case& c : stays) {
    SCOPED_TRACE(c.name);
    OpenDoc()->Std().SetModified(c.modified);
    DialogWatch watch(c.ok);
    std::thread typing = type(click);
    EXPECT_TRUE(WaitFor([&] { return watch.titles.size() >= c.questions; }, 5000)) << "a question did not come";
    typing.join();
    Settle(500);
    ASSERT_GE(watch.messages.size(), 1u);
    EXPECT_EQ(watch.messages.front(), question) << "the first question says what closing means";
    EXPECT_EQ(watch.titles.size(), c.questions);
    ASSERT_NE(OpenDoc(), nullptr) << "cancelled, the document stays";
    ASSERT_EQ(theApp->Main(), main);
    EXPECT_TRUE(main->IsShown());
  }

  OpenDoc()->Std().SetModified(false);
  DialogWatch watch(okToClose);
  std::thread typing = type(click);
  EXPECT_TRUE(WaitFor([&] { return theApp->Main() == nullptr; }, 5000)) << "the window did not close";
  typing.join();
  EXPECT_EQ(watch.titles.size(), 1u) << "only the close question";
  EXPECT_EQ(OpenDoc(), nullptr);
}

}  // namespace
