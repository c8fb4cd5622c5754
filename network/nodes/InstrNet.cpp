/*
 * Holds the instruments of a network as an ordered map from address to Node, under one record lock
 * that every stored node is given to share. Each lookup and each change to the set of nodes takes
 * that lock. Iteration uses handles carrying an entry and its address, and Next finds the
 * following entry by address under the lock. Free functions build neighbour addresses and option
 * copying on these handles.
 */
#include "network/nodes/InstrNet.h"

#include <stdexcept>

#include "foundation/catalogue/InstrTable.h"

namespace PardeloStravon {

InstrNet::InstrNet() : lock_(NewRecordLock()) {}

InstrNet::~InstrNet() = default;

// Every look into the map takes the lock that its changes take: an
// instrument added while a worker thread walks the network (a pause that
// ran out) never meets a map half changed.
bool InstrNet::IsPresent(int address) const {
  // InsertNew calls this while holding the same guard, so the record lock must allow being taken
  // again by its holder.
  RecordGuard guard(*lock_);
  return mapImpl_.count(address) != 0;
}

void InstrNet::InsertNew(int address, const Node& node) {
  if (address == 0) throw std::invalid_argument("Null address in MAP::InsertNew");
  // The watchdog walks the network under this lock while the GUI thread
  // edits it; the set of nodes changes only under it.
  RecordGuard guard(*lock_);
  if (IsPresent(address)) throw std::invalid_argument("Already present address in MAP::InsertNew");
  // The node is copied into the map and then made to use the network's lock.
  Node& stored = mapImpl_.emplace(address, node).first->second;
  stored.ShareLock(lock_);
}

Node& InstrNet::InsertNew(int address, const std::wstring& code) {
  // Built in a map entry of its own outside the lock, then spliced in.
  Map built;
  // The node is built from its code before the lock is taken; its map entry is then moved in by
  // extract and insert.
  built.try_emplace(address, code);
  if (address == 0) throw std::invalid_argument("Null address in MAP::InsertNew");
  RecordGuard guard(*lock_);
  if (IsPresent(address)) throw std::invalid_argument("Already present address in MAP::InsertNew");
  Node& stored = mapImpl_.insert(built.extract(address)).position->second;
  stored.ShareLock(lock_);
  return stored;
}

void InstrNet::ErasePresent(int address) {
  if (!EraseIfPresent(address))
    throw std::invalid_argument("Not present address in MAP::ErasePresent");
}

bool InstrNet::EraseIfPresent(int address) {
  RecordGuard guard(*lock_);
  return mapImpl_.erase(address) != 0;
}

Node& InstrNet::GetPresent(int address) {
  RecordGuard guard(*lock_);
  const auto it = mapImpl_.find(address);
  if (it == mapImpl_.end()) throw std::invalid_argument("Not present address in MAP::GetPresent");
  return it->second;
}

const Node& InstrNet::GetPresent(int address) const {
  return const_cast<InstrNet&>(*this).GetPresent(address);
}

unsigned InstrNet::Size() const {
  RecordGuard guard(*lock_);
  return static_cast<unsigned>(mapImpl_.size());
}

int InstrNet::CountActive() const {
  RecordGuard guard(*lock_);
  int n = 0;
  for (const auto& entry : mapImpl_) n += entry.second.Opt().act_ ? 1 : 0;
  return n;
}

int InstrNet::ActiveRank(int address) const {
  RecordGuard guard(*lock_);
  const auto found = mapImpl_.find(address);
  // The rank is the 1-based position among active nodes in address order: with 3 and 8 active and
  // 5 not, 8 ranks 2 and 5 ranks 0.
  if (found == mapImpl_.end() || !found->second.Opt().act_) return 0;
  int rank = 1;
  for (auto it = mapImpl_.begin(); it != found; ++it) rank += it->second.Opt().act_ ? 1 : 0;
  return rank;
}

InstrNet::Handle InstrNet::Begin() {
  RecordGuard guard(*lock_);
  return mapImpl_.empty() ? Handle() : Handle(&*mapImpl_.begin());
}

InstrNet::ConstHandle InstrNet::Begin() const {
  RecordGuard guard(*lock_);
  return mapImpl_.empty() ? ConstHandle() : ConstHandle(&*mapImpl_.begin());
}

InstrNet::Handle InstrNet::End() { return Handle(); }
InstrNet::ConstHandle InstrNet::End() const { return ConstHandle(); }

template <class H, class M>
H InstrNet::NextIn(M& map, H h) {
  // Next of an empty handle restarts at the first entry.
  if (h.entry_ == nullptr) return map.empty() ? H() : H(&*map.begin());
  // A handle whose address was erased meanwhile ends the walk. upper_bound finds the successor by
  // address, so entries added since are met.
  if (map.count(h.address_) == 0) return H();
  const auto next = map.upper_bound(h.address_);
  return next == map.end() ? H() : H(&*next);
}

InstrNet::Handle InstrNet::Next(Handle h) {
  RecordGuard guard(*lock_);
  return NextIn<Handle>(mapImpl_, h);
}
InstrNet::ConstHandle InstrNet::Next(ConstHandle h) const {
  RecordGuard guard(*lock_);
  return NextIn<ConstHandle>(mapImpl_, h);
}

void InstrNet::ShareLock(const SharedRecordLock& lock) {
  // Each stored node takes the new lock too, so the nodes and the network stay on one lock.
  lock_ = lock;
  for (auto& entry : mapImpl_) entry.second.ShareLock(lock_);
}

void InstrNet::SwapNodes(InstrNet& other) {
  RecordGuard guard(*lock_);
  mapImpl_.swap(other.mapImpl_);
  // After the swap, each node shares the lock of the network now holding it.
  for (auto& entry : mapImpl_) entry.second.ShareLock(lock_);
  for (auto& entry : other.mapImpl_) entry.second.ShareLock(other.lock_);
}

InstrNet::ConstHandle GetPresent(const InstrNet& net, int address) {
  for (InstrNet::ConstHandle h = net.Begin(); h != net.End(); h = net.Next(h)) {
    if (h->first == address) return h;
  }
  throw std::invalid_argument("Not present address in QZ::GetPresent");
}

int FirstAddress(const InstrNet& net) {
  const InstrNet::ConstHandle h = net.Begin();
  return h == net.End() ? 0 : h->first;
}

int PrevAddress(const InstrNet& net, int address) {
  // With addresses 3, 5 and 8: 5 gives 3, the first address 3 gives itself, and an absent one
  // gives 8, the last.
  int prev = FirstAddress(net);
  for (InstrNet::ConstHandle h = net.Begin(); h != net.End(); h = net.Next(h)) {
    if (h->first == address) return prev;
    prev = h->first;
  }
  return prev;
}

int NextAddress(const InstrNet& net, int address) {
  // The last address gives itself; an absent one throws from GetPresent.
  const InstrNet::ConstHandle next = net.Next(GetPresent(net, address));
  return next == net.End() ? address : next->first;
}

// InsertNew never admits 0, so the walk finds no match and returns the last address, or 0 for an
// empty network.
int LastAddress(const InstrNet& net) { return PrevAddress(net, 0); }

void CopyAdvancedOptions(InstrNet& net, int address) {
  Node& node = net.GetPresent(address);
  NodeOpt opt(node.Opt());
  const int src = opt.cpyAdvFrm_;
  if (src == 0) return;
  // Options are copied only from a present source of the same type code, in five option groups.
  if (net.IsPresent(src) && net.GetPresent(src).Type().Code() == node.Type().Code()) {
    const Node& from = net.GetPresent(src);
    node.SetOptSt(from.OptSt());
    node.SetOptPlt(from.OptPlt());
    node.SetOptFrm(from.OptFrm());
    node.SetOptFrmSub(from.OptFrmSub());
    node.SetOptFrmGrp(from.OptFrmGrp());
    return;
  }
  opt.cpyAdvFrm_ = 0;
  node.SetOpt(opt);
}

void CopyAdvancedOptionsAll(InstrNet& net) {
  for (InstrNet::Handle h = net.Begin(); h != net.End(); h = net.Next(h))
    CopyAdvancedOptions(net, h->first);
}

}  // namespace PardeloStravon
