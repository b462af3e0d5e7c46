// The scene's random draws of the scripts that ask for their skill's targets anew: with the
// random-target rule and two foes in reach, every ask is one draw in the battle's record, used
// or not.
#include <gtest/gtest.h>

#include "tests/game/battle/BattleSceneFixture.h"
#include "tests/game/battle/animals/OwnedSkills.h"

namespace vxtest {
namespace {

class FreshTargetDrawsTest : public BattleSceneTest {
 protected:
  std::size_t drawsOf(BattleLayer& b, long long heroId) {
    const auto* list = b.recorder().randomRecord().listOf("left", heroId);
    return list ? list->size() : 0;
  }
};

TEST_F(FreshTargetDrawsTest, EveryAskIsOneRecordedDraw) {
  struct Case {
    long long hero;
    double until;  // seconds into the super, before its first hit
    std::size_t asks;
  };
  // Hero 29 asks at "onAtk0Begin", "dazhao", "onAtk0Done" and "onAtk01Done" before its hit at
  // 1.4 s; hero 3 asks only at its hit events, the first at 0.9 s.
  for (const Case& c : {Case{29, 1.35, 4}, Case{3, 0.85, 0}}) {
    own(c.hero, Value::object(), everySkillLearned());
    BattleLayer& b = battle(params(heroes({c.hero}), {monsters({301, 302})}));
    ASSERT_TRUE(b.start());
    director().step(1.0 / 60);
    b.pauseBattle(true);  // the scene decides nothing more; animations still play
    ASSERT_EQ(b.leftAnimals().size(), 1u);
    Animal& hero = *b.leftAnimals()[0];
    ASSERT_GE(b.rightAnimals().size(), 2u);
    for (const auto& foe : b.rightAnimals()) foe->setPositionX(hero.getPositionX() + 200);
    SkillRow& super = hero.getSkill(SkillSlot::skillid0);
    super.target = 11;  // one foe in reach, at random
    super.range = 5000;
    std::size_t before = drawsOf(b, c.hero);
    hero.setSelectedTargets("atk0", {b.rightAnimals()[0].get()});
    hero.playAnimation("atk0");
    for (int i = 0; i < static_cast<int>(c.until * 60); ++i) director().step(1.0 / 60);
    EXPECT_EQ(drawsOf(b, c.hero) - before, c.asks) << c.hero;
    b.removeFromParent();
    battles.clear();
  }
}

}  // namespace
}  // namespace vxtest
