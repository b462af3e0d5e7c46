/*
 * Each skeleton event is resolved to a skill row and its remembered targets, and the event's name
 * then picks effects, a hurt or both. The super spreads this over two events, effects first and
 * damage later, while skill 1 does both at once. Skill 2 alone replaces the remembered targets
 * with a new query. No hurt is delayed by a callback, so nothing has to outlive the event.
 */
#include "src/battle/animals/Wolf.h"

#include <cmath>

#include "src/battle/animals/HeroScript.h"

namespace animals::Wolf {

namespace {

namespace E = BATTLE_ANIMATION_EVENT;

constexpr std::string_view kSuper = "res/effect/028/atk0/atk0";
constexpr std::string_view kSkill1 = "res/effect/028/atk1/atk1";
constexpr std::string_view kSkill2 = "res/effect/028/atk2/atk2_2";

class Wolf : public HeroScript {
 public:
  using HeroScript::HeroScript;

  void _initCache() override {
    preloadEffects({kSuper});
    preloadSuperPortrait();
    if (skillLearned(SkillSlot::skillid1)) preloadEffects({kSkill1});
    if (skillLearned(SkillSlot::skillid2)) preloadEffects({kSkill2});
  }

  void doAnimationEvent(const engine::SkeletonEvent& event) override {
    FrameEvent f = frameEvent(event);
    if (f.name == E::onAtk0Begin) return;
    std::optional<UnitList> targets = hurtableTargets(f);
    if (!targets) return;
    SkillRow& skill = *f.skill;
    if (f.name == E::dazhao) {
      showSuperPortrait();
    } else if (f.name == "onAtk0_1Done") {
      // Effects only; the damage comes with onAtk0Done, so hurting here as well would strike
      // twice.
      for (Animal* target : *targets) {
        slotEffect(*target, "midPoint",
                   {.path = std::string(kSuper),
                    .animation = "animation",
                    .removeAfter = 2.7,
                    .zorder = 10});
      }
    } else if (f.name == E::onAtk0Done) {
      hurt(skill, *targets);
      shakeScreen(20, 0.05);
    } else if (f.name == E::onAtk1Done) {
      for (Animal* target : *targets) {
        auto effect = slotEffect(*target, "midPoint",
                                 {.path = std::string(kSkill1),
                                  .animation = "animation",
                                  .removeAfter = 2,
                                  .zorder = 10});
        // Forces the mirrored side whatever sign the scale had: 1.2 and -1.2 both end as -1.2.
        // slotEffect can return null, hence the test.
        if (effect) effect->setScaleX(-std::fabs(effect->getScaleX()));
      }
      hurt(skill, *targets);
    } else if (f.name == E::onAtk2Done) {
      // The remembered targets only let the event through; those hurt are whoever the query finds
      // now, and an empty answer hurts nobody.
      std::optional<UnitList> fresh = getNowSkillTarges(skill);
      if (fresh && !fresh->empty()) hurt(skill, *fresh);
    } else if (f.name == E::onAtkDone) {
      hurt(skill, *targets);
    }
  }
};

}  // namespace

std::shared_ptr<Animal> create(const UnitParams& params) {
  return HeroScript::create<Wolf>(params);
}

}  // namespace animals::Wolf
