#include "src/battle/animals/Peacock.h"

#include <cmath>

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "src/battle/animals/HeroScript.h"
#include "src/battle/animals/Peacock1.h"
#include "src/helper/Helper.h"
#include "src/helper/NodeHelper.h"
#include "src/init/GlobalValues.h"
#include "src/macro/Macro.h"

namespace {

namespace E = BATTLE_ANIMATION_EVENT;

constexpr std::string_view kDart = "res/effect/004/atk_biao.png";
constexpr std::string_view kPoisonDart = "res/effect/004/atk1_dubiao.png";
constexpr std::string_view kShell = "res/effect/004/atk2_paodan.png";
constexpr std::string_view kStrike = "res/effect/004/atk0_02/004atk02";
constexpr std::string_view kSuperStart = "res/effect/004/atk0_01/004atk01";
constexpr std::string_view kSkill1 = "res/effect/004/atk1/004atk1";
constexpr std::string_view kExplosion = "res/effect/004/atk2_02/004atk22";
constexpr std::string_view kCharge = "res/effect/004/atk2_01/004atk21";
constexpr double kDartSpeed = 1000;
constexpr double kDartFactor = 1.25;
constexpr double kShellSpeed = 1500;
constexpr double kStrikeGap = 0.2;
constexpr double kStrikeSeconds = 2;
constexpr float kChargeOutside = 200;
constexpr double kChargeSeconds = 0.2;

class Peacock : public HeroScript {
 public:
  using HeroScript::HeroScript;

  void _initCache() override {
    preloadImages({kDart, kPoisonDart, kShell});
    preloadEffects({kStrike, kSuperStart});
    preloadSuperPortrait();
    if (skillLearned(SkillSlot::skillid1)) preloadEffects({kSkill1});
    if (skillLearned(SkillSlot::skillid2)) preloadEffects({kExplosion, kCharge});
  }

  void doAnimationStart(const engine::SkeletonEvent& event) override {
    if (event.animation == "atk0") {
      auto effect = slotEffect(*this, "root",
                               {.path = std::string(kSuperStart), .animation = "atk0",
                                .removeAfter = 1.4, .zorder = 10});
      if (effect) effect->setAnimation(0, "atk0", true);
    } else if (event.animation == "atk2") {
      _doStart_Atk2();
    }
  }

  void doAnimationEvent(const engine::SkeletonEvent& event) override {
    FrameEvent f = frameEvent(event);
    if (f.name == E::onAtk0Begin) return;
    std::optional<UnitList> found = hurtableTargets(f);
    if (!found) return;
    const UnitList& targets = *found;
    SkillRow& skill = *f.skill;
    if (f.name == E::onAtkDone) {
      // One hurt of them all, when the projectile aimed at the last of them lands.
      for (std::size_t i = 0; i < targets.size(); ++i) {
        std::function<void(HeroScript&, Animal*)> onArrival = [](HeroScript&, Animal*) {};
        if (i + 1 == targets.size()) {
          onArrival = [row = &skill, all = holdWeakly(targets)](HeroScript& self, Animal*) {
            static_cast<Peacock&>(self).hurt(*row, stillHeld(all));
          };
        }
        throwDart(kDart, skill, *targets[i], std::fabs(getScaleX()), std::move(onArrival));
      }
    } else if (f.name == E::onAtk1Done) {
      for (Animal* target : targets) {
        throwDart(kPoisonDart, skill, *target, getScaleY(),
                  [row = &skill](HeroScript& self, Animal* aimed) {
                    if (aimed) static_cast<Peacock&>(self).hurt(*row, {aimed});
                  });
      }
    } else if (f.name == E::onAtk2Done) {
      _doEvent_Atk2(skill, targets);
    } else if (f.name == E::dazhao) {
      showSuperPortrait();
    } else if (f.name == "onAtk0_1") {
      for (std::size_t k = 0; k < targets.size(); ++k) strike(skill, *targets[k], k);
    }
  }

 private:
  void throwDart(std::string_view image, SkillRow& skill, Animal& target, float scaleX,
                 std::function<void(HeroScript&, Animal*)> onArrival) {
    auto dart = vx::createSprite(image);
    dart->setScale(scaleX, getScaleY());
    flyProjectile({.projectile = dart,
                   .target = &target,
                   .speed = kDartSpeed,
                   .factor = kDartFactor,
                   .onArrival = std::move(onArrival),
                   .skill = &skill});
  }

  // The charge comes in from beyond the screen's edge behind the hero to its feet, strikes and
  // goes back; it hurts nobody.
  void _doStart_Atk2() {
    auto charge = getEffectSpineFromCache(kCharge);
    bool facingLeft = getScaleX() < 0;
    engine::Vec2 feet = getSlotPositionInWorld("root");
    if (facingLeft) charge->setScaleX(-charge->getScaleX());
    charge->setPosition(facingLeft ? winWidth + kChargeOutside : -kChargeOutside, feet.y);
    handToScene(charge, getLocalZOrder());
    charge->setAnimation(0, "qianjin", false);
    std::weak_ptr<BattleSkeleton> weak = charge;
    charge->setCompleteListener([weak](const engine::SkeletonEvent& e) {
      auto node = weak.lock();
      if (!node) return;
      if (e.animation == "atk") {
        node->setAnimation(0, "houtui", false);
      } else if (e.animation == "houtui") {
        node->setCompleteListener({});
        node->runAction(engine::Sequence::create(
            {engine::DelayTime::create(kChargeSeconds), engine::RemoveSelf::create()}));
      }
    });
    charge->runAction(engine::Sequence::create(
        {engine::MoveTo::create(kChargeSeconds, feet), engine::CallFunc::create([weak] {
           if (auto node = weak.lock()) node->setAnimation(0, "atk", false);
         })}));
  }

 public:
  // The shell: lobbed on an arc at the first target's feet; its explosion hurts them all.
  void _doEvent_Atk2(SkillRow& skill, const UnitList& targets) {
    Animal& first = *targets.front();
    engine::Vec2 s = getSlotPositionInWorld("firePoint");
    engine::Vec2 e = first.getSlotPositionInWorld("root");
    double d = getDistance(s, e);
    engine::BezierConfig path = lobPath(s, e, 30);
    auto shell = vx::createSprite(kShell);
    shell->setScale(getScaleY());
    shell->setPosition(s);
    handToScene(shell, getLocalZOrder());
    std::weak_ptr<engine::Node> weakShell = shell;
    shell->runAction(engine::Sequence::create(
        {engine::BezierTo::create(getDynamicTime(d, kShellSpeed), path),
         engine::CallFunc::create([weakShell, row = &skill, caster = holdWeakly(this),
                                   aimed = holdWeakly(&first), all = holdWeakly(targets)] {
           if (auto node = weakShell.lock()) node->removeFromParent();
           auto self = caster.lock();
           if (!self) return;
           static_cast<Peacock&>(*self).explode(*row, aimed.lock().get(), all);
         })}));
  }

 private:
  void explode(SkillRow& skill, Animal* first, const HeldUnits& all) {
    if (first) {
      auto blast = placedEffect(first->getSlotPositionInWorld("root"),
                                {.path = std::string(kExplosion), .animation = "atk2",
                                 .removeAfter = 1.4, .zorder = first->getLocalZOrder()});
      blast->setScaleX(blast->getScaleX() * (getScaleX() < 0 ? -1 : 1));
    }
    hurt(skill, stillHeld(all));
  }

  // The k-th strike (from 0) starts 0.2 s after the one before and hurts its target at its
  // own event.
  void strike(SkillRow& skill, Animal& target, std::size_t k) {
    auto effect = getEffectSpineFromCache(kStrike);
    float x = std::fabs(effect->getScaleX());
    effect->setScaleX(getScaleX() < 0 ? -x : x);
    effect->setPosition(target.getSlotPositionInWorld("root"));
    handToScene(effect, target.getLocalZOrder());
    effect->setEventListener([row = &skill, caster = holdWeakly(this),
                              aimed = holdWeakly(&target)](const engine::SkeletonEvent& e) {
      if (e.name != E::onAtk0Done) return;
      auto self = caster.lock();
      auto victim = aimed.lock();
      if (!self) return;
      if (victim) static_cast<Peacock&>(*self).hurt(*row, {victim.get()}, {.count = 1});
      shakeScreen(30, 0.2);
    });
    std::weak_ptr<BattleSkeleton> weak = effect;
    effect->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kStrikeGap * static_cast<double>(k)),
         engine::CallFunc::create([weak] {
           if (auto node = weak.lock()) node->setAnimation(0, "atk0", false);
         }),
         engine::DelayTime::create(kStrikeSeconds), engine::CallFunc::create([weak] {
           if (auto node = weak.lock()) node->setEventListener({});
         }),
         engine::RemoveSelf::create()}));
  }
};

// Hero 53: hero 4's fight under its own name.
class Peacock1 final : public Peacock {
 public:
  using Peacock::Peacock;
};

}  // namespace

namespace animals::Peacock {
std::shared_ptr<Animal> create(const UnitParams& params) {
  return HeroScript::create<::Peacock>(params);
}
}  // namespace animals::Peacock

namespace animals::Peacock1 {
std::shared_ptr<Animal> create(const UnitParams& params) {
  return HeroScript::create<::Peacock1>(params);
}
}  // namespace animals::Peacock1
