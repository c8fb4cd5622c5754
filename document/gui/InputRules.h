#pragma once
// What the field of a one-value input dialog holds. The dialog refuses
// anything else with a prompt that names the field (its label, with the
// unit) and what it takes, and stores nothing.
#include <cstddef>
#include <limits>
#include <string>

#include "foundation/core/TextLimits.h"

namespace PardeloStravon {

// The numbers between min and max; the unit follows the label.
template <class T>
struct InputRange {
  T min = std::numeric_limits<T>::lowest();
  T max = std::numeric_limits<T>::max();
  std::wstring unit;
};

// Texts of at most maxChars characters; with numberFormat, only a format
// that prints one real number safely; with dateFormat, only a format that
// shows the date.
struct InputTextRule {
  std::size_t maxChars = std::numeric_limits<std::size_t>::max();
  bool numberFormat = false;
  bool dateFormat = false;
};

// The format options. A settings form needs a row per column and holds a
// few hundred parameters at most; a line 0.1 mm wide still shows on a
// screen and on paper, one of 5 mm still leaves the readings apart on a
// graph row; dates turned by more than a right angle read upside down.
inline const InputRange<int> PrgRowsRange{1, 999, L""};
inline const InputRange<float> LineWidthRange{0.1f, 5.0f, L"mm"};
inline const InputRange<float> DateAngleRange{-90.0f, 90.0f, L""};
inline const InputTextRule DateFormatRule{MaxFormatLength, false, true};
inline const InputTextRule NumberFormatRule{MaxFormatLength, true};

}  // namespace PardeloStravon
