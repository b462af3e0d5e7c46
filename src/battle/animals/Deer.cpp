/*
 * Plays a ranged hero's attacks by mapping animation starts and frame events to shots, effects and
 * damage. Two target lists are in use: the hurtable ones take the damage, while shots and the
 * skill 1 effect are aimed at the first remembered unit. Both shots leave through shoot() and
 * differ in their arrival callback, which decides whether damage waits for the landing. Callbacks
 * run after the event is over, so they hold units weakly and look them up again.
 */
#include "src/battle/animals/Deer.h"

#include "src/battle/VXArrow.h"
#include "src/battle/animals/HeroScript.h"
#include "src/init/GlobalValues.h"
#include "src/macro/Macro.h"

namespace animals::Deer {

namespace {

namespace E = BATTLE_ANIMATION_EVENT;

constexpr std::string_view kShot = "res/effect/035/atk_guiji.png";
constexpr std::string_view kSkill2Shot = "res/effect/035/atk2guiji.png";
constexpr std::string_view kLanding = "res/effect/035/atkd/atkd";
constexpr std::string_view kSkill1 = "res/effect/035/atk1/atk1";
constexpr std::string_view kSuperHit = "res/effect/035/atk0/atk0";
constexpr std::string_view kSuperStart = "res/effect/035/atk0_1/atk0_1";
constexpr std::string_view kSuperCentre = "res/effect/035/atk0_2/atk0_2";
constexpr double kShotSpeed = 1000;

class Deer : public HeroScript {
 public:
  using HeroScript::HeroScript;

  // Skill assets are loaded only for skills the unit has learned; the normal shot and the super's
  // effects are loaded for every unit of the script.
  void _initCache() override {
    preloadImages({kShot});
    preloadEffects({kSuperHit, kSuperStart, kSuperCentre});
    preloadSuperPortrait();
    if (skillLearned(SkillSlot::skillid1)) preloadEffects({kSkill1});
    if (skillLearned(SkillSlot::skillid2)) {
      preloadEffects({kLanding});
      preloadImages({kSkill2Shot});
    }
  }

  // Whatever the unit's type and targets.
  void doAnimationStart(const engine::SkeletonEvent& event) override {
    if (event.animation != "atk0") return;
    auto effect = placedEffect(centre(), {.path = std::string(kSuperStart),
                                          .animation = "atk0",
                                          .removeAfter = 3,
                                          .scale = 1.0f,
                                          .zorder = 11});
    // Started again as a loop, the animation keeps playing until removeAfter takes the effect away
    // at 3 seconds, even if one pass is shorter.
    effect->setAnimation(0, "atk0", true);
  }

  void doAnimationEvent(const engine::SkeletonEvent& event) override {
    FrameEvent f = frameEvent(event);
    if (f.name == E::onAtk0Begin) return;
    std::optional<UnitList> found = hurtableTargets(f);
    if (!found) return;
    const UnitList& targets = *found;
    SkillRow& skill = *f.skill;
    // Taken from the unfiltered list, so a shot can fly at a unit that is no longer hurtable while
    // the damage goes to the others.
    Animal& aimed = *f.remembered->front();  // alive or not
    if (f.name == E::dazhao) {
      showSuperPortrait();
    } else if (f.name == E::onAtkDone) {
      auto shot = vx::createSprite(kShot);
      // The list is fixed at launch but held weakly: units that leave the battle during the flight
      // drop out in stillHeld, and the rest are hurt even if the aimed one is gone. The landing
      // effect is played before the damage.
      shoot(shot, skill, aimed, [row = &skill, all = holdWeakly(targets)](HeroScript& self,
                                                                          Animal* target) {
        auto& deer = static_cast<Deer&>(self);
        deer.land(target);
        deer.hurt(*row, stillHeld(all));
      });
    } else if (f.name == E::onAtk1Done) {
      placedEffect(aimed.getSlotPositionInWorld("root"),
                   {.path = std::string(kSkill1), .animation = "atk1", .removeAfter = 2});
      hurt(skill, targets);
    } else if (f.name == E::onAtk2Done) {
      auto shot = VXArrow::createWithParams({.fileName = std::string(kSkill2Shot)});
      // This arrival only shows the landing effect. The damage is dealt right after the launch, so
      // adding a hurt here would strike twice.
      shoot(shot, skill, aimed,
            [](HeroScript& self, Animal* target) { static_cast<Deer&>(self).land(target); });
      hurt(skill, targets);
    } else if (f.name == "onAtk0_1Done") {
      placedEffect(centre(), {.path = std::string(kSuperCentre),
                              .animation = "atk0",
                              .removeAfter = 3,
                              .scale = 1.0f});
      for (Animal* target : targets) {
        // The target's own z order keeps each hit effect at the depth of the unit it belongs to.
        placedEffect(target->getSlotPositionInWorld("root"),
                     {.path = std::string(kSuperHit),
                      .animation = "atk0",
                      .removeAfter = 2,
                      .zorder = target->getLocalZOrder()});
      }
      hurt(skill, targets);
    }
  }

 private:
  static engine::Vec2 centre() { return {winWidth / 2, winHeight / 2}; }

  // The skill row travels by address, here and in the arrival callback, so it has to outlive the
  // flight.
  void shoot(std::shared_ptr<engine::Sprite> shot, SkillRow& skill, Animal& target,
             std::function<void(HeroScript&, Animal*)> onArrival) {
    // The Y scale gives the hero's size without the sign that facing left puts on its X scale.
    shot->setScale(getScaleY());
    flyProjectile({.projectile = std::move(shot),
                   .target = &target,
                   .speed = kShotSpeed,
                   .horizontalGap = true,
                   .onArrival = std::move(onArrival),
                   .skill = &skill});
  }

  void land(Animal* target) {
    // The aimed unit may be gone by the time the shot arrives; there is then nothing to attach the
    // effect to.
    if (!target) return;
    slotEffect(*target, "midPoint",
               {.path = std::string(kLanding), .animation = "atkd", .removeAfter = 2,
                .zorder = 10});
  }
};

}  // namespace

std::shared_ptr<Animal> create(const UnitParams& params) {
  return HeroScript::create<Deer>(params);
}

}  // namespace animals::Deer
