/*
 * Tests InstrNet, a map from node addresses to nodes, together with the free helpers around it.
 * They cover the two insertion forms and their exact failure texts, copy-on-insert, lookup and
 * erase of absent addresses, and counting and ranking of active nodes. They also cover walking by
 * handles (Next of End wraps to Begin, Next of an erased node gives End), the paging helpers that
 * stop at both ends, and the copying of advanced options from another node. The fixture reloads
 * the test catalogue before each test so that the type codes resolve.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/catalogue/InstrTable.h"
#include "network/nodes/InstrNet.h"
#include "tests/support/TestCatalogue.h"

using namespace PardeloStravon;
using namespace TestSupport;

namespace {

// Fails unless the call throws std::invalid_argument with exactly that text.
template <class F>
void ExpectInvalid(F f, const std::string& text) {
  // Any other exception type leaves this helper uncaught and fails the test; only
  // std::invalid_argument has its text compared.
  try {
    f();
    ADD_FAILURE() << "no exception, expected " << text;
  } catch (const std::invalid_argument& e) {
    EXPECT_EQ(e.what(), text);
  }
}

struct InstrNetTest : ::testing::Test {
  InstrNet net;

  void SetUp() override { LoadNetworkTestCatalogue(); }

  // Builds a node of the given type code and changes only its name, through EditOpt.
  Node Named(const std::wstring& code, const std::wstring& name) {
    Node n(code);
    n.EditOpt([&](NodeOpt& o) { o.nm_ = name; });
    return n;
  }
  // Addresses in walk order.
  std::vector<int> Walk() {
    std::vector<int> a;
    // h->first is the address; the walk stops at End and never takes the wrap from End back to
    // Begin.
    for (InstrNet::Handle h = net.Begin(); h != net.End(); h = net.Next(h)) a.push_back(h->first);
    return a;
  }
};

TEST_F(InstrNetTest, InsertNew_RefusesAddressZeroAndPresentAddresses) {
  // Address 0 is refused both on an empty network and, below, after a node exists.
  ExpectInvalid([&] { net.InsertNew(0, Node(OneRunType)); }, "Null address in MAP::InsertNew");
  net.InsertNew(5, Named(OneRunType, L"first"));
  ExpectInvalid([&] { net.InsertNew(0, Node(OneRunType)); }, "Null address in MAP::InsertNew");
  // The refused insert must leave the stored node untouched, still named "first" and still of
  // OneRunType.
  ExpectInvalid([&] { net.InsertNew(5, Named(PaddedType, L"second")); },
                "Already present address in MAP::InsertNew");
  EXPECT_EQ(net.GetPresent(5).Opt().nm_.get(), L"first");
  EXPECT_EQ(net.GetPresent(5).Type().Code(), OneRunType);
  EXPECT_EQ(net.Size(), 1u);
}

// The form that builds the node in place refuses as the copying form does;
// an unknown type fails before the address is looked at, as building the
// node first did.
TEST_F(InstrNetTest, InsertNewOfAType_BuildsTheNodeInPlaceAndRefusesAsTheCopyingForm) {
  // With an unknown type, address 0 still gives InstrBadRef and not the null-address text, which
  // shows that the type is resolved before the address is checked.
  EXPECT_THROW(net.InsertNew(0, L"NO_SUCH_TYPE"), InstrBadRef);
  EXPECT_THROW(net.InsertNew(4, L"NO_SUCH_TYPE"), InstrBadRef);
  ExpectInvalid([&] { net.InsertNew(0, OneRunType); }, "Null address in MAP::InsertNew");
  // The returned reference is the stored node itself, so the name set through it shows up in
  // GetPresent.
  Node& stored = net.InsertNew(5, OneRunType);
  stored.EditOpt([&](NodeOpt& o) { o.nm_ = L"first"; });
  ExpectInvalid([&] { net.InsertNew(5, PaddedType); }, "Already present address in MAP::InsertNew");
  EXPECT_EQ(net.GetPresent(5).Opt().nm_.get(), L"first");
  EXPECT_EQ(net.GetPresent(5).Type().Code(), OneRunType);
  // The node built in place carries as many label entries as a node built from the same type code.
  EXPECT_EQ(net.GetPresent(5).OptSt().size(), Node(OneRunType).OptSt().size());
  EXPECT_EQ(net.Size(), 1u);
}

TEST_F(InstrNetTest, InsertNew_StoresACopy) {
  Node n = Named(OneRunType, L"kept");
  net.InsertNew(3, n);
  // Changing the local node after the insert must not reach the copy held by the map.
  n.EditOpt([&](NodeOpt& o) { o.nm_ = L"changed later"; });
  EXPECT_EQ(net.GetPresent(3).Opt().nm_.get(), L"kept");
}

TEST_F(InstrNetTest, AbsentAddresses_FailWithTheirOperation) {
  net.InsertNew(2, Node(OneRunType));
  ExpectInvalid([&] { net.GetPresent(9); }, "Not present address in MAP::GetPresent");
  ExpectInvalid([&] { net.ErasePresent(9); }, "Not present address in MAP::ErasePresent");
  // EraseIfPresent reports an absent address by returning false, where ErasePresent throws.
  EXPECT_FALSE(net.EraseIfPresent(9));
  EXPECT_TRUE(net.EraseIfPresent(2));
  EXPECT_FALSE(net.IsPresent(2));
  EXPECT_EQ(net.Size(), 0u);
}

TEST_F(InstrNetTest, CountActive_CountsNodesTakingPart_ActiveRankPlacesOneAmongThem) {
  net.InsertNew(1, Node(OneRunType));
  Node off(OneRunType);
  off.EditOpt([&](NodeOpt& o) { o.act_ = false; });
  net.InsertNew(2, off);
  net.InsertNew(3, Node(PaddedType));
  EXPECT_EQ(net.Size(), 3u);
  // CountActive skips node 2, whose act_ is false; node 3 counts, so a PaddedType node is active
  // by default.
  EXPECT_EQ(net.CountActive(), 2);
  // address -> rank: the inactive one and an absent one have none.
  const std::pair<int, int> ranks[] = {{1, 1}, {2, 0}, {3, 2}, {4, 0}, {0, 0}};
  for (const auto& [address, rank] : ranks) EXPECT_EQ(net.ActiveRank(address), rank) << "address " << address;
}

TEST_F(InstrNetTest, Walk_GoesInAddressOrder_NextOfEndWrapsToBegin) {
  EXPECT_TRUE(net.Begin() == net.End());
  // On an empty network, Begin equals End and Next of End is End again.
  EXPECT_TRUE(net.Next(net.End()) == net.End());
  for (int a : {40, 7, 12}) net.InsertNew(a, Node(OneRunType));
  EXPECT_EQ(Walk(), (std::vector<int>{7, 12, 40}));
  // Once nodes exist, Next of End wraps round to the lowest address.
  EXPECT_TRUE(net.Next(net.End()) == net.Begin());
  InstrNet::Handle last = net.Next(net.Next(net.Begin()));
  EXPECT_EQ(last->first, 40);
  EXPECT_TRUE(net.Next(last) == net.End());
}

TEST_F(InstrNetTest, Next_OfAHandleWhoseNodeWasErased_IsEnd) {
  for (int a : {1, 2, 3}) net.InsertNew(a, Node(OneRunType));
  const InstrNet::Handle middle = net.Next(net.Begin());
  net.ErasePresent(2);
  // The handle to address 2 outlives its node; Next then gives End rather than moving on to
  // address 3.
  EXPECT_TRUE(net.Next(middle) == net.End());
}

TEST_F(InstrNetTest, Handles_ChangeNodesInPlace) {
  net.InsertNew(4, Node(OneRunType));
  net.Begin()->second.EditOpt([&](NodeOpt& o) { o.nm_ = L"via handle"; });
  EXPECT_EQ(net.GetPresent(4).Opt().nm_.get(), L"via handle");
}

TEST_F(InstrNetTest, Paging_StopsAtBothEnds) {
  for (int a : {3, 8, 20}) net.InsertNew(a, Node(OneRunType));
  EXPECT_EQ(FirstAddress(net), 3);
  EXPECT_EQ(LastAddress(net), 20);
  // PrevAddress of the first address stays on it, and for an absent address it gives the last one
  // (11 gives 20).
  EXPECT_EQ(PrevAddress(net, 3), 3);
  EXPECT_EQ(PrevAddress(net, 8), 3);
  EXPECT_EQ(PrevAddress(net, 20), 8);
  EXPECT_EQ(PrevAddress(net, 11), 20);  // absent: the last one
  EXPECT_EQ(NextAddress(net, 3), 8);
  // NextAddress of the last address stays on it, but an absent address throws, and with the QZ
  // text rather than the MAP text.
  EXPECT_EQ(NextAddress(net, 20), 20);
  EXPECT_EQ(GetPresent(net, 8)->first, 8);
  ExpectInvalid([&] { NextAddress(net, 11); }, "Not present address in QZ::GetPresent");
}

TEST_F(InstrNetTest, Paging_OfAnEmptyNetwork_GivesNoAddress) {
  // With no nodes, the first, last and previous helpers all give 0, while NextAddress still
  // throws.
  EXPECT_EQ(FirstAddress(net), 0);
  EXPECT_EQ(LastAddress(net), 0);
  EXPECT_EQ(PrevAddress(net, 5), 0);
  ExpectInvalid([&] { NextAddress(net, 5); }, "Not present address in QZ::GetPresent");
}

// Node 1 names the source in cpyAdvFrm_; node 2 is of the same type as node
// 1, node 3 of another type.
struct CopyCase {
  const char* what;
  // The value placed in node 1's cpyAdvFrm_.
  int source;
  // Whether node 1 should end up with node 2's labels and option groups.
  bool copied;
  // The cpyAdvFrm_ value expected after the copy: it is kept when it names node 2 or node 1
  // itself, and otherwise reset to 0.
  int cpyAdvFrmAfter;
};

class CopyAdvanced : public InstrNetTest, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(CopyAdvanced, CopiesFromASourceOfTheSameTypeOrForgetsTheSource) {
  const CopyCase& c = GetParam();
  Node target(OneRunType);
  // The target gets its own label, so that a copy and a non-copy can be told apart.
  target.EditOpt([&](NodeOpt& o) { o.cpyAdvFrm_ = c.source; });
  target.OptSt()[0].stTextOpt_ = L"own label";
  net.InsertNew(1, target);
  Node same(OneRunType);
  same.OptSt()[0].stTextOpt_ = L"source label";
  // Flipping the value makes it differ from the target's, whatever the type's default is.
  same.OptPlt()[1].pltDefOpt_ = !same.OptPlt()[1].pltDefOpt_;
  same.OptFrm()[2].frmFreeOpt_ = true;
  same.OptFrmSub()[0].frmTextOptSub_ = L"source heading";
  same.OptFrmGrp()[0].frmGrpNewCol_ = true;
  net.InsertNew(2, same);
  net.InsertNew(3, Node(PaddedType));

  // One source node differs from the target in five option groups (labels, plots, frames, frame
  // subs and frame groups), and each group is checked after the copy.
  CopyAdvancedOptions(net, 1);
  const Node& n = net.GetPresent(1);
  EXPECT_EQ(n.Opt().cpyAdvFrm_, c.cpyAdvFrmAfter);
  if (c.copied) {
    EXPECT_EQ(n.OptSt()[0].stTextOpt_, L"source label");
    EXPECT_EQ(n.OptPlt()[1].pltDefOpt_, same.OptPlt()[1].pltDefOpt_);
    EXPECT_TRUE(n.OptFrm()[2].frmFreeOpt_);
    EXPECT_EQ(n.OptFrmSub()[0].frmTextOptSub_, L"source heading");
    EXPECT_TRUE(n.OptFrmGrp()[0].frmGrpNewCol_);
  } else {
    EXPECT_EQ(n.OptSt()[0].stTextOpt_, L"own label");
    // frmFreeOpt_ was set only on the source, so it must still be false when nothing was copied.
    EXPECT_FALSE(n.OptFrm()[2].frmFreeOpt_);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, CopyAdvanced,
                         ::testing::Values(CopyCase{"none", 0, false, 0},
                                           CopyCase{"same type", 2, true, 2},
                                           CopyCase{"itself", 1, false, 1},
                                           CopyCase{"other type", 3, false, 0},
                                           CopyCase{"absent", 9, false, 0}),
                         [](const auto& info) {
                           // Parameterised test names allow only letters, digits and underscores,
                           // so the spaces in each case's description are replaced.
                           std::string n = info.param.what;
                           for (char& ch : n)
                             if (ch == ' ') ch = '_';
                           return n;
                         });

TEST_F(InstrNetTest, CopyAdvancedOptionsAll_AppliesEveryNode_AbsentAddressThrows) {
  Node a(OneRunType);
  a.EditOpt([&](NodeOpt& o) { o.cpyAdvFrm_ = 3; });  // another type: forgotten
  net.InsertNew(1, a);
  Node b(OneRunType);
  b.EditOpt([&](NodeOpt& o) { o.cpyAdvFrm_ = 7; });  // absent: forgotten
  net.InsertNew(2, b);
  net.InsertNew(3, Node(PaddedType));
  // Both invalid sources are reset, the one naming another type and the one naming an absent
  // address; node 3, which names none, is walked over as well.
  CopyAdvancedOptionsAll(net);
  EXPECT_EQ(net.GetPresent(1).Opt().cpyAdvFrm_, 0);
  EXPECT_EQ(net.GetPresent(2).Opt().cpyAdvFrm_, 0);
  // Copying for an absent target throws the map's lookup text.
  ExpectInvalid([&] { CopyAdvancedOptions(net, 4); }, "Not present address in MAP::GetPresent");
}

}  // namespace
