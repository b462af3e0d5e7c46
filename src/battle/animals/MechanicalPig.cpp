/*
 * Runs four attacks that all hurt after a delay: shells on a timer, a grenade on a curved path,
 * arrows in flight and a gear that sweeps the field. Three of them start from frame events, the
 * gear from the start of its animation. Shells, grenade and gear are handed to the battle through
 * a play-effect event, and their later steps run as actions or a sweep on the effect itself. Those
 * steps can outlive the caster or a target, so they hold units weakly and check them again before
 * hurting.
 */
#include "src/battle/animals/MechanicalPig.h"

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "src/battle/BattleEvent.h"
#include "src/battle/animals/HeroScript.h"
#include "src/battle/animals/Sweep.h"
#include "src/helper/Helper.h"
#include "src/helper/NodeHelper.h"
#include "src/macro/Macro.h"

namespace animals::MechanicalPig {

// For a throw from (0, 0) to (400, 0) the distance is 400, so lift is 50: the controls are (100,
// 150) and (200, 100) and the end is (400, 30). At a distance of 200 lift is 0, giving (50, 100),
// (100, 50) and (200, 30). A throw to the left has a negative dx and mirrors this.
GrenadePath grenadePath(engine::Vec2 from, engine::Vec2 to) {
  float lift = getDistance(from, to) >= 300 ? 50.f : 0.f;
  float dx = to.x - from.x;
  float dy = to.y - from.y;
  return {.control1 = {from.x + dx / 4, from.y + dy / 2 + 100 + lift},
          .control2 = {from.x + dx / 2, from.y + dy / 2 + 50 + lift},
          .end = {to.x, to.y + 30}};
}

namespace {

namespace E = BATTLE_ANIMATION_EVENT;

constexpr std::string_view kShell = "res/effect/017/atk0/atk0";
constexpr std::string_view kGrenade = "res/effect/017/shoulei/017";
constexpr std::string_view kGear = "res/effect/017/atk1/017atk1";
constexpr std::string_view kArrow = "res/effect/017/atk2/atk2.png";
constexpr double kShellStagger = 0.1;
constexpr double kShellStrikeAfter = 1;
constexpr double kShellStays = 1;
constexpr double kGrenadeSpeed = 1000;
constexpr double kGrenadeFactor = 1.25;
constexpr double kGrenadeSpin = 1200;  // degrees per second of flight
constexpr double kArrowSpeed = 1000;
constexpr double kArrowFactor = 1.25;
constexpr double kGearSeconds = 1.5;
constexpr float kGearPush = 30;
constexpr double kGearPushSeconds = 0.2;

// Hands the node over through the event instead of adding it to a parent here. With an empty
// zorder the event names no drawing order.
void playInLayer(std::shared_ptr<engine::Node> node, std::optional<int> zorder) {
  BattleEvent::PlayEffect effect{.node = std::move(node), .zorder = zorder};
  BattleEvent::dispatch(EVENT_NAME_BATTLE_PLAY_EFFECT, effect);
}

class MechanicalPig : public HeroScript {
 public:
  using HeroScript::HeroScript;

  void _initCache() override {
    preloadImages({kArrow});
    preloadEffects({kShell, kGrenade});
    preloadSuperPortrait();
    if (skillLearned(SkillSlot::skillid1)) preloadEffects({kGear});
  }

  void doAnimationStart(const engine::SkeletonEvent& event) override {
    // The gear leaves when the animation starts, so the event handler below has no branch for
    // skill 1.
    if (event.animation == BATTLE_ANIMATION_ACTION::ATK1) launchGear();
  }

  void doAnimationEvent(const engine::SkeletonEvent& event) override {
    FrameEvent f = frameEvent(event);
    std::optional<UnitList> targets = hurtableTargets(f);
    if (!targets) return;
    SkillRow& skill = *f.skill;
    if (f.name == E::dazhao) {
      showSuperPortrait();
    } else if (f.name == E::onAtk0Begin) {
      // The index is the shell's place in the list and sets its delay, so targets are shelled one
      // after another.
      for (std::size_t k = 0; k < targets->size(); ++k) dropShell(skill, *(*targets)[k], k);
    } else if (f.name == E::onAtkDone) {
      throwGrenade(skill, *targets);
    } else if (f.name == E::onAtk2Done) {
      for (Animal* target : *targets) fireArrow(skill, *target);
    }
  }

 private:
  // The k-th shell (from 0) plays after 0.1 k s and strikes 1 s later whoever still stands in
  // its reach; it goes 1 s after that.
  void dropShell(SkillRow& skill, Animal& target, std::size_t k) {
    // Read once at the drop: both the shell and its strike stay at this point, so a target can
    // walk out of it.
    engine::Vec2 at = target.getSlotPositionInWorld("root");
    auto shell = getEffectSpineFromCache(kShell);
    shell->setPosition(at);
    // Negates the shell's own scale instead of copying the unit's, so its size is kept.
    if (getScaleX() < 0) shell->setScaleX(-shell->getScaleX());
    playInLayer(shell, target.getLocalZOrder());
    // Runs later from the shell's action, so caster and target are looked up again and a dead
    // target is passed over.
    auto strike = [caster = holdWeakly(this), aimed = holdWeakly(&target), skill = &skill, at] {
      auto self = caster.lock();
      auto victim = aimed.lock();
      if (!self || !victim || !victim->isAlive()) return;
      // Tests a circle of radius 100 about the drop point against the target's box as it stands
      // now, so touching the edge of the box is enough.
      if (!circleIntersectRect(at, kShellReach, victim->getBox()).first) return;
      static_cast<MechanicalPig&>(*self).hurt(*skill, {victim.get()}, {.count = 1});
    };
    auto* node = shell.get();
    // For the third shell, k = 2: it plays at 0.2 s, strikes at 1.2 s and is removed at 2.2 s. The
    // bare node pointer holds because the sequence runs on that same shell.
    shell->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kShellStagger * static_cast<double>(k)),
         engine::CallFunc::create([node] { node->setAnimation(0, "atk0", false); }),
         engine::DelayTime::create(kShellStrikeAfter), engine::CallFunc::create(strike),
         engine::DelayTime::create(kShellStays), engine::RemoveSelf::create()}));
  }

  // Bursts on the first target and hurts every target of the event there.
  void throwGrenade(SkillRow& skill, const UnitList& targets) {
    Animal& first = *targets.front();
    engine::Vec2 from = getSlotPositionInWorld("firePoint");
    engine::Vec2 to = first.getSlotPositionInWorld("root");
    auto grenade = getEffectSpineFromCache(kGrenade);
    grenade->setPosition(from);
    // The grenade is handed to the layer with no order, while its burst later takes the first
    // target's.
    playInLayer(grenade, std::nullopt);
    grenade->setAnimation(0, "atk", true);

    GrenadePath path = grenadePath(from, to);
    // The path is curved but the time is taken from the straight distance, then stretched by 1.25.
    double seconds = getDynamicTime(getDistance(from, to), kGrenadeSpeed) * kGrenadeFactor;
    std::vector<std::weak_ptr<engine::Node>> hit;
    // Held as plain nodes, hence the cast back to Animal on arrival.
    for (Animal* t : targets) hit.push_back(t->weak_from_this());
    // Drawing order and scale are copied at launch, so the burst needs neither the target nor the
    // caster to exist still.
    auto arrive = [caster = holdWeakly(this), node = grenade.get(), hit, skill = &skill,
                   zorder = first.getLocalZOrder(), scaleY = getScaleY()] {
      auto burst = vx::createSprite();
      burst->setScale(scaleY);
      // The grenade has reached the path's end by now, so the burst sits 30 above the ground point
      // aimed at.
      burst->setPosition(node->getPosition());
      playInLayer(burst, zorder);
      burst->runAction(engine::Sequence::create(
          {getAnimation("res/effect/brust/", 0, 7, 0.1), engine::RemoveSelf::create()}));
      // Everything the step needs is copied out before the grenade goes.
      auto self = caster.lock();
      SkillRow* row = skill;
      UnitList targets;
      for (const auto& w : hit) {
        if (auto t = w.lock()) targets.push_back(static_cast<Animal*>(t.get()));
      }
      // Removing the grenade can destroy its running action, and with it this lambda and its
      // captures. From here on only locals may be used.
      node->removeFromParent();
      // The burst has played in any case; damage needs the caster and at least one target still
      // there.
      if (self && !targets.empty()) static_cast<MechanicalPig&>(*self).hurt(*row, targets);
    };
    // Move and spin run side by side for the same time, and the arrival follows when both are
    // done. The turn grows with the flight: 0.5 s gives 600 degrees.
    grenade->runAction(engine::Sequence::create(
        {engine::Spawn::create(
             {engine::BezierTo::create(
                  seconds, {.control1 = path.control1, .control2 = path.control2, .end = path.end}),
              engine::RotateBy::create(seconds, static_cast<float>(kGrenadeSpin * seconds))}),
         engine::CallFunc::create(std::move(arrive))}));
  }

  // Each arrow's landing counts as the skill's next hit.
  void fireArrow(SkillRow& skill, Animal& target) {
    auto arrow = vx::createSprite(kArrow);
    arrow->setScale(getScaleY());
    flyProjectile({.projectile = arrow,
                   .target = &target,
                   .speed = kArrowSpeed,
                   .factor = kArrowFactor,
                   .onArrival =
                       [skill = &skill](HeroScript& caster, Animal* aimed) {
                         // An arrow whose target is gone at landing hurts nobody.
                         if (aimed) static_cast<MechanicalPig&>(caster).hurt(*skill, {aimed});
                       },
                   .skill = &skill});
  }

  // The gear crosses the field from the unit's feet in the way it faces, striking each target
  // of the skill once as it passes and pushing it on.
  void launchGear() {
    SkillRow& skill = getSkillByAction(BATTLE_ANIMATION_ACTION::ATK1);
    // No targets gives an empty list, not a return: the gear still rolls, with nothing to strike.
    UnitList targets = getHurtableTargets(getSelectedTargets(BATTLE_ANIMATION_ACTION::ATK1), skill)
                           .value_or(UnitList{});
    auto gear = getEffectSpineFromCache(kGear);
    gear->setPosition(getSlotPositionInWorld("root"));
    // Takes the unit's horizontal scale, sign included, so the gear faces the same way.
    gear->setScaleX(getScaleX());
    playInLayer(gear, std::nullopt);
    gear->setAnimation(0, "atk1", false);
    gear->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kGearSeconds), engine::RemoveSelf::create()}));
    // Measured after the gear has been placed, scaled and started. Without a result the gear is
    // still shown, but no sweep starts and nobody is hurt.
    auto passed = passedAlong(*gear, "feibiao", getFaceDirection());
    if (!passed) return;
    // Fixed at launch, so a caster that turns round later does not change which way targets are
    // pushed.
    bool left = getFaceDirection() == BATTLE_DIRECTION::LEFT;
    startSweep(
        {.effect = gear,
         .targets = std::move(targets),
         .passed = std::move(*passed),
         .strike = [caster = holdWeakly(this), skill = &skill, left](Animal& target) {
           auto self = caster.lock();
           if (!self) return;
           // Damage comes first and does not depend on the push: a target that cannot be forced is
           // hurt but stays put.
           static_cast<MechanicalPig&>(*self).hurt(*skill, {&target}, {.count = 1});
           if (!canBeForced(target)) return;
           // A relative move of 30 over 0.2 s, fast at first and then easing off, to the left or
           // right as the gear was sent.
           target.runAction(engine::ActionEase::create(
               engine::EaseKind::ExponentialOut,
               engine::MoveBy::create(kGearPushSeconds, {left ? -kGearPush : kGearPush, 0})));
         }});
  }
};

}  // namespace

std::shared_ptr<Animal> create(const UnitParams& params) {
  return HeroScript::create<MechanicalPig>(params);
}

}  // namespace animals::MechanicalPig
