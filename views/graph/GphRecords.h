#pragma once
// The readings records of a recording file read in pieces, several at once
// where the machine has the cores: a year of records is read in a fraction
// of the time, and kept exactly as one reading from the start keeps them.
#include <cstddef>
#include <ctime>
#include <string>
#include <vector>

#include "foundation/catalogue/Frames.h"
#include "views/graph/LineSource.h"

namespace PardeloStravon {

// What a run of lines yields by itself: the readings records in the window
// in the lines' order, whatever the order of their times, each of another
// second than the one kept before it.
struct GphRecords {
  std::vector<long> times;  // the record's time minus the window's start
  std::vector<std::vector<double>> series;
};

// How a reading knows a record of one instrument type.
struct GphRecordForm {
  FrameColumnsDecoder columns;  // the plotted readable parameters
  std::size_t readingsBytes;
  std::size_t settingsBytes;
  std::size_t longestLine;  // no longer line can be a record
};

// Appends to out what the lines yield; out.series has one vector per
// column. A record that cannot be decoded is skipped whole; where memory runs
// out, out keeps whole records only and std::bad_alloc is thrown.
void ReadGphRecords(LineSource& lines, GphRecordForm& form, std::time_t from, std::time_t to,
                    GphRecords& out);

// The records of the file at path (its size when it is opened), in pieces of
// pieceBytes read by up to `threads` threads (0: as many as the machine has,
// at most four), into out as ReadGphRecords would give them in one run; out
// starts empty, with one vector per column. A file that cannot be opened
// gives nothing; every piece is read, as records after the window may be
// followed by records in it again. A failure (no memory) is thrown once
// every thread ended.
void ReadGphRecordsFile(const std::string& path, const GphRecordForm& form, std::time_t from,
                        std::time_t to, GphRecords& out, std::size_t pieceBytes,
                        unsigned threads);

}  // namespace PardeloStravon
