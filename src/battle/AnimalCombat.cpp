// A unit's attack cycle around its hits: the base work at an attack's start, the skill of an
// animation or frame event, cooldowns, walking and facing, remembered and hurtable targets, and
// the per-skill counters of the running cast.
#include <algorithm>
#include <cmath>

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "src/battle/Animal.h"
#include "src/battle/AssetName.h"
#include "src/battle/BattleEvent.h"
#include "src/framework/NodeTimers.h"
#include "src/init/GlobalValues.h"
#include "src/manager/MusicManager.h"

namespace {

namespace A = BATTLE_ANIMATION_ACTION;
namespace E = BATTLE_ANIMATION_EVENT;

// Gap kept to both screen sides by move. On a screen 1000 wide a unit turns round at x 20 and at x
// 980.
constexpr float kEdgeMargin = 20;

// The design width stands in while winWidth is zero or less, since a right edge worked out from
// such a width would be negative.
float screenWidth() {
  return winWidth > 0 ? winWidth : kDesignSize.width;
}

// The removal is an action of the node itself, so it is lost if the node's actions are stopped
// before the delay has run out.
void removeAfter(engine::Node& node, double seconds) {
  node.runAction(
      engine::Sequence::create({engine::DelayTime::create(seconds), engine::RemoveSelf::create()}));
}

}  // namespace

// --- Attack start ---

void Animal::_doAttackAnimationStart(const engine::SkeletonEvent& event) {
  const std::string& name = event.animation;
  bool skillAnimation = name == A::SUPER || name == A::ATTACK || name == A::ATK1 ||
                        name == A::ATK2 || name == A::ATK3;
  if (skillAnimation) {
    SkillRow& skill = getSkillByAction(name);
    // Both counters start over with each cast. The first hit event then raises the attack count
    // from 0 to 1, and doHurt takes that number to pick the hit's share of the damage.
    _attackcount[skill.skillid] = 0;
    _hitcount[skill.skillid] = HitCount{};
    if (!skill.sound.empty()) {
      if (auto path = AssetName::path("res/sound/skill/", skill.sound, ".mp3", "skill sound")) {
        // The lambda keeps its own copy of the path, because the local one is gone by the time the
        // delayed call runs.
        framework::performWithDelay(
            this, [p = *path] { MusicManager::getInstance().playEffect(p); },
            skill.sound_delay / 1000);
      }
    }
    bool activeSkill = name == A::ATK1 || name == A::ATK2 || name == A::ATK3;
    // Only the three active skills show the circle; the super has its own floor effect and the
    // normal attack has none.
    if (activeSkill && !_isWorldBoss) {
      auto circle = getEffectSpineFromCache("res/effect/jineng/jineng");
      // The circle is handed over through an event instead of being attached to this unit, so it
      // needs a world position and does not follow the unit from here.
      circle->setPosition(getSlotPositionInWorld("root"));
      BattleEvent::PlayEffect effect{.node = circle, .zorder = -1};
      BattleEvent::dispatch(EVENT_NAME_BATTLE_PLAY_EFFECT, effect);
      circle->setAnimation(0, "animation", false);
      removeAfter(*circle, 0.53);
    }
  }
  if (name == A::SUPER) doSuperAnimationStart(event);
  if (name == A::WIN) removeBuffEffect();
}

void Animal::doSuperAnimationStart(const engine::SkeletonEvent&) {
  auto floor = getEffectSpineFromCache("res/effect/atk0_effect/daozhao");
  addNodeForSlot({.node = floor, .slotName = "root", .zorder = -10});
  floor->setAnimation(0, "animation", false);
  removeAfter(*floor, 1.5);
}

// Turns an animation event into a hit. Every event name except onAtk0Begin leads to doHurt, and
// the skill comes from the running animation, not from the event.
void Animal::doAnimationEvent(const engine::SkeletonEvent& event) {
  if (event.name == E::onAtk0Begin) return;
  std::string animation = getNowAniName();
  HurtParams params{.skill = &getSkillByAction(animation)};
  // The list is copied, so storing new targets later does not change this hit. With nothing
  // remembered, targets stays unset and doHurt returns without counting; a remembered empty list
  // still counts as a hit event.
  if (const UnitList* targets = getSelectedTargets(animation)) params.targets = *targets;
  doHurt(std::move(params));
}

// --- Lookups ---

std::string_view Animal::getAtkAnimNameByProcessId(std::optional<char> code) {
  // A missing code is read as '0', which falls to the default like every unknown code and gives
  // the normal attack.
  switch (code.value_or('0')) {
    case '1':
      return A::ATK1;
    case '2':
      return A::ATK2;
    case '3':
      return A::ATK3;
    default:
      return A::ATTACK;
  }
}

SkillRow& Animal::getSkillByAction(std::string_view animation) {
  // Hero 12 has a second super animation, "atk0_1"; for other heroes that name falls through to
  // the normal skill, as does any name not listed here.
  if (animation == A::SUPER || (animation == "atk0_1" && _heroId == 12)) {
    return getSkill(SkillSlot::skillid0);
  }
  if (animation == A::ATK1) return getSkill(SkillSlot::skillid1);
  if (animation == A::ATK2) return getSkill(SkillSlot::skillid2);
  if (animation == A::ATK3) return getSkill(SkillSlot::skillid3);
  return getSkill(SkillSlot::skillid);
}

SkillRow& Animal::getSkillByAtkDone(std::string_view event) {
  // The three event names of the super share one skill row.
  if (event == E::onAtk0Done || event == E::onAtk0Done2 || event == E::onAtk0Done_1) {
    return getSkill(SkillSlot::skillid0);
  }
  if (event == E::onAtk1Done) return getSkill(SkillSlot::skillid1);
  if (event == E::onAtk2Done) return getSkill(SkillSlot::skillid2);
  if (event == E::onAtk3Done) return getSkill(SkillSlot::skillid3);
  return getSkill(SkillSlot::skillid);
}

double Animal::getSkillCdByAction(const SkillRow& skill) const {
  // A speed scale of 1 leaves the cooldown as it is, 1.5 halves it and 0.5 makes it half as long
  // again. From 2 upwards the product would be zero or negative, so it is held at 0.
  return std::max(0.0, skill.coldtime * (2 - _speedScale));
}

// --- Walking and facing ---

void Animal::move(std::optional<double> speed, bool toCheck) {
  if (_isWorldBoss) return;
  bool walking = _status == BATTLE_STATUS::RUN || _status == BATTLE_STATUS::WALK;
  if (!walking || !_isMoving || _paused || _isBeCatched || _cannotmove) return;
  double step = speed.value_or(MOVE_SPEED) * _moveSpeedScale;
  // The step follows the facing, so a negative speed walks the unit backwards.
  if (getFaceDirection() != BATTLE_DIRECTION::RIGHT) step = -step;
  float x = getPositionX() + static_cast<float>(step);
  if (toCheck) {
    float right = screenWidth() - kEdgeMargin;
    // The sign of the step is tested as well, so a unit standing outside the margin can walk back
    // in. At x 5 with a step of 3 it goes to 8 and is neither moved to 20 nor turned.
    if (step > 0 && x > right) {
      x = right;
      setFaceDirection(BATTLE_DIRECTION::LEFT);
    } else if (step < 0 && x < kEdgeMargin) {
      x = kEdgeMargin;
      setFaceDirection(BATTLE_DIRECTION::RIGHT);
    }
  }
  setPositionX(x);
}

void Animal::moveY(double speed) {
  if (_isWorldBoss) return;
  bool walking = _status == BATTLE_STATUS::RUN || _status == BATTLE_STATUS::WALK;
  if (!walking || _cannotmove || _paused) return;
  // Unlike move, the speed is used as given: no move speed scale, no facing and no edge test.
  setPositionY(getPositionY() + static_cast<float>(speed));
  setDefualtRootY();
}

void Animal::setFaceDirection(std::optional<BATTLE_DIRECTION> direction) {
  _direction = direction.value_or(BATTLE_DIRECTION::RIGHT);
  // Taking the absolute value first keeps repeated calls from flipping the unit back: -0.8 stays
  // -0.8 for LEFT and becomes 0.8 for RIGHT.
  float sx = std::fabs(getScaleX());
  setScaleX(*_direction == BATTLE_DIRECTION::LEFT ? -sx : sx);
}

void Animal::updateZorder(int z) {
  setLocalZOrder(z);
  BattleEvent::dispatch(EVENT_NAME_BATTLE_FRESH_ZORDER);
}

// --- Targets ---

void Animal::setSelectedTargets(const std::string& animation, UnitList targets) {
  _targets_with_attackrange[animation] = std::move(targets);
}

const Animal::UnitList* Animal::getSelectedTargets(std::string_view animation) const {
  // Null means nothing was stored for this animation, which differs from a stored empty list. The
  // pointer leads into the map, so its content changes with the next setSelectedTargets for the
  // same animation.
  auto it = _targets_with_attackrange.find(animation);
  return it == _targets_with_attackrange.end() ? nullptr : &it->second;
}

std::optional<Animal::UnitList> Animal::getNowSkillTarges(const SkillRow& skill) {
  BattleEvent::AttackableTargetsQuery query{.animal = this, .skill = &skill};
  BattleEvent::dispatch(EVENT_NAME_BATTLE_GET_ALL_ATTACKABLE_TARGETS, query);
  return query.targets;
}

std::optional<Animal::UnitList> Animal::getHurtableTargets(const UnitList* selected,
                                                           const SkillRow& skill) {
  UnitList result;
  // Several selected units are only filtered. A single one is the centre of an area instead, and
  // is kept without the alive and hurtable tests that its neighbours must pass.
  if (selected && selected->size() > 1) {
    for (Animal* u : *selected) {
      if (u && u->isAlive() && u->isHurtable()) result.push_back(u);
    }
  } else if (selected && selected->size() == 1 && selected->front()) {
    Animal* first = selected->front();
    result.push_back(first);
    double radius = getSkillHurtRangeBySkill(skill);
    if (radius > 0) {
      BattleEvent::AliveTeamQuery query{.side = opposite(_side)};
      BattleEvent::dispatch(EVENT_NAME_BATTLE_GET_ALL_ALIVE_TARGETS, query);
      engine::Vec2 centre = first->getSlotPositionInWorld("midPoint");
      for (Animal* member : query.team.value_or(UnitList{})) {
        // The centre unit is already in the result and would otherwise be hit twice.
        if (!member || member == first) continue;
        bool meets =
            circleIntersectRect(centre, static_cast<float>(radius), member->getBox()).first;
        if (meets && member->isAlive() && member->isHurtable()) result.push_back(member);
      }
    }
  }
  // Callers get nullopt, not an empty list, whether nothing was selected or all were filtered out.
  if (result.empty()) {
    std::printf("battle: hero %lld finds no unit for skill %lld (target rule %d)\n", _heroId,
                skill.skillid, skill.target);
    return std::nullopt;
  }
  return result;
}

// --- Counters ---

void Animal::_doAddSkillAtkCount(const SkillRow& skill, std::optional<int> hitIndex) {
  // A skill not counted before starts from 0 here. A given hit index replaces the count instead of
  // raising it.
  int& count = _attackcount[skill.skillid];
  count = hitIndex ? *hitIndex : count + 1;
}

void Animal::_doAddSkillHitCount(const SkillRow& skill) {
  HitCount& record = _hitcount[skill.skillid];
  int now = getSkillAtkCount(skill);
  // One hit event can reach several units but counts once. Calls at attack counts 1, 2, 2 and 3
  // change nothing the second time at 2, so the attack count must be raised first.
  if (record._lastAtkCount != now) {
    record._lastAtkCount = now;
    ++record._hitCount;
  }
}

int Animal::getSkillAtkCount(const SkillRow& skill) const {
  auto it = _attackcount.find(skill.skillid);
  return it == _attackcount.end() ? 0 : it->second;
}
