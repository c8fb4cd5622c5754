#pragma once
// The longest text of each kind that the program takes from a document, a
// settings file or a dialog field. The older program's one-line fields held
// at most 32,767 characters (its platform's default) and its files carry
// what they took: every text a user gives has that one limit, so a text
// read from a file survives its dialog's OK unchanged. A longer text is
// damage, and would make every paint of the views lay out megabytes.
// Lengths count characters (wide characters inside the program).
#include <cstddef>

namespace PardeloStravon {

// Names, labels, formats, passwords and values as text.
constexpr std::size_t MaxTextLength = 32767;

// An instrument's name, which also stands for its room in alarms.
constexpr std::size_t MaxNameLength = MaxTextLength;
// A parameter's, sub-group's or group's label in the status view, the
// graph and the settings form.
constexpr std::size_t MaxLabelLength = MaxTextLength;
// The graph's date and number formats.
constexpr std::size_t MaxFormatLength = MaxTextLength;
// The user's and the supervisor's password, in clear or in stored form.
constexpr std::size_t MaxPasswordLength = MaxTextLength;
// One parameter value as text in a settings file or a settings field.
constexpr std::size_t MaxValueTextLength = MaxTextLength;
// An instrument type's code or a parameter's key: only the shipped tables
// give them, and none comes near this.
constexpr std::size_t MaxCodeLength = 64;

}  // namespace PardeloStravon
