#pragma once
// The user's words for why a file could not be saved, for the box that
// names the file beside the error log's record.
#include <string>

namespace Platform {
struct SaveFailure;
}

namespace PardeloStravon {

// The token of the cause: the folder refused the file, the disk or the
// file-size limit left no room, or the file could not be written.
const std::wstring& SaveFailureCause(const Platform::SaveFailure& e);

// The box's text: the message, the path (when a file was chosen) and the
// cause, one a line, in the current language.
std::wstring FileFailureText(const std::wstring& message, const std::wstring& path,
                             const std::wstring& cause);

}  // namespace PardeloStravon
