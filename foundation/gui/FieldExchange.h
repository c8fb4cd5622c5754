#pragma once
// The exchange of a field that refuses what it cannot hold and says so in
// the user's language: the prompt names the field and the range or the form
// it takes, the focus goes back to the field, and the member keeps its
// value. Letters, an empty text and an out-of-range value get the same
// prompt, which tells all the user needs to type a good value.
#include <cstddef>
#include <ctime>
#include <limits>
#include <string>

namespace PardeloStravon {

class DataExchange;

// The values a number field holds and its name as its label shows it
// (with its unit, where it has one). A dialog that makes the name from its
// label when it opens gives only the unit its label takes. Without bounds
// it takes every value of its type.
template <class T>
struct FieldRange {
  T min = std::numeric_limits<T>::lowest();
  T max = std::numeric_limits<T>::max();
  std::wstring name;
  std::wstring unit = {};
};

void DDX_IntIn(DataExchange* pDX, int id, int& value, const FieldRange<int>& field);
void DDX_FloatIn(DataExchange* pDX, int id, float& value, const FieldRange<float>& field);
// The local date and time; the prompt shows the form and an example.
void DDX_TimeTFor(DataExchange* pDX, int id, std::time_t& value, const std::wstring& name);
// A next-due time: the local date and time, or an empty field for a time
// never set (0), as the views and the printouts show it.
void DDX_DueTimeFor(DataExchange* pDX, int id, std::time_t& value, const std::wstring& name);
// Whether the text shows nothing: empty, or blanks and tabs only.
bool IsBlank(const std::wstring& text);
// A text of at most maxChars characters; with notEmpty, one that is not
// blank.
void DDX_WStringMax(DataExchange* pDX, int id, std::wstring& value, std::size_t maxChars, const std::wstring& name,
                    bool notEmpty = false);

std::wstring IntRangePrompt(const FieldRange<int>& field);
std::wstring FloatRangePrompt(const FieldRange<float>& field);
std::wstring DateTimePrompt(const std::wstring& name);
std::wstring TextLengthPrompt(std::size_t maxChars, const std::wstring& name);
std::wstring TextEmptyPrompt(const std::wstring& name);

// A label as a field's name: without the "..." of a menu text or the ":"
// of a label, and without blanks at its ends.
std::wstring FieldName(const std::wstring& label);

}  // namespace PardeloStravon
