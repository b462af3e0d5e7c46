// Every hero on the script list casts each attack its cycle plays, and its super, twice on three
// still dummies at skill level 1, as a player would see it: a damaging cast hurts a foe with its
// own skill, the hit events of one cast reach each share of the skill's hit split once (the
// shares reached sum to 1, in the first cast and in the next), and the percentage the skill's
// description states is what one cast deals to a foe.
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
  SkillRow skill;  // the caster's copy, as it was when cast
  std::map<const Animal*, std::vector<int>> hitNumbers;
};

class EveryCastTest : public HeroScriptTest, public testing::WithParamInterface<long long> {
 protected:
  void TearDown() override {
    vx::removeEventListenersOfOwner(&casts);
    HeroScriptTest::TearDown();
  }

  // The animations of the hero's attack cycle, each once, then its super.
  static std::vector<std::string> castAnimations(const Animal& unit) {
    std::vector<std::string> out;
    std::set<char> seen;
    for (char code : unit.getAttackProcess()) {
      if (seen.insert(code).second) out.emplace_back(Animal::getAtkAnimNameByProcessId(code));
    }
    out.emplace_back("atk0");
    return out;
  }
  static bool damaging(const SkillRow& skill) {
    return !skill.empty() && skill.targettype != 1 && skill.basedata != 1;
  }

  // Hero `GetParam()` casts every animation twice on three dummies.
  void castEverything() {
    auto caster = hero(GetParam());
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
        casts.push_back({.animation = animation, .skill = caster->getSkillByAction(animation)});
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

TEST_P(EveryCastTest, TheDescriptionStatesWhatOneCastDealsToAFoe) {
  castEverything();
  for (std::size_t i = 0; i < casts.size(); ++i) {
    const CastSeen& cast = casts[i];
    if (!damaging(cast.skill) || cast.hitNumbers.empty()) continue;
    const std::string description = engine::json::getString(
        gameData().getRowByPrimaryKey("SkillInfoList", std::to_string(cast.skill.skillid)),
        "description");
    auto stated = statedFactor(description);
    ASSERT_TRUE(stated) << named(i) << ": " << description;
    // The most one dummy took, in whole damage factors: its shares of the split, or its hits
    // when every hit is whole.
    double most = 0;
    for (const auto& [target, numbers] : cast.hitNumbers) {
      double dealt = 0;
      for (int n : numbers) dealt += cast.skill.attacktimes.share(n);
      most = std::max(most, dealt);
    }
    EXPECT_NEAR(*stated, cast.skill.basedata * most, 0.5) << named(i) << ": " << description;
  }
}

INSTANTIATE_TEST_SUITE_P(Listed, EveryCastTest, testing::ValuesIn(scriptListedHeroes()),
                         [](const testing::TestParamInfo<long long>& info) {
                           return "hero" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace vxtest
