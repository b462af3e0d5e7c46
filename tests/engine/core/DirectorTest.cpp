/*
 * Checks the director's scene stack, its overlay node, its clock and its reset. Nodes with
 * counters show which scenes are running and when they enter, while the fixture steps the frames.
 * The second group turns on a fixed step, feeds the director frames of chosen lengths and compares
 * the number and length of the updates that come out. Time too short for a step is carried from
 * frame to frame, so the order of calls matters there.
 */
#include <gtest/gtest.h>

#include "engine/core/ActionInterval.h"
#include "engine/core/Director.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class DirectorTest : public vxtest::EngineTest {};

TEST_F(DirectorTest, PushPausesTheSceneBelowAndPopReentersIt) {
  auto below = addNode("below");
  int enters = 0, ticks = 0;
  // Set after the node has already entered, so it counts the return alone.
  below->setOnEnterCallback([&] { ++enters; });
  // An interval of 0 fires once per update, so the count equals the frames in which this scene
  // ran.
  below->schedule([&](float) { ++ticks; }, {.interval = 0, .tag = "t"});
  Scene* root = &scene();

  auto pushed = Scene::create();
  director().pushScene(pushed);
  EXPECT_EQ(director().getRunningScene(), pushed.get());
  EXPECT_EQ(director().getSceneCount(), 2u);
  EXPECT_FALSE(below->isRunning());
  stepFrames(5);
  EXPECT_EQ(ticks, 0);

  EXPECT_TRUE(director().popScene());
  EXPECT_EQ(director().getRunningScene(), root);
  EXPECT_EQ(enters, 1);
  stepFrames(5);
  EXPECT_EQ(ticks, 5);
  EXPECT_FALSE(director().popScene());  // the last scene stays
}

TEST_F(DirectorTest, ReplaceCleansUpTheOldScene) {
  // The test's own reference keeps the node alive, so its state can be read after the scene is
  // replaced.
  auto old = addNode("old");
  old->runAction(MoveBy::create(1, {10, 0}));
  director().replaceScene(Scene::create());
  EXPECT_EQ(director().getSceneCount(), 1u);
  EXPECT_EQ(old->getNumberOfRunningActions(), 0u);
  EXPECT_FALSE(old->isRunning());
}

TEST_F(DirectorTest, NotificationNodeRunsAboveEverySceneAndIsReportedWhenAbsent) {
  EXPECT_EQ(director().getNotificationNode(), nullptr);
  auto overlay = Node::create();
  overlay->setName("notice");
  director().setNotificationNode(overlay);
  EXPECT_TRUE(overlay->isRunning());
  // The move must go on through a replace and a push: 60 units after one second means that neither
  // paused nor ended it.
  overlay->runAction(MoveBy::create(1, {60, 0}));
  director().replaceScene(Scene::create());
  director().pushScene(Scene::create());
  stepSeconds(1);
  EXPECT_NEAR(overlay->getPositionX(), 60, 1e-3);
  // Found by name although it is a child of neither scene.
  EXPECT_EQ(findByName("notice"), overlay.get());
  director().setNotificationNode(nullptr);
  EXPECT_FALSE(overlay->isRunning());
}

TEST_F(DirectorTest, VirtualClockCountsFramesAndScaledTime) {
  stepFrames(60);
  director().setTimeScale(0.5);
  stepFrames(60);
  EXPECT_EQ(director().getTotalFrames(), 120u);
  // 60 frames at full speed make 1 s and 60 at half speed make 0.5 s. The frame count is not
  // scaled.
  EXPECT_NEAR(director().getTotalTime(), 1.5, 1e-9);
}

TEST_F(DirectorTest, ResetEndsEverythingAndStartsAfresh) {
  auto kept = addNode("kept");
  int ticks = 0;
  kept->schedule([&](float) { ++ticks; }, {.interval = 0, .tag = "t"});
  kept->runAction(MoveBy::create(1, {10, 0}));
  Director::reset();
  EXPECT_EQ(Director::instanceIfAny(), nullptr);
  EXPECT_FALSE(kept->isRunning());
  EXPECT_EQ(kept->getNumberOfRunningActions(), 0u);
  // The singleton is created anew here, after the reset left none.
  Director::getInstance()->runWithScene(Scene::create());
  Director::getInstance()->getRunningScene()->addChild(kept);
  stepFrames(3);
  // The timer was dropped with the old director, so putting the node into a new scene does not
  // revive it.
  EXPECT_EQ(ticks, 0);
  kept->runAction(MoveBy::create(1.0 / 60, {10, 0}));  // a node that outlived a reset still works
  stepFrames(1);
  EXPECT_NEAR(kept->getPositionX(), 10, 1e-4);
}

}  // namespace

namespace {

class DirectorFixedStepTest : public vxtest::EngineTest {
 protected:
  // The dt of every update `frames` (seconds each, in turn, `count` frames) gave.
  std::vector<float> updatesOf(std::initializer_list<double> frames, int count) {
    std::vector<float> dts;
    auto node = addNode("fixedStepWatcher");
    node->schedule([&](float dt) { dts.push_back(dt); }, {.interval = 0, .tag = "t"});
    std::vector<double> list(frames);
    // Takes the frame lengths in turn, starting over when the list is shorter than the count.
    for (int i = 0; i < count; ++i) director().step(list[i % list.size()]);
    // Removal cleans up the timer, whose callback refers to the local list, before this method
    // returns.
    node->removeFromParent();
    return dts;
  }
};

TEST_F(DirectorFixedStepTest, AnyRunOfFramesGivesTheSameWholeStepsAsItsTotalTime) {
  director().setFixedStep(1.0 / 60);
  struct FixedStepCase {
    std::initializer_list<double> frames;
    int count;
    std::size_t updates;
  };
  // 1/60 s 24 times and 1/20 s 8 times (0.4 s each), and 1/144, 1/15, 1/60, 0.1 s twice (0.38 s).
  for (const FixedStepCase& c : {FixedStepCase{{1.0 / 60}, 24, 24}, FixedStepCase{{1.0 / 20}, 8, 24},
                                 FixedStepCase{{1.0 / 144, 1.0 / 15, 1.0 / 60, 0.1}, 8, 22}}) {
    const auto dts = updatesOf(c.frames, c.count);
    EXPECT_EQ(dts.size(), c.updates);
    for (float dt : dts) EXPECT_FLOAT_EQ(dt, 1.0f / 60);
    director().setFixedStep(1.0 / 60);  // drops what the case carried
  }
  // At one and a half times the speed, 1/60 s frames give one and two updates in turn.
  director().setTimeScale(1.5);
  // Each frame is worth 1.5 steps, so four of them give 1 + 2 + 1 + 2.
  EXPECT_EQ(updatesOf({1.0 / 60}, 4).size(), 6u);
}

TEST_F(DirectorFixedStepTest, ShortFramesCarryTheirTimeAndNoneMeansOneUpdatePerFrame) {
  director().setFixedStep(0.1);
  // 0.08 s is less than one step. The director keeps it after the watching node is gone, and the
  // next call starts from it.
  EXPECT_EQ(updatesOf({0.04}, 2).size(), 0u);
  EXPECT_EQ(updatesOf({0.04}, 1).size(), 1u);  // 0.12 s carried: one step, 0.02 s kept
  // The total counts the steps made, not the 0.02 s still carried.
  EXPECT_NEAR(director().getTotalTime(), 0.1, 1e-9);
  director().setFixedStep(0);
  const auto dts = updatesOf({0.25}, 1);
  ASSERT_EQ(dts.size(), 1u);
  // The time carried before is not added: the update gets this frame's length alone.
  EXPECT_FLOAT_EQ(dts[0], 0.25f);
}

}  // namespace
