// Heroes 17, 8 and 37 in whole battles run by the battle scene, supers cast as soon as they may:
// the battle runs to its end, no hero is left out of reach, hidden or caught, and once the last
// effects have run out the unit layer holds the units alone, each with no more nodes than it was
// built with.
#include <gtest/gtest.h>

#include <map>
#include <typeinfo>

#include "src/battle/animals/HeroScript.h"
#include "tests/game/battle/BattleSceneFixture.h"
#include "tests/game/battle/animals/OwnedSkills.h"

namespace vxtest {
namespace {

using StarterHeroesBattleTest = BattleSceneTest;

TEST_F(StarterHeroesBattleTest, TheBattleEndsWithEveryFlagGivenBackAndNoNodeLeftBehind) {
  for (long long id : {17LL, 8LL, 37LL}) {
    own(id, Value::object(), everySkillLearned());
  }
  WholeBattle seen;  // over all battles
  auto& starts = seen.starts;
  for (std::uint32_t seed : {7u, 11u, 23u}) {
    results.clear();
    BattleParams p = params(heroes({17, 8, 37}), {monsters({301, 302, 303}), monsters({304, 305}),
                                                  monsters({301, 302, 303}),
                                                  monsters({306, 318, 319})});
    p.isAuto = true;
    BattleLayer& b = battle(p, nullptr, seed);
    ASSERT_TRUE(b.start());

    // Each unit's node count when first seen, and the animations each hero played.
    playToTheEnd(b, seen);
    auto& built = seen.built;
    ASSERT_FALSE(results.empty()) << seed;
    ASSERT_EQ(b.leftAnimals().size(), 3u);
    expectHeroesGivenBack(b, seed);
    for (const auto& child : b.unitLayer()->getChildren()) {
      const engine::Node& drawn = *child;
      auto* unit = dynamic_cast<Animal*>(child.get());
      ASSERT_TRUE(unit) << seed << " " << typeid(drawn).name();
      ASSERT_TRUE(built.contains(unit));
      EXPECT_LE(countNodes(*unit), built[unit]) << seed << " " << unit->getHeroId();
    }
    b.removeFromParent();
    battles.clear();
  }
  // The heroes fought with their supers, hero 37's going through its jump and return.
  for (long long id : {17LL, 8LL, 37LL}) EXPECT_GT(starts[id]["atk0"], 0) << id;
  EXPECT_GT(starts[37]["atk0_2"], 0);
  EXPECT_GT(starts[37]["atk0_3"], 0);
}

}  // namespace
}  // namespace vxtest
