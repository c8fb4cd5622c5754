// A switch of language, there and back, reaches the labels a document keeps
// for its instruments where they are still the tables' texts, and leaves
// the labels the user wrote as written.
#include <gtest/gtest.h>

#include "foundation/catalogue/Dictionary.h"
#include "network/nodes/InstrNet.h"
#include "network/nodes/Node.h"
#include "network/nodes/NodeLanguage.h"
#include "tests/support/CatalogueFixture.h"

namespace {

using namespace PardeloStravon;

// Builds the node while the given language is current, then sets language 0 again. The node's
// labels are therefore the tables' texts in that language, and the code after it runs with
// language 0.
Node BuiltIn(std::size_t language, const wchar_t* code) {
  SetCurrentLanguage(language);
  Node node(code);
  SetCurrentLanguage(0);
  return node;
}

TEST(NodeLanguage, TablesLabelsFollowASwitchThereAndBackWhileWrittenLabelsStay) {
  TestSupport::LoadShippedCatalogue();
  // Index 0 and index 1 are the two languages that the switch goes between, so the catalogue must
  // offer at least both.
  ASSERT_GE(DictLanguages().size(), 2u);
  const Node english = BuiltIn(0, L"TH200"), italian = BuiltIn(1, L"TH200");
  // If label 1 were the same in both builds, the checks below could pass even though no
  // translation took place.
  ASSERT_NE(english.OptSt()[1].stTextOpt_, italian.OptSt()[1].stTextOpt_) << "the tables do not translate";

  InstrNet net;
  Node node = english;
  auto st = node.OptSt();
  // Label 0 of the status list and of the frame list stands for text the user wrote. Every other
  // label stays a table text.
  st[0].stTextOpt_ = L"Probe by the door";
  node.SetOptSt(st);
  auto frm = node.OptFrm();
  frm[0].frmTextOpt_ = L"Door probe";
  node.SetOptFrm(frm);
  net.InsertNew(4, node);

  struct Step {
    std::size_t from, to;
    const Node& tables;
  };
  // The steps run in order: 0 to 1 is compared with the node built in language 1, then 1 to 0 with
  // the one built in language 0. The second step therefore also shows that the first step left the
  // tables' labels in a form that can switch back.
  for (const Step& step : {Step{0, 1, italian}, Step{1, 0, english}}) {
    SCOPED_TRACE(step.to);
    FollowLanguage(net, step.from, step.to);
    const Node& now = net.GetPresent(4);
    EXPECT_EQ(now.OptSt()[0].stTextOpt_, L"Probe by the door");
    EXPECT_EQ(now.OptFrm()[0].frmTextOpt_, L"Door probe");
    // From index 1 on, every status and frame label must equal that label in the target language's
    // tables.
    for (std::size_t i = 1; i < now.OptSt().size(); ++i) {
      EXPECT_EQ(now.OptSt()[i].stTextOpt_, step.tables.OptSt()[i].stTextOpt_) << i;
      EXPECT_EQ(now.OptFrm()[i].frmTextOpt_, step.tables.OptFrm()[i].frmTextOpt_) << i;
    }
    for (std::size_t i = 0; i < now.OptPlt().size(); ++i)
      EXPECT_EQ(now.OptPlt()[i].pltTextOpt_, step.tables.OptPlt()[i].pltTextOpt_) << i;
    ASSERT_EQ(now.OptFrmSub().size(), step.tables.OptFrmSub().size());
    for (std::size_t i = 0; i < now.OptFrmSub().size(); ++i)
      EXPECT_EQ(now.OptFrmSub()[i].frmTextOptSub_, step.tables.OptFrmSub()[i].frmTextOptSub_) << i;
    ASSERT_EQ(now.OptFrmGrp().size(), step.tables.OptFrmGrp().size());
    for (std::size_t i = 0; i < now.OptFrmGrp().size(); ++i)
      EXPECT_EQ(now.OptFrmGrp()[i].frmTextOptGrp_, step.tables.OptFrmGrp()[i].frmTextOptGrp_) << i;
  }
  // BuiltIn left language 0 current, and FollowLanguage must leave it that way.
  EXPECT_EQ(CurrentLanguage(), 0u);
}

}  // namespace
