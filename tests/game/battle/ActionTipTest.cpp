// Floating tips are added over units many times a second and must clear themselves; a shake
// must leave the scene exactly where it was, also when a second shake cuts the first short.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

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

// Several tips over one unit in one frame start apart, each on a line of its own; once the
// earlier ones have risen clear, a new tip starts on the spot itself. Tips of another spot do
// not move them.
TEST_F(ActionTipTest, TipsOfOneSpotStartApart) {
  auto layer = addNode("layer");
  auto tipAt = [&](engine::Vec2 at, const char* text) {
    return vx::action::runActionTipCharacter(
        {.parent = layer.get(), .position = at, ._type = type::wuligongji, .text = text});
  };
  const engine::Vec2 spot{300, 200};
  auto other = tipAt({700, 200}, "-1");
  std::vector<std::shared_ptr<engine::Node>> tips;
  for (const char* text : {"-10", "-20", "-30"}) tips.push_back(tipAt(spot, text));
  EXPECT_EQ(other->getPosition(), (engine::Vec2{700, 200}));
  EXPECT_EQ(tips[0]->getPosition(), spot);
  for (std::size_t i = 0; i < tips.size(); ++i) {
    for (std::size_t j = i + 1; j < tips.size(); ++j) {
      const auto a = tips[i]->getPosition(), b = tips[j]->getPosition();
      EXPECT_GE(std::fabs(a.y - b.y), vx::action::kTipSpread.y * 0.75f) << i << " " << j;
    }
  }
  stepSeconds(vx::action::kTipSeconds + 0.1);
  EXPECT_EQ(tipAt(spot, "-40")->getPosition(), spot);
}

}  // namespace
