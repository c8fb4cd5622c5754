#include "document/gui/Launchers.h"

#include <cstdlib>
#include <filesystem>

#include <wx/app.h>

#include "document/ShellServices.h"
#include "foundation/catalogue/Dictionary.h"
#include "foundation/catalogue/FilledText.h"
#include "foundation/catalogue/Tokens.h"
#include "foundation/core/Assert.h"
#include "foundation/core/LogChannel.h"
#include "foundation/core/Paths.h"
#include "foundation/core/TextConv.h"
#include "foundation/core/TimeStamp.h"
#include "network/schedule/DesktopOpener.h"
#include "network/schedule/OuterScripts.h"
#include "platform/ProcessStarter.h"
#include "platform/TextEditor.h"

namespace PardeloStravon {
namespace {

// The identifier of the language the windows show ("en", "it"), which the
// scripts open their pages in; empty before the tables are read.
std::string WindowLanguage() {
  const std::vector<DictLanguage> languages = DictLanguages();
  const std::size_t current = CurrentLanguage();
  return current < languages.size() ? ToUtf8(languages[current].first) : std::string();
}

// The help page the script opens: the one of the windows' language, else
// the English one; the first when neither is shipped, to name it.
std::filesystem::path HelpPage(const std::filesystem::path& program) {
  const std::filesystem::path help = program.parent_path().parent_path() / "Help";
  std::error_code ec;
  for (const std::string& language : {WindowLanguage(), std::string("en")}) {
    const std::filesystem::path page = help / ("Vantor_" + language + ".html");
    if (!language.empty() && std::filesystem::is_regular_file(page, ec)) return page;
  }
  return help / ("Vantor_" + (WindowLanguage().empty() ? std::string("en") : WindowLanguage()) + ".html");
}

// Starts a help script and tells the user what is missing when nothing
// could show: the script, the desktop's opener the scripts hand their page
// or folder to, the page itself (`page`), or the start.
// The failure in a box, and in the error log under the command's name.
void SayHelpFailure(const wchar_t* caller, const std::wstring& text) {
  ErrorLog << TimeStamp() + L" Error in " + caller + L": " + text << std::endl;
  Shell().ShowMessageBox(text);
}

void StartHelpScript(const std::string& program, bool page) {
  const wchar_t* const caller = page ? L"GlaciraMonitorHelp()" : L"InstrumentUserManual()";
  std::error_code ec;
  if (!std::filesystem::is_regular_file(program, ec)) {
    SayHelpFailure(caller, FilledText(CTW_PR_Open_Missing, {FromUtf8(program)}));
    return;
  }
  const char* path = std::getenv("PATH");
  if (Platform::FindProgram(DesktopOpener, path ? path : "").empty()) {
    SayHelpFailure(caller, FilledText(CTW_PR_Open_No_Program, {FromUtf8(DesktopOpener), DesktopOpenerPackage}));
    return;
  }
  // What the script hands the opener: the page, or the manuals' folder.
  const std::filesystem::path shown =
      page ? HelpPage(program) : std::filesystem::path(program).parent_path().parent_path() / "Manuals";
  if (page && !std::filesystem::is_regular_file(shown, ec)) {
    SayHelpFailure(caller, FilledText(CTW_PR_Open_Missing, {FromUtf8(shown.string())}));
    return;
  }
  // An opener that ends at once found no program for the page: the user
  // is told where it is, to open it by hand.
  LateFailureSay sayWhere = [where = FromUtf8(shown.string()), box = SayInABox()](const std::wstring&) {
    box(FilledText(CTW_PR_Opened_Nothing_At, {where}));
  };
  // The quoted path is only the name the script is started under; a script
  // run by the shell sees its own path as its name anyway. The language
  // goes in the script's environment only, not the monitor's. The script
  // ends with its opener's status.
  const Platform::StartedProcess started =
      Platform::StartProcess("/usr/bin/env", {"VANTOR_LANGUAGE=" + WindowLanguage(), "/bin/sh", program},
                             SayQuickFailure(FromUtf8(program), caller, std::move(sayWhere)));
  if (!started)
    SayHelpFailure(caller, FilledText(CTW_PR_Open_Failed,
                                      {FromUtf8(program), FromUtf8(Platform::ErrorText(started.error))}));
}

std::wstring ScriptsIn(const std::wstring& folder) { return JoinPath(folder, ScriptsFolder); }

}  // namespace

LateFailureSay SayInABox() {
  return [](const std::wstring& text) {
    // Without an application (a test's shell) the shell is told at once.
    if (wxTheApp)
      wxTheApp->CallAfter([text] { Shell().ShowErrorBox(text); });
    else
      Shell().ShowErrorBox(text);
  };
}

ScriptLauncher::Starter HelpScriptStarter(bool helpPage) {
  return [helpPage](const std::string& program, const std::vector<std::string>&) {
    StartHelpScript(program, helpPage);
  };
}

ScriptLauncher::ScriptLauncher(std::wstring fileName, std::wstring message, std::wstring messageAgain,
                               std::function<std::wstring()> folder, Starter starter)
    : fileName_(std::move(fileName)),
      message_(std::move(message)),
      messageAgain_(std::move(messageAgain)),
      folder_(std::move(folder)),
      starter_(std::move(starter)) {}

void ScriptLauncher::Launch() {
  if (!built_) {
    built_ = true;
    path_ = JoinPath(ScriptsIn(folder_()), fileName_);
    argument_ = L"\"" + path_ + L"\"";
    if (argument_.size() > ScriptLineLimit) {
      ASSERT_LOG(argument_.size() <= ScriptLineLimit, message_);
      argument_.resize(ScriptLineLimit);
      ASSERT_THROW(argument_.size() <= ScriptLineLimit, messageAgain_);
    }
  }
  starter_(ToUtf8(path_), {ToUtf8(argument_)});
}

void InstrumentUserManual() {
  static ScriptLauncher launcher(
      LngPickBat, L"In InstrumentUserManual() the argument of _wspawnl exceeds the maximum size",
      L"In InstrumentUserManual(), again, the argument of _wspawnl exceeds the maximum size", ProgramFolder,
      HelpScriptStarter(false));
  launcher.Launch();
}

void GlaciraMonitorHelp() {
  static ScriptLauncher launcher(
      LngPickHlpBat, L"In GlaciraMonitorHelp() the argument of _wspawnl exceeds the maximum size",
      L"In GlaciraMonitorHelp(), again, the argument of _wspawnl exceeds the maximum size", ProgramFolder,
      HelpScriptStarter(true));
  launcher.Launch();
}

}  // namespace PardeloStravon
