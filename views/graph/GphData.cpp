#include "views/graph/GphData.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <system_error>

#include "foundation/catalogue/Frames.h"
#include "foundation/catalogue/InstrTable.h"
#include "foundation/core/Paths.h"
#include "foundation/values/ValueTypes.h"
#include "network/nodes/Node.h"
#include "network/schedule/RecordingFiles.h"
#include "platform/LargePages.h"
#include "views/graph/GphRecords.h"
#include "views/graph/LineSource.h"
#include "views/graph/RecordForm.h"
#include "views/graph/RecordStretches.h"

namespace PardeloStravon {

namespace {

// What a character is to a record: a hex digit's value, white space as
// formatted input skips it in the "C" locale (the CR of each line end on disk
// among it), or anything else.
constexpr unsigned char Space = 16;
constexpr unsigned char Other = 255;

struct CharKinds {
  unsigned char kind[256];
  constexpr CharKinds() : kind() {
    for (int c = 0; c < 256; ++c) kind[c] = Other;
    for (int c = '0'; c <= '9'; ++c) kind[c] = static_cast<unsigned char>(c - '0');
    for (int c = 'A'; c <= 'F'; ++c) kind[c] = static_cast<unsigned char>(c - 'A' + 10);
    for (char c : {' ', '\t', '\n', '\v', '\f', '\r'}) kind[static_cast<unsigned char>(c)] = Space;
  }
  unsigned char operator()(char c) const { return kind[static_cast<unsigned char>(c)]; }
};
constexpr CharKinds KindOf;

// Room for n records, backed by large pages where it spans them: they fault
// in hundreds of times less often, and on a virtual machine each fault of a
// small page costs tens of microseconds. A large page more than the records
// need, so that whole large pages cover them wherever the heap puts them.
template <typename T>
std::size_t RoomFor(std::size_t n) {
  if (n < Platform::LargePageBytes / sizeof(T)) return n;
  const std::size_t pages = (n * sizeof(T) + Platform::LargePageBytes - 1) / Platform::LargePageBytes + 1;
  return pages * (Platform::LargePageBytes / sizeof(T));
}

template <typename T>
void ReserveRoom(std::vector<T>& v, std::size_t n) {
  v.reserve(RoomFor<T>(n));
  Platform::AdviseLargePages(v.data(), v.capacity() * sizeof(T));
}

// The unfilled rest of the last large page the records touched, given back.
template <typename T>
void ReleaseUnfilled(std::vector<T>& v) {
  if (v.capacity() * sizeof(T) < Platform::LargePageBytes) return;
  const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(v.data() + v.size());
  const std::size_t toLargePage = (Platform::LargePageBytes - end % Platform::LargePageBytes) %
                                  Platform::LargePageBytes;
  Platform::ReleasePages(v.data() + v.size(),
                         std::min(toLargePage, (v.capacity() - v.size()) * sizeof(T)));
}

// Room for every record the window and the rest of the file can hold, so
// that a year's series are not copied as they grow. Untouched room costs no
// memory. It is sized for no more records than the window's seconds or the
// file's lines, so a day's window spans no large page.
void Reserve(GphData& data, std::streamsize available, std::size_t shortestFrame,
             std::time_t from, std::time_t to) {
  if (available <= 0 || to < from) return;
  // The shortest record line, its line end included.
  const std::size_t shortest = LongestRecordLine(shortestFrame);
  const std::size_t byLines = static_cast<std::size_t>(available) / shortest + 1;
  const unsigned long long bySeconds = static_cast<unsigned long long>(to) - from + 1;
  const std::size_t n = bySeconds < byLines ? static_cast<std::size_t>(bySeconds) : byLines;
  // A graph re-read (following the clock, zoomed out, reopened) reuses the
  // room its former reading freed: fresh pages cost a fifth of a year's
  // reading and more. Room beyond the largest reading goes back.
  const std::size_t room = RoomFor<long>(n);
  if (room <= SIZE_MAX / sizeof(double) / (data.series_.size() + 1))
    Platform::KeepFreedBlocksForReuse(room * sizeof(double) * (data.series_.size() + 1));
  try {
    ReserveRoom(data.times_, n);
    for (std::vector<double>& s : data.series_) ReserveRoom(s, n);
  } catch (const std::exception&) {
    // Room the system will not give up front (a vast file, a vast window):
    // the series grow as they are read instead.
  }
}

// The plotted columns and their labels into data; how a record of the type
// is known.
GphRecordForm Prepare(const InstrPars& pars, const std::vector<InstrParOptPlt>& plt,
                      GphData& data) {
  const InstrPars readable = ReadablePars(pars);
  // A readable parameter counts for the columns whether plotted or not.
  std::vector<std::size_t> plotted;
  std::size_t r = 0;
  for (std::size_t p = 0; p < pars.size(); ++p) {
    if (!pars[p]->ParIsRead()) continue;
    if (plt.at(p).pltDefOpt_) {
      plotted.push_back(r);
      data.labels_.push_back(plt.at(p).pltTextOpt_);
      data.durations_.push_back(IsDelay3Range(*pars[p]->ParRange()));
    }
    ++r;
  }
  data.series_.resize(plotted.size());
  const std::size_t readingsBytes = FrameSize(readable);
  const std::size_t settingsBytes = FrameSize(SettablePars(pars));
  return {FrameColumnsDecoder(readable, plotted), readingsBytes, settingsBytes,
          LongestRecordLine(std::max(readingsBytes, settingsBytes))};
}

// Reads into the data's own vectors, then gives back the room they left.
template <typename Read>
void Fill(GphData& data, const GphRecordForm& form, std::streamsize available, std::time_t from,
          std::time_t to, Read read) {
  Reserve(data, available, std::min(form.readingsBytes, form.settingsBytes), from, to);
  GphRecords records{std::move(data.times_), std::move(data.series_)};
  read(records);
  data.times_ = std::move(records.times);
  data.series_ = std::move(records.series);
  data.stretches_ = OrderByTime(data.times_, data.series_);
  ReleaseUnfilled(data.times_);
  for (std::vector<double>& s : data.series_) ReleaseUnfilled(s);
}

}  // namespace

int HexDigit(char c) {
  const unsigned char kind = KindOf(c);
  return kind < Space ? kind : -1;
}

std::istream& ReadHexByte(std::istream& in, unsigned char& out) {
  char high = 0;
  char low = 0;
  if (!(in >> high >> low)) return in;
  const int h = HexDigit(high);
  const int l = HexDigit(low);
  if (h < 0 || l < 0) {
    in.setstate(std::ios::failbit);
    return in;
  }
  out = static_cast<unsigned char>(16 * h + l);
  return in;
}

std::istream& ReadHexRow(VUC& frame, std::istream& in) {
  for (unsigned char& byte : frame) {
    unsigned char b = 0;
    if (!ReadHexByte(in, b)) break;
    byte = b;
  }
  return in;
}

bool ReadHexByte(const char*& p, const char* end, unsigned char& out) {
  unsigned char digits[2];
  for (unsigned char& d : digits) {
    while (p != end && KindOf(*p) == Space) ++p;
    if (p == end) return false;
    d = KindOf(*p++);
    if (d >= Space) return false;
  }
  out = static_cast<unsigned char>(16 * digits[0] + digits[1]);
  return true;
}

bool ReadHexRow(VUC& frame, const char*& p, const char* end) {
  unsigned char* byte = frame.data();
  unsigned char* const last = byte + frame.size();
  // The files' own form, the whole frame's digits together: read without a
  // branch per digit, and again below by the full rules if any was no digit.
  if (end - p >= 2 * static_cast<std::ptrdiff_t>(frame.size())) {
    unsigned kinds = 0;
    for (std::size_t k = 0; k < frame.size(); ++k) {
      const unsigned char high = KindOf(p[2 * k]);
      const unsigned char low = KindOf(p[2 * k + 1]);
      kinds |= high | low;
      byte[k] = static_cast<unsigned char>(16 * high + low);
    }
    if (kinds < Space) {
      p += 2 * frame.size();
      return true;
    }
  }
  while (byte != last) {
    // The files' own form, two digits together, without a call per digit.
    if (end - p >= 2) {
      const unsigned char high = KindOf(p[0]);
      const unsigned char low = KindOf(p[1]);
      if (high < Space && low < Space) {
        *byte++ = static_cast<unsigned char>(16 * high + low);
        p += 2;
        continue;
      }
    }
    if (!ReadHexByte(p, end, *byte++)) return false;
  }
  return true;
}

GphData ReadGphData(const InstrPars& pars, const std::vector<InstrParOptPlt>& plt,
                    std::istream& in, std::time_t from, std::time_t to) {
  GphData data;
  GphRecordForm form = Prepare(pars, plt, data);
  const std::streamsize available = in.rdbuf() ? in.rdbuf()->in_avail() : 0;
  Fill(data, form, available, from, to, [&](GphRecords& records) {
    LineSource lines(in, form.longestLine);
    ReadGphRecords(lines, form, from, to, records);
  });
  return data;
}

GphData ReadGphData(Node& node, std::istream& in, std::time_t from, std::time_t to) {
  return ReadGphData(node.Type().Pars(), node.OptPlt(), in, from, to);
}

GphData ReadGphDataFile(const InstrPars& pars, const std::vector<InstrParOptPlt>& plt,
                        const std::string& path, std::time_t from, std::time_t to,
                        std::size_t pieceBytes, unsigned threads) {
  GphData data;
  const GphRecordForm form = Prepare(pars, plt, data);
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return data;
  Fill(data, form, static_cast<std::streamsize>(size), from, to, [&](GphRecords& records) {
    ReadGphRecordsFile(path, form, from, to, records, pieceBytes, threads);
  });
  return data;
}

GphData::GphData(Node& node, int address, std::time_t from, std::time_t to,
                 const std::wstring& folder) {
  *this = ReadGphDataFile(node.Type().Pars(), node.OptPlt(),
                          NativePath(MasterLogPath(folder, address)), from, to);
}

}  // namespace PardeloStravon
