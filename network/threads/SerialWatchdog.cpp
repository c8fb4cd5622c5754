/*
 * Runs the serial watchdog thread's loop. Each turn it pauses, gathers a WatchObservation, lets
 * DecideWatchTurn choose, reaps retired executors that have ended, then carries the decision out.
 * SerialExecutors holds the current executor and a list of retired ones; a retired executor stays
 * listed until Reap finds it ended or JoinAll clears the list. An exception in a turn is logged
 * and the loop goes on; it returns only when a decision sets endWatch.
 */
#include "network/threads/SerialWatchdog.h"

#include "foundation/core/Clock.h"
#include "foundation/core/LogChannel.h"
#include "foundation/core/TimeStamp.h"
#include "network/schedule/Alarms.h"
#include "network/nodes/InstrNetOpt.h"
#include "network/schedule/OuterScripts.h"
#include "network/serial/TroubleshootHook.h"
#include "network/threads/WatchdogRules.h"

namespace PardeloStravon {
namespace {

void LogLine(const wchar_t* text) { ErrorLog << TimeStamp() << text << std::endl; }

// While the network is paused the GUI thread may change it, so the silence
// seen before the pause stands until it ends.
bool Blackout(WorkerContext& context, bool& lastSeen) {
  std::lock_guard<std::mutex> walk(context.networkWalk);
  // A closing document is not read, so the value stored before stands.
  if (!context.doc.IsClosing()) lastSeen = IsNetBlackout(context.doc.NetOpt());
  return lastSeen;
}

WatchObservation Observe(WorkerContext& context, const SerialExecutors& executors,
                         bool& lastBlackout) {
  InstrNetOpt& net = context.doc.NetOpt();
  WatchObservation seen;
  seen.now = WatchNow();
  // The flag is cleared as it is read, so the next look sees only turns made after this one.
  seen.heartbeat = net.SetHeartbeat(false);
  seen.executorExists = executors.Current() != nullptr;
  // HasEnded is only asked of an executor that exists; otherwise ended stays false.
  seen.executorEnded = seen.executorExists && executors.Current()->HasEnded();
  seen.blackout = Blackout(context, lastBlackout);
  seen.blackoutInterval = net.Options().intNetAlarm_;
  seen.stopRequested = context.Stopping();
  return seen;
}

void CarryOut(const WatchDecision& d, WorkerContext& context, SerialExecutors& executors) {
  InstrNetOpt& net = context.doc.NetOpt();
  if (d.forgetEnded) executors.ForgetEnded();
  if (d.abandon) KillSerialThread(executors);
  if (d.clearBusy) net.SetBusy(false);
  // An ending watch still abandons the executor and clears busy, but asks for no restart and
  // starts nothing.
  if (d.endWatch) return;
  if (d.requestRestart) context.doc.SetExecRestart(true);
  if (d.resuscitate) {
    LogLine(L" trying to resuscitate the serial communication!");
    RunOuterFile(ResuscitateSerialPortBat, GetDocDirectory(context.doc));
    // The pause gives the script time to work and ends early when the thread is told to stop.
    context.stop.Pause(context.timings.resuscitatePause);
  }
  if (d.startExecutor) {
    // The request was meant for the executor just replaced, so it is cleared before the new one
    // starts.
    context.doc.SetExecRestart(false);
    LogLine(L" going to create a new communication executor thread ...");
    executors.Start(context);
  }
}

}  // namespace

void SerialExecutors::Start(WorkerContext& context) {
  // Any executor still held here would be destroyed; CarryOut asks for one only after the old one
  // was forgotten or retired.
  current_ = std::make_unique<SerialExecutor>(context);
}

void SerialExecutors::ForgetEnded() { current_.reset(); }

void SerialExecutors::RetireCurrent() {
  if (!current_) return;
  // It is told to retire, then kept in the list until it ends by itself.
  current_->Retire();
  retired_.push_back(std::move(current_));
}

void SerialExecutors::Reap() {
  // Only retired executors that have ended are dropped; live ones stay listed.
  retired_.remove_if([](const std::unique_ptr<SerialExecutor>& e) { return e->HasEnded(); });
}

void SerialExecutors::JoinAll() {
  RetireCurrent();
  // The current executor joins the list first, so none escapes the clearing.
  retired_.clear();
}

void KillSerialThread(SerialExecutors& executors) {
  SerialExecutor* current = executors.Current();
  if (!current) return;
  LogLine(L" going to terminate the locked serial thread!");
  // An ended thread needs no retiring: it is just forgotten.
  if (current->HasEnded()) {
    LogLine(L" the thread is already not alive!");
    executors.ForgetEnded();
  } else {
    executors.RetireCurrent();
    LogLine(L" thread deleted succesfully!");
  }
}

void WatchSerialThread(WorkerContext& context, SerialExecutors& executors) {
  InstrNetOpt& net = context.doc.NetOpt();
  const GuiPoster poster = context.poster;
  // The sink is bound before any executor exists.
  TroubleshootHook(&net, &poster, true);
  executors.Start(context);
  WatchDeadlines deadlines;
  bool lastBlackout = false;
  // Once the document stops, the turn comes as soon as the executor ends.
  const WorkerStop::Cut executorGone = [&executors](bool stopRequested) {
    // Without a stop request the pause always runs its full length.
    return stopRequested && (!executors.Current() || executors.Current()->HasEnded());
  };
  for (;;) {
    context.stop.Pause(context.timings.watchPause, executorGone);
    try {
      const WatchDecision d =
          DecideWatchTurn(Observe(context, executors, lastBlackout), deadlines, context.timings);
      // Executors retired in this turn are reaped at the earliest on the next one.
      executors.Reap();
      CarryOut(d, context, executors);
      if (d.endWatch) return;
    } catch (...) {
      ErrorLog << TimeStamp() << L" Watch dog: " << L"Error in SerialThread(LPVOID pParam)"
               << std::endl;
    }
  }
}

}  // namespace PardeloStravon
