// Every field of every dialog refuses what it cannot hold: out of range,
// letters, an empty text. The prompt names the field and what it takes, in
// the user's language; the dialog stays open with the focus on the field,
// and after Cancel nothing is stored.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/catalogue/Dictionary.h"
#include "foundation/catalogue/GroupTables.h"
#include "foundation/catalogue/InstrTable.h"
#include "foundation/catalogue/Tokens.h"
#include "foundation/core/Clock.h"
#include "foundation/core/TextLimits.h"
#include "foundation/gui/FieldExchange.h"
#include "foundation/gui/Prompts.h"
#include "network/nodes/InstrNet.h"
#include "network/nodes/InstrNetOpt.h"
#include "network/nodes/Node.h"
#include "platform/gui/ResourceIds.h"
#include "tests/support/CatalogueFixture.h"
#include "tests/support/DocDouble.h"
#include "tests/support/GuiTest.h"
#include "tests/views/dialogs/DialogDrive.h"
#include "views/commands/CommandDialogRunners.h"
#include "views/dialogs/DurationExchange.h"
#include "views/dialogs/EOMore.h"
#include "views/dialogs/EditNodeCopies.h"
#include "views/dialogs/FromToPick.h"
#include "views/dialogs/InstrEdit.h"
#include "views/dialogs/InstrEditGlobal.h"
#include "views/dialogs/InstrPick.h"
#include "views/dialogs/MFCInputDlg.h"
#include "views/dialogs/PrintPeriod.h"

using namespace PardeloStravon;
using Platform::IDCANCEL;
using Platform::IDOK;
using TestSupport::ClickButton;
using TestSupport::ModalDriver;
using TestSupport::TypeInto;

namespace {

// SetUp puts a node built from the first instrument code at this address, and the edit dialog and
// the advanced-options test work on that node.
constexpr int Address = 5;
// SetUp puts a node built from the last instrument code here; the copy-from case types this
// address and expects NoCopySource with "7".
constexpr int OtherTypeAddress = 7;

// A field's name in each shipped language, as its prompt must say it.
struct Name {
  // The test takes en when the current language is 0 and it otherwise, so a third language would
  // need a member here.
  std::wstring en;
  std::wstring it;
};

// One field: the dialog that holds it, the texts it refuses and the prompt
// it must show for its name.
struct FieldCase {
  // dialog is the key into Dialogs(); id is the control the refused text is typed into.
  std::string dialog;
  int id;
  Name name;
  // Each text is tried on its own: the dialog is opened once per entry.
  std::vector<std::wstring> refused;
  // prompt gets the name only when the test runs, after SetCurrentLanguage, so one entry yields
  // the expected prompt for either language.
  std::function<std::wstring(const std::wstring& name)> prompt;
};

// These factories keep the bounds in a closure and leave the name for later, so a table row states
// its range once and serves both languages.
auto Ints(int min, int max) {
  return [=](const std::wstring& name) { return IntRangePrompt({min, max, name}); };
}
auto Floats(float min, float max) {
  return [=](const std::wstring& name) { return FloatRangePrompt({min, max, name}); };
}
auto Durations(long min, long max) {
  return [=](const std::wstring& name) { return DurationRangePrompt({min, max, name}, false); };
}
std::wstring DateTime(const std::wstring& name) { return DateTimePrompt(name); }
auto Chars(std::size_t max) {
  return [=](const std::wstring& name) { return TextLengthPrompt(max, name); };
}

// One more than each kind of text holds, and a paste of a whole clipboard.
const std::wstring LongName(MaxNameLength + 1, L'n');
// "%5.1f" is five characters, so adding MaxFormatLength - 4 spaces gives MaxFormatLength + 1
// characters, one more than a format holds.
const std::wstring LongFormat = L"%5.1f" + std::wstring(MaxFormatLength - 4, L' ');
const std::wstring LongPassword(MaxPasswordLength + 1, L'p');
// 65535 characters, far beyond every limit, so each field must cut or refuse it rather than keep
// it.
const std::wstring Paste(65535, L'x');

// Besides a word and the empty text, a date that does not exist (30 February) must be refused, not
// rolled over.
const std::vector<std::wstring> BadDates = {L"tomorrow", L"", L"2021-02-30 10:00"};
// An empty next-due field is a time never set.
const std::vector<std::wstring> BadDueTimes = {L"tomorrow", L"2021-02-30 10:00"};

// The copy-from address 9 names no instrument; 7 one of another type.
auto NoCopySource(const wchar_t* address) {
  // The expected prompt is built from the typed address and the field name, so each address gets
  // its own entry.
  return [=](const std::wstring& name) { return PromptText(CTW_PR_No_Copy_Source_For, {address, name}); };
}

// Each entry is one field and one kind of refusal; a field refused for different reasons appears
// once per reason. For 1202 "0" is below 1, "16777216" is one above the upper bound, "1O" ends in
// a letter, and "" is empty.
const FieldCase Fields[] = {
    // Global options.
    {"global", 1202, {L"Broadcast interval 1 (s)", L"Intervallo di trasmissione 1 (s)"},
     {L"0", L"16777216", L"1O", L""}, Ints(1, 16777215)},
    {"global", 1203, {L"Instrument address 1", L"Indirizzo strumento 1"}, {L"0", L"255", L"-5", L"a", L""},
     Ints(1, 254)},
    {"global", 1205, {L"Broadcast interval 2 (s)", L"Intervallo di trasmissione 2 (s)"}, {L"-1", L"x", L""},
     Ints(1, 16777215)},
    {"global", 1206, {L"Instrument address 2", L"Indirizzo strumento 2"}, {L"0", L"255", L"x", L""}, Ints(1, 254)},
    {"global", 1208, {L"Broadcast interval 3 (s)", L"Intervallo di trasmissione 3 (s)"}, {L"0", L"x", L""},
     Ints(1, 16777215)},
    {"global", 1209, {L"Instrument address 3", L"Indirizzo strumento 3"}, {L"-5", L"1000", L"x", L""},
     Ints(1, 254)},
    {"global", 1211, {L"Blackout timeout (s)", L"Timeout blackout (s)"}, {L"-1", L"12345679", L"x", L""},
     Ints(0, 12345678)},
    // Edit instrument.
    {"edit", 1100, {L"Name", L"Nome"}, {LongName, Paste}, Chars(MaxNameLength)},
    {"edit", 1100, {L"Name", L"Nome"}, {L"", L"  "}, TextEmptyPrompt},
    {"edit", 1132, {L"Copy advanced options from instrument", L"Copia opzioni avanzate dallo strumento"},
     {L"-1", L"255", L"x", L""}, Ints(0, 254)},
    {"edit", 1132, {L"Copy advanced options from instrument", L"Copia opzioni avanzate dallo strumento"},
     {L"9"}, NoCopySource(L"9")},
    {"edit", 1132, {L"Copy advanced options from instrument", L"Copia opzioni avanzate dallo strumento"},
     {L"7"}, NoCopySource(L"7")},
    {"edit", 1103, {L"Reading interval (Readings)", L"Intervallo di lettura (Letture)"}, {L"0", L"x", L""},
     Durations(1, 16777215)},
    {"edit", 1115, {L"Lost-link timeout", L"Timeout collegamento perso"}, {L"-1", L"x"}, Durations(0, 16777215)},
    {"edit", 1113, {L"Print interval (days)", L"Intervallo di stampa (giorni)"}, {L"0", L"24856", L"x", L""},
     PrintPeriodRangePrompt},
    {"edit", 1104, {L"Next reading (Readings)", L"Prossima lettura (Letture)"}, BadDueTimes, DateTime},
    {"edit", 1126, {L"Next reading (Settings)", L"Prossima lettura (Impostazioni)"}, BadDueTimes, DateTime},
    {"edit", 1108, {L"Next recording (Readings)", L"Prossima registrazione (Letture)"}, BadDueTimes, DateTime},
    {"edit", 1129, {L"Next recording (Settings)", L"Prossima registrazione (Impostazioni)"}, BadDueTimes, DateTime},
    {"edit", 1114, {L"Next print", L"Prossima stampa"}, BadDueTimes, DateTime},
    {"edit", 1111, {L"Next graph update", L"Prossimo aggiornamento del grafico"}, BadDueTimes, DateTime},
    // From ... to ...
    {"from-to", 1301, {L"From", L"Da"}, BadDates, DateTime},
    {"from-to", 1302, {L"To", L"A"}, BadDates, DateTime},
    // Pick an instrument: a typed address.
    {"pick", 1000, {L"Instrument number", L"Numero strumento"}, {L"0", L"255", L"x", L""}, Ints(1, 254)},
    // Format options.
    {"rows", InputEditId, {L"Rows per column", L"Righe per colonna"}, {L"0", L"1000", L"x", L""}, Ints(1, 999)},
    {"line", InputEditId, {L"Line thickness (mm)", L"Spessore della linea (mm)"},
     {L"-3", L"0", L"5.5", L"500", L"x", L""}, Floats(0.1f, 5.0f)},
    {"angle", InputEditId, {L"Date angle (degrees)", L"Inclinazione delle date (gradi)"},
     {L"-90.5", L"91", L"x", L""}, Floats(-90.0f, 90.0f)},
    {"number format", InputEditId, {L"Graph number format (printf)", L"Formato numerico del grafico (printf)"},
     {L"%s", L"%d", L"%5.1f%5.1f", L"T=", L""}, NumberFormatPrompt},
    {"number format", InputEditId, {L"Graph number format (printf)", L"Formato numerico del grafico (printf)"},
     {LongFormat}, Chars(MaxFormatLength)},
    {"date format", InputEditId, {L"Date format (strftime)", L"Formato della data (strftime)"}, {LongFormat, Paste},
     Chars(MaxFormatLength)},
    // A format that leaves every date column and graph title without a date.
    {"date format", InputEditId, {L"Date format (strftime)", L"Formato della data (strftime)"},
     {L"", L"   ", L"%H:%M:%S", L"Store", L"%%Y"}, DateFormatPrompt},
    // The new password: a document keeps what is confirmed.
    {"new password", 1214, {L"New password", L"Nuova password"}, {LongPassword, Paste}, Chars(MaxPasswordLength)},
};

// Holds a document double with two nodes, snapshots of what the dialogs start from, and the
// variables the input dialogs write into, so each check can tell whether anything was stored.
class FieldChecksTest : public testing::Test {
 protected:
  // How a dialog is opened on the stored values, and whether they are still
  // the ones it started from.
  struct Dialog {
    // run opens the dialog on the fixture's values and returns true only when it stored something.
    std::function<bool()> run;
    std::function<bool()> unchanged;
    // The input dialogs answer through InputOkId and InputCancelId; the others use IDOK and
    // IDCANCEL.
    int ok;
    int cancel;
  };

  // The catalogue is loaded once for the whole suite, before any dictionary text or prompt is
  // built.
  static void SetUpTestSuite() { TestSupport::LoadShippedCatalogue(); }

  void SetUp() override {
    // Fixing the zone to UTC makes the date fields parse the same on every machine; setenv takes
    // effect for the C library only after tzset.
    setenv("TZ", "UTC", 1);
    tzset();
    doc_.NetOpt().Network().InsertNew(Address, Node(InstrCodes().front()));
    doc_.NetOpt().Network().InsertNew(OtherTypeAddress, Node(InstrCodes().back()));
    // The snapshots are taken after both nodes are inserted, so unchanged() compares against
    // exactly what the dialogs open on.
    global_ = doc_.NetOpt().Options();
    node_ = EditNodeCopies::Of(Net().GetPresent(Address));
  }
  // The language is set back to 0 so the next test starts in English whatever this one chose.
  void TearDown() override { SetCurrentLanguage(0); }

  InstrNet& Net() { return doc_.NetOpt().Network(); }

  // Compares the options and status values the edit dialog's checked fields hold, plus the name,
  // with the copy taken in SetUp.
  bool NodeUnchanged() {
    const EditNodeCopies now = EditNodeCopies::Of(Net().GetPresent(Address));
    // The st values are cast to long so both sets fit one array and a single std::equal covers
    // them.
    const long was[] = {node_.opt.cpyAdvFrm_, node_.opt.xs_, node_.opt.lostLinkDelay_, node_.opt.ps_,
                        static_cast<long>(node_.st.xn_), static_cast<long>(node_.st.yn_),
                        static_cast<long>(node_.st.gn_), static_cast<long>(node_.st.hn_),
                        static_cast<long>(node_.st.pn_), static_cast<long>(node_.st.vn_)};
    const long is[] = {now.opt.cpyAdvFrm_, now.opt.xs_, now.opt.lostLinkDelay_, now.opt.ps_,
                       static_cast<long>(now.st.xn_), static_cast<long>(now.st.yn_),
                       static_cast<long>(now.st.gn_), static_cast<long>(now.st.hn_),
                       static_cast<long>(now.st.pn_), static_cast<long>(now.st.vn_)};
    return std::equal(std::begin(was), std::end(was), std::begin(is)) &&
           static_cast<const std::wstring&>(now.opt.nm_) == static_cast<const std::wstring&>(node_.opt.nm_);
  }

  // Built afresh for each test; the lambdas capture this, so they read and write the members of
  // the running fixture.
  std::map<std::string, Dialog> Dialogs() {
    return {
        {"global",
         {[this] { return EditGlobalOptions(doc_.NetOpt()); },
          [this] {
            // Only the intervals, addresses and blackout timeout are compared, the values the
            // table's global fields refuse; the enable flags are left out.
            const NetOptRecord r = doc_.NetOpt().Options();
            // If any slot's interval or address differs from the snapshot, something was stored
            // and the check fails.
            for (int i = 0; i < BroadcastSlots; ++i)
              if (r.periodicBroadcastInt_[i] != global_.periodicBroadcastInt_[i] ||
                  r.periodicBroadcastAddr_[i] != global_.periodicBroadcastAddr_[i])
                return false;
            return r.intNetAlarm_ == global_.intNetAlarm_;
          },
          IDOK, IDCANCEL}},
        {"edit", {[this] { return EditNode(Net(), Address, true, false); }, [this] { return NodeUnchanged(); }, IDOK,
                  IDCANCEL}},
        {"from-to",
         {[this] { return PickFromTo(&from_, &to_, &follow_); }, [this] { return from_ == -1 && to_ == -1; }, IDOK,
          IDCANCEL}},
        {"pick", {[this] { return PickInstrument(doc_, 2) != 0; }, [] { return true; }, IDOK, IDCANCEL}},
        {"rows",
         {[this] { return runners_.InputInt(44, 44, &rows_, DictText(CTW_ID_EDIT_ROWSPERCOLUMN), PrgRowsRange); },
          [this] { return rows_ == -7; }, InputOkId, InputCancelId}},
        {"line",
         {[this] { return runners_.InputFloat(0.5f, 0.5f, &width_, DictText(CTW_Gr_Line_Thickness), LineWidthRange); },
          [this] { return width_ == -7; }, InputOkId, InputCancelId}},
        {"angle",
         {[this] { return runners_.InputFloat(10, 10, &angle_, DictText(CTW_Gr_Date_Angle), DateAngleRange); },
          [this] { return angle_ == -7; }, InputOkId, InputCancelId}},
        {"number format",
         {[this] {
            // Both format dialogs write into format_; "kept" stays only if Cancel stored nothing.
            return runners_.InputText(L"%5.1f", L"%5.1f", &format_, DictText(CTW_Gph_Nr_Fmt), NumberFormatRule);
          },
          [this] { return format_ == L"kept"; }, InputOkId, InputCancelId}},
        {"date format",
         {[this] { return runners_.InputText(L"%x", L"%x", &format_, DictText(CTW_Date_Format), DateFormatRule); },
          [this] { return format_ == L"kept"; }, InputOkId, InputCancelId}},
        {"new password",
         {[this] { return runners_.ChangePassword(L"old", DictText(CTW_ID_CHANGE_PASS_TITLE)) != L"old"; },
          [] { return true; }, IDOK, IDCANCEL}},
    };
  }

  // What the format dialogs stored.
 public:
  // The members are public so the case lambdas, which get a FieldChecksTest&, can read what a
  // dialog stored.
  TestSupport::DocDouble doc_;
  NetOptRecord global_;
  EditNodeCopies node_;
  CommandDialogRunners runners_;
  // -1 is the start value; the from-to dialog counts as unchanged only while both remain -1.
  std::time_t from_ = -1, to_ = -1;
  bool follow_ = false;
  // -7 lies outside every accepted range, so a stored value always differs from it.
  int rows_ = -7;
  float width_ = -7, angle_ = -7;
  std::wstring format_ = L"kept";
};

}  // namespace

// One test per language: each opens every dialog once per refused text, which
// takes minutes on a loaded machine.
class FieldChecksInLanguage : public FieldChecksTest, public testing::WithParamInterface<std::size_t> {};

TEST_P(FieldChecksInLanguage, EveryField_RefusesWhatItCannotHold_NamingItselfInTheUsersLanguage_AndStoresNothing) {
  // Name holds exactly two texts, so the test stops if the catalogue ships any other count of
  // languages.
  ASSERT_EQ(DictLanguages().size(), 2u);
  // The map is built once and reused for every field and text in this language.
  std::map<std::string, Dialog> dialogs = Dialogs();
  {
    const std::size_t lang = GetParam();
    SetCurrentLanguage(lang);
    // Dialog keys already shot in this language; only the first refused text of each dialog takes
    // a picture, the rest pass an empty name.
    std::set<std::string> shot;
    for (const FieldCase& f : Fields) {
      const std::wstring& name = lang == 0 ? f.name.en : f.name.it;
      // The expected text is built after SetCurrentLanguage, so it comes out in the language under
      // test.
      const std::wstring expected = f.prompt(name);
      // Checks the expectation itself before any dialog opens: the prompt must quote the field
      // name.
      ASSERT_NE(expected.find(L"\"" + name + L"\""), std::wstring::npos) << "the prompt names the field";
      const Dialog& dialog = dialogs.at(f.dialog);
      for (const std::wstring& text : f.refused) {
        SCOPED_TRACE(testing::Message() << f.dialog << " " << f.id << " '" << wxString(text) << "' language " << lang);
        std::wstring prompt;
        bool open = false, focused = false;
        // The driver must exist before run() so its callback acts on the dialog once it is modal.
        // The order inside matters: type, press OK and answer the prompt, read whether the dialog
        // is still modal and where the focus is, and only then press Cancel.
        ModalDriver driver([&](wxDialog& d) {
          TypeInto(d, f.id, text);
          // One shot of each dialog's prompt box in each language.
          std::string name = shot.insert(f.dialog).second ? "Prompt_" + f.dialog : "";
          // Keys with spaces become file names with underscores, so "number format" gives
          // "Prompt_number_format".
          std::replace(name.begin(), name.end(), ' ', '_');
          prompt = TestSupport::ClickAnsweringPrompt(d, dialog.ok, name);
          open = d.IsModal();
          focused = TestSupport::FocusIsOn(d, f.id);
          ClickButton(d, dialog.cancel);
        });
        // false because the callback closed the dialog with Cancel after the refusal.
        EXPECT_FALSE(dialog.run());
        // Shows that the callback ran, so open, focused and prompt hold values from the dialog and
        // not their defaults.
        EXPECT_TRUE(driver.Acted());
        EXPECT_EQ(prompt, expected);
        EXPECT_TRUE(open) << "the dialog stays open";
        EXPECT_TRUE(focused) << "the focus is on the field";
        EXPECT_TRUE(dialog.unchanged()) << "nothing stored";
      }
    }
  }
}

// Parameter 0 is English and 1 Italian, matching the en and it members of Name.
INSTANTIATE_TEST_SUITE_P(Languages, FieldChecksInLanguage, testing::Values(std::size_t{0}, std::size_t{1}),
                         [](const testing::TestParamInfo<std::size_t>& info) {
                           return info.param == 0 ? "English" : "Italian";
                         });

// The bounds themselves are taken.
TEST_F(FieldChecksTest, FormatOptions_TakeTheirBounds) {
  // Each case types one bound into the input dialog and names the member it expects it in.
  const struct {
    const char* dialog;
    std::wstring typed;
    std::function<bool(FieldChecksTest&)> stored;
  } cases[] = {
      {"rows", L"1", [](FieldChecksTest& t) { return t.rows_ == 1; }},
      {"rows", L"999", [](FieldChecksTest& t) { return t.rows_ == 999; }},
      {"line", L"0.1", [](FieldChecksTest& t) { return t.width_ == 0.1f; }},
      {"line", L"5", [](FieldChecksTest& t) { return t.width_ == 5.0f; }},
      {"angle", L"-90", [](FieldChecksTest& t) { return t.angle_ == -90.0f; }},
      {"angle", L"90", [](FieldChecksTest& t) { return t.angle_ == 90.0f; }},
      {"number format", L"T=%.2e K 100%%", [](FieldChecksTest& t) { return t.format_ == L"T=%.2e K 100%%"; }},
      // Any part of a date will do: the day, the month or the year alone.
      {"date format", L"%d/%m %H:%M", [](FieldChecksTest& t) { return t.format_ == L"%d/%m %H:%M"; }},
      {"date format", L"%Y", [](FieldChecksTest& t) { return t.format_ == L"%Y"; }},
      {"date format", L"%x", [](FieldChecksTest& t) { return t.format_ == L"%x"; }},
  };
  std::map<std::string, Dialog> dialogs = Dialogs();
  // Members are not reset between cases, so each check compares with its own typed value and not
  // with the -7 or "kept" start.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dialog << " '" << wxString(c.typed) << "'");
    // Typing the bound and pressing OK closes the dialog, so run() must return true.
    ModalDriver driver([&](wxDialog& d) {
      TypeInto(d, InputEditId, c.typed);
      ClickButton(d, InputOkId);
    });
    EXPECT_TRUE(dialogs.at(c.dialog).run());
    EXPECT_TRUE(c.stored(*this));
  }
}

// Advanced options: every label column refuses one character more than a
// document holds, and the status and graph labels refuse a blank text, each
// with a prompt naming the cell by its column and its row, in the user's
// language; Cancel then leaves every label as it was.
TEST_F(FieldChecksTest, AdvancedOptions_RefuseLabelsTheDocumentCannotHold_NamingTheCell) {
  // The layout comes from the same node and flags the advanced-options dialog is opened with, so
  // its ids match the dialog's cells.
  Node& node = Net().GetPresent(Address);
  std::vector<InterfItem> items;
  const MoreLayout layout = MakeMoreLayout(node, true, false, items);
  const InstrPars pars = node.Type().Pars();
  // Returns the index of the first row with a nonzero id in the column; a column whose ids are {0,
  // 0, x} gives row 2.
  const auto firstRow = [&](int column) {
    const std::vector<int>& ids = layout.ids_.at(static_cast<std::size_t>(column));
    return static_cast<int>(std::find_if(ids.begin(), ids.end(), [](int id) { return id != 0; }) - ids.begin());
  };
  // One character more than a label holds.
  const std::wstring over(MaxLabelLength + 1, L'l');
  const struct {
    int column;
    Name heading;
    std::function<std::wstring(const InstrParPure&)> rowLabel;
    std::wstring text;
    bool empty;  // refused as blank, not as too long
  } cases[] = {
      {colStOpt, {L"Status window", L"Finestra di stato"}, [](const InstrParPure& p) { return p.ParSt(); }, over, false},
      {colStOpt, {L"Status window", L"Finestra di stato"}, [](const InstrParPure& p) { return p.ParSt(); }, L"", true},
      {colPltOpt, {L"Graph window", L"Finestra del grafico"}, [](const InstrParPure& p) { return p.ParSt(); }, over, false},
      {colPltOpt, {L"Graph window", L"Finestra del grafico"}, [](const InstrParPure& p) { return p.ParSt(); }, L" ", true},
      {colFrmOpt, {L"Program form", L"Modulo"}, [](const InstrParPure& p) { return p.ParDlg(); }, over, false},
      {colSubOpt, {L"Program form", L"Modulo"},
       [](const InstrParPure& p) { return DictTextAt(static_cast<std::size_t>(p.ParSubGroup().groupSubDlg)); }, over,
       false},
      {colGrpOpt, {L"Program form", L"Modulo"},
       [](const InstrParPure& p) {
         return DictTextAt(static_cast<std::size_t>(GroupRecAt(p.ParSubGroup().groupSubGroup).groupDlg));
       },
       over, false},
  };
  // Every case starts from this copy, so a change in one case cannot carry into the next.
  const EditNodeCopies before = EditNodeCopies::Of(node);
  for (std::size_t lang = 0; lang < DictLanguages().size(); ++lang) {
    SetCurrentLanguage(lang);
    for (const auto& c : cases) {
      const int row = firstRow(c.column);
      const int id = layout.ids_.at(static_cast<std::size_t>(c.column)).at(static_cast<std::size_t>(row));
      // The cell's name is the column heading, the word for option in the user's language, and the
      // row's label: "Status window (Option): " followed by that row's ParSt().
      const std::wstring name = (lang == 0 ? c.heading.en + L" (Option): " : c.heading.it + L" (Opzione): ") +
                                c.rowLabel(*pars.at(static_cast<std::size_t>(row)));
      // A blank text expects the empty-text prompt, every other case the length prompt with
      // MaxLabelLength.
      const std::wstring expected = c.empty ? TextEmptyPrompt(name) : TextLengthPrompt(MaxLabelLength, name);
      SCOPED_TRACE(testing::Message() << "column " << c.column << " row " << row << " language " << lang);
      std::wstring prompt;
      bool open = false, focused = false;
      EditNodeCopies copies = before;
      ModalDriver driver([&](wxDialog& d) {
        TypeInto(d, id, c.text);
        // Only the status column takes pictures, one for the blank text and one for the long one.
        const std::string shot = c.column == colStOpt ? (c.empty ? "Prompt_advanced_empty" : "Prompt_advanced_long") : "";
        prompt = TestSupport::ClickAnsweringPrompt(d, MoreFirstId, shot);
        open = d.IsModal();
        focused = TestSupport::FocusIsOn(d, id);
        // MoreFirstId answers OK above; the next id cancels.
        ClickButton(d, MoreFirstId + 1);
      });
      // Cancel makes the call return false.
      EXPECT_FALSE(EditAdvancedOptions(copies.vIPOSt, copies.vIPOPlt, copies.vIPOFrm, copies.vIPOFrmSub,
                                       copies.vIPOFrmGrp, node, true, false));
      EXPECT_TRUE(driver.Acted());
      EXPECT_EQ(prompt, expected);
      EXPECT_TRUE(open) << "the dialog stays open";
      EXPECT_TRUE(focused) << "the focus is on the cell";
      // The row's status and graph labels must equal the copy taken before the dialog opened.
      EXPECT_EQ(copies.vIPOSt.at(static_cast<std::size_t>(row)).stTextOpt_,
                before.vIPOSt.at(static_cast<std::size_t>(row)).stTextOpt_);
      EXPECT_EQ(copies.vIPOPlt.at(static_cast<std::size_t>(row)).pltTextOpt_,
                before.vIPOPlt.at(static_cast<std::size_t>(row)).pltTextOpt_);
    }
  }
}

// Texts as long as a document holds come back from every field as they went
// in: OK without a change keeps them.
TEST_F(FieldChecksTest, TextsAsLongAsADocumentHolds_AreKeptThroughOK) {
  // MaxTextLength characters, as long as a document holds, for the name and every status label.
  const std::wstring longest(MaxTextLength, L'w');
  const std::wstring longestFormat = L"%5.1f" + std::wstring(MaxFormatLength - 5, L' ');
  Node& node = Net().GetPresent(Address);
  NodeOpt opt = node.Opt();
  opt.nm_ = longest;
  node.SetOpt(opt);
  std::vector<InstrParOptSt> labels = node.OptSt();
  for (InstrParOptSt& l : labels) l.stTextOpt_ = longest;
  node.SetOptSt(labels);
  // OK with no typing at all; the name must come back whole and not shortened.
  ModalDriver editOk([&](wxDialog& d) { ClickButton(d, IDOK); });
  EXPECT_TRUE(EditNode(Net(), Address, true, false));
  EXPECT_EQ(static_cast<const std::wstring&>(node.Opt().nm_), longest);
  EditNodeCopies copies = EditNodeCopies::Of(node);
  // The copies are taken after the labels were set, so the dialog opens on the longest texts.
  ModalDriver moreOk([&](wxDialog& d) { ClickButton(d, MoreFirstId); });
  EXPECT_TRUE(EditAdvancedOptions(copies.vIPOSt, copies.vIPOPlt, copies.vIPOFrm, copies.vIPOFrmSub,
                                  copies.vIPOFrmGrp, node, true, false));
  for (const InstrParOptSt& l : copies.vIPOSt) EXPECT_EQ(l.stTextOpt_, longest);
  // longestFormat is "%5.1f" plus MaxFormatLength - 5 spaces, exactly MaxFormatLength characters,
  // one fewer than LongFormat.
  for (const std::wstring& format : {longestFormat}) {
    ModalDriver formatOk([&](wxDialog& d) { ClickButton(d, InputOkId); });
    // OK without a change must store the longest format into format_ character for character.
    EXPECT_TRUE(runners_.InputText(format, L"%5.1f", &format_, DictText(CTW_Gph_Nr_Fmt), NumberFormatRule));
    EXPECT_EQ(format_, format);
  }
}
