// Hero 32: arrows that hurt as they land; skill-2 volleys numbered 1 to 6 over a wave; the
// super's arrows at scale 1 with one shake each.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/Sprite.h"
#include "src/battle/BattleEvent.h"
#include "src/data/HitSplit.h"
#include "src/vx/EventBus.h"
#include "tests/game/battle/animals/HeroScriptFixture.h"

namespace vxtest {
namespace {

class HorseTest : public HeroScriptTest {
 protected:
  std::vector<std::shared_ptr<engine::Node>> arrows() const {
    std::vector<std::shared_ptr<engine::Node>> out;
    for (const auto& p : played) {
      auto n = p.node.lock();
      if (n && dynamic_cast<engine::Sprite*>(n.get())) out.push_back(n);
    }
    return out;
  }
};

TEST_F(HorseTest, VolleysCountOneToSixAcrossCastsAndStartAgainEachWave) {
  auto horse = hero(32);
  SkillRow& skill = horse->getSkill(SkillSlot::skillid2);
  skill.attacktimes = HitSplit::parse(Value("1#1#1#1#1#1"));
  horse->_initCache();
  auto a = foe(500);
  // The volley number of each arrow that lands.
  std::vector<int> counts;
  vx::addEventListener({EVENT_NAME_BATTLE_DATA_HURT_RECORD,
                        [&](engine::EventCustom& e) {
                          auto* r = BattleEvent::payloadOf<BattleEvent::HurtRecord>(e);
                          if (r && r->animal == horse.get() && r->skill == &skill)
                            counts.push_back(horse->getSkillAtkCount(skill));
                        },
                        &counts});
  // A cast cut after `seconds` (its six volleys leave from 0.2 s to 1.1 s), its arrows landed.
  auto cast = [&](double seconds) {
    attack(*horse, "atk2", {a.get()});
    stepSeconds(seconds);
    horse->playAnimation("idle");
    stepSeconds(1);
  };
  cast(0.6);  // three volleys
  cast(1.4);  // the whole cast
  horse->_initCache();  // the next wave
  cast(0.45);  // two volleys
  vx::removeEventListenersOfOwner(&counts);
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4, 5, 6, 1, 2, 3, 1, 2}));
}

TEST_F(HorseTest, TheNormalArrowHurtsTheWholeListWhenItLands) {
  auto horse = hero(32);
  auto first = foe(700), second = foe(720), third = foe(900);
  attack(*horse, "atk", {first.get(), second.get(), third.get()});
  stepSeconds(0.42);  // "onAtkDone" at 0.4 s
  ASSERT_EQ(arrows().size(), 1u);
  EXPECT_FLOAT_EQ(arrows()[0]->getScaleX(), horse->getScaleY());
  EXPECT_TRUE(landed.empty());
  second->playAnimation("death");  // dies in flight: left out of the hurt
  stepSeconds(1);
  ASSERT_EQ(landed.size(), 2u);
  EXPECT_EQ(landed[0].target, first.get());
  EXPECT_EQ(landed[1].target, third.get());
  EXPECT_EQ(landed[0].frame, landed[1].frame);
  EXPECT_TRUE(liveEffects().empty());
}

TEST_F(HorseTest, SkillOneArrowsEachHurtTheirTargetAndMarkIt) {
  auto horse = hero(32);
  auto near = foe(500), far = foe(900);
  attack(*horse, "atk1", {far.get(), near.get()});
  stepSeconds(0.52);  // "onAtk1Done" at 0.5 s
  ASSERT_EQ(arrows().size(), 2u);
  stepSeconds(1);
  auto n = landedOn(near.get()), f = landedOn(far.get());
  ASSERT_EQ(n.size(), 1u);
  ASSERT_EQ(f.size(), 1u);
  EXPECT_LT(n[0].frame, f[0].frame);  // in landing order
  EXPECT_EQ(near->getNodeForSlot("midPoint")->getLocalZOrder(), 10);
}

TEST_F(HorseTest, TheSuperSendsOneArrowAndOneShakePerTargetAtScaleOne) {
  auto horse = hero(32);
  horse->setScale(0.8f);
  auto a = foe(500), b = foe(600), c = foe(700);
  attack(*horse, "atk0", {a.get(), b.get(), c.get()});
  std::size_t shaken = shakes.size();
  stepSeconds(0.42);  // "onAtk0Done" at 0.4 s
  auto shot = arrows();
  ASSERT_EQ(shot.size(), 3u);
  for (const auto& arrow : shot) EXPECT_FLOAT_EQ(arrow->getScaleY(), 1);
  ASSERT_EQ(shakes.size(), shaken + 3);
  for (std::size_t i = shaken; i < shakes.size(); ++i) {
    EXPECT_EQ(shakes[i].delta, 30);
    EXPECT_EQ(shakes[i].time, 0.3);
  }
  stepSeconds(0.55);
  for (Animal* t : {a.get(), b.get(), c.get()}) EXPECT_EQ(landedOn(t).size(), 1u);
  std::size_t hurts = landed.size();
  std::size_t effects = played.size();
  stepSeconds(0.05);  // "onAtk0_1Done" at 1.0 s: one mark per target, no hurt
  EXPECT_EQ(played.size(), effects + 3);
  EXPECT_EQ(landed.size(), hurts);
  EXPECT_EQ(horse->getSkillAtkCount(horse->getSkill(SkillSlot::skillid0)), 3);
}

TEST_F(HorseTest, SeveralDeadTargetsStopTheEventOneDeadTargetDoesNot) {
  auto horse = hero(32);
  auto a = foe(500), b = foe(600);
  a->playAnimation("death");
  b->playAnimation("death");
  attack(*horse, "atk", {a.get(), b.get()});
  stepSeconds(0.5);
  EXPECT_TRUE(arrows().empty());
  horse->playAnimation("idle");
  attack(*horse, "atk", {a.get()});
  stepSeconds(0.5);
  EXPECT_EQ(arrows().size(), 1u);
  stepSeconds(1);
  EXPECT_TRUE(landed.empty());
}

}  // namespace
}  // namespace vxtest
