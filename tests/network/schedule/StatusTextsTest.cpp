/*
 * Checks the texts shown for instrument status: the link-state text in each catalogue language,
 * the exception for an unknown state, and the one-line summary of a node's shown parameters as
 * readings and settings arrive. The tests load the network test catalogue before each test and set
 * language 0 again after it.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "foundation/catalogue/Dictionary.h"
#include "foundation/catalogue/InstrTable.h"
#include "foundation/values/ValueText.h"
#include "network/schedule/StatusTexts.h"
#include "tests/support/TestCatalogue.h"

using namespace PardeloStravon;

namespace {

// Six states; the first test expects six different texts for them in each language.
const Node::InstrLink links[] = {Node::to_check, Node::not_yet,  Node::no_link,
                                 Node::yes_link, Node::int_link, Node::lost_link};

class StatusTextsTest : public ::testing::Test {
 protected:
  void SetUp() override { TestSupport::LoadNetworkTestCatalogue(); }
  // Restores language 0, so a test that switched language leaves none behind for the next.
  void TearDown() override { SetCurrentLanguage(0); }
};

// Shows the parameters at the given positions of the sparse type, labelled
// with the letter of their position.
Node SparseNodeShowing(std::initializer_list<std::size_t> shown) {
  // Labels every parameter with the letter of its position ('a' + i), hides them all, then shows
  // only the listed positions; an empty list leaves nothing shown.
  Node node(TestSupport::SparseFrameType);
  std::vector<InstrParOptSt> st = node.OptSt();
  for (std::size_t i = 0; i < st.size(); ++i) {
    st[i].stTextOpt_ = std::wstring(1, static_cast<wchar_t>(L'a' + i));
    st[i].stDefOpt_ = false;
  }
  for (std::size_t i : shown) st[i].stDefOpt_ = true;
  node.SetOptSt(st);
  return node;
}

// The frame's values with every value given as text.
InstrParValues FrameValues(const InstrPars& pars, const std::vector<std::wstring>& texts) {
  // Starts from the defaults and parses each text over its parameter's range; texts.at throws if
  // fewer texts than parameters are given.
  InstrParValues values = DefaultValues(pars);
  for (std::size_t i = 0; i < pars.size(); ++i)
    EXPECT_TRUE(TextToValue(*pars[i]->ParRange(), texts.at(i), values[i]));
  return values;
}

}  // namespace

TEST_F(StatusTextsTest, LinkText_IsTheCurrentLanguagesOwnTextForEveryState) {
  for (std::size_t language = 0; language < 2; ++language) {
    SetCurrentLanguage(language);
    std::set<std::wstring> texts;
    for (Node::InstrLink k : links) texts.insert(LinkText(k));
    EXPECT_EQ(texts.size(), 6u) << "language " << language;
  }
  SetCurrentLanguage(0);
  const std::wstring english = LinkText(Node::lost_link);
  SetCurrentLanguage(1);
  EXPECT_NE(LinkText(Node::lost_link), english);
}

TEST_F(StatusTextsTest, LinkTextOfAnUnknownState_Throws) {
  try {
    LinkText(static_cast<Node::InstrLink>(6));
    FAIL() << "no exception";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Invalid argument in LinkText(Node::InstrLink k)");
  }
}

TEST_F(StatusTextsTest, NodeStatusText_ShowsChosenValuesOnceTheirKindHasArrived) {
  // Positions: 0 read, 1 set, 2 read (bit), 3 set, 4 neither, 5 read and set.
  EXPECT_EQ(NodeStatusText(SparseNodeShowing({}), true), L"");

  Node node = SparseNodeShowing({0, 2, 4, 5});
  // Shown parameters with no value yet read "***", joined by " - ".
  EXPECT_EQ(NodeStatusText(node, true), L"a: *** - c: *** - e: *** - f: ***");

  const InstrPars all = node.Type().Pars();
  // Settable positions 1, 3 and 5 get 40, 7 and 55; of these only f is shown, so only f changes.
  node.LatestSettings(FrameValues(SettablePars(all), {L"40", L"7", L"55"}));
  EXPECT_EQ(NodeStatusText(node, true), L"a: *** - c: *** - e: *** - f: 55");

  // Readable positions 0, 2 and 5 get 21.5, 1 and 60; f now shows the reading 60 in place of the
  // setting 55, and e, neither read nor set, stays "***".
  node.LatestReadings(FrameValues(ReadablePars(all), {L"21.5", L"1", L"60"}));
  EXPECT_EQ(NodeStatusText(node, true), L"a: 21.5 - c: 1 - e: *** - f: 60");
}

// A duration reading reads as plain seconds or, in the duration form, as the
// settings form writes it (days, then h:mm:ss).
TEST_F(StatusTextsTest, NodeStatusText_WritesADurationReadingInTheFormAsked) {
  Node node(TestSupport::MoreRunsType);
  const InstrPars all = node.Type().Pars();
  std::vector<InstrParOptSt> st = node.OptSt();
  // all.size() means none was found, which ASSERT_LT rejects.
  std::size_t delay = all.size();
  for (std::size_t i = 0; i < all.size(); ++i) {
    st[i].stDefOpt_ = IsDelay3Range(*all[i]->ParRange()) && all[i]->ParIsRead();
    if (st[i].stDefOpt_) delay = i;
    st[i].stTextOpt_ = L"Ripening";
  }
  ASSERT_LT(delay, all.size());
  node.SetOptSt(st);
  const InstrPars readable = ReadablePars(all);
  InstrParValues values = DefaultValues(readable);
  // Indices among the readable parameters differ from those in all, so the chosen one is matched
  // by pointer.
  for (std::size_t k = 0; k < readable.size(); ++k)
    if (readable[k] == all[delay]) ASSERT_TRUE(TextToValue(*readable[k]->ParRange(), L"5263463", values[k]));
  node.LatestReadings(values);
  const struct {
    bool asDuration;
    const wchar_t* text;
  } cases[] = {{false, L"Ripening: 5263463"}, {true, L"Ripening: 60 22:04:23"}};
  for (const auto& c : cases) EXPECT_EQ(NodeStatusText(node, c.asDuration), c.text);
}
