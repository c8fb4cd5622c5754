#pragma once
// Command 136 asks the GUI thread to run the queued GUI tasks, and one run
// takes every task queued. One command per task piled the commands up in
// the toolkit's event queue, without bound, whenever the line posted faster
// than a busy window thread drew: the queue then held the toolkit's own
// turns (timers, the menu, the end of the program) behind them. One command
// waits at a time; one that reached no handler (no active child frame) is
// posted again after a while.
#include <atomic>
#include <chrono>

namespace PardeloStravon {

class GuiRunPosts {
 public:
  // Any thread, after a task was queued: whether to post command 136.
  bool Claim();
  // GUI thread, before a run takes the queued tasks.
  void Running();

  static constexpr std::chrono::milliseconds Repeat{1000};

 private:
  std::atomic<bool> waiting_{false};
  std::atomic<std::chrono::steady_clock::rep> postedAt_{0};
};

}  // namespace PardeloStravon
