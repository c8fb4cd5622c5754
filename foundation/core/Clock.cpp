#include "foundation/core/Clock.h"

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace PardeloStravon {
namespace {

std::atomic<bool> fixed{false};
std::atomic<std::time_t> fixedNow{0};
std::atomic<long long> fixedElapsed{0};

}  // namespace

std::time_t Now() {
  if (fixed.load()) return fixedNow.load();
  return std::time(nullptr);
}

long long ElapsedSeconds() {
  if (fixed.load()) return fixedElapsed.load();
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

TestClock::TestClock(std::time_t now) {
  if (fixed.load()) throw std::logic_error("In TestClock::TestClock: a test clock is already set");
  // Taking over from another clock counts as time passing, not as a step.
  fixedElapsed = ElapsedSeconds() + (now - Now());
  fixedNow = now;
  fixed = true;
}

TestClock::~TestClock() { fixed = false; }

void TestClock::Set(std::time_t now) {
  fixedElapsed += now - fixedNow.load();
  fixedNow = now;
}

void TestClock::Advance(long seconds) {
  fixedElapsed += seconds;
  fixedNow += seconds;
}

void TestClock::Step(long seconds) { fixedNow += seconds; }

std::time_t TestClock::Get() const { return fixedNow.load(); }

void SleepSeconds(int n) {
  if (n > 0) std::this_thread::sleep_for(std::chrono::seconds(n));
}

}  // namespace PardeloStravon
