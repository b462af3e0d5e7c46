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
  below->setOnEnterCallback([&] { ++enters; });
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
  overlay->runAction(MoveBy::create(1, {60, 0}));
  director().replaceScene(Scene::create());
  director().pushScene(Scene::create());
  stepSeconds(1);
  EXPECT_NEAR(overlay->getPositionX(), 60, 1e-3);
  EXPECT_EQ(findByName("notice"), overlay.get());
  director().setNotificationNode(nullptr);
  EXPECT_FALSE(overlay->isRunning());
}

TEST_F(DirectorTest, VirtualClockCountsFramesAndScaledTime) {
  stepFrames(60);
  director().setTimeScale(0.5);
  stepFrames(60);
  EXPECT_EQ(director().getTotalFrames(), 120u);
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
  Director::getInstance()->runWithScene(Scene::create());
  Director::getInstance()->getRunningScene()->addChild(kept);
  stepFrames(3);
  EXPECT_EQ(ticks, 0);
  kept->runAction(MoveBy::create(1.0 / 60, {10, 0}));  // a node that outlived a reset still works
  stepFrames(1);
  EXPECT_NEAR(kept->getPositionX(), 10, 1e-4);
}

}  // namespace
