/*
 * Answers the unit's animation events with direct hurts, with projectiles that hurt on arrival,
 * and with placed effects whose own events hurt later. The delayed steps carry a Held, built by
 * hold at the unit's event, which refers weakly to the caster and to the remembered targets. On
 * its turn a step either hurts what is left of that list (hurtList) or works out a new hurtable
 * list from it (hurtArea), and it hurts nobody once the caster is gone. Snake1 has the same
 * behaviour under its own type and create function.
 */
#include "src/battle/animals/Snake.h"

#include <vector>

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/platform/Json.h"
#include "src/battle/BattleEvent.h"
#include "src/battle/animals/HeroScript.h"
#include "src/battle/animals/Snake1.h"
#include "src/macro/Macro.h"

namespace {

namespace E = BATTLE_ANIMATION_EVENT;

constexpr std::string_view kUmbrella = "res/effect/039/atk/gj.png";
constexpr std::string_view kUmbrellaHit = "res/effect/039/atk/atk";
constexpr std::string_view kPetrify = "res/effect/039/atk0/atk0";
constexpr std::string_view kRain = "res/effect/039/atk1/atk1";
constexpr std::string_view kSummon = "res/effect/039/atk2/atk2";
constexpr std::string_view kSmallSnake = "res/effect/039/atk2/zd1.png";
constexpr std::string_view kSmallSnakeHit = "res/effect/039/atk2/atk2_1";
constexpr std::string_view kAtk3 = "res/effect/039/atk3/atk3";
constexpr std::string_view kSecondRain = "res/effect/039/atk4/atk4";
// The second rain's plays of "atk4_1": it hurts through the first four and shows seven.
constexpr int kHurtingLoops = 4;
constexpr int kShownLoops = 7;

class Snake : public HeroScript {
 public:
  using HeroScript::HeroScript;

  void _initCache() override {
    preloadEffects({kPetrify, kUmbrellaHit});
    preloadSuperPortrait();
    if (skillLearned(SkillSlot::skillid1)) preloadEffects({kRain});
    if (skillLearned(SkillSlot::skillid2)) preloadEffects({kSummon, kSmallSnakeHit});
    if (skillLearned(SkillSlot::skillid3)) preloadEffects({kAtk3});
  }

  void doAnimationEvent(const engine::SkeletonEvent& event) override {
    FrameEvent f = frameEvent(event);
    if (f.name == E::onAtk0Begin) return;
    // The branches below take remembered.front() without a test, so an empty list has to end here.
    // This also means that the super's portrait is not shown when no target is remembered.
    if (!f.remembered || f.remembered->empty()) return;
    SkillRow& skill = *f.skill;
    const UnitList& remembered = *f.remembered;
    if (f.name == E::dazhao) {
      showSuperPortrait();
    } else if (f.name == E::onAtk0Done) {
      shakeScreen(30, 0.3);
      // The hurt goes to the hurtable targets only, but the petrify effect below is placed at
      // every remembered target, even when the lookup gives no list.
      if (std::optional<UnitList> targets = hurtableTargets(f)) hurt(skill, *targets);
      for (Animal* target : remembered) {
        placedEffect(target->getSlotPositionInWorld("midPoint"),
                     {.path = std::string(kPetrify), .animation = "atk0", .removeAfter = 0.4,
                      .zorder = getLocalZOrder()});
      }
    } else if (f.name == E::onAtk1Done) {
      rain(skill, remembered);
    } else if (f.name == E::onAtk2Done) {
      summon(skill, remembered);
    } else if (f.name == E::onAtk3Done) {
      // Skill 3 hurts the remembered targets as they are, without the hurtable lookup that the
      // super makes.
      hurt(skill, remembered);
    } else if (f.name == E::onAtkDone) {
      umbrella(skill, remembered);
    } else if (f.name == "onAtk4Done") {
      secondRain(skill, remembered);
    }
  }

 private:
  // Reads the sign of the x scale, which is also what mirrors the effects and sprites launched
  // from here.
  bool facesLeft() const { return getScaleX() < 0; }

  // A later step's hold on the caster, its skill and a target list.
  struct Held {
    // Weak, because a listener or a projectile can still be waiting when the caster is gone. The
    // skill below is a plain pointer and is used for hurting only after lock has found the caster.
    std::weak_ptr<Animal> caster;
    SkillRow* skill;
    HeldUnits targets;

    // The caster and the targets still there; null when the caster is gone.
    Snake* lock(UnitList& out, std::shared_ptr<Animal>& keep) const {
      // The caller's `keep` owns the caster for as long as the returned raw pointer is in use; a
      // shared pointer local to this method would let go of it on return. The cast below relies on
      // hold being called by a Snake or a class derived from it.
      keep = caster.lock();
      if (!keep) return nullptr;
      out = stillHeld(targets);
      return static_cast<Snake*>(keep.get());
    }
    void hurtList() const {
      UnitList list;
      std::shared_ptr<Animal> keep;
      if (Snake* self = lock(list, keep); self && !list.empty()) self->hurt(*skill, list);
    }
    // The hurtable targets of the list taken now, splash included, with a light shake first.
    void hurtArea() const {
      UnitList list;
      std::shared_ptr<Animal> keep;
      Snake* self = lock(list, keep);
      if (!self) return;
      // The screen shakes even when no target is left, but not when the caster is gone.
      shakeScreen(10, 0.1);
      if (list.empty()) return;
      if (auto targets = self->getHurtableTargets(&list, *skill)) self->hurt(*skill, *targets);
    }
  };
  // The list passed in belongs to the current event, so later steps get weak holds on its units
  // instead of a reference to the list.
  Held hold(SkillRow& skill, const UnitList& targets) {
    return {.caster = holdWeakly(this), .skill = &skill, .targets = holdWeakly(targets)};
  }

  void rain(SkillRow& skill, const UnitList& remembered) {
    auto effect = placedEffect(remembered.front()->getSlotPositionInWorld("root"),
                               {.path = std::string(kRain), .animation = "atk1",
                                .removeAfter = 1.9666, .zorder = 10, .flipped = facesLeft()});
    shakeScreen(10, 0.2);
    // This listens to the effect's events, not the unit's: each onAtk1Done that the rain fires
    // hurts once, with the hurtable targets worked out anew at that moment.
    effect->setEventListener([held = hold(skill, remembered)](const engine::SkeletonEvent& e) {
      if (e.name == E::onAtk1Done) held.hurtArea();
    });
  }

  void summon(SkillRow& skill, const UnitList& remembered) {
    auto effect = placedEffect(getSlotPositionInWorld("root"),
                               {.path = std::string(kSummon), .animation = "atk2",
                                .removeAfter = 3.2666, .zorder = getLocalZOrder() + 1,
                                .flipped = facesLeft()});
    // The listener is stored in the effect itself, so a strong pointer captured there would keep
    // the effect alive through its own listener.
    std::weak_ptr<BattleSkeleton> weakEffect = effect;
    effect->setEventListener([weakEffect, held = hold(skill, remembered),
                              first = holdWeakly(remembered.front())](
                                 const engine::SkeletonEvent& e) {
      // Each of the three events releases one small snake from its own slot, so onAtk2Done1 starts
      // one at "b". Any other event leaves the slot null and launches nothing.
      const char* slot = e.name == E::onAtk2Done      ? "a"
                         : e.name == "onAtk2Done1" ? "b"
                         : e.name == "onAtk2Done2" ? "c"
                                                   : nullptr;
      auto source = weakEffect.lock();
      auto self = held.caster.lock();
      auto target = first.lock();
      // The snakes aim at the first remembered target alone: once it is gone no more are launched,
      // even if other held targets remain.
      if (!slot || !source || !self || !target) return;
      engine::Node* from = source->getNodeForSlot(slot);
      if (!from) return;
      // The slot's origin is turned into world coordinates because the snake flies on its own and
      // is not attached to the summoning effect.
      static_cast<Snake&>(*self).launchSmallSnake(held, *target,
                                                  from->convertToWorldSpace({0, 0}));
    });
  }

  void launchSmallSnake(const Held& held, Animal& target, engine::Vec2 from) {
    auto snake = vx::createSprite(kSmallSnake);
    // The y scale gives the size without the facing, as the x scale is negative when the unit
    // faces left; the next line then mirrors the sprite for that case.
    snake->setScale(getScaleY());
    if (facesLeft()) snake->setScaleX(-snake->getScaleX());
    flyProjectile({.projectile = snake,
                   .target = &target,
                   .speed = 1000,
                   .start = from,
                   .zorder = getLocalZOrder(),
                   .onArrival =
                       [held](HeroScript& caster, Animal* aimed) {
                         // The hit effect needs the aimed unit, but the hurt below does not: a
                         // snake whose target is gone still hurts the rest of the list. Each
                         // arrival hurts the whole held list, so three arrivals hurt it three
                         // times.
                         if (aimed) {
                           static_cast<Snake&>(caster).slotEffect(*aimed, "midPoint",
                                             {.path = std::string(kSmallSnakeHit),
                                              .animation = "atk2", .removeAfter = 0.5333,
                                              .zorder = 10});
                         }
                         held.hurtList();
                       },
                   .skill = held.skill});
  }

  void umbrella(SkillRow& skill, const UnitList& remembered) {
    auto umbrella = vx::createSprite(kUmbrella);
    // The x scale carries the facing sign, so the sprite is mirrored with the unit, and with
    // `turn` off below that is its only orientation set here.
    umbrella->setScaleX(getScaleX());
    flyProjectile({.projectile = umbrella,
                   .target = remembered.front(),
                   .speed = 800,
                   .turn = false,
                   .zorder = getLocalZOrder(),
                   .onArrival =
                       [held = hold(skill, remembered)](HeroScript& caster, Animal* aimed) {
                         // The hurt comes before the test of the aimed unit, so the other held
                         // targets are hurt even when the umbrella has nobody left to show its hit
                         // on.
                         held.hurtList();
                         if (!aimed) return;
                         auto hit = static_cast<Snake&>(caster).slotEffect(
                             *aimed, "midPoint",
                             {.path = std::string(kUmbrellaHit), .removeAfter = 0.1666,
                              .zorder = 10});
                         if (hit && aimed->getScaleX() > 0) hit->setScaleX(-hit->getScaleX());
                       },
                   .skill = &skill});
  }

  // Plays "atk4", then "atk4_1" seven times; it hurts until the fourth play of "atk4_1" has
  // completed, is hidden when the seventh completes and goes 0.1 s later.
  void secondRain(SkillRow& skill, const UnitList& remembered) {
    Animal& first = *remembered.front();
    auto effect = getEffectSpineFromCache(kSecondRain);
    effect->setPosition(first.getSlotPositionInWorld("root") + engine::Vec2{50, 0});
    if (facesLeft()) effect->setScaleX(-effect->getScaleX());
    // One step below the first target's own order, so that the rain is drawn behind it.
    BattleEvent::PlayEffect play{.node = effect, .zorder = first.getLocalZOrder() - 1};
    BattleEvent::dispatch(EVENT_NAME_BATTLE_PLAY_EFFECT, play);
    effect->setAnimation(0, "atk4", false);
    // Both listeners share this count of completed "atk4_1" plays: the complete listener raises it
    // and the event listener reads it. It is still 0 during "atk4", so an onAtk1Done fired there
    // hurts too, and it is 3 during the fourth "atk4_1".
    auto loops = std::make_shared<int>(0);
    effect->setEventListener([loops, held = hold(skill, remembered)](
                                 const engine::SkeletonEvent& e) {
      if (*loops < kHurtingLoops && e.name == E::onAtk1Done) held.hurtArea();
    });
    std::weak_ptr<BattleSkeleton> weak = effect;
    effect->setCompleteListener([loops, weak](const engine::SkeletonEvent& e) {
      auto rain = weak.lock();
      if (!rain) return;
      if (e.animation == "atk4") {
        rain->setAnimation(0, "atk4_1", false);
      } else if (e.animation == "atk4_1") {
        // The count rises before the test: the sixth completion makes it 6 and starts the seventh
        // play, and the seventh makes it 7 and falls through to the removal.
        if (++*loops < kShownLoops) {
          rain->setAnimation(0, "atk4_1", false);
          return;
        }
        rain->setVisible(false);
        rain->runAction(engine::Sequence::create(
            {engine::DelayTime::create(0.1), engine::RemoveSelf::create()}));
      }
    });
  }
};

// Being derived from Snake, it also satisfies the casts to Snake in the delayed steps, so an
// override added here would work with them unchanged.
class Snake1 : public Snake {
 public:
  using Snake::Snake;
};

}  // namespace

// The leading :: is needed: inside this function a plain Snake would find the namespace
// animals::Snake before the class, and a namespace cannot be a template argument. The same holds
// for Snake1 below.
std::shared_ptr<Animal> animals::Snake::create(const UnitParams& params) {
  return HeroScript::create<::Snake>(params);
}

std::shared_ptr<Animal> animals::Snake1::create(const UnitParams& params) {
  return HeroScript::create<::Snake1>(params);
}
