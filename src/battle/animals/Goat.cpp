/*
 * Implements one fight shared by two heroes, working from the remembered target list without
 * filtering it first. doAnimationEvent stops when that list is missing or empty, then lays
 * effects, launches the shot or deals damage by event name. Effects and damage often belong to
 * different events of the same animation, and the normal attack's damage waits for its shot to
 * arrive. Both create functions sit at the end because the class they build is shared.
 */
#include "src/battle/animals/Goat.h"

#include "src/battle/animals/Goat1.h"
#include "src/battle/animals/HeroScript.h"
#include "src/macro/Macro.h"

namespace {

namespace E = BATTLE_ANIMATION_EVENT;

constexpr std::string_view kShot = "res/effect/046/zidan.png";
constexpr std::string_view kSuperGround = "res/effect/046/atk0/atk0";
constexpr std::string_view kSuperHit = "res/effect/046/atk0/atk0_1";
constexpr std::string_view kSkill1 = "res/effect/046/atk1/atk1";
constexpr double kShotSpeed = 1000;

class Goat : public HeroScript {
 public:
  using HeroScript::HeroScript;

  void _initCache() override {
    preloadImages({kShot});
    preloadEffects({kSuperGround, kSuperHit});
    preloadSuperPortrait();
    if (skillLearned(SkillSlot::skillid1)) preloadEffects({kSkill1});
  }

  // Works on the remembered list as it is: the hurt leaves out whoever cannot be hurt.
  void doAnimationEvent(const engine::SkeletonEvent& event) override {
    FrameEvent f = frameEvent(event);
    // This comes before every branch, so the portrait too needs a remembered target. It also makes
    // the front() calls below valid.
    if (!f.remembered || f.remembered->empty()) return;
    // A copy, so the loops and the damage work on a fixed list even if the remembered one changes
    // meanwhile.
    const UnitList targets = *f.remembered;
    SkillRow& skill = *f.skill;
    if (f.name == E::onAtk0Begin) {
      placedEffect(targets.front()->getSlotPositionInWorld("root"),
                   {.path = std::string(kSuperGround),
                    .animation = "atk1",
                    .removeAfter = 4,
                    .scale = 1.0f,
                    .zorder = -1});
    } else if (f.name == E::dazhao) {
      showSuperPortrait();
    } else if (f.name == "onAtk0_1Done") {
      for (Animal* target : targets) {
        slotEffect(*target, "root",
                   {.path = std::string(kSuperHit), .animation = "atk1", .removeAfter = 3,
                    .zorder = 10});
      }
      hurt(skill, targets);
    } else if (f.name == E::onAtkDone) {
      auto shot = vx::createSprite(kShot);
      shot->setScale(getScaleY());
      // Anchored near the right end of the image, at 90% of its width, so that point and not the
      // middle follows the flight path.
      shot->setAnchorPoint({0.9f, 0.5f});
      flyProjectile({.projectile = shot,
                     .target = targets.front(),
                     .speed = kShotSpeed,
                     .horizontalGap = true,
                     .onArrival = [row = &skill, all = holdWeakly(targets)](
                                      HeroScript& self, Animal*) {
                       static_cast<Goat&>(self).hurt(*row, stillHeld(all));
                     },
                     .skill = &skill});
    } else if (f.name == E::onAtk1Done) {
      for (Animal* target : targets) {
        slotEffect(*target, "midPoint",
                   {.path = std::string(kSkill1), .animation = "atk1", .removeAfter = 0.9666,
                    .zorder = 10, .flipped = true});
      }
    } else if (f.name == "onAtk1_1Done" || f.name == E::onAtk2Done || f.name == E::onAtk3Done) {
      hurt(skill, targets);
    }
  }
};

// Hero 57: hero 46's fight under its own name.
class Goat1 final : public Goat {
 public:
  using Goat::Goat;
};

}  // namespace

namespace animals::Goat {
std::shared_ptr<Animal> create(const UnitParams& params) {
  // The leading :: is needed: inside this namespace a bare Goat names the namespace animals::Goat,
  // not the class.
  return HeroScript::create<::Goat>(params);
}
}  // namespace animals::Goat

namespace animals::Goat1 {
std::shared_ptr<Animal> create(const UnitParams& params) {
  return HeroScript::create<::Goat1>(params);
}
}  // namespace animals::Goat1
