#pragma once
// The recorded history of one instrument over a time window, read back from
// its recording file for a graph: the record times and one series per
// plotted parameter, with their labels. Needs no window; reads, never writes,
// reports nothing.
#include <cstddef>
#include <ctime>
#include <istream>
#include <string>
#include <vector>

#include "foundation/catalogue/InstrParPure.h"
#include "foundation/values/VUC.h"
#include "network/nodes/InstrParOpt.h"

namespace PardeloStravon {

class Node;

struct GphData {
  GphData() = default;
  // Reads MasterLogPath(folder, address) with ReadGphDataFile; a file that
  // cannot be opened gives empty data (the labels and empty series are there
  // all the same).
  GphData(Node& node, int address, std::time_t from, std::time_t to, const std::wstring& folder);

  // One entry per kept record: its time minus the window's start, in the
  // order of the times (records of one second after a step of the clock
  // back stand in the file's order).
  std::vector<long> times_;
  // One vector per plotted readable parameter, in list order, each as long
  // as times_.
  std::vector<std::vector<double>> series_;
  // The plot label (pltTextOpt_) of each series.
  std::vector<std::wstring> labels_;
  // Whether each series holds durations in seconds (a Delay3 parameter).
  std::vector<bool> durations_;
  // Empty where the file's records run in the order of their times; else
  // the runs between the steps of the clock back, each as the increasing
  // indices of its records (OrderByTime).
  std::vector<std::vector<std::size_t>> stretches_;
};

// The readings records of the stream that fall into [from, to], for the
// node's instrument type and plot options, whatever the order of their
// times: the whole stream is read. A line is a record only in the form the
// recording functions write (ten-digit time, clock text, separator, the
// frame's upper-case hex digits, CR LF or LF); any other line is skipped,
// and so is a record of the same second as the record kept before it.
GphData ReadGphData(Node& node, std::istream& in, std::time_t from, std::time_t to);
// The same for a parameter list and one plot option per parameter; options
// missing for a parameter throw std::out_of_range before anything is read.
GphData ReadGphData(const InstrPars& pars, const std::vector<InstrParOptPlt>& plt,
                    std::istream& in, std::time_t from, std::time_t to);

// The same from the file at path, its pieces read on several threads where
// the machine has the cores (0: as many as it has, at most four); a file
// that cannot be opened gives no records. Pieces of half a megabyte keep each
// thread's records in its own cache.
constexpr std::size_t GphDataPieceBytes = 512u << 10;
GphData ReadGphDataFile(const InstrPars& pars, const std::vector<InstrParOptPlt>& plt,
                        const std::string& path, std::time_t from, std::time_t to,
                        std::size_t pieceBytes = GphDataPieceBytes, unsigned threads = 0);

// Fills every byte of the frame from two hex digits each; white space may
// stand before either digit. The stream fails at a missing byte or at a
// character that is no upper-case hex digit; what follows the last byte is
// not read.
std::istream& ReadHexRow(VUC& frame, std::istream& in);
std::istream& ReadHexByte(std::istream& in, unsigned char& out);

// 0 to 15 for '0' to '9' and 'A' to 'F'; -1 for any other character
// (lower-case letters included: the recording files never write them).
int HexDigit(char c);

// The same rules on characters in memory, for the reader's in-place
// parsing: p moves past what was read; false where the stream would fail.
bool ReadHexByte(const char*& p, const char* end, unsigned char& out);
bool ReadHexRow(VUC& frame, const char*& p, const char* end);

}  // namespace PardeloStravon
