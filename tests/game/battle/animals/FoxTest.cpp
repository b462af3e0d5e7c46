// Heroes 12 and 49: the vanish and the reappearance beside the first living target, the window
// out of reach closed on every way out of the super, one reappearance per vanish, and skill 1's
// sound on the first seven hits of a cast.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "src/battle/animals/Fox.h"
#include "src/data/HitSplit.h"
#include "src/init/GlobalValues.h"
#include "tests/game/battle/animals/StarterHeroFixture.h"

namespace vxtest {
namespace {

using animals::Fox::reappearX;

TEST(FoxReappearance, StandsBeforeTheTargetsNearEdgeKeptTwentyPointsInsideTheWindow) {
  constexpr float W = 1136;
  struct Case {
    BATTLE_DIRECTION facing;
    float boxX;
    float x;
  };
  for (const Case& c :
       {Case{BATTLE_DIRECTION::RIGHT, 455, 305}, Case{BATTLE_DIRECTION::RIGHT, 160, 20},
        Case{BATTLE_DIRECTION::RIGHT, 170, 20}, Case{BATTLE_DIRECTION::LEFT, 300, 540},
        Case{BATTLE_DIRECTION::LEFT, W - 250, W - 20},
        Case{BATTLE_DIRECTION::LEFT, W - 100, W - 20}}) {
    engine::Rect box{{c.boxX, 200}, {90, 150}};
    EXPECT_FLOAT_EQ(reappearX(c.facing, box, W), c.x) << c.boxX;
  }
}

class FoxTest : public StarterHeroTest {
 protected:
  static bool inReach(const Animal& unit) { return unit.isTargetable() && unit.isHurtable(); }
  static std::size_t soundsOf(const std::string& path) {
    auto* recorder = engine::AudioEngine::getInstance().recorder();
    if (!recorder) return 0;
    const auto& paths = recorder->effectPaths();
    return static_cast<std::size_t>(std::count(paths.begin(), paths.end(), path));
  }
  // The effects handed over whose skeleton plays `animation`.
  std::vector<std::pair<BattleSkeleton*, std::optional<int>>> playing(
      const std::string& animation) {
    std::vector<std::pair<BattleSkeleton*, std::optional<int>>> out;
    for (const auto& p : played) {
      auto* s = dynamic_cast<BattleSkeleton*>(p.node.lock().get());
      if (s && s->getNowAniName() == animation) out.emplace_back(s, p.zorder);
    }
    return out;
  }
};

TEST_F(FoxTest, TheSuperVanishesThenStrikesFromBesideTheFirstTargetAndComesBackIntoReach) {
  for (long long id : {12LL, 49LL}) {
    auto fox = heroAt(id);
    auto target = foeAt(700, 230);
    target->setLocalZOrder(4);
    std::size_t sounds = soundsOf("res/sound/skill/sound_effect_12_atk0.mp3");
    attack(*fox, "atk0", {target.get()});
    stepFrames(1);
    EXPECT_EQ(soundsOf("res/sound/skill/sound_effect_12_atk0.mp3"), sounds + 1) << id;
    stepSeconds(0.35);  // the portrait at 0.3 s
    ASSERT_EQ(playing("dazhao" + std::to_string(id)).size(), 1u) << id;
    stepSeconds(0.7);  // "xiaoshi" at 1.0 s
    EXPECT_FALSE(inReach(*fox));
    stepSeconds(0.8);  // the end of "atk0" at 1.8 s
    EXPECT_EQ(fox->getNowAniName(), "atk0_1");
    EXPECT_EQ(fox->getStatus(), BATTLE_STATUS::SUPER);
    EXPECT_FLOAT_EQ(fox->getPositionX(), target->getBox().minX() - 150);
    EXPECT_FLOAT_EQ(fox->getPositionY(), 230);
    EXPECT_EQ(fox->getDefualtRootY(), 230);
    EXPECT_EQ(fox->getLocalZOrder(), 4);
    auto impact = playing("atk0");
    ASSERT_EQ(impact.size(), 1u);
    EXPECT_EQ(impact[0].second, 10);
    EXPECT_FALSE(inReach(*fox));
    stepSeconds(0.35);  // "chuxian"
    EXPECT_TRUE(inReach(*fox));
    EXPECT_TRUE(landedOn(target.get()).empty());
    stepSeconds(0.3);  // "onAtk0Done": the strike, with the super's skill
    EXPECT_EQ(landedOn(target.get()).size(), 1u);
    stepSeconds(0.6);
    EXPECT_EQ(fox->getStatus(), BATTLE_STATUS::IDLE);
    landed.clear();
    played.clear();
    drop(fox);
    drop(target);
  }
}

TEST_F(FoxTest, NextToTheWorldBossTheHeroTakesZOrderTen) {
  auto fox = heroAt(12);
  auto boss = worldBossAt(700);
  boss->setLocalZOrder(3);
  attack(*fox, "atk0", {boss.get()});
  stepSeconds(1.85);
  EXPECT_EQ(fox->getNowAniName(), "atk0_1");
  EXPECT_EQ(fox->getLocalZOrder(), 10);
}

TEST_F(FoxTest, WithTheWholeListDeadTheHeroGoesToItsLastUnit) {
  auto fox = heroAt(12);
  auto a = foeAt(500), b = foeAt(800);
  attack(*fox, "atk0", {a.get(), b.get()});
  stepSeconds(1.05);
  a->playAnimation("death");
  b->playAnimation("death");
  stepSeconds(0.8);
  EXPECT_EQ(fox->getNowAniName(), "atk0_1");
  EXPECT_FLOAT_EQ(fox->getPositionX(), b->getBox().minX() - 150);
}

TEST_F(FoxTest, ASuperThatNeverVanishedEndsAsAnyOtherEvenAfterAnEarlierVanish) {
  auto fox = heroAt(12);
  auto target = foeAt(700), second = foeAt(720);
  // The first super of the battle: nobody to vanish with (of several targets, only the hurtable
  // count).
  target->setHurtable(false);
  second->setHurtable(false);
  attack(*fox, "atk0", {target.get(), second.get()});
  stepSeconds(1.85);
  EXPECT_TRUE(inReach(*fox));
  EXPECT_EQ(fox->getStatus(), BATTLE_STATUS::IDLE);
  EXPECT_FLOAT_EQ(fox->getPositionX(), 200);

  // A whole super with its vanish.
  target->setHurtable(true);
  attack(*fox, "atk0", {target.get()});
  stepSeconds(3.1);
  ASSERT_EQ(fox->getStatus(), BATTLE_STATUS::IDLE);
  float after = fox->getPositionX();
  EXPECT_NE(after, 200);

  // A later super with nobody at its vanish does not go back to the earlier list.
  target->setPositionX(1000);
  target->setHurtable(false);
  attack(*fox, "atk0", {target.get(), second.get()});
  stepSeconds(1.85);
  EXPECT_EQ(fox->getStatus(), BATTLE_STATUS::IDLE);
  EXPECT_FLOAT_EQ(fox->getPositionX(), after);
  EXPECT_TRUE(inReach(*fox));
}

TEST_F(FoxTest, ASuperCutWhileVanishedGivesReachBackAndNeverReappears) {
  for (const char* cut : {"atkd", "vertigo", "death", "win", "run"}) {
    auto fox = heroAt(12);
    auto target = foeAt(700);
    attack(*fox, "atk0", {target.get()});
    stepSeconds(1.05);
    ASSERT_FALSE(inReach(*fox)) << cut;
    fox->playAnimation(cut, true);
    stepFrames(1);
    EXPECT_TRUE(inReach(*fox)) << cut;
    stepSeconds(2);
    EXPECT_FLOAT_EQ(fox->getPositionX(), 200) << cut;
    EXPECT_NE(fox->getNowAniName(), "atk0_1") << cut;
    drop(fox);
    drop(target);
  }
}

TEST_F(FoxTest, SkillOneSoundsWithTheFirstSevenOfItsHits) {
  auto fox = heroAt(12);
  SkillRow& skill = fox->getSkill(SkillSlot::skillid1);
  skill.sound = "fox_test_blade";
  skill.sound_delay = 0;
  skill.attacktimes = HitSplit::parse(Value("1"));
  auto target = foeAt(400);
  std::size_t before = soundsOf("res/sound/skill/fox_test_blade.mp3");
  attack(*fox, "atk1", {target.get()});
  stepSeconds(1.15);
  EXPECT_EQ(landedOn(target.get()).size(), 9u);
  // One as the skill starts, then one with each of the first seven hits.
  EXPECT_EQ(soundsOf("res/sound/skill/fox_test_blade.mp3") - before, 1u + 7u);
}

TEST_F(FoxTest, TheSuperTurnsTheHeroToItsLivingFirstTarget) {
  auto fox = heroAt(12, 800);
  auto behind = foeAt(300);
  attack(*fox, "atk0", {behind.get()});
  stepSeconds(0.25);  // "onAtk0Begin" at 0.2 s
  EXPECT_EQ(fox->getFaceDirection(), BATTLE_DIRECTION::LEFT);

  auto other = heroAt(12, 800);
  auto dead = foeAt(300);
  dead->playAnimation("death");
  attack(*other, "atk0", {dead.get()});
  stepSeconds(0.25);
  EXPECT_EQ(other->getFaceDirection(), BATTLE_DIRECTION::RIGHT);
}

}  // namespace
}  // namespace vxtest
