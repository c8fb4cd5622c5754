// Cases for the skip reporting's own check (skip-reporting.sh): not run as
// tests of their own, as one of them fails on purpose.
#include <gtest/gtest.h>

namespace {

struct SetUpFails : testing::Test {
  static void SetUpTestSuite() { ASSERT_TRUE(false) << "the suite's set-up failed"; }
};
TEST_F(SetUpFails, NeverRuns) { SUCCEED(); }

TEST(SkipsItself, WhereTheMachineCannotRunIt) { GTEST_SKIP() << "not on this machine"; }
TEST(SkipsItself, OthersStillRun) { SUCCEED(); }

}  // namespace
