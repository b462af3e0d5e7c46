#include "src/battle/animals/Panda.h"

#include <algorithm>

#include "engine/core/ActionInterval.h"
#include "src/battle/animals/HeroScript.h"
#include "src/init/GlobalValues.h"

namespace animals::Panda {

namespace {

namespace E = BATTLE_ANIMATION_EVENT;

constexpr float kPushStep = 7;
constexpr float kSelfMargin = 200;
constexpr float kTargetMargin = 100;
constexpr double kPushSeconds = 0.05;
constexpr double kShake = 20;
constexpr double kShakeSeconds = 0.05;

class Panda : public HeroScript {
 public:
  using HeroScript::HeroScript;

  void _initCache() override {
    preloadSuperPortrait();
  }

  void doAnimationEvent(const engine::SkeletonEvent& event) override {
    FrameEvent f = frameEvent(event);
    if (f.name == E::onAtk0Begin) return;
    std::optional<UnitList> targets = hurtableTargets(f);
    if (!targets) return;
    SkillRow& skill = *f.skill;
    hurt(skill, *targets);
    if (f.name == E::dazhao) {
      showSuperPortrait();
    } else if (f.name == E::onAtk0Done) {
      int count = getSkillAtkCount(skill);
      if (count == 1 || count == 6 || count == 7) shakeScreen(kShake, kShakeSeconds);
      push(*targets);
    } else if (f.name == E::onAtk1Done) {
      shakeScreen(kShake, kShakeSeconds);
    }
  }

 private:
  void push(const UnitList& targets) {
    BATTLE_DIRECTION facing = getFaceDirection();
    runAction(engine::MoveBy::create(
        kPushSeconds, {getChangeX(kPushStep, getPositionX(), kSelfMargin, facing), 0}));
    for (Animal* target : targets) {
      if (!canBeForced(*target)) continue;
      target->runAction(engine::MoveBy::create(
          kPushSeconds, {getChangeX(kPushStep, target->getPositionX(), kTargetMargin, facing), 0}));
    }
  }
};

}  // namespace

float getChangeX(float distance, float x, float margin, BATTLE_DIRECTION facing) {
  if (facing == BATTLE_DIRECTION::RIGHT) {
    float change = distance;
    if (x + distance > winWidth - margin) change = winWidth - margin - x;
    return std::max(change, 0.f);
  }
  float change = -distance;
  if (x - distance < margin) change = margin - x;
  return std::min(change, 0.f);
}

std::shared_ptr<Animal> create(const UnitParams& params) {
  return HeroScript::create<Panda>(params);
}

}  // namespace animals::Panda
