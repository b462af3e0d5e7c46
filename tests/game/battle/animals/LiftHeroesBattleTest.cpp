// Heroes 6, 47 and 22 in whole two-wave battles run by the battle scene, supers cast as soon as
// they may: the battle runs to its end, every unit of either side stands on its ground line, none
// is left caught and the heroes are in reach, and once the last effects have run out the unit
// layer holds the units alone, each with no more nodes than it was built with.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <typeinfo>

#include "src/battle/animals/HeroScript.h"
#include "tests/game/battle/BattleSceneFixture.h"
#include "tests/game/battle/animals/OwnedSkills.h"

namespace vxtest {
namespace {

using LiftHeroesBattleTest = BattleSceneTest;

TEST_F(LiftHeroesBattleTest, TheBattleEndsWithEveryUnitOnItsGroundLineAndNoNodeLeftBehind) {
  // Each hero starts with enough anger for its super.
  for (long long id : {6LL, 47LL, 22LL}) own(id, Value{{"beginanger", 1500}}, everySkillLearned());
  WholeBattle seen;  // over all battles
  // Each hero leads one line-up, so that each gets its super's MP first.
  struct LiftLineUp {
    std::uint32_t seed;
    long long first, second, third;
  };
  for (const LiftLineUp& l :
       {LiftLineUp{5u, 6, 47, 22}, LiftLineUp{13u, 47, 22, 6}, LiftLineUp{29u, 22, 6, 47}}) {
    const std::uint32_t seed = l.seed;
    results.clear();
    BattleParams p = params(heroes({l.first, l.second, l.third}),
                            {monsters({301, 302, 303}), monsters({304, 305})});
    p.isAuto = true;
    BattleLayer& b = battle(p, nullptr, seed);
    ASSERT_TRUE(b.start());

    playToTheEnd(b, seen);
    ASSERT_FALSE(results.empty()) << seed;
    ASSERT_EQ(b.leftAnimals().size(), 3u);
    expectHeroesGivenBack(b, seed);
    for (const auto& child : b.unitLayer()->getChildren()) {
      const engine::Node& drawn = *child;
      auto* unit = dynamic_cast<Animal*>(child.get());
      ASSERT_TRUE(unit) << seed << " " << typeid(drawn).name();
      float height =
          unit->getSlotPositionInWorld("root").y - static_cast<float>(unit->getDefualtRootY());
      EXPECT_LT(std::abs(height), 0.5f) << seed << " " << unit->getHeroId();
      EXPECT_FALSE(unit->isBeCatched()) << seed << " " << unit->getHeroId();
      ASSERT_TRUE(seen.built.contains(unit));
      EXPECT_LE(countNodes(*unit), seen.built[unit]) << seed << " " << unit->getHeroId();
    }
    b.removeFromParent();
    battles.clear();
  }
  // The heroes fought with their supers, and the leaps went on into their strikes.
  for (long long id : {6LL, 47LL, 22LL}) EXPECT_GT(seen.starts[id]["atk0"], 0) << id;
  EXPECT_GT(seen.starts[6]["atk_3"] + seen.starts[47]["atk_3"], 0);
}

}  // namespace
}  // namespace vxtest
