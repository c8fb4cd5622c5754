#include "app/ProfileFile.h"

#include <wx/fileconf.h>
#include <wx/log.h>
#include <wx/sstream.h>
#include <wx/strconv.h>

#include <ext/stdio_filebuf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <utility>

#include "foundation/catalogue/FilledText.h"
#include "foundation/catalogue/Tokens.h"
#include "foundation/core/TextConv.h"
#include "foundation/core/TimeStamp.h"
#include "platform/SafeFileSave.h"

namespace PardeloStravon {
namespace {

std::string_view TrimmedLeft(std::string_view s) {
  const std::size_t start = s.find_first_not_of(" \t");
  return start == std::string_view::npos ? std::string_view() : s.substr(start);
}

std::string_view Trimmed(std::string_view s) {
  s = TrimmedLeft(s);
  const std::size_t end = s.find_last_not_of(" \t");
  return end == std::string_view::npos ? std::string_view() : s.substr(0, end + 1);
}

// Where `stop` ends the text, skipping characters escaped by a backslash as
// the profile's format does; npos when it does not.
std::size_t Unescaped(std::string_view s, std::size_t from, char stop) {
  for (std::size_t i = from; i < s.size(); ++i) {
    if (s[i] == '\\') {
      ++i;
      continue;
    }
    if (s[i] == stop) return i;
  }
  return std::string_view::npos;
}

bool ValidText(std::string_view line) {
  for (const unsigned char c : line)
    if (c < 0x20 && c != '\t') return false;
  return wxConvUTF8.ToWChar(nullptr, 0, line.data(), line.size()) != wxCONV_FAILED;
}

// Takes the profile's lines one at a time, keeping those its format holds.
class LineChecker {
 public:
  // Whether a line was refused for the kept size: the rest is dropped too.
  bool Full() const { return full_; }

  void Take(std::string_view line, ProfileText& out) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Past the kept size nothing is taken, nor remembered: a huge profile
    // of distinct keys must not fill the memory with them.
    if (out.clean.size() + line.size() >= ProfileKeepLimit) {
      out.damaged = true;
      full_ = true;
      return;
    }
    if (!Holds(line)) {
      out.damaged = true;
      return;
    }
    out.clean.append(line);
    out.clean += '\n';
  }

 private:
  bool Holds(std::string_view line) {
    if (!ValidText(line)) return false;
    const std::string_view s = TrimmedLeft(line);
    if (s.empty() || s.front() == ';' || s.front() == '#') return true;
    if (s.front() == '[') {
      const std::size_t close = Unescaped(s, 1, ']');
      if (close == std::string_view::npos) return false;
      const std::string_view rest = TrimmedLeft(s.substr(close + 1));
      if (!rest.empty() && rest.front() != ';' && rest.front() != '#') return false;
      group_ = s.substr(0, close + 1);
      return true;
    }
    const std::size_t equals = Unescaped(s, 0, '=');
    if (equals == std::string_view::npos) return false;
    const std::string_view key = Trimmed(s.substr(0, equals));
    // A key met twice in a group: the first holds.
    return !key.empty() && keys_.emplace(group_, std::string(key)).second;
  }

  std::string group_;
  std::set<std::pair<std::string, std::string>> keys_;
  bool full_ = false;
};

std::wstring SystemCause(int error) { return FromUtf8(std::strerror(error)); }

std::unique_ptr<wxFileConfig> InMemory(const std::string& text) {
  wxStringInputStream in(wxString::FromUTF8(text.data(), text.size()));
  return std::make_unique<wxFileConfig>(in, wxConvUTF8);
}

}  // namespace

ProfileText ReadProfileText(std::istream& in) {
  ProfileText out;
  LineChecker checker;
  std::string line;
  bool tooLong = false;
  std::size_t read = 0;
  bool cut = false;
  char piece[1 << 16];
  while (in.read(piece, sizeof piece), in.gcount() > 0) {
    if (read >= ProfileReadLimit || checker.Full()) {
      cut = true;
      break;
    }
    const std::size_t n = static_cast<std::size_t>(in.gcount());
    read += n;
    std::string_view rest(piece, n);
    while (!rest.empty()) {
      const std::size_t nl = rest.find('\n');
      const std::string_view part = rest.substr(0, nl);
      if (!tooLong && line.size() + part.size() <= ProfileLineLimit)
        line.append(part);
      else
        tooLong = true;
      if (nl == std::string_view::npos) break;
      if (tooLong)
        out.damaged = true;
      else
        checker.Take(line, out);
      line.clear();
      tooLong = false;
      rest.remove_prefix(nl + 1);
    }
  }
  // A last line without its line feed still counts, unless the read limit
  // cut it.
  if (cut || tooLong)
    out.damaged = true;
  else if (!line.empty())
    checker.Take(line, out);
  return out;
}

OpenedProfile OpenProfile(const wxString& appName, const wxString& vendorName) {
  OpenedProfile p;
  const wxString path = wxFileConfig::GetLocalFileName(appName);
  p.path = path.ToStdWstring();
  // The toolkit says what it finds wrong in boxes; what is said here goes
  // to the error log instead.
  wxLogNull quiet;
  std::error_code ec;
  const std::filesystem::path native(path.utf8_string());
  const std::filesystem::file_status status = std::filesystem::status(native, ec);
  if (status.type() == std::filesystem::file_type::not_found) {
    p.config = std::make_unique<wxFileConfig>(appName, vendorName);
    return p;
  }
  if (status.type() == std::filesystem::file_type::directory) {
    p.state = OpenedProfile::State::folder;
    p.config = InMemory({});
    return p;
  }
  // Opened without waiting and looked at before anything is read: a pipe
  // or a device put in its place would block the start for good.
  const int fd = ec ? -1 : open(native.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  const int openError = ec ? ec.value() : errno;
  struct stat st {};
  if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    // Something opened that is no file (a pipe, a device) is refused as
    // such: the system's words for it would name no true cause.
    const bool opened = fd >= 0 && fstat(fd, &st) == 0;
    p.state = opened ? OpenedProfile::State::notAFile : OpenedProfile::State::unreadable;
    if (!opened) p.cause = SystemCause(fd < 0 ? openError : errno);
    if (fd >= 0) close(fd);
    p.config = InMemory({});
    return p;
  }
  ProfileText text;
  {
    __gnu_cxx::stdio_filebuf<char> buffer(fd, std::ios::in | std::ios::binary);
    std::istream in(&buffer);
    text = ReadProfileText(in);
  }
  if (text.damaged) {
    try {
      Platform::SaveFileSafely(path.utf8_string(), text.clean);
      p.state = OpenedProfile::State::mended;
    } catch (const Platform::SaveFailure& e) {
      p.state = OpenedProfile::State::notWritten;
      p.cause = FromUtf8(e.what());
      p.config = InMemory(text.clean);
      return p;
    }
  }
  p.config = std::make_unique<wxFileConfig>(appName, vendorName);
  return p;
}

std::wstring ProfileDamageRecord(const OpenedProfile& profile) {
  std::wstring text;
  switch (profile.state) {
    case OpenedProfile::State::sound:
      return {};
    case OpenedProfile::State::mended:
      text = FilledText(CTW_Profile_Mended, {profile.path});
      break;
    case OpenedProfile::State::notWritten:
      text = FilledText(CTW_Profile_Not_Written, {profile.path, profile.cause});
      break;
    case OpenedProfile::State::folder:
      text = FilledText(CTW_Profile_Folder, {profile.path});
      break;
    case OpenedProfile::State::notAFile:
      text = FilledText(CTW_Profile_Not_A_File, {profile.path});
      break;
    case OpenedProfile::State::unreadable:
      text = FilledText(CTW_Profile_Unreadable, {profile.path, profile.cause});
      break;
  }
  return TimeStamp() + L" Error in TheApp::InitInstance(): " + text + L"\n";
}

}  // namespace PardeloStravon
