// Repeated records in the log files: counted while their run lasts, the
// count written once with the first and last time it counts, nothing lost
// at the close.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/core/Clock.h"
#include "foundation/core/LogChannel.h"
#include "foundation/core/LogFiles.h"
#include "foundation/core/RepeatCollapse.h"
#include "foundation/core/TextConv.h"
#include "foundation/core/TimeStamp.h"
#include "tests/support/TempDir.h"

using namespace PardeloStravon;

namespace {

// Every step gives seconds after this base, so expected lines use S and W with the same offsets.
constexpr std::time_t T0 = 1178040000;

// The time stamp `k` seconds after T0, as the files hold it.
std::string S(long k) { return NarrowTimeStampAt(T0 + k); }
// Wide form of S, for the text handed to the channels.
std::wstring W(long k) { return ToWide(S(k)); }

// The failure as it follows a stamp in a file, leading blank included; Outage is the same text as
// quoted in a count line, without the blank.
const std::string Failure = " Impossible to open serial port.";
// The count line of `n` repeats of the text, the first at `first` and the
// last at `last` seconds after T0, written at `at`.
std::string Count(long at, const std::string& text, long n, long first, long last) {
  // Example: Count(60, Outage, 5, 10, 50) is the stamp at 60, the quoted text, "repeated 5 times
  // from", the stamp at 10, "to" and the stamp at 50.
  const std::string head = S(at) + " \"" + text + "\" repeated " + std::to_string(n);
  // A single repeat names one time, " time at " and its stamp, instead of a range.
  if (n == 1) return head + " time at " + S(first) + "\n";
  return head + " times from " + S(first) + " to " + S(last) + "\n";
}
const std::string Outage = "Impossible to open serial port.";

// tick and works carry no text: the loop turns them into the minute's Tick and into
// EndRepeatedRuns.
enum Log { error, activity, tick, works };

struct Step {
  Log log;
  long at;  // seconds after T0
  std::wstring text;
};

// One scenario and the exact bytes of both files after LogFiles closes at closeAt; an empty string
// means the file stays empty.
struct Case {
  const char* name;
  std::vector<Step> steps;
  long closeAt;
  std::string errorFile;
  std::string activityFile;
};

// An error record as the serial layer writes it: stamped, ending its line.
Step E(long at, const std::wstring& text = L" Impossible to open serial port.") {
  // A whole line with its own stamp, so equal records differ only in that stamp.
  return {error, at, W(at) + text + L"\n"};
}
// An activity record: a line break first, then the stamped text.
Step A(long at, const std::wstring& text) { return {activity, at, L"\n" + W(at) + L" " + text}; }
// Tick and Works carry no text; their time only sets the clock before the call.
Step Tick(long at) { return {tick, at, L""}; }
// A good exchange: the line works again.
Step Works(long at) { return {works, at, L""}; }

// An equal record after the first is counted, not written. The count line goes out, stamped with
// that moment, when a different record comes, a tick finds the minute over, the line works again,
// or the files close. In the third row the records at 10 to 50 make 5 repeats, written by the tick
// at 60; the records at 60 to 110 count afresh as 6, written at 120.
TEST(LogRepeats, RecordSequences_WriteExactlyTheseLines) {
  // An activity record ends only when the next one's line break arrives, so the last activity text
  // in a file has no line end.
  const Case cases[] = {
      {"equal records inside the minute, then a different one",
       {E(0), E(1), E(2), E(3, L" Error in SerialThread(LPVOID pParam)")},
       3,
       S(0) + Failure + "\n" + Count(3, Outage, 2, 1, 2) + S(3) + " Error in SerialThread(LPVOID pParam)\n",
       ""},
      {"a different record between equal ones: every record written",
       {E(0), E(1, L" other"), E(2)},
       2,
       S(0) + Failure + "\n" + S(1) + " other\n" + S(2) + Failure + "\n",
       ""},
      {"the minute's end writes the count, with no further record; the next minute counts afresh",
       {E(0), E(10), E(20), E(30), E(40), E(50), Tick(59), Tick(60), E(60), E(70), E(80), E(90), E(100), E(110),
        Tick(119), Tick(120), Tick(300)},
       300,
       S(0) + Failure + "\n" + Count(60, Outage, 5, 10, 50) + Count(120, Outage, 6, 60, 110),
       ""},
      {"across the minute without a tick: the next record writes the count first",
       {E(0), E(20), E(40), E(61)},
       61,
       S(0) + Failure + "\n" + Count(61, Outage, 2, 20, 40) + Count(61, Outage, 1, 61, 61),
       ""},
      {"an outage whose retries pause for half a minute stays one run",
       {E(0), E(5), E(10), E(15), E(42), E(47), E(52)},
       52,
       S(0) + Failure + "\n" + Count(52, Outage, 6, 5, 52),
       ""},
      {"on a machine kept busy the retries come at uneven gaps: still one run",
       {E(0), E(2), E(9), E(10), E(31), Tick(40)},
       40,
       S(0) + Failure + "\n" + Count(40, Outage, 4, 2, 31),
       ""},
      {"two outages with a working line between: two runs, each with its times",
       {E(0), E(5), E(10), Works(12), E(42), E(47)},
       47,
       S(0) + Failure + "\n" + Count(12, Outage, 2, 5, 10) + S(42) + Failure + "\n" + Count(47, Outage, 1, 47, 47),
       ""},
      {"the line working again writes the count at once: the outage's end shows",
       {E(0), E(2), E(4), Works(7), Tick(8)},
       30,
       S(0) + Failure + "\n" + Count(7, Outage, 2, 2, 4),
       ""},
      {"a silence longer than the lost-link time-out ends the run",
       {E(0), E(10), E(3611)},
       3611,
       S(0) + Failure + "\n" + Count(3611, Outage, 1, 10, 10) + S(3611) + Failure + "\n",
       ""},
      {"two logs interleaved collapse each on its own",
       {E(0), A(0, L"Opening"), E(1), A(1, L"Opening"), E(2), A(2, L"Closing"), E(3, L" other")},
       3,
       S(0) + Failure + "\n" + Count(3, Outage, 2, 1, 2) + S(3) + " other\n",
       S(0) + " Opening\n" + Count(2, "Opening", 1, 1, 1) + S(2) + " Closing"},
      {"activity records, each ended by the next one's line break",
       {A(0, L"Loading"), A(1, L"Loading"), A(2, L"Loading"), A(3, L"Other")},
       3,
       "",
       S(0) + " Loading\n" + Count(3, "Loading", 2, 1, 2) + S(3) + " Other"},
      {"a record held as a possible repeat goes out after a minute without its line end",
       {A(0, L"Loading"), A(1, L"Loading"), Tick(60), Tick(61)},
       61,
       "",
       S(0) + " Loading\n" + S(1) + " Loading"},
      {"records differing only in their time stamp, written in pieces",
       {{error, 0, W(0)}, {error, 0, L" Watch dog: stuck"}, {error, 0, L"\n"}, {error, 4, W(4)},
        {error, 4, L" Watch dog: stuck"}, {error, 4, L"\n"}},
       9,
       S(0) + " Watch dog: stuck\n" + Count(9, "Watch dog: stuck", 1, 4, 4),
       ""},
      {"a clock set back ends the minute: the count and the record are written",
       {E(0), E(1), E(-3600)},
       -3600,
       S(0) + Failure + "\n" + Count(-3600, Outage, 1, 1, 1) + S(-3600) + Failure + "\n",
       ""},
      {"blank lines before a repeat are dropped; the repeat is counted",
       {E(0), {error, 1, L"\n\n" + W(1) + L" Impossible to open serial port.\n"}, E(2, L" other")},
       2,
       S(0) + Failure + "\n" + Count(2, Outage, 1, 1, 1) + S(2) + " other\n",
       ""},
  };
  // Each case gets a new folder and a clock that starts at T0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestSupport::TempDir dir;
    TestClock clock(T0);
    {
      LogFiles files(dir.Wide());
      for (const Step& step : c.steps) {
        // The clock moves before every step, so the stamp in the text and the time the collapse
        // sees are both T0 + at.
        clock.Set(T0 + step.at);
        if (step.log == tick)
          files.Tick();
        else if (step.log == works)
          EndRepeatedRuns();
        else
          (step.log == error ? ErrorLog : ActivityLog) << step.text;
      }
      // The files close at this instant; a pending count is written with this stamp, as in the
      // piecewise row where the repeat at 4 is counted at 9.
      clock.Set(T0 + c.closeAt);
    }
    // Read after the LogFiles block, so counts written at close are included.
    EXPECT_EQ(TestSupport::ReadFileBytes(dir.File("QZ_Error_Log_W.txt")), c.errorFile);
    EXPECT_EQ(TestSupport::ReadFileBytes(dir.File("QZ_Activity_Log_W.txt")), c.activityFile);
  }
}

// The first failure can be read at once. The 59 repeats from 1 to 59 add nothing to the file until
// the tick at 60 writes their single count.
TEST(LogRepeats, TheFirstFailureIsInTheFileAtOnce_ItsRepeatsOnlyAsACountAtTheMinutesEnd) {
  TestSupport::TempDir dir;
  TestClock clock(T0);
  LogFiles files(dir.Wide());
  const std::string file = "QZ_Activity_Log_W.txt";
  const std::string first = S(0) + Failure + "\n";
  ActivityLog << (W(0) + L" Impossible to open serial port.\n");
  EXPECT_EQ(TestSupport::ReadFileBytes(dir.File(file)), first);
  for (long at = 1; at < 60; ++at) {
    clock.Set(T0 + at);
    ActivityLog << (W(at) + L" Impossible to open serial port.\n");
    // Ticks inside the minute write nothing.
    files.Tick();
  }
  EXPECT_EQ(TestSupport::ReadFileBytes(dir.File(file)), first);
  clock.Set(T0 + 60);
  files.Tick();
  EXPECT_EQ(TestSupport::ReadFileBytes(dir.File(file)), first + Count(60, Outage, 59, 1, 59));
}

TEST(LogRepeats, TheCloseWritesThePendingCountOfEachLog) {
  TestSupport::TempDir dir;
  TestClock clock(T0);
  {
    LogFiles files(dir.Wide());
    for (LogChannel* channel : {&ErrorLog, &ActivityLog, &SerCommLog}) {
      for (long at = 0; at < 3; ++at) {
        clock.Set(T0 + at);
        *channel << L" :0A0000 wanted by PC :0A0001 received by micro\n";
      }
    }
    // The files close at 5, so each log's pending count carries that stamp and covers the repeats
    // at 1 and 2.
    clock.Set(T0 + 5);
  }
  // Written without a stamp: the file gives the first its time.
  const std::string expected = S(0) + " :0A0000 wanted by PC :0A0001 received by micro\n" +
                               Count(5, ":0A0000 wanted by PC :0A0001 received by micro", 2, 1, 2);
  for (const char* name : {"QZ_Error_Log_W.txt", "QZ_Activity_Log_W.txt", "QZ_Ser_Comm_Log_W.txt"})
    EXPECT_EQ(TestSupport::ReadFileBytes(dir.File(name)), expected) << name;
}

// RepeatCollapse alone with a string sink: a line longer than the length it compares is written in
// full each time, never counted.
TEST(LogRepeats, LinesPastTheComparedLength_PassUncounted) {
  std::wstring written;
  RepeatCollapse collapse([&written](std::wstring_view text) { written += text; });
  const std::wstring longLine(5000, L'x');
  collapse.Put(longLine + L"\n", T0);
  collapse.Put(longLine + L"\n", T0 + 1);
  // A counted second line would give a count line at close; the expectation shows none.
  collapse.Close(T0 + 2);
  EXPECT_EQ(written, longLine + L"\n" + longLine + L"\n");
}

}  // namespace
