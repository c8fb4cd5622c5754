/*
 * Turns the block transactions of MemoryTransactions into per-instrument calls: Receive sizes a
 * zeroed frame from the parameters, reads it block by block through ReadBlocks and decodes it with
 * FromVUC, while SendSettings encodes the values with ToVUC and hands the frame to WriteBlocks.
 * The overloads without attempts pass SerComm::ReadAttempts.
 */
#include "network/serial/InstrumentOperations.h"

#include "foundation/core/TextConv.h"
#include "foundation/core/TimeStamp.h"
#include "network/serial/MemoryTransactions.h"

namespace PardeloStravon {

using SerComm::WriteToSink;

namespace {

// The largest size CheckBlockSize in ReadBlocks and WriteBlocks accepts, so a frame needs the
// fewest blocks and stays furthest from the block-index limit.
constexpr int BlockSize = SerComm::MaxBlockSize;

void StartLine(const SerComm::SerialLogSink* sink, const wchar_t* text, int address) {
  // The leading newline sets each operation apart in the sink; the start line is always logged as
  // progress, whatever kind the result line gets.
  WriteToSink(sink, SerComm::atProgress, L"\n" + TimeStamp() + text + ToWStr(address) + L" ...\n");
}

// The kind lets readings report their result as a notice while settings, received or sent, report
// it as progress.
void ResultLine(const SerComm::SerialLogSink* sink, SerComm::ActionType kind, const wchar_t* text,
                int address, bool ok) {
  WriteToSink(sink, kind,
              TimeStamp() + text + ToWStr(address) + (ok ? L" completed ok\n" : L" failed ko\n"));
}

bool Receive(int address, const InstrPars& pars, InstrParValues& values,
             const SerComm::SerialLogSink* sink, SerComm::Command command, const wchar_t* start,
             const wchar_t* result, SerComm::ActionType resultKind, int attempts) {
  VUC frame(FrameLength(pars), 0);
  StartLine(sink, start, address);
  const bool ok = SerComm::ReadBlocks(address, frame, BlockSize, sink, command, attempts);
  ResultLine(sink, resultKind, result, address, ok);
  // On failure values is left untouched, so the caller keeps its earlier values rather than a
  // partly filled frame.
  if (ok) FromVUC(pars, values, frame);
  return ok;
}

}  // namespace

bool ReceiveReadings(int address, const InstrPars& pars, InstrParValues& values,
                     const SerComm::SerialLogSink* sink) {
  return ReceiveReadings(address, pars, values, sink, SerComm::ReadAttempts);
}

bool ReceiveReadings(int address, const InstrPars& pars, InstrParValues& values,
                     const SerComm::SerialLogSink* sink, int attempts) {
  return Receive(address, pars, values, sink, SerComm::cmdReadReadings,
                 L" Going to receive readings for instrument nr. ",
                 L" Reading reception for instrument nr. ", SerComm::atNotice, attempts);
}

bool ReceiveSettings(int address, const InstrPars& pars, InstrParValues& values,
                     const SerComm::SerialLogSink* sink) {
  return ReceiveSettings(address, pars, values, sink, SerComm::ReadAttempts);
}

bool ReceiveSettings(int address, const InstrPars& pars, InstrParValues& values,
                     const SerComm::SerialLogSink* sink, int attempts) {
  return Receive(address, pars, values, sink, SerComm::cmdReadSettings,
                 L" Going to receive settings for instrument nr. ",
                 L" Setting reception for instrument nr. ", SerComm::atProgress, attempts);
}

bool SendSettings(int address, const InstrPars& pars, const InstrParValues& values,
                  const SerComm::SerialLogSink* sink) {
  const VUC frame = ToVUC(pars, values);
  StartLine(sink, L" Going to send settings for instrument nr. ", address);
  const bool ok = SerComm::WriteBlocks(address, frame, BlockSize, sink);
  ResultLine(sink, SerComm::atProgress, L" Setting sending for instrument nr. ", address, ok);
  return ok;
}

}  // namespace PardeloStravon
