// The document's commands with answering dialogs, a user password set and
// nobody logged in: the order of menu redraw, access question and signals,
// what changed, and the refusals that change nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "document/QziDocIGph.h"
#include "document/QziDocIMFC.h"
#include "document/QziDocIStd.h"
#include "document/gui/CommandDialogs.h"
#include "document/gui/MainFrameBase.h"
#include "document/gui/MenuUi.h"
#include "foundation/catalogue/Dictionary.h"
#include "foundation/catalogue/InstrTable.h"
#include "foundation/catalogue/Tokens.h"
#include "foundation/core/TextConv.h"
#include "network/nodes/InstrNet.h"
#include "network/nodes/InstrNetOpt.h"
#include "network/nodes/Node.h"
#include "platform/gui/ProgramIds.h"
#include "platform/gui/ResourceIds.h"
#include "tests/document/gui/FrameworkFixture.h"
#include "tests/support/GuiTest.h"

namespace {

using namespace PardeloStravon;
using namespace Platform;
using TestSupport::PumpEvents;

// Answers as the test says and records what was asked.
struct DialogsDouble : CommandDialogs {
  // Address the picker returns. SetUp inserts instrument 5, so edit and remove act on an existing
  // node; the add cases switch to 7 because 5 is taken. The "address present" refusal keeps 5 to
  // make the add fail.
  int pick = 5;
  // Type the type picker returns. SetUp sets it to the first instrument code; an empty text or an
  // unknown code makes the add refuse or throw.
  std::wstring type;
  // One switch for the answer of every dialog: true is OK and false is cancel.
  bool ok = true;
  // Index SelectLanguage moves to. If it equals the current index, the dialog reports that nothing
  // changed.
  int language = 1;
  // Given back by ChangePassword on OK. On cancel the stored password comes back unchanged.
  std::wstring password = L"new";
  std::vector<std::wstring> titles;  // of the change-password dialogs
  std::vector<std::pair<float, float>> ranges;  // of the number dialogs
  std::vector<bool> textRules;  // whether each text dialog asked for a number format
  std::vector<bool> dateRules;  // whether each text dialog asked for a date format
  // EditNode writes through this pointer without a check. SetUp and each refusal point it at the
  // fixture's events_ before any command runs, so "edit" lands in the same ordered list as
  // redraws, asks and signals.
  std::vector<std::string>* events = nullptr;

  // The DocServices argument and the int are not used; the answer depends only on pick.
  int PickInstrument(DocServices&, int) override { return pick; }
  std::wstring PickInstrType(const std::vector<std::wstring>&) override { return type; }
  bool PickFromTo(std::time_t*, std::time_t*, bool*, bool) override { return ok; }
  bool EditGlobalOptions(InstrNetOpt&) override { return ok; }
  bool EditNode(InstrNet&, int, bool, bool) override {
    events->push_back("edit");
    return ok;
  }
  // Int ranges are stored as floats so that int and float dialogs share one list in asking order.
  // The answer 30 is what the "rows" case reads back through GetPrgRows.
  bool InputInt(int, int, int* out, const std::wstring&, const FieldRange<int>& range) override {
    ranges.push_back({static_cast<float>(range.min), static_cast<float>(range.max)});
    *out = 30;
    return ok;
  }
  // 2.5 lies inside the 0.1 to 5 range that line thickness is asked with; the "line width" case
  // checks this value.
  bool InputFloat(float, float, float* out, const std::wstring&, const FieldRange<float>& range) override {
    ranges.push_back({range.min, range.max});
    *out = 2.5f;
    return ok;
  }
  // Each call records which format rule the dialog carried. The same "%d" answer serves both the
  // date-format and the number-format command.
  bool InputText(const std::wstring&, const std::wstring&, std::wstring* out, const std::wstring&,
                 const InputTextRule& rule) override {
    textRules.push_back(rule.numberFormat);
    dateRules.push_back(rule.dateFormat);
    *out = L"%d";
    return ok;
  }
  // Titles are recorded to tell the user and supervisor dialogs apart. Cancel gives back the
  // stored password, yet the command still marks the document modified.
  std::wstring ChangePassword(const std::wstring& stored, const std::wstring& title) override {
    titles.push_back(title);
    return ok ? password : stored;
  }
  // Returns false on cancel or when the current index already equals language. For example, with
  // current 0 and language 0, the "same language" refusal changes nothing.
  bool SelectLanguage(int* index) override {
    if (!ok || *index == language) return false;
    *index = language;
    return true;
  }
  // Set by the font test to model OK pressed with the record unchanged.
  bool fontUnchanged = false;  // OK without a change: the record given back
  // Otherwise sets height -20 and colour 0xFF, which the "options font" and "graph font" cases
  // look for.
  bool ChooseFont(LOGFONTW* font, unsigned long* colour) override {
    if (fontUnchanged) return ok;
    font->lfHeight = -20;
    *colour = 0xFF;
    return ok;
  }
};

// events is compared exactly, in order and in length. changed is an extra check on the document;
// it is null where the events and the modified flag say enough.
struct CommandCase {
  const char* name;
  int id;
  std::vector<std::string> events;  // "redraw", "ask", "edit", "signal a s"
  bool modified;
  std::function<bool(QziDoc&)> changed;
};

// Starts from a new document holding instrument 5, with user password "pw" set and nobody logged
// in. With that setup the access-checked commands ask the access question.
class DocCommandsTest : public TestSupport::FrameworkFixture {
 protected:
  void SetUp() override {
    FrameworkFixture::SetUp();
    dialogs_.type = InstrCodes().front();
    dialogs_.events = &events_;
    InstallCommandDialogs(&dialogs_);
    // The menu redraw, the access question and the document's signals all append to one vector, so
    // their relative order can be checked.
    MenuRedrawObserver() = [this] { events_.push_back("redraw"); };
    views_.onAsk = [this] { events_.push_back("ask"); };
    // The access question passes unless a refusal case sets this to false.
    views_.answer = true;
    // Pumped so the new document and its window exist before OpenDoc looks for them.
    main_->RouteCommand(ID_FILE_NEW);
    PumpEvents();
    doc_ = OpenDoc();
    ASSERT_NE(doc_, nullptr);
    // Instrument 5 is inserted straight into the network, so this is not one of the tested
    // commands and sends no signal through the connection made below.
    Std().NetOpt().Network().InsertNew(5, Node(InstrCodes().front()));
    Std().SetPass(L"pw");
    // The insertion and the password would otherwise leave the document modified before any
    // command runs.
    Std().SetModified(false);
    connection_ = Std().ConnectDocSignal([this](int a, DocSignal s) {
      // The worker threads' ticks, trace lines and the results of their
      // periodic exchanges and recordings (due at any moment, sooner on a
      // loaded machine) are not the commands'.
      if (s <= dsPlotUpdate || s == dsTraceText || s == dsTraceLine) return;
      // Same text as Signal(), so the recorded events and the expected ones compare as strings.
      events_.push_back("signal " + std::to_string(a) + " " + std::to_string(int(s)));
      // Keeps whether the document was inside its pause when the last recorded signal arrived; the
      // remove and add test reads it.
      closingAtSignal_ = Std().IsClosing();
    });
  }
  void TearDown() override {
    // Disconnected first, so the resets below record nothing into events_.
    connection_.disconnect();
    MenuRedrawObserver() = nullptr;
    views_.onAsk = nullptr;
    // The troubleshooting case turns serial troubleshooting on and leaves it on.
    Std().NetOpt().SetTroubleshootSerial(false);
    FrameworkFixture::TearDown();
  }
  QziDocIStd& Std() { return doc_->Std(); }
  std::string Signal(int a, DocSignal s) { return "signal " + std::to_string(a) + " " + std::to_string(int(s)); }

  DialogsDouble dialogs_;
  std::vector<std::string> events_;
  QziDoc* doc_ = nullptr;
  boost::signals2::connection connection_;
  bool closingAtSignal_ = false;
};

TEST_F(DocCommandsTest, EachCommandAsksRedrawsChangesAndTellsInItsOrder) {
  const std::string ask = "ask", redraw = "redraw";
  // Edit asks before it redraws, while most others redraw first. Language does not redraw,
  // supervisor login does not ask, the password change only redraws, and running GUI tasks records
  // nothing.
  const CommandCase cases[] = {
      {"edit", ID_EDIT_EDIT, {ask, "edit", redraw, Signal(5, dsEditInstr)}, true, nullptr},
      {"add", ID_EDIT_ADD, {redraw, ask, "edit", Signal(5 + 2, dsAddInstr)}, true,
       [](QziDoc& d) { return d.Std().NetOpt().Network().IsPresent(7); }},
      {"remove", ID_EDIT_REMOVE, {redraw, ask, Signal(5, dsRemoveInstr)}, true,
       [](QziDoc& d) { return !d.Std().NetOpt().Network().IsPresent(5); }},
      {"program", ID_EDIT_PROGRAM, {redraw, ask}, false, nullptr},
      {"global", ID_EDIT_GLOBAL, {redraw, ask}, true, nullptr},
      {"reception", ID_EDIT_RX, {redraw, ask, Signal(0, dsRxEnable)}, true,
       [](QziDoc& d) { return d.Std().NetOpt().RxEnabled(); }},
      {"troubleshooting", ID_EDIT_TROUBLESHOOT_S_COMM, {redraw, ask}, false,
       [](QziDoc& d) { return d.Std().NetOpt().TroubleshootSerial(); }},
      {"language", ID_EDIT_LANGUAGE, {ask, Signal(0, dsLanguage)}, true,
       [](QziDoc& d) { return d.Std().GetLanguage() == 1; }},
      {"login", ID_EDIT_LOGIN, {redraw, ask, Signal(0, dsLogin)}, false,
       [](QziDoc& d) { return d.Std().IsUserLogged(); }},
      {"supervisor login", ID_EDIT_LOGIN_SUP, {redraw, Signal(0, dsLoginSup)}, false,
       [](QziDoc& d) { return d.Std().IsSupLogged(); }},
      {"password", ID_EDIT_CHANGE_PASS, {redraw}, true, [](QziDoc& d) { return d.Std().GetPass() == L"new"; }},
      {"options font", ID_EDIT_FONT_OPTION, {redraw, ask, Signal(0, dsFontOptions)}, true,
       [](QziDoc& d) { return d.GetF()->GetIMFC()->oLF_.get().lfHeight == -20; }},
      {"graph font", ID_EDIT_FONTFORGRAPH, {redraw, ask, Signal(0, dsGraphFormat)}, true,
       [](QziDoc& d) { return d.GetF()->GetIGph()->gO_.gRGB_.get() == 0xFF; }},
      {"rows", ID_EDIT_ROWSPERCOLUMN, {redraw, ask, Signal(0, dsProgramLayout)}, true,
       [](QziDoc& d) { return d.Std().GetPrgRows() == 30; }},
      {"line width", ID_Graph_Line_Thickness, {redraw, ask, Signal(0, dsGraphFormat)}, true,
       [](QziDoc& d) { return d.GetF()->GetIGph()->gO_.gphLTh_.get() == 2.5f; }},
      {"date format", ID_EDIT_DATEFORMAT, {redraw, ask, Signal(0, dsGraphFormat)}, true,
       [](QziDoc& d) { return d.GetF()->GetIGph()->gO_.dteFmt_.get().Text() == L"%d"; }},
      {"number format", ID_GRAPHIC_NUMBER_FORMAT, {redraw, ask, Signal(0, dsGraphFormat)}, true,
       [](QziDoc& d) { return d.GetF()->GetIGph()->gO_.gphNFm_.get() == L"%d"; }},
      {"right alignment", ID_EDIT_DATE_RIGHT_ALIGN, {redraw, ask, Signal(0, dsGraphFormat)}, true, nullptr},
      {"time format", ID_EDIT_TIME_INTERVALS_AS_DHMS,
       {redraw, ask, Signal(0, dsProgramLayout), Signal(0, dsTimeFormat)}, true, nullptr},
      {"status view", ID_VIEW_STATUS, {redraw}, false, nullptr},
      {"run tasks", ID_RUN_GUI_TASKS, {}, false, nullptr},
  };
  // All cases share one document. The resets after each case undo what that case left behind, so
  // the next case starts from the same state.
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case on a fresh state of the document's switches.
    if (c.id == ID_EDIT_ADD) dialogs_.pick = 7;
    events_.clear();
    Std().SetModified(false);
    // Status view and troubleshooting each open one child window; every other command must leave
    // the count unchanged.
    const int windows = ChildCount();
    EXPECT_TRUE(main_->RouteCommand(c.id));
    PumpEvents();
    EXPECT_EQ(events_, c.events);
    EXPECT_EQ(Std().IsModified(), c.modified);
    if (c.changed) {
      EXPECT_TRUE(c.changed(*doc_));
    }
    const bool opensWindow = c.id == ID_VIEW_STATUS || c.id == ID_EDIT_TROUBLESHOOT_S_COMM;
    EXPECT_EQ(ChildCount(), windows + (opensWindow ? 1 : 0));
    // Add's pick of 7 is undone so the following cases act on instrument 5 again.
    dialogs_.pick = 5;
    // The remove case took out instrument 5, which later cases need.
    if (c.id == ID_EDIT_REMOVE) Std().NetOpt().Network().InsertNew(5, Node(InstrCodes().front()));
    if (c.id == ID_EDIT_LOGIN) Std().SetUserLogged(false);
    if (c.id == ID_EDIT_LOGIN_SUP) Std().SetSupLogged(false);
    // Periodic reception left on would have the executor read instrument 5
    // and tell of it while the later cases run.
    if (c.id == ID_EDIT_RX) Std().NetOpt().SetRxEnabled(false);
    // Back to language 0, so the later "language" expectations do not depend on this case.
    if (c.id == ID_EDIT_LANGUAGE) Std().SetLanguage(0);
  }
  // Across all the cases, exactly one form was asked of the views, for address 5.
  EXPECT_EQ(views_.forms, std::vector<int>{5});
  // Reception was switched on once, by the "reception" case.
  EXPECT_EQ(activity_.Count(L"Rx enable set to on"), 1);
}

TEST_F(DocCommandsTest, RefusalsChangeNothingBeyondTheMenuRedraw) {
  struct Refusal {
    const char* name;
    int id;
    std::function<void()> arrange;
  };
  const Refusal refusals[] = {
      {"access failed", ID_EDIT_ADD, [this] { views_.answer = false; }},
      {"picker cancelled", ID_EDIT_ADD, [this] { dialogs_.pick = 0; }},
      {"address present", ID_EDIT_ADD, [this] { dialogs_.pick = 5; }},
      {"empty type", ID_EDIT_ADD, [this] { dialogs_.type.clear(); }},
      {"same language", ID_EDIT_LANGUAGE, [this] { dialogs_.language = 0; }},
      {"cancelled rows", ID_EDIT_ROWSPERCOLUMN, [this] { dialogs_.ok = false; }},
      {"cancelled edit", ID_EDIT_EDIT, [this] { dialogs_.ok = false; }},
      {"access failed on reception", ID_EDIT_RX, [this] { views_.answer = false; }},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.name);
    // A fresh double undoes whatever the previous arrange changed. The type, the events pointer
    // and pick 7 are set again because the default double has an empty type and a null pointer.
    dialogs_ = DialogsDouble();
    dialogs_.type = InstrCodes().front();
    dialogs_.events = &events_;
    // Pick 7, which is absent, so a refusal that slipped through would show up as node 7 present.
    dialogs_.pick = 7;
    views_.answer = true;
    // Each case changes exactly one answer from the passing setup.
    r.arrange();
    events_.clear();
    Std().SetModified(false);
    main_->RouteCommand(r.id);
    PumpEvents();
    EXPECT_FALSE(Std().IsModified());
    EXPECT_FALSE(Std().NetOpt().Network().IsPresent(7));
    EXPECT_FALSE(Std().NetOpt().RxEnabled());
    EXPECT_EQ(Std().GetLanguage(), 0u);
    // rfind with position 0 only matches at the start, so this checks that no recorded event
    // begins with "signal".
    for (const std::string& e : events_) EXPECT_EQ(e.rfind("signal", 0), std::string::npos) << e;
  }
}

TEST_F(DocCommandsTest, RemoveSignalsInsideThePauseAndAddAfterIt) {
  // Remove signals while the document is paused (IsClosing true) and ends the pause before it
  // returns.
  main_->RouteCommand(ID_EDIT_REMOVE);
  EXPECT_TRUE(closingAtSignal_);
  EXPECT_FALSE(Std().IsClosing());
  dialogs_.pick = 7;
  main_->RouteCommand(ID_EDIT_ADD);
  // The add's signal comes after its pause has ended.
  EXPECT_FALSE(closingAtSignal_);
}

TEST_F(DocCommandsTest, AnAddThatThrowsEndsThePauseAndReachesTheLoop) {
  dialogs_.pick = 7;
  dialogs_.type = L"no such type";
  // An unknown type makes the add throw out of RouteCommand; the pause must still be over and no
  // node may remain.
  EXPECT_ANY_THROW(main_->RouteCommand(ID_EDIT_ADD));
  EXPECT_FALSE(Std().IsClosing());
  EXPECT_FALSE(Std().NetOpt().Network().IsPresent(7));
}

// Cancelling the edit dialog that follows an add does not undo the add.
TEST_F(DocCommandsTest, CancellingTheAddedInstrumentsEditKeepsItWithDefaultOptions) {
  dialogs_.pick = 7;
  dialogs_.ok = false;
  main_->RouteCommand(ID_EDIT_ADD);
  EXPECT_TRUE(Std().NetOpt().Network().IsPresent(7));
  EXPECT_TRUE(Std().IsModified());
  EXPECT_EQ(events_.back(), Signal(7, dsAddInstr));
}

// Logging out asks nothing. Logging in with a failed check asks once and stays logged out; both
// attempts signal dsLogin and neither marks the document modified.
TEST_F(DocCommandsTest, LoginWhileLoggedInLogsOutWithoutAskingAndAWrongPasswordLeavesItOff) {
  Std().SetUserLogged(true);
  main_->RouteCommand(ID_EDIT_LOGIN);
  EXPECT_FALSE(Std().IsUserLogged());
  EXPECT_EQ(views_.asks, 0);
  views_.answer = false;
  main_->RouteCommand(ID_EDIT_LOGIN);
  EXPECT_FALSE(Std().IsUserLogged());
  EXPECT_EQ(views_.asks, 1);
  EXPECT_EQ(std::count(events_.begin(), events_.end(), Signal(0, dsLogin)), 2);
  EXPECT_FALSE(Std().IsModified());
}

// ChangePassword gives back the stored "pw" on cancel, so the password is unchanged while the
// modified mark is set.
TEST_F(DocCommandsTest, CancellingAPasswordChangeStillMarksTheDocumentModified) {
  dialogs_.ok = false;
  main_->RouteCommand(ID_EDIT_CHANGE_PASS);
  EXPECT_EQ(Std().GetPass(), L"pw");
  EXPECT_TRUE(Std().IsModified());
}

TEST_F(DocCommandsTest, EachPasswordChangeTitlesItsDialogWithThePasswordItChanges) {
  main_->RouteCommand(ID_EDIT_CHANGE_PASS);
  main_->RouteCommand(ID_EDIT_CHANGE_PASS_SUP);
  EXPECT_EQ(dialogs_.titles, (std::vector<std::wstring>{DictText(CTW_ID_CHANGE_PASS_TITLE),
                                                        DictText(CTW_ID_CHANGE_PASS_SUP_TITLE)}));
  EXPECT_EQ(Std().GetPassSup(), L"new");
}

TEST_F(DocCommandsTest, EachFormatValueIsAskedWithTheRangeItsFieldHolds) {
  for (int id : {ID_EDIT_ROWSPERCOLUMN, ID_Graph_Line_Thickness, ID_EDIT_GRAPHICDATEANGLE, ID_EDIT_DATEFORMAT,
                 ID_GRAPHIC_NUMBER_FORMAT})
    main_->RouteCommand(id);
  // The commands run in order rows, line thickness, date angle, date format, number format. The
  // first three are number dialogs with ranges 1..999, 0.1..5 and -90..90; the last two are text
  // dialogs.
  EXPECT_EQ(dialogs_.ranges, (std::vector<std::pair<float, float>>{{1, 999}, {0.1f, 5}, {-90, 90}}));
  // The date-format dialog comes first and asks for a date format, not a number format; the
  // number-format dialog is the reverse.
  EXPECT_EQ(dialogs_.textRules, (std::vector<bool>{false, true}));
  EXPECT_EQ(dialogs_.dateRules, (std::vector<bool>{true, false}));
}

TEST_F(DocCommandsTest, EveryAccessCheckedCommandAsksAgainWhileNobodyIsLoggedIn) {
  dialogs_.ok = false;
  // Cancelled each time, yet every call asks again, because nothing logs the user in.
  for (int i = 0; i < 3; ++i) main_->RouteCommand(ID_EDIT_GLOBAL);
  EXPECT_EQ(views_.asks, 3);
  views_.asks = 0;
  // This command is not access-checked, so no question is asked.
  main_->RouteCommand(ID_EDIT_TEST_THE_ALARM_PROGR);
  EXPECT_EQ(views_.asks, 0);
}

}  // namespace

// OK in a font dialog without a change stores nothing: no signal, the
// document stays unmodified and saves to the very same bytes.
TEST_F(DocCommandsTest, FontDialogOKWithoutAChange_LeavesTheDocumentUnmodified) {
  dialogs_.fontUnchanged = true;
  // Both files are saved through the document, once before and once after the dialogs.
  const std::wstring before = FromUtf8(dir_.File("before.qzid").string());
  const std::wstring after = FromUtf8(dir_.File("after.qzid").string());
  ASSERT_TRUE(doc_->OnSaveDocument(before));
  // Covers the four fonts: options, status, program and graph.
  for (const int id : {ID_EDIT_FONT_OPTION, ID_EDIT_FONTFORSTATUS, ID_EDIT_FONTFORPROGRAM, ID_EDIT_FONTFORGRAPH}) {
    SCOPED_TRACE(id);
    events_.clear();
    main_->RouteCommand(id);
    PumpEvents();
    EXPECT_FALSE(Std().IsModified());
    EXPECT_EQ(std::count_if(events_.begin(), events_.end(), [](const std::string& e) { return e.rfind("signal", 0) == 0; }),
              0);
  }
  ASSERT_TRUE(doc_->OnSaveDocument(after));
  const auto bytes = [](const std::wstring& path) {
    std::ifstream in(ToUtf8(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  // A byte-for-byte match shows that none of the four dialogs stored anything into the saved
  // content.
  EXPECT_EQ(bytes(after), bytes(before));
}
