#pragma once
// The recording-file reader written the slow, plain way: getline, a check of
// each character against the record's form, formatted input for the
// numbers and every value of the frame decoded. The in-place reader must
// give exactly what this one gives.
#include <algorithm>
#include <cctype>
#include <ctime>
#include <istream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/catalogue/Frames.h"
#include "views/graph/GphData.h"

namespace TestSupport {

// Whether the line (without its '\n') is a record of the separator's kind
// with a frame of `bytes` bytes, as the recording functions write it.
inline bool IsRecordLine(std::string line, char separator, std::size_t bytes) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
  const std::string form = "dddddddddd dd:dd:dd dd/dd/dd ";
  if (line.size() != form.size() + 2 + 2 * bytes) return false;
  for (std::size_t i = 0; i < form.size(); ++i) {
    const bool digit = std::isdigit(static_cast<unsigned char>(line[i])) != 0;
    if (form[i] == 'd' ? !digit : line[i] != form[i]) return false;
  }
  if (line.substr(form.size(), 2) != std::string(1, separator) + " ") return false;
  for (char c : line.substr(form.size() + 2))
    if (!(std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'F'))) return false;
  const auto field = [&](std::size_t at) { return std::stoi(line.substr(at, 2)); };
  return field(11) <= 23 && field(14) <= 59 && field(17) <= 60 && field(20) >= 1 &&
         field(20) <= 12 && field(23) >= 1 && field(23) <= 31;
}

inline PardeloStravon::GphData ReadByFormattedInput(
    const PardeloStravon::InstrPars& pars, const std::vector<PardeloStravon::InstrParOptPlt>& plt,
    std::istream& in, std::time_t from, std::time_t to) {
  using namespace PardeloStravon;
  GphData data;
  std::vector<std::size_t> columns;
  std::size_t r = 0;
  for (std::size_t p = 0; p < pars.size(); ++p) {
    if (!pars[p]->ParIsRead()) continue;
    if (plt.at(p).pltDefOpt_) {
      columns.push_back(r);
      data.labels_.push_back(plt.at(p).pltTextOpt_);
    }
    ++r;
  }
  data.series_.resize(columns.size());
  const InstrPars readable = ReadablePars(pars);
  const std::size_t settingsBytes = FrameSize(SettablePars(pars));
  VUC frame(FrameSize(readable));
  // The records in the file's order, then put in the order of their times.
  struct Record {
    long t;
    std::vector<double> values;
  };
  std::vector<Record> records;
  long last = 0;
  std::string line;
  while (std::getline(in, line)) {
    const bool readings = IsRecordLine(line, ':', frame.size());
    if (!readings && !IsRecordLine(line, ';', settingsBytes)) continue;
    std::istringstream ls(line);
    long t = 0;
    ls >> t;
    if (t < from || t > to || t == last) continue;
    if (!readings) continue;
    ls.ignore(21);
    if (!ReadHexRow(frame, ls)) continue;
    const InstrParValues values = FromVUC(readable, frame);
    Record record{t - static_cast<long>(from), {}};
    for (std::size_t c = 0; c < columns.size(); ++c)
      record.values.push_back(readable[columns[c]]->ParRange()->ToDouble(values[columns[c]]));
    records.push_back(std::move(record));
    last = t;
  }
  std::stable_sort(records.begin(), records.end(), [](const Record& a, const Record& b) { return a.t < b.t; });
  for (const Record& record : records) {
    data.times_.push_back(record.t);
    for (std::size_t c = 0; c < columns.size(); ++c) data.series_[c].push_back(record.values[c]);
  }
  return data;
}

}  // namespace TestSupport
