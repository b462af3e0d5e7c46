#include "src/battle/animals/Rat.h"

#include <cmath>

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "src/battle/VXArrow.h"
#include "src/battle/animals/HeroScript.h"
#include "src/helper/Helper.h"
#include "src/helper/NodeHelper.h"
#include "src/init/GlobalValues.h"

namespace animals::Rat {

namespace {

namespace E = BATTLE_ANIMATION_EVENT;

constexpr std::string_view kBolt = "res/effect/030/atk/atkzidan";
constexpr std::string_view kSkill1 = "res/effect/030/atk1/atk1";
constexpr std::string_view kShuriken = "res/effect/030/atk1/laoshuatk1zidan.png";
constexpr std::string_view kShurikenHit = "res/effect/030/atk2/atk2_1";
constexpr std::string_view kSkill2Extra = "res/effect/030/atk2/atk2_2";
constexpr std::string_view kWheel = "res/effect/030/atk0/atk0_4";
constexpr std::string_view kWheelBurst = "res/effect/030/atk0/atk0_1";
constexpr std::string_view kSuperMark = "res/effect/030/atk0/atk0_5";
constexpr std::string_view kCentre = "res/effect/003/1003_atk0";
constexpr std::string_view kSuperHit = "res/effect/003/1003_atkd";
constexpr double kSpeed = 1000;
constexpr double kShurikenFactor = 1.25;
constexpr float kShurikenSpin = 270;
constexpr double kBoltFade = 0.2;
constexpr const char* kWheelSlots[] = {"abc1", "abc2", "abc3"};

class Rat : public HeroScript {
 public:
  using HeroScript::HeroScript;

  void _initCache() override {
    preloadEffects({kBolt, kWheel, kWheelBurst});
    preloadSuperPortrait();
    if (skillLearned(SkillSlot::skillid1)) preloadEffects({kSkill1});
    if (skillLearned(SkillSlot::skillid2)) preloadEffects({kShurikenHit, kSkill2Extra});
  }

  void doAnimationEvent(const engine::SkeletonEvent& event) override {
    FrameEvent f = frameEvent(event);
    if (f.name == E::onAtk0Begin) return;
    if (f.name == E::dazhao) {
      showSuperPortrait();
      return;
    }
    if (f.name == E::onAtk0Done_1) {
      placedEffect({winWidth / 2, winHeight / 2},
                   {.path = std::string(kCentre), .animation = "atk0", .removeAfter = 1.6333,
                    .scale = 1.0f, .zorder = 10});
      shakeScreen(30, 0.3);
      return;
    }
    SkillRow& skill = *f.skill;
    UnitList targets = hurtableTargets(f).value_or(UnitList{});
    bool remembered = f.remembered && !f.remembered->empty();
    if (f.name == E::onAtk2Done) {
      if (remembered && f.remembered->front()->isAlive()) {
        throwShuriken(skill, *f.remembered->front(), targets);
      }
      return;
    }
    if (f.name == E::onAtk0Done) {
      if (remembered) sendWheels(skill, *f.remembered->front(), targets);
      return;
    }
    if (targets.empty()) return;
    if (f.name == E::onAtkDone) {
      fireBolt(skill, *targets.front(), targets);
    } else if (f.name == E::onAtk1Done) {
      for (Animal* target : targets) {
        fireBolt(skill, *target, targets);
        slotEffect(*target, "midPoint",
                   {.path = std::string(kSkill1), .animation = "atk", .removeAfter = 2,
                    .zorder = 10});
      }
      hurt(skill, targets);
    } else if (f.name == "onAtk0_1Done") {
      for (Animal* target : targets) {
        placedEffect(target->getSlotPositionInWorld("midPoint"),
                     {.path = std::string(kSuperMark), .animation = "atk0",
                      .removeAfter = 1.5, .zorder = target->getLocalZOrder()});
      }
    } else if (f.name == "onAtk0Done_2") {
      for (Animal* target : targets) {
        slotEffect(*target, "midPoint",
                   {.path = std::string(kSuperHit), .animation = "atk0", .removeAfter = 0.4333,
                    .scale = 1.0f, .zorder = 10});
      }
      hurt(skill, targets);
      shakeScreen(20, 0.2);
    }
  }

 protected:
  // The wheels start at these slots; asking once makes the skeleton place them.
  void ctor(const UnitParams&) override {
    for (const char* slot : kWheelSlots) getSlotPositionInWorld(slot);
  }

 private:
  // A step that hurts the listed units still there, on the caster's behalf.
  std::function<void()> hurtLater(SkillRow& skill, const UnitList& targets) {
    return [row = &skill, caster = holdWeakly(this), all = holdWeakly(targets)] {
      if (auto self = caster.lock()) static_cast<Rat&>(*self).hurt(*row, stillHeld(all));
    };
  }

  // Flipped with the caster; not turned. It hurts the whole list as it lands, then fades.
  void fireBolt(SkillRow& skill, Animal& target, const UnitList& targets) {
    auto bolt = getEffectSpineFromCache(kBolt);
    if (getScaleX() < 0) bolt->setScaleX(-bolt->getScaleX());
    engine::Vec2 from = getSlotPositionInWorld("firePoint");
    engine::Vec2 to = target.getSlotPositionInWorld("midPoint");
    bolt->setPosition(from);
    handToScene(bolt, std::nullopt);
    bolt->setAnimation(0, "atk", false);
    bolt->runAction(engine::Sequence::create(
        {engine::MoveTo::create(getDynamicTime(std::fabs(to.x - from.x), kSpeed), to),
         engine::CallFunc::create(hurtLater(skill, targets)), engine::FadeOut::create(kBoltFade),
         engine::RemoveSelf::create()}));
  }

  // Lobbed at the target's feet, spinning as it flies and pointing along its path.
  void throwShuriken(SkillRow& skill, Animal& target, const UnitList& targets) {
    engine::Vec2 from = getSlotPositionInWorld("firePoint");
    engine::Vec2 to = target.getSlotPositionInWorld("root");
    double seconds = getDynamicTime(getDistance(from, to), kSpeed) * kShurikenFactor;
    auto shuriken = VXArrow::createWithParams({.fileName = std::string(kShuriken),
                                               .autoRotate = true});
    shuriken->setScale(getScaleY());
    if (getScaleX() < 0) shuriken->setScaleX(-shuriken->getScaleX());
    shuriken->setPosition(from);
    handToScene(shuriken, std::nullopt);
    std::weak_ptr<engine::Node> weak = shuriken;
    auto hurtAll = hurtLater(skill, targets);
    shuriken->runAction(engine::Sequence::create(
        {engine::Spawn::create({engine::BezierTo::create(seconds, lobPath(from, to)),
                                engine::RotateBy::create(seconds, kShurikenSpin)}),
         engine::CallFunc::create([weak, hurtAll, caster = holdWeakly(this)] {
           auto node = weak.lock();
           if (!node) return;
           if (auto self = caster.lock()) {
             static_cast<Rat&>(*self).placedEffect(
                 node->getPosition(), {.path = std::string(kShurikenHit), .animation = "atk",
                                       .removeAfter = 2, .scale = 1.0f});
           }
           hurtAll();
           node->removeFromParent();
         })}));
  }

  // Three wheels from the caster's body to the target's middle; the first hurts, the others
  // burst where they land.
  void sendWheels(SkillRow& skill, Animal& target, const UnitList& targets) {
    engine::Vec2 goal = target.getSlotPositionInWorld("midPoint");
    for (int i = 0; i < 3; ++i) {
      engine::Vec2 from = getSlotPositionInWorld(kWheelSlots[i]);
      auto wheel = getEffectSpineFromCache(kWheel);
      wheel->setPosition(from);
      handToScene(wheel, std::nullopt);
      wheel->setAnimation(0, "atk", true);
      shakeScreen(10, 0.3);
      if (getScaleX() < 0) wheel->setScaleX(-wheel->getScaleX());
      std::weak_ptr<engine::Node> weak = wheel;
      std::function<void()> landing;
      if (i == 0) {
        landing = hurtLater(skill, targets);
      } else {
        landing = [weak, caster = holdWeakly(this)] {
          auto node = weak.lock();
          auto self = caster.lock();
          if (!node || !self) return;
          static_cast<Rat&>(*self).placedEffect(
              node->getPosition(),
              {.path = std::string(kWheelBurst), .animation = "atk", .removeAfter = 2});
        };
      }
      wheel->runAction(engine::Sequence::create(
          {engine::MoveTo::create(getDynamicTime(std::fabs(goal.x - from.x), kSpeed), goal),
           engine::Hide::create(), engine::CallFunc::create(std::move(landing)),
           engine::RemoveSelf::create()}));
    }
  }
};

}  // namespace

std::shared_ptr<Animal> create(const UnitParams& params) {
  return HeroScript::create<Rat>(params);
}

}  // namespace animals::Rat
