#include "views/graph/GphRecords.h"

#include <algorithm>
#include <barrier>
#include <exception>
#include <fstream>
#include <latch>
#include <memory>
#include <new>
#include <optional>
#include <string_view>
#include <thread>

#include "platform/UsableCores.h"
#include "views/graph/RecordForm.h"

namespace PardeloStravon {

namespace {

// Records waiting to enter the whole: their times and frames as the lines
// gave them, decoded a column at a time when the batch is full, so that a
// record costs no choice of column kind and no growth check per series.
class RecordBatch {
 public:
  explicit RecordBatch(FrameColumnsDecoder& columns, std::size_t frameBytes)
      : columns_(columns),
        frameBytes_(frameBytes),
        // A column that may throw decides alone whether its record enters.
        capacity_(columns.MayThrow() ? 1 : 256),
        frames_(new unsigned char[capacity_ * frameBytes + 1]),
        numbers_(new double[capacity_ * columns.Size() + 1]),
        times_(new long[capacity_]) {}

  unsigned char* NextFrame() { return frames_.get() + size_ * frameBytes_; }
  bool Full() const { return size_ == capacity_; }
  // The latest record's time, or the last one kept when none waits.
  long Last(long kept) const { return size_ > 0 ? times_[size_ - 1] : kept; }

  // Takes the frame just written at NextFrame.
  void Add(long time) { times_[size_++] = time; }

  // The waiting records into out; the last one kept's time into last. A
  // record that cannot be decoded (alone in its batch) is skipped; where
  // memory runs out, out keeps whole records only and the failure goes on
  // to the caller.
  void Flush(GphRecords& out, long from, long& last) {
    if (size_ == 0) return;
    const std::size_t n = size_;
    size_ = 0;
    try {
      columns_.ToDoubles(frames_.get(), n, numbers_.get());
    } catch (const std::bad_alloc&) {
      throw;
    } catch (...) {
      return;
    }
    const std::size_t kept = out.times.size();
    try {
      for (std::size_t i = 0; i < n; ++i) out.times.push_back(times_[i] - from);
      const double* column = numbers_.get();
      for (std::vector<double>& s : out.series) {
        s.insert(s.end(), column, column + n);
        column += n;
      }
    } catch (...) {
      out.times.resize(kept);
      for (std::vector<double>& s : out.series) s.resize(kept);
      throw;
    }
    last = times_[n - 1];
  }

 private:
  FrameColumnsDecoder& columns_;
  const std::size_t frameBytes_;
  const std::size_t capacity_;
  // Never filled beforehand: only what the lines wrote is read.
  const std::unique_ptr<unsigned char[]> frames_;
  const std::unique_ptr<double[]> numbers_;
  const std::unique_ptr<long[]> times_;
  std::size_t size_ = 0;
};

}  // namespace

void ReadGphRecords(LineSource& lines, GphRecordForm& form, std::time_t from, std::time_t to,
                    GphRecords& out) {
  RecordBatch batch(form.columns, form.readingsBytes);
  // The last record kept; only a kept record moves it: a settings record or
  // an unusable line of the same second must not hide the readings of that
  // second.
  long last = 0;
  std::string_view line;
  while (lines.Next(line)) {
    // Most lines of a short window's reading lie before it: their time
    // alone tells they are skipped, well formed or not.
    long t = 0;
    if (!RecordLineTime(line, t) || t < from || t <= batch.Last(last)) continue;
    const RecordKind kind =
        ClassifyRecordLine(line, batch.NextFrame(), form.readingsBytes, form.settingsBytes);
    if (kind == RecordKind::Unusable) continue;
    if (t > to) {
      out.ended = true;
      break;
    }
    if (kind != RecordKind::Readings) continue;
    batch.Add(t);
    if (batch.Full()) batch.Flush(out, from, last);
  }
  batch.Flush(out, from, last);
}

namespace {

// One thread's share of a reading: a piece at a time, read on its own.
struct PieceReader {
  PieceReader(const std::string& path, const GphRecordForm& f)
      : in(path, std::ios::binary), lines(in, f.longestLine), form(f) {
    for (GphRecords& l : local) l.series.resize(form.columns.Size());
  }

  std::ifstream in;
  LineSource lines;
  GphRecordForm form;
  // One round's records are copied out while the next round's are read.
  GphRecords local[2];
  std::size_t skip = 0;  // the first records that an earlier piece's make too old
  std::exception_ptr error;
};

// Pieces are read in rounds, one piece per thread. A piece read alone keeps
// its records newer than the one before in the piece; in the whole they
// must also be newer than every record kept before the piece, and those
// too old are a prefix of the piece's, since its records only grow. The
// first record after the window, in the first piece that meets one, ends
// the whole reading.
class PieceRounds {
 public:
  PieceRounds(const std::string& path, std::size_t size, const GphRecordForm& form,
              std::time_t from, std::time_t to, GphRecords& out, std::size_t pieceBytes,
              unsigned threads)
      : size_(size),
        from_(from),
        to_(to),
        out_(out),
        pieceBytes_(pieceBytes),
        pieces_((size + pieceBytes - 1) / pieceBytes) {
    readers_.reserve(threads);
    // Room for the most records a piece can hold, taken once.
    const std::size_t shortest = LongestRecordLine(std::min(form.readingsBytes, form.settingsBytes));
    const std::size_t most = pieceBytes / shortest + 2;
    for (unsigned w = 0; w < threads; ++w) {
      PieceReader& r = *readers_.emplace_back(std::make_unique<PieceReader>(path, form));
      for (GphRecords& l : r.local) {
        l.times.reserve(most);
        for (std::vector<double>& s : l.series) s.reserve(most);
      }
    }
  }

  // Whether every thread's reader has the file open.
  bool Opened() const {
    for (const auto& r : readers_)
      if (!r->in) return false;
    return true;
  }

  void Run() {
    std::latch go(1);
    std::vector<std::jthread> helpers;
    threads_ = static_cast<unsigned>(readers_.size());
    try {
      for (unsigned w = 1; w < readers_.size(); ++w)
        helpers.emplace_back([this, w, &go] {
          go.wait();
          if (w < threads_) Work(w);
        });
    } catch (const std::exception&) {
      // Fewer threads than asked for still read every piece.
      threads_ = static_cast<unsigned>(helpers.size()) + 1;
    }
    sync_.emplace(threads_, Completion{this});
    go.count_down();
    Work(0);
    helpers.clear();
    for (unsigned w = 0; w < threads_; ++w)
      if (readers_[w]->error) std::rethrow_exception(readers_[w]->error);
  }

 private:
  struct Completion {
    PieceRounds* rounds;
    void operator()() noexcept { rounds->Between(); }
  };

  // A thread copies its share of a round only after every piece of the
  // round was read, and reads its next piece into the other buffer: the
  // round after overwrites this one's only once every thread copied it.
  void Work(unsigned w) {
    PieceReader& r = *readers_[w];
    for (std::size_t round = 0;; ++round) {
      ReadPiece(r, r.local[round % 2], round * threads_ + w);
      sync_->arrive_and_wait();
      CopyShare(w, round % 2);
      if (done_) return;
    }
  }

  void ReadPiece(PieceReader& r, GphRecords& local, std::size_t piece) {
    local.times.clear();
    for (std::vector<double>& s : local.series) s.clear();
    local.ended = false;
    if (piece >= pieces_ || r.error) return;
    try {
      const std::size_t begin = piece * pieceBytes_;
      r.lines.Piece(begin, std::min(size_, begin + pieceBytes_));
      ReadGphRecords(r.lines, r.form, from_, to_, local);
    } catch (...) {
      r.error = std::current_exception();
    }
  }

  // After every piece of a round was read, on one thread: which records of
  // each piece are kept, and whether another round is due.
  void Between() {
    const std::size_t buffer = round_ % 2;
    bool failed = false;
    for (unsigned w = 0; w < threads_; ++w) {
      PieceReader& r = *readers_[w];
      failed = failed || r.error;
      const std::vector<long>& times = r.local[buffer].times;
      r.skip = times.size();
      if (ended_) continue;
      r.skip = static_cast<std::size_t>(
          std::upper_bound(times.begin(), times.end(), lastKept_ - from_) - times.begin());
      if (r.skip < times.size()) lastKept_ = times.back() + from_;
      ended_ = r.local[buffer].ended;
    }
    ++round_;
    done_ = ended_ || failed || round_ * threads_ >= pieces_;
  }

  // The round's records into the whole: this thread's share of the vectors.
  void CopyShare(unsigned w, std::size_t buffer) {
    try {
      for (std::size_t v = w; v <= out_.series.size(); v += threads_) {
        if (v == 0)
          CopyInto(out_.times,
                   [buffer](PieceReader& r) -> std::vector<long>& { return r.local[buffer].times; });
        else
          CopyInto(out_.series[v - 1], [buffer, v](PieceReader& r) -> std::vector<double>& {
            return r.local[buffer].series[v - 1];
          });
      }
    } catch (...) {
      if (!readers_[w]->error) readers_[w]->error = std::current_exception();
    }
  }

  // Appended piece by piece, in the pieces' order: nothing is written twice.
  template <typename T, typename Source>
  void CopyInto(std::vector<T>& whole, Source source) {
    for (unsigned w = 0; w < threads_; ++w) {
      const std::vector<T>& part = source(*readers_[w]);
      if (readers_[w]->skip < part.size())
        whole.insert(whole.end(), part.begin() + readers_[w]->skip, part.end());
    }
  }

  const std::size_t size_;
  const std::time_t from_;
  const std::time_t to_;
  GphRecords& out_;
  const std::size_t pieceBytes_;
  const std::size_t pieces_;
  std::vector<std::unique_ptr<PieceReader>> readers_;
  unsigned threads_ = 1;
  std::optional<std::barrier<Completion>> sync_;
  // Written between the phases only.
  std::size_t round_ = 0;
  long lastKept_ = 0;
  bool ended_ = false;
  bool done_ = false;
};

}  // namespace

void ReadGphRecordsFile(const std::string& path, const GphRecordForm& form, std::time_t from,
                        std::time_t to, GphRecords& out, std::size_t pieceBytes,
                        unsigned threads) {
  std::ifstream probe(path, std::ios::binary | std::ios::ate);
  if (!probe) return;
  const std::streamoff end = probe.tellg();
  if (end <= 0) return;
  const std::size_t size = static_cast<std::size_t>(end);
  pieceBytes = std::max<std::size_t>(pieceBytes, 1);
  if (threads == 0) threads = std::min(Platform::UsableCores(), 4u);
  const std::size_t pieces = (size + pieceBytes - 1) / pieceBytes;
  threads = static_cast<unsigned>(std::min<std::size_t>(threads, pieces));
  if (threads > 1) {
    PieceRounds rounds(path, size, form, from, to, out, pieceBytes, threads);
    if (rounds.Opened()) return rounds.Run();
  }
  // One thread reads straight into the whole (also where no more files can
  // be opened).
  GphRecordForm own = form;
  LineSource lines(probe, form.longestLine);
  lines.Piece(0, size);
  ReadGphRecords(lines, own, from, to, out);
}

}  // namespace PardeloStravon
