/*
 * Turns what the watchdog saw into one decision, arming and disarming its deadlines on the way.
 * The four rules are evaluated first and then applied in order. An executor's own end and the stop
 * request come first, then the stop limit, heartbeat, restart and blackout rules; the turn asks
 * for a new executor whenever none is left.
 */
#include "network/threads/WatchdogRules.h"

#include "foundation/core/Clock.h"
#include "foundation/core/Duration.h"

namespace PardeloStravon {

std::time_t WatchNow() { return static_cast<std::time_t>(ElapsedSeconds()); }

long BlackoutRestartTime(long blackoutInterval, const ThreadTimings& timings) {
  // With an interval of 300 s and a share of 0.33, the product is 99 s.
  const long share = static_cast<long>(timings.blackoutShare * static_cast<double>(blackoutInterval));
  // Under 4 s the share is 0 s, and every new executor would be ended at
  // its first silence, before it could have heard an instrument.
  return share < MinBlackoutRestartTime ? MinBlackoutRestartTime : share;
}

WatchDecision DecideWatchTurn(const WatchObservation& seen, WatchDeadlines& deadlines,
                              const ThreadTimings& timings) {
  WatchDecision d;
  bool exists = seen.executorExists;
  // Every rule is worked out before the executor's end is looked at.
  const bool heartbeatRule = DeadlineReachedAt(!seen.heartbeat && exists, deadlines.heartbeat,
                                               timings.heartbeatLimit, seen.now);
  const bool blackoutRule =
      DeadlineReachedAt(seen.blackout, deadlines.blackout,
                        BlackoutRestartTime(seen.blackoutInterval, timings), seen.now);
  const bool restartRule =
      DeadlineReachedAt(blackoutRule && exists, deadlines.restart, timings.restartLimit, seen.now);
  const bool stopRule =
      DeadlineReachedAt(seen.stopRequested && exists, deadlines.stop, timings.stopLimit, seen.now);

  // An executor that ended by itself is let go; the deadlines above were still worked out as if it
  // existed.
  if (exists && seen.executorEnded) {
    d.forgetEnded = true;
    exists = false;
  }
  // Once the stop is asked and no executor is left, the watch ends at once.
  if (seen.stopRequested && !exists) {
    d.endWatch = true;
    return d;
  }
  // The stop limit overrides everything else: a live executor is abandoned and the watch ends.
  if (stopRule) {
    d.abandon = exists;
    d.clearBusy = true;
    d.endWatch = true;
    return d;
  }
  if (heartbeatRule) {
    d.abandon = exists;
    d.clearBusy = true;
    exists = false;
    deadlines.heartbeat = 0;
  }
  if (restartRule) {
    // Abandoning twice is avoided when the heartbeat rule already did so.
    d.abandon = d.abandon || exists;
    d.clearBusy = true;
    exists = false;
    deadlines.restart = 0;
  }
  if (blackoutRule && exists) d.requestRestart = true;
  // With no executor left, silence runs the script instead, and the blackout deadline starts over.
  if (blackoutRule && !exists) {
    d.resuscitate = true;
    deadlines.blackout = 0;
  }
  if (!exists) {
    d.startExecutor = true;
    // A fresh executor starts with every deadline disarmed.
    deadlines = WatchDeadlines();
  }
  return d;
}

}  // namespace PardeloStravon
