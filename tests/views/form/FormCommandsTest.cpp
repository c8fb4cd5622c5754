// The settings form's buttons against a simulated instrument, run by the
// document's own queue and executor: what the form shows, what reaches the
// node and the instrument, and the settings files.
#include <gtest/gtest.h>
#include <wx/msgdlg.h>

#include <chrono>
#include <filesystem>
#include <cwchar>
#include <map>
#include <tuple>
#include <thread>

#include "document/QziDocIStd.h"
#include "document/gui/ChildFrm.h"
#include "foundation/catalogue/Dictionary.h"
#include "foundation/catalogue/InstrParPure.h"
#include "foundation/catalogue/InstrTable.h"
#include "foundation/catalogue/Tokens.h"
#include "foundation/core/TextConv.h"
#include "foundation/values/ValueText.h"
#include "network/nodes/InstrNet.h"
#include "network/nodes/InstrNetOpt.h"
#include "network/nodes/SettingsFiles.h"
#include "network/serial/SerialPort.h"
#include "platform/gui/NativeDialog.h"
#include "tests/support/GuiTest.h"
#include "tests/support/LineFixture.h"
#include "tests/views/form/FormLineFixture.h"

using namespace PardeloStravon;
using namespace TestSupport;

namespace {

// The fixture adds nothing of its own. Each test uses FormLineFixture's simulated line at Address
// (7), its file double files_ and helpers such as Place, AwaitStatus and ReceiveSettings.
class FormCommandsTest : public FormLineFixture {};

// One case of the receive test: the command id sent to the form, whether the simulated instrument
// is silenced, the dictionary token the status pane must show, and the id of a row whose text the
// answer decides.
struct ReceiveCase {
  const char* name;
  unsigned button;
  bool silent;
  const std::wstring* token;
  const wchar_t* row;  // a parameter the answer fills
};

// Each case opens a new form, may silence the instrument, presses the button and waits for the
// status pane. A good answer writes the placed value into the row. A silent instrument leaves the
// row text and the node's settings flag as they were. Faults are cleared and the form is closed
// before the next case, so no case inherits another's fault or window.
TEST_F(FormCommandsTest, Receive_ShowsTheAnswerAndItsText_ASilentInstrumentLeavesTheValues) {
  const ReceiveCase cases[] = {
      {"readings", 9001, false, &CTW_RX_OK, L"T_ROOM"},
      {"silent readings", 9001, true, &CTW_RX_KO, L"T_ROOM"},
      {"settings", 9002, false, &CTW_RY_OK, L"SP_TEMP"},
      {"silent settings", 9002, true, &CTW_RY_KO, L"SP_TEMP"},
  };
  // T_ROOM 4.5 is what a readings answer should show, and SP_TEMP -2.5 is what a settings answer
  // should show. Place puts every other parameter at its range minimum.
  Node& node = Place(L"TC100", {{L"T_ROOM", L"4.5"}, {L"SP_TEMP", L"-2.5"}});
  for (const ReceiveCase& c : cases) {
    SCOPED_TRACE(c.name);
    IWFrm* form = Open(Address);
    ASSERT_NE(form, nullptr);
    // The row text and the settings flag are taken before the press, so the silent cases can
    // compare against them afterwards.
    const std::size_t row = Row(form, c.row);
    const std::wstring before = form->RowText(row);
    const bool hadSettings = node.HasSettings();
    // With forever the fault stays armed for every attempt, so no later retry can turn the request
    // into a success.
    if (c.silent) line_.Sim().ArmFault(Simulator::Fault::silence, Simulator::InstrumentSimulator::forever);
    ASSERT_TRUE(form->OnCmdMsg(c.button, 0, nullptr));
    // AwaitStatus runs the GUI for up to 30 s until the pane is non-empty. The pane of a newly
    // opened form starts empty, so the first text is this command's result.
    ASSERT_TRUE(AwaitStatus(form));
    EXPECT_EQ(Status(form), DictText(*c.token));
    if (c.silent) {
      EXPECT_EQ(form->RowText(row), before);
      EXPECT_EQ(node.HasSettings(), hadSettings);
    } else {
      // In the table, 9001 pairs with T_ROOM and 9002 with SP_TEMP, so the row shows the placed
      // reading or the placed set point.
      EXPECT_EQ(form->RowText(row), c.button == 9001 ? L"4.5" : L"-2.5");
      // A settings answer makes the form valid, while a readings answer leaves validity as it was.
      // In order: the first case expects false, because no settings have arrived yet. The third
      // case expects true.
      EXPECT_EQ(form->IsValidSetForm(), c.button == 9002 || hadSettings);
    }
    // Clearing here keeps a silence fault from leaking into the next case. PumpEvents lets the
    // closed frame go away before the next Open.
    line_.Sim().ClearFaults();
    form->View()->Frame()->Close();
    PumpEvents();
  }
  // A request changes nothing of the link or the schedule.
  EXPECT_EQ(static_cast<Node::InstrLink>(node.State().link_), Node::to_check);
}

// The two Opens give distinct forms. The request comes from the second form, but the test waits on
// the first, which proves a result reaches every form of the instrument and not only the one that
// asked.
TEST_F(FormCommandsTest, TwoFormsOfOneInstrument_BothShowEithersResult) {
  Place(L"TC100", {{L"T_ROOM", L"-1.5"}});
  IWFrm* first = Open(Address);
  IWFrm* second = Open(Address);
  ASSERT_NE(first, second);
  ASSERT_TRUE(second->OnCmdMsg(9001, 0, nullptr));
  ASSERT_TRUE(AwaitStatus(first));
  for (IWFrm* form : {first, second}) {
    EXPECT_EQ(Status(form), DictText(CTW_RX_OK));
    EXPECT_EQ(form->RowText(Row(form, L"T_ROOM")), L"-1.5");
  }
}

// Without settings to send (none received: the line is down) nothing goes
// out, and the bar says the settings were not sent, in each language.
TEST_F(FormCommandsTest, SendBeforeAnySettings_QueuesNothingAndSaysSo) {
  // Place is given no texts, so every value sits at its range minimum and the form has no settings
  // yet. That is why IsValidSetForm is false.
  Place(L"TC100", {});
  IWFrm* form = Open(Address);
  ASSERT_FALSE(form->IsValidSetForm());
  // The status is cleared before each press, so the check sees this press's text in this loop's
  // language.
  for (std::size_t lang = 0; lang < DictLanguages().size(); ++lang) {
    SetCurrentLanguage(lang);
    form->SetStatusText(L"");
    ASSERT_TRUE(form->OnCmdMsg(9003, 0, nullptr));
    EXPECT_EQ(Status(form), DictText(CTW_TY_KO));
  }
  // The first language is restored for the checks below and for the tests that follow.
  SetCurrentLanguage(0);
  // No job is queued now. Running the GUI for 300 ms then shows that no write reached the
  // instrument later either.
  EXPECT_TRUE(Std().NetOpt().NoJobs());
  RunFor(std::chrono::milliseconds(300));
  EXPECT_EQ(line_.Sim().CompletedWrites(Address), 0);
}

// The instrument reports NET_ADDR 99, and the form shows that after receiving. After the send, the
// form, the node and the instrument all hold 7, the address the node sits at, in place of the
// reported one.
TEST_F(FormCommandsTest, SendAfterEditing_LeavesTheValuesInTheInstrumentAndTheNodeWithTheOwnAddress) {
  Node& node = Place(L"TC100", {{L"SP_TEMP", L"3.5"}, {L"NET_ADDR", L"99"}});
  IWFrm* form = Open(Address);
  ReceiveSettings(form);
  EXPECT_EQ(form->RowText(Row(form, L"NET_ADDR")), L"99");
  // Edit returns the row's text control. SetValue changes only that control, not the node.
  Edit(form, Row(form, L"SP_TEMP"))->SetValue(L"12.5");
  // Without this the pane would still show the receive's CTW_RY_OK, and AwaitStatus would return
  // before the send's result arrived.
  form->SetStatusText(L"");
  ASSERT_TRUE(form->OnCmdMsg(9003, 0, nullptr));
  ASSERT_TRUE(AwaitStatus(form));
  EXPECT_EQ(Status(form), DictText(CTW_TY_OK));
  EXPECT_EQ(line_.Sim().CompletedWrites(Address), 1);
  // SettingsValues returns values only for the settable parameters, in their order. So
  // inInstrument[k] pairs with settable[k] below, not with pars[k].
  const InstrParValues inInstrument = line_.Sim().SettingsValues(Address, node.Type().Pars());
  const InstrPars pars = node.Type().Pars();
  // node.Values() is indexed like pars, which is how Shown looks a parameter up.
  InstrParValues all = node.Values();
  EXPECT_EQ(Shown(node, L"SP_TEMP", all), L"12.5");
  EXPECT_EQ(Shown(node, L"NET_ADDR", all), L"7");
  const InstrPars settable = SettablePars(pars);
  for (std::size_t k = 0; k < settable.size(); ++k) {
    const std::wstring id = settable[k]->ParID();
    if (id == L"SP_TEMP") {
      EXPECT_EQ(ValueToTextFmt(*settable[k]->ParRange(), inInstrument[k], false), L"12.5");
    }
    if (id == L"NET_ADDR") {
      EXPECT_EQ(ValueToTextFmt(*settable[k]->ParRange(), inInstrument[k], false), L"7");
    }
  }
  EXPECT_EQ(form->RowText(Row(form, L"SP_TEMP")), L"12.5");
  EXPECT_EQ(form->RowText(Row(form, L"NET_ADDR")), L"7");
}

// A send that does not reach the instrument, the line gone silent or down
// after the form showed its settings: the bar says "Settings not sent" and
// keeps saying it over the periodic work's texts, the activity log names the
// instrument, the typed value stays in the form, and the node and the
// instrument keep theirs. With the line up the same send is sent.
TEST_F(FormCommandsTest, SendOnALineThatStopped_SaysSettingsNotSent_LogsTheInstrument_AndKeepsTheValues) {
  // Three cases: the instrument silenced, the serial port pointed at a file that does not exist,
  // and the line left up as the control case where the same send succeeds.
  enum class Line { silent, down, up };
  const struct {
    const char* name;
    Line line;
  } cases[] = {{"silent", Line::silent}, {"down", Line::down}, {"up", Line::up}};
  Node& node = Place(L"TC100", {{L"SP_TEMP", L"3.5"}});
  // The node's options are copied, renamed and written back, so the log entry checked below reads
  // "instrument nr. 7 (Cold room)".
  NodeOpt opt = node.Opt();
  opt.nm_ = L"Cold room";
  node.SetOpt(opt);
  const InstrPars settable = SettablePars(node.Type().Pars());
  // This lambda reads the SP_TEMP text from the simulator on each call, so it reflects the
  // instrument at that moment. It returns "?" if SP_TEMP is not settable.
  const auto inInstrument = [&] {
    const InstrParValues values = line_.Sim().SettingsValues(Address, node.Type().Pars());
    for (std::size_t k = 0; k < settable.size(); ++k)
      if (settable[k]->ParID() == L"SP_TEMP") return ValueToTextFmt(*settable[k]->ParRange(), values[k], false);
    return std::wstring(L"?");
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    IWFrm* form = Open(Address);
    // Every case starts from a form that has shown the instrument's settings; without them the
    // send would be refused, as the send-before-any-settings test shows.
    ReceiveSettings(form);
    const std::size_t row = Row(form, L"SP_TEMP");
    ASSERT_EQ(form->RowText(row), L"3.5");
    std::string port;
    if (c.line == Line::silent)
      line_.Sim().ArmFault(Simulator::Fault::silence, Simulator::InstrumentSimulator::forever);
    // SetPort returns the previous port. It is kept in port and put back at the end of the case,
    // so the later cases and tests use the simulated line again.
    if (c.line == Line::down) port = SerComm::SerialPort().SetPort(dir_.File("no-line").string());
    // The write count accumulates across cases, so each case compares against the count taken just
    // before its own send.
    const int writes = line_.Sim().CompletedWrites(Address);
    // The log is cleared so the searches below see only this send's entries.
    activity_.Clear();
    Edit(form, row)->SetValue(L"12.5");
    form->SetStatusText(L"");
    ASSERT_TRUE(form->OnCmdMsg(9003, 0, nullptr));
    ASSERT_TRUE(AwaitStatus(form));
    const std::wstring log = activity_.Text();
    if (c.line == Line::up) {
      EXPECT_EQ(Status(form), DictText(CTW_TY_OK));
      EXPECT_EQ(line_.Sim().CompletedWrites(Address), writes + 1);
      EXPECT_EQ(inInstrument(), L"12.5");
      EXPECT_EQ(log.find(L"Settings not sent"), std::wstring::npos) << ToNarrow(log);
    } else {
      EXPECT_EQ(Status(form), DictText(CTW_TY_KO));
      EXPECT_NE(log.find(L"Settings not sent to instrument nr. 7 (Cold room)"), std::wstring::npos) << ToNarrow(log);
      EXPECT_EQ(form->RowText(row), L"12.5") << "what was typed stays in the form";
      EXPECT_EQ(Shown(node, L"SP_TEMP", node.Values()), L"3.5") << "the node keeps the instrument's value";
      EXPECT_EQ(line_.Sim().CompletedWrites(Address), writes);
      EXPECT_EQ(inInstrument(), L"3.5");
      // The periodic work's failures that follow do not hide it.
      Std().EmitDocSignal(Address, dsRxKo);
      Std().EmitDocSignal(Address, dsRyKo);
      EXPECT_EQ(Status(form), DictText(CTW_TY_KO));
    }
    line_.Sim().ClearFaults();
    if (c.line == Line::down) SerComm::SerialPort().SetPort(port);
    form->View()->Frame()->Close();
    PumpEvents();
  }
}

// Pressing save before any settings arrive asks for no file. After a receive and an edit, save
// asks once, with the base built from the address and type code. Worked: "007_TC100" + ".qzis" + "
// save". Load then shows the file's -8, but with NET_ADDR 7 rather than the instrument's 99, and
// without writing to the instrument.
TEST_F(FormCommandsTest, SaveThenLoad_AsSupervisorShowsTheFileWithTheOwnAddress) {
  Place(L"TC100", {{L"SP_TEMP", L"3.5"}, {L"NET_ADDR", L"99"}});
  IWFrm* form = Open(Address);
  // Save needs settings to save.
  ASSERT_TRUE(form->OnCmdMsg(9004, 0, nullptr));
  EXPECT_TRUE(files_.asked.empty());
  ReceiveSettings(form);
  Edit(form, Row(form, L"SP_TEMP"))->SetValue(L"-8");
  ASSERT_TRUE(form->OnCmdMsg(9004, 0, nullptr));
  ASSERT_EQ(files_.asked.size(), 1u);
  EXPECT_EQ(files_.asked[0], L"007_TC100.qzis save");
  // files_.path is the dir_/settings.qzis path set in the fixture's SetUp.
  ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(files_.path)));
  // Refresh puts back what the node holds; load shows the file, unsent.
  ASSERT_TRUE(form->OnCmdMsg(9000, 0, nullptr));
  EXPECT_EQ(form->RowText(Row(form, L"SP_TEMP")), L"3.5");
  ASSERT_TRUE(form->OnCmdMsg(9005, 0, nullptr));
  EXPECT_EQ(files_.asked.back(), L"007_TC100.qzis open");
  EXPECT_EQ(form->RowText(Row(form, L"SP_TEMP")), L"-8");
  EXPECT_EQ(form->RowText(Row(form, L"NET_ADDR")), L"7");
  EXPECT_TRUE(form->IsValidSetForm());
  EXPECT_EQ(line_.Sim().CompletedWrites(Address), 0);
  EXPECT_EQ(static_cast<int>(files_.failures.size()), 0);
}

struct LoadCase {
  const char* name;
  bool stored;     // the node holds settings before the load
  bool free;       // SP_TEMP may be changed by a user
  bool shown;      // the load shows anything
  const wchar_t* spTemp;  // SP_TEMP after the load
};

// First the file is saved while no password is set. The supervisor password is then set, so the
// loads run as a user. Each case replaces the node with a fresh one, optionally gives it the
// stored settings, and marks SP_TEMP free or not.
TEST_F(FormCommandsTest, LoadAsUser_MixesFreeRowsIntoTheStoredOnes_OrShowsNothingWithoutThem) {
  const LoadCase cases[] = {
      {"no stored settings", false, true, false, L"***"},
      {"stored, not free", true, false, true, L"3.5"},
      {"stored, free", true, true, true, L"-8"},
  };
  // DIFF_TEMP is stored as 2 and the file gets 4. Since DIFF_TEMP is never marked free, the stored
  // 2 must survive every load.
  Node& node = Place(L"TC100", {{L"SP_TEMP", L"3.5"}, {L"DIFF_TEMP", L"2"}, {L"NET_ADDR", L"7"}});
  // The file: the instrument's settings with another set point.
  {
    IWFrm* form = Open(Address);
    ReceiveSettings(form);
    Edit(form, Row(form, L"SP_TEMP"))->SetValue(L"-8");
    Edit(form, Row(form, L"DIFF_TEMP"))->SetValue(L"4");
    ASSERT_TRUE(form->OnCmdMsg(9004, 0, nullptr));
    form->View()->Frame()->Close();
    PumpEvents();
  }
  // Saving sent nothing, so the node still holds SP_TEMP 3.5, DIFF_TEMP 2 and NET_ADDR 7 here.
  const InstrParValues stored = node.Values();
  Std().SetPassSup(L"sup");
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Erasing and re-adding the node drops whatever settings the previous case left on it.
    Net().ErasePresent(Address);
    Node& fresh = AddNode(Address, L"TC100");
    // SettableValues picks the settable subset out of the full stored values, in the form
    // LatestSettings takes.
    if (c.stored) fresh.LatestSettings(SettableValues(fresh.Type().Pars(), stored));
    // OptFrm is indexed like Pars, so this marks only SP_TEMP as free, and only in cases where
    // free is true.
    for (std::size_t i = 0; i < fresh.OptFrm().size(); ++i)
      fresh.OptFrm()[i].frmFreeOpt_ = c.free && fresh.Type().Pars()[i]->ParID() == L"SP_TEMP";
    IWFrm* form = Open(Address);
    // In the case without stored settings the load shows nothing, so validity must stay as it was
    // before.
    const bool validBefore = form->IsValidSetForm();
    ASSERT_TRUE(form->OnCmdMsg(9005, 0, nullptr));
    EXPECT_EQ(form->RowText(Row(form, L"SP_TEMP")), c.spTemp);
    // Not free: the stored value stays, whatever the file says.
    if (c.shown) {
      EXPECT_EQ(form->RowText(Row(form, L"DIFF_TEMP")), L"2");
    }
    EXPECT_EQ(form->IsValidSetForm(), c.shown || validBefore);
    form->View()->Frame()->Close();
    PumpEvents();
  }
  // Any failure box is explained by printing the errors_ text.
  EXPECT_EQ(static_cast<int>(files_.failures.size()), 0) << ToUtf8(errors_.Text());
}

// An empty path stands for a cancelled chooser. The load then keeps the typed "1", and the failure
// count is taken only afterwards as a baseline. A file saved from a TH200 form then adds exactly
// one box when loaded into the TC100 form, and leaves the row as it was.
TEST_F(FormCommandsTest, LoadCancelledOrOfAnotherType_ChangesNothing) {
  Place(L"TC100", {{L"SP_TEMP", L"3.5"}});
  IWFrm* form = Open(Address);
  ReceiveSettings(form);
  Edit(form, Row(form, L"SP_TEMP"))->SetValue(L"1");
  files_.path.clear();
  ASSERT_TRUE(form->OnCmdMsg(9005, 0, nullptr));
  EXPECT_EQ(form->RowText(Row(form, L"SP_TEMP")), L"1");
  const int boxes = static_cast<int>(files_.failures.size());
  // A file of another type: the empty box, nothing shown.
  AddNode(Address + 1, L"TH200");
  // The TH200 node is given default settings, because save writes nothing without settings, as the
  // supervisor save test shows.
  Net().GetPresent(Address + 1).LatestSettings(SettableValues(
      Net().GetPresent(Address + 1).Type().Pars(), DefaultValues(Net().GetPresent(Address + 1).Type().Pars())));
  // The path is set before both the save and the load, so the TC100 form loads the other type's
  // file.
  files_.path = dir_.Wide() + L"/other.qzis";
  IWFrm* other = Open(Address + 1);
  ASSERT_TRUE(other->OnCmdMsg(9004, 0, nullptr));
  ASSERT_TRUE(form->OnCmdMsg(9005, 0, nullptr));
  EXPECT_EQ(static_cast<int>(files_.failures.size()), boxes + 1) << ToUtf8(errors_.Text());
  EXPECT_EQ(form->RowText(Row(form, L"SP_TEMP")), L"1");
}

// The boxes themselves, as a user sees them in each language: what failed,
// the file and why.
TEST_F(FormCommandsTest, FailedLoadAndSave_BoxesNameTheFileAndTheCauseInTheUsersLanguage) {
  // BoxUi records each failure like the double, then also calls IWFrm::ShowFileFailure so a real
  // message box appears and its text can be read. The file UI is set back to files_ at the end for
  // later tests.
  struct BoxUi : FileUiDouble {
    void ShowFailure(const std::wstring& text) override {
      FileUiDouble::ShowFailure(text);
      IWFrm::ShowFileFailure(text);
    }
  } ui;
  IWFrm::SetFileUi(&ui);
  Place(L"TC100", {{L"SP_TEMP", L"3.5"}});
  IWFrm* form = Open(Address);
  ReceiveSettings(form);
  // missing.qzis is never created. folder.qzis is a directory with a file's name, so saving there
  // must fail.
  const std::wstring missing = dir_.Wide() + L"/missing.qzis";
  const std::wstring folder = dir_.Wide() + L"/folder.qzis";
  std::filesystem::create_directory(std::filesystem::path(ToUtf8(folder)));
  const struct {
    const char* language;
    const wchar_t* load;
    const wchar_t* save;
  } languages[] = {
      {"en", L"The settings cannot be loaded:\n{missing}\nThe file does not exist.",
       L"The settings cannot be saved:\n{folder}\nThe folder does not exist or may not be written, or "
       L"a folder has this name."},
      {"it", L"Impossibile caricare le impostazioni:\n{missing}\nIl file non esiste.",
       L"Impossibile salvare le impostazioni:\n{folder}\nLa cartella non esiste o non è scrivibile, "
       L"oppure una cartella ha questo nome."},
  };
  // fill replaces the first occurrence of each placeholder with its path, turning the table's
  // templates into the exact texts expected.
  const auto fill = [&](std::wstring text) {
    for (const auto& [mark, path] : {std::pair{L"{missing}", missing}, std::pair{L"{folder}", folder}})
      if (const auto at = text.find(mark); at != std::wstring::npos) text.replace(at, std::wcslen(mark), path);
    return text;
  };
  for (const auto& l : languages) {
    SCOPED_TRACE(l.language);
    std::size_t index = 0;
    while (DictLanguages().at(index).first != FromUtf8(l.language)) ++index;
    SetCurrentLanguage(index);
    for (const auto& [command, path, expected, shot] :
         {std::tuple{9005u, missing, fill(l.load), "load"}, std::tuple{9004u, folder, fill(l.save), "save"}}) {
      ui.path = path;
      std::wstring shown;
      // The callback runs while the box is modal. It keeps the message, yields for about 300 ms so
      // the box paints, saves a screenshot, then ends the box. Acted proves the box really
      // appeared.
      ModalDriver driver([&](wxDialog& box) {
        if (auto* m = dynamic_cast<wxMessageDialogBase*>(&box)) shown = m->GetMessage().ToStdWstring();
        for (int i = 0; i < 10; ++i) {
          wxYield();
          std::this_thread::sleep_for(std::chrono::milliseconds(30));
        }
        SaveScreenshot(std::string("settings_file_failed_") + shot + "_" + l.language);
        EXPECT_TRUE(Platform::EndNativeDialog(box, true));
      });
      ASSERT_TRUE(form->OnCmdMsg(command, 0, nullptr));
      PumpEvents();
      EXPECT_TRUE(driver.Acted());
      EXPECT_EQ(shown, expected);
    }
  }
  SetCurrentLanguage(0);
  IWFrm::SetFileUi(&files_);
}

}  // namespace
