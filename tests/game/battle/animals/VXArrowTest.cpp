// The self-turning projectile: it turns along its last step, after the frame's moves, from its
// second frame on, and keeps its rotation while it stands still or moves straight up or down.
#include <gtest/gtest.h>

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionInterval.h"
#include "src/battle/VXArrow.h"
#include "tests/support/EngineTest.h"

namespace vxtest {
namespace {

class VXArrowTest : public EngineTest {
 protected:
  std::shared_ptr<VXArrow> launch(bool autoRotate, engine::Vec2 by, float rotation = 33) {
    auto arrow = VXArrow::createWithParams({.fileName = "res/effect/027/zidan.png",
                                            .autoRotate = autoRotate});
    arrow->setPosition(300, 300);
    arrow->setRotation(rotation);
    scene().addChild(arrow);
    arrow->runAction(engine::MoveBy::create(1, by));
    return arrow;
  }
};

TEST_F(VXArrowTest, TurnsAlongItsLastStepFromItsSecondFrameOn) {
  struct Case {
    engine::Vec2 by;
    float expected;
  };
  for (const Case& c : {Case{{-300, 0}, 180}, Case{{300, 0}, 0}, Case{{300, 300}, -45},
                        Case{{-300, 300}, 225}, Case{{0, 300}, 33}, Case{{0, 0}, 33}}) {
    auto arrow = launch(true, c.by);
    EXPECT_EQ(arrow->getRotation(), 33);
    stepFrames(1);  // the first frame only records where it stands
    EXPECT_EQ(arrow->getRotation(), 33) << c.by.x << "," << c.by.y;
    stepFrames(2);
    EXPECT_NEAR(arrow->getRotation(), c.expected, 1e-3) << c.by.x << "," << c.by.y;
    arrow->removeFromParent();
  }
}

TEST_F(VXArrowTest, TheTurnFollowsTheFramesMoveOnACurvedPath) {
  auto arrow = launch(true, {0, 0});
  arrow->stopAllActions();
  // Up and right, then down and right: the turn reads the step of the same frame.
  arrow->runAction(engine::Sequence::create({engine::MoveBy::create(2.0 / 60, {20, 20}),
                                             engine::MoveBy::create(2.0 / 60, {20, -20})}));
  stepFrames(2);
  EXPECT_NEAR(arrow->getRotation(), -45, 1e-3);
  stepFrames(2);
  EXPECT_NEAR(arrow->getRotation(), 45, 1e-3);
}

TEST_F(VXArrowTest, WithoutSelfRotationItNeverTurnsAndAMissingImageStillFlies) {
  auto still = launch(false, {-300, 120});
  auto blank = VXArrow::createWithParams({.fileName = "res/effect/none/none.png",
                                          .autoRotate = true});
  scene().addChild(blank);
  blank->runAction(engine::MoveBy::create(1, {-60, 0}));
  stepFrames(10);
  EXPECT_EQ(still->getRotation(), 33);
  EXPECT_NEAR(still->getPosition().x, 250, 1);
  EXPECT_NEAR(blank->getRotation(), 180, 1e-3);
}

}  // namespace
}  // namespace vxtest
