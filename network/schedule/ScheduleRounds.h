#pragma once
// Rounds of the schedule (every node of the network visited once) that
// take longer than the shortest recording interval thin out the records of
// every instrument. One activity record says so as soon as a round passes
// that interval, naming its cause: the instrument that cost the round most,
// or the tries of the instruments that do not answer, which take turns, one
// a round, and are one cause whichever of them was tried. Another record
// when the cause changes, one when rounds fit again; nothing while it stays
// as it was. The cause named keeps its name until another costs a round at
// least twice as much, beyond the clock's one-second resolution: among
// instruments of like cost the costliest changes from round to round.
//
// Executor thread only.
#include <optional>

namespace PardeloStravon {

class RoundWatch {
 public:
  // The walk starts at the first node; `shortestRecording` 0 when nothing
  // records.
  void Begin(long shortestRecording);
  // The time one answering instrument's actions took in this round.
  void NodeCost(int address, long long seconds);
  // The time a try of an instrument that does not answer (or was not heard
  // yet) took in this round.
  void FailingCost(long long seconds);
  // The walk reached the end.
  void End();

 private:
  struct Cause {
    bool failing = false;  // the tries of the instruments that do not answer
    int address = 0;       // else this instrument
    bool operator==(const Cause&) const = default;
  };

  void Cost(const Cause& cause, long long seconds);
  void Report(const Cause& cause, long long cost, long long took, bool inProgress);

  std::optional<long long> start_;
  long shortest_ = 0;
  std::optional<Cause> costliest_;  // of this round
  long long cost_ = -1;
  long long failingCost_ = 0;       // of this round, all tries together
  std::optional<Cause> reported_;   // named while rounds are too long
  long long reportedCost_ = -1;     // what the one named cost in this round
};

}  // namespace PardeloStravon
