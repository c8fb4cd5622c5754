/*
 * Reports a failed assertion in one of two ways: WriteAssertionRecord writes a time-stamped record
 * with the message, function, file and line to ErrorLog and flushes it, and ThrowAssertionFailure
 * throws AssertionFailure with the same stamp and message as narrow text.
 */
#include "foundation/core/Assert.h"

#include "foundation/core/LogChannel.h"
#include "foundation/core/TextConv.h"
#include "foundation/core/TimeStamp.h"

namespace PardeloStravon {

// A null function or file name is written as empty text.
void WriteAssertionRecord(const std::wstring& message, const char* function, const char* file,
                          int line) {
  // One insertion: another thread's record cannot land inside it.
  ErrorLog << L"\n" + TimeStamp() + L" - " + L"Assertion failed: " + message + L" - in function " +
                  ToWide(function ? function : "") + L" - file " + ToWide(file ? file : "") + L" - line " +
                  std::to_wstring(line) + L"\n";
  ErrorLog << std::flush;
}

void ThrowAssertionFailure(const std::wstring& message) {
  throw AssertionFailure(ToNarrow(TimeStamp() + L" - " + L"Assertion failed: " + message));
}

}  // namespace PardeloStravon
