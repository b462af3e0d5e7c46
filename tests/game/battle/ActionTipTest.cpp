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

// Where tips start, over a run of hits on two layers: a burst on one spot fills its lines and
// then starts over on the spot, tips within reach in x of a nearby spot count for it whatever
// their height, a crit waits before it rises, a tip taken away early no longer counts while the
// ones started with it still do, and risen or ended tips free their lines.
TEST_F(ActionTipTest, TipsStartWhereTheRunOfHitsPutsThem) {
  std::shared_ptr<engine::Node> layers[] = {addNode("a"), addNode("b")};
  struct Hit {
    int framesBefore;
    int layer;
    engine::Vec2 spot;
    bool crit;
    int takeAway;  // the row of an earlier tip taken from its layer first, or -1
    engine::Vec2 start;
  };
  const engine::Vec2 s1{300, 200}, s2{600, 200}, s3{900, 200}, s4{1200, 200};
  const Hit hits[] = {
      // A burst on one spot fills its four lines, then starts over on the spot; the other layer
      // has a spot of its own there. Tips taken away early: the fifth still holds the line of
      // the first, the line of the second is free again.
      {0, 0, s1, false, -1, {300, 200}},
      {0, 0, s1, false, -1, {280, 226}},
      {0, 0, s1, true, -1, {320, 252}},
      {0, 0, s1, false, -1, {280, 278}},
      {0, 0, s1, false, -1, {300, 200}},
      {0, 1, s1, false, -1, {300, 200}},
      {0, 0, s1, false, 0, {300, 200}},
      {0, 0, s1, false, 1, {280, 226}},
      // A tip taken away frees its line; one put there again holds it.
      {0, 0, s2, false, -1, {600, 200}},
      {0, 0, s2, false, -1, {580, 226}},
      {0, 0, s2, false, 8, {600, 200}},
      {0, 0, s2, false, -1, {620, 252}},
      // Spots 40 and 41 to the side, and one a little higher.
      {0, 0, {640, 200}, false, -1, {620, 226}},
      {0, 0, {641, 200}, false, -1, {641, 200}},
      {0, 0, {600, 215}, false, -1, {580, 293}},
      // Risen tips free the lowest line.
      {18, 0, s2, false, -1, {600, 200}},
      {0, 0, s2, true, -1, {600, 200}},
      // A crit started at one place with a plain tip rises later: it alone holds the lowest
      // line there, with the line above the spot taken away.
      {0, 0, s3, false, -1, {900, 200}},
      {0, 0, s3, false, -1, {880, 226}},
      {0, 0, s3, false, -1, {920, 252}},
      {0, 0, s3, false, -1, {880, 278}},
      {0, 0, s3, true, -1, {900, 200}},
      {20, 0, s3, false, 18, {920, 252}},
      // All ended.
      {60, 0, s1, false, -1, {300, 200}},
      {0, 1, s1, false, -1, {300, 200}},
      // A burst fills a spot; a spot a line lower then has the fifth tip in its second line,
      // also once the first is taken away.
      {0, 0, s4, false, -1, {1200, 200}},
      {0, 0, s4, false, -1, {1180, 226}},
      {0, 0, s4, false, -1, {1220, 252}},
      {0, 0, s4, false, -1, {1180, 278}},
      {0, 0, s4, false, -1, {1200, 200}},
      {0, 0, {1200, 174}, false, -1, {1200, 174}},
      {0, 0, {1200, 174}, false, 25, {1200, 174}},
  };
  std::vector<std::shared_ptr<engine::Node>> tips;
  for (std::size_t row = 0; row < std::size(hits); ++row) {
    const Hit& hit = hits[row];
    stepFrames(hit.framesBefore);
    if (hit.takeAway >= 0) tips[static_cast<std::size_t>(hit.takeAway)]->removeFromParent();
    tips.push_back(vx::action::runActionTipCharacter({.parent = layers[hit.layer].get(),
                                                      .position = hit.spot,
                                                      ._type = type::wuligongji,
                                                      .text = "-1",
                                                      .crit = hit.crit}));
    const engine::Vec2 at = tips.back()->getPosition();
    EXPECT_EQ(at, hit.start) << "row " << row << ": " << at.x << ", " << at.y;
  }
}

// Tips over many spots at once, far enough apart not to reach each other: each spot still has
// its first tip when the second comes.
TEST_F(ActionTipTest, EachOfManySpotsKeepsItsTips) {
  auto layer = addNode("layer");
  auto tipAt = [&](int spot) {
    return vx::action::runActionTipCharacter({.parent = layer.get(),
                                              .position = {100.f * static_cast<float>(spot), 200},
                                              ._type = type::fashugongji,
                                              .text = "-1"});
  };
  constexpr int kSpots = 300;
  for (int i = 0; i < kSpots; ++i) tipAt(i);
  for (int i = 0; i < kSpots; ++i) {
    EXPECT_EQ(tipAt(i)->getPosition(), (engine::Vec2{100.f * static_cast<float>(i) - 20, 226}))
        << i;
  }
}

}  // namespace
