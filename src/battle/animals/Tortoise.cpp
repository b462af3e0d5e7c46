/*
 * Skeleton events drive the attacks. doAnimationEvent turns an event into a skill row and its
 * remembered targets, then either hurts them on the spot or hands them to shoot, which sends a
 * sprite across the scene and hurts when it lands. Because units can vanish during the flight,
 * shoot keeps weak references and sorts out on arrival who is left. The effects are shown beside
 * the hurts and decide no damage.
 */
#include "src/battle/animals/Tortoise.h"

#include <functional>

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "src/battle/animals/HeroScript.h"
#include "src/helper/Helper.h"
#include "src/helper/NodeHelper.h"
#include "src/macro/Macro.h"

namespace animals::Tortoise {

namespace {

namespace E = BATTLE_ANIMATION_EVENT;
namespace A = BATTLE_ANIMATION_ACTION;

constexpr std::string_view kShotA = "res/effect/015/atk_zidan.png";
// A prefix, not a file: getAnimation numbers the frames 1 to 4, and _initCache preloads those same
// four pictures, so the two places must change together.
constexpr std::string_view kShotBFrames = "res/effect/015/atk2Bullet/zidan_";
constexpr std::string_view kCover = "res/effect/015/atk1";
constexpr std::string_view kShadow = "res/effect/015/atk0";
constexpr std::string_view kFeet = "res/effect/015/atk2";
constexpr std::string_view kShotBHit = "res/effect/015/atk21";
constexpr double kShotSpeed = 800;
// Stretches the flight time after getDynamicTime has worked it out: 0.4 seconds become 0.5.
constexpr double kShotFactor = 1.25;

class Tortoise : public HeroScript {
 public:
  using HeroScript::HeroScript;

  void _initCache() override {
    preloadImages({kShotA});
    if (skillLearned(SkillSlot::skillid1)) preloadEffects({kCover});
    if (skillLearned(SkillSlot::skillid2)) {
      preloadImages(
          {"res/effect/015/atk2Bullet/zidan_1.png", "res/effect/015/atk2Bullet/zidan_2.png",
           "res/effect/015/atk2Bullet/zidan_3.png", "res/effect/015/atk2Bullet/zidan_4.png"});
      preloadEffects({kFeet, kShotBHit});
      preloadSuperPortrait();
    }
  }

  void doAnimationStart(const engine::SkeletonEvent&) override {
    // This effect belongs to the start of the animation, so it already stands at the caster's root
    // when onAtk2Done releases the shot.
    if (getNowAniName() != A::ATK2) return;
    slotEffect(
        *this, "root",
        {.path = std::string(kFeet), .animation = "atk2", .removeAfter = 1.3333, .zorder = 10});
  }

  void doAnimationEvent(const engine::SkeletonEvent& event) override {
    FrameEvent f = frameEvent(event);
    if (f.name == E::onAtk0Begin) return;
    std::optional<UnitList> targets = hurtableTargets(f);
    // An empty list must leave here because front() below needs a first target. The portrait at
    // dazhao therefore also depends on having one.
    if (!targets || targets->empty()) return;
    SkillRow& skill = *f.skill;
    Animal& first = *targets->front();
    if (f.name == E::dazhao) {
      showSuperPortrait();
    } else if (f.name == E::onAtkDone) {
      // The shot aims at the first target, so when that one is dead there is neither a shot nor a
      // hurt for the rest.
      if (first.isAlive()) shoot(vx::createSprite(kShotA), skill, *targets, nullptr);
    } else if (f.name == E::onAtk1Done) {
      // Life decides only about the effect here; the hurt below goes to the whole list either way.
      if (first.isAlive()) {
        placedEffect(
            first.getSlotPositionInWorld("root"),
            {.path = std::string(kCover), .animation = "atk0", .removeAfter = 0.6, .scale = 1.0f});
      }
      hurt(skill, *targets);
    } else if (f.name == E::onAtk2Done) {
      if (!first.isAlive()) return;
      auto shot = vx::createSprite();
      shot->setScale(1.2f);
      // Four frames of 0.03 seconds make a loop of 0.12, repeated because the length of the flight
      // depends on the distance.
      shot->runAction(
          engine::RepeatForever::create(getAnimation(std::string(kShotBFrames), 1, 4, 0.03)));
      // The cast holds because shoot gives `hit` the same unit that fired.
      shoot(shot, skill, *targets, [](HeroScript& caster, Animal& aimed) {
        static_cast<Tortoise&>(caster).slotEffect(aimed, "midPoint",
                                                  {.path = std::string(kShotBHit),
                                                   .animation = "atk2",
                                                   .removeAfter = 0.666,
                                                   .zorder = 10});
      });
    } else if (f.name == E::onAtk0Done_1) {
      for (Animal* target : *targets) shadow(*target);
    } else if (f.name == E::onAtk0Done) {
      hurt(skill, *targets);
    }
  }

 private:
  // Made by the target, so at its scale and animation speed.
  static void shadow(Animal& target) {
    // Checked before the effect is made, so a target without the slot costs nothing.
    if (!target.getNodeForSlot("root")) return;
    auto effect = target.getEffectSpineFromCache(kShadow);
    target.addNodeForSlot({.node = effect, .slotName = "root", .zorder = -10});
    effect->setAnimation(0, "atk0", false);
    effect->runAction(
        engine::Sequence::create({engine::DelayTime::create(3), engine::RemoveSelf::create()}));
  }

  // A straight, unturned shot from the fire point to the first target's middle, both taken now;
  // on arrival `hit` (on the first target, when it is still there), then a hurt of every target.
  void shoot(std::shared_ptr<engine::Sprite> shot, SkillRow& skill, const UnitList& targets,
             std::function<void(HeroScript&, Animal&)> hit) {
    engine::Vec2 start = getSlotPositionInWorld("firePoint");
    engine::Vec2 end = targets.front()->getSlotPositionInWorld("midPoint");
    double seconds = getDynamicTime(getDistance(start, end), kShotSpeed) * kShotFactor;
    shot->setPosition(start);
    handToScene(shot, std::nullopt);
    std::vector<std::weak_ptr<Animal>> struck;
    // The order is kept, so the front entry stays the target the shot was aimed at.
    for (Animal* t : targets) struck.push_back(holdWeakly(t));
    // Weak, because the sprite's own action holds this callback and a strong reference would let
    // the sprite keep itself alive.
    std::weak_ptr<engine::Node> weakShot = shot;
    auto arrive = [weakShot, caster = holdWeakly(this), struck, row = &skill, hit] {
      if (auto n = weakShot.lock()) n->removeFromParent();
      auto self = caster.lock();
      // Without its caster the shot still disappears but hurts nobody; `row` is read only past
      // this point.
      if (!self) return;
      auto& script = static_cast<Tortoise&>(*self);
      UnitList alive;
      for (const auto& weak : struck) {
        if (auto t = weak.lock()) alive.push_back(t.get());
      }
      // Runs before the hurt and tests only that the aimed unit still exists, not that it is
      // alive.
      if (hit && !struck.empty()) {
        if (auto aimed = struck.front().lock()) hit(script, *aimed);
      }
      if (!alive.empty()) script.hurt(*row, alive);
    };
    shot->runAction(engine::Sequence::create(
        {engine::MoveTo::create(seconds, end), engine::CallFunc::create(std::move(arrive))}));
  }
};

}  // namespace

std::shared_ptr<Animal> create(const UnitParams& params) {
  return HeroScript::create<Tortoise>(params);
}

}  // namespace animals::Tortoise
