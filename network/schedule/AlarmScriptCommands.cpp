/*
 * Implements the two alarm-script commands. TestAlarm starts the script through SendAlarm with
 * fixed test values. EditTheAlarm looks up the desktop editor's command words, appends the quoted
 * script path, fits the line to ScriptLineLimit and starts the editor without waiting. No editor
 * and a failed start end in message boxes; an editor that exits at once with a failure is told
 * through `say`.
 */
#include "network/schedule/AlarmScriptCommands.h"

#include <vector>

#include "foundation/catalogue/FilledText.h"
#include "foundation/catalogue/Tokens.h"
#include "foundation/core/LogChannel.h"
#include "foundation/core/Paths.h"
#include "foundation/core/TextConv.h"
#include "foundation/core/TimeStamp.h"
#include "network/DocServices.h"
#include "network/schedule/OuterScripts.h"
#include "platform/TextEditor.h"

namespace PardeloStravon {
namespace {

// Looked up at every call, so an editor installed while the monitor runs
// is found.
std::vector<std::wstring> EditorCommand() {
  // Each word is converted from UTF-8; EditTheAlarm takes the first as the editor program and the
  // rest as its own options.
  std::vector<std::wstring> words;
  for (const auto& w : Platform::TextEditorCommand(Platform::CurrentEditorEnvironment()))
    words.push_back(FromUtf8(w));
  return words;
}

}  // namespace

void TestAlarm(DocServices& doc) {
  SendAlarm(true, alarmInstr, 0, L"test room", 0, L"test alarm", GetDocDirectory(doc));
}

void EditTheAlarm(DocServices& doc, LateFailureSay say) {
  const std::wstring script = JoinPath(GetDocDirectory(doc), AlarmBat);
  const std::vector<std::wstring> editor = EditorCommand();
  if (editor.empty()) {
    ErrorLog << TimeStamp() + L" Error in EditTheAlarm(): no text editor was found" << std::endl;
    doc.ShowMessageBox(FilledText(CTW_PR_No_Text_Editor, {script}));
    return;
  }
  // The quoted editor path, its own arguments, then the quoted script path.
  const std::vector<std::wstring> options(editor.begin() + 1, editor.end());
  // The quoted program plus the unquoted options: a 14-character program with one 12-character
  // option gives 16 + 13 = 29.
  const std::size_t head = CommandLineLength(editor[0].size() + 2, options);
  std::vector<std::wstring> file{script};
  CutLine(CommandLineLength(head, file, true),
          L"In QZ::EditTheAlarm() the second argument of _wspawnl exceeds the maximum size",
          L"In QZ::EditTheAlarm(), again, the second argument of _wspawnl exceeds the maximum "
          L"size");
  // Only the script path can be cut to fit; the editor's options always stay whole.
  file = FitArgumentsToLine(head, file, ScriptLineLimit, true);

  std::vector<std::wstring> args = options;
  args.insert(args.end(), file.begin(), file.end());
  std::wstring cause;
  if (!StartScript(editor[0], args, L"EditTheAlarm()", &cause,
                   SayQuickFailure(editor[0], L"EditTheAlarm()", std::move(say))))
    doc.ShowMessageBox(FilledText(CTW_PR_Open_Failed, {editor[0], cause}));
}

}  // namespace PardeloStravon
