/*
 * Turns the unit's animation events into damage: skills 1 and 2 and the normal attack hurt their
 * targets at once, while the super starts an effect that sweeps over the targets found at its
 * event. The sweep runs on after the event has returned, so it takes over the target list and
 * reaches the unit only through a weak hold. Each strike pushes its target by chargePush and then
 * hurts it.
 */
#include "src/battle/animals/Rhino.h"

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "src/battle/BattleEvent.h"
#include "src/battle/animals/HeroScript.h"
#include "src/battle/animals/Sweep.h"
#include "src/init/GlobalValues.h"
#include "src/macro/Macro.h"

namespace animals::Rhino {

namespace {
constexpr float kPush = 130;
constexpr float kEdge = 50;
constexpr float kNearEdge = 150;
}  // namespace

float chargePush(BATTLE_DIRECTION facing, float x, float width) {
  if (facing == BATTLE_DIRECTION::LEFT) {
    float o = x < kNearEdge ? kEdge - x : -kPush;
    return o > 0 ? 0 : o;
  }
  float o = x > width - kNearEdge ? width - kEdge - x : kPush;
  return o < 0 ? 0 : o;
}

namespace {

namespace E = BATTLE_ANIMATION_EVENT;

constexpr std::string_view kCharge = "res/effect/008/atk0/atk0";
constexpr double kChargeSeconds = 2.5;
constexpr double kPushSeconds = 0.1;

class Rhino : public HeroScript {
 public:
  using HeroScript::HeroScript;

  void _initCache() override {
    preloadEffects({kCharge});
    preloadSuperPortrait();
  }

  void doAnimationEvent(const engine::SkeletonEvent& event) override {
    FrameEvent f = frameEvent(event);
    if (f.name == E::onAtk0Begin) return;
    std::optional<UnitList> targets = hurtableTargets(f);
    if (!targets) return;
    SkillRow& skill = *f.skill;
    if (f.name == E::dazhao) {
      showSuperPortrait();
    } else if (f.name == E::onAtk0Done) {
      charge(skill, std::move(*targets));
    } else if (f.name == E::onAtk1Done || f.name == E::onAtk2Done || f.name == E::onAtkDone) {
      hurt(skill, *targets);
    }
  }

 private:
  void charge(SkillRow& skill, UnitList targets) {
    BATTLE_DIRECTION facing = getFaceDirection();
    float width = winWidth;
    auto effect = getEffectSpineFromCache(kCharge, 1.0f);
    if (getScaleX() < 0) effect->setScaleX(-1);
    effect->setPosition(winWidth / 2, winHeight / 2);
    BattleEvent::PlayEffect play{.node = effect, .zorder = getLocalZOrder()};
    BattleEvent::dispatch(EVENT_NAME_BATTLE_PLAY_EFFECT, play);
    effect->setAnimation(0, "atk0", false);
    effect->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kChargeSeconds), engine::RemoveSelf::create()}));
    // Without a value here the effect still plays for its 2.5 s but strikes nobody.
    auto passed = passedAlong(*effect, "box", facing);
    if (!passed) return;
    startSweep(
        {.effect = effect,
         .targets = std::move(targets),
         .passed = std::move(*passed),
         .strike = [caster = holdWeakly(this), skill = &skill, facing, width](Animal& target) {
           // The unit can be gone before the sweep reaches a target; the strike then neither
           // pushes nor hurts.
           auto self = caster.lock();
           if (!self) return;
           float x = target.getPositionX();
           float o = chargePush(facing, x, width);
           // A target that cannot be forced keeps its place but is hurt all the same.
           if (canBeForced(target)) {
             target.runAction(engine::MoveTo::create(kPushSeconds, {x + o, target.getPositionY()}));
           }
           static_cast<Rhino&>(*self).hurt(*skill, {&target}, {.count = 1});
         }});
  }
};

}  // namespace

std::shared_ptr<Animal> create(const UnitParams& params) {
  return HeroScript::create<Rhino>(params);
}

}  // namespace animals::Rhino
