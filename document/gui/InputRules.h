#pragma once
// What the field of a one-value input dialog holds. The dialog refuses
// anything else with a prompt that names the field (its label, with the
// unit) and what it takes, and stores nothing.
#include <cstddef>
#include <limits>
#include <string>

#include "foundation/core/TextLimits.h"
#include "foundation/gui/FieldExchange.h"

namespace PardeloStravon {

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
// The dialog names each field by its label and the unit.
inline const FieldRange<int> PrgRowsRange{1, 999, L"", L""};
inline const FieldRange<float> LineWidthRange{0.1f, 5.0f, L"", L"mm"};
inline const FieldRange<float> DateAngleRange{-90.0f, 90.0f, L"", L""};
inline const InputTextRule DateFormatRule{MaxFormatLength, false, true};
inline const InputTextRule NumberFormatRule{MaxFormatLength, true};

}  // namespace PardeloStravon
