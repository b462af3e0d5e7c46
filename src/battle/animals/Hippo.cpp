/*
 * Turns the frame events of each attack animation into hits on that animation's targets. The
 * handler deals with the events that need no target first, then looks up the hurtable targets and
 * stops if there are none. Effects laid directly on targets are followed by a hurt in the same
 * call, while bullets go through a shared launch step that postpones the burst and the hurt until
 * landing. Nothing is stored in the unit between events, so several bullets can be in flight
 * independently.
 */
#include "src/battle/animals/Hippo.h"

#include <utility>
#include <vector>

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "src/battle/animals/HeroScript.h"
#include "src/macro/Macro.h"

namespace animals::Hippo {

namespace {

namespace E = BATTLE_ANIMATION_EVENT;

constexpr std::string_view kBullet = "res/effect/040/zidan.png";
constexpr std::string_view kBullet2 = "res/effect/040/zidan1.png";
constexpr std::string_view kAtk = "res/effect/040/atk/atk";
constexpr std::string_view kAtk1 = "res/effect/040/atk1/atk1";
constexpr std::string_view kAtk2Burst = "res/effect/040/atk2/atk2_bao";
constexpr std::string_view kAtk3Back = "res/effect/040/atk3/atk3_jia";
constexpr std::string_view kAtk3Front = "res/effect/040/atk3/atk3_jia2";
constexpr std::string_view kAtk0Burst = "res/effect/040/atk0/atk0_bao";
constexpr std::string_view kAtk0Ground = "res/effect/040/atk0/atk0_di";
constexpr double kBulletSpeed = 1000;

class Hippo : public HeroScript {
 public:
  using HeroScript::HeroScript;

  void _initCache() override {
    preloadImages({kBullet});
    preloadEffects({kAtk, kAtk0Burst, kAtk0Ground});
    preloadSuperPortrait();
    // Effects of an unlearned skill are not loaded; those of the normal attack and the super
    // always are.
    if (skillLearned(SkillSlot::skillid1)) preloadEffects({kAtk1});
    if (skillLearned(SkillSlot::skillid2)) {
      preloadImages({kBullet2});
      preloadEffects({kAtk2Burst});
    }
    if (skillLearned(SkillSlot::skillid3)) preloadEffects({kAtk3Back, kAtk3Front});
  }

  void doAnimationEvent(const engine::SkeletonEvent& event) override {
    FrameEvent f = frameEvent(event);
    if (f.name == E::onAtk0Begin) return;
    // The portrait comes before the target lookup, so it shows even when nobody can be hurt.
    if (f.name == E::dazhao) {
      showSuperPortrait();
      return;
    }
    std::optional<UnitList> targets = hurtableTargets(f);
    if (!targets) return;
    SkillRow& skill = *f.skill;
    if (f.name == E::onAtkDone) {
      shoot(skill, *targets, kBullet, kAtk, 4, false);
    } else if (f.name == E::onAtk1Done) {
      for (Animal* target : *targets) {
        slotEffect(*target, "root",
                   {.path = std::string(kAtk1), .animation = "animation", .removeAfter = 3,
                    .zorder = 10});
      }
      // The whole list goes into one call without a count, so it is dealt as one hit; a call per
      // target would ask for a new hit number each time.
      hurt(skill, *targets);
    } else if (f.name == E::onAtk2Done) {
      shoot(skill, *targets, kBullet2, kAtk2Burst, 3, true);
    } else if (f.name == "onAtk3Done1") {
      for (Animal* target : *targets) {
        // A dead target gets no effect but stays in the list passed to hurt.
        if (!target->isAlive()) continue;
        for (auto [path, z] : {std::pair{kAtk3Back, -10}, std::pair{kAtk3Front, 10}}) {
          slotEffect(*target, "root",
                     {.path = std::string(path), .animation = "animation",
                      .removeAfter = 0.8333, .zorder = z});
        }
      }
      hurt(skill, *targets);
    } else if (f.name == E::onAtk0Done) {
      for (Animal* target : *targets) superBurst(*target);
      hurt(skill, *targets);
    }
  }

 private:
  // One bullet to the first target; on landing its burst on that target's "midPoint" and one
  // hurt of the whole list. With `shortOfCentre` it stops half its width before the target's
  // "midPoint", on the side the target faces.
  void shoot(SkillRow& skill, const UnitList& targets, std::string_view image,
             std::string_view burst, double burstSeconds, bool shortOfCentre) {
    // The list must not be empty; the handler ensures this by returning early when no target is
    // found.
    Animal& first = *targets.front();
    auto bullet = vx::createSprite(image);
    // The scale is set before the bounding box is read below, so the half width is that of the
    // bullet as shown.
    bullet->setScale(getScaleY());
    Flight flight{.projectile = bullet, .target = &first, .speed = kBulletSpeed, .skill = &skill};
    if (shortOfCentre) {
      engine::Vec2 end = first.getSlotPositionInWorld("midPoint");
      // The box is measured before the flight turns the bullet, so this is the unrotated width.
      // With a width of 60 and the "midPoint" at x 500, the bullet stops at 470 before a target
      // facing left and at 530 before one facing right.
      float half = bullet->getBoundingBox().size.width / 2;
      end.x += first.getFaceDirection() == BATTLE_DIRECTION::LEFT ? -half : half;
      flight.end = end;
    }
    // The burst path is copied into a string and the targets are held weakly, because this runs
    // only after the flight.
    flight.onArrival = [held = holdWeakly(targets), burst = std::string(burst), burstSeconds, row = &skill](
                           HeroScript& caster, Animal* target) {
      auto& self = static_cast<Hippo&>(caster);
      // The aimed target matters only for the burst. If it is the one gone out of three, no burst
      // shows but the other two are still hurt.
      if (target) {
        self.slotEffect(*target, "midPoint",
                        {.path = burst, .animation = "animation", .removeAfter = burstSeconds,
                         .zorder = 10});
      }
      UnitList still = stillHeld(held);
      if (!still.empty()) self.hurt(*row, still);
    };
    flyProjectile(std::move(flight));
  }

  // The super's burst on the target's "midPoint" and its ground effect on "root", the ground
  // going 0.4 s later by a delay of the burst's own.
  void superBurst(Animal& target) {
    auto burst = slotEffect(target, "midPoint",
                            {.path = std::string(kAtk0Burst), .animation = "atk",
                             .removeAfter = 0.6666, .zorder = 10});
    auto ground = getEffectSpineFromCache(kAtk0Ground);
    // The ground effect is attached by hand, not through slotEffect, because its removal is timed
    // separately.
    if (!target.getNodeForSlot("root")) return;
    target.addNodeForSlot({.node = ground, .slotName = "root", .zorder = 10});
    ground->setAnimation(0, "animation", false);
    // The timer runs on the burst, or on the ground effect itself when the target has no
    // "midPoint". Its 0.4 s is shorter than the burst's 0.6666 s, so it fires before the burst
    // removes itself. The weak hold covers a ground effect that has already gone.
    std::weak_ptr<engine::Node> weakGround = ground;
    (burst ? static_cast<engine::Node&>(*burst) : *ground).runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.4), engine::CallFunc::create([weakGround] {
           if (auto g = weakGround.lock()) g->removeFromParent();
         })}));
  }
};

}  // namespace

std::shared_ptr<Animal> create(const UnitParams& params) {
  return HeroScript::create<Hippo>(params);
}

}  // namespace animals::Hippo
