/*
 * Changes how a test binary reports skips. The framework's default printer is wrapped in a
 * listener that passes every event on, except two. A skipped test's end is printed with its own
 * mark. When anything was skipped, the run summary is rebuilt without the framework's skip mark.
 * ReportSkipsApart swaps the wrapper in for the default printer. ReportDeliberateSkips adds the
 * build's line after the run.
 */
#include "tests/support/SkipReporting.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace TestSupport {
namespace {

// The framework's printer for everything but skipped tests, whose end and
// summary are printed here without its skip mark.
class SkipsApart : public testing::TestEventListener {
 public:
  // Takes ownership of the released printer; the unique_ptr deletes it with this listener.
  explicit SkipsApart(testing::TestEventListener* printer) : printer_(printer) {}

  void OnTestProgramStart(const testing::UnitTest& u) override { printer_->OnTestProgramStart(u); }
  void OnTestIterationStart(const testing::UnitTest& u, int i) override { printer_->OnTestIterationStart(u, i); }
  void OnEnvironmentsSetUpStart(const testing::UnitTest& u) override { printer_->OnEnvironmentsSetUpStart(u); }
  void OnEnvironmentsSetUpEnd(const testing::UnitTest& u) override { printer_->OnEnvironmentsSetUpEnd(u); }
  void OnTestSuiteStart(const testing::TestSuite& s) override { printer_->OnTestSuiteStart(s); }
  void OnTestStart(const testing::TestInfo& t) override { printer_->OnTestStart(t); }
  void OnTestPartResult(const testing::TestPartResult& r) override { printer_->OnTestPartResult(r); }
  void OnTestEnd(const testing::TestInfo& t) override {
    // Passed and failed tests keep the framework's own end line; only skipped ones get the line
    // below.
    if (!t.result()->Skipped()) return printer_->OnTestEnd(t);
    std::printf("[ skipped  ] %s.%s\n", t.test_suite_name(), t.name());
    std::fflush(stdout);
  }
  void OnTestSuiteEnd(const testing::TestSuite& s) override { printer_->OnTestSuiteEnd(s); }
  void OnEnvironmentsTearDownStart(const testing::UnitTest& u) override { printer_->OnEnvironmentsTearDownStart(u); }
  void OnEnvironmentsTearDownEnd(const testing::UnitTest& u) override { printer_->OnEnvironmentsTearDownEnd(u); }
  void OnTestIterationEnd(const testing::UnitTest& u, int i) override {
    // A run with no skips keeps the framework's summary as it is.
    if (u.skipped_test_count() == 0) return printer_->OnTestIterationEnd(u, i);
    std::printf("[==========] %d tests from %d test suites ran. (%lld ms total)\n", u.test_to_run_count(),
                u.test_suite_to_run_count(), static_cast<long long>(u.elapsed_time()));
    std::printf("[  PASSED  ] %d tests.\n[ skipped  ] %d tests.\n", u.successful_test_count(), u.skipped_test_count());
    for (int s = 0; s < u.total_test_suite_count(); ++s) {
      const testing::TestSuite& suite = *u.GetTestSuite(s);
      // A failure in a suite's set-up or tear-down is recorded in the suite's ad hoc result, not
      // in any test's result, so it is listed apart.
      if (suite.ad_hoc_test_result().Failed())
        std::printf("[  FAILED  ] %s: the suite's set-up or tear-down, its tests skipped\n", suite.name());
      for (int t = 0; t < suite.total_test_count(); ++t)
        if (suite.GetTestInfo(t)->result()->Failed())
          std::printf("[  FAILED  ] %s.%s\n", suite.name(), suite.GetTestInfo(t)->name());
    }
    // A failed global environment shows only in the unit test's ad hoc result.
    if (u.ad_hoc_test_result().Failed()) std::printf("[  FAILED  ] the global set-up or tear-down\n");
    std::fflush(stdout);
  }
  void OnTestProgramEnd(const testing::UnitTest& u) override { printer_->OnTestProgramEnd(u); }

 private:
  std::unique_ptr<testing::TestEventListener> printer_;
};

}  // namespace

void ReportSkipsApart() {
  testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
  // Release gives null when the default printer is already gone; then nothing is appended and the
  // listeners keep their current output.
  testing::TestEventListener* printer = listeners.Release(listeners.default_result_printer());
  if (printer != nullptr) listeners.Append(new SkipsApart(printer));
}

void ReportDeliberateSkips(int runResult) {
  // Prints only when the run returned 0 and something was skipped. For example, a result of 1 with
  // three skips prints nothing, so those skips are not named deliberate.
  if (runResult == 0 && testing::UnitTest::GetInstance()->skipped_test_count() > 0) {
    std::printf("%s\n", VANTOR_DELIBERATE_SKIPS);
    std::fflush(stdout);
  }
}

}  // namespace TestSupport
