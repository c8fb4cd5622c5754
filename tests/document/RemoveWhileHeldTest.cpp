// Remove instrument while the line's thread holds the instrument past the
// pause's limit: the instrument stays, the user is told in their language,
// and the held exchange stores its outcome into a node that still exists.
// Once the line lets go, the removal goes through.
#include <gtest/gtest.h>

#include <atomic>

#include "document/NetworkEdits.h"
#include "foundation/catalogue/Dictionary.h"
#include "foundation/catalogue/Tokens.h"
#include "foundation/core/TextConv.h"
#include "network/nodes/InstrNet.h"
#include "network/schedule/ExchangeHook.h"
#include "tests/support/Gate.h"
#include "tests/support/RunningDocument.h"

using namespace PardeloStravon;
using namespace DocumentTest;
using TestSupport::Gate;

namespace {

class RemoveWhileHeld : public RunningDocument, public testing::WithParamInterface<std::size_t> {
 public:
  ~RemoveWhileHeld() override {
    gate_.Open();
    content_.reset();
    // The language is the process's: the next test starts in English.
    SetCurrentLanguage(0);
    SetAfterExchangeHook(nullptr);
  }

  Gate gate_;
  std::atomic<bool> holding_{false};
  std::atomic<bool> armed_{false};
};

TEST_P(RemoveWhileHeld, IsRefusedWithTheUsersTextAndKeepsTheNodeUntilTheLineLetsGo) {
  // The pause's limit at 2 s instead of the user's 60: the hold outlasts it
  // either way, and the test need not wait a minute.
  ThreadTimings timings = FastThreadTimings();
  timings.closeWaitLimit = 2;
  MakeNetwork(timings);
  AddInstrument(1, L"TC100");
  AddInstrument(2, L"TC100");
  SetAfterExchangeHook([this](int address) {
    if (address != 2 || !armed_) return;
    holding_ = true;
    gate_.Wait(std::chrono::seconds(30));
  });
  Std().SetLanguage(GetParam());
  Std().StartThreads();
  ASSERT_TRUE(RunGuiUntil([this] { return Count(2, dsRgOk) > 0; })) << ToUtf8(errors_.Text());

  armed_ = true;
  ASSERT_TRUE(RunGuiUntil([this] { return holding_.load(); }));
  EXPECT_FALSE(RemoveInstrument(Std(), 2));
  EXPECT_TRUE(Net().Network().IsPresent(2));
  ASSERT_EQ(shell_.messages_.size(), 1u);
  EXPECT_EQ(shell_.messages_[0], DictText(CTW_Remove_Line_Busy));
  EXPECT_NE(shell_.messages_[0].find(GetParam() == 0 ? L"not removed" : L"non è stato rimosso"),
            std::wstring::npos)
      << ToUtf8(shell_.messages_[0]);
  EXPECT_EQ(Count(2, dsRemoveInstr), 0);

  // The held exchange ends and is announced: its node was kept for it.
  armed_ = false;
  const std::size_t mark = signals_.size();
  gate_.Open();
  ASSERT_TRUE(RunGuiUntil([&] { return Count(2, dsRgOk, mark) + Count(2, dsRxOk, mark) > 0; }));
  EXPECT_TRUE(RemoveInstrument(Std(), 2));
  EXPECT_FALSE(Net().Network().IsPresent(2));
  EXPECT_EQ(Count(2, dsRemoveInstr), 1);
  EXPECT_EQ(shell_.messages_.size(), 1u);
  EXPECT_EQ(errors_.Count(L"Error in"), 0) << ToUtf8(errors_.Text());
}

// English and Italian, each with a text of its own.
INSTANTIATE_TEST_SUITE_P(Languages, RemoveWhileHeld, testing::Values(0u, 1u));

}  // namespace
