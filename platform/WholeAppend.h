#pragma once
// Appends to a file that other programs read while it grows: what a reader
// finds is every earlier line whole, and the new bytes whole or not at all.
#include <string>
#include <string_view>

namespace Platform {

// Opens the file for appending (creating it when missing), writes `bytes`
// and closes it again; whether all of them reached the file. A write that
// fails part way (a full disk, the file-size limit) takes the file back to
// its length before the call. Where even that fails, or an earlier writer
// left a line unfinished, the next append first ends that line with CR LF,
// so its own bytes never glue onto a fragment.
bool AppendWhole(const std::string& utf8Path, std::string_view bytes);

}  // namespace Platform
