// Each projectile hero in a whole battle run by the battle scene: its normal attack hurts only
// in a frame in which one of its projectiles arrives (its last move), and once the battle is
// over nothing but the units is left in the unit layer. The scene answers cosmetic draws apart
// from the battle's random record.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <typeinfo>
#include <vector>

#include "src/battle/BattleEvent.h"
#include "src/battle/animals/HeroScript.h"
#include "src/vx/EventBus.h"
#include "tests/game/battle/BattleSceneFixture.h"

namespace vxtest {
namespace {

class ProjectileBattleTest : public BattleSceneTest, public ::testing::WithParamInterface<int> {
 protected:
  void TearDown() override {
    // The listeners capture locals of the test body by reference, and those are gone by now. They
    // must be removed before the base tears the scene down, or an event sent during that would
    // write to dead variables.
    vx::removeEventListenersOfOwner(this);
    BattleSceneTest::TearDown();
  }
};

TEST_P(ProjectileBattleTest, NormalHurtsComeAsProjectilesLandAndNothingIsLeftBehind) {
  const long long id = GetParam();
  own(id, Value::object(),
      Value{{"talentlv", 1},
            {"skillidlv", 1},
            {"skillid0lv", 1},
            {"skillid1lv", 1},
            {"skillid2lv", 1},
            {"skillid3lv", 1}});
  BattleLayer& b = battle(params(heroes({id}), {monsters({301, 302})}));
  ASSERT_TRUE(b.start());
  ASSERT_FALSE(b.leftAnimals().empty());
  Animal& unit = *b.leftAnimals()[0];
  ASSERT_TRUE(dynamic_cast<HeroScript*>(&unit));
  // Read from the unit itself, so that the listener can tell the normal attack's hurts from those
  // of its other skills.
  const long long normal = unit.getSkill(SkillSlot::skillid).skillid;

  std::vector<long long> hurts;
  vx::addEventListener({EVENT_NAME_BATTLE_DATA_HURT_RECORD,
                        [&](engine::EventCustom& e) {
                          auto* r = BattleEvent::payloadOf<BattleEvent::HurtRecord>(e);
                          if (r->animal == &unit && r->skill && r->skill->skillid == normal) {
                            hurts.push_back(static_cast<long long>(director().getTotalFrames()));
                          }
                        },
                        this});
  // One effect followed by position. `moved` starts at -1, which no frame number equals, so an
  // effect that never moves can never account for a hurt.
  struct Shot {
    std::shared_ptr<engine::Node> node;  // kept, to follow it to its end
    engine::Vec2 at;
    long long moved = -1;  // the last frame it moved in
  };
  std::vector<Shot> shots;
  vx::addEventListener({EVENT_NAME_BATTLE_PLAY_EFFECT,
                        [&](engine::EventCustom& e) {
                          auto* p = BattleEvent::payloadOf<BattleEvent::PlayEffect>(e);
                          // The position at the time of the event is the baseline for the first
                          // comparison. Holding the node keeps it readable after the scene has let
                          // go of it.
                          if (p && p->node) shots.push_back({p->node, p->node->getPosition()});
                        },
                        this});
  long long frames = 0;
  // Ends at the battle's result, or after 7200 steps (120 s of battle) so that a battle that never
  // finishes fails instead of hanging.
  while (results.empty() && frames < 60 * 120) {
    director().step(1.0 / 60);
    ++frames;
    long long now = static_cast<long long>(director().getTotalFrames());
    for (auto& s : shots) {
      // Overwritten at each change of position, so it ends up as the frame of the last move. A
      // shot that moves in frames 40, 41 and 42 and then rests keeps 42: a hurt in frame 42
      // matches it, one in 43 does not.
      if (s.node->getPosition() != s.at) s.moved = now;
      s.at = s.node->getPosition();
    }
  }
  ASSERT_FALSE(results.empty());
  // Without a single hurt the loop below would pass without having checked anything.
  ASSERT_FALSE(hurts.empty());
  for (long long h : hurts) {
    EXPECT_TRUE(std::any_of(shots.begin(), shots.end(),
                            [&](const Shot& s) { return s.moved == h; }))
        << "a normal hurt at frame " << h << " without an arrival";
  }

  // Lets go of the effects followed so far, so that the test itself does not keep them alive while
  // the scene clears up over the next 12 s.
  shots.clear();
  for (int i = 0; i < 60 * 12; ++i) director().step(1.0 / 60);
  for (const auto& child : b.unitLayer()->getChildren()) {
    // Through a reference, `typeid` gives the node's actual class, so a failure names what was
    // left behind.
    const engine::Node& drawn = *child;
    EXPECT_TRUE(dynamic_cast<const Animal*>(&drawn)) << typeid(drawn).name();
  }
}

using CosmeticRandomTest = BattleSceneTest;

TEST_F(CosmeticRandomTest, TheSceneAnswersCosmeticDrawsInRangeWithoutTouchingTheRecord) {
  BattleLayer& b = battle(params(heroes({25}), {monsters({301})}));
  ASSERT_TRUE(b.start());
  // A copy taken after the start, so draws made while starting are in both records and only the
  // cosmetic ones could make them differ.
  auto before = b.recorder().randomRecord();
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) {
    // A fresh query for each draw, so an earlier answer cannot pass for a new one.
    BattleEvent::CosmeticRandomQuery q{.min = 1, .max = 20};
    BattleEvent::dispatch(EVENT_NAME_BATTLE_GET_COSMETIC_RANDOM, q);
    ASSERT_TRUE(q.random);
    ASSERT_GE(*q.random, 1);
    ASSERT_LE(*q.random, 20);
    seen.insert(*q.random);
  }
  // All 20 values must turn up in the 200 draws, which also shows that both ends of the range are
  // included.
  EXPECT_EQ(seen.size(), 20u);
  EXPECT_EQ(b.recorder().randomRecord(), before);
}

// Each id runs as a test of its own. The list holds bases together with their saint copies: 4 and
// 53, 27 and 52, 32 and 55, 46 and 57.
INSTANTIATE_TEST_SUITE_P(Heroes, ProjectileBattleTest,
                         ::testing::Values(4, 25, 27, 30, 32, 35, 46, 52, 53, 55, 57));

}  // namespace
}  // namespace vxtest
