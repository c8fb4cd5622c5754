#pragma once
// The longest text of each kind that the program takes from a document, a
// settings file or a dialog field. Each is many times what its field shows,
// so no text a user typed is refused; a longer one is damage or a paste
// gone wrong, and would make every paint of the views lay out megabytes.
// Lengths count characters (wide characters inside the program).
#include <cstddef>

namespace PardeloStravon {

// An instrument's name, which also stands for its room in alarms.
constexpr std::size_t MaxNameLength = 256;
// A parameter's, sub-group's or group's label in the status view, the
// graph and the settings form.
constexpr std::size_t MaxLabelLength = 256;
// The graph's date and number formats.
constexpr std::size_t MaxFormatLength = 256;
// The user's and the supervisor's password, in clear or in stored form.
constexpr std::size_t MaxPasswordLength = 256;
// An instrument type's code or a parameter's key, as the catalogue gives them.
constexpr std::size_t MaxCodeLength = 64;
// One parameter value as text in a settings file or a settings field.
constexpr std::size_t MaxValueTextLength = 256;

}  // namespace PardeloStravon
