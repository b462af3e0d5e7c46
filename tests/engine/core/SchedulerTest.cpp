/*
 * Checks when scheduled callbacks run, by stepping the engine frame by frame and comparing the
 * numbers of the frames on which they fired. A normal step is a sixtieth of a second, so an
 * interval of 0.5 is due on frame 30. The fixture's run() numbers each frame before stepping it,
 * and the callback from record() stores the current number; tests that call stepFrames() or step()
 * directly leave that number alone. Entries belong to a node, or are global and tied to a handle.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/ActionInterval.h"
#include "engine/core/Scheduler.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class SchedulerTest : public vxtest::EngineTest {
 protected:
  // Frame numbers (counting from 1) on which the callback ran.
  std::vector<int> frames;
  int frame = 0;
  // The count goes up before the step, so a callback that fires inside stepFrames(1) records the
  // number of its own frame. It carries on from one call to the next.
  void run(int n) {
    for (int i = 0; i < n; ++i) {
      ++frame;
      stepFrames(1);
    }
  }
  std::function<void(float)> record() {
    return [this](float) { frames.push_back(frame); };
  }
};

TEST_F(SchedulerTest, IntervalZeroRunsEveryFrameFromTheNext) {
  auto n = addNode();
  n->schedule(record(), {.interval = 0, .tag = "tick"});
  run(3);
  EXPECT_EQ(frames, (std::vector<int>{1, 2, 3}));
}

TEST_F(SchedulerTest, FirstCallComesOneIntervalAfterStart) {
  auto n = addNode();
  n->schedule(record(), {.interval = 0.5, .tag = "half"});
  run(90);
  EXPECT_EQ(frames, (std::vector<int>{30, 60, 90}));
}

TEST_F(SchedulerTest, DelayAndRepeatCount) {
  auto n = addNode();
  // With a delay the first call comes when the delay ends, not one interval later: 1 second is
  // frame 60, then 0.25 is 15 frames more each time, giving 75 and 90.
  n->schedule(record(), {.interval = 0.25, .times = 3, .delay = 1, .tag = "x"});
  run(200);
  EXPECT_EQ(frames, (std::vector<int>{60, 75, 90}));
  EXPECT_FALSE(n->isScheduled("x"));
}

TEST_F(SchedulerTest, CountdownOverThreeSecondsOfFrames) {
  // A whole-second countdown from 3: 2, 1, 0 on the frames that complete each second.
  auto n = addNode();
  int left = 3;
  std::vector<std::pair<int, int>> seen;
  n->schedule(
      [&](float) {
        --left;
        seen.push_back({frame, left});
      },
      {.interval = 1, .times = 3, .tag = "cd"});
  run(180);
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{60, 2}, {120, 1}, {180, 0}}));
  run(120);
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(SchedulerTest, LongFrameCallsOncePerIntervalPassed) {
  auto n = addNode();
  std::vector<float> dts;
  n->schedule([&](float dt) { dts.push_back(dt); }, {.interval = 0.02, .tag = "fine"});
  director().step(0.05);  // passes 0.02 and 0.04; 0.01 carries over
  EXPECT_EQ(dts.size(), 2u);
  director().step(0.01);
  EXPECT_EQ(dts.size(), 3u);
  // The callback is given the interval, 0.02, not the 0.05 of the whole step.
  EXPECT_FLOAT_EQ(dts[0], 0.02f);
}

TEST_F(SchedulerTest, EntryAddedDuringAFrameStartsCountingInTheNext) {
  auto n = addNode();
  // The delay of 0 fires on frame 1 and adds the new entry there. That entry must miss frame 1 and
  // spend its two calls on 2 and 3, so frame 4 records nothing.
  n->scheduleOnce([&](float) { n->schedule(record(), {.interval = 0, .times = 2, .tag = "late"}); },
                  0, "first");
  run(4);
  EXPECT_EQ(frames, (std::vector<int>{2, 3}));
}

// A node's per-frame update that schedules work (a zero delay, a delay of one frame, a global
// entry) sees it run from the next frame on, as entries added by a timer do.
TEST_F(SchedulerTest, EntryAddedByAnUpdateStartsCountingInTheNext) {
  struct Updater : Node {
    std::function<void()> onFirst;
    void update(float) override {
      // std::exchange empties onFirst before the call, so the updates of later frames schedule
      // nothing more.
      if (auto f = std::exchange(onFirst, nullptr)) f();
    }
  };
  auto u = std::make_shared<Updater>();
  scene().addChild(u);
  u->scheduleUpdate();
  // Declared outside the lambda because a global entry ends with its handle; a handle local to the
  // lambda would be gone before frame 2.
  ScheduleHandle global;
  u->onFirst = [&] {
    u->schedule(record(), {.interval = 0, .times = 1, .delay = 0, .tag = "zero"});
    u->schedule(record(), {.interval = 0, .times = 1, .delay = 1.0 / 60, .tag = "oneFrame"});
    global = Director::getInstance()->getScheduler().scheduleGlobal(
        record(), {.interval = 0, .times = 1, .delay = 0});
  };
  run(3);
  EXPECT_EQ(frames, (std::vector<int>{2, 2, 2}));
}

TEST_F(SchedulerTest, SameTagReplacesAndUnscheduleStops) {
  auto n = addNode();
  int a = 0, b = 0;
  n->schedule([&](float) { ++a; }, {.interval = 0, .tag = "u"});
  n->schedule([&](float) { ++b; }, {.interval = 0, .tag = "u"});
  run(2);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 2);
  n->unschedule("u");
  run(2);
  EXPECT_EQ(b, 2);
  n->unschedule("never-there");  // ignored
}

TEST_F(SchedulerTest, CallbackMayUnscheduleItselfOrRemoveItsNode) {
  auto n = addNode();
  int calls = 0;
  n->schedule(
      [&](float) {
        ++calls;
        n->unschedule("self");
      },
      {.interval = 0, .tag = "self"});
  std::weak_ptr<Node> doomed = addNode();  // the scene holds the only reference
  // Only a plain pointer is kept from the temporary lock() result: a shared one held here would
  // keep the node alive, and expired() would be false.
  Node* raw = doomed.lock().get();
  raw->schedule([raw](float) { raw->removeFromParent(); }, {.interval = 0, .tag = "bye"});
  run(3);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(doomed.expired());
  EXPECT_EQ(scene().getChildrenCount(), 1u);
}

TEST_F(SchedulerTest, GlobalEntryLivesAsLongAsItsHandle) {
  std::vector<int> calls;
  ScheduleHandle probe = director().getScheduler().scheduleGlobal(
      [&](float) {
        calls.push_back(frame);
        // The entry stops itself through the handle, captured by reference; probe has been
        // assigned long before the first call on frame 60.
        if (calls.size() == 4) probe.stop();
      },
      {.interval = 1, .tag = ""});
  scene().pause();  // global entries belong to no node
  run(360);
  EXPECT_EQ(calls, (std::vector<int>{60, 120, 180, 240}));
  EXPECT_FALSE(probe.active());

  {
    ScheduleHandle scoped =
        director().getScheduler().scheduleGlobal(record(), {.interval = 0, .tag = "g"});
    run(1);
  }
  // The end of the block destroyed scoped and so ended its entry: frames 362 and 363 record
  // nothing.
  run(2);
  EXPECT_EQ(frames, (std::vector<int>{361}));

  ScheduleHandle byTag =
      director().getScheduler().scheduleGlobal(record(), {.interval = 0, .tag = "g"});
  director().getScheduler().unscheduleGlobal("g");
  run(1);
  EXPECT_FALSE(byTag.active());
  EXPECT_EQ(frames.size(), 1u);
}

TEST_F(SchedulerTest, HandleOutlivingTheDirectorIsHarmless) {
  ScheduleHandle h =
      director().getScheduler().scheduleGlobal([](float) {}, {.interval = 1, .tag = ""});
  Director::reset();
  EXPECT_FALSE(h.active());
  h.stop();
}

TEST_F(SchedulerTest, PerFrameUpdateRunsAfterActionsAndPausesWithTheNode) {
  struct Updater : Node {
    std::vector<float> seenX;
    void update(float) override { seenX.push_back(getPositionX()); }
  };
  auto u = std::make_shared<Updater>();
  scene().addChild(u);
  u->scheduleUpdate();
  u->runAction(MoveBy::create(1, {60, 0}));
  stepFrames(2);
  ASSERT_EQ(u->seenX.size(), 2u);
  // MoveBy covers 60 in one second, so 1 in each frame; had update() run before the action, the
  // first value would be 0.
  EXPECT_NEAR(u->seenX[0], 1, 1e-4);  // the frame's move came first
  u->pause();
  stepFrames(3);
  EXPECT_EQ(u->seenX.size(), 2u);
  u->resume();
  // The node is resumed first, so the silence that follows comes from unscheduleUpdate() and not
  // from the pause.
  u->unscheduleUpdate();
  stepFrames(3);
  EXPECT_EQ(u->seenX.size(), 2u);
}

TEST_F(SchedulerTest, TimeScaleAndEnginePause) {
  auto n = addNode();
  n->schedule(record(), {.interval = 1, .tag = "s"});
  director().setTimeScale(2);
  // At double speed 30 frames make up a whole second, so the interval is reached on frame 30
  // instead of 60.
  run(30);
  EXPECT_EQ(frames, (std::vector<int>{30}));
  director().pause();
  run(120);
  EXPECT_EQ(frames.size(), 1u);
  // Frames are still counted while the engine is paused: 30 + 120 = 150.
  EXPECT_EQ(director().getTotalFrames(), 150u);
  director().resume();
  director().setTimeScale(-3);
  EXPECT_EQ(director().getTimeScale(), 0);
}

}  // namespace
