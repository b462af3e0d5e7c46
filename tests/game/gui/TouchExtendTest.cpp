/*
 * Shows how nodes that are not buttons come to take touches: a bare node through an extension
 * object, a spine figure by itself, and a label when it is given a callback. Each test counts
 * callbacks after simulated taps, and so also shows which touches pass on to what lies behind.
 */
#include <gtest/gtest.h>

#include "src/gui/vx/VXLabel.h"
#include "src/gui/vx/VXSprite.h"
#include "src/gui/vx/VXTouchExtend.h"
#include "src/gui/vx/VXTouchSpine.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TouchDriver.h"

namespace {

class TouchExtendTest : public vxtest::EngineTest {};

TEST_F(TouchExtendTest, AnyNodeTakesTouchesOnceExtended) {
  auto node = addNode("unit");
  // A bare node shows nothing, so this size is what gives it an area to hit.
  node->setContentSize({80, 120});
  node->setPosition(200, 200);
  auto touch = VXTouchExtend::extend(*node);
  int began = 0, ended = 0;
  touch->setTouchBeganCallback([&](engine::Touch&) { ++began; });
  touch->setTouchEndedCallback([&](engine::Touch&) { ++ended; });
  tap(*node);
  EXPECT_EQ(began, 1);
  EXPECT_EQ(ended, 1);
  touch->setClickable(false);
  tap(*node);
  // Once not clickable, the node does not even report the start of a touch.
  EXPECT_EQ(began, 1);
}

TEST_F(TouchExtendTest, TouchSpineKeepsItsHeroAndTakesTaps) {
  // A failed load gives null, so the result must be checked before use.
  EXPECT_FALSE(VXTouchSpine::create(3, "res/spine/none.json", "res/spine/none.atlas", 1));
  auto spine = VXTouchSpine::create(3, "res/spine/sample.json", "res/spine/sample.atlas", 0.8f);
  ASSERT_TRUE(spine);
  EXPECT_EQ(spine->heroid, 3);
  spine->setPosition(400, 200);
  scene().addChild(spine);
  int taps = 0;
  spine->setTouchEndedCallback([&](engine::Touch&) { ++taps; });
  tap(*spine);
  EXPECT_EQ(taps, 1);
  auto again = VXTouchSpine::create(4, "", "", 1, &spine->skeleton());
  ASSERT_TRUE(again);
  // Comparing addresses proves that the second figure shares the first one's skeleton data instead
  // of holding a copy.
  EXPECT_EQ(&again->skeleton().getSkeletonData(), &spine->skeleton().getSkeletonData());
}

TEST_F(TouchExtendTest, LabelsTakeTouchesOnlyWhenAskedAndPassThemOn) {
  int labelTaps = 0, under = 0;
  auto back = VXSprite::createWithTexture("", {{0, 0}, {300, 100}});
  back->setPosition(300, 300);
  back->setTouchEndedCallback([&](engine::Touch&) { ++under; });
  // The sprite is added before the labels at the same place, so they lie in front of it.
  scene().addChild(back);
  auto plain = VXLabel::createWithParams({.text = "文字", .pos = {300, 300}});
  scene().addChild(plain);
  // Without a callback the label gets no touch object, and the tap goes to the sprite.
  EXPECT_FALSE(VXLabel::touchOf(*plain));
  tap(*plain);
  EXPECT_EQ(under, 1);
  auto link = VXLabel::createWithParams(
      {.text = "查看详情", .pos = {300, 300}, .endCallback = [&](engine::Touch&) { ++labelTaps; }});
  scene().addChild(link);
  ASSERT_TRUE(VXLabel::touchOf(*link));
  tap(*link);
  EXPECT_EQ(labelTaps, 1);
  EXPECT_EQ(under, 2);  // labels do not swallow by default
  VXLabel::touchOf(*link)->setSwallowTouches(true);
  tap(*link);
  EXPECT_EQ(labelTaps, 2);
  // With swallowing on, the label still counts its tap but the sprite stays at 2.
  EXPECT_EQ(under, 2);
  EXPECT_EQ(back->getContentSize(), (engine::Size{300, 100}));
}

}  // namespace
