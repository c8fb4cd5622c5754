#pragma once
// How a test binary reports skipped tests to the test runner. The runner
// counts a binary as skipped when its output holds the framework's skip
// mark, whatever its exit status; and the framework skips every test of a
// suite whose set-up failed, so a failed set-up would count as skipped. Skips
// are printed with another mark, and the binary's last line names them
// deliberate only when nothing failed.

// The line printed after a run whose skipped tests all skipped themselves.
// The runner's skip expression (tests/CMakeLists.txt) matches it.
#ifndef VANTOR_DELIBERATE_SKIPS
#error "VANTOR_DELIBERATE_SKIPS comes from the build"
#endif

namespace TestSupport {

// Replaces the framework's printer of results by one that marks skips
// differently; call after InitGoogleTest.
void ReportSkipsApart();

// After RUN_ALL_TESTS: prints the deliberate-skips line when the run
// passed and skipped tests.
void ReportDeliberateSkips(int runResult);

}  // namespace TestSupport
