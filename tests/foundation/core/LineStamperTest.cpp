// Every line of a log file begins with its time stamp, whatever shape the
// writers gave their records: no two records share a line, none stands
// without its time, a blank after every stamp, no empty lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/core/LineStamper.h"
#include "foundation/core/TextConv.h"
#include "foundation/core/TimeStamp.h"

using namespace PardeloStravon;

namespace {

// Every piece time and flush time below is an offset from this base instant, so expected texts can
// be built from the same stamps.
constexpr std::time_t T0 = 1797051847;

// Builds the stamp for T0 + k with the same formatter the files use, so the expectations do not
// depend on the machine's zone or clock.
std::wstring W(long k) { return ToWide(NarrowTimeStampAt(T0 + k)); }

// One insertion as a writer makes it: the text handed to Put and the instant passed with it.
struct Piece {
  long at;  // seconds after T0
  std::wstring text;
};

// One scenario: the line state the file starts in, the insertions in order, the instant given to
// the final Flush, and the exact text the sink must receive.
struct Case {
  const char* name;
  bool lineOpen;  // the file ended inside a line
  std::vector<Piece> pieces;
  // Instant given to Flush; any text still held at the end takes this stamp, as in the held-digits
  // row where "42" inserted at 1 is stamped with W(3).
  long flushAt;
  std::wstring expected;
};

// Several rows show text that cannot be placed until the next piece comes: a lone stamp, digits
// that may begin a stamp, or a line end. In the digits row, "12" at 0 waits; " items" at 1 shows
// it began no stamp, so the line gets W(1).
TEST(LineStamps, PiecesAsTheWritersInsertThem_GiveOneStampedLinePerRecord) {
  // Trace of the dots row: the dots at 0, 1 and 2 make one line stamped W(0). Its line end is
  // written only when the stamped record at 3 arrives, so the output is W(0) " ...", a break, then
  // the line at 3.
  const Case cases[] = {
      {"a record left open, then one that brings its own stamp: two lines",
       false,
       {{0, L"\n" + W(0) + L" Opening document named: /x/plant.qzid"},
        {1, W(1) + L" Impossible to open serial port.\n"}},
       1,
       W(0) + L" Opening document named: /x/plant.qzid\n" + W(1) + L" Impossible to open serial port.\n"},
      {"records that begin with a line break after ended ones: no empty lines",
       false,
       {{0, W(0) + L" Impossible to open serial port.\n"},
        {1, L"\n" + W(1) + L" Saving document named: /x/pwcheck.qzid"},
        {2, L"\n" + W(2) + L" Application stop in TheApp::ExitInstance()\n"},
        {3, L"\n\n"}},
       3,
       W(0) + L" Impossible to open serial port.\n" + W(1) + L" Saving document named: /x/pwcheck.qzid\n" + W(2) +
           L" Application stop in TheApp::ExitInstance()\n"},
      {"a record without a stamp gets the time it came; its own leading blank is kept single",
       false,
       {{5, L"Error reading on serial port. Aborting ...\n"}, {6, L" Error reading on serial port. Aborting ...\n"}},
       6,
       W(5) + L" Error reading on serial port. Aborting ...\n" + W(6) + L" Error reading on serial port. Aborting ...\n"},
      {"a stamp, its text and its line end as three insertions: one line, one stamp",
       false,
       {{0, W(0)}, {0, L" going to terminate the locked serial thread!"}, {0, L"\n"}},
       0,
       W(0) + L" going to terminate the locked serial thread!\n"},
      {"text that continues an open line stays on it",
       false,
       {{0, L"\nLoading the dictionary ..."}, {1, L" ... dictionary loaded ok!"}, {2, L"\nTesting ..."}},
       2,
       W(0) + L" Loading the dictionary ... ... dictionary loaded ok!\n" + W(2) + L" Testing ..."},
      {"a number inserted digit by digit inside a line stays inside it",
       false,
       {{0, W(0) + L" - line "}, {0, L"1"}, {0, L"2"}, {0, L"7"}, {0, L"\n"}},
       0,
       W(0) + L" - line 127\n"},
      {"digits that begin a line but make no stamp: the line is stamped",
       false,
       {{0, L"12"}, {1, L" items\n"}},
       1,
       W(1) + L" 12 items\n"},
      {"digits held at the end are let out by the flush",
       false,
       {{0, W(0) + L" count\n"}, {1, L"42"}},
       3,
       W(0) + L" count\n" + W(3) + L" 42"},
      {"several lines in one insertion: each stamped",
       false,
       {{0, L"    /x/chkGroup.xml file not found\n    /x/chkRem.xml file not found\n"}},
       0,
       W(0) + L"    /x/chkGroup.xml file not found\n" + W(0) + L"    /x/chkRem.xml file not found\n"},
      {"silent replies as dots: stamped once, ended by the next record",
       false,
       {{0, L"."}, {1, L"."}, {2, L"."}, {3, W(3) + L" Impossible to open serial port.\n"}},
       3,
       W(0) + L" ...\n" + W(3) + L" Impossible to open serial port.\n"},
      {"a record written right after its stamp gets a blank between them",
       false,
       {{0, W(0) + L"Error in QziDocIHlp::PortableSerialize! what= cut in the document file /x/a.qzid\n"}},
       0,
       W(0) + L" Error in QziDocIHlp::PortableSerialize! what= cut in the document file /x/a.qzid\n"},
      {"a stamp inserted alone, its text after it without a blank: one blank between",
       false,
       {{0, W(0)}, {0, L"Error in RedrawThread(LPVOID pParam)"}, {0, L"\n"}, {1, W(1)}, {1, L" Watch dog: stuck\n"}},
       1,
       W(0) + L" Error in RedrawThread(LPVOID pParam)\n" + W(1) + L" Watch dog: stuck\n"},
      {"a file that ended inside a line: the first record starts a line of its own",
       true,
       {{0, W(0) + L" Application start in TheApp::InitInstance() /x/Vantor\n"}},
       0,
       L"\n" + W(0) + L" Application start in TheApp::InitInstance() /x/Vantor\n"},
  };
  // Each case gets its own stamper and its own output string, so no held text carries over between
  // cases.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::wstring written;
    // The sink appends each piece of output in order, so written is exactly what the stamper
    // emitted, with no file in between.
    LineStamper stamper([&written](std::wstring_view text) { written += text; });
    // Set before the first Put: with true the first record is preceded by a line break, as the
    // last row expects.
    stamper.SetLineOpen(c.lineOpen);
    for (const Piece& p : c.pieces) stamper.Put(p.text, T0 + p.at);
    // Without this call, text still held, such as the trailing "42" or the open line in the
    // continuation row, would be absent from written.
    stamper.Flush(T0 + c.flushAt);
    EXPECT_EQ(written, c.expected);
  }
}

}  // namespace
