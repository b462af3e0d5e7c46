/*
 * Fights with arrows that are launched on frame events and deal their hits on landing. The handler
 * needs a hurtable target before it does anything beyond ignoring the begin event, so even the
 * portrait depends on one. Each launch passes an arrival callback that carries the skill row and
 * whatever must be fixed at launch, and receives the caster as an argument. The one value kept
 * between events is the number of the next skill-2 volley.
 */
#include "src/battle/animals/Horse.h"

#include <optional>

#include "src/battle/animals/Horse1.h"
#include "src/battle/animals/HeroScript.h"
#include "src/macro/Macro.h"

namespace {

namespace E = BATTLE_ANIMATION_EVENT;

constexpr std::string_view kArrow = "res/effect/032/032zidan.png";
constexpr std::string_view kSuperHit = "res/effect/032/atk0/atk0";
constexpr std::string_view kSuperMark = "res/effect/032/atk0/atk0_1";
constexpr std::string_view kSkill1Hit = "res/effect/032/atk1/032atk1";
constexpr std::string_view kSkill2Hit = "res/effect/032/atk2/atk2";
constexpr double kArrowSpeed = 1000;
constexpr int kVolleys = 6;

class Horse : public HeroScript {
 public:
  using HeroScript::HeroScript;

  void _initCache() override {
    // Setting up the cache also restarts the volley cycle, so a count left at 4 does not carry
    // over.
    _atk2Count = 1;
    preloadImages({kArrow});
    preloadEffects({kSuperHit, kSuperMark});
    preloadSuperPortrait();
    if (skillLearned(SkillSlot::skillid1)) preloadEffects({kSkill1Hit});
    if (skillLearned(SkillSlot::skillid2)) preloadEffects({kSkill2Hit});
  }

  void doAnimationEvent(const engine::SkeletonEvent& event) override {
    FrameEvent f = frameEvent(event);
    if (f.name == E::onAtk0Begin) return;
    std::optional<UnitList> found = hurtableTargets(f);
    if (!found) return;
    const UnitList& targets = *found;
    SkillRow& skill = *f.skill;
    if (f.name == E::dazhao) {
      showSuperPortrait();
    } else if (f.name == E::onAtkDone) {
      // One arrow flies to the first target, but its landing hurts the whole list. The callback
      // ignores the aimed target, so the others are hurt even if that one is gone.
      shoot(skill, *targets.front(), getScaleY(),
            [row = &skill, all = holdWeakly(targets)](HeroScript& self, Animal*) {
              static_cast<Horse&>(self).hurt(*row, stillHeld(all));
            });
    } else if (f.name == E::onAtk1Done) {
      for (Animal* target : targets) {
        // Each target gets an arrow and a hurt of its own, so one that disappears in flight
        // cancels only its own hit.
        shoot(skill, *target, getScaleY(), [row = &skill](HeroScript& self, Animal* aimed) {
          static_cast<Horse&>(self).strike(*row, aimed, std::nullopt, kSkill1Hit, "atk1", 0.6);
        });
      }
    } else if (f.name == E::onAtk2Done) {
      // The number is copied into the callbacks because _atk2Count moves on while the arrows are
      // still flying. All arrows of one volley share it.
      int n = _atk2Count.value_or(1);
      for (Animal* target : targets) {
        shoot(skill, *target, getScaleY(), [row = &skill, n](HeroScript& self, Animal* aimed) {
          static_cast<Horse&>(self).strike(*row, aimed, n, kSkill2Hit, "atk2", 3);
        });
      }
      // The count runs from 1 to 6 and wraps: after 5 comes 6, after 6 comes 1.
      _atk2Count = n + 1 > kVolleys ? 1 : n + 1;
    } else if (f.name == "onAtk0_1Done") {
      for (Animal* target : targets) {
        // These marks hurt nobody. They are placed in the scene, so they stay at the point taken
        // now and do not follow the target.
        placedEffect(target->getSlotPositionInWorld("midPoint"),
                     {.path = std::string(kSuperMark),
                      .animation = "atk0",
                      .removeAfter = 1.5,
                      .zorder = target->getLocalZOrder()});
      }
    } else if (f.name == E::onAtk0Done) {
      for (Animal* target : targets) {
        // Super arrows are drawn at scale 1, whatever the unit's own scale.
        shoot(skill, *target, 1, [row = &skill](HeroScript& self, Animal* aimed) {
          static_cast<Horse&>(self).superHit(*row, aimed);
        });
        // The shake is sent at launch, once per target, and does not wait for the landing.
        shakeScreen(30, 0.3);
      }
    }
  }

 private:
  void shoot(SkillRow& skill, Animal& target, float scale,
             std::function<void(HeroScript&, Animal*)> onArrival) {
    auto arrow = vx::createSprite(kArrow);
    arrow->setScale(scale);
    // No start or end is given, so the arrow flies from this unit's "firePoint" to the target's
    // "midPoint".
    flyProjectile({.projectile = arrow,
                   .target = &target,
                   .speed = kArrowSpeed,
                   .onArrival = std::move(onArrival),
                   .skill = &skill});
  }

  // One hurt of the arrow's own target, then its effect on the target's "midPoint".
  void strike(SkillRow& skill, Animal* target, std::optional<int> count, std::string_view path,
              const char* animation, double seconds) {
    // The target is null when it disappeared during the flight; then neither hurt nor effect
    // follows.
    if (!target) return;
    // An absent count lets the unit take the next hit number; skill 2 passes its volley number
    // instead.
    hurt(skill, {target}, {.count = count});
    slotEffect(*target, "midPoint",
               {.path = std::string(path), .animation = animation, .removeAfter = seconds,
                .zorder = 10});
  }

  // The arrow is gone; the hurt, then the hit effect where the target stands now.
  void superHit(SkillRow& skill, Animal* target) {
    if (!target) return;
    hurt(skill, {target});
    // Unlike the slot effect in strike, this one stays where it was placed if the target moves on.
    placedEffect(target->getSlotPositionInWorld("midPoint"),
                 {.path = std::string(kSuperHit),
                  .animation = "atk0",
                  .removeAfter = 2,
                  .zorder = target->getLocalZOrder()});
  }

  // The number of the next skill-2 volley; none counts as 1.
  std::optional<int> _atk2Count;
};

// Hero 55: hero 32's fight under its own name.
class Horse1 final : public Horse {
 public:
  using Horse::Horse;
};

}  // namespace

namespace animals::Horse {
std::shared_ptr<Animal> create(const UnitParams& params) {
  // The leading colons are needed: inside this namespace a plain Horse would name the namespace,
  // not the class.
  return HeroScript::create<::Horse>(params);
}
}  // namespace animals::Horse

namespace animals::Horse1 {
std::shared_ptr<Animal> create(const UnitParams& params) {
  return HeroScript::create<::Horse1>(params);
}
}  // namespace animals::Horse1
