/*
 * Carries the per-parameter labels of every node in a network from one dictionary language to
 * another. Two fresh nodes are built for each instrument type present: one while the old language
 * is current, one while the new one is. They serve as the tables' texts in each language. Each of
 * a node's five label vectors is then passed through Followed against those two references and
 * stored back whole through its setter. A label changes only where it still matches the old
 * language's text at the same index.
 */
#include "network/nodes/NodeLanguage.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "foundation/catalogue/Dictionary.h"
#include "foundation/catalogue/InstrTable.h"
#include "network/nodes/InstrNet.h"
#include "network/nodes/Node.h"

namespace PardeloStravon {
namespace {

// Each stored text equal to its entry in `before` takes the entry of `after`.
template <class Item>
std::vector<Item> Followed(std::vector<Item> stored, const std::vector<Item>& before, const std::vector<Item>& after,
                           std::wstring Item::*text) {
  // A reference of another length means the indices no longer line up, so nothing is replaced. A
  // stored vector of 12 entries against references of 10 comes back as it was.
  if (before.size() != stored.size() || after.size() != stored.size()) return stored;
  for (std::size_t i = 0; i < stored.size(); ++i)
    if (stored[i].*text == before[i].*text) stored[i].*text = after[i].*text;
  return stored;
}

}  // namespace

void FollowLanguage(InstrNet& net, std::size_t from, std::size_t to) {
  // The same language, or an index past the dictionary's languages, leaves every label untouched.
  if (from == to || to >= DictLanguages().size() || from >= DictLanguages().size()) return;
  // A node just built carries the tables' texts of the language current then.
  std::map<std::wstring, std::pair<Node, Node>> tables;
  {
    const CurrentLanguageScope keep;
    for (auto h = net.Begin(); !(h == net.End()); h = net.Next(h)) {
      const std::wstring code = h->second.Type().Code();
      // The pair of reference nodes is built once per type code, however many nodes of the network
      // share it.
      if (tables.count(code)) continue;
      // A node takes the tables' texts of the language current while it is built, so the language
      // is switched before each construction.
      SetCurrentLanguage(from);
      Node before(code);
      SetCurrentLanguage(to);
      Node after(code);
      tables.emplace(code, std::make_pair(before, after));
    }
  }

  for (auto h = net.Begin(); !(h == net.End()); h = net.Next(h)) {
    Node& node = h->second;
    // Every node's code was entered by the first loop over the same network, so at finds it.
    const auto& [before, after] = tables.at(node.Type().Code());
    node.SetOptSt(Followed(node.OptSt(), before.OptSt(), after.OptSt(), &InstrParOptSt::stTextOpt_));
    node.SetOptPlt(Followed(node.OptPlt(), before.OptPlt(), after.OptPlt(), &InstrParOptPlt::pltTextOpt_));
    node.SetOptFrm(Followed(node.OptFrm(), before.OptFrm(), after.OptFrm(), &InstrParOptFrm::frmTextOpt_));
    node.SetOptFrmSub(
        Followed(node.OptFrmSub(), before.OptFrmSub(), after.OptFrmSub(), &InstrParOptFrmSub::frmTextOptSub_));
    node.SetOptFrmGrp(
        Followed(node.OptFrmGrp(), before.OptFrmGrp(), after.OptFrmGrp(), &InstrParOptFrmGrp::frmTextOptGrp_));
  }
}

}  // namespace PardeloStravon
