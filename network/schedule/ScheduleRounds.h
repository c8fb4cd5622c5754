#pragma once
// Rounds of the schedule (every node of the network visited once) that
// take longer than the shortest recording interval thin out the records of
// every instrument. One activity record says so, naming the instrument that
// cost the round most; another when that instrument changes, and one when
// rounds fit again. Nothing while it stays as it was. A single long round
// (the first one, every instrument's settings at once) is no such state:
// the record waits for the second long round in a row.
#include <optional>

namespace PardeloStravon {

class RoundWatch {
 public:
  // The walk starts at the first node.
  void Begin();
  // The time one node's actions took in this round.
  void NodeCost(int address, long long seconds);
  // The walk reached the end; `shortestRecording` 0 when nothing records.
  void End(long shortestRecording);

 private:
  std::optional<long long> start_;
  int costliest_ = 0;
  long long cost_ = -1;
  int longRounds_ = 0;           // in a row
  std::optional<int> reported_;  // the instrument named while rounds are too long
};

}  // namespace PardeloStravon
