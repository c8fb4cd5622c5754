/*
 * Holds the program's one port object and the open and close steps every transaction runs. Open
 * paces retries; OpenPort gets a handle, applies the fixed settings and time-outs and drains one
 * stale character; ClosePort cancels and closes before reporting. A handle obtained during the
 * open is held by HandleOwner, so a failed step or a throwing sink closes it, and only a fully
 * configured handle reaches the caller. Reads are cut process-wide through one atomic flag.
 */
#include "network/serial/SerialPort.h"

#include <atomic>

#include "foundation/core/TextConv.h"
#include "network/serial/LineTimings.h"
#include "network/serial/PortOpenFailure.h"

namespace SerComm {

using PardeloStravon::ToWStr;

namespace {

// Both null and the platform's invalid value count as no handle: the port stores null when closed,
// while the platform returns its invalid value on failure.
bool Valid(PortHandle h) { return h != nullptr && h != Platform::InvalidSerialHandle; }

std::atomic<bool> readsCut{false};

// Closes the handle unless released, so that a sink that throws while the
// opening is reported cannot leave the device held for good.
class HandleOwner {
 public:
  explicit HandleOwner(PortHandle h) : h_(h) {}
  ~HandleOwner() {
    if (h_) Platform::CloseSerial(h_);
  }
  HandleOwner(const HandleOwner&) = delete;
  HandleOwner& operator=(const HandleOwner&) = delete;
  PortHandle Release() {
    PortHandle h = h_;
    h_ = nullptr;
    return h;
  }
  PortHandle Get() const { return h_; }

 private:
  PortHandle h_;
};

}  // namespace

void CutReads(bool cut) { readsCut = cut; }
bool ReadsCut() { return readsCut.load(); }

void WriteToSink(const SerialLogSink* sink, ActionType kind, const std::wstring& text) {
  if (sink) (*sink)(kind, text);
}

std::string CommSetSimple::SetPort(std::string name) {
  // A new name starts with no pending retry wait, since the failure belonged to another device;
  // setting the same name keeps the wait.
  if (name != port_) pace_.Forget();
  std::swap(port_, name);
  return name;
}

bool CommSetSimple::Open(const SerialLogSink* sink) {
  // The wait comes before Begin, so a failed try is timed from the moment it started and its own
  // duration counts toward the next wait.
  pace_.WaitForTurn(CurrentLineTimings().openRetryPause);
  pace_.Begin();
  handle_ = OpenPort(*this, sink);
  // OpenPort gives null on any failure, so only a fully configured handle clears the pacing.
  pace_.Tried(handle_ != nullptr);
  return handle_ != nullptr;
}

// The handle is taken out of the object before closing, so IsOpen is false afterwards even if the
// close fails.
void CommSetSimple::Close(const SerialLogSink* sink) { ClosePort(ExchangeHandle(nullptr), sink); }

bool CommSetSimple::Purge(const SerialLogSink* sink) {
  if (!Valid(handle_)) {
    WriteToSink(sink, atError, L" Handle purge run with an invalid handle: no action performed.\n");
    return true;
  }
  WriteToSink(sink, atProgress, L" Going to purge handle ... ");
  Platform::PurgeSerialInput(handle_);
  return true;
}

bool CommSetSimple::IsOpen() const { return Valid(handle_); }

PortHandle CommSetSimple::ExchangeHandle(PortHandle h) {
  std::swap(handle_, h);
  return h;
}

CommSetSimple& SerialPort() {
  static CommSetSimple port;
  return port;
}

PortHandle OpenPort(CommSetWithHandle& port, const SerialLogSink* sink) {
  if (port.IsOpen()) {
    WriteToSink(sink, atError,
                L" Trying to open an already open handle! Going to close it before proceeding.\n");
    port.Close(sink);
  }
  const PortHandle opened = Platform::OpenSerial(port.Port(), port.Access(), port.Share());
  if (opened == Platform::InvalidSerialHandle) {
    ReportPortOpenFailure(port.Port(), Platform::SerialLastError());
    WriteToSink(sink, atError,
                L" Impossible to get a valid communication handle during channell opening! "
                L"Trasmission aborted!\n");
    return nullptr;
  }
  HandleOwner owner(opened);
  const PortHandle h = owner.Get();
  WriteToSink(sink, atProgress,
              L" Obtained a valid communication handle during channell opening ... ");
  Platform::SerialState state;
  if (!Platform::GetSerialState(h, state)) {
    WriteToSink(sink, atError,
                L"Impossible to get the communication status after a valid handle has been get! "
                L"Trasmission aborted!\n");
    // Release hands the handle over to ClosePort, so the owner's destructor does not close it a
    // second time.
    ClosePort(owner.Release(), sink);
    return nullptr;
  }
  WriteToSink(sink, atProgress, L"communication status get ok ... ");
  state.baudRate = port.Baud();
  state.byteSize = port.ByteSize();
  state.parity = port.Parity();
  state.stopBits = port.StopBits();
  // Hardware and software flow control and the DTR and RTS lines are all turned off, whatever the
  // driver held before.
  state.ctsFlow = false;
  state.outX = false;
  state.inX = false;
  state.dtr = false;
  state.rts = false;
  if (!Platform::SetSerialState(h, state)) {
    WriteToSink(sink, atError,
                L"Impossible to set the communication status nr. 1! Trasmission aborted!\n");
    ClosePort(owner.Release(), sink);
    return nullptr;
  }
  WriteToSink(sink, atProgress, L"communication status set nr. 1 ok ... ");
  if (!Platform::SetSerialTimeouts(h, CurrentLineTimings().port)) {
    WriteToSink(sink, atError,
                L"Impossible to set the communication status nr. 2! Trasmission aborted!\n");
    ClosePort(owner.Release(), sink);
    return nullptr;
  }
  WriteToSink(sink, atProgress,
              L"communication status set nr. 2 ok. Communication opening completed "
              L"succesfully.\n");
  // A stale character waiting in the driver is thrown away; on a quiet line
  // this waits the full one-character read time-out, unless reads are cut:
  // an exchange purges the input before its request in any case.
  unsigned char scratch = 0;
  std::size_t got = 0;
  // The test makes a read cut during this wait end it early; the line is looked at every
  // CutLookMs, 20 ms.
  Platform::ReadSerial(h, &scratch, 1, got, [](const unsigned char*, std::size_t) { return ReadsCut(); },
                       CutLookMs);
  // Reached only after every step succeeded, so the next open failure is written to the log again.
  ForgetPortOpenFailure();
  return owner.Release();
}

bool ClosePort(PortHandle h, const SerialLogSink* sink) {
  if (!Valid(h)) {
    WriteToSink(sink, atError,
                L" Handle closure run with an invalid handle: no action performed.\n");
    return true;
  }
  // Released before anything is reported, so that a sink that throws cannot
  // leave the device held.
  const bool cancelled = Platform::CancelSerialIo(h);
  // Each error number is read straight after its own call, so the close cannot replace the
  // cancel's number.
  const int cancelError = Platform::SerialLastError();
  const bool closed = Platform::CloseSerial(h);
  const int closeError = Platform::SerialLastError();
  WriteToSink(sink, atProgress, L" Handle closure: going to cancel IO ... ");
  WriteToSink(
      sink, atProgress,
      cancelled ? L"cancel IO ok " : L"cancel IO ko with error nr " + ToWStr(cancelError) + L" ");
  WriteToSink(sink, atProgress, L"going to close handle ... ");
  WriteToSink(sink, atProgress,
              closed ? L"handle closure ok.\n"
                     : L"handle closure ko with error nr " + ToWStr(closeError) + L".\n");
  return true;
}

}  // namespace SerComm
