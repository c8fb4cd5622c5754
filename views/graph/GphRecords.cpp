#include "views/graph/GphRecords.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <fstream>
#include <memory>
#include <new>
#include <mutex>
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
  RecordBatch(FrameColumnsDecoder& columns, std::size_t frameBytes, long from)
      : columns_(columns),
        frameBytes_(frameBytes),
        from_(from),
        // A column that may throw decides alone whether its record enters.
        capacity_(columns.MayThrow() ? 1 : 256),
        frames_(new unsigned char[capacity_ * frameBytes + 1]),
        // Only a batch that decodes its records first needs their numbers.
        numbers_(columns.MayThrow() ? new double[capacity_ * columns.Size() + 1] : nullptr),
        times_(new long[capacity_]) {}

  unsigned char* NextFrame() { return frames_.get() + size_ * frameBytes_; }
  bool Full() const { return size_ == capacity_; }
  // The latest record's time, or the last one kept when none waits.
  long Last(long kept) const { return size_ > 0 ? times_[size_ - 1] + from_ : kept; }

  // Takes the frame just written at NextFrame.
  void Add(long time) { times_[size_++] = time - from_; }

  // The waiting records into out; the last one kept's time into last. A
  // record that cannot be decoded (alone in its batch) is skipped; where
  // memory runs out, out keeps whole records only and the failure goes on
  // to the caller.
  void Flush(GphRecords& out, long& last) {
    if (size_ == 0) return;
    const std::size_t n = size_;
    size_ = 0;
    if (columns_.MayThrow() && !Decode(n)) return;
    const std::size_t kept = out.times.size();
    try {
      out.times.insert(out.times.end(), times_.get(), times_.get() + n);
      if (columns_.MayThrow()) {
        const double* column = numbers_.get();
        for (std::vector<double>& s : out.series) {
          s.insert(s.end(), column, column + n);
          column += n;
        }
      } else {
        // Decoded where the series keep them, with no copy in between.
        columns_.AppendTo(frames_.get(), n, out.series);
      }
    } catch (...) {
      out.times.resize(kept);
      for (std::vector<double>& s : out.series) s.resize(kept);
      throw;
    }
    last = times_[n - 1] + from_;
  }

 private:
  // The numbers of a batch with a column read through its own decoder, which
  // may fail on a frame: false then.
  bool Decode(std::size_t n) {
    try {
      columns_.ToDoubles(frames_.get(), n, numbers_.get());
      return true;
    } catch (const std::bad_alloc&) {
      throw;
    } catch (...) {
      return false;
    }
  }

  FrameColumnsDecoder& columns_;
  const std::size_t frameBytes_;
  const long from_;
  const std::size_t capacity_;
  // Never filled beforehand: only what the lines wrote is read.
  const std::unique_ptr<unsigned char[]> frames_;
  const std::unique_ptr<double[]> numbers_;
  const std::unique_ptr<long[]> times_;  // minus from_, as the whole keeps them
  std::size_t size_ = 0;
};

}  // namespace

void ReadGphRecords(LineSource& lines, GphRecordForm& form, std::time_t from, std::time_t to,
                    GphRecords& out) {
  RecordBatch batch(form.columns, form.readingsBytes, from);
  // The last record kept; only a kept record moves it: a settings record or
  // an unusable line of the same second must not hide the readings of that
  // second.
  long last = 0;
  // A readings record's line, without its CR.
  const std::size_t readingsLine = LongestRecordLine(form.readingsBytes) - 1;
  // Whether the last line with a time was in the window or after it: before
  // it, lines are skipped by their time alone and not peeked at.
  bool reached = true;
  std::string_view line;
  for (;;) {
    // The files' own run of readings records in the window: a line of a
    // record's length whose every character is checked is the next line,
    // and needs no search for its end.
    long t = 0;
    const bool peeked = reached && lines.Peek(readingsLine, line);
    const bool timed = peeked && RecordLineTime(line, t);
    if (timed && t >= from && t <= to && t != batch.Last(last) &&
        ClassifyRecordLine(line, batch.NextFrame(), form.readingsBytes, form.settingsBytes) ==
            RecordKind::Readings) {
      lines.Take(line);
      batch.Add(t);
      if (batch.Full()) batch.Flush(out, last);
      continue;
    }
    const std::size_t peekedSize = peeked ? line.size() : 0;
    if (!lines.Next(line)) break;
    // The same line again when it has the peeked one's size (its line end
    // was in the block already): its time was taken.
    const bool hasTime = peeked && line.size() == peekedSize ? timed : RecordLineTime(line, t);
    if (hasTime) reached = t >= from && t <= to;
    // Most lines of a short window's reading lie outside it: their time
    // alone tells they are skipped, well formed or not. Lines after the
    // window are read on: records written after the clock was set back may
    // fall into it again.
    if (!hasTime || t < from || t > to || t == batch.Last(last)) continue;
    const RecordKind kind =
        ClassifyRecordLine(line, batch.NextFrame(), form.readingsBytes, form.settingsBytes);
    if (kind != RecordKind::Readings) continue;
    batch.Add(t);
    if (batch.Full()) batch.Flush(out, last);
  }
  batch.Flush(out, last);
}

namespace {

// One thread's reader: its own stream and block, read a piece at a time.
struct PieceReader {
  PieceReader(const std::string& path, const GphRecordForm& f)
      : in(path, std::ios::binary), lines(in, f.longestLine), form(f) {}

  std::ifstream in;
  LineSource lines;
  GphRecordForm form;
};

// Pieces are handed out in file order to whichever thread is free and read
// on their own into slots; whichever thread finds the oldest unappended
// piece ready appends it, and those after it that are ready too, to the
// whole. A thread waits only for a free slot, never for another thread's
// piece: on a busy machine a thread that is not running holds up one piece,
// not every round.
//
// A piece read alone keeps its records newer than the one before in the
// piece; in the whole, a piece's first record of the same second as the
// last one kept before the piece is skipped, as one reading from the start
// skips it.
class PieceQueue {
 public:
  PieceQueue(const std::string& path, std::size_t size, const GphRecordForm& form,
             std::time_t from, std::time_t to, GphRecords& out, std::size_t pieceBytes,
             unsigned threads)
      : size_(size),
        from_(from),
        to_(to),
        out_(out),
        pieceBytes_(pieceBytes),
        endPiece_((size + pieceBytes - 1) / pieceBytes),
        // A thread may read ahead of the oldest piece still being read by
        // about one piece of its own.
        slots_(2 * std::size_t{threads}) {
    readers_.reserve(threads);
    for (unsigned w = 0; w < threads; ++w)
      readers_.emplace_back(std::make_unique<PieceReader>(path, form));
    // Room for the most records a piece can hold, taken once, on the
    // calling thread: freed, it is there for the next reading.
    const std::size_t shortest = LongestRecordLine(std::min(form.readingsBytes, form.settingsBytes));
    const std::size_t most = std::min(pieceBytes, size) / shortest + 2;
    for (Slot& slot : slots_) {
      slot.records.series.resize(form.columns.Size());
      slot.records.times.reserve(most);
      for (std::vector<double>& s : slot.records.series) s.reserve(most);
    }
  }

  // Whether every thread's reader has the file open.
  bool Opened() const {
    for (const auto& r : readers_)
      if (!r->in) return false;
    return true;
  }

  void Run() {
    {
      std::vector<std::jthread> helpers;
      try {
        for (unsigned w = 1; w < readers_.size(); ++w) helpers.emplace_back([this, w] { Work(w); });
      } catch (const std::exception&) {
        // Fewer threads than asked for still read every piece.
      }
      Work(0);
    }
    if (error_) std::rethrow_exception(error_);
  }

 private:
  struct Slot {
    GphRecords records;
    bool ready = false;  // read, not yet appended
  };

  void Work(unsigned w) {
    PieceReader& r = *readers_[w];
    for (std::size_t piece = 0; Claim(piece);) {
      Slot& slot = slots_[piece % slots_.size()];
      std::exception_ptr error;
      try {
        ReadPiece(r, slot.records, piece);
      } catch (...) {
        error = std::current_exception();
      }
      Finish(piece, error);
    }
  }

  // The next piece to read, once its slot is free; false when no piece is
  // left to read or the reading ended.
  bool Claim(std::size_t& piece) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (nextPiece_ >= endPiece_) return false;
    piece = nextPiece_++;
    room_.wait(lock, [&] { return piece < nextAppend_ + slots_.size() || piece >= endPiece_; });
    return piece < endPiece_;
  }

  void ReadPiece(PieceReader& r, GphRecords& records, std::size_t piece) {
    records.times.clear();
    for (std::vector<double>& s : records.series) s.clear();
    const std::size_t begin = piece * pieceBytes_;
    r.lines.Piece(begin, std::min(size_, begin + pieceBytes_));
    ReadGphRecords(r.lines, r.form, from_, to_, records);
  }

  // The piece is read: appended now if it is the oldest waiting, with the
  // ready ones after it. One thread appends at a time, without the lock.
  void Finish(std::size_t piece, std::exception_ptr error) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (error) return Stop(std::move(error));
    Slot& done = slots_[piece % slots_.size()];
    done.ready = true;
    if (appending_) return;
    appending_ = true;
    while (nextAppend_ < endPiece_ && slots_[nextAppend_ % slots_.size()].ready) {
      Slot& slot = slots_[nextAppend_ % slots_.size()];
      lock.unlock();
      try {
        Append(slot.records);
      } catch (...) {
        error = std::current_exception();
      }
      lock.lock();
      slot.ready = false;
      ++nextAppend_;
      if (error) {
        appending_ = false;
        return Stop(std::move(error));
      }
      room_.notify_all();
    }
    appending_ = false;
  }

  // No more pieces are read or appended; the first failure is thrown once
  // every thread ended. Called under the lock.
  void Stop(std::exception_ptr error) {
    if (!error_) error_ = std::move(error);
    endPiece_ = 0;
    room_.notify_all();
  }

  // The piece's records into the whole; where memory runs out, the whole
  // keeps what it had.
  void Append(const GphRecords& piece) {
    const std::vector<long>& times = piece.times;
    const std::size_t skip = !times.empty() && times.front() + from_ == lastKept_ ? 1 : 0;
    if (skip == times.size()) return;
    const std::size_t kept = out_.times.size();
    try {
      out_.times.insert(out_.times.end(), times.begin() + skip, times.end());
      for (std::size_t v = 0; v < out_.series.size(); ++v)
        out_.series[v].insert(out_.series[v].end(), piece.series[v].begin() + skip,
                              piece.series[v].end());
    } catch (...) {
      out_.times.resize(kept);
      for (std::vector<double>& s : out_.series) s.resize(kept);
      throw;
    }
    lastKept_ = times.back() + from_;
  }

  const std::size_t size_;
  const std::time_t from_;
  const std::time_t to_;
  GphRecords& out_;
  const std::size_t pieceBytes_;
  std::vector<std::unique_ptr<PieceReader>> readers_;
  std::mutex mutex_;
  std::condition_variable room_;  // a slot was freed, or the reading ended
  // Under the lock: pieces from endPiece_ on are not read (all of them
  // once the reading failed).
  std::size_t endPiece_;
  std::size_t nextPiece_ = 0;   // the next piece to hand out
  std::size_t nextAppend_ = 0;  // the oldest piece not appended yet
  bool appending_ = false;
  std::exception_ptr error_;
  std::vector<Slot> slots_;
  // Written by the appending thread only.
  long lastKept_ = 0;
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
    PieceQueue queue(path, size, form, from, to, out, pieceBytes, threads);
    if (queue.Opened()) return queue.Run();
  }
  // One thread reads straight into the whole (also where no more files can
  // be opened).
  GphRecordForm own = form;
  LineSource lines(probe, form.longestLine);
  lines.Piece(0, size);
  ReadGphRecords(lines, own, from, to, out);
}

}  // namespace PardeloStravon
