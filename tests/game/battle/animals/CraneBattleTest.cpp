// Hero 7 in a whole battle run by the battle scene: its hurts come at the moments its skeleton
// authors (after each animation's start), darts hurt as they land, and once the battle is over
// no effect is left in the unit layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <typeinfo>
#include <vector>

#include "engine/ui/Sprite.h"
#include "src/battle/BattleEvent.h"
#include "src/battle/animals/HeroScript.h"
#include "src/helper/Helper.h"
#include "src/helper/NodeHelper.h"
#include "src/vx/EventBus.h"
#include "tests/game/battle/BattleSceneFixture.h"

namespace vxtest {
namespace {

class CraneBattleTest : public BattleSceneTest {
 protected:
  void TearDown() override {
    vx::removeEventListenersOfOwner(this);
    BattleSceneTest::TearDown();
  }
};

TEST_F(CraneBattleTest, HurtsComeAtTheAuthoredMomentsAndNoEffectOutlivesTheBattle) {
  own(7, Value::object(),
      Value{{"talentlv", 1},
            {"skillidlv", 1},
            {"skillid0lv", 1},
            {"skillid1lv", 1},
            {"skillid2lv", 1},
            {"skillid3lv", 1}});
  BattleLayer& b = battle(params(heroes({7}), {monsters({301, 302})}));
  ASSERT_TRUE(b.start());

  struct Hurt {
    long long frame;
    long long skill;
  };
  std::vector<Hurt> hurts;
  vx::addEventListener({EVENT_NAME_BATTLE_DATA_HURT_RECORD,
                        [&](engine::EventCustom& e) {
                          auto* r = BattleEvent::payloadOf<BattleEvent::HurtRecord>(e);
                          if (r->animal && r->animal->getHeroId() == 7 && r->skill) {
                            hurts.push_back({static_cast<long long>(director().getTotalFrames()),
                                             r->skill->skillid});
                          }
                        },
                        this});
  struct Dart {
    std::shared_ptr<engine::Node> node;  // kept, to read where it ended
    long long thrown;
    engine::Vec2 from;
    long long landed = -1;
  };
  std::vector<Dart> darts;
  vx::addEventListener({EVENT_NAME_BATTLE_PLAY_EFFECT,
                        [&](engine::EventCustom& e) {
                          auto* p = BattleEvent::payloadOf<BattleEvent::PlayEffect>(e);
                          if (p && dynamic_cast<engine::Sprite*>(p->node.get())) {
                            darts.push_back({p->node,
                                             static_cast<long long>(director().getTotalFrames()),
                                             p->node->getPosition()});
                          }
                        },
                        this});

  // Every start of an animation of the hero, by the frame it was first seen in.
  std::map<std::string, std::vector<long long>> starts;
  std::string last;
  long long frames = 0;
  while (results.empty() && frames < 60 * 120) {
    director().step(1.0 / 60);
    ++frames;
    long long now = static_cast<long long>(director().getTotalFrames());
    for (auto& d : darts) {
      if (d.landed < 0 && !d.node->getParent()) d.landed = now;
    }
    if (b.leftAnimals().empty()) continue;
    Animal& crane = *b.leftAnimals()[0];
    const std::string& name = crane.getNowAniName();
    if (name != last) {
      starts[name].push_back(now);
      last = name;
    }
  }
  ASSERT_FALSE(results.empty());
  ASSERT_FALSE(b.leftAnimals().empty());
  ASSERT_TRUE(dynamic_cast<HeroScript*>(b.leftAnimals()[0].get()));

  // The latest start of `animation` not after `frame`.
  auto startBefore = [&](const std::string& animation, long long frame) {
    long long found = -1;
    for (long long s : starts[animation]) {
      if (s <= frame) found = s;
    }
    return found;
  };
  int normal = 0, skill1 = 0, skill2 = 0;
  for (const Hurt& h : hurts) {
    if (h.skill == 40) {  // skill 1: "onAtk1_1Done" at 0.8 s
      EXPECT_NEAR(h.frame - startBefore("atk1", h.frame), 48, 2);
      ++skill1;
    } else if (h.skill == 41) {  // skill 2: "onAtk2Done" at 0.6 s
      EXPECT_NEAR(h.frame - startBefore("atk2", h.frame), 36, 2);
      ++skill2;
    } else if (h.skill == 38) {  // a dart landing
      bool landing = std::any_of(darts.begin(), darts.end(),
                                 [&](const Dart& d) { return d.landed == h.frame; });
      EXPECT_TRUE(landing) << h.frame;
      ++normal;
    }
  }
  EXPECT_GT(normal, 0);
  EXPECT_GT(skill1 + skill2, 0);
  // Each dart leaves at "onAtkDone", 0.5 s into "atk", and lands after its own flight.
  for (const Dart& d : darts) {
    ASSERT_GE(d.landed, 0);
    EXPECT_NEAR(d.thrown - startBefore("atk", d.thrown), 30, 2);
    double flight = getDynamicTime(getDistance(d.from, d.node->getPosition()), 1000) * 60;
    EXPECT_NEAR(static_cast<double>(d.landed - d.thrown), flight, 2);
  }

  // Once every effect has run out (the skills' buffs last 10 s at most), the unit layer holds
  // the units alone.
  for (int i = 0; i < 60 * 12; ++i) director().step(1.0 / 60);
  for (const auto& child : b.unitLayer()->getChildren()) {
    const engine::Node& drawn = *child;
    EXPECT_TRUE(dynamic_cast<const Animal*>(&drawn)) << typeid(drawn).name();
  }
}

}  // namespace
}  // namespace vxtest
