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
  // The bar stands centred on its slot: drawn just above it, nothing drawn beyond its half
  // width.
  auto on = shot->pixel(bar.x, bar.y + 2);
  auto beyond = shot->pixel(bar.x - 40, bar.y + 2);
  ASSERT_TRUE(on && beyond);
  EXPECT_GT(int(on->r) + on->g + on->b, 0);
  EXPECT_EQ(int(beyond->r) + beyond->g + beyond->b, 0);
}

// Every unit's HP bar sits above its figure: the bar's lower edge at or above the top of the
// figure's box, heroes and monsters alike.
TEST_F(CombatTest, HpBarsSitAboveTheirFigures) {
  auto hero = fighter({{"physicalattack", 400}});
  auto boss = build({.id = 8001001, ._type = ANIMAL_TYPE::MONSTER});
  // The first stage's crocodile at 0.62 of its model, and a small one at 0.3: the figures
  // shrink, their bars keep their size.
  auto monster = build({.id = 10, ._type = ANIMAL_TYPE::MONSTER});
  auto small = fighter({{"scale", 0.3}}, BATTLE_SIDE::RIGHT);
  for (auto* unit : {hero.get(), boss.get(), monster.get(), small.get()}) {
    SCOPED_TRACE(unit->getName());
    auto* bar = unit->getHpBarBG();
    ASSERT_NE(bar, nullptr);
    const float barBottom = bar->convertToWorldSpace({0, 0}).y;
    const float figureTop = unit->convertToWorldSpace({0, unit->getContentSize().height}).y;
    EXPECT_GE(barBottom, figureTop - 0.5f);
  }
}

}  // namespace
