#pragma once
// The two help commands start scripts from the folder "Scripts" beside the
// program, without waiting. A script, a help page or the desktop's opener
// that is missing, a start that fails, or a script that ends at once with a
// failure (its opener found no program for the page) is told in a message
// box and written to the error log.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "network/schedule/OuterScripts.h"

namespace PardeloStravon {

// Says a text from any thread in an error box, on the GUI thread.
LateFailureSay SayInABox();

class ScriptLauncher {
 public:
  // Starts a program with its arguments (UTF-8).
  using Starter = std::function<void(const std::string&, const std::vector<std::string>&)>;

  // The script's path and its quoted argument are built at the first call
  // from folder() and kept; an argument over 512 characters is reported
  // once with the two messages and cut.
  ScriptLauncher(std::wstring fileName, std::wstring message, std::wstring messageAgain,
                 std::function<std::wstring()> folder, Starter starter);

  void Launch();
  const std::wstring& ScriptPath() const { return path_; }
  const std::wstring& Argument() const { return argument_; }

 private:
  std::wstring fileName_;
  std::wstring message_;
  std::wstring messageAgain_;
  std::function<std::wstring()> folder_;
  Starter starter_;
  bool built_ = false;
  std::wstring path_;
  std::wstring argument_;
};

// The starter of the help scripts: the monitor's help (a page in the
// windows' language) or the manuals' folder.
ScriptLauncher::Starter HelpScriptStarter(bool helpPage);

void InstrumentUserManual();
void GlaciraMonitorHelp();

}  // namespace PardeloStravon
