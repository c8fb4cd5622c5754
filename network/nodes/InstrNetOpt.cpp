/*
 * Builds the network side of the document behind an Impl that owns one record lock, lent to the
 * network at construction. Every read or write of the options and state record takes that lock and
 * copies whole records in or out. The busy and heartbeat flags are atomics that skip the lock, and
 * the job calls go straight to the queue.
 */
#include "network/nodes/InstrNetOpt.h"

#include "foundation/core/Assert.h"
#include "foundation/core/LogChannel.h"
#include "foundation/core/TimeStamp.h"
#include "network/DocServices.h"
#include "network/nodes/InstrNetOptImpl.h"

namespace PardeloStravon {

InstrNetOpt::Impl::Impl(InstrNetOpt* owner, DocServices* doc)
    : owner_(owner),
      doc_(doc),
      lock_(NewRecordLock()),
      state_(new NetStateRecord),
      pIN_(new InstrNet) {
  // Lent before the document signal is connected, so no signal handler can reach the network while
  // it still runs on a lock other than the one guarding the options and state.
  pIN_->ShareLock(lock_);
  connection_ = doc_->ConnectDocSignal(
      [this](int address, DocSignal signal) { OnDocSignal(address, signal); });
  jobs_.reset(new SerialJobQueue(StandardQueueLockTime, StandardQueueMaxSize));
}

InstrNetOpt::InstrNetOpt(DocServices* doc) {
  // Checked before the Impl exists, since the Impl constructor calls into the document at once.
  ASSERT_THROW(doc != nullptr, L"In QZ::InstrNetOpt::InstrNetOpt: no document");
  pImpl_.reset(new Impl(this, doc));
}

InstrNetOpt::~InstrNetOpt() = default;

InstrNet& InstrNetOpt::Network() { return *pImpl_->pIN_; }
const InstrNet& InstrNetOpt::Network() const { return *pImpl_->pIN_; }

const NetOptRecord InstrNetOpt::Options() const {
  RecordGuard guard(*pImpl_->lock_);
  return pImpl_->options_;
}

void InstrNetOpt::SetOptions(const NetOptRecord& options) {
  RecordGuard guard(*pImpl_->lock_);
  pImpl_->options_ = options;
}

const NetStateRecord InstrNetOpt::NetState() const {
  RecordGuard guard(*pImpl_->lock_);
  return *pImpl_->state_;
}

void InstrNetOpt::SetNetState(const NetStateRecord& state) {
  RecordGuard guard(*pImpl_->lock_);
  *pImpl_->state_ = state;
}

// The change works on a copy that is written back only after it returns, so a change that throws
// leaves the record as it was; the lock is held across the call, so the change must not take it
// again.
void InstrNetOpt::UpdateNetState(const std::function<void(NetStateRecord&)>& change) {
  RecordGuard guard(*pImpl_->lock_);
  NetStateRecord state(*pImpl_->state_);
  change(state);
  *pImpl_->state_ = state;
}

bool InstrNetOpt::IsBusy() const { return pImpl_->busy_.load(); }
void InstrNetOpt::SetBusy(bool busy) { pImpl_->busy_.store(busy); }
bool InstrNetOpt::Heartbeat() const { return pImpl_->heartbeat_.load() != 0; }
// exchange stores the new value and returns the old one in one atomic step, with no gap between
// reading and setting.
bool InstrNetOpt::SetHeartbeat(bool beat) { return pImpl_->heartbeat_.exchange(beat ? 1 : 0) != 0; }

DocServices* InstrNetOpt::Doc() const { return pImpl_->doc_; }

bool InstrNetOpt::PushJob(const SerialJob& job) { return pImpl_->jobs_->push(job); }
bool InstrNetOpt::RunOneJob() { return pImpl_->jobs_->RunOne(); }
bool InstrNetOpt::TakeOneJob(SerialJob& job) { return pImpl_->jobs_->TakeOne(job); }
bool InstrNetOpt::NoJobs() const { return pImpl_->jobs_->empty(); }

bool InstrNetOpt::RxEnabled() const { return Options().rxEn_; }

bool InstrNetOpt::SetRxEnabled(bool on) {
  RecordGuard guard(*pImpl_->lock_);
  const bool old = pImpl_->options_.rxEn_;
  pImpl_->options_.rxEn_ = on;
  return old;
}

bool InstrNetOpt::TroubleshootSerial() const { return Options().troubleshoot_; }

bool InstrNetOpt::SetTroubleshootSerial(bool on) {
  bool old = false;
  {
    RecordGuard guard(*pImpl_->lock_);
    old = pImpl_->options_.troubleshoot_;
    pImpl_->options_.troubleshoot_ = on;
  }
  // The line is built and written only after the guard's scope has ended, so the lock is not held
  // during the three log writes.
  const std::wstring line = L"\n" + TimeStamp() + L" " +
                            (on ? L"Troubleshooting serial communication set to on"
                                : L"Troubleshooting serial communication set to off") +
                            L"\n";
  SerCommLog << line;
  pImpl_->doc_->TraceAppendSerial(line);
  ActivityLog << line;
  return old;
}

}  // namespace PardeloStravon
