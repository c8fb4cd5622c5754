// The help launchers: the length rule of the started script's argument,
// texts built once, every call a start, and a real start.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include <wx/app.h>

#include "document/ShellServices.h"
#include "document/gui/Launchers.h"
#include "document/gui/WindowShell.h"
#include "foundation/catalogue/Tokens.h"
#include "foundation/catalogue/Dictionary.h"
#include "foundation/catalogue/FilledText.h"
#include "foundation/core/LogChannel.h"
#include "foundation/core/Paths.h"
#include "foundation/core/TextConv.h"
#include "platform/ProcessStarter.h"
#include "tests/support/CatalogueFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using namespace PardeloStravon;

// The first cut of the script argument must log Message, and a repeat cut must log Again. The
// length test below expects Again never to appear.
const wchar_t* const Message = L"In InstrumentUserManual() the argument of _wspawnl exceeds the maximum size";
const wchar_t* const Again = L"In InstrumentUserManual(), again, the argument of _wspawnl exceeds the maximum size";

// One recorded call of the start function, with the program path and its argument list.
struct Start {
  std::string program;
  std::vector<std::string> arguments;
};

// The full script path length, the expected number of Message records, and the expected length of
// the quoted argument.
struct LengthCase {
  std::size_t pathLength;
  int records;
  std::size_t argumentLength;
};

// Worked cases: a 510-character path plus two quotes gives 512 and no record. A 511-character path
// would give 513, so it is cut to 512 with one record. A 400-character path gives 402.
TEST(Launchers, TheQuotedPathIsCutAt512CharactersWithOneRecordWhileTheScriptStartsAtItsFullPath) {
  const std::wstring tail = L"/Scripts/LngPick.bat";
  for (const LengthCase& c : {LengthCase{510, 0, 512}, LengthCase{511, 1, 512}, LengthCase{400, 0, 402}}) {
    SCOPED_TRACE(c.pathLength);
    // tail is 20 characters, so the folder takes pathLength − 20 of them; for 510 that is 490
    // 'f's.
    const std::wstring folder(c.pathLength - tail.size(), L'f');
    std::vector<Start> starts;
    TestSupport::LogCapture errors(ErrorLog);
    ScriptLauncher launcher(L"LngPick.bat", Message, Again, [&] { return folder; },
                            [&](const std::string& p, const std::vector<std::string>& a) { starts.push_back({p, a}); });
    launcher.Launch();
    // The second launch shows the cut is logged once per launcher, not once per call.
    launcher.Launch();
    // Each case gives its own record count, so the check depends on the length of the argument.
    EXPECT_EQ(errors.Count(Message), c.records);
    EXPECT_EQ(errors.Count(Again), 0);
    ASSERT_EQ(starts.size(), 2u);
    for (const Start& s : starts) {
      // The program is the full, uncut path even when its quoted argument was cut.
      EXPECT_EQ(s.program, ToUtf8(folder + tail));
      ASSERT_EQ(s.arguments.size(), 1u);
      EXPECT_EQ(s.arguments[0].size(), c.argumentLength);
      EXPECT_EQ(s.arguments[0].front(), '"');
    }
    // ScriptPath keeps the full length; only the argument was shortened.
    EXPECT_EQ(launcher.ScriptPath().size(), c.pathLength);
  }
}

TEST(Launchers, TheTextsAreBuiltAtTheFirstCallOnly) {
  std::wstring folder = L"/first";
  int starts = 0;
  ScriptLauncher launcher(L"LngPickHlp.bat", Message, Again, [&] { return folder; },
                          [&](const std::string&, const std::vector<std::string>&) { ++starts; });
  // The folder function is read here; the change at the next line must not reach the built path.
  launcher.Launch();
  folder = L"/second";
  launcher.Launch();
  EXPECT_EQ(launcher.ScriptPath(), L"/first/Scripts/LngPickHlp.bat");
  // Each call still starts the script, even though the texts are not rebuilt.
  EXPECT_EQ(starts, 2);
}

TEST(Launchers, ARealStartRunsTheScriptWithoutWaiting) {
  TestSupport::TempDir dir;
  std::filesystem::create_directories(dir.File("Scripts"));
  const auto marker = dir.File("started");
  // The script writes a marker file when it runs. The start function passes no arguments to it.
  std::ofstream(dir.File("Scripts") / "LngPick.bat") << "echo started > '" << marker.string() << "'\n";
  ScriptLauncher launcher(L"LngPick.bat", Message, Again, [&] { return FromUtf8(dir.File("").string()); },
                          [](const std::string& p, const std::vector<std::string>&) {
                            Platform::StartProcess(p, {});
                          });
  launcher.Launch();
  // The marker is checked only after the started processes have finished.
  ASSERT_TRUE(Platform::WaitForStartedProcesses(std::chrono::seconds(10)));
  EXPECT_TRUE(std::filesystem::exists(marker));
}

// Boxes shown instead of the toolkit's.
class BoxShell : public WindowShell {
 public:
  void ShowMessageBox(const std::wstring& text) override { boxes.push_back(text); }
  std::vector<std::wstring> boxes;
};

// The help scripts as the monitor starts them, in a program folder of the
// test's own, with PATH holding a stand-in opener or none: whatever is
// missing, or an opener that finds no program for the page, is named in a
// box in the windows' language and in the error log.
TEST(Launchers, AHelpPageFolderOrOpenerThatIsMissingOrFailsIsNamedInABoxAndTheLogInEachLanguage) {
  TestSupport::LoadShippedCatalogue();
  // The real scripts and help pages come from the program folder and are copied into a temporary
  // copy per case.
  const std::filesystem::path shipped = ToUtf8(ProgramFolder());
  struct Case {
    const char* what;
    bool script, opener, pages, helpPage;
    const std::wstring* token;  // null: no box, the opener is asked
    int openerStatus = 0;
  };
  const Case cases[] = {
      {"help with everything there", true, true, true, true, nullptr},
      {"manuals with everything there", true, true, true, false, nullptr},
      {"help without an opener", true, false, true, true, &CTW_PR_Open_No_Program},
      {"manuals without an opener", true, false, true, false, &CTW_PR_Open_No_Program},
      {"help without its script", false, true, true, true, &CTW_PR_Open_Missing},
      {"help without its pages", true, true, false, true, &CTW_PR_Open_Missing},
      {"help with an opener that finds no program", true, true, true, true, &CTW_PR_Opened_Nothing_At, 3},
      {"manuals with an opener that finds no program", true, true, true, false, &CTW_PR_Opened_Nothing_At, 3},
  };
  // PATH is saved so it can be restored after each case.
  const std::string path = getenv("PATH") ? getenv("PATH") : "";
  std::vector<std::wstring> shownTexts;
  for (std::size_t language = 0; language < DictLanguages().size(); ++language) {
    SetCurrentLanguage(language);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", language " + std::to_string(language));
      TestSupport::TempDir dir;
      const std::filesystem::path program = dir.File("program"), bin = dir.File("bin"), asked = dir.File("asked");
      std::filesystem::create_directories(program / "Scripts");
      std::filesystem::create_directories(bin);
      const char* name = c.helpPage ? "LngPickHlp.bat" : "LngPick.bat";
      if (c.script) std::filesystem::copy_file(shipped / "Scripts" / name, program / "Scripts" / name);
      if (c.pages) std::filesystem::copy(shipped / "Help", program / "Help");
      if (c.opener) {
        std::ofstream(bin / "xdg-open") << "#!/bin/sh\nprintf '%s' \"$1\" > '" << asked.string() << "'\nexit "
                                        << c.openerStatus << "\n";
        std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
      }
      // Without an opener PATH holds no system folder, where one may be installed.
      setenv("PATH", (c.opener ? bin.string() + ":/usr/bin:/bin" : bin.string()).c_str(), 1);
      BoxShell shell;
      // The returned previous shell is put back after the start.
      ShellServices* before = InstallShellServices(&shell);
      TestSupport::LogCapture errors(ErrorLog);
      const std::filesystem::path script = program / "Scripts" / name;
      // HelpScriptStarter picks help or manuals behaviour, then runs the script at its path with
      // no arguments.
      HelpScriptStarter(c.helpPage)(script.string(), {});
      ASSERT_TRUE(Platform::WaitForStartedProcesses(std::chrono::seconds(10)));
      // A failure seen after the start comes to the GUI thread as an event.
      if (wxTheApp) wxTheApp->ProcessPendingEvents();
      InstallShellServices(before);
      setenv("PATH", path.c_str(), 1);

      // The opener was asked when no box is expected, or when it ran and then failed.
      if (!c.token || c.openerStatus != 0) EXPECT_TRUE(std::filesystem::exists(asked));
      if (!c.token) {
        EXPECT_TRUE(shell.boxes.empty());
        EXPECT_EQ(errors.Count(L"Error in "), 0) << ToUtf8(errors.Text());
        continue;
      }
      // A missing file must not leave a Manuals folder created in the program folder.
      if (c.openerStatus == 0) EXPECT_FALSE(std::filesystem::exists(program / "Manuals"));
      ASSERT_EQ(shell.boxes.size(), 1u);
      // There is exactly one error record, and its prefix names the help or manuals command.
      EXPECT_EQ(errors.Count(c.helpPage ? L"Error in GlaciraMonitorHelp(): " : L"Error in InstrumentUserManual(): "),
                1)
          << ToUtf8(errors.Text());
      // An opener that found no program: where the page or folder is, to
      // be opened by hand.
      const std::wstring missing = c.openerStatus != 0
                                       ? FromUtf8((c.helpPage ? program / "Help" / "Vantor_" : program / "Manuals").string())
                                   : !c.script          ? FromUtf8(script.string())
                                   : !c.opener          ? L"xdg-open"
                                                        : FromUtf8((program / "Help" / "Vantor_").string());
      EXPECT_NE(shell.boxes[0].find(missing), std::wstring::npos) << ToUtf8(shell.boxes[0]);
      if (!c.opener) EXPECT_NE(shell.boxes[0].find(L"xdg-utils"), std::wstring::npos);
      // No unfilled token name or placeholder may reach the user.
      EXPECT_EQ(shell.boxes[0].find(L"CTW_"), std::wstring::npos);
      EXPECT_EQ(shell.boxes[0].find(L"%"), std::wstring::npos);
      // One help box per language is collected, to compare wording across languages.
      if (c.token == &CTW_PR_Open_No_Program && c.helpPage) shownTexts.push_back(shell.boxes[0]);
      // A failed opener's box must match the filled template exactly, with this language's page or
      // the Manuals folder.
      if (c.openerStatus != 0)
        EXPECT_EQ(shell.boxes[0], FilledText(CTW_PR_Opened_Nothing_At,
                                             {FromUtf8((c.helpPage ? program / "Help" / ("Vantor_" + ToUtf8(DictLanguages()[language].first) + ".html")
                                                                   : program / "Manuals").string())}));
    }
  }
  SetCurrentLanguage(0);
  // Each language tells it in its own words.
  ASSERT_EQ(shownTexts.size(), DictLanguages().size());
  // Only the first two languages are compared; the assert above ensures each language gave one
  // text.
  EXPECT_NE(shownTexts[0], shownTexts[1]);
}

// The help commands as the monitor starts them, with a stand-in opener on
// PATH: each asks for the page or folder shipped beside the program, the
// help page in the language of the windows.
TEST(Launchers, TheHelpCommandsAskForTheShippedPageInTheWindowsLanguageAndForTheManualsFolder) {
  TestSupport::LoadShippedCatalogue();
  TestSupport::TempDir bin;
  const auto asked = bin.File("asked");
  // Writing to a .tmp file and then moving it means the poll below never reads a half-written
  // file.
  std::ofstream(bin.File("xdg-open")) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << asked.string() << ".tmp' && mv '"
                                      << asked.string() << ".tmp' '" << asked.string() << "'\n";
  std::filesystem::permissions(bin.File("xdg-open"), std::filesystem::perms::owner_all);
  const std::string path = getenv("PATH") ? getenv("PATH") : "";
  setenv("PATH", (bin.File("").string() + ":" + path).c_str(), 1);
  const std::filesystem::path folder = ToUtf8(ProgramFolder());
  auto askedFor = [&](void (*command)()) {
    // Removing the file stops a request from the previous call being read as this one's.
    std::filesystem::remove(asked);
    command();
    Platform::WaitForStartedProcesses(std::chrono::seconds(10));
    // The poll lasts at most 100 × 50 ms = 5 s.
    for (int i = 0; i < 100 && !std::filesystem::exists(asked); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream in(asked);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  // Languages 0 and 1 are expected to open the English and Italian pages.
  const std::pair<std::size_t, const char*> pages[] = {{0, "Vantor_en.html"}, {1, "Vantor_it.html"}};
  for (const auto& [language, page] : pages) {
    SetCurrentLanguage(language);
    const std::string got = askedFor(GlaciraMonitorHelp);
    EXPECT_EQ(got, (folder / "Help" / page).string());
    // The requested page must exist among the shipped files, not merely have the right name.
    EXPECT_TRUE(std::filesystem::is_regular_file(got)) << got;
  }
  SetCurrentLanguage(0);
  const std::string manuals = askedFor(InstrumentUserManual);
  EXPECT_EQ(manuals, (folder / "Manuals").string());
  EXPECT_TRUE(std::filesystem::is_directory(manuals)) << manuals;
  // The original PATH is restored so later tests are not affected.
  setenv("PATH", path.c_str(), 1);
}

}  // namespace
