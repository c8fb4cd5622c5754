/*
 * Tests SerializeNodeLegacy, which writes or reads the legacy byte piece of one node for a given
 * file version. A piece holds an optional status list and then the sixteen-field option block. The
 * status list is a count followed by a text and a shown flag for each readable parameter, and the
 * version decides whether the pad is among them. LegacyBytes builds the expected bytes field by
 * field, Store runs the writer into a LegacyArchive, and the load tests feed bytes back with the
 * apply flag true or false. Target gives non-default values to the fields no piece carries, and
 * box collects every message shown.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "foundation/catalogue/InstrTable.h"
#include "foundation/core/Clock.h"
#include "network/nodes/LegacyFormat.h"
#include "network/nodes/NodeLegacy.h"
#include "tests/support/LegacyBytes.h"
#include "tests/support/TestCatalogue.h"

using namespace PardeloStravon;
using namespace TestSupport;
using Platform::LegacyArchive;

namespace {

// The sixteen fields of the option block.
struct Block {
  // The fields are in the order BlockBytes writes them. xn, gn, vn and pn are due times kept in
  // the node's state, while the rest are options.
  std::wstring nm;
  bool act, xr;
  int xs, xn;
  bool gr;
  int gs, gn;
  bool vr;
  int vs, vn;
  bool pr;
  int ps, pn, lld;
  bool ola;
};

// Every period here is at least one second, so the floor the reader applies leaves them as stored.
const Block Stored = {L"Cold 1", false, true, 45, 1000, false, 600, 2000, true, 120, 3000, true,
                      86400, 4000, 1800, false};

// The order matters, because the reader takes the fields positionally: name, active flag, then a
// flag, a period and a due time for each of x, g, v and p, then the lost-link delay and the
// link-alarm flag.
LegacyBytes BlockBytes(const Block& k) {
  LegacyBytes b;
  b.Str(k.nm).Bool(k.act).Bool(k.xr).Int(k.xs).Int(k.xn).Bool(k.gr).Int(k.gs).Int(k.gn);
  b.Bool(k.vr).Int(k.vs).Int(k.vn).Bool(k.pr).Int(k.ps).Int(k.pn).Int(k.lld).Bool(k.ola);
  return b;
}

// The padded type: R1, R2, the pad P, R3 readable; S settable.
struct Label {
  std::wstring text;
  bool shown;
};
// Indexes 0, 1 and 3 are the readable labels, 2 is the pad and 4 is the settable one. No status
// list ever carries index 4.
const std::vector<Label> StoredLabels = {{L"T1", true}, {L"H1", false}, {L"PAD", true},
                                         {L"T3", true}, {L"S", false}};

// The count is 4 with the pad and 3 without it. For example, StatusList(false) writes 3 and then
// the text and flag of T1, H1 and T3.
LegacyBytes StatusList(bool withPad, const Label& pad = StoredLabels[2]) {
  LegacyBytes b;
  b.Int(withPad ? 4 : 3);
  for (std::size_t i = 0; i < 4; ++i) {
    if (i == 2 && !withPad) continue;
    const Label& label = i == 2 ? pad : StoredLabels[i];
    b.Str(label.text).Bool(label.shown);
  }
  return b;
}

struct NodeLegacyTest : ::testing::Test {
  std::vector<std::wstring> messages;
  // Each shown text is appended, so a test can require either no message or exactly one
  // InvalidQziFormatText.
  LegacyMessageBox box = [this](const std::wstring& t) { messages.push_back(t); };

  void SetUp() override { LoadNetworkTestCatalogue(); }

  // A node holding the stored values, as the writer sees it.
  Node Sample() {
    Node n(PaddedType);
    NodeOpt o = n.Opt();
    o.nm_ = Stored.nm;
    o.act_ = Stored.act;
    o.xr_ = Stored.xr;
    o.xs_ = Stored.xs;
    o.gr_ = Stored.gr;
    o.gs_ = Stored.gs;
    o.vr_ = Stored.vr;
    o.vs_ = Stored.vs;
    o.pr_ = Stored.pr;
    o.ps_ = Stored.ps;
    o.lostLinkDelay_ = Stored.lld;
    o.actOnLinkAlarm_ = Stored.ola;
    n.SetOpt(o);
    // Due times are state rather than options, so they go through UpdateState.
    n.UpdateState([](NodeSt& s) {
      s.xn_ = Stored.xn;
      s.gn_ = Stored.gn;
      s.vn_ = Stored.vn;
      s.pn_ = Stored.pn;
    });
    // All five labels are set, including the pad and the settable one, so only the writer's choice
    // of entries decides the bytes.
    for (std::size_t i = 0; i < StoredLabels.size(); ++i)
      n.OptSt()[i] = {StoredLabels[i].text, StoredLabels[i].shown};
    return n;
  }

  // A node whose every field differs from what the file holds, including
  // the fields no legacy piece carries.
  Node Target() {
    Node n(PaddedType);
    NodeOpt o = n.Opt();
    o.nm_ = L"before";
    o.cpyAdvFrm_ = 5;
    o.xt_ = false;
    o.gt_ = false;
    o.yr_ = false;
    o.ys_ = 77;
    o.yt_ = false;
    o.hr_ = false;
    o.hs_ = 88;
    o.ht_ = false;
    n.SetOpt(o);
    n.UpdateState([](NodeSt& s) {
      s.yn_ = 111;
      s.hn_ = 222;
      s.alarm_ = 3;
    });
    // Labels start as "old" and "old plot" with shown false, so any label the reader left alone
    // can be recognised.
    for (auto& e : n.OptSt()) e = {L"old", false};
    for (auto& e : n.OptPlt()) e = {L"old plot", false};
    return n;
  }

  // Writes with apply set to true. The result is empty when the version writes nothing.
  std::vector<std::uint8_t> Store(Node& n, int version) {
    LegacyArchive ar;
    SerializeNodeLegacy(n, ar, version, true, box);
    return ar.Bytes();
  }
};

// Checks the fields that Target set and that no version of the piece carries.
void ExpectUntouched(const Node& n) {
  EXPECT_EQ(n.Opt().cpyAdvFrm_, 5);
  EXPECT_FALSE(n.Opt().xt_ || n.Opt().gt_ || n.Opt().yr_ || n.Opt().yt_ || n.Opt().hr_ ||
               n.Opt().ht_);
  EXPECT_EQ(n.Opt().ys_, 77);
  EXPECT_EQ(n.Opt().hs_, 88);
  EXPECT_EQ(n.State().yn_, 111);
  EXPECT_EQ(n.State().hn_, 222);
  EXPECT_EQ(n.State().alarm_, 3);
}

void ExpectBlock(const Node& n, const Block& k) {
  const NodeOpt& o = n.Opt();
  const NodeSt s = n.State();
  EXPECT_EQ(o.nm_.get(), k.nm);
  EXPECT_EQ(o.act_, k.act);
  EXPECT_EQ(o.xr_, k.xr);
  EXPECT_EQ(o.xs_, k.xs);
  EXPECT_EQ(s.xn_, k.xn);
  EXPECT_EQ(o.gr_, k.gr);
  EXPECT_EQ(o.gs_, k.gs);
  EXPECT_EQ(s.gn_, k.gn);
  EXPECT_EQ(o.vr_, k.vr);
  EXPECT_EQ(o.vs_, k.vs);
  EXPECT_EQ(s.vn_, k.vn);
  EXPECT_EQ(o.pr_, k.pr);
  EXPECT_EQ(o.ps_, k.ps);
  EXPECT_EQ(s.pn_, k.pn);
  EXPECT_EQ(o.lostLinkDelay_, k.lld);
  EXPECT_EQ(o.actOnLinkAlarm_, k.ola);
}

// The pad's own label is not written: version 25 cannot carry it back.
TEST_F(NodeLegacyTest, Version22Piece_IsEveryReadableLabelThenTheOptionBlock) {
  Node n = Sample();
  // PaddedType's parameter 2 is the pad. Version 22 writes the type's own text and shown flag for
  // it rather than the node's "PAD", which is why the expected list is built from ParSt and
  // ParIsDSt.
  const InstrParPure& pad = *n.Type().Pars()[2];
  ASSERT_TRUE(pad.ParIsPad());
  LegacyBytes expected;
  expected.Append(StatusList(true, {pad.ParSt(), pad.ParIsDSt()})).Append(BlockBytes(Stored));
  EXPECT_EQ(Store(n, 22), expected.b);
  EXPECT_TRUE(messages.empty());
}

// The count is 3: the readable labels without the pad, followed by the block.
TEST_F(NodeLegacyTest, Version25Piece_LeavesOutThePadParameter) {
  Node n = Sample();
  LegacyBytes expected;
  expected.Append(StatusList(false)).Append(BlockBytes(Stored));
  EXPECT_EQ(Store(n, 25), expected.b);
  EXPECT_TRUE(messages.empty());
}

TEST_F(NodeLegacyTest, OtherVersions_WriteNothing_OnlyUnknownOnesShowTheMessage) {
  Node n = Sample();
  // Versions 23 and 24 write an empty piece without a message. Versions 14, 15, 18, 21 and 26 also
  // write nothing, but each shows the invalid-format message exactly once.
  for (int v : {23, 24}) EXPECT_TRUE(Store(n, v).empty()) << v;
  EXPECT_TRUE(messages.empty());
  for (int v : {14, 15, 18, 21, 26}) {
    messages.clear();
    EXPECT_TRUE(Store(n, v).empty()) << v;
    EXPECT_EQ(messages, std::vector<std::wstring>{InvalidQziFormatText}) << v;
  }
}

// What a piece of each version holds and how it is read.
struct VersionCase {
  // hasStatus tells whether the piece opens with a status list, and withPad whether that list
  // includes the pad entry.
  int version;
  bool hasStatus;
  bool withPad;
};

class LegacyLoad : public NodeLegacyTest, public ::testing::WithParamInterface<VersionCase> {
 protected:
  // Versions 23 and 24 have an empty piece. For every other version the block always follows the
  // optional list.
  std::vector<std::uint8_t> PieceBytes() const {
    const VersionCase& c = GetParam();
    LegacyBytes b;
    if (c.version == 23 || c.version == 24) return b.b;
    if (c.hasStatus) b.Append(StatusList(c.withPad));
    return b.Append(BlockBytes(Stored)).b;
  }
};

TEST_P(LegacyLoad, WithApply_TakesWhatTheVersionCarriesAndNothingElse) {
  const VersionCase& c = GetParam();
  Node n = Target();
  LegacyArchive ar(PieceBytes());
  SerializeNodeLegacy(n, ar, c.version, true, box);
  // Nothing left over shows the reader took exactly the piece's bytes.
  EXPECT_EQ(ar.Remaining(), 0u);
  EXPECT_TRUE(messages.empty());
  ExpectUntouched(n);
  if (c.version == 23 || c.version == 24) {
    EXPECT_EQ(n.Opt().nm_.get(), L"before");
    EXPECT_EQ(n.OptSt()[0].stTextOpt_, L"old");
    return;
  }
  ExpectBlock(n, Stored);
  for (std::size_t i = 0; i < 4; ++i) {
    // A label is read only when the version has a status list, and the pad at index 2 only when
    // that list includes it. Otherwise the label keeps Target's "old" and false.
    const bool read = c.hasStatus && (c.withPad || i != 2);
    EXPECT_EQ(n.OptSt()[i].stTextOpt_, read ? StoredLabels[i].text : L"old") << i;
    EXPECT_EQ(n.OptSt()[i].stDefOpt_, read ? StoredLabels[i].shown : false) << i;
  }
  EXPECT_EQ(n.OptSt()[4].stTextOpt_, L"old");  // not readable: never listed
  // The plot takes the status labels and choices, read or not.
  for (std::size_t i = 0; i < n.OptPlt().size(); ++i) {
    EXPECT_EQ(n.OptPlt()[i].pltTextOpt_, n.OptSt()[i].stTextOpt_);
    EXPECT_EQ(n.OptPlt()[i].pltDefOpt_, n.OptSt()[i].stDefOpt_);
  }
}

TEST_P(LegacyLoad, WithoutApply_ReadsThePieceAndChangesNothing) {
  const VersionCase& c = GetParam();
  Node n = Target();
  const Node before(n);
  LegacyArchive ar(PieceBytes());
  // With apply false the whole piece is still consumed, but nothing is stored in the node.
  SerializeNodeLegacy(n, ar, c.version, false, box);
  EXPECT_EQ(ar.Remaining(), 0u);
  EXPECT_EQ(n.Opt().nm_.get(), before.Opt().nm_.get());
  EXPECT_EQ(n.Opt().xs_, before.Opt().xs_);
  EXPECT_EQ(n.State().xn_, before.State().xn_);
  ExpectUntouched(n);
  for (std::size_t i = 0; i < n.OptSt().size(); ++i) {
    EXPECT_EQ(n.OptSt()[i].stTextOpt_, L"old");
    EXPECT_EQ(n.OptPlt()[i].pltTextOpt_, L"old plot");
  }
}

// The layout by version: 15 to 17 hold the block only, 18 a list without the pad, 19 to 22 a list
// with it, 23 and 24 nothing, and 25 and 26 a list without the pad.
INSTANTIATE_TEST_SUITE_P(EveryVersion, LegacyLoad,
                         ::testing::Values(VersionCase{15, false, false},
                                           VersionCase{16, false, false},
                                           VersionCase{17, false, false},
                                           VersionCase{18, true, false},
                                           VersionCase{19, true, true},
                                           VersionCase{20, true, true},
                                           VersionCase{21, true, true},
                                           VersionCase{22, true, true},
                                           VersionCase{23, false, false},
                                           VersionCase{24, false, false},
                                           VersionCase{25, true, false},
                                           VersionCase{26, true, false}),
                         [](const auto& info) { return "v" + std::to_string(info.param.version); });

TEST_F(NodeLegacyTest, VersionBelow15_ShowsTheMessageAndReadsNothing) {
  Node n = Target();
  LegacyArchive ar(BlockBytes(Stored).b);
  SerializeNodeLegacy(n, ar, 14, true, box);
  EXPECT_EQ(messages, std::vector<std::wstring>{InvalidQziFormatText});
  // For version 14 the archive is not read at all, so the block's bytes stay unconsumed.
  EXPECT_EQ(ar.Position(), 0u);
  EXPECT_EQ(n.Opt().nm_.get(), L"before");
}

TEST_F(NodeLegacyTest, StatusListThatDoesNotFitTheType_FailsTheLoadAndChangesNothing) {
  // Version 18 leaves the pad out (3 entries); 20 lists it (4 entries).
  struct Case {
    int version;
    bool withPad;
  };
  // Each case gives a list with the wrong count for its version: version 18 gets 4 entries and
  // version 20 gets 3. The load throws, shows the message once, and the node keeps both its name
  // and its first label.
  for (const Case c : {Case{18, true}, Case{20, false}}) {
    messages.clear();
    Node n = Target();
    LegacyBytes b;
    b.Append(StatusList(c.withPad)).Append(BlockBytes(Stored));
    LegacyArchive ar(b.b);
    EXPECT_THROW(SerializeNodeLegacy(n, ar, c.version, true, box), LegacyFormatError)
        << c.version;
    EXPECT_EQ(messages, std::vector<std::wstring>{InvalidQziFormatText});
    EXPECT_EQ(n.Opt().nm_.get(), L"before");
    EXPECT_EQ(n.OptSt()[0].stTextOpt_, L"old");
  }
}

// Version 17 is used because its piece is the block alone. Periods of 0 and -3 become 1, while the
// lost-link delay of 0 stays 0.
TEST_F(NodeLegacyTest, ShortPeriodsInAPiece_AreRaisedToOneSecond) {
  Block k = Stored;
  k.xs = 0;
  k.gs = -3;
  k.lld = 0;
  Node n = Target();
  LegacyArchive ar(BlockBytes(k).b);
  SerializeNodeLegacy(n, ar, 17, true, box);
  EXPECT_EQ(n.Opt().xs_, 1);
  EXPECT_EQ(n.Opt().gs_, 1);
  EXPECT_EQ(n.Opt().lostLinkDelay_, 0);
}

TEST_F(NodeLegacyTest, WrittenPieces_ReadBackIntoANodeOfTheSameType) {
  // Only versions 22 and 25 write a piece, so these two are the ones that can round-trip.
  for (int v : {22, 25}) {
    Node source = Sample();
    Node n = Target();
    LegacyArchive ar(Store(source, v));
    SerializeNodeLegacy(n, ar, v, true, box);
    EXPECT_EQ(ar.Remaining(), 0u);
    ExpectBlock(n, Stored);
  }
  EXPECT_TRUE(messages.empty());
}

}  // namespace

// The archive alone cannot tell a clock that stood ahead from a due time a
// user typed days ahead: both load as saved (the document's load looks at
// its file's time).
TEST_F(NodeLegacyTest, DueTimesFarAhead_LoadAsSaved) {
  const int now = 1000000;
  TestClock clock(now);
  Block ahead = Stored;
  ahead.xn = now + 3 * 86400 + 7;  // period 45: far beyond it
  ahead.gn = now + 500;            // period 600: within it
  ahead.pn = now + 3 * 86400 + 7;  // period 86400: beyond it
  Node n = Target();
  LegacyArchive ar(LegacyBytes().Append(StatusList(true)).Append(BlockBytes(ahead)).b);
  SerializeNodeLegacy(n, ar, 22, true, box);
  // All three due times come back unchanged, whether they lie within their period or beyond it.
  const NodeSt st = n.State();
  EXPECT_EQ(st.xn_, ahead.xn);
  EXPECT_EQ(st.gn_, ahead.gn);
  EXPECT_EQ(st.pn_, ahead.pn);
}
