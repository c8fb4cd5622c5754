#pragma once
// The form of a line of a recording file as the recording functions write
// it: the ten-digit time, " HH:MM:SS MM/DD/YY", the separator (" : " for
// readings, " ; " for settings), two upper-case hex digits per frame byte,
// and at most a CR before the line's end. Only such a line is a record: a
// record torn by a full disk, or one glued onto such a fragment, would
// otherwise give a wrong time.
#include <cstddef>
#include <string_view>

#include "foundation/values/VUC.h"

namespace PardeloStravon {

enum class RecordKind { Unusable, Readings, Settings };

// The longest line, CR included, that can be a record of frames of this
// many bytes.
std::size_t LongestRecordLine(std::size_t frameBytes);

// The time a record line would carry: true when the line begins with ten
// digits, their number in t. Whatever else the line holds, one whose time
// is out of the window is no record of it: the rest need not be checked.
bool RecordLineTime(std::string_view line, long& t);

// What the line (without its '\n') is; for a record its time in t. A
// readings record of readings.size() bytes fills readings; a settings record
// must have settingsBytes bytes, whose digits are checked too.
RecordKind ClassifyRecordLine(std::string_view line, VUC& readings, std::size_t settingsBytes,
                              long& t);
// The same with the readings frame's readingsBytes bytes at readings, for a
// caller that already took the time with RecordLineTime.
RecordKind ClassifyRecordLine(std::string_view line, unsigned char* readings,
                              std::size_t readingsBytes, std::size_t settingsBytes);

}  // namespace PardeloStravon
