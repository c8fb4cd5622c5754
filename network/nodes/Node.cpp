/*
 * Keeps a node's data behind a heap Impl: per-parameter option vectors and frame headings built
 * from the instrument type, plus the option, state and value records guarded by a record lock. A
 * new or copied node gets a lock of its own until the network lends it one through ShareLock, and
 * assignment keeps the target's lock. Readers get copies under the lock; writers swap in a
 * finished replacement, so a throw leaves the record unchanged.
 */
#include "network/nodes/Node.h"

#include <atomic>

#include "foundation/core/Assert.h"
#include "foundation/core/Clock.h"
#include "foundation/catalogue/Dictionary.h"
#include "foundation/catalogue/InstrTable.h"
#include "network/DocServices.h"
#include "network/nodes/NodeImpl.h"
#include "network/nodes/ParameterRuns.h"

namespace PardeloStravon {

// Sizes each option vector to one entry per parameter, then appends a group or sub-group heading
// wherever ParameterRuns marks a start.
Node::Impl::Impl(const Instr& instr) : instr_(&instr), lock_(NewRecordLock()) {
  const InstrPars pars = instr.Pars();
  const std::vector<ParameterRun> runs = ParameterRuns(pars);
  vIPOSt_.resize(pars.size());
  vIPOPlt_.resize(pars.size());
  vIPOFrm_.resize(pars.size());
  // A heading starts a new column where the parameters turn settable or turn
  // back; the first parameter turns nothing.
  bool prevSettable = false;
  for (std::size_t i = 0; i < pars.size(); ++i) {
    const InstrParPure& par = *pars[i];
    const bool s = par.ParIsSet();
    const bool r = par.ParIsRead();
    // Example: settable flags S, S, R at parameters 0 to 2 give changed false, false, true;
    // parameter 0 never counts as a change.
    const bool changed = i > 0 && prevSettable != s;
    prevSettable = s;
    vIPOSt_[i] = {par.ParSt(), par.ParIsDSt()};
    vIPOPlt_[i] = {par.ParSt(), par.ParIsDSt()};
    vIPOFrm_[i].frmTextOpt_ = par.ParDlg();
    vIPOFrm_[i].frmDefOpt_ = true;
    vIPOFrm_[i].frmFreeOpt_ = false;
    if (runs[i].startsSub) {
      // A group heading shows when its first parameter is settable, a
      // sub-group heading when its first parameter is readable.
      const bool grpShown = s;
      const bool subShown = r;
      if (runs[i].startsGrp) {
        vIPOFrmGrp_.push_back(
            {DictTextAt(runs[i].grp->groupDlg), grpShown, changed && grpShown});
      }
      InstrParOptFrmSub sub;
      sub.frmTextOptSub_ = DictTextAt(runs[i].sub->groupSubDlg);
      sub.frmDefOptSub_ = subShown;
      // The column break goes to the group heading when that heading is shown, otherwise to the
      // sub-group heading, so one turn breaks one column; in the example, parameter 2 is not
      // settable, so its group heading is hidden and the sub-group heading takes the break.
      sub.frmSubNewCol_ = changed && !grpShown;
      vIPOFrmSub_.push_back(sub);
    }
    vIPOFrm_[i].frmNewCol_ = false;
  }
  // Must follow the heading loop, since it indexes the heading vectors just filled.
  Reindex();
  values_ = DefaultValues(pars);
}

Node::Impl::Impl(const Impl& other)
    : instr_(other.instr_),
      vIPOSt_(other.vIPOSt_),
      vIPOPlt_(other.vIPOPlt_),
      vIPOFrm_(other.vIPOFrm_),
      vIPOFrmSub_(other.vIPOFrmSub_),
      vIPOFrmGrp_(other.vIPOFrmGrp_),
      lock_(NewRecordLock()) {
  // Only the records the lock guards are read under the source's lock.
  RecordGuard guard(*other.lock_);
  nodeOpt_ = other.nodeOpt_;
  nodeSt_ = other.nodeSt_;
  values_ = other.values_;
  hasReadings_ = other.hasReadings_;
  hasSettings_ = other.hasSettings_;
  readingsTime_ = other.readingsTime_;
}

// Links each sub-group to its group and each parameter to its sub-group by counting starts: runs
// grp+sub, none, sub, grp+sub give parameters 0, 0, 1, 2 and sub-groups 0, 0, 1. A parameter
// before any start gets -1; too short a heading vector makes at() throw std::out_of_range.
void Node::Impl::Reindex() {
  const std::vector<ParameterRun> runs = ParameterRuns(instr_->Pars());
  int subCount = 0;
  int grpCount = 0;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    if (runs[i].startsSub) {
      if (runs[i].startsGrp) ++grpCount;
      vIPOFrmSub_.at(subCount).frmGrpIdx_ = grpCount - 1;
      ++subCount;
    }
    vIPOFrm_.at(i).frmSubIdx_ = subCount - 1;
  }
}

namespace {

const Instr& FirstInstrument() {
  const std::vector<std::wstring>& codes = InstrCodes();
  // With an empty catalogue there is no type for a default node.
  if (codes.empty()) throw InstrBadRef();
  return InstrByCode(codes.front());
}

// Stores the frame's values at the parameters that the frame carries.
void StoreFrame(const InstrPars& pars, bool (InstrParPure::*inFrame)() const,
                const InstrParValues& frame, InstrParValues& values) {
  // k walks the frame, which holds values only for parameters in it: read flags R, -, R with frame
  // {a, b} set values[0] to a and values[2] to b, leaving values[1].
  std::size_t k = 0;
  for (std::size_t i = 0; i < pars.size(); ++i) {
    if ((pars[i]->*inFrame)()) values.at(i) = frame.at(k++);
  }
}

}  // namespace

Node::Node(const std::wstring& code) : pImpl_(new Impl(InstrByCode(code))) {}

Node::Node() : pImpl_(new Impl(FirstInstrument())) {}

Node::Node(const Node& other) : pImpl_(new Impl(*other.pImpl_)) {}

Node& Node::operator=(const Node& other) {
  if (pImpl_ == other.pImpl_) return *this;
  Impl* copy = new Impl(*other.pImpl_);
  // The copy is built before anything changes, so a throw leaves this node intact; it then takes
  // this node's lock, which may be the one the network lent.
  copy->lock_ = pImpl_->lock_;
  Impl* old = pImpl_;
  pImpl_ = copy;
  delete old;
  return *this;
}

Node::~Node() { delete pImpl_; }

void Node::ShareLock(const SharedRecordLock& lock) { pImpl_->lock_ = lock; }

std::uint64_t NewNodeSerial() {
  // Incremented before use, so the first serial is 1; the atomic increment gives concurrent
  // callers distinct values.
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

std::uint64_t Node::Serial() const { return pImpl_->serial_; }

const Instr& Node::Type() const { return *pImpl_->instr_; }

std::vector<InstrParOptSt>& Node::OptSt() { return pImpl_->vIPOSt_; }
const std::vector<InstrParOptSt>& Node::OptSt() const { return pImpl_->vIPOSt_; }
std::vector<InstrParOptPlt>& Node::OptPlt() { return pImpl_->vIPOPlt_; }
const std::vector<InstrParOptPlt>& Node::OptPlt() const { return pImpl_->vIPOPlt_; }
std::vector<InstrParOptFrm>& Node::OptFrm() { return pImpl_->vIPOFrm_; }
const std::vector<InstrParOptFrm>& Node::OptFrm() const { return pImpl_->vIPOFrm_; }
std::vector<InstrParOptFrmSub>& Node::OptFrmSub() { return pImpl_->vIPOFrmSub_; }
const std::vector<InstrParOptFrmSub>& Node::OptFrmSub() const { return pImpl_->vIPOFrmSub_; }
std::vector<InstrParOptFrmGrp>& Node::OptFrmGrp() { return pImpl_->vIPOFrmGrp_; }
const std::vector<InstrParOptFrmGrp>& Node::OptFrmGrp() const { return pImpl_->vIPOFrmGrp_; }

namespace {

// The copy is made before the lock is taken: only the swap happens under it.
template <class T>
void StoreWhole(RecordMutex& lock, T& field, T value) {
  RecordGuard guard(lock);
  // The old contents end up in value and are freed only after the guard has released the lock.
  field.swap(value);
}

}  // namespace

void Node::SetOptSt(const std::vector<InstrParOptSt>& v) { StoreWhole(*pImpl_->lock_, pImpl_->vIPOSt_, v); }
void Node::SetOptPlt(const std::vector<InstrParOptPlt>& v) { StoreWhole(*pImpl_->lock_, pImpl_->vIPOPlt_, v); }
void Node::SetOptFrm(const std::vector<InstrParOptFrm>& v) { StoreWhole(*pImpl_->lock_, pImpl_->vIPOFrm_, v); }
void Node::SetOptFrmSub(const std::vector<InstrParOptFrmSub>& v) {
  StoreWhole(*pImpl_->lock_, pImpl_->vIPOFrmSub_, v);
}
void Node::SetOptFrmGrp(const std::vector<InstrParOptFrmGrp>& v) {
  StoreWhole(*pImpl_->lock_, pImpl_->vIPOFrmGrp_, v);
}

const NodeOpt Node::Opt() const {
  RecordGuard guard(*pImpl_->lock_);
  return pImpl_->nodeOpt_;
}

void Node::SetOpt(const NodeOpt& opt) {
  NodeOpt raised(opt);
  // Raised on a copy before the lock is taken, so only the store happens under it.
  RaiseShortPeriods(raised);
  RecordGuard guard(*pImpl_->lock_);
  pImpl_->nodeOpt_ = raised;
}

void Node::EditOpt(const std::function<void(NodeOpt&)>& change) {
  RecordGuard guard(*pImpl_->lock_);
  NodeOpt opt(pImpl_->nodeOpt_);
  change(opt);
  // Raised after the change runs, so edits pass through RaiseShortPeriods as in SetOpt; the change
  // runs under the lock and must not take it again.
  RaiseShortPeriods(opt);
  pImpl_->nodeOpt_ = opt;
}

const NodeSt Node::State() const {
  RecordGuard guard(*pImpl_->lock_);
  return pImpl_->nodeSt_;
}

void Node::SetState(const NodeSt& st) {
  RecordGuard guard(*pImpl_->lock_);
  pImpl_->nodeSt_ = st;
}

void Node::UpdateState(const std::function<void(NodeSt&)>& change) {
  RecordGuard guard(*pImpl_->lock_);
  NodeSt st(pImpl_->nodeSt_);
  change(st);
  pImpl_->nodeSt_ = st;
}

InstrParValues Node::Values() const {
  RecordGuard guard(*pImpl_->lock_);
  return pImpl_->values_;
}

bool Node::HasReadings() const {
  RecordGuard guard(*pImpl_->lock_);
  return pImpl_->hasReadings_;
}

bool Node::HasSettings() const {
  RecordGuard guard(*pImpl_->lock_);
  return pImpl_->hasSettings_;
}

long Node::ReadingsTime() const {
  RecordGuard guard(*pImpl_->lock_);
  return pImpl_->readingsTime_;
}

void Node::LatestReadings(const InstrParValues& v) { StoreLatest(v, true); }

void Node::LatestSettings(const InstrParValues& v) { StoreLatest(v, false); }

void Node::StoreLatest(const InstrParValues& v, bool readings) {
  const InstrPars pars = Type().Pars();
  // Checked before the lock: the frame must hold exactly one value per readable, or settable,
  // parameter of the type.
  const std::size_t expected = (readings ? ReadablePars(pars) : SettablePars(pars)).size();
  ASSERT_THROW(expected == v.size(),
               readings
                   ? L"Wrong assignment in QZ::Node::LatestReadings: size of new value is incorrect"
                   : L"Wrong assignment in QZ::Node::LatestSettings: size of new value is incorrect");
  RecordGuard guard(*pImpl_->lock_);
  InstrParValues values(pImpl_->values_);
  StoreFrame(pars, readings ? &InstrParPure::ParIsRead : &InstrParPure::ParIsSet, v, values);
  pImpl_->values_.swap(values);
  (readings ? pImpl_->hasReadings_ : pImpl_->hasSettings_) = true;
  if (readings) pImpl_->readingsTime_ = static_cast<long>(Now());
}

void Node::OpenProgramForm(DocServices& doc, int address) const { doc.OpenSettingsForm(address); }

}  // namespace PardeloStravon
