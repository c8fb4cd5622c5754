#include "foundation/core/Clock.h"

#include <atomic>
#include <climits>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace PardeloStravon {
namespace {

std::atomic<bool> fixed{false};
std::atomic<std::time_t> fixedNow{0};
std::atomic<long long> fixedElapsed{0};

// Tests set clocks at the ends of the time range: the elapsed clock then
// stops at its own end instead of wrapping.
long long Saturated(long long a, long long b, bool subtract) {
  long long sum = 0;
  if (!(subtract ? __builtin_sub_overflow(a, b, &sum) : __builtin_add_overflow(a, b, &sum))) return sum;
  return (subtract ? b < 0 : b > 0) ? LLONG_MAX : LLONG_MIN;
}

void MoveElapsed(std::time_t to, std::time_t from) {
  const long long step = Saturated(to, from, true);
  fixedElapsed = Saturated(fixedElapsed.load(), step, false);
}

}  // namespace

std::time_t Now() {
  if (fixed.load()) return fixedNow.load();
  return std::time(nullptr);
}

// The elapsed clock starts far from 0 and from any wall-clock time: 0 is
// left to mean "not armed", and a test clock set decades back from the
// present keeps it positive.
constexpr long long ElapsedOrigin = 1000000000000LL;

long long ElapsedSeconds() {
  if (fixed.load()) return fixedElapsed.load();
  return ElapsedOrigin + std::chrono::duration_cast<std::chrono::seconds>(
                             std::chrono::steady_clock::now().time_since_epoch())
                             .count();
}

TestClock::TestClock(std::time_t now) {
  if (fixed.load()) throw std::logic_error("In TestClock::TestClock: a test clock is already set");
  // Taking over from another clock counts as time passing, not as a step.
  fixedElapsed = ElapsedSeconds();
  MoveElapsed(now, Now());
  fixedNow = now;
  fixed = true;
}

TestClock::~TestClock() { fixed = false; }

void TestClock::Set(std::time_t now) {
  MoveElapsed(now, fixedNow.load());
  fixedNow = now;
}

void TestClock::Advance(long seconds) {
  fixedElapsed = Saturated(fixedElapsed.load(), seconds, false);
  fixedNow += seconds;
}

void TestClock::Step(long seconds) { fixedNow += seconds; }

std::time_t TestClock::Get() const { return fixedNow.load(); }

void SleepSeconds(int n) {
  if (n > 0) std::this_thread::sleep_for(std::chrono::seconds(n));
}

}  // namespace PardeloStravon
