#pragma once
// The profile ~/.Vantor4 (the recent files, the logs' size limit), read
// with limits like the program's other files. A damaged profile (bytes of
// another kind, a line too long, a line the profile's format cannot hold)
// keeps what can be read and is written again without the rest, so the
// damage is said once and not at every start; the toolkit never shows a
// box about it. A folder or an unreadable file in its place leaves the
// program with an empty profile for the run.
#include <istream>
#include <memory>
#include <string>

class wxFileConfig;
class wxString;

namespace PardeloStravon {

// Longer lines are dropped, unread: the longest path of a recent file fits.
inline constexpr std::size_t ProfileLineLimit = 4096;
// What is kept of a profile at most, and what is read of it at most (past
// a long line a profile goes on); the rest is dropped.
inline constexpr std::size_t ProfileKeepLimit = 1 << 20;
inline constexpr std::size_t ProfileReadLimit = 256 << 20;

struct ProfileText {
  std::string clean;  // the lines kept, each ending in a line feed
  bool damaged = false;
};

// The lines of `in` the profile's format holds, within the limits.
ProfileText ReadProfileText(std::istream& in);

struct OpenedProfile {
  enum class State { sound, mended, notWritten, folder, notAFile, unreadable };
  std::unique_ptr<wxFileConfig> config;
  State state = State::sound;
  std::wstring path;
  std::wstring cause;  // why it could not be read or written again
};

OpenedProfile OpenProfile(const wxString& appName, const wxString& vendorName);

// Empty for a sound profile; otherwise the error record, in the current
// language, ending its line.
std::wstring ProfileDamageRecord(const OpenedProfile& profile);

}  // namespace PardeloStravon
