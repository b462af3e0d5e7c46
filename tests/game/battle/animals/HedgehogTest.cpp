// Hero 44: immune to knock-backs from its creation, the super's hurt at its first event, the held
// pose outside the status machine until the buff's duration, the apple's flight to the first
// target's feet, and a battle that leaves nothing behind.
#include <gtest/gtest.h>

#include <algorithm>

#include "src/battle/animals/HeroScript.h"
#include "tests/game/battle/animals/HeroScriptFixture.h"

namespace vxtest {
namespace {

using HedgehogTest = HeroScriptTest;

TEST_F(HedgehogTest, ItIsImmuneToKnockBacksFromItsCreation) {
  auto hedgehog = hero(44);
  EXPECT_TRUE(hedgehog->isCannotBemoved());
}

TEST_F(HedgehogTest, TheSuperHurtsAtItsBeginAndHoldsItsPoseForTheBuffsDuration) {
  auto hedgehog = hero(44);
  hedgehog->getSkill(SkillSlot::skillid0)._buffData[0] = BuffRow{.buffid = 1, .duration = 3000};
  hedgehog->getSkill(SkillSlot::skillid0).attackrange = 200;
  auto target = foe(600), beside = foe(640);
  attack(*hedgehog, "atk0", {target.get()});
  stepSeconds(0.52);  // "onAtk0Begin" at 0.5 s
  EXPECT_EQ(landedOn(target.get()).size(), 1u);
  EXPECT_TRUE(landedOn(beside.get()).empty());  // no splash
  stepSeconds(0.5);  // "onAtk0Done" at 1.0 s
  EXPECT_EQ(hedgehog->getNowAniName(), "atk0_1");
  stepSeconds(2.9);
  EXPECT_EQ(hedgehog->getNowAniName(), "atk0_1");  // looping past the super's end
  EXPECT_EQ(hedgehog->getStatus(), BATTLE_STATUS::SUPER);
  stepSeconds(0.12);
  EXPECT_EQ(hedgehog->getNowAniName(), "idle");
  EXPECT_EQ(hedgehog->getStatus(), BATTLE_STATUS::IDLE);
}

TEST_F(HedgehogTest, WithoutItsBuffRowTheSuperEndsAsUsual) {
  auto hedgehog = hero(44);
  hedgehog->getSkill(SkillSlot::skillid0)._buffData[0].reset();
  auto target = foe(600);
  attack(*hedgehog, "atk0", {target.get()});
  stepSeconds(2);
  EXPECT_EQ(hedgehog->getStatus(), BATTLE_STATUS::IDLE);
}

TEST_F(HedgehogTest, TheAppleLandsAtTheFirstTargetsFeetAndHurtsTheWholeList) {
  for (bool left : {false, true}) {
    auto hedgehog = hero(44);
    if (left) {
      hedgehog->setPosition(900, 200);
      hedgehog->setFaceDirection(BATTLE_DIRECTION::LEFT);
    }
    auto first = foe(left ? 300 : 600), second = foe(left ? 250 : 700);
    played.clear();
    landed.clear();
    attack(*hedgehog, "atk1", {first.get(), second.get()});
    stepSeconds(0.52);  // "onAtk1Done" at 0.5 s
    auto apples = placed("atk1");
    ASSERT_EQ(apples.size(), 1u);
    std::shared_ptr<engine::Node> apple = apples[0]->shared_from_this();
    EXPECT_EQ(apple->getScaleX() < 0, left);
    EXPECT_EQ(apple->getRotation(), 0);
    engine::Vec2 feet = first->getSlotPositionInWorld("root");
    while (apple->getParent()) stepFrames(1);
    EXPECT_NEAR(apple->getPositionX(), feet.x, 0.01);
    EXPECT_NEAR(apple->getPositionY(), feet.y, 0.01);
    EXPECT_EQ(landedOn(first.get()).size(), 1u);
    EXPECT_EQ(landedOn(second.get()).size(), 1u);
    const auto& onRoot = first->getNodeForSlot("root")->getChildren();
    EXPECT_TRUE(std::any_of(onRoot.begin(), onRoot.end(), [](const auto& n) {
      auto* s = dynamic_cast<BattleSkeleton*>(n.get());
      return s && s->getNowAniName() == "atk1_1";
    }));
    for (auto* u : {&hedgehog, &first, &second}) drop(*u);
  }
}

TEST_F(HedgehogTest, ThePortraitShowsWithoutTargets) {
  auto hedgehog = hero(44);
  hedgehog->playAnimation("atk0");
  stepSeconds(0.15);
  EXPECT_EQ(placed("dazhao44").size(), 1u);
}

// The apple's hit effect stays on its target's feet until that target dies, so skill 1 is left
// out here.
TEST_F(HedgehogTest, ABattleOfEverySkillLeavesTheNodeCountAtItsBaseline) {
  auto unit = hero(44);
  auto& buff = unit->getSkill(SkillSlot::skillid0)._buffData[0];
  ASSERT_TRUE(buff);
  buff->duration = 1000;  // the pose is over within the helper's step
  expectAttacksLeaveNothing(*unit, {"atk", "atk2", "atk0", "atk"});
}

}  // namespace
}  // namespace vxtest
