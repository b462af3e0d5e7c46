// Floating tips are added over units many times a second and must clear themselves; a shake
// must leave the scene exactly where it was, also when a second shake cuts the first short.
#include <gtest/gtest.h>

#include "src/action/ActionTip.h"
#include "tests/support/EngineTest.h"

namespace {

using vx::action::type;

class ActionTipTest : public vxtest::EngineTest {};

TEST_F(ActionTipTest, TipsShowTheirKindAndRemoveThemselves) {
  auto parent = addNode("layer");
  auto hit = vx::action::runActionTipCharacter({.parent = parent.get(),
                                                .position = {10, 20},
                                                ._type = type::wulibaoji,
                                                .text = "-57",
                                                .crit = true});
  auto word = vx::action::runActionTipCharacter({.position = {0, 0}, .text = "dodge"});
  ASSERT_TRUE(hit && word);
  EXPECT_EQ(hit->getParent(), parent.get());
  EXPECT_EQ(word->getParent(), &scene());
  EXPECT_EQ(hit->getName(), "-57");
  stepSeconds(vx::action::kTipSeconds + 0.3);
  EXPECT_EQ(parent->getChildrenCount(), 0u);
  EXPECT_EQ(findByName("dodge"), nullptr);
}

TEST_F(ActionTipTest, KindsFontsAndPictures) {
  EXPECT_TRUE(vx::action::changesHp(type::jiaxue));
  EXPECT_FALSE(vx::action::changesHp(type::buff));
  EXPECT_EQ(vx::action::fontOf(type::fashugongji), "res/fonts/fashugongji.fnt");
  EXPECT_EQ(vx::action::pictureOfKey("39_1"), "res/fonts/buffWord/39_1.png");
  EXPECT_EQ(vx::action::pictureOfKey("../x"), "");
  EXPECT_EQ(vx::action::pictureOfKey(""), "");
}

TEST_F(ActionTipTest, ShakeLeavesTheNodeWhereItWas) {
  auto node = addNode("battle");
  node->setPosition(5, 7);
  vx::action::runActionShake({.shakeNode = node.get(), .delta = 20, .time = 0.5});
  stepSeconds(0.1);
  EXPECT_NE(node->getPosition(), (engine::Vec2{5, 7}));
  // A second shake replaces the first and still returns to the original place.
  vx::action::runActionShake({.shakeNode = node.get()});
  stepSeconds(vx::action::kShakeTime + 0.1);
  EXPECT_EQ(node->getPosition(), (engine::Vec2{5, 7}));
  vx::action::runActionShake({});  // no node: nothing
}

}  // namespace
