/*
 * Scripts a hero that cannot be moved, holds a pose during its super and throws an apple as skill
 * 1. Most events hurt the remembered list at once; the apple instead flies as a node of its own
 * and deals its damage from a callback at the end of its path. The pose is started by one super
 * event and ended by a timer, so its length follows the skill's buff and not the animation.
 */
#include "src/battle/animals/Hedgehog.h"

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "src/battle/BattleEvent.h"
#include "src/battle/animals/HeroScript.h"
#include "src/framework/NodeTimers.h"
#include "src/helper/Helper.h"
#include "src/helper/NodeHelper.h"
#include "src/macro/Macro.h"

namespace animals::Hedgehog {

namespace {

namespace E = BATTLE_ANIMATION_EVENT;

constexpr std::string_view kApple = "res/effect/044/atk1/atk1";
constexpr std::string_view kAppleHit = "res/effect/044/atk1/atk1_1";
constexpr double kAppleSpeed = 400;

class Hedgehog : public HeroScript {
 public:
  using HeroScript::HeroScript;

  void _initCache() override {
    if (!skillLearned(SkillSlot::skillid1)) return;
    preloadEffects({kApple, kAppleHit});
    preloadSuperPortrait();
  }

  void doAnimationEvent(const engine::SkeletonEvent& event) override {
    FrameEvent f = frameEvent(event);
    // Placed before the list check, so the portrait does not depend on having targets.
    if (f.name == E::dazhao) {
      showSuperPortrait();
      return;
    }
    if (!f.remembered || f.remembered->empty()) return;
    SkillRow& skill = *f.skill;
    const UnitList& targets = *f.remembered;
    if (f.name == E::onAtk0Begin || f.name == E::onAtk2Done || f.name == E::onAtkDone) {
      hurt(skill, targets);
    } else if (f.name == E::onAtk0Done) {
      holdPose(skill);
    } else if (f.name == E::onAtk1Done) {
      throwApple(skill, targets);
    }
  }

 protected:
  void ctor(const UnitParams&) override { setCannotBeMoved(true); }

 private:
  // Straight to "atk0_1", looped, outside the status machine; "idle" after the skill's first
  // buff's duration. Nothing without that buff row.
  void holdPose(const SkillRow& skill) {
    const std::optional<BuffRow>& buff = skill._buffData[0];
    if (!buff) return;
    // The qualified call goes straight to the base class and skips any override of setAnimation in
    // between. The loop has no end of its own; the timer below is what ends it.
    engine::SkeletonAnimation::setAnimation(0, "atk0_1", true);
    framework::performWithDelay(
        this, [this] { playAnimation(BATTLE_ANIMATION_ACTION::IDLE, true); },
        buff->duration / 1000);
  }

  // Mirrored, never turned; it lands on the first target's "root" and hurts the whole list.
  void throwApple(SkillRow& skill, const UnitList& targets) {
    Animal& first = *targets.front();
    engine::Vec2 start = getSlotPositionInWorld("firePoint");
    // The landing point is fixed at the throw. A target that walks away is not followed, yet it is
    // still hurt on arrival.
    engine::Vec2 end = first.getSlotPositionInWorld("root");
    auto apple = getEffectSpineFromCache(kApple);
    apple->setAnimation(0, "atk1", true);
    apple->setPosition(start);
    if (end.x < start.x) apple->setScaleX(-apple->getScaleX());
    BattleEvent::PlayEffect play{.node = apple, .zorder = std::nullopt};
    // The apple is positioned and mirrored before it is handed over for display, so it does not
    // appear elsewhere first.
    BattleEvent::dispatch(EVENT_NAME_BATTLE_PLAY_EFFECT, play);
    double seconds = getDynamicTime(getDistance(start, end), kAppleSpeed);
    // The apple owns the action that owns this callback, so holding the apple strongly would form
    // a cycle. Caster and targets are held weakly because they may leave during the flight.
    auto arrive = [weakApple = std::weak_ptr<engine::Node>(apple), caster = holdWeakly(this),
                   held = holdWeakly(targets), aimed = holdWeakly(&first), row = &skill] {
      auto self = caster.lock();
      if (self) {
        auto& hedgehog = static_cast<Hedgehog&>(*self);
        UnitList still = stillHeld(held);
        if (!still.empty()) hedgehog.hurt(*row, still);
        // Looked up separately from the damage, so the hit effect shows on the first target
        // whenever it still exists.
        if (auto target = aimed.lock()) {
          auto hit = hedgehog.getEffectSpineFromCache(kAppleHit);
          target->addNodeForSlot({.node = hit, .slotName = "root", .zorder = 10});
          hit->setAnimation(0, "atk1_1", false);
        }
      }
      // Outside the caster check, so the apple is removed even when its thrower is gone.
      if (auto a = weakApple.lock()) a->removeFromParent();
    };
    apple->runAction(engine::Sequence::create(
        {engine::MoveTo::create(seconds, end), engine::CallFunc::create(std::move(arrive))}));
  }
};

}  // namespace

std::shared_ptr<Animal> create(const UnitParams& params) {
  return HeroScript::create<Hedgehog>(params);
}

}  // namespace animals::Hedgehog
