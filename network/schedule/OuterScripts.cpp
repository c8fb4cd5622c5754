/*
 * Builds and starts the user's scripts. SendAlarm and RunOuterFile join folder and script name,
 * measure the command line with CommandLineLength and report overlong ones through CutLine.
 * FitArgumentsToLine trims the arguments, and StartScript converts each to UTF-8 and starts the
 * process without waiting. SayQuickFailure turns a `say` callback into the process-end callback.
 */
#include "network/schedule/OuterScripts.h"

#include <algorithm>
#include <cwctype>
#include <exception>

#include "foundation/catalogue/FilledText.h"
#include "foundation/catalogue/Tokens.h"
#include "foundation/core/Assert.h"
#include "foundation/core/LogChannel.h"
#include "foundation/core/Paths.h"
#include "foundation/core/TextConv.h"
#include "foundation/core/TimeStamp.h"
#include "platform/ProcessStarter.h"

namespace PardeloStravon {

const std::wstring AlarmBat = L"alarm.bat";
const std::wstring ResuscitateSerialPortBat = L"ResuscitateSerialPort.bat";
const std::wstring LngPickBat = L"LngPick.bat";
const std::wstring LngPickHlpBat = L"LngPickHlp.bat";
const std::wstring ScriptsFolder = L"Scripts";

namespace {

// One separating blank plus the text, plus two quotes when quoted: "abc" costs 6 quoted, 4
// unquoted.
std::size_t ArgumentLength(const std::wstring& argument, bool quoted) {
  return 1 + argument.size() + (quoted ? 2 : 0);
}

// The quoted path alone, as the system's first check sees it.
std::size_t QuotedLength(const std::wstring& path) { return path.size() + 2; }

}  // namespace

// The first check reports an overlong length, min clamps it, and the second check verifies the
// clamp: 600 comes back as 512.
std::size_t CutLine(std::size_t length, const wchar_t* report, const wchar_t* again) {
  ASSERT_LOG(length <= ScriptLineLimit, report);
  length = std::min(length, ScriptLineLimit);
  ASSERT_THROW(length <= ScriptLineLimit, again);
  return length;
}

std::wstring& BlanksToUnderscores(std::wstring& s) {
  // iswspace also matches tabs and newlines, so "Room 2\tA" becomes "Room_2_A".
  std::replace_if(s.begin(), s.end(), [](wchar_t c) { return std::iswspace(c) != 0; }, L'_');
  return s;
}

std::vector<std::wstring> AlarmArguments(bool on, alarmType type, int address, std::wstring room,
                                         int number, std::wstring text) {
  // The type is passed as its enum number, so alarmLink gives "1".
  return {on ? L"1" : L"0",          ToWStr(static_cast<int>(type)), ToWStr(address),
          BlanksToUnderscores(room), ToWStr(number),                 BlanksToUnderscores(text)};
}

std::size_t CommandLineLength(std::size_t headLength, const std::vector<std::wstring>& arguments,
                              bool quoted) {
  std::size_t length = headLength;
  for (const auto& a : arguments) length += ArgumentLength(a, quoted);
  return length;
}

std::vector<std::wstring> FitArgumentsToLine(std::size_t headLength,
                                             std::vector<std::wstring> arguments,
                                             std::size_t limit, bool quoted) {
  std::size_t length = headLength;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::size_t need = ArgumentLength(arguments[i], quoted);
    if (length + need <= limit) {
      length += need;
      continue;
    }
    // The cost of an empty argument, its blank and any quotes. If even that does not fit, this
    // argument and all later ones are dropped. Otherwise this one is cut to the remaining room and
    // the later ones are dropped: head 500, limit 512, unquoted argument of 20 leaves 11
    // characters.
    const std::size_t overhead = ArgumentLength(L"", quoted);
    if (length + overhead > limit) {
      arguments.resize(i);
    } else {
      arguments[i].resize(limit - length - overhead);
      arguments.resize(i + 1);
    }
    break;
  }
  return arguments;
}

bool StartScript(const std::wstring& program, const std::vector<std::wstring>& arguments,
                 const wchar_t* caller, std::wstring* cause, std::function<void(int status)> ended) {
  std::vector<std::string> args;
  for (const auto& a : arguments) args.push_back(ToUtf8(a));
  // The `ended` callback goes to the process starter, which later calls it with the exit status.
  const Platform::StartedProcess started = Platform::StartProcess(NativePath(program), args, std::move(ended));
  if (!started) {
    const std::wstring why = FromUtf8(Platform::ErrorText(started.error));
    ErrorLog << TimeStamp() + L" Error in " + caller + L": cannot start \"" + program + L"\": " + why
             << std::endl;
    if (cause) *cause = why;
  }
  return static_cast<bool>(started);
}

void SendAlarm(bool on, alarmType type, int address, const std::wstring& room, int number,
               const std::wstring& text, const std::wstring& folder) {
  const std::wstring path = JoinPath(folder, AlarmBat);
  // The head is clamped, so a path of 512 characters or more leaves no room: 512 + 1 > 512 drops
  // every argument.
  const std::size_t head = CutLine(
      QuotedLength(path),
      L"In QZ::SendAlarm() the second argument of _wspawnl exceeds the maximum size",
      L"In QZ::SendAlarm(), again, the second argument of _wspawnl exceeds the maximum size");
  std::vector<std::wstring> args = AlarmArguments(on, type, address, room, number, text);
  // This total only reports; the actual cut is done by FitArgumentsToLine below.
  CutLine(CommandLineLength(head, args),
          L"In QZ::SendAlarm() the second cumulative argument of _wspawnl exceeds the maximum size",
          L"In QZ::SendAlarm(), again, the second cumulative argument of _wspawnl exceeds the "
          L"maximum size");
  StartScript(path, FitArgumentsToLine(head, args, ScriptLineLimit), L"SendAlarm()");
}

void RunOuterFile(const std::wstring& file, const std::wstring& folder) {
  const std::wstring path = JoinPath(folder, file);
  // The script gets no arguments: only the log line tells of a long path.
  CutLine(QuotedLength(path),
          L"In QZ::RunOuterFile() the second argument of _wspawnl exceeds the maximum size",
          L"In QZ::RunOuterFile(), again, the second argument of _wspawnl exceeds the maximum size");
  StartScript(path, {}, L"RunOuterFile()");
}

std::function<void(int status)> SayQuickFailure(const std::wstring& program, const wchar_t* caller,
                                                LateFailureSay say) {
  // The window is measured from this call, made just before the program is started.
  const auto started = std::chrono::steady_clock::now();
  const std::wstring name = caller;
  return [program, name, say = std::move(say), started](int status) {
    // A status of 0, or any end after QuickFailureTime, is ignored: status 3 after two seconds is
    // reported.
    if (status == 0 || std::chrono::steady_clock::now() - started > QuickFailureTime) return;
    // An exception from logging, FilledText or `say` is caught and logged so it does not leave the
    // callback.
    try {
      const std::wstring code = std::to_wstring(status);
      ErrorLog << TimeStamp() + L" Error in " + name + L": \"" + program + L"\" ended at once with status " + code
               << std::endl;
      if (say) say(FilledText(CTW_PR_Open_Ended, {program, code}));
    } catch (const std::exception& e) {
      ErrorLog << TimeStamp() + L" Error in " + name + L": " + FromUtf8(e.what()) << std::endl;
    }
  };
}

}  // namespace PardeloStravon
