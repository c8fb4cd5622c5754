#include "views/dialogs/EditNodeCopies.h"

#include <array>

#include "foundation/core/Clock.h"

namespace PardeloStravon {

EditNodeCopies EditNodeCopies::Of(const Node& node) {
  return {node.Opt(),     node.State(),  node.OptSt(),    node.OptPlt(),
          node.OptFrm(),  node.OptFrmSub(), node.OptFrmGrp()};
}

NoInit<long, 0> NodeSt::* const DueTimes[6] = {&NodeSt::xn_, &NodeSt::yn_, &NodeSt::gn_,
                                                &NodeSt::hn_, &NodeSt::pn_, &NodeSt::vn_};

namespace {

// The period of each due time, in the order of DueTimes.
std::array<long, 6> Periods(const NodeOpt& o) {
  return {static_cast<long>(o.xs_), static_cast<long>(o.ys_), static_cast<long>(o.gs_),
          static_cast<long>(o.hs_), static_cast<long>(o.ps_), static_cast<long>(o.vs_)};
}

}  // namespace

void WriteBack(Node& node, const EditNodeCopies& edited, const NodeSt& shown, bool allDueTimes) {
  const std::array<long, 6> before = Periods(node.Opt());
  const std::array<long, 6> after = Periods(edited.opt);
  node.SetOpt(edited.opt);
  const std::time_t now = Now();
  node.UpdateState([&](NodeSt& st) {
    for (std::size_t k = 0; k < 6; ++k) {
      const auto due = DueTimes[k];
      if (allDueTimes || static_cast<long>(edited.st.*due) != static_cast<long>(shown.*due)) {
        st.*due = edited.st.*due;
        continue;
      }
      // A shorter period holds from now on: the work does not wait out a
      // due time that the longer one put far ahead.
      const long period = after[k];
      if (period > 0 && period < before[k] && static_cast<long>(st.*due) > now + period)
        st.*due = static_cast<long>(now + period);
    }
  });
  node.SetOptSt(edited.vIPOSt);
  node.SetOptPlt(edited.vIPOPlt);
  node.SetOptFrm(edited.vIPOFrm);
  node.SetOptFrmSub(edited.vIPOFrmSub);
  node.SetOptFrmGrp(edited.vIPOFrmGrp);
}

}  // namespace PardeloStravon
