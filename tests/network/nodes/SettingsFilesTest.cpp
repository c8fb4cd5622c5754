// Settings files of one instrument: save and load through a file chooser
// the test answers, and the mixing of loaded values by the user's rights.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/catalogue/Frames.h"
#include "foundation/catalogue/InstrTable.h"
#include "foundation/core/LogChannel.h"
#include "foundation/core/TextConv.h"
#include "foundation/core/TextLimits.h"
#include "foundation/values/ValueText.h"
#include "network/nodes/Node.h"
#include "network/nodes/SettingsFiles.h"
#include "tests/support/TestCatalogue.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using namespace PardeloStravon;
using TestSupport::ReadFileBytes;
using TestSupport::WriteFileBytes;

namespace {

class AnsweringUi : public SettingsFileUi {
 public:
  std::wstring ChooseFile(const std::wstring& base, const std::wstring& extension,
                          Mode mode) override {
    proposed.push_back(base + extension);
    modes.push_back(mode);
    return answer;
  }
  void ShowFailure(const std::wstring& text) override { boxes.push_back(text); }

  std::wstring answer;
  std::vector<std::wstring> proposed;
  std::vector<Mode> modes;
  std::vector<std::wstring> boxes;  // the texts of the failure boxes
};

class SettingsFiles : public testing::Test {
 protected:
  static void SetUpTestSuite() { TestSupport::LoadNetworkTestCatalogue(); }

  static InstrPars Settable(const Node& n) { return SettablePars(n.Type().Pars()); }

  // Settable values within their ranges that differ from parameter to
  // parameter and from seed to seed.
  static InstrParValues SampleValues(const Node& n, int seed) {
    const InstrPars pars = Settable(n);
    InstrParValues values = DefaultValues(pars);
    for (std::size_t i = 0; i < pars.size(); ++i) {
      const RTTRange& range = *pars[i]->ParRange();
      const double lo = range.ToDouble(range.Min()), hi = range.ToDouble(range.Max());
      const double f = std::fmod(0.6180339887 * seed + 0.3819660113 * i, 1.0);
      const double x = std::clamp(std::round((lo + f * (hi - lo)) * 10) / 10, lo, hi);
      // A whole-number type reads the leading whole part, still in range.
      EXPECT_TRUE(TextToValue(range, std::to_wstring(x), values[i]));
    }
    return values;
  }

  static std::vector<std::wstring> Texts(const Node& n, const InstrParValues& values) {
    const InstrPars pars = Settable(n);
    std::vector<std::wstring> texts;
    for (std::size_t i = 0; i < values.size(); ++i)
      texts.push_back(ValueToText(*pars.at(i)->ParRange(), values[i]));
    return texts;
  }

  std::wstring PathOf(const std::string& name) const { return FromUtf8(dir_.File(name).string()); }

  TestSupport::TempDir dir_;
  AnsweringUi ui_;
};

// Saves under address 5 and loads into a second node of the same type under address 7, so the two
// proposed names show each call's address padded into the default name, in call order.
TEST_F(SettingsFiles, SavedValuesLoadBackEqualIntoAnotherNodeOfTheType) {
  const Node saved(L"TC100");
  const InstrParValues values = SampleValues(saved, 11);
  ui_.answer = PathOf("room.qzis");
  SaveSettings(saved, 5, values, ui_);

  const Node other(L"TC100");
  // Starts from other sample values, so the comparison below shows that the load replaced them.
  InstrParValues loaded = SampleValues(other, 0);
  ASSERT_TRUE(LoadSettings(other, 7, loaded, ui_));
  EXPECT_EQ(Texts(other, loaded), Texts(saved, values));
  EXPECT_EQ(ui_.proposed, (std::vector<std::wstring>{L"005_TC100.qzis", L"007_TC100.qzis"}));
  EXPECT_EQ(ui_.modes, (std::vector<SettingsFileUi::Mode>{SettingsFileUi::saveMode,
                                                          SettingsFileUi::openMode}));
  EXPECT_EQ(ui_.boxes.size(), 0u);
  // After a successful save, no file with the plain ".tmp" suffix is left beside the target.
  EXPECT_FALSE(std::filesystem::exists(dir_.File("room.qzis.tmp")));

  // The file's own shape: the code, the count, then the pairs in frame order.
  const std::string text = ReadFileBytes(dir_.File("room.qzis"));
  // The list and order of settable parameters is the same one the value vectors are indexed by.
  const InstrPars pars = Settable(saved);
  EXPECT_NE(text.find("<SafeSet class_id=\"0\" tracking_level=\"0\" version=\"0\">"),
            std::string::npos);
  EXPECT_NE(text.find("<code_>TC100</code_>"), std::string::npos);
  EXPECT_NE(text.find("<size class_id=\"1\" tracking_level=\"0\" version=\"0\">"),
            std::string::npos);
  EXPECT_NE(text.find("<ul>" + std::to_string(pars.size()) + "</ul>"), std::string::npos);
  // Each search starts where the previous one stopped, so the ids must appear in the settable
  // list's order after the count; an id missing or out of order fails the ASSERT.
  std::size_t at = text.find("</size>");
  for (const InstrParPure* par : pars) {
    at = text.find("<id>" + ToUtf8(par->ParID()) + "</id>", at);
    ASSERT_NE(at, std::string::npos) << ToUtf8(par->ParID());
    // Moves past the id to its value, so the next id must come after this pair.
    at = text.find("<v>", at);
  }
}

// Written by an older monitor: archive version 3, CR LF line ends, no
// item versions.
TEST_F(SettingsFiles, FileOfArchiveVersionThreeLoads) {
  const Node n(L"TC100");
  // The hand-written body below is built from this settable list, with one id/value pair per
  // parameter.
  const InstrPars pars = Settable(n);
  std::string body;
  std::vector<std::wstring> expected;
  for (std::size_t i = 0; i < pars.size(); ++i) {
    // SampleValues is deterministic, so calling it again for each index yields the same seed-40
    // values each time.
    std::wstring text = ValueToText(*pars[i]->ParRange(), SampleValues(n, 40)[i]);
    expected.push_back(text);
    // Tabs and CR LF line ends give the older writer's layout; the id and v elements carry no
    // version attributes.
    body += "\t<id>" + ToUtf8(pars[i]->ParID()) + "</id>\r\n\t<v>" + ToUtf8(text) + "</v>\r\n";
  }
  WriteFileBytes(dir_.File("old.qzis"),
                 "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\r\n"
                 "<!DOCTYPE boost_serialization>\r\n"
                 "<boost_serialization signature=\"serialization::archive\" version=\"3\">\r\n"
                 "<SafeSet class_id=\"0\" tracking_level=\"0\" version=\"0\">\r\n"
                 "\t<code_>TC100</code_>\r\n"
                 "\t<size class_id=\"1\" tracking_level=\"0\" version=\"0\">\r\n"
                 "\t\t<ul>" +
                     std::to_string(pars.size()) +
                     "</ul>\r\n"
                     "\t</size>\r\n" +
                     body +
                     "</SafeSet>\r\n"
                     "</boost_serialization>\r\n");
  ui_.answer = PathOf("old.qzis");
  // Starts from seed-0 values, so a load that changed nothing would fail the comparison with the
  // expected texts.
  InstrParValues loaded = SampleValues(n, 0);
  // The address only feeds the proposed default name; the file itself comes from the answered
  // path.
  ASSERT_TRUE(LoadSettings(n, 1, loaded, ui_));
  EXPECT_EQ(Texts(n, loaded), expected);
}

// The file this program writes is the older generation's, archive version
// 3 with CR LF line ends, which the older program reads; it reads back the
// same values, as does the version-18 file this program wrote before.
TEST_F(SettingsFiles, WrittenAsArchiveVersionThreeToTheByte_AndBothVersionsReadBack) {
  const Node n(L"TC100");
  const InstrParValues values = SampleValues(n, 11);
  // The golden directory comes from the build as a macro; it holds the expected files of this
  // type.
  const std::filesystem::path golden(VANTOR_NET_GOLDEN_DIR);
  ui_.answer = PathOf("room.qzis");
  SaveSettings(n, 5, values, ui_);
  // Compares whole bytes, so any change in header, indentation or line ends fails the test, not
  // only changed values.
  EXPECT_EQ(ReadFileBytes(dir_.File("room.qzis")), ReadFileBytes(golden / "settings_TC100.qzis"));
  // Both golden files are expected to read back as the seed-11 values just saved, under the same
  // catalogue.
  for (const char* file : {"settings_TC100.qzis", "settings_TC100-version18.qzis"}) {
    SCOPED_TRACE(file);
    ui_.answer = FromUtf8((golden / file).string());
    InstrParValues loaded = SampleValues(n, 0);
    ASSERT_TRUE(LoadSettings(n, 5, loaded, ui_));
    EXPECT_EQ(Texts(n, loaded), Texts(n, values));
  }
  // Neither the save nor the two loads may show a failure box.
  EXPECT_TRUE(ui_.boxes.empty());
}

TEST_F(SettingsFiles, FailedSaveLeavesTheExistingFileAsItWas) {
  const Node n(L"TC100");
  ui_.answer = PathOf("kept.qzis");
  // Writes a valid file first, so the later failed save has an existing file to leave intact.
  SaveSettings(n, 5, SampleValues(n, 1), ui_);
  const std::string before = ReadFileBytes(dir_.File("kept.qzis"));

  // One value fewer than the settable count; the record below shows the save stops on the size
  // check.
  InstrParValues oneShort = SampleValues(n, 2);
  oneShort.pop_back();
  // Collects what goes to ErrorLog while it is in scope, for the checks below.
  TestSupport::LogCapture errors(ErrorLog);
  SaveSettings(n, 5, oneShort, ui_);

  // The earlier file keeps its bytes: the failed save writes nothing into the target.
  EXPECT_EQ(ReadFileBytes(dir_.File("kept.qzis")), before);
  EXPECT_FALSE(std::filesystem::exists(dir_.File("kept.qzis.tmp")));
  EXPECT_EQ(ui_.boxes, std::vector<std::wstring>{L"The settings cannot be saved:\n" + PathOf("kept.qzis") +
                                                 L"\nWhat is to be saved holds a value that cannot be written."});
  EXPECT_NE(errors.Text().find(L"Error in void QZ::SaveSettings(Node& n,int add,const "
                               L"InstrParValuesC& set)! what= "),
            std::wstring::npos);
  EXPECT_NE(errors.Text().find(L"size==set_.size()"), std::wstring::npos);
}

// One row of the refused-load table; cancel makes the chooser answer empty, which also drops the
// file line from the expected box.
struct FailureCase {
  const char* name;
  const char* fileContent;  // nullptr: no file
  bool cancel;
  const wchar_t* logged;  // nullptr: nothing logged
  const wchar_t* cause;   // the box's last line
};

// The box names the file (when one was chosen) and the cause, in the
// user's language.
TEST_F(SettingsFiles, RefusedLoadsShowTheFileAndTheCauseAndChangeNothing) {
  const Node n(L"TC100");
  ui_.answer = PathOf("good.qzis");
  SaveSettings(n, 5, SampleValues(n, 1), ui_);
  const std::string good = ReadFileBytes(dir_.File("good.qzis"));
  // Keeps only the first half of a valid file's bytes.
  const std::string cut = good.substr(0, good.size() / 2);
  std::string unknownType = good;
  // Replaces the first "TC100" of the file, the instrument code, which the format test shows
  // coming before the pairs.
  unknownType.replace(unknownType.find("TC100"), 5, "XX999");
  std::string otherCount = good;
  const std::string count = "<ul>" + std::to_string(Settable(n).size()) + "</ul>";
  // The count now says 3 while all the pairs stay, so count and pairs disagree.
  otherCount.replace(otherCount.find(count), count.size(), "<ul>3</ul>");
  // A TH200 file loaded into a TC100 node gives the other-type case.
  const Node other(L"TH200");
  ui_.answer = PathOf("other.qzis");
  SaveSettings(other, 5, SampleValues(other, 1), ui_);
  const std::string otherType = ReadFileBytes(dir_.File("other.qzis"));

  // A cut or damaged file fails with the error that names it; none may end
  // the program.
  const std::wstring named = L" in the settings file " + PathOf("case.qzis");
  const wchar_t* const Damaged = L"The file is damaged or is not a settings file.";
  // 10 is the length of "</SafeSet>": the object closes but the archive's end tag is gone.
  const std::string cutAfterObject = good.substr(0, good.find("</SafeSet>") + 10);
  // 4 keeps "<v>" and one character of the last value, cutting inside it.
  const std::string cutInValue = good.substr(0, good.rfind("<v>") + 4);
  std::string damagedEnd = good;
  // 22 is the length of "</boost_serialization>", replaced by a misspelled end tag.
  damagedEnd.replace(damagedEnd.find("</boost_serialization>"), 22, "</boost_serializatio>");
  std::string classIdBeyond = good;
  // 12 is the length of class_id="1"; the new id refers to a class the archive never met.
  classIdBeyond.replace(classIdBeyond.find("class_id=\"1\""), 12, "class_id=\"4000\"");

  const FailureCase cases[] = {
      {"cut after the settings", cutAfterObject.c_str(), false, named.c_str(), Damaged},
      {"cut inside a value", cutInValue.c_str(), false, named.c_str(), Damaged},
      {"damaged end tag", damagedEnd.c_str(), false, named.c_str(), Damaged},
      {"class id beyond the classes met", classIdBeyond.c_str(), false, named.c_str(), Damaged},
      {"empty file", "", false, named.c_str(), L"The file is empty."},
      {"file of another program", "<?xml version=\"1.0\"?>\n<settings><sp>4</sp></settings>\n",
       false, named.c_str(), Damaged},
      {"missing file", nullptr, false, L"! what= impossible to open the input stream",
       L"The file does not exist."},
      {"cut short", cut.c_str(), false, L"in the settings file ", Damaged},
      {"another instrument type", otherType.c_str(), false, nullptr,
       L"The file holds the settings of another instrument type."},
      {"another number of settable parameters", otherCount.c_str(), false,
       L"Assertion failed: size==set_.size() in the settings file ", Damaged},
      {"unknown instrument code", unknownType.c_str(), false,
       L"Error in bool QZ::LoadSettings(Node& n,int add,InstrParValues& set)!\n",
       L"The file names an instrument type that this program does not know."},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the previous case's file, so the missing-file case really finds none.
    std::filesystem::remove(dir_.File("case.qzis"));
    if (c.fileContent) WriteFileBytes(dir_.File("case.qzis"), c.fileContent);
    ui_.answer = c.cancel ? L"" : PathOf("case.qzis");
    ui_.boxes.clear();
    // Every refused load must leave the values exactly as they were, with no partial update.
    const InstrParValues before = SampleValues(n, 9);
    InstrParValues values = before;
    TestSupport::LogCapture errors(ErrorLog);
    EXPECT_FALSE(LoadSettings(n, 5, values, ui_));
    EXPECT_EQ(Texts(n, values), Texts(n, before));
    // A refused load must not leave settings recorded on the node.
    EXPECT_FALSE(n.HasSettings());
    ASSERT_EQ(ui_.boxes.size(), 1u);
    // The chosen path takes its own line in the box only when a file was chosen.
    const std::wstring file = c.cancel ? L"" : PathOf("case.qzis") + L"\n";
    EXPECT_EQ(ui_.boxes[0], L"The settings cannot be loaded:\n" + file + c.cause);
    // A null log entry means the log must stay empty; the other-type case is refused without any
    // record.
    if (c.logged)
      EXPECT_NE(errors.Text().find(c.logged), std::wstring::npos) << ToUtf8(errors.Text());
    else
      EXPECT_EQ(errors.Text(), L"");
  }
}

// A text longer than its kind may be is refused before anything is made of
// it, the record naming the text and the file, and quoting none of it.
TEST_F(SettingsFiles, OverlongTexts_AreRefusedNamingTheTextAndTheFile) {
  const Node n(L"TC100");
  ui_.answer = PathOf("good.qzis");
  SaveSettings(n, 5, SampleValues(n, 1), ui_);
  const std::string good = ReadFileBytes(dir_.File("good.qzis"));
  // The first settable parameter's key is the first id in the file, and its value the first <v>.
  const std::string firstId = ToUtf8(Settable(n).front()->ParID());
  // 1 << 20 is 1048576 characters, the count the first expected record names.
  const std::string mebibyte(1 << 20, '7');
  const struct {
    const char* name;
    std::string from, to;
    std::wstring named;
  } cases[] = {
      {"instrument type's code of a mebibyte", "<code_>TC100</code_>",
       "<code_>" + mebibyte + "</code_>",
       L"the instrument type's code holds 1048576 characters, more than " +
           std::to_wstring(MaxCodeLength)},
      {"parameter key one over", "<id>" + firstId + "</id>",
       "<id>" + std::string(MaxCodeLength + 1, 'k') + "</id>",
       L"a parameter's key holds " + std::to_wstring(MaxCodeLength + 1) + L" characters"},
      {"value of a mebibyte", "<v>", "<v>" + mebibyte,
       L"the value of parameter " + FromUtf8(firstId) + L" holds "},
      {"value one over the texts' limit", "<v>", "<v>" + std::string(MaxValueTextLength, '0'),
       L"the value of parameter " + FromUtf8(firstId) + L" holds "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = good;
    // Replaces only the first occurrence; for "<v>" the added text goes in front of the first
    // parameter's old value, making it longer still.
    text.replace(text.find(c.from), c.from.size(), c.to);
    WriteFileBytes(dir_.File("long.qzis"), text);
    ui_.answer = PathOf("long.qzis");
    const InstrParValues before = SampleValues(n, 9);
    InstrParValues values = before;
    TestSupport::LogCapture errors(ErrorLog);
    EXPECT_FALSE(LoadSettings(n, 5, values, ui_));
    EXPECT_EQ(Texts(n, values), Texts(n, before));
    EXPECT_NE(errors.Text().find(c.named), std::wstring::npos) << ToUtf8(errors.Text().substr(0, 300));
    EXPECT_NE(errors.Text().find(L" in the settings file " + PathOf("long.qzis")), std::wstring::npos);
    // A record under 1000 characters shows that none of the megabyte is quoted.
    EXPECT_LT(errors.Text().size(), 1000u);
  }
}

// A value text as long as any text a file may hold is read as its value.
TEST_F(SettingsFiles, AValueTextAtTheTextsLimit_LoadsAsItsValue) {
  const Node n(L"TC100");
  ui_.answer = PathOf("good.qzis");
  const InstrParValues saved = SampleValues(n, 2);
  SaveSettings(n, 5, saved, ui_);
  std::string text = ReadFileBytes(dir_.File("good.qzis"));
  // Plus 3 skips "<v>" to the first character of the first value.
  const std::size_t value = text.find("<v>") + 3;
  const std::size_t length = text.find("</v>", value) - value;
  // Pads with leading zeros to exactly MaxValueTextLength characters; for example a saved text "5"
  // gets MaxValueTextLength - 1 zeros, and the test expects the padded text to read as the same
  // value.
  text.insert(value, std::string(MaxValueTextLength - length, '0'));
  WriteFileBytes(dir_.File("long.qzis"), text);
  ui_.answer = PathOf("long.qzis");
  InstrParValues values = SampleValues(n, 9);
  ASSERT_TRUE(LoadSettings(n, 5, values, ui_));
  // The padded value must read back equal to what was saved, not be refused as too long.
  EXPECT_EQ(Texts(n, values), Texts(n, saved));
}

// The range rule: a value is taken when it is one whole value of its type
// within its parameter's range, or the very value the instrument sent last.
TEST_F(SettingsFiles, ValuesOutsideTheirRangeOrNotWhole_AreRefusedUnlessTheInstrumentSentThem) {
  const struct {
    const wchar_t* type;
    const wchar_t* parameter;
    const char* text;
    const wchar_t* loaded;  // nullptr: the load is refused
  } cases[] = {
      {L"TC100", L"SP_TEMP", "999", nullptr},  // range -30 to 40
      {L"TC100", L"SP_TEMP", "40", L"40"},
      {L"TC100", L"SP_TEMP", "-30", L"-30"},
      {L"TC100", L"SP_TEMP", "40.1", nullptr},
      {L"TC100", L"SP_TEMP", "-30.1", nullptr},
      {L"TC100", L"SP_TEMP", "-12.5", L"-12.5"},
      {L"TC100", L"SP_TEMP", "20 C", nullptr},
      {L"TC100", L"DEFROST_DUR", "-1", nullptr},  // would be 16777215 s
      {L"TC100", L"DEFROST_DUR", "1e9", nullptr},  // would be 1 s
      {L"TC100", L"DEFROST_DUR", "7200", L"7200"},
      {L"TC100", L"DEFROST_DUR", "7201", nullptr},
      {L"TC100", L"DEFROST_DUR", "59", nullptr},
      {L"TC100", L"DIFF_TEMP", "0.2", L"0.2"},  // range 0.2 to 10
      {L"TC100", L"DIFF_TEMP", "0.1", nullptr},
      {L"TC100", L"DIFF_TEMP", "-1", nullptr},
      {L"TC100", L"NET_ADDR", "247", L"247"},
      {L"TC100", L"NET_ADDR", "248", nullptr},
      {L"TC100", L"NET_ADDR", "300", nullptr},
      {L"TC100", L"EN_DEFROST", "0", L"0"},
      {L"TC100", L"EN_DEFROST", "2", nullptr},
      {L"TC100", L"EN_DEFROST", "true", nullptr},
      {L"TC100", L"FW_VERSION", "16777215", L"16777215"},
      {L"TC100", L"FW_VERSION", "16777216", nullptr},
      {L"TC100", L"FW_VERSION", "+1", nullptr},
      {L"TH200", L"SP_HUM", "98", L"98"},  // range 50 to 98
      {L"TH200", L"SP_HUM", "98.1", nullptr},
      {L"TH200", L"SP_HUM", "-1", nullptr},
      {L"TH200", L"DIFF_HUM", "20", L"20"},
      {L"TH200", L"DIFF_HUM", "-20", nullptr},
      {L"RC500", L"SP_PRS", "5", L"5"},
      {L"RC500", L"SP_PRS", "5.1", nullptr},
      {L"RC500", L"SP_ETH", "100", L"100"},
      {L"RC500", L"SP_ETH", "100.1", nullptr},
      {L"RC500", L"DIFF_ETH", "0.4", nullptr},
  };
  // Each row saves a fresh valid file for its type, then splices the row's text in as one
  // parameter's value.
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.parameter) + " " + c.text);
    const Node n(c.type);
    const InstrPars pars = Settable(n);
    std::size_t at = 0;
    while (at < pars.size() && pars[at]->ParID() != c.parameter) ++at;
    ASSERT_LT(at, pars.size());
    ui_.answer = PathOf("case.qzis");
    SaveSettings(n, 5, SampleValues(n, 3), ui_);
    const std::string saved = ReadFileBytes(dir_.File("case.qzis"));
    // Takes the first value after this parameter's id; plus 3 skips "<v>".
    const std::size_t v = saved.find("<v>", saved.find("<id>" + ToUtf8(c.parameter) + "</id>")) + 3;
    WriteFileBytes(dir_.File("case.qzis"),
                   saved.substr(0, v) + c.text + saved.substr(saved.find("</v>", v)));

    const InstrParValues before = SampleValues(n, 7);
    InstrParValues values = before;
    TestSupport::LogCapture errors(ErrorLog);
    // The result must be true exactly for rows that give a loaded text.
    EXPECT_EQ(LoadSettings(n, 5, values, ui_), c.loaded != nullptr);
    if (c.loaded) {
      // Only the edited parameter is checked; the others come from the seed-3 file.
      EXPECT_EQ(Texts(n, values).at(at), c.loaded);
    } else {
      // A refused row leaves every value as before, and its record names the parameter and the
      // file.
      EXPECT_EQ(Texts(n, values), Texts(n, before));
      EXPECT_NE(errors.Text().find(c.parameter), std::wstring::npos) << ToUtf8(errors.Text());
      EXPECT_NE(errors.Text().find(L" in the settings file " + PathOf("case.qzis")),
                std::wstring::npos)
          << ToUtf8(errors.Text());
      // The box tells a value out of range from a text that is no value.
      const bool outside = errors.Text().find(L" lies outside ") != std::wstring::npos;
      if (std::string(c.text) == "999") EXPECT_TRUE(outside);
      ASSERT_FALSE(ui_.boxes.empty());
      // The box's last line, after its last newline, holds the cause.
      EXPECT_EQ(ui_.boxes.back().substr(ui_.boxes.back().rfind(L'\n') + 1),
                outside ? L"A value of the file lies outside its parameter's range."
                        : L"The file is damaged or is not a settings file.");
    }
  }
}

TEST_F(SettingsFiles, ValueOutsideItsRange_LoadsWhenTheInstrumentSentItLast) {
  // Not const, since LatestSettings records the values the instrument sent on this node.
  Node n(L"TC100");
  const InstrPars pars = Settable(n);
  std::size_t at = 0;
  while (pars[at]->ParID() != L"SP_TEMP") ++at;
  InstrParValues received = SampleValues(n, 3);
  // TextToValue accepts 45 beyond SP_TEMP's maximum, so the range rule is applied by loading, not
  // by the text conversion.
  ASSERT_TRUE(TextToValue(*pars[at]->ParRange(), L"45", received[at]));
  // Records these as the values the instrument sent last, the exception the range rule allows.
  n.LatestSettings(received);
  ui_.answer = PathOf("from-instrument.qzis");
  SaveSettings(n, 5, received, ui_);
  const std::string saved = ReadFileBytes(dir_.File("from-instrument.qzis"));

  const struct {
    const char* text;
    bool loaded;
  } cases[] = {{"45", true}, {"45.0", true}, {"46", false}, {"45 C", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string text = saved;
    // 9 is the length of "<v>45</v>"; this relies on the saved text of 45 being exactly "45".
    text.replace(text.find("<v>45</v>"), 9, std::string("<v>") + c.text + "</v>");
    WriteFileBytes(dir_.File("case.qzis"), text);
    ui_.answer = PathOf("case.qzis");
    InstrParValues values = SampleValues(n, 7);
    EXPECT_EQ(LoadSettings(n, 5, values, ui_), c.loaded);
    if (c.loaded) {
      // A loaded file gives back all the received values, including the out-of-range one.
      EXPECT_EQ(Texts(n, values), Texts(n, received));
    }
  }
}

// Root is bound by a file-size limit, and no one can rename a file over a
// folder: both failures hold in a test run as root.
TEST_F(SettingsFiles, FailedSaveIsReportedKeepsTheOldFileAndLeavesNoTemporaryFile) {
  const Node n(L"TC100");
  ui_.answer = PathOf("kept.qzis");
  SaveSettings(n, 5, SampleValues(n, 1), ui_);
  const std::string old = ReadFileBytes(dir_.File("kept.qzis"));
  // A directory under the target's name makes the final step of that save fail.
  std::filesystem::create_directory(dir_.File("taken.qzis"));
  const struct {
    const char* name;
    const char* file;
    // Soft limit in bytes on the size of any file the process writes.
    rlim_t sizeLimit;
    const wchar_t* cause;
  } cases[] = {
      {"write beyond the file-size limit", "kept.qzis", 200,
       L"The disk is full, or the file would be larger than the system allows."},
      {"a folder in the file's place", "taken.qzis", RLIM_INFINITY,
       L"The folder does not exist or may not be written, or a folder has this name."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ui_.answer = PathOf(c.file);
    ui_.boxes.clear();
    TestSupport::LogCapture errors(ErrorLog);
    {
      // Lowers only the current limit for the one save and restores it right after, so later
      // writes in the test are not limited.
      rlimit before{};
      getrlimit(RLIMIT_FSIZE, &before);
      rlimit lowered = before;
      // 200 bytes is below the size of a saved file, so the first case fails while writing.
      lowered.rlim_cur = c.sizeLimit;
      setrlimit(RLIMIT_FSIZE, &lowered);
      SaveSettings(n, 5, SampleValues(n, 2), ui_);
      setrlimit(RLIMIT_FSIZE, &before);
    }
    ASSERT_EQ(ui_.boxes.size(), 1u);
    // Both causes are reported with the file's path and a cause text for the user.
    EXPECT_EQ(ui_.boxes[0], L"The settings cannot be saved:\n" + PathOf(c.file) + L"\n" + c.cause);
    EXPECT_NE(errors.Text().find(L"what= impossible to save the file " + PathOf(c.file)),
              std::wstring::npos)
        << ToUtf8(errors.Text());
    // No file with the plain ".tmp" suffix is left beside either target after a failure.
    EXPECT_FALSE(std::filesystem::exists(dir_.File(std::string(c.file) + ".tmp")));
  }
  // After both failures the first file still holds its original bytes, and the folder is still a
  // folder.
  EXPECT_EQ(ReadFileBytes(dir_.File("kept.qzis")), old);
  EXPECT_TRUE(std::filesystem::is_directory(dir_.File("taken.qzis")));
}

// Saves write a temporary file of a unique hidden name: a leftover of an
// interrupted save is never written into, nor does it reach the new file.
TEST_F(SettingsFiles, TemporaryFileOfAnInterruptedSave_NeverReachesTheNewFile) {
  const Node n(L"TC100");
  const std::string leftover(100000, 'x');
  // A leftover at the plain ".tmp" name, far larger than a settings file.
  WriteFileBytes(dir_.File("room.qzis.tmp"), leftover);
  ui_.answer = PathOf("room.qzis");
  SaveSettings(n, 5, SampleValues(n, 1), ui_);
  // The leftover keeps its bytes, so the save wrote under some other temporary name.
  EXPECT_EQ(ReadFileBytes(dir_.File("room.qzis.tmp")), leftover);
  InstrParValues loaded = SampleValues(n, 2);
  // The chooser still answers room.qzis, so this loads the file just saved.
  EXPECT_TRUE(LoadSettings(n, 5, loaded, ui_));
  // The loaded values are those of seed 1, not anything from the leftover.
  EXPECT_EQ(Texts(n, loaded), Texts(n, SampleValues(n, 1)));
}

// The user's own Cancel is logged as the record has it, and no box follows.
TEST_F(SettingsFiles, CancelledSaveOrLoad_IsLoggedAndShowsNoBox) {
  const Node n(L"TC100");
  // An empty answer is a Cancel; the records below name a file name of length 0.
  ui_.answer = L"";
  {
    TestSupport::LogCapture errors(ErrorLog);
    SaveSettings(n, 5, SampleValues(n, 1), ui_);
    EXPECT_NE(errors.Text().find(L"SaveSettings(Node& n,int add,const InstrParValuesC& set)! what= length of file name==0"),
              std::wstring::npos);
  }
  {
    TestSupport::LogCapture errors(ErrorLog);
    const InstrParValues before = SampleValues(n, 9);
    InstrParValues values = before;
    EXPECT_FALSE(LoadSettings(n, 5, values, ui_));
    EXPECT_EQ(Texts(n, values), Texts(n, before));
    EXPECT_NE(errors.Text().find(L"LoadSettings(Node& n,int add,InstrParValues& set)! what= length of file name==0"),
              std::wstring::npos);
  }
  EXPECT_TRUE(ui_.boxes.empty());
  // Neither the cancelled save nor the cancelled load creates any file.
  EXPECT_TRUE(std::filesystem::is_empty(dir_.Path())) << "nothing is written";
}

TEST_F(SettingsFiles, DefaultNameKeepsThreeDigitsAndEveryDigitAboveNineHundredNinetyNine) {
  const Node n(L"TH200");
  const struct {
    int address;
    const wchar_t* name;
  } cases[] = {{5, L"005_TH200"},     {42, L"042_TH200"},    {999, L"999_TH200"},
               {1000, L"1000_TH200"}, {1001, L"1001_TH200"}, {12345, L"12345_TH200"}};
  // Addresses below 1000 are zero-padded to three digits; wider ones are printed with all their
  // digits.
  for (const auto& c : cases) EXPECT_EQ(SettingsFileName(n, c.address), c.name);
}

// Which value each settable parameter takes, by the user's rights.
TEST_F(SettingsFiles, MixTakesNewValuesByRightsAndFreeMarks) {
  // Not const, since the free marks are set in its frames below.
  Node n(L"TC100");
  // All parameters, settable or not, because OptFrm is indexed over the whole list.
  const InstrPars all = n.Type().Pars();
  const InstrParValues oldV = SampleValues(n, 1), newV = SampleValues(n, 100);
  const std::size_t size = oldV.size();
  // Free: the second settable parameter only.
  std::size_t k = 0;
  for (std::size_t i = 0; i < all.size(); ++i)
    if (all[i]->ParIsSet()) n.OptFrm()[i].frmFreeOpt_ = (k++ == 1);

  const struct {
    const char* name;
    bool supervisor;
    bool withOld;
    bool complete;
    const char* from;  // per settable parameter: n new, o old, - unchanged
  } cases[] = {
      {"supervisor, old present", true, true, true, "nnnnnnnnnnnnnn"},
      {"supervisor, no old settings", true, false, true, "nnnnnnnnnnnnnn"},
      {"user: free parameter new, others old", false, true, true, "onoooooooooooo"},
      {"user without old settings: incomplete", false, false, false, "-n------------"},
  };
  // Each from string needs one letter per settable parameter.
  ASSERT_EQ(size, std::string(cases[0].from).size());
  // The initial contents of mixed, so "-" positions show which values were left unchanged.
  const InstrParValues untouched = SampleValues(n, 200);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    InstrParValues mixed = untouched;
    // An empty vector as old settings means no old settings exist; the result says whether every
    // settable parameter got a value.
    EXPECT_EQ(MixSettings(n, c.withOld ? oldV : InstrParValues(), newV, mixed, c.supervisor),
              c.complete);
    const auto got = Texts(n, mixed);
    const auto o = Texts(n, oldV), nw = Texts(n, newV), u = Texts(n, untouched);
    for (std::size_t j = 0; j < size; ++j) {
      const char f = c.from[j];
      // Compares each position to the source its letter names: n new, o old, anything else
      // unchanged.
      EXPECT_EQ(got[j], f == 'n' ? nw[j] : f == 'o' ? o[j] : u[j]) << j;
    }
  }
}

// A value vector one shorter than the settable count must throw, whether it is the new or the old
// side.
TEST_F(SettingsFiles, MixRejectsValuesOfAnotherCount) {
  const Node n(L"TC100");
  InstrParValues shortNew = SampleValues(n, 1);
  shortNew.pop_back();
  InstrParValues mixed;
  // mixed starts empty; only the throw is checked, not what mixed holds afterwards.
  EXPECT_THROW(MixSettings(n, SampleValues(n, 2), shortNew, mixed, false), std::exception);
  EXPECT_THROW(MixSettings(n, shortNew, SampleValues(n, 2), mixed, false), std::exception);
}

}  // namespace
