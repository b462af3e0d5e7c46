/*
 * Carries a hero script's work from a frame event to its results: the event is resolved to a skill
 * and its targets, which become a hit, an effect or a projectile. Nodes enter the scene through
 * dispatched battle events, so this code needs no pointer to the scene. Steps that run later, such
 * as a landing or an effect's listener, lock their weak holds first and stop when the caster is
 * gone. The skill row travels with them as a raw pointer and is used only after that lock has
 * succeeded.
 */
#include "src/battle/animals/HeroScript.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "src/battle/BattleEvent.h"
#include "src/helper/Helper.h"
#include "src/helper/NodeHelper.h"
#include "src/init/GlobalValues.h"
#include "src/macro/Macro.h"

namespace {

constexpr std::string_view kPortrait = "res/effect/dazhao/dazhao";
constexpr std::string_view kPortraitSkillName = "res/effect/dazhao/dazhao-skillname";

void removeAfter(engine::Node& node, double seconds) {
  // A negative delay counts as 0.
  node.runAction(engine::Sequence::create(
      {engine::DelayTime::create(seconds > 0 ? seconds : 0), engine::RemoveSelf::create()}));
}

}  // namespace

// --- Frame-event dispatch ---

HeroScript::FrameEvent HeroScript::frameEvent(const engine::SkeletonEvent& event) {
  // The animation name is read once and keys both the skill and the remembered targets, so the two
  // belong together. The list is borrowed through a pointer, not copied.
  FrameEvent f;
  f.name = event.name;
  f.animation = getNowAniName();
  f.skill = &getSkillByAction(f.animation);
  f.remembered = getSelectedTargets(f.animation);
  return f;
}

std::optional<Animal::UnitList> HeroScript::hurtableTargets(const FrameEvent& event) {
  // The skill is dereferenced unchecked, so the event must come from frameEvent, which sets it. A
  // null remembered list is passed on as it is.
  return getHurtableTargets(event.remembered, *event.skill);
}

// --- Hurt ---

void HeroScript::hurt(SkillRow& skill, UnitList targets) {
  hurt(skill, std::move(targets), HurtOptions{});
}

void HeroScript::hurt(SkillRow& skill, UnitList targets, const HurtOptions& options) {
  doHurt({.skill = &skill,
          .targets = std::move(targets),
          .count = options.count,
          .isMingzhong = options.isMingzhong,
          .addMingzhongMp = options.addMingzhongMp});
}

// --- Super portrait ---

void HeroScript::preloadSuperPortrait() {
  // The scale 1 must match the one showSuperPortrait asks for; left out, preloadEffects would load
  // at the unit's vertical scale.
  preloadEffects({kPortrait, kPortraitSkillName}, 1.0f);
}

void HeroScript::showSuperPortrait(float extraHeight) {
  if (getType() != ANIMAL_TYPE::PLAYER) return;
  // The portrait and the skill name use the same animation name: hero 40 plays "dazhao40" in both
  // skeletons.
  std::string animation = "dazhao" + std::to_string(getHeroId());
  float facing = getScaleX() < 0 ? -1.f : 1.f;

  auto portrait = getEffectSpineFromCache(kPortrait, 1.0f);
  portrait->setScaleX(facing);
  portrait->setPosition(winWidth / 2, winHeight * 3 / 4 + extraHeight);
  handToScene(portrait, kPortraitZOrder);
  portrait->setAnimation(0, animation, false);

  if (engine::Node* mid = portrait->getNodeForSlot("mid")) {
    auto name = getEffectSpineFromCache(kPortraitSkillName, 1.0f);
    // The name hangs under a portrait already mirrored by this factor. For a unit facing left, -1
    // times -1 gives 1, so the name is not shown mirrored.
    name->setScaleX(facing);
    mid->addChild(name);
    name->setAnimation(0, animation, false);
  } else {
    std::printf("battle: the super portrait has no slot \"mid\"; no skill name shown\n");
  }
  // One timer is enough: the name is a child inside the portrait and goes with it.
  removeAfter(*portrait, kPortraitSeconds);
}

// --- Projectile flight ---

void HeroScript::turnAlongFlight(engine::Node& node, engine::Vec2 from, engine::Vec2 to) {
  double dx = to.x - from.x;
  double dy = to.y - from.y;
  // A vertical flight has no usable slope, since the next step divides by dx.
  if (dx == 0) return;
  double slope = std::atan(dy / dx) * 180 / std::numbers::pi;
  // atan covers only -90 to 90 degrees, so the 180 supplies the left half. A gap of (100, 100) has
  // slope 45 and gives -45; (-100, 100) has slope -45 and gives 225, which is up and to the left.
  node.setRotation(static_cast<float>((dx > 0 ? 0 : 180) - slope));
}

void HeroScript::flyProjectile(Flight flight) {
  // A flight without a projectile or target is dropped, and its onArrival is never called.
  if (!flight.projectile || !flight.target) return;
  engine::Vec2 start = flight.start.value_or(getSlotPositionInWorld("firePoint"));
  // The offset is added to a given end point as well as to the "midPoint".
  engine::Vec2 end =
      flight.end.value_or(flight.target->getSlotPositionInWorld("midPoint")) + flight.endOffset;
  // From (0, 0) to (300, 400) the gap is 500, or 300 with horizontalGap, which shortens the flight
  // without changing its path.
  double gap = flight.horizontalGap ? std::fabs(end.x - start.x) : getDistance(start, end);
  double seconds = getDynamicTime(gap, flight.speed) * flight.factor;

  engine::Node& node = *flight.projectile;
  node.setPosition(start);
  if (flight.turn) turnAlongFlight(node, start, end);
  handToScene(flight.projectile, flight.zorder);

  // The projectile is held weakly because its own action owns this callback; a strong hold would
  // let the node keep itself alive.
  auto arrive = [weakNode = std::weak_ptr<engine::Node>(flight.projectile),
                 caster = holdWeakly(this), target = holdWeakly(flight.target),
                 onArrival = std::move(flight.onArrival), skill = flight.skill] {
    // Everything the step needs is copied out before the projectile goes.
    auto self = caster.lock();
    auto aimed = target.lock();
    auto land = onArrival;
    SkillRow* row = skill;
    // Removing the node can destroy its running action and this lambda's captures with it, so only
    // local copies are read from here on. The projectile goes even when the caster no longer
    // exists.
    if (auto n = weakNode.lock()) n->removeFromParent();
    if (!self) return;
    auto* script = static_cast<HeroScript*>(self.get());
    // A given handler runs even when the target is gone, so it must test for null; the default
    // hurt needs both the target and the skill.
    if (land) {
      land(*script, aimed.get());
    } else if (aimed && row) {
      script->hurt(*row, {aimed.get()}, {.count = 1});
    }
  };
  node.runAction(engine::Sequence::create(
      {engine::MoveTo::create(seconds, end), engine::CallFunc::create(std::move(arrive))}));
}

engine::BezierConfig HeroScript::lobPath(engine::Vec2 from, engine::Vec2 to, float endRise) {
  // From (0, 0) to (400, 0) the control points are (100, 150) and (200, 100). To (200, 100), about
  // 224 away, they are (50, 150) and (100, 100). endRise moves only the end point, not the control
  // points.
  bool high = getDistance(from, to) >= 300;
  float lift1 = high ? 150.f : 100.f;
  float lift2 = high ? 100.f : 50.f;
  engine::Vec2 gap = to - from;
  return {.control1 = {from.x + gap.x / 4, from.y + gap.y / 2 + lift1},
          .control2 = {from.x + gap.x / 2, from.y + gap.y / 2 + lift2},
          .end = {to.x, to.y + endRise}};
}

void HeroScript::handToScene(std::shared_ptr<engine::Node> node, std::optional<int> zorder) {
  BattleEvent::PlayEffect effect{.node = std::move(node), .zorder = zorder};
  BattleEvent::dispatch(EVENT_NAME_BATTLE_PLAY_EFFECT, effect);
}

// --- Slot and placed effects ---

std::shared_ptr<BattleSkeleton> HeroScript::slotEffect(Animal& unit, std::string_view slot,
                                                       const EffectParams& params) {
  // The slot is tested before the effect is made, so a unit without it costs only a log line.
  if (!unit.getNodeForSlot(slot)) {
    std::printf("battle: unit %lld has no slot \"%.*s\" for %s\n", unit.getHeroId(),
                static_cast<int>(slot.size()), slot.data(), params.path.c_str());
    return nullptr;
  }
  auto effect = getEffectSpineFromCache(params.path, params.scale);
  unit.addNodeForSlot({.node = effect, .slotName = std::string(slot), .zorder = params.zorder});
  // Negating the current value keeps the size: 0.8 becomes -0.8.
  if (params.flipped) effect->setScaleX(-effect->getScaleX());
  if (!params.animation.empty()) effect->setAnimation(0, params.animation, false);
  removeAfter(*effect, params.removeAfter);
  return effect;
}

std::shared_ptr<BattleSkeleton> HeroScript::placedEffect(engine::Vec2 at,
                                                         const EffectParams& params) {
  auto effect = getEffectSpineFromCache(params.path, params.scale);
  effect->setPosition(at);
  if (params.flipped) effect->setScaleX(-effect->getScaleX());
  handToScene(effect, params.zorder);
  effect->setAnimation(0, params.animation, false);
  removeAfter(*effect, params.removeAfter);
  return effect;
}

// --- Lifting slam ---

namespace {
constexpr std::string_view kSlam = "res/effect/031/bian_atk0/1031_atk0";
constexpr std::string_view kSlamHit = "res/effect/031/bian_atk0/1031_atk0_1";
constexpr float kLift = 200;
constexpr double kSlamShake = 30;

}  // namespace

void HeroScript::liftingSlam(SkillRow& skill, Animal& target) {
  // The shake precedes the life test, so it also plays for a dead target.
  shakeScreen(kSlamShake, 0.3);
  if (!target.isAlive()) return;
  auto effect = placedEffect(target.getSlotPositionInWorld("root"),
                             {.path = std::string(kSlam),
                              .animation = "1031_atk0",
                              .removeAfter = 2.2,
                              .zorder = target.getLocalZOrder() - 1});
  std::weak_ptr<Animal> caster = holdWeakly(this);
  std::weak_ptr<Animal> aimed = holdWeakly(&target);
  SkillRow* row = &skill;
  effect->setEventListener([caster, aimed, row](const engine::SkeletonEvent& e) {
    auto self = caster.lock();
    auto unit = aimed.lock();
    if (!self || !unit) return;
    auto& script = static_cast<HeroScript&>(*self);
    // The position is read at each call, so the effect appears where the target is at that hit.
    // Capturing by reference works because the lambda is called only within this listener call.
    auto hitEffect = [&] {
      script.placedEffect(unit->getSlotPositionInWorld("root"),
                          {.path = std::string(kSlamHit),
                           .animation = "1031_atk0_1",
                           .removeAfter = 0.4666,
                           .zorder = unit->getLocalZOrder()});
    };
    if (e.name == "1031onAtk0Done") {
      // Passing false lets the lift move units that are otherwise immune to being moved; the world
      // boss alone is refused.
      if (unit->isAlive() && canBeForced(*unit, false)) {
        unit->runAction(engine::MoveBy::create(0.1, {0, kLift}));
      }
      shakeScreen(kSlamShake, 1.5);
      script.hurt(*row, {unit.get()}, {.count = 1});
      hitEffect();
    } else if (e.name == "1031onAtk0Done2") {
      script.hurt(*row, {unit.get()}, {.count = 2});
      hitEffect();
    }
  });
  effect->setCompleteListener([aimed](const engine::SkeletonEvent&) {
    auto unit = aimed.lock();
    if (!unit || !unit->isAlive() || !canBeForced(*unit, false)) return;
    // The action runs on the unit itself, so a strong capture would make the unit keep itself
    // alive.
    std::weak_ptr<Animal> fallen = unit;
    // The steps add up to -200 + 50 - 50 + 20 - 20 = -200, undoing the lift in 0.72 s. The last
    // call then corrects what is left against the ground line.
    unit->runAction(engine::Sequence::create(
        {engine::ActionEase::create(engine::EaseKind::ExponentialIn,
                                    engine::MoveBy::create(0.5, {0, -kLift})),
         engine::MoveBy::create(0.12, {0, 50}), engine::MoveBy::create(0.06, {0, -50}),
         engine::MoveBy::create(0.03, {0, 20}), engine::MoveBy::create(0.01, {0, -20}),
         engine::CallFunc::create([fallen] {
           if (auto u = fallen.lock()) backToGroundLine(*u);
         })}));
  });
}

// --- Screen shake and knock-back guard ---

void HeroScript::shakeScreen(std::optional<double> delta, std::optional<double> time) {
  BattleEvent::ShakeScreen shake{.delta = delta, .time = time};
  BattleEvent::dispatch(EVENT_NAME_SHAKE_SCREEN, shake);
}

int HeroScript::cosmeticDraw(int min, int max) {
  BattleEvent::CosmeticRandomQuery query{.min = min, .max = max};
  BattleEvent::dispatch(EVENT_NAME_BATTLE_GET_COSMETIC_RANDOM, query);
  // The dispatch fills in query.random when a scene answers. Otherwise a range of 1 to 4 gives 1 +
  // 3 / 2 = 2, by whole-number division.
  return query.random.value_or(min + (max - min) / 2);
}

bool HeroScript::canBeForced(const Animal& unit, bool immunityToo) {
  if (unit.isWorldBoss()) return false;
  return !(immunityToo && unit.isCannotBemoved());
}

void HeroScript::backToGroundLine(Animal& unit) {
  // The correction is a difference because the root slot and the unit's position need not
  // coincide. With the root at 350 and the line at 150 the drift is 200, so a position of 500
  // becomes 300.
  float drift =
      unit.getSlotPositionInWorld("root").y - static_cast<float>(unit.getDefualtRootY());
  unit.setPositionY(unit.getPositionY() - drift);
}

// --- Effect cache ---

bool HeroScript::skillLearned(SkillSlot slot) const {
  return getSkill(slot).level.value_or(0) > 0;
}

void HeroScript::preloadEffects(std::initializer_list<std::string_view> paths,
                                std::optional<float> scale) {
  // The default scale is resolved before the lookup, so a unit whose scale has changed loads its
  // effects again at the new one.
  float at = scale.value_or(getScaleY());
  for (std::string_view path : paths) {
    auto read = [&](const auto& entry) { return entry.first == path && entry.second == at; };
    if (std::any_of(_skeletonsRead.begin(), _skeletonsRead.end(), read)) continue;
    preloadEffectSpine(path, at);
    _skeletonsRead.emplace_back(path, at);
  }
}

void HeroScript::preloadImages(std::initializer_list<std::string_view> paths) {
  // The sprite is dropped at once; only the loading of its texture is wanted.
  for (std::string_view path : paths) vx::createSprite(path);
}

std::weak_ptr<Animal> HeroScript::holdWeakly(Animal* unit) {
  if (!unit) return {};
  std::shared_ptr<engine::Node> node = unit->weak_from_this().lock();
  // A unit that no shared_ptr owns yet, as during its construction, yields an empty hold.
  if (!node) return {};
  return std::static_pointer_cast<Animal>(node);
}

HeroScript::HeldUnits HeroScript::holdWeakly(const UnitList& units) {
  HeldUnits held;
  held.reserve(units.size());
  // A null unit becomes an empty entry, so the hold keeps the list's length.
  for (Animal* unit : units) held.push_back(holdWeakly(unit));
  return held;
}

Animal::UnitList HeroScript::stillHeld(const HeldUnits& held) {
  UnitList out;
  for (const auto& weak : held) {
    // Gone units are left out, so positions can shift: of three with the second gone, the first
    // and third come back. The raw pointers own nothing and are for immediate use.
    if (auto unit = weak.lock()) out.push_back(unit.get());
  }
  return out;
}
