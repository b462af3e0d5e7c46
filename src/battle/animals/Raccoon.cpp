#include "src/battle/animals/Raccoon.h"

#include "src/battle/animals/HeroScript.h"
#include "src/init/GlobalValues.h"
#include "src/macro/Macro.h"

namespace animals::Raccoon {

namespace {

namespace E = BATTLE_ANIMATION_EVENT;

constexpr std::string_view kHit = "res/effect/005/atk";
constexpr std::string_view kSuper = "res/effect/005/atk0";
constexpr std::string_view kMark = "res/effect/005/atk1";
constexpr std::string_view kFlying = "res/effect/005/atk_1";
constexpr std::string_view kScreenBurst = "res/effect/005/atk2_1";
constexpr std::string_view kTargetBurst = "res/effect/005/atk2_2";
constexpr double kFlyingSpeed = 1000;
constexpr double kFlyingFactor = 1.25;
constexpr double kSuperSeconds = 2.3666;
// The counted super events of one cycle: the effect at the first, the long shake at the last.
constexpr int kSuperCycle = 5;

class Raccoon : public HeroScript {
 public:
  using HeroScript::HeroScript;

  void _initCache() override {
    preloadEffects({kHit, kSuper});
    preloadSuperPortrait();
    if (skillLearned(SkillSlot::skillid1)) preloadEffects({kMark, kFlying});
    if (skillLearned(SkillSlot::skillid2)) preloadEffects({kScreenBurst, kTargetBurst});
  }

  void setStatus(BATTLE_STATUS status) override {
    storeStatus(status);
    if (status == BATTLE_STATUS::DIZZ || status == BATTLE_STATUS::DEAD ||
        status == BATTLE_STATUS::DEFENSE) {
      dropSuperEffect();
    }
  }

  void doAnimationEvent(const engine::SkeletonEvent& event) override {
    FrameEvent f = frameEvent(event);
    if (f.name == E::onAtk0Begin) {
      _atk0Zhen = 0;
      dropSuperEffect();
      return;
    }
    if (f.name == E::dazhao) {
      showSuperPortrait();
    } else if (f.name == E::onAtk0Done || f.name == "onAtk0_3Done") {
      countSuperEvent();
    }
    if (!f.remembered) return;
    SkillRow& skill = *f.skill;
    const UnitList& remembered = *f.remembered;
    if (f.name == E::onAtkDone) {
      for (Animal* target : remembered) fly(skill, *target);
    } else if (f.name == E::onAtk0Done || f.name == "onAtk1_2Done") {
      if (std::optional<UnitList> targets = hurtableTargets(f)) hurt(skill, *targets);
    } else if (f.name == E::onAtk1Done) {
      for (Animal* target : remembered) {
        slotEffect(*target, "root",
                   {.path = std::string(kMark), .animation = "atk1", .removeAfter = 2.2,
                    .zorder = 10});
      }
    } else if (f.name == E::onAtk2Done) {
      bool left = facesLeft();
      placedEffect({winWidth / 2, winHeight / 2},
                   {.path = std::string(kScreenBurst), .animation = "atk1", .removeAfter = 0.9,
                    .scale = 1.0f, .zorder = 10, .flipped = left});
      for (Animal* target : remembered) {
        placedEffect(target->getSlotPositionInWorld("root"),
                     {.path = std::string(kTargetBurst), .animation = "atk1",
                      .removeAfter = 0.8, .zorder = 10, .flipped = left});
      }
      shakeScreen(18, 0.2);
      hurt(skill, remembered);
    }
  }

 private:
  bool facesLeft() const { return getScaleX() < 0; }

  void countSuperEvent() {
    ++_atk0Zhen;
    if (_atk0Zhen == 1) {
      dropSuperEffect();
      _superEff = placedEffect(getSlotPositionInWorld("root"),
                               {.path = std::string(kSuper), .animation = "atk0",
                                .removeAfter = kSuperSeconds, .zorder = 10,
                                .flipped = facesLeft()});
      shakeScreen(30, 0.2);
    } else if (_atk0Zhen == kSuperCycle) {
      shakeScreen(30, 0.6);
      _atk0Zhen = 0;
    } else {
      shakeScreen(10);
    }
  }

  // Removes the super effect still on screen, its timed removal with it, and forgets it.
  void dropSuperEffect() {
    if (auto effect = _superEff.lock()) effect->removeFromParent();
    _superEff.reset();
  }

  // Flies straight and unturned, mirrored when Raccoon faces left; on landing its hit effect on
  // the target and one hurt of that target as the first hit.
  void fly(SkillRow& skill, Animal& target) {
    auto flying = getEffectSpineFromCache(kFlying);
    if (facesLeft()) flying->setScaleX(-flying->getScaleX());
    flying->setAnimation(0, "fei", true);
    flyProjectile({.projectile = flying,
                   .target = &target,
                   .speed = kFlyingSpeed,
                   .factor = kFlyingFactor,
                   .turn = false,
                   .onArrival =
                       [row = &skill](HeroScript& caster, Animal* aimed) {
                         if (!aimed) return;
                         auto& self = static_cast<Raccoon&>(caster);
                         self.slotEffect(*aimed, "midPoint",
                                         {.path = std::string(kHit), .animation = "atk1",
                                          .removeAfter = 0.2666, .zorder = 10});
                         self.hurt(*row, {aimed}, {.count = 1});
                       },
                   .skill = &skill});
  }

  int _atk0Zhen = 0;
  std::weak_ptr<BattleSkeleton> _superEff;
};

}  // namespace

std::shared_ptr<Animal> create(const UnitParams& params) {
  return HeroScript::create<Raccoon>(params);
}

}  // namespace animals::Raccoon
