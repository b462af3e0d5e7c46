// A picture of two units in a fight for a person to look at: the HP bar a hit shows over the
// struck unit, the floating number of the hit and the boss marker under the monster.
#include <gtest/gtest.h>

#include "tests/game/battle/CombatFixture.h"
#include "tests/support/ScreenShot.h"

namespace {

using vxtest::CombatTest;
using Value = engine::json::Value;

TEST_F(CombatTest, UnitsInAFightDrawTheirHpBarAndTips) {
  auto hero = fighter({{"physicalattack", 400}});
  auto boss = build({.id = 8001001, ._type = ANIMAL_TYPE::MONSTER});
  boss->setSide(BATTLE_SIDE::RIGHT);
  boss->setPosition(700, 200);
  boss->setFaceDirection(BATTLE_DIRECTION::LEFT);
  hero->changeToIdel();
  boss->changeToIdel();
  SkillRow s = strike();
  hub->rolls = {50, 50};
  hit(*hero, s, {boss.get()});
  hit(*boss, s, {hero.get()});
  stepFrames(12);
  ASSERT_TRUE(boss->getHpBarBG()->isVisible());
  auto shot = vxtest::saveScreenShot(scene(), "battle_units_fight");
  if (!shot) GTEST_SKIP() << "no off-screen renderer here";
  engine::Vec2 bar = boss->getSlotPositionInWorld("hpBarPoint");
  // The bar is centred on its slot: drawn there, nothing drawn beyond its half width.
  auto on = shot->pixel(bar.x, bar.y);
  auto beyond = shot->pixel(bar.x - 40, bar.y);
  ASSERT_TRUE(on && beyond);
  EXPECT_GT(int(on->r) + on->g + on->b, 0);
  EXPECT_EQ(int(beyond->r) + beyond->g + beyond->b, 0);
}

}  // namespace
