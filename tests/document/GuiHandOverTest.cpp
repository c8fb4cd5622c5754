// The hand-over of work from any thread to the GUI thread: PostToGui queues
// a task and posts command 136, RunGuiTasks runs the queue.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cctype>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "document/QziDocIStdImpl.h"
#include "foundation/core/LogChannel.h"
#include "foundation/core/TextConv.h"
#include "network/threads/ThreadSafePriorityQueue.h"
#include "tests/support/DocumentFixture.h"
#include "tests/support/LogCapture.h"

using namespace PardeloStravon;
using namespace DocumentTest;

namespace {

// Runs each case of the table on a fresh document whose stub shell counts the commands posted and
// can lose its main window. Every case posts tasks that push their number into ran_, then drains
// them with RunGuiTasks. That call returns false when the queue was empty and true after it ran
// tasks. A second suite posts from eight threads through their posters while the test thread
// drains.
struct HandOverCase;

// Each case's run function receives the fixture itself, so a case reaches shell_, errors_ and ran_
// directly.
class HandOver : public DocumentFixture, public testing::WithParamInterface<HandOverCase> {
 public:
  HandOver() { Make(); }

  // The task captures this, so it must run before the fixture goes; n is copied, so each task
  // records its own number.
  GuiTask Record(int n) {
    return [this, n] { ran_.push_back(n); };
  }
  void Post(int n) { Std().PostToGui(Record(n)); }
  // Half-open: Sequence(0, 6) gives 0, 1, 2, 3, 4, 5.
  std::vector<int> Sequence(int from, int to) {
    std::vector<int> s;
    for (int i = from; i < to; ++i) s.push_back(i);
    return s;
  }

  std::vector<int> ran_;
  // Captures the error log, so that cases can count the drop reports in it.
  TestSupport::LogCapture errors_{ErrorLog};
};

struct HandOverCase {
  const char* name;
  void (*run)(HandOver& t);
};

const HandOverCase handOverCases[] = {
    {"no main window",
     [](HandOver& t) {
       t.shell_.mainWindow_ = false;
       for (int i = 0; i < 5; ++i) t.Post(i);
       EXPECT_EQ(t.shell_.commands_, 0);
       // With no main window the tasks are dropped rather than queued, so nothing is left to run,
       // and the drop is logged once for all five.
       EXPECT_FALSE(t.Std().RunGuiTasks());
       EXPECT_EQ(t.errors_.Count(L"GUI tasks are being dropped, no main window"), 1)
           << ToUtf8(t.errors_.Text());
       EXPECT_EQ(t.errors_.Count(L"were dropped"), 0);
       // The window is back: the next task goes through and the loss is told.
       t.shell_.mainWindow_ = true;
       t.Post(5);
       EXPECT_EQ(t.shell_.commands_, 1);
       // The five lost tasks, 0 to 4, are reported with the first post that goes through, and only
       // then: the next post adds no report.
       EXPECT_EQ(t.errors_.Count(L" Error in QziDocIStd::PostToGui(): 5 GUI tasks were dropped\n"),
                 1)
           << ToUtf8(t.errors_.Text());
       t.Post(6);
       EXPECT_EQ(t.errors_.Count(L"were dropped"), 1);
       EXPECT_TRUE(t.Std().RunGuiTasks());
       EXPECT_EQ(t.ran_, (std::vector<int>{5, 6}));
     }},
    {"10000 tasks queued",
     [](HandOver& t) {
       // Fills the queue to exactly StandardQueueMaxSize; the next post, -1, is the first one
       // refused.
       for (int i = 0; i < StandardQueueMaxSize; ++i) t.Post(i);
       EXPECT_EQ(t.errors_.Count(L"dropped"), 0);
       t.Post(-1);
       // One command waits for them all (another only when the run is late).
       EXPECT_GE(t.shell_.commands_, 1);
       EXPECT_LT(t.shell_.commands_, 10);
       EXPECT_EQ(t.errors_.Count(L"GUI tasks are being dropped, queue full"), 1)
           << ToUtf8(t.errors_.Text());
       EXPECT_TRUE(t.Std().RunGuiTasks());
       EXPECT_EQ(t.ran_, t.Sequence(0, StandardQueueMaxSize));
       t.Post(7);
       // After the drain, the single refused task is reported with the next accepted post.
       EXPECT_EQ(t.errors_.Count(L" 1 GUI tasks were dropped"), 1) << ToUtf8(t.errors_.Text());
     }},
    {"a task that posts a task",
     [](HandOver& t) {
       t.Std().PostToGui([&t] {
         t.ran_.push_back(1);
         // Posted while the queue is being run, and run by that same call, so the second call
         // finds nothing.
         t.Post(2);
       });
       EXPECT_TRUE(t.Std().RunGuiTasks());
       EXPECT_EQ(t.ran_, (std::vector<int>{1, 2}));
       EXPECT_FALSE(t.Std().RunGuiTasks());
     }},
    {"one command waits at a time",
     [](HandOver& t) {
       for (int i = 0; i < 3; ++i) t.Post(i);
       EXPECT_EQ(t.shell_.commands_, 1);
       EXPECT_TRUE(t.Std().RunGuiTasks());
       t.Post(3);
       t.Post(4);
       // A post after a run needs a new command; posts while one waits add none.
       EXPECT_EQ(t.shell_.commands_, 2);
       // A command that reached no run is posted again after a while.
       std::this_thread::sleep_for(GuiRunPosts::Repeat + std::chrono::milliseconds(50));
       t.Post(5);
       EXPECT_EQ(t.shell_.commands_, 3);
       EXPECT_TRUE(t.Std().RunGuiTasks());
       EXPECT_EQ(t.ran_, t.Sequence(0, 6));
     }},
    {"empty queue", [](HandOver& t) { EXPECT_FALSE(t.Std().RunGuiTasks()); }},
    {"a task that throws",
     [](HandOver& t) {
       t.Post(1);
       t.Std().PostToGui([] { throw std::runtime_error("task failed"); });
       t.Post(3);
       // The exception leaves RunGuiTasks after task 1 has run; task 3 stays queued for the next
       // call.
       EXPECT_THROW(t.Std().RunGuiTasks(), std::runtime_error);
       EXPECT_EQ(t.ran_, std::vector<int>{1});
       EXPECT_TRUE(t.Std().RunGuiTasks());
       EXPECT_EQ(t.ran_, (std::vector<int>{1, 3}));
     }},
};

void PrintTo(const HandOverCase& c, std::ostream* os) { *os << c.name; }

TEST_P(HandOver, CaseHolds) { GetParam().run(*this); }

INSTANTIATE_TEST_SUITE_P(Cases, HandOver, testing::ValuesIn(handOverCases),
                         [](const testing::TestParamInfo<HandOverCase>& info) {
                           std::string name;
                           // Turns a case name into a valid test name: "10000 tasks queued"
                           // becomes 10000_tasks_queued.
                           for (const char* c = info.param.name; *c; ++c)
                             name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           return name;
                         });

// Worker threads post through their posters while the GUI thread drains:
// every task runs once, on the GUI thread, each poster's in its order.
class ConcurrentPosting : public DocumentFixture {};

TEST_F(ConcurrentPosting, EveryTaskRunsOnceOnTheGuiThreadInItsPostersOrder) {
  Make();
  // Fewer than the queue holds: every task is accepted.
  constexpr int posters = 8, perPoster = 1200;
  const std::thread::id gui = std::this_thread::get_id();
  std::vector<std::vector<int>> seen(posters);
  int offThread = 0;
  std::atomic<int> finished{0};
  std::vector<std::thread> threads;
  for (int p = 0; p < posters; ++p)
    threads.emplace_back([&, p, poster = Std().GetGuiPoster()] {
      for (int i = 0; i < perPoster; ++i)
        poster([&, p, i] {
          seen[p].push_back(i);
          // A plain int will do, because a task runs only inside RunGuiTasks on the thread that
          // calls it, which is what this counts.
          offThread += std::this_thread::get_id() != gui;
        });
      ++finished;
    });
  // Drains on this thread; the threads are joined before the result is asserted, so none outlives
  // the locals it captured.
  const bool drained = RunGuiUntil([&] {
    if (finished < posters) return false;
    for (const auto& s : seen)
      if (s.size() < perPoster) return false;
    return true;
  });
  for (std::thread& th : threads) th.join();
  ASSERT_TRUE(drained);
  // A last run finds nothing, so no task was left queued after the drain.
  EXPECT_FALSE(Std().RunGuiTasks());
  EXPECT_EQ(offThread, 0);
  std::vector<int> expected(perPoster);
  for (int i = 0; i < perPoster; ++i) expected[i] = i;
  for (int p = 0; p < posters; ++p) EXPECT_EQ(seen[p], expected) << "poster " << p;
}

}  // namespace
