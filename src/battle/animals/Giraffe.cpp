/*
 * Handles a close-range hero that deals damage at its frame events, from an effect's own event for
 * skill 2, and through a forced follow-up cast after the super. The super's hit installs a
 * one-time completion hook; when that super completes, the hook selects the target and plays skill
 * 2, which then runs through doAnimationEvent like any other cast. _haveSkill2, set while the
 * cache is filled, decides whether the hook is installed.
 */
#include "src/battle/animals/Giraffe.h"

#include <algorithm>

#include "engine/core/ActionInterval.h"
#include "src/battle/animals/HeroScript.h"
#include "src/helper/Helper.h"
#include "src/helper/NodeHelper.h"
#include "src/init/GlobalValues.h"
#include "src/macro/Macro.h"

namespace animals::Giraffe {

namespace {

namespace E = BATTLE_ANIMATION_EVENT;

constexpr std::string_view kAtk = "res/effect/026/atk";
constexpr std::string_view kAtk1 = "res/effect/026/atk1";
constexpr std::string_view kAtk2 = "res/effect/026/atk2";
constexpr float kKnockBack = 300;
constexpr float kScreenMargin = 50;

class Giraffe : public HeroScript {
 public:
  using HeroScript::HeroScript;

  void _initCache() override {
    preloadEffects({kAtk});
    if (skillLearned(SkillSlot::skillid1)) preloadEffects({kAtk1});
    if (skillLearned(SkillSlot::skillid2)) {
      preloadEffects({kAtk2});
      _haveSkill2 = true;
    }
  }

  void doAnimationEvent(const engine::SkeletonEvent& event) override {
    FrameEvent f = frameEvent(event);
    if (f.name == E::onAtk0Begin) return;
    std::optional<UnitList> targets = hurtableTargets(f);
    if (!targets) return;
    SkillRow& skill = *f.skill;
    Animal& first = *targets->front();
    if (f.name == E::onAtkDone || f.name == E::onAtk1Done) {
      // A dead first target cancels the whole hit, even for other units in the list.
      if (!first.isAlive()) return;
      bool atk = f.name == E::onAtkDone;
      onFirst(first, "midPoint", atk ? kAtk : kAtk1, atk ? 0.2 : 0.5333);
      hurt(skill, *targets);
    } else if (f.name == E::onAtk2Done) {
      if (!first.isAlive()) return;
      auto effect = onFirst(first, "root", kAtk2, 1.5333);
      if (!effect) return;
      // Skill 2 deals its damage when the effect's animation reaches its own event, not at the
      // hero's. The effect can outlast the caster and the targets, so both are held weakly and
      // checked again then.
      effect->setEventListener([caster = holdWeakly(this), held = holdWeakly(*targets),
                                row = &skill](const engine::SkeletonEvent& e) {
        if (e.name != "onAtk1Done1") return;
        auto self = caster.lock();
        if (!self) return;
        UnitList list = stillHeld(held);
        if (!list.empty()) static_cast<Giraffe&>(*self).hurt(*row, list);
      });
    } else if (f.name == E::onAtk0Done) {
      hurt(skill, *targets);
      // Checked after the damage, so a target killed by this hit starts no follow-up.
      if (first.isAlive() && _haveSkill2) chainSkill2(first);
    } else if (f.name == "onAtk0Done2") {
      knockBack(first);
    }
  }

 private:
  std::shared_ptr<BattleSkeleton> onFirst(Animal& first, std::string_view slot,
                                          std::string_view path, double seconds) {
    return slotEffect(first, slot,
                      {.path = std::string(path), .animation = "atk1", .removeAfter = seconds,
                       .zorder = 10, .flipped = true});
  }

  // The next completion of the super plays skill 2 on `target` in its place.
  void chainSkill2(Animal& target) {
    setDoOtherAnimationCompleteCheckFunction(
        [this, held = holdWeakly(&target)](const engine::SkeletonEvent& e) {
          // Returning false leaves the completion to its usual handling and keeps the hook waiting
          // for the super's.
          if (e.animation != BATTLE_ANIMATION_ACTION::SUPER) return false;
          auto t = held.lock();
          // Removed before the new cast starts, so one super gives at most one follow-up.
          setDoOtherAnimationCompleteCheckFunction(nullptr);
          if (!t) return false;  // the target has left the battle: the super ends as usual
          // The target has to be selected before the animation plays, because the events of skill
          // 2 look up their targets under this animation's name.
          setSelectedTargets(std::string(BATTLE_ANIMATION_ACTION::ATK2), {t.get()});
          playAnimation(BATTLE_ANIMATION_ACTION::ATK2);
          // True marks the completion as handled, so the usual ending does not replace skill 2.
          return true;
        });
  }

  // 300 points away from the Giraffe along an arc 300 points high, kept 50 points inside the
  // screen.
  void knockBack(Animal& target) {
    if (!canBeForced(target)) return;
    engine::Vec2 s = target.getSlotPositionInWorld("root");
    float own = getSlotPositionInWorld("root").x;
    // In a window 1000 wide, a target at 900 pushed right would reach 1200 and is held at 950, so
    // it travels 50 points. With equal positions the push goes right.
    float endX = own > s.x ? std::max(s.x - kKnockBack, kScreenMargin)
                           : std::min(s.x + kKnockBack, winWidth - kScreenMargin);
    engine::Vec2 e{endX, s.y};
    double seconds = getDynamicTime(getDistance(e, s), 1000) * 1.5;
    // All points are relative to the start, and the end height of 0 brings the target back to its
    // own level. The 300 is a control point's height, not the path's: the curve peaks at 4/9 of
    // it, about 133 points, two thirds of the way through.
    target.runAction(engine::BezierBy::create(
        seconds, {.control1 = {0, 0}, .control2 = {(e.x - s.x) / 2, kKnockBack},
                  .end = {e.x - s.x, 0}}));
  }

  bool _haveSkill2 = false;
};

}  // namespace

std::shared_ptr<Animal> create(const UnitParams& params) {
  return HeroScript::create<Giraffe>(params);
}

}  // namespace animals::Giraffe
