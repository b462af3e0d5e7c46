/*
 * Events of the skeleton select what happens: a portrait, a sound, an effect, a projectile or a
 * direct hurt. The projectile and the super's falling pair hurt later, one through its arrival
 * callback and the other through an event of the effect itself, so both hold caster and targets
 * weakly and filter them with stillHeld. The fire on the body is separate from the attacks: ctor
 * lights it and setBigToNormal puts it out. Two heroes share all of this through a derived class.
 */
#include "src/battle/animals/Walrus.h"

#include "engine/ui/ParticleSystem.h"
#include "src/battle/animals/HeroScript.h"
#include "src/battle/animals/Walrus1.h"
#include "src/init/GlobalValues.h"
#include "src/macro/Macro.h"
#include "src/manager/MusicManager.h"

namespace {

namespace E = BATTLE_ANIMATION_EVENT;

constexpr std::string_view kFire = "res/effect/020/xh.plist";
constexpr std::string_view kFireSlot = "huoyandian";
constexpr std::string_view kBullet = "res/effect/020/zd.png";
constexpr std::string_view kDropFront = "res/effect/020/atk0";
constexpr std::string_view kDropBack = "res/effect/020/atk01";
constexpr std::string_view kAtk1 = "res/effect/020/atk1";
constexpr std::string_view kAtk2 = "res/effect/020/atk2";
constexpr std::string_view kAtk22 = "res/effect/020/atk22";
constexpr std::string_view kHitSound = "res/sound/skill/sound_effect_hit_atk0.mp3";

class Walrus : public HeroScript {
 public:
  using HeroScript::HeroScript;

  // The particle becomes a child of the slot's node at its origin, so it follows the slot as the
  // skeleton moves. A skeleton without the slot simply gets no fire.
  void setNormalToBig() override {
    engine::Node* slot = getNodeForSlot(kFireSlot);
    if (!slot) return;
    auto fire = engine::ParticleSystem::create(kFire);
    fire->setPosition(0, 0);
    slot->addChild(fire);
    slot->setLocalZOrder(10);
  }

  void setBigToNormal() override {
    if (engine::Node* slot = getNodeForSlot(kFireSlot)) slot->removeAllChildren();
  }

  void _initCache() override {
    preloadImages({kBullet});
    preloadEffects({kDropFront, kDropBack});
    preloadSuperPortrait();
    if (skillLearned(SkillSlot::skillid1)) preloadEffects({kAtk1});
    if (skillLearned(SkillSlot::skillid2)) preloadEffects({kAtk2, kAtk22});
  }

  void doAnimationEvent(const engine::SkeletonEvent& event) override {
    FrameEvent f = frameEvent(event);
    if (f.name == E::onAtk0Begin) return;
    // Handled before the target lookup, so the portrait appears even when hurtableTargets returns
    // nothing.
    if (f.name == E::dazhao) {
      showSuperPortrait();
      return;
    }
    std::optional<UnitList> targets = hurtableTargets(f);
    if (!targets) return;
    SkillRow& skill = *f.skill;
    Animal& first = *targets->front();
    if (f.name == E::onAtkDone) {
      shoot(skill, *targets);
    } else if (f.name == "atk1") {
      if (first.isAlive()) {
        slotEffect(first, "root",
                   {.path = std::string(kAtk1), .animation = "animation",
                    .removeAfter = 2.1666, .zorder = 10});
      }
    } else if (f.name == "atk2") {
      slotEffect(*this, "root",
                 {.path = std::string(kAtk2), .animation = "animation4", .removeAfter = 2.2333,
                  .zorder = 10});
    } else if (f.name == E::onAtk1Done || f.name == E::onAtk2Done) {
      hurt(skill, *targets);
    } else if (f.name == "yinxiao") {
      MusicManager::getInstance().playEffect(kHitSound);
    } else if (f.name == "atk0") {
      drop(skill, *targets);
    }
  }

 protected:
  void ctor(const UnitParams&) override { setNormalToBig(); }

 private:
  bool facesLeft() const { return getScaleX() < 0; }

  // Flight time from the horizontal gap alone.
  void shoot(SkillRow& skill, const UnitList& targets) {
    auto bullet = vx::createSprite(kBullet);
    // The vertical scale is used because the horizontal one carries the facing as its sign, as
    // facesLeft shows.
    bullet->setScale(getScaleY());
    // Nine tenths along the picture, so the flight path is followed by a point near its right end.
    bullet->setAnchorPoint({0.9f, 0.5f});
    flyProjectile({.projectile = bullet,
                   .target = targets.front(),
                   .speed = 1000,
                   .horizontalGap = true,
                   .onArrival =
                       [held = holdWeakly(targets), row = &skill](HeroScript& caster, Animal*) {
                         // The arrival ignores the unit it is given and hurts every target still
                         // held, not just the one aimed at.
                         UnitList still = stillHeld(held);
                         if (!still.empty()) static_cast<Walrus&>(caster).hurt(*row, still);
                       },
                   .skill = &skill});
  }

  // A pair of effects over the first living target, "01" after an even count of the super's
  // landed hurts and "02" after an odd one; the front one hurts all targets at its own event.
  void drop(SkillRow& skill, const UnitList& targets) {
    Animal* chosen = nullptr;
    for (Animal* t : targets) {
      if (t->isAlive()) {
        chosen = t;
        break;
      }
    }
    if (!chosen) return;
    // Counts 0, 1 and 2 give "01", "02" and "01". It is read once, so the front and back effects
    // match even if the count moves on.
    std::string variant = getSkillHitCount(skill)._hitCount % 2 == 0 ? "01" : "02";
    // Only x comes from the target; the height is fixed by the window, so a window 640 high gives
    // y 330 wherever the target stands.
    engine::Vec2 at{chosen->getSlotPositionInWorld("root").x, winHeight * 0.5f + 10};
    auto front = placedEffect(at, {.path = std::string(kDropFront), .animation = variant,
                                   .removeAfter = 1, .scale = 1.0f, .zorder = 10,
                                   .flipped = facesLeft()});
    MusicManager::getInstance().playEffect(kHitSound);
    // The hurt waits for the effect's own onAtk0Done. The caster may be gone by then, so `row` is
    // used only after the lock succeeds.
    front->setEventListener([caster = holdWeakly(this), held = holdWeakly(targets),
                             row = &skill](const engine::SkeletonEvent& e) {
      if (e.name != E::onAtk0Done) return;
      auto self = caster.lock();
      UnitList still = stillHeld(held);
      if (self && !still.empty()) static_cast<Walrus&>(*self).hurt(*row, still);
    });
    // Same place, variant and flip as the front effect, but at order -1 instead of 10, so the two
    // halves are drawn at different depths.
    placedEffect(at, {.path = std::string(kDropBack), .animation = variant, .removeAfter = 1,
                      .scale = 1.0f, .zorder = -1, .flipped = facesLeft()});
  }
};

// Changes no behaviour; it only gives the second hero a class of its own.
class Walrus1 : public Walrus {
 public:
  using Walrus::Walrus;
};

}  // namespace

std::shared_ptr<Animal> animals::Walrus::create(const UnitParams& params) {
  // The leading :: is needed: inside this function a plain Walrus would name the namespace
  // animals::Walrus, not the class above.
  return HeroScript::create<::Walrus>(params);
}

std::shared_ptr<Animal> animals::Walrus1::create(const UnitParams& params) {
  return HeroScript::create<::Walrus1>(params);
}
