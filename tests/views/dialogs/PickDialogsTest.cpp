/*
 * Tests for the instrument picker, the instrument-type picker and the from/to span picker. Each
 * test hands a callback to ModalDriver, which acts on the dialog once it opens, and then checks
 * what the Pick function returned. PickTest gives each test a document double holding two
 * instruments, at addresses 3 and 17, and resets the language afterwards. FromToTest also fixes
 * the time zone to Europe/Berlin, so date texts and seconds map one to one. Many tests run once
 * per dictionary language, calling SetCurrentLanguage before opening the dialog.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "foundation/catalogue/Dictionary.h"
#include "foundation/catalogue/InstrTable.h"
#include "foundation/catalogue/Tokens.h"
#include "foundation/core/Clock.h"
#include "foundation/core/ShownText.h"
#include "foundation/gui/DialogControls.h"
#include "foundation/gui/Prompts.h"
#include "network/nodes/InstrNet.h"
#include "network/nodes/InstrNetOpt.h"
#include "network/nodes/Node.h"
#include "platform/gui/CommandIds.h"
#include "platform/gui/ControlAccess.h"
#include "platform/gui/ResourceIds.h"
#include "platform/gui/SimpleComboBox.h"

#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include <cwctype>
#include "tests/support/CatalogueFixture.h"
#include "tests/support/DocDouble.h"
#include "tests/support/GuiTest.h"
#include "tests/views/dialogs/DialogDrive.h"
#include "tests/views/dialogs/DialogLayout.h"
#include "views/dialogs/FromToPick.h"
#include "views/dialogs/InstrPick.h"
#include "views/dialogs/InstrType.h"
#include "views/dialogs/PickRules.h"

using namespace PardeloStravon;
using Platform::IDCANCEL;
using Platform::IDOK;
using TestSupport::ClickButton;
using TestSupport::ModalDriver;
using TestSupport::TypeInto;

namespace {

// Looks the control up by id and casts it to the combo type. A reference dynamic_cast throws
// std::bad_cast if the id names some other kind of control.
Platform::SimpleComboBox& Combo(wxDialog& d, int id) {
  return dynamic_cast<Platform::SimpleComboBox&>(Platform::FindControl(&d, id, "no combo box"));
}

// Copies the combo's items in list order, so whole lists can be compared with EXPECT_EQ.
std::vector<std::wstring> Entries(Platform::SimpleComboBox& combo) {
  std::vector<std::wstring> entries;
  for (unsigned i = 0; i < combo.Count(); ++i) entries.push_back(combo.Item(i));
  return entries;
}

class PickTest : public testing::Test {
 protected:
  // Loads the catalogue once for the whole suite; every test relies on InstrCodes() holding at
  // least one code.
  static void SetUpTestSuite() { TestSupport::LoadShippedCatalogue(); }
  void SetUp() override {
    ASSERT_FALSE(InstrCodes().empty());
    // Both instruments use the first catalogue code. Address 3 gets a name with a non-ASCII
    // character, which the list tests expect to come back unchanged.
    for (int a : {3, 17}) {
      Node n(InstrCodes().front());
      NodeOpt opt = n.Opt();
      opt.nm_ = a == 3 ? L"Cella \u00E8" : L"Room 3";
      n.SetOpt(opt);
      doc_.NetOpt().Network().InsertNew(a, n);
    }
  }
  // Tests switch languages freely, so language 0 is restored here for the next test.
  void TearDown() override { SetCurrentLanguage(0); }

  TestSupport::DocDouble doc_;
};

}  // namespace

// Modes 2 and 0 list the present instruments as a zero-padded address, " - " and the name. Mode 1
// lists the free addresses 1 to 254 as plain numbers, so 254 - 2 = 252 entries.
TEST_F(PickTest, Lists_OfferPresentOrFreeAddressesInAddressOrder) {
  const InstrNet& net = doc_.NetOpt().Network();
  EXPECT_EQ(InstrumentEntries(net, 2), (std::vector<std::wstring>{L"003 - Cella \u00E8", L"017 - Room 3"}));
  EXPECT_EQ(InstrumentEntries(net, 0), InstrumentEntries(net, 2));
  const std::vector<std::wstring> free = InstrumentEntries(net, 1);
  ASSERT_EQ(free.size(), 252u);
  EXPECT_EQ(free[0], L"1");
  EXPECT_EQ(free[2], L"4");
  // Addresses 3 and 17 are taken, so index 2 is 4. Indexes 2 to 14 then hold 4 to 16, and index 15
  // jumps to 18.
  EXPECT_EQ(free[15], L"18");
  EXPECT_EQ(free.back(), L"254");
  // Any mode outside 0 to 2 yields an empty list rather than one of the three lists.
  for (int mode : {-1, 3, 100}) EXPECT_TRUE(InstrumentEntries(net, mode).empty()) << mode;
  TestSupport::DocDouble empty;
  EXPECT_TRUE(InstrumentEntries(empty.NetOpt().Network(), 2).empty());
  // With no instruments, every address from 1 to 254 is free.
  EXPECT_EQ(InstrumentEntries(empty.NetOpt().Network(), 1).size(), 254u);
}

// The list holds what a line shows of a name of 32,767 characters, so it
// opens and scrolls as with short names; the address still leads.
TEST_F(PickTest, Lists_ALongNameIsCutToWhatALineShows) {
  Node n(InstrCodes().front());
  NodeOpt opt = n.Opt();
  opt.nm_ = std::wstring(32767, L'x');
  n.SetOpt(opt);
  doc_.NetOpt().Network().InsertNew(40, n);
  const std::vector<std::wstring> entries = InstrumentEntries(doc_.NetOpt().Network(), 2);
  ASSERT_EQ(entries.size(), 3u);
  // Only the name is passed through ShownText; the "040 - " prefix stays whole, so
  // TextToPickAddress still reads 40 from the leading digits.
  EXPECT_EQ(entries[2], L"040 - " + ShownText(opt.nm_.get()));
  EXPECT_EQ(TextToPickAddress(entries[2]), 40);
}

TEST_F(PickTest, TypedText_GivesTheAddressByTheFirstThreeCharacters) {
  struct Case {
    const wchar_t* text;
    std::optional<int> address;
  };
  // Worked cases: "1234" gives 123 and "9999" gives 999, so at most three characters count. A
  // leading space, a trailing letter, leading letters or empty text give no value. A sign is
  // taken, as in "-5".
  const Case cases[] = {{L"12", 12},          {L"1234", 123}, {L"017 - Room 3", 17}, {L"+12", 12},
                        {L"-5", -5},          {L"0", 0},      {L"9999", 999},        {L"abc", {}},
                        {L" 12", {}},         {L"", {}},      {L"12a", {}},          {L"+123", {}},
                        {L"ab12", {}},        {L"254", 254}};
  for (const Case& c : cases) EXPECT_EQ(TextToPickAddress(c.text), c.address) << "'" << wxString(c.text) << "'";
  const std::vector<std::wstring> codes = {L"QZ100", L"QZ200"};
  EXPECT_EQ(ChosenCode(codes, L"QZ200"), L"QZ200");
  // ChosenCode matches exactly and case-sensitively; a different case or a prefix of a code gives
  // the empty string.
  EXPECT_EQ(ChosenCode(codes, L"qz200"), L"");
  EXPECT_EQ(ChosenCode(codes, L"QZ20"), L"");
}

TEST_F(PickTest, PickInstrument_OpensTranslatedWithTheModesList) {
  for (std::size_t lang = 0; lang < DictLanguages().size(); ++lang) {
    SetCurrentLanguage(lang);
    ModalDriver driver([&](wxDialog& d) {
      EXPECT_EQ(d.GetTitle().ToStdWstring(), DictText(CTW_ID_PLEASE_SEL_AN_INSTR));
      EXPECT_EQ(EditGetText(&d, IDOK), DictText(CTW_OK));
      EXPECT_EQ(EditGetText(&d, IDCANCEL), DictText(CTW_Cancel));
      // In mode 2 combo 1000 holds the present instruments, in address order.
      EXPECT_EQ(Entries(Combo(d, 1000)), (std::vector<std::wstring>{L"003 - Cella \u00E8", L"017 - Room 3"}));
      // The field opens empty; nothing is preselected.
      EXPECT_EQ(Combo(d, 1000).GetText(), L"");
      TestSupport::ExpectLayoutAsItems(d, InstrPickItems());
      // Index 1 is "017 - Room 3", so PickInstrument must return 17.
      Combo(d, 1000).Choose(1);
      TestSupport::ShootInLanguage(d, "InstrPick");
      ClickButton(d, IDOK);
    });
    EXPECT_EQ(PickInstrument(doc_, 2), 17);
  }
}

TEST_F(PickTest, PickInstrument_AnswersAsTheUserChose) {
  struct Case {
    const char* name;
    int mode;
    std::function<void(wxDialog&)> act;
    int address;
  };
  auto typed = [](const wchar_t* text) {
    return [text](wxDialog& d) {
      TypeInto(d, 1000, text);
      ClickButton(d, IDOK);
    };
  };
  const Case cases[] = {
      {"free address chosen", 1, [](wxDialog& d) { Combo(d, 1000).Choose(15); ClickButton(d, IDOK); }, 18},
      {"typed 17", 2, typed(L"17"), 17},
      {"typed 0175", 2, typed(L"0175"), 17},
      {"typed +12", 1, typed(L"+12"), 12},
      {"Enter on a chosen entry", 2, [](wxDialog& d) {
         Combo(d, 1000).Choose(0);
         Combo(d, 1000).Edit()->SetFocus();
         TestSupport::PressKey(d, WXK_RETURN);
       },
       3},
      {"Cancel after choosing", 2, [](wxDialog& d) { Combo(d, 1000).Choose(0); ClickButton(d, IDCANCEL); }, 0},
      {"Escape", 2, [](wxDialog& d) { TestSupport::PressKey(d, WXK_ESCAPE); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ModalDriver driver(c.act);
    EXPECT_EQ(PickInstrument(doc_, c.mode), c.address);
    // Acted shows the callback really ran, so a returned 0 comes from the user's action and not
    // from a dialog that never opened.
    EXPECT_TRUE(driver.Acted());
  }
}

// What the strict conversion refuses, and addresses no list offers that no
// instrument holds, stay in the dialog with the focus on the field.
TEST_F(PickTest, PickInstrument_RefusesTextsThatNameNoAddress) {
  struct Case {
    const wchar_t* text;
    const wchar_t* prompt;
  };
  // Every refused text gets this same range prompt. "0", "-5" and "9999" do convert, but to 0, -5
  // and 999, none of which is in the present list.
  const wchar_t* range = L"Please enter a whole number between 1 and 254 for \"Instrument number\".";
  const Case cases[] = {
      {L"abc", range}, {L" 12", range}, {L"", range},   {L"12a", range},
      {L"x123", range}, {L"9999", range}, {L"0", range}, {L"-5", range},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(wxString(c.text));
    std::wstring prompt;
    bool open = false, focused = false;
    ModalDriver driver([&](wxDialog& d) {
      TypeInto(d, 1000, c.text);
      prompt = TestSupport::ClickAnsweringPrompt(d, IDOK);
      // IsModal still being true after the prompt is answered means OK did not end the dialog.
      open = d.IsModal();
      focused = TestSupport::FocusIsOn(d, 1000);
      ClickButton(d, IDCANCEL);
    });
    EXPECT_EQ(PickInstrument(doc_, 2), 0);
    EXPECT_EQ(prompt, c.prompt);
    EXPECT_TRUE(open);
    EXPECT_TRUE(focused);
  }
  // An instrument of a hand-written document beyond the lists can still be
  // typed.
  doc_.NetOpt().Network().InsertNew(300, Node(InstrCodes().front()));
  ModalDriver driver([](wxDialog& d) {
    TypeInto(d, 1000, L"300");
    ClickButton(d, IDOK);
  });
  EXPECT_EQ(PickInstrument(doc_, 2), 300);
}

// An address the command cannot take (a new instrument at one in use, any
// other command at one without an instrument) is said with the address and
// why, in the user's language, and the dialog waits for another choice.
TEST_F(PickTest, PickInstrument_RefusesAnAddressTheCommandCannotTakeNamingIt) {
  struct Case {
    int mode;
    const wchar_t* text;
    const std::wstring& token;
    const wchar_t* number;
  };
  // Mode 2 at 12 and mode 0 at 123 find no instrument, while mode 1 at 17 or 3 finds the address
  // taken. The prompt names the address as converted, so "003 - Cella è" is reported as 3, not
  // 003.
  const Case cases[] = {
      {2, L"12", CTW_PR_No_Instrument_At, L"12"},
      {0, L"1234", CTW_PR_No_Instrument_At, L"123"},
      {1, L"17", CTW_PR_Address_In_Use, L"17"},
      {1, L"003 - Cella \u00E8", CTW_PR_Address_In_Use, L"3"},
  };
  for (std::size_t lang = 0; lang < DictLanguages().size(); ++lang) {
    SetCurrentLanguage(lang);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.mode) + " " + wxString(c.text).ToStdString());
      std::wstring prompt;
      bool open = false;
      ModalDriver driver([&](wxDialog& d) {
        TypeInto(d, 1000, c.text);
        prompt = TestSupport::ClickAnsweringPrompt(d, IDOK, c.mode == 1 ? "Prompt_address_in_use" : "Prompt_no_instrument");
        open = d.IsModal();
        ClickButton(d, IDCANCEL);
      });
      EXPECT_EQ(PickInstrument(doc_, c.mode), 0);
      // The expected text is the token's prompt filled with the number, checked in every language.
      EXPECT_EQ(prompt, PromptText(c.token, {c.number}));
      EXPECT_NE(prompt.find(c.number), std::wstring::npos);
      EXPECT_TRUE(open);
    }
  }
  SetCurrentLanguage(0);
}

TEST_F(PickTest, PickInstrType_GivesOnlyAListedCode) {
  const std::vector<std::wstring>& codes = InstrCodes();
  ASSERT_GE(codes.size(), 1u);
  for (std::size_t lang = 0; lang < DictLanguages().size(); ++lang) {
    SetCurrentLanguage(lang);
    ModalDriver driver([&](wxDialog& d) {
      EXPECT_EQ(d.GetTitle().ToStdWstring(), DictText(CTW_ID_PLEASE_SEL_AN_INSTR_TYPE));
      EXPECT_EQ(EditGetText(&d, IDOK), DictText(CTW_OK));
      EXPECT_EQ(Entries(Combo(d, 1010)), codes);
      TestSupport::ExpectLayoutAsItems(d, InstrTypeItems());
      // Choosing the last entry makes the expected answer codes.back().
      Combo(d, 1010).Choose(static_cast<unsigned>(codes.size() - 1));
      TestSupport::ShootInLanguage(d, "InstrType");
      ClickButton(d, IDOK);
    });
    EXPECT_EQ(PickInstrType(codes), codes.back());
  }
  struct Case {
    const char* name;
    std::function<void(wxDialog&)> act;
    std::wstring code;
  };
  // The first code lower-cased is among the texts the dialog is expected to refuse.
  std::wstring lower = codes.front();
  for (wchar_t& ch : lower) ch = static_cast<wchar_t>(std::towlower(ch));
  const Case cases[] = {
      {"typed exactly", [&](wxDialog& d) { TypeInto(d, 1010, codes.front()); ClickButton(d, IDOK); }, codes.front()},
      {"Cancel", [](wxDialog& d) { Combo(d, 1010).Choose(0); ClickButton(d, IDCANCEL); }, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ModalDriver driver(c.act);
    EXPECT_EQ(PickInstrType(codes), c.code);
  }
  // A code the list does not hold is said and the dialog stays open; the
  // user then cancels or chooses again.
  for (std::size_t lang = 0; lang < DictLanguages().size(); ++lang) {
    SetCurrentLanguage(lang);
    // Each refused text, including the empty one, must appear in quotes inside the prompt.
    for (const std::wstring& typed : {lower, std::wstring(L"nothing"), std::wstring()}) {
      SCOPED_TRACE(testing::Message() << wxString(typed) << " language " << lang);
      std::wstring prompt;
      bool open = false, focused = false;
      ModalDriver driver([&](wxDialog& d) {
        TypeInto(d, 1010, typed);
        prompt = TestSupport::ClickAnsweringPrompt(d, IDOK, typed == L"nothing" ? "Prompt_instr_type" : "");
        open = d.IsModal();
        focused = TestSupport::FocusIsOn(d, 1010);
        ClickButton(d, IDCANCEL);
      });
      EXPECT_EQ(PickInstrType(codes), L"");
      EXPECT_EQ(prompt, PromptText(CTW_PR_Unknown_Instr_Type, {typed}));
      EXPECT_NE(prompt.find(L"\"" + typed + L"\""), std::wstring::npos);
      EXPECT_TRUE(open);
      EXPECT_TRUE(focused);
    }
  }
  SetCurrentLanguage(0);
  // After a refused text has been answered, choosing from the list and pressing OK still returns
  // that code.
  ModalDriver again([&](wxDialog& d) {
    TypeInto(d, 1010, L"nothing");
    TestSupport::ClickAnsweringPrompt(d, IDOK);
    Combo(d, 1010).Choose(0);
    ClickButton(d, IDOK);
  });
  EXPECT_EQ(PickInstrType(codes), codes.front()) << "the next try counts";
  // With an empty code list the combo is empty, and OK yields the empty string.
  ModalDriver none([](wxDialog& d) {
    EXPECT_EQ(Combo(d, 1010).Count(), 0u);
    ClickButton(d, IDOK);
  });
  EXPECT_EQ(PickInstrType({}), L"");
}

class FromToTest : public PickTest {
 protected:
  void SetUp() override {
    PickTest::SetUp();
    // tzset makes the C library re-read TZ, so local-time conversions in the dialog use Berlin
    // rules until TearDown unsets it.
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
  }
  void TearDown() override {
    unsetenv("TZ");
    tzset();
    PickTest::TearDown();
  }
};

TEST_F(FromToTest, OpensOnTheLastSevenCalendarDays) {
  // 2021-03-30 10:00:00 in Berlin (summer time); 7 days earlier is winter time.
  TestClock clock(1617091200);
  // 7 × 86400 seconds back, plus 3600, because the span crosses the switch to summer time. The
  // start therefore shows the same 10:00 clock time, 2021-03-23 10:00:00.
  EXPECT_EQ(DaysBefore(1617091200, 7), 1617091200 - 7 * 86400 + 3600);
  for (std::size_t lang = 0; lang < DictLanguages().size(); ++lang) {
    SetCurrentLanguage(lang);
    ModalDriver driver([&](wxDialog& d) {
      EXPECT_EQ(d.GetTitle().ToStdWstring(), DictText(CTW_ID_FROM_TO));
      EXPECT_EQ(EditGetText(&d, 32843), DictText(CTW_ID_FROM));
      EXPECT_EQ(EditGetText(&d, 32844), DictText(CTW_ID_TO));
      EXPECT_EQ(EditGetText(&d, 32850), DictText(CTW_ID_INSTR_EDIT_RV_ACTIVE));
      EXPECT_EQ(EditGetText(&d, 1301), L"2021-03-23 10:00:00");
      EXPECT_EQ(EditGetText(&d, 1302), L"2021-03-30 10:00:00");
      // The live box opens unticked even though follow is passed in as true, and OK returns follow
      // as false.
      EXPECT_FALSE(ButtonGetCheck(&d, 32850));
      TestSupport::ExpectLayoutAsItems(d, FromToPickItems());
      TestSupport::ShootInLanguage(d, "FromToPick");
      ClickButton(d, IDOK);
    });
    std::time_t from = 0, to = 0;
    bool follow = true;
    EXPECT_TRUE(PickFromTo(&from, &to, &follow));
    EXPECT_EQ(to, 1617091200);
    EXPECT_EQ(from, 1617091200 - 7 * 86400 + 3600);
    EXPECT_FALSE(follow);
  }
}

TEST_F(FromToTest, UserActions_DecideTheSpan) {
  TestClock clock(1617091200);
  struct Case {
    const char* name;
    std::function<void(wxDialog&)> act;
    bool ok;
    std::time_t from, to;
    bool follow;
  };
  // "2021-03-01 00:00:00" in Berlin winter time (UTC+1) is 1614553200, while To keeps the clock's
  // time.
  const Case cases[] = {
      {"edited and following",
       [](wxDialog& d) {
         TypeInto(d, 1301, L"2021-03-01 00:00:00");
         ButtonSetCheck(&d, 32850, 1);
         ClickButton(d, IDOK);
       },
       true, 1614553200, 1617091200, true},
      {"equal times", [](wxDialog& d) { TypeInto(d, 1301, L"2021-03-30 10:00:00"); ClickButton(d, IDOK); }, true,
       1617091200, 1617091200, false},
      {"Cancel after edits",
       [](wxDialog& d) {
         TypeInto(d, 1301, L"2021-03-01 00:00:00");
         ClickButton(d, IDCANCEL);
       },
       false, -1, -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ModalDriver driver(c.act);
    std::time_t from = -1, to = -1;
    bool follow = true;
    EXPECT_EQ(PickFromTo(&from, &to, &follow), c.ok);
    EXPECT_EQ(from, c.from);
    EXPECT_EQ(to, c.to);
    EXPECT_EQ(follow, c.follow);
  }
}


// Ticking "Live graph" for an instrument whose own periodic plot update is
// off brings up a line saying the graph will not follow, in each language;
// with the update on, or the box clear, there is none. The choice is kept.
TEST_F(FromToTest, LiveGraphTickedForAnInstrumentWithoutPlotUpdate_SaysItWillNotFollow) {
  TestClock clock(1617091200);
  const struct {
    bool liveGraphOn;
    bool ticked;
    bool note;
  } cases[] = {{false, true, true}, {false, false, false}, {true, true, false}};
  for (std::size_t lang = 0; lang < DictLanguages().size(); ++lang) {
    SetCurrentLanguage(lang);
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << "language " << lang << " on " << c.liveGraphOn << " ticked " << c.ticked);
      bool shown = false;
      std::wstring text;
      ModalDriver driver([&](wxDialog& d) {
        auto* box = dynamic_cast<wxCheckBox*>(d.FindWindow(Platform::ToWxId(32850)));
        ASSERT_NE(box, nullptr);
        box->SetValue(c.ticked);
        // wxCheckBox::SetValue sends no event, so the click event is built and processed by hand
        // for the dialog's handler to run.
        wxCommandEvent click(wxEVT_CHECKBOX, box->GetId());
        click.SetEventObject(box);
        click.SetInt(c.ticked);
        box->GetEventHandler()->ProcessEvent(click);
        wxWindow* note = d.FindWindow(Platform::ToWxId(FollowNoteId));
        ASSERT_NE(note, nullptr);
        shown = note->IsShown();
        text = note->GetLabel().ToStdWstring();
        if (c.note) TestSupport::ShootInLanguage(d, "FromToPick-live-off");
        ClickButton(d, IDOK);
      });
      std::time_t from = 0, to = 0;
      // follow starts as the opposite of the tick, so the result can only match if the box's value
      // was taken.
      bool follow = !c.ticked;
      EXPECT_TRUE(PickFromTo(&from, &to, &follow, c.liveGraphOn));
      EXPECT_EQ(follow, c.ticked);
      EXPECT_EQ(shown, c.note);
      std::wstring flat = text;
      // The note's label may hold line breaks that the dictionary text lacks; they become spaces
      // before the comparison.
      std::replace(flat.begin(), flat.end(), L'\n', L' ');
      EXPECT_EQ(flat, c.note ? DictText(CTW_FROM_TO_Live_Off) : L"");
    }
  }
  SetCurrentLanguage(0);
}

TEST_F(FromToTest, BadSpan_StaysInTheDialog) {
  TestClock clock(1617091200);
  struct Case {
    int field;
    const wchar_t* text;
    const wchar_t* prompt;
    int focus;
  };
  // Whichever field makes the start lie after the end, the focus goes to To (1302). Unreadable
  // text, an impossible date such as 30 February, or an empty field puts the focus on the field
  // that was typed into.
  const Case cases[] = {
      {1301, L"2021-03-30 10:00:01", L"Please enter an end that does not lie before the start.", 1302},
      {1302, L"2021-03-01 00:00:00", L"Please enter an end that does not lie before the start.", 1302},
      {1301, L"yesterday",
       L"Please enter a date and time for \"From\" in the form YYYY-MM-DD hh:mm:ss (the seconds or the whole time may "
       L"be left out), e.g. 2007-05-01 17:20:00.",
       1301},
      {1302, L"2021-02-30 10:00:00",
       L"Please enter a date and time for \"To\" in the form YYYY-MM-DD hh:mm:ss (the seconds or the whole time may "
       L"be left out), e.g. 2007-05-01 17:20:00.",
       1302},
      {1302, L"",
       L"Please enter a date and time for \"To\" in the form YYYY-MM-DD hh:mm:ss (the seconds or the whole time may "
       L"be left out), e.g. 2007-05-01 17:20:00.",
       1302},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(wxString(c.text));
    std::wstring prompt;
    bool open = false, focused = false;
    ModalDriver driver([&](wxDialog& d) {
      TypeInto(d, c.field, c.text);
      prompt = TestSupport::ClickAnsweringPrompt(d, IDOK);
      open = d.IsModal();
      focused = TestSupport::FocusIsOn(d, c.focus);
      ClickButton(d, IDCANCEL);
    });
    std::time_t from = -1, to = -1;
    bool follow = false;
    EXPECT_FALSE(PickFromTo(&from, &to, &follow));
    EXPECT_EQ(prompt, c.prompt);
    EXPECT_TRUE(open);
    EXPECT_TRUE(focused);
    // A refused span writes nothing; from keeps its -1 marker.
    EXPECT_EQ(from, -1);
  }
}
