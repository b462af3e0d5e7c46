/*
 * Turns the hero's skeleton frame events into hits. Each event is matched by name after its skill
 * row and hurtable targets are looked up, and the damage goes through hurt while the effects are
 * attached to a target's slot. The last super hit has its own helper, since it also shakes the
 * screen and moves the targets.
 */
#include "src/battle/animals/SnowLeopard.h"

#include <algorithm>

#include "engine/core/ActionInterval.h"
#include "src/battle/animals/HeroScript.h"
#include "src/init/GlobalValues.h"

namespace animals::SnowLeopard {

namespace {

namespace E = BATTLE_ANIMATION_EVENT;

constexpr std::string_view kNormalHit = "res/effect/009/atk";
constexpr std::string_view kSkill1Hit = "res/effect/009/atk1";
constexpr float kKnock = 100;
constexpr float kKnockMargin = 100;
constexpr double kKnockSeconds = 0.05;

class SnowLeopard : public HeroScript {
 public:
  using HeroScript::HeroScript;

  void _initCache() override {
    if (!skillLearned(SkillSlot::skillid1)) return;
    preloadEffects({kSkill1Hit});
    preloadSuperPortrait();
  }

  // Every step that needs targets does nothing without them; the portrait shows regardless.
  void doAnimationEvent(const engine::SkeletonEvent& event) override {
    FrameEvent f = frameEvent(event);
    if (f.name == E::onAtk0Begin) return;
    if (f.name == E::dazhao) {
      showSuperPortrait();
      return;
    }
    // No result and an empty list are treated alike here, because the last super hit must still
    // shake the screen when nobody can be hurt.
    UnitList targets = hurtableTargets(f).value_or(UnitList{});
    SkillRow& skill = *f.skill;
    if (f.name == E::onAtk0Done || f.name == E::onAtk1Done) {
      if (!targets.empty()) hurt(skill, targets);
    } else if (f.name == E::onAtk0Done2) {
      lastSuperHit(skill, targets);
    } else if (f.name == E::onAtkDone) {
      // The first target decides the whole step: if it is dead, neither the effect nor the damage
      // happens.
      if (targets.empty() || !targets.front()->isAlive()) return;
      slotEffect(*targets.front(), "midPoint",
                 {.path = std::string(kNormalHit),
                  .animation = "animation",
                  .removeAfter = 0.3333,
                  .zorder = 10,
                  .flipped = true});
      hurt(skill, targets);
    } else if (f.name == "onAtk1Done2") {
      // Effects only; the damage of skill 1 comes with its own event, handled above.
      for (Animal* target : targets) {
        if (!target->isAlive()) continue;
        slotEffect(*target, "midPoint",
                   {.path = std::string(kSkill1Hit),
                    .animation = "animation",
                    .removeAfter = 0.9333,
                    .zorder = 10});
      }
    }
  }

 private:
  void lastSuperHit(SkillRow& skill, const UnitList& targets) {
    shakeScreen(50, 0.3);
    bool right = getFaceDirection() == BATTLE_DIRECTION::RIGHT;
    for (Animal* target : targets) {
      float x = target->getPositionX();
      // Facing right, a target at 500 goes to 600; facing left, one at 150 would land at 50 and is
      // held at 100.
      x = right ? std::min(x + kKnock, winWidth - kKnockMargin)
                : std::max(x - kKnock, kKnockMargin);
      // A target that can't be forced keeps its place but is still hurt below, with the full list.
      if (!canBeForced(*target)) continue;
      target->runAction(engine::MoveTo::create(kKnockSeconds, {x, target->getPositionY()}));
    }
    if (!targets.empty()) hurt(skill, targets);
  }
};

}  // namespace

std::shared_ptr<Animal> create(const UnitParams& params) {
  return HeroScript::create<SnowLeopard>(params);
}

}  // namespace animals::SnowLeopard
