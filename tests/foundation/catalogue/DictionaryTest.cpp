/*
 * Tests the dictionary that maps tokens to texts in each language. Each test writes a language
 * table, a token table and one translation file per language into a temporary program folder, and
 * copies the shipped schemas next to them. It then loads the folder with LoadDictionary and checks
 * what it reads back, by token and by position. The loaded dictionary and the current language are
 * process-wide. For that reason tests reload before they check, and most set the language back to
 * 0 when they finish. The Load helper folds both the refusals and the exceptions into one Outcome
 * value, so a table of broken folders can state each result as data.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "foundation/catalogue/Dictionary.h"
#include "foundation/core/LogChannel.h"
#include "foundation/core/Paths.h"
#include "foundation/catalogue/StaticDictInd.h"
#include "foundation/core/TextConv.h"
#include "foundation/catalogue/Tokens.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using namespace PardeloStravon;
using TestSupport::LogCapture;
using TestSupport::TempDir;
using TestSupport::WriteFileBytes;

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// The program folder is looked up once, on the first call, and kept in a function-local static.
// Every later call returns the same folder, which holds the shipped XML tables and schemas.
const std::wstring& Shipped() {
  static const std::wstring folder = ProgramFolder();
  return folder;
}

// With an empty schema the root element gets no schema reference. The cases below marked "without
// schema" use this to reach loader checks that the schema would otherwise catch first.
std::string Table(const std::string& root, const std::string& schema, const std::string& body) {
  std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + root;
  if (!schema.empty())
    head +=
        " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xsi:noNamespaceSchemaLocation=\"" +
        schema + "\"";
  return head + ">\n" + body + "</" + root + ">\n";
}

// Languages are written in the order given. A language's index is its place in this table, as the
// table-order tests show.
std::string LanguageTable(const Pairs& languages) {
  std::string body;
  for (const auto& [id, name] : languages)
    body += "<lng><lngId>" + id + "</lngId><lngLoc>" + name + "</lngLoc></lng>\n";
  return Table("tblLng", "tblLng.xsd", body);
}

// A token's position is its place in this list. If a token is listed twice, it ends up at its
// later place.
std::string TokenTable(const std::vector<std::string>& tokens) {
  std::string body;
  for (const auto& t : tokens) body += "<tokId>" + t + "</tokId>\n";
  return Table("tblToTranslate", "tblToTranslate.xsd", body);
}

// An empty text is written as an empty element.
std::string TranslationFile(const Pairs& translations) {
  std::string body;
  for (const auto& [token, text] : translations)
    body += "<trTok><tokRef>" + token + "</tokRef>" +
            (text.empty() ? "<tokTr/>" : "<tokTr>" + text + "</tokTr>") + "</trTok>\n";
  // Records are written in the order given. A file with fewer records than the token table has
  // tokens makes LoadDictionary throw DictNotInit. A tokRef naming an unlisted token makes it
  // throw DictBadPos.
  return Table("chkTrTo", "chkTrTo.xsd", body);
}

// A program folder of its own: XML/ with the shipped schemas and the tables
// a test writes.
class DictFolder {
 public:
  // The XML folder is created inside a fresh temporary directory, and the three shipped schemas
  // are copied into it. The tables a test writes are then validated against the real schemas.
  DictFolder() {
    std::filesystem::create_directory(Xml());
    for (const char* xsd : {"tblLng.xsd", "tblToTranslate.xsd", "chkTrTo.xsd"})
      std::filesystem::copy_file(std::filesystem::path(NativePath(Shipped())) / "XML" / xsd,
                                 Xml() / xsd);
  }
  // Two languages, three tokens, every one translated.
  static DictFolder Good() {
    // Index 0 is English and index 1 is Italian. CTW_OK's Italian text "Va bene" is what the
    // broken-table test reads to see that the earlier dictionary survived.
    DictFolder f;
    f.Write("tblLng.xml", LanguageTable({{"en", "English"}, {"it", "Italiano"}}));
    f.Write("tblToTranslate.xml", TokenTable({"CTW_OK", "CTW_Cancel", "CTW_Default"}));
    f.Write(
        "chkTrTo_en.xml",
        TranslationFile({{"CTW_OK", "Okay"}, {"CTW_Cancel", "Abort"}, {"CTW_Default", "Reset"}}));
    f.Write("chkTrTo_it.xml", TranslationFile({{"CTW_OK", "Va bene"},
                                               {"CTW_Cancel", "Annulla"},
                                               {"CTW_Default", "Predefinito"}}));
    return f;
  }
  // The temporary directory is held through a unique_ptr. Moving a DictFolder, as Good's return
  // does, hands that directory over instead of copying it.
  DictFolder(DictFolder&&) = default;

  void Write(const std::string& name, const std::string& content) const {
    WriteFileBytes(Xml() / name, content);
  }
  void Remove(const std::string& name) const { std::filesystem::remove(Xml() / name); }
  // This is the folder handed to LoadDictionary; the tables themselves sit in its XML subfolder.
  std::wstring Folder() const { return dir_->Wide(); }
  // Builds the path in the form ErrorLog uses, with a forward slash, so the tests can compare log
  // lines exactly.
  std::wstring XmlPath(const std::string& name) const {
    return Folder() + L"/XML/" + FromUtf8(name);
  }

 private:
  std::filesystem::path Xml() const { return dir_->Path() / "XML"; }
  // Each DictFolder owns a temporary directory of its own, so the folders built within one test
  // never share files.
  std::unique_ptr<TempDir> dir_ = std::make_unique<TempDir>();
};

// Loaded and Refused come from LoadDictionary's return value. NotInit and BadPos come from the
// exceptions it throws.
enum class Outcome { Loaded, Refused, NotInit, BadPos };

// Only DictNotInit and DictBadPos are caught here; any other exception reaches the test.
Outcome Load(const std::wstring& folder) {
  try {
    return LoadDictionary(folder) ? Outcome::Loaded : Outcome::Refused;
  } catch (const DictNotInit&) {
    return Outcome::NotInit;
  } catch (const DictBadPos&) {
    return Outcome::BadPos;
  }
}

// The number of token positions of the loaded dictionary.
std::size_t PositionCount() {
  // Probes positions upward until DictTextAt throws out_of_range. For example, with three tokens,
  // positions 0 to 2 answer, position 3 throws, and the result is 3.
  std::size_t n = 0;
  try {
    for (;; ++n) DictTextAt(n);
  } catch (const std::out_of_range&) {
  }
  return n;
}

// Every registered token, in the order of the set, optionally without one
// and with extras.
std::vector<std::string> RegisteredPlus(const std::vector<std::string>& extra,
                                        const std::wstring& without = L"") {
  std::vector<std::string> tokens;
  // Registered tokens are converted to UTF-8 in set order, leaving out the one equal to `without`.
  // The extras are appended after them.
  for (const auto& t : RegisteredTokens())
    if (t != without) tokens.push_back(ToUtf8(t));
  tokens.insert(tokens.end(), extra.begin(), extra.end());
  return tokens;
}

// Every token gets a non-empty text, so whether the dictionary is complete depends only on which
// tokens the token table lists.
void WriteOneLanguage(const DictFolder& f, const std::vector<std::string>& tokens) {
  Pairs translations;
  for (const auto& t : tokens) translations.push_back({t, "text of " + t});
  f.Write("tblLng.xml", LanguageTable({{"en", "English"}}));
  f.Write("tblToTranslate.xml", TokenTable(tokens));
  f.Write("chkTrTo_en.xml", TranslationFile(translations));
}

}  // namespace

TEST(Dictionary, ShippedTables_TranslateEveryTokenInEveryLanguage) {
  // The registration must hold no token twice before loading means anything. The captured ErrorLog
  // is printed if the load fails.
  ASSERT_EQ(RepeatedTokens(), L"");
  LogCapture errors(ErrorLog);
  ASSERT_TRUE(LoadDictionary(Shipped())) << errors.Text();
  EXPECT_EQ(errors.Text(), L"");
  // Complete means every registered token is in the token table; extra tokens that only the tables
  // use are allowed.
  EXPECT_TRUE(DictComplete());
  const auto languages = DictLanguages();
  ASSERT_EQ(languages, (std::vector<DictLanguage>{{L"en", L"English"}, {L"it", L"Italiano"}}));

  // There can be more positions than registered tokens because the tables may list tokens of their
  // own.
  const std::size_t positions = PositionCount();
  EXPECT_GE(positions, RegisteredTokens().size());
  for (std::size_t lang = 0; lang < languages.size(); ++lang) {
    SetCurrentLanguage(lang);
    for (const auto& token : RegisteredTokens()) {
      EXPECT_FALSE(DictText(token).empty()) << languages[lang].first << " " << ToUtf8(token);
      // DictText gives "_" for an empty translation, so that text marks a gap just as an empty one
      // does.
      EXPECT_NE(DictText(token), L"_") << languages[lang].first << " " << ToUtf8(token);
    }
    // Tokens that only the tables use (the catalogue's) need texts too; a
    // token listed twice would leave a position without one.
    for (std::size_t pos = 0; pos < positions; ++pos)
      EXPECT_FALSE(DictTextAt(pos).empty()) << languages[lang].first << " position " << pos;
  }
  // The language is process-wide, and the tests that follow expect language 0.
  SetCurrentLanguage(0);
}

TEST(Dictionary, SwitchingTheLanguage_ChangesTextsWithoutReloading) {
  ASSERT_TRUE(LoadDictionary(Shipped()));
  SetCurrentLanguage(0);
  // This is a reference, not a copy, so the final check sees whether the text object stayed
  // unchanged across the switch.
  const std::wstring& cancel = DictText(CTW_Cancel);
  EXPECT_EQ(cancel, L"Cancel");
  EXPECT_EQ(DictText(CTW_Gr_Humidity), L"Humidity");
  SetCurrentLanguage(1);
  EXPECT_EQ(CurrentLanguage(), 1u);
  EXPECT_EQ(DictText(CTW_Cancel), L"Annulla");
  EXPECT_EQ(DictText(CTW_Gr_Humidity), L"Umidità");
  // Looking up by position, with TokenPos, must give the same text as looking up by token.
  EXPECT_EQ(DictTextAt(TokenPos(CTW_Cancel)), L"Annulla");
  EXPECT_EQ(cancel, L"Cancel");  // a text handed out earlier stays valid
  SetCurrentLanguage(0);
}

// Texts built in another language leave the program in its own, also when
// the building throws half-way.
TEST(Dictionary, LanguageScope_PutsTheLanguageBackWhenItsScopeEndsByAnException) {
  ASSERT_TRUE(LoadDictionary(Shipped()));
  SetCurrentLanguage(1);
  try {
    // The scope records the current language, 1, when it is built. Its destructor restores that
    // language while the throw unwinds the block.
    const CurrentLanguageScope keep;
    SetCurrentLanguage(0);
    EXPECT_EQ(DictText(CTW_Cancel), L"Cancel");
    throw std::runtime_error("a table's text could not be built");
  } catch (const std::runtime_error&) {
  }
  // By the time the catch has run, the scope's destructor has put language 1 back.
  EXPECT_EQ(CurrentLanguage(), 1u);
  EXPECT_EQ(DictText(CTW_Cancel), L"Annulla");
  SetCurrentLanguage(0);
}

// Worker threads read texts while the GUI thread switches the language.
TEST(Dictionary, ReadersOnOtherThreads_SeeTheOldOrTheNewLanguage) {
  ASSERT_TRUE(LoadDictionary(Shipped()));
  std::atomic<bool> stop{false};
  std::atomic<int> wrong{0};
  // Reads the same token over and over and counts any text that belongs to neither language.
  std::thread reader([&] {
    while (!stop) {
      const std::wstring& text = DictText(CTW_Cancel);
      if (text != L"Cancel" && text != L"Annulla") ++wrong;
    }
  });
  // Alternates between language 0 and language 1 while the reader keeps running.
  for (int i = 0; i < 2000; ++i) SetCurrentLanguage(i % 2);
  stop = true;
  reader.join();
  EXPECT_EQ(wrong, 0);
  SetCurrentLanguage(0);
}

TEST(Dictionary, SetCurrentLanguage_OutOfRangeSelectsTheFirst) {
  ASSERT_TRUE(LoadDictionary(Shipped()));
  // Valid and invalid indices alternate, so each out-of-range index is seen to select 0 and not
  // keep the previous language. For example, 2 after 1 gives 0 with two languages, and so does the
  // largest size_t.
  const struct {
    std::size_t index;
    std::size_t current;
  } cases[] = {{1, 1}, {0, 0}, {1, 1}, {2, 0}, {1, 1}, {static_cast<std::size_t>(-1), 0}};
  for (const auto& c : cases) {
    SetCurrentLanguage(c.index);
    EXPECT_EQ(CurrentLanguage(), c.current) << c.index;
  }
}

// Each broken folder is refused with its diagnostics in ErrorLog, and the
// dictionary loaded before stays as it was.
TEST(Dictionary, BrokenTables_AreRefusedAndLeaveTheDictionaryAsItWas) {
  // Each case breaks one file of a good folder, either by replacing its content or by removing it
  // when content is nullopt.
  struct Case {
    const char* name;
    const char* file;
    std::optional<std::string> content;  // none: the file is removed
    Outcome outcome;
    std::wstring log;  // the start of ErrorLog; {xml} stands for the table folder
  } cases[] = {
      {"missing language table", "tblLng.xml", std::nullopt, Outcome::Refused,
       L"    {xml}/tblLng.xml file not found\n"},
      {"missing translation file", "chkTrTo_it.xml", std::nullopt, Outcome::Refused,
       L"    {xml}/chkTrTo_it.xml file not found\n"},
      {"malformed token table", "tblToTranslate.xml", "<tblToTranslate><tokId>", Outcome::Refused,
       L"Fatal Error at file {xml}/tblToTranslate.xml, line 1, char 24\n"
       L"    Message: input ended before all started tags were ended; last tag started is "
       L"'tokId'\n"},
      {"schema violation: language without its name", "tblLng.xml",
       Table("tblLng", "tblLng.xsd", "<lng><lngId>en</lngId></lng>\n"), Outcome::Refused,
       L"Error at file {xml}/tblLng.xml, line 3, char 29\n"
       L"    Message: missing elements in content model '(lngId,lngLoc)'\n"},
      {"schema violation: language identifier that is a path", "tblLng.xml",
       LanguageTable({{"../en", "English"}}), Outcome::Refused,
       L"Error at file {xml}/tblLng.xml, line 3, char 26\n"
       L"    Message: value '../en' does not match regular expression facet '[A-Za-z0-9_\\-]+'\n"},
      {"translation file one record short", "chkTrTo_en.xml",
       TranslationFile({{"CTW_OK", "New"}, {"CTW_Cancel", "New"}}), Outcome::NotInit,
       L"    {xml}/chkTrTo_en.xml holds 2 translations for 3 tokens\n"},
      {"translation of an unknown token", "chkTrTo_it.xml",
       TranslationFile({{"CTW_OK", "Nuovo"}, {"CTW_Nope", "Nuovo"}, {"CTW_Default", "Nuovo"}}),
       Outcome::BadPos, L"    {xml}/chkTrTo_it.xml translates the unknown token 'CTW_Nope'\n"},
      {"missing field in a file without schema", "chkTrTo_en.xml",
       Table("chkTrTo", "",
             "<trTok><tokRef>CTW_OK</tokRef><tokTr>New</tokTr></trTok>\n"
             "<trTok><tokTr>New</tokTr></trTok>\n"
             "<trTok><tokRef>CTW_Default</tokRef><tokTr>New</tokTr></trTok>\n"),
       Outcome::Refused,
       L"    {xml}/chkTrTo_en.xml record \"trTok\" at position 1 has no field \"tokRef\"\n"},
      {"language identifier that is a path, without schema", "tblLng.xml",
       Table("tblLng", "", "<lng><lngId>..</lngId><lngLoc>Up</lngLoc></lng>\n"), Outcome::Refused,
       L"    {xml}/tblLng.xml record \"lng\" at position 0 names the language \"..\", which is no "
       L"file name\n"},
  };
  // The good folder is reloaded before every case with Italian selected, so each case starts from
  // the same known dictionary.
  const DictFolder before = DictFolder::Good();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Load(before.Folder()), Outcome::Loaded);
    SetCurrentLanguage(1);
    // The broken folder is a full good copy that differs in one file only, so the failure can be
    // traced to that file.
    const DictFolder broken = DictFolder::Good();
    if (c.content)
      broken.Write(c.file, *c.content);
    else
      broken.Remove(c.file);
    std::wstring expected = c.log;
    // Only the first "{xml}" is replaced, and its five characters become the broken folder's XML
    // path. Each case's log holds exactly one such marker.
    expected.replace(expected.find(L"{xml}"), 5, broken.Folder() + L"/XML");

    LogCapture errors(ErrorLog);
    EXPECT_EQ(Load(broken.Folder()), c.outcome);
    // Only the expected start of the log is compared, since further lines may follow it.
    EXPECT_EQ(errors.Text().substr(0, expected.size()), expected) << errors.Text();
    // Whether the load was refused or threw, the earlier language, texts and language list are
    // still in place.
    EXPECT_EQ(CurrentLanguage(), 1u);
    EXPECT_EQ(DictText(L"CTW_OK"), L"Va bene");
    EXPECT_EQ(DictLanguages().size(), 2u);
  }
  SetCurrentLanguage(0);
}

TEST(Dictionary, TokenListedTwice_KeepsItsLastPositionAndTheFirstStaysEmpty) {
  const DictFolder f;
  f.Write("tblLng.xml", LanguageTable({{"en", "English"}}));
  f.Write("tblToTranslate.xml", TokenTable({"CTW_T0", "CTW_T1", "CTW_T2", "CTW_Twice", "CTW_T4",
                                            "CTW_T5", "CTW_T6", "CTW_Twice"}));
  f.Write("chkTrTo_en.xml", TranslationFile({{"CTW_T0", "zero"},
                                             {"CTW_T1", ""},
                                             {"CTW_T2", "two"},
                                             {"CTW_Twice", "earlier"},
                                             {"CTW_T4", "four"},
                                             {"CTW_T5", "five"},
                                             {"CTW_T6", "six"},
                                             {"CTW_Twice", "later"}}));
  ASSERT_TRUE(LoadDictionary(f.Folder()));
  SetCurrentLanguage(0);
  // CTW_Twice is listed at places 3 and 7. Its position is the later one, 7.
  EXPECT_EQ(TokenPos(L"CTW_Twice"), 7u);
  EXPECT_EQ(DictTextAt(7), L"later");  // the later record wins
  // Both CTW_Twice records fill position 7. Position 3 never receives a text, so it stays empty.
  EXPECT_EQ(DictTextAt(3), L"");
  // An empty translation reaches callers of DictText as "_".
  EXPECT_EQ(DictText(L"CTW_T1"), L"_");  // an empty translation
  EXPECT_EQ(DictText(L"CTW_T6"), L"six");
  // The orphaned position 3 still counts, so eight tokens listed give eight positions.
  EXPECT_EQ(PositionCount(), 8u);
}

TEST(Dictionary, UnknownTokens_AreFoundByNoLookup) {
  ASSERT_TRUE(LoadDictionary(DictFolder::Good().Folder()));
  SetCurrentLanguage(0);
  // FindTokenPos reports an unknown token as (false, 0) without throwing, while TokenPos and
  // DictText throw DictBadPos.
  EXPECT_EQ(FindTokenPos(L"CTW_Cancel"), std::make_pair(true, std::size_t{1}));
  EXPECT_EQ(TokenPos(L"CTW_Cancel"), 1u);
  EXPECT_EQ(FindTokenPos(L"CTW_Nope"), std::make_pair(false, std::size_t{0}));
  EXPECT_THROW(TokenPos(L"CTW_Nope"), DictBadPos);
  EXPECT_THROW(DictText(L"CTW_Nope"), DictBadPos);
  // The good folder has three tokens, so 2 is the last position and 3 is past the end.
  EXPECT_THROW(DictTextAt(3), std::out_of_range);
  EXPECT_EQ(DictTextAt(2), L"Reset");
}

TEST(Dictionary, Completeness_NeedsEveryRegisteredTokenAndAllowsExtras) {
  const struct {
    const char* name;
    std::vector<std::string> tokens;
    bool complete;
  } cases[] = {
      {"all registered", RegisteredPlus({}), true},
      {"one registered token missing", RegisteredPlus({}, CTW_Gr_NoData), false},
      {"extra table tokens", RegisteredPlus({"CTW_Catalogue_only", "CTW_Another"}), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const DictFolder f;
    WriteOneLanguage(f, c.tokens);
    // Loading succeeds even when a registered token is missing; completeness is a separate check.
    ASSERT_TRUE(LoadDictionary(f.Folder()));
    EXPECT_EQ(DictComplete(), c.complete);
  }
}

// The translation files are read in the order of the language table, and
// loading stops at the first one missing.
TEST(Dictionary, TranslationFiles_AreReadInLanguageTableOrder) {
  const struct {
    Pairs languages;
    const char* firstRead;
  } cases[] = {
      {{{"en", "English"}, {"it", "Italiano"}}, "chkTrTo_en.xml"},
      {{{"it", "Italiano"}, {"en", "English"}}, "chkTrTo_it.xml"},
  };
  for (const auto& c : cases) {
    const DictFolder f = DictFolder::Good();
    // The language table's order decides which translation file is read first. Both files are
    // removed, so that first attempt fails.
    f.Write("tblLng.xml", LanguageTable(c.languages));
    f.Remove("chkTrTo_en.xml");
    f.Remove("chkTrTo_it.xml");
    LogCapture errors(ErrorLog);
    EXPECT_FALSE(LoadDictionary(f.Folder()));
    // The whole log is this one line, which shows that loading stops at the first missing file.
    EXPECT_EQ(errors.Text(), L"    " + f.XmlPath(c.firstRead) + L" file not found\n");
  }
}

TEST(Dictionary, LanguagesInTableOrder_GiveTheirTextsByIndex) {
  const DictFolder f = DictFolder::Good();
  // Only the language table is reordered; the translation files stay as they are, and each index
  // follows the new order.
  f.Write("tblLng.xml", LanguageTable({{"it", "Italiano"}, {"en", "English"}}));
  ASSERT_TRUE(LoadDictionary(f.Folder()));
  EXPECT_EQ(DictLanguages(),
            (std::vector<DictLanguage>{{L"it", L"Italiano"}, {L"en", L"English"}}));
  SetCurrentLanguage(0);
  EXPECT_EQ(DictText(L"CTW_OK"), L"Va bene");
  SetCurrentLanguage(1);
  EXPECT_EQ(DictText(L"CTW_OK"), L"Okay");
  SetCurrentLanguage(0);
}
