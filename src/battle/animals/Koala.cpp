/*
 * Maps frame events to two kinds of attack: direct strikes, which hurt at the event itself, and
 * arrows, which hurt in a callback when the flight ends. The event handler picks the targets and
 * the skill row, then the shooting methods hand both on to the flight. Because units can vanish
 * while the normal arrow flies, its callback holds them weakly and sorts out who is left on
 * landing. That landing also sends a battle event carrying the angle and offset the arrow had, so
 * the stuck arrow can match it.
 */
#include "src/battle/animals/Koala.h"

#include <memory>

#include "engine/core/ActionInterval.h"
#include "src/battle/BattleEvent.h"
#include "src/battle/VXArrow.h"
#include "src/battle/animals/HeroScript.h"
#include "src/macro/Macro.h"

namespace animals::Koala {

namespace {

namespace E = BATTLE_ANIMATION_EVENT;

constexpr std::string_view kArrow = "res/effect/025/zidanpugong.png";
constexpr std::string_view kStuckArrow = "res/effect/025/zidanpugong1.png";
constexpr std::string_view kSkill2Arrow = "res/effect/025/atk1/atk1zidan.png";
constexpr std::string_view kSkill1 = "res/effect/025/atk1/atk1";
constexpr std::string_view kSkill2 = "res/effect/025/atk2/atk2";
constexpr std::string_view kSuper = "res/effect/025/atk0/atk0";
constexpr double kSpeed = 1000;
constexpr double kSkill2Factor = 1.5;
constexpr int kFadeFrom = 100;
constexpr double kFadeSeconds = 0.3;

class Koala : public HeroScript {
 public:
  using HeroScript::HeroScript;

  void _initCache() override {
    preloadImages({kArrow});
    preloadSuperPortrait();
    if (skillLearned(SkillSlot::skillid1)) preloadEffects({kSkill1});
    // Skill 2 needs both its hit effect and its arrow image, so they are loaded together.
    if (skillLearned(SkillSlot::skillid2)) {
      preloadEffects({kSkill2});
      preloadImages({kSkill2Arrow});
    }
  }

  void doAnimationEvent(const engine::SkeletonEvent& event) override {
    FrameEvent f = frameEvent(event);
    if (f.name == E::onAtk0Begin) return;
    // Handled before the target query, so the portrait shows even when nobody can be hurt.
    if (f.name == E::dazhao) {
      showSuperPortrait();
      return;
    }
    std::optional<UnitList> found = hurtableTargets(f);
    if (!found) return;
    // The branches below call front() with no check of their own: a list that comes back must hold
    // at least one unit.
    const UnitList& targets = *found;
    SkillRow& skill = *f.skill;
    if (f.name == E::onAtkDone) {
      shoot(skill, targets);
    } else if (f.name == E::onAtk1Done || f.name == E::onAtk0Done) {
      // Effects go on the targets before the damage is dealt. Both events play the same "atk0"
      // animation and differ in the effect file alone.
      for (Animal* target : targets) {
        slotEffect(*target, "midPoint",
                   {.path = std::string(f.name == E::onAtk1Done ? kSkill1 : kSuper),
                    .animation = "atk0", .removeAfter = 2, .zorder = 10});
      }
      hurt(skill, targets);
      // The shake is tied to a unit of the player's type; the same super from another type leaves
      // the screen still.
      if (f.name == E::onAtk0Done && getType() == ANIMAL_TYPE::PLAYER) shakeScreen(20, 0.3);
    } else if (f.name == E::onAtk2Done) {
      // A dead first target cancels the shot: no other unit of the list is tried.
      if (targets.front()->isAlive()) shootTurning(skill, *targets.front());
    } else if (f.name == E::onAtk3Done) {
      hurt(skill, targets);
    }
  }

 private:
  // Aimed off the first target's middle; its tip lands there. On landing it hurts the list and
  // is shown stuck where it struck, named after the first target even when that one is dead.
  void shoot(SkillRow& skill, const UnitList& targets) {
    // The aim's offset on both axes, -9 to 10; it only changes how the arrow looks.
    int r = cosmeticDraw(1, 20) - 10;
    auto arrow = vx::createSprite(kArrow);
    arrow->setScale(getScaleY());
    engine::Vec2 off{static_cast<float>(r), static_cast<float>(r)};
    // The angle is known only after launch, but the landing callback is built before it. Both
    // share this float: it is 0 until the line after the launch fills it, and the callback reads
    // it on landing.
    auto rotation = std::make_shared<float>(0.f);
    // The skill row is captured as a bare pointer, so it must outlive the flight. The units are
    // held weakly and looked up again on landing.
    flyProjectile({.projectile = arrow,
                   .target = targets.front(),
                   .speed = kSpeed,
                   .endOffset = off,
                   .onArrival =
                       [rotation, r, row = &skill,
                        first = holdWeakly(targets.front()),
                        all = holdWeakly(targets)](HeroScript& self, Animal*) {
                         // If the first target is gone, lock gives null and the landing event
                         // carries a null beAttacker. Otherwise the temporary from lock keeps that
                         // unit alive until landed returns.
                         static_cast<Koala&>(self).landed(*row, all, *rotation, r,
                                                         first.lock().get());
                       },
                   .skill = &skill});
    // Anchor x of 1 is the image's right edge, at half its height, so the point that travels is
    // the arrow's tip and not its middle.
    arrow->setAnchorPoint({1, 0.5f});
    *rotation = arrow->getRotation();  // a plain image keeps the turn it got at launch
  }

  void landed(SkillRow& skill, const HeldUnits& all, float rotation, int r, Animal* first) {
    // Damage comes before the event, so listeners see the targets as they are after the hit.
    hurt(skill, stillHeld(all));
    BattleEvent::AnimalClicked clicked{.rotation = rotation,
                                       .randValue = r,
                                       .path = std::string(kStuckArrow),
                                       .attacker = this,
                                       .beAttacker = first};
    BattleEvent::dispatch(EVENT_NAME_BATTLE_ANIMAL_CLICKED, clicked);
  }

  void shootTurning(SkillRow& skill, Animal& target) {
    auto arrow = VXArrow::createWithParams({.fileName = std::string(kSkill2Arrow),
                                            .autoRotate = true});
    arrow->setScale(getScaleY());
    // Starts at opacity 100 and reaches full 255 in 0.3 s, alongside the flight.
    arrow->setOpacity(kFadeFrom);
    arrow->runAction(engine::FadeTo::create(kFadeSeconds, 255));
    // The launcher's own turning is switched off because the arrow was created with autoRotate and
    // turns itself.
    flyProjectile({.projectile = arrow,
                   .target = &target,
                   .speed = kSpeed,
                   .factor = kSkill2Factor,
                   .turn = false,
                   .onArrival =
                       [row = &skill](HeroScript& self, Animal* aimed) {
                         // With no aimed unit at landing, neither the effect nor the damage
                         // happens.
                         if (!aimed) return;
                         auto& koala = static_cast<Koala&>(self);
                         koala.slotEffect(*aimed, "midPoint",
                                          {.path = std::string(kSkill2), .animation = "atk0",
                                           .removeAfter = 2, .zorder = 10});
                         koala.hurt(*row, {aimed});
                       },
                   .skill = &skill});
  }

};

}  // namespace

std::shared_ptr<Animal> create(const UnitParams& params) {
  return HeroScript::create<Koala>(params);
}

}  // namespace animals::Koala
