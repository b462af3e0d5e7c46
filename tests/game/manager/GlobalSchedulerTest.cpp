/*
 * Checks named countdowns that belong to a node: their ticks, their end call, restarting, removal,
 * and how they follow the node's pause and destruction. Every test steps the clock by hand and
 * compares the shared log with the expected order of calls. Steps mostly stop between whole
 * seconds, so that rounding can't decide whether a tick has already happened.
 */
#include <vector>

#include "src/manager/GlobalScheduler.h"
#include "tests/support/EngineTest.h"

namespace {

class GlobalSchedulerTest : public vxtest::EngineTest {
 protected:
  // A countdown that logs each second left, and -1 for its end call.
  CountdownSpec logged(int seconds) {
    // The ticks go down to 0, so -1 in the log can't be mistaken for a second left.
    return {seconds, [this](int left) { log.push_back(left); }, [this] { log.push_back(-1); }};
  }
  std::vector<int> log;
};

TEST_F(GlobalSchedulerTest, CountsDownOncePerSecondThenEnds) {
  auto page = addNode();
  auto timers = GlobalScheduler::create(page);
  timers->addCallback("TIME_GIFT", logged(3));
  stepSeconds(0.5);
  EXPECT_TRUE(log.empty());
  stepSeconds(1);
  EXPECT_EQ(log, (std::vector<int>{2}));
  stepSeconds(5);
  // After 6.5 seconds in all, the three ticks gave 2, 1 and 0, and the end call followed the last
  // one.
  EXPECT_EQ(log, (std::vector<int>{2, 1, 0, -1}));
  EXPECT_FALSE(timers->isRunning("TIME_GIFT"));
}

TEST_F(GlobalSchedulerTest, AddingTheSameNameRestartsIt) {
  auto page = addNode();
  auto timers = GlobalScheduler::create(page);
  timers->addCallback("prayerCD", logged(3));
  stepSeconds(2.5);
  timers->addCallback("prayerCD", logged(2));
  stepSeconds(5);
  // The first run logs 2 and 1 within 2.5 seconds. The restart from 2 then logs 1, 0 and the end,
  // with no leftover 0 from the first run.
  EXPECT_EQ(log, (std::vector<int>{2, 1, 1, 0, -1}));
}

TEST_F(GlobalSchedulerTest, RemovedOrDestroyedCountdownsStop) {
  auto page = addNode();
  auto timers = GlobalScheduler::create(page);
  timers->removeCallback("never added");
  // Destroying with nothing running does no harm, and the scheduler still takes new countdowns
  // afterwards.
  timers->destroy(true);
  timers->addCallback("A", logged(5));
  timers->addCallback("B", logged(5));
  stepSeconds(1.5);
  timers->removeCallback("A");
  stepSeconds(1);
  EXPECT_EQ(log, (std::vector<int>{4, 4, 3}));
  timers->destroy(true);
  stepSeconds(10);
  EXPECT_EQ(log.size(), 3u);
}

TEST_F(GlobalSchedulerTest, PausesWithItsOwnerAndEndsWithIt) {
  auto page = addNode();
  auto timers = GlobalScheduler::create(page);
  timers->addCallback("CARNIVAL_SEVENDAY", logged(2));
  page->pause();
  stepSeconds(5);
  EXPECT_TRUE(log.empty());
  page->resume();
  stepSeconds(1.1);
  EXPECT_EQ(log, (std::vector<int>{1}));
  page->removeFromParent();
  // The test's own reference must go too, or the page would outlive its removal from the scene.
  page.reset();
  stepSeconds(5);
  EXPECT_EQ(log, (std::vector<int>{1}));
  timers->removeCallback("CARNIVAL_SEVENDAY");  // the owner is gone: nothing to stop
}

TEST_F(GlobalSchedulerTest, EndCallMayStartTheCountdownAgain) {
  auto page = addNode();
  auto timers = GlobalScheduler::create(page);
  int rounds = 0;
  std::function<void()> again = [&] {
    // The countdown is added again from inside its own end call, with no tick callback. Rounds 1
    // and 2 restart it and round 3 doesn't.
    if (++rounds < 3) timers->addCallback("TIME_RANK", {1, nullptr, again});
  };
  timers->addCallback("TIME_RANK", {1, nullptr, again});
  stepSeconds(10);
  EXPECT_EQ(rounds, 3);
}

}  // namespace
