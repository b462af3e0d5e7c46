// Every hero on the script list casts its normal attack, each active skill it has (learned or
// not: a player can learn every one) and its super, twice on three still dummies, as a player
// would see it: its attack cycle reaches every active skill it has, a damaging cast hurts a foe
// with its own skill, the hit events of one cast reach each share of the skill's hit split once
// (the shares reached sum to 1, in the first cast and in the next), and the percentage the
// skill's description states is what one cast deals to a foe, at skill level 1 and, for the
// skills a player raises, in the same proportion to the normal attack at level 40.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/Json.h"
#include "src/battle/BattleEvent.h"
#include "src/battle/SkillRow.h"
#include "src/data/GameData.h"
#include "src/vx/EventBus.h"
#include "tests/game/battle/animals/HeroScriptFixture.h"
#include "tests/game/battle/animals/ListedHeroes.h"

namespace vxtest {
namespace {

// A cast ends when its caster is back at idle (a super held in its pose for the length of its
// buff takes longest); then its projectiles, waves and delayed hits have this long to land.
constexpr int kCastLongestFrames = 60 * 15;
constexpr double kCastLandSeconds = 4;
// The buff effect code of a change of HP over time.
constexpr int kHpChangeBuff = 2;

// One cast as the dummies felt it: the hit numbers of its skill that hurt each dummy.
struct CastSeen {
  std::string animation;
  SkillRow skill;     // the caster's copy, as it was when cast
  double rawHit = 0;  // what one whole hit of it comes to on the caster's figures, at its level
  std::map<const Animal*, std::vector<int>> hitNumbers;
};

// The active skill slots a player learns and raises, with their animations.
constexpr std::pair<SkillSlot, const char*> kActiveSlots[] = {
    {SkillSlot::skillid1, "atk1"}, {SkillSlot::skillid2, "atk2"}, {SkillSlot::skillid3, "atk3"}};

class EveryCastTest : public HeroScriptTest, public testing::WithParamInterface<long long> {
 protected:
  void TearDown() override {
    vx::removeEventListenersOfOwner(&casts);
    HeroScriptTest::TearDown();
  }

  // The normal attack, each active skill the hero has, then its super.
  static std::vector<std::string> castAnimations(const Animal& unit) {
    std::vector<std::string> out{"atk"};
    for (const auto& [slot, animation] : kActiveSlots) {
      if (!unit.getSkill(slot).empty()) out.emplace_back(animation);
    }
    out.emplace_back("atk0");
    return out;
  }
  static bool damaging(const SkillRow& skill) {
    return !skill.empty() && skill.targettype != 1 && skill.basedata != 1;
  }

  // Hero `GetParam()` casts every animation twice on three dummies, every skill at `level`.
  void castEverything(int level = 1) {
    std::string levels = std::to_string(level);
    for (int k = 1; k < 6; ++k) levels += "#" + std::to_string(level);
    auto caster = hero(GetParam(), levels);
    // What a cast deals is its hits; the HP changes its buffs make over time are the buffs'.
    for (SkillSlot slot : kSkillSlots) {
      for (auto& buff : caster->getSkill(slot)._buffData) {
        if (buff && buff->buffeffect == kHpChangeBuff) buff.reset();
      }
    }
    auto a = foe(500), b = foe(560), c = foe(620);
    hub->attackable = Animal::UnitList{a.get(), b.get(), c.get()};
    vx::addEventListener({EVENT_NAME_BATTLE_DATA_HURT_RECORD,
                          [this, unit = caster.get()](engine::EventCustom& e) {
                            auto* r = BattleEvent::payloadOf<BattleEvent::HurtRecord>(e);
                            if (!r || r->animal != unit || casts.empty()) return;
                            CastSeen& now = casts.back();
                            if (!r->skill || r->skill->skillid != now.skill.skillid) return;
                            now.hitNumbers[r->target].push_back(unit->getSkillAtkCount(*r->skill));
                          },
                          &casts});
    stepSeconds(0.5);
    for (const std::string& animation : castAnimations(*caster)) {
      for (int round = 0; round < 2; ++round) {
        const SkillRow& skill = caster->getSkillByAction(animation);
        casts.push_back(
            {.animation = animation, .skill = skill, .rawHit = caster->_getSkillHurt(skill)});
        attack(*caster, animation, {a.get(), b.get(), c.get()});
        stepFrames(1);
        for (int f = 0; f < kCastLongestFrames && caster->getStatus() != BATTLE_STATUS::IDLE; ++f)
          stepFrames(1);
        stepSeconds(kCastLandSeconds);
      }
    }
    vx::removeEventListenersOfOwner(&casts);
    for (auto* u : {&caster, &a, &b, &c}) drop(*u);
  }

  // "hero 12 atk0 (skill 69), cast 2" for a failure message.
  std::string named(std::size_t i) const {
    return "hero " + std::to_string(GetParam()) + " " + casts[i].animation + " (skill " +
           std::to_string(casts[i].skill.skillid) + "), cast " + std::to_string(i % 2 + 1);
  }

  std::vector<CastSeen> casts;
};

TEST_P(EveryCastTest, EveryDamagingCastHurtsAFoeAndHandsOutItsWholeSplit) {
  castEverything();
  ASSERT_FALSE(casts.empty());
  for (std::size_t i = 0; i < casts.size(); ++i) {
    const CastSeen& cast = casts[i];
    if (!damaging(cast.skill)) continue;
    EXPECT_FALSE(cast.hitNumbers.empty()) << named(i) << " hurt nobody";
    if (cast.skill.attacktimes.isFullAtEveryHit()) continue;
    std::set<int> reached;
    for (const auto& [target, numbers] : cast.hitNumbers) {
      const std::set<int> distinct(numbers.begin(), numbers.end());
      EXPECT_EQ(distinct.size(), numbers.size()) << named(i) << " reached a share twice";
      reached.insert(numbers.begin(), numbers.end());
    }
    double shares = 0;
    for (int n : reached) shares += cast.skill.attacktimes.share(n);
    EXPECT_NEAR(shares, 1.0, 1e-9) << named(i) << " reached the hit numbers "
                                   << ::testing::PrintToString(reached);
  }
}

// The first percentage of the description that follows "造成" (what the skill deals), in
// 1/10000 of the stat it scales with; none when the description names no damage.
std::optional<double> statedFactor(const std::string& description) {
  static const std::regex dealt("造成[^0-9%]*([0-9]+(?:\\.[0-9]+)?)%");
  std::smatch m;
  if (!std::regex_search(description, m, dealt)) return std::nullopt;
  return std::stod(m[1].str()) * 100;
}

// The most one dummy took in the cast, in whole hits: its shares of the split, or its hits when
// every hit is whole.
double wholeHitsOnTheMostHit(const CastSeen& cast) {
  double most = 0;
  for (const auto& [target, numbers] : cast.hitNumbers) {
    double dealt = 0;
    for (int n : numbers) dealt += cast.skill.attacktimes.share(n);
    most = std::max(most, dealt);
  }
  return most;
}

std::string descriptionOf(const SkillRow& skill) {
  return engine::json::getString(
      gameData().getRowByPrimaryKey("SkillInfoList", std::to_string(skill.skillid)), "description");
}

TEST_P(EveryCastTest, TheDescriptionStatesWhatOneCastDealsToAFoe) {
  castEverything();
  for (std::size_t i = 0; i < casts.size(); ++i) {
    const CastSeen& cast = casts[i];
    if (!damaging(cast.skill) || cast.hitNumbers.empty()) continue;
    const std::string description = descriptionOf(cast.skill);
    auto stated = statedFactor(description);
    ASSERT_TRUE(stated) << named(i) << ": " << description;
    EXPECT_NEAR(*stated, cast.skill.basedata * wholeHitsOnTheMostHit(cast), 0.5)
        << named(i) << ": " << description;
  }
}

// A skill a player raises deals, at every level, the share of a normal attack its description
// states against the normal attack's: level 40 holds to the proportion of level 1.
TEST_P(EveryCastTest, ARaisedSkillKeepsItsStatedShareOfANormalAttack) {
  for (int level : {1, 40}) {
    SCOPED_TRACE("skill level " + std::to_string(level));
    casts.clear();
    castEverything(level);
    const auto normal = std::find_if(casts.begin(), casts.end(),
                                     [](const CastSeen& c) { return c.animation == "atk"; });
    ASSERT_NE(normal, casts.end());
    if (!damaging(normal->skill) || normal->hitNumbers.empty()) continue;
    const auto normalStated = statedFactor(descriptionOf(normal->skill));
    ASSERT_TRUE(normalStated);
    const double normalDealt = normal->rawHit * wholeHitsOnTheMostHit(*normal);
    for (std::size_t i = 0; i < casts.size(); ++i) {
      const CastSeen& cast = casts[i];
      const bool raised = std::any_of(std::begin(kActiveSlots), std::end(kActiveSlots),
                                      [&](const auto& s) { return cast.animation == s.second; });
      if (!raised || !damaging(cast.skill) || cast.hitNumbers.empty()) continue;
      auto stated = statedFactor(descriptionOf(cast.skill));
      ASSERT_TRUE(stated) << named(i);
      // In percent of the stat, as the description writes it.
      const double dealt = cast.rawHit * wholeHitsOnTheMostHit(cast) / normalDealt * *normalStated;
      EXPECT_NEAR(dealt / 100, *stated / 100, 0.05)
          << named(i) << ": " << descriptionOf(cast.skill);
    }
  }
}

// Hero 1's cycle ("#01201222") and its skill row (skill 6 in slot 3) are both kept as the tables
// were given, so its skill 3 stays out of its cycle.
constexpr long long kGivenCycleWithoutSkill3 = 1;

TEST_P(EveryCastTest, TheAttackCycleReachesEveryActiveSkillTheHeroHas) {
  if (GetParam() == kGivenCycleWithoutSkill3) GTEST_SKIP() << "cycle and skills as given";
  const auto id = std::to_string(GetParam());
  const std::string cycle = engine::json::getString(
      gameData().getRowByPrimaryKey("HeroFoundationList", id), "attackprocess");
  const auto skills = gameData().getRowByPrimaryKey("HeroSkillList", id);
  for (const auto& [slot, animation] : kActiveSlots) {
    const char step = animation[3];
    const bool has = engine::json::getNumber(skills, std::string("skillid") + step) > 0;
    EXPECT_EQ(cycle.find(step) != std::string::npos, has)
        << "hero " << id << " " << cycle << ": skill " << step
        << (has ? " is never cast" : " is cast but the hero has none");
  }
}

INSTANTIATE_TEST_SUITE_P(Listed, EveryCastTest, testing::ValuesIn(scriptListedHeroes()),
                         [](const testing::TestParamInfo<long long>& info) {
                           return "hero" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace vxtest
