// The battle scene's decisions: may a unit decide, its automatic super, the attack step with its
// cooldown and approach, reach, the skill target codes and the start of a super with its
// refusals and dimming.
#include <algorithm>
#include <cmath>

#include "src/battle/Animal.h"
#include "src/battle/BattleConst.h"
#include "src/battle/BattleEvent.h"
#include "src/battle/BattleLayer.h"
#include "src/battle/BattleRules.h"
#include "src/battle/backgrounds/BattleBackground.h"
#include "src/helper/NodeHelper.h"

namespace br = battleRules;

namespace {

bool statusIn(BATTLE_STATUS s, std::initializer_list<BATTLE_STATUS> list) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

// _shouldExcuteAttack and _doSuper both ask this, so a state added here stops a unit's decisions
// and its requested supers alike.
bool heldInPlace(const Animal& u) {
  return u.isFrozen() || u.isFreeze() || u.isPetrifaction() || u.isBeCatched();
}

}  // namespace

// The listed statuses mean an action is under way, and a new decision would cut into it. Of these
// _doSuper refuses only SUPER and DIZZ, so a super requested by event can break into a normal
// attack, while the unit's own super waits until the attack status has passed.
bool BattleLayer::_shouldExcuteAttack(Animal& unit) const {
  if (statusIn(unit.getStatus(), {BATTLE_STATUS::SUPER, BATTLE_STATUS::ATTACK, BATTLE_STATUS::ATK1,
                                 BATTLE_STATUS::ATK2, BATTLE_STATUS::ATK3, BATTLE_STATUS::DEFENSE,
                                 BATTLE_STATUS::DIZZ}))
    return false;
  if (_sceneSwitching) return false;
  return !heldInPlace(unit);
}

// The same stamp is used to record a start and to look one up in a replay. The decided flag keeps
// a start from the decision step apart from one made between updates.
SuperStart BattleLayer::superStartHere(bool decided) const {
  return {.wave = static_cast<int>(_loopCount), .update = _updates, .decided = decided};
}

// An answer from superStartsAt is final even when it is false. Only when it gives no answer at all
// does the clock time decide, through dueSuper.
bool BattleLayer::superDueInReplay(Animal& unit) {
  const auto side = toText(unit.getSide());
  if (auto exact = _recorder.superStartsAt(side, unit.getHeroId(), superStartHere(true)))
    return *exact;
  return _recorder.dueSuper(side, unit.getHeroId(), _tick_, static_cast<int>(_loopCount))
      .has_value();
}

// A true result means the super has started, and _doOneAnimalLogic then skips the attack step. In
// live play right units fire as soon as their MP is full, the others only with auto on; in a
// replay the auto switch has no say.
bool BattleLayer::_doOneAnimalSuper(Animal& unit) {
  if (unit.getMp() < unit.getMpMax()) return false;
  if (_isReplaying) {
    // A replay starts exactly the supers it recorded, each where it started.
    if (!superDueInReplay(unit)) return false;
  } else if (unit.getSide() != BATTLE_SIDE::RIGHT && !isAuto()) {
    return false;
  }
  // _doSuper reads this flag when it records the start. It must be cleared straight after the
  // call, or a later tap would be recorded as the unit's own decision.
  _deciding = true;
  auto started = _doSuper({.heroid = unit.getHeroId(), .side = unit.getSide(),
                           .standId = unit.getStandId()});
  _deciding = false;
  return started.value_or(false);
}

void BattleLayer::_doOneAnimalLogic(Animal& unit) {
  if (_doOneAnimalSuper(unit)) return;
  if (br::inActionBand(unit.getPositionX(), _w)) {
    _doAttack(unit);
    return;
  }
  if (unit.getStatus() == BATTLE_STATUS::IDLE) unit.changeToMove();
}

void BattleLayer::_doAttack(Animal& unit) {
  const int index = unit.getProcessIndex();
  // An index of -1 marks the first attack, which uses step 1 and skips the cooldown. Steps count
  // from 1, so with the process "132" and index 2 the code read is process[1], '3', which selects
  // ATK3. Addicted or silenced units, an index outside the process and any other code fall back to
  // ATTACK.
  const bool first = index == -1;
  const auto& process = unit.getAttackProcess();
  const int at = first ? 1 : index;
  std::string_view name = BATTLE_ANIMATION_ACTION::ATTACK;
  if (!unit.isAddict() && !unit.isSilence() && at >= 1 &&
      static_cast<std::size_t>(at) <= process.size()) {
    const char code = process[at - 1];
    if (code == '1') name = BATTLE_ANIMATION_ACTION::ATK1;
    if (code == '2') name = BATTLE_ANIMATION_ACTION::ATK2;
    if (code == '3') name = BATTLE_ANIMATION_ACTION::ATK3;
  }
  const auto& skill = unit.getSkillByAction(name);
  // The clock gains dt per frame in the loop's walk and is scaled by 1000 to compare with the
  // skill's cooldown: at a clock of 1.5 a cooldown of 1500 is just over, as the test includes
  // equality.
  const bool cooled = first || unit.getSkillCdByAction(skill) <= unit.getLastAttackTime() * 1000;
  // Turns the unit to the nearest one it could hurt, then walks or stands. On a tie the earlier
  // one in team order stays chosen.
  auto approach = [&](bool mayMove) {
    if (unit.isWorldBoss()) return;
    Animal* nearest = nullptr;
    float best = 0;
    for (const auto& c : _getAliveTeam(unit, skill)) {
      if (!c->isAlive() || c->isHiding() || c->isBeCatched() || !c->isHurtable()) continue;
      const float d = std::fabs(c->getPositionX() - unit.getPositionX());
      if (!nearest || d < best) nearest = c.get(), best = d;
    }
    if (!nearest) {
      unit.changeToIdel();
      return;
    }
    const bool facingLeft = unit.getFaceDirection() == BATTLE_DIRECTION::LEFT;
    if (facingLeft && nearest->getPositionX() > unit.getPositionX())
      unit.setFaceDirection(BATTLE_DIRECTION::RIGHT);
    else if (!facingLeft && nearest->getPositionX() < unit.getPositionX())
      unit.setFaceDirection(BATTLE_DIRECTION::LEFT);
    // The turn has to come first, since the reach is measured from the front edge, which changes
    // sides with the facing. While the attack is cooling down mayMove is false, so the unit faces
    // its target but holds its ground.
    if (mayMove && !_isInAttackRange(unit, *nearest, unit.getSkillAttackRangeBySkill(skill)).first)
      unit.changeToMove();
    else
      unit.changeToIdel();
  };
  if (!cooled) {
    approach(false);
    return;
  }
  auto targets = _getAttackableTargets(unit, skill);
  if (!targets) {
    approach(true);
    return;
  }
  if (!unit.isWorldBoss()) {
    const bool facingRight = unit.getFaceDirection() != BATTLE_DIRECTION::LEFT;
    const bool ahead = std::any_of(targets->begin(), targets->end(), [&](Animal* t) {
      return facingRight ? t->getPositionX() >= unit.getPositionX()
                         : t->getPositionX() <= unit.getPositionX();
    });
    if (!ahead)
      unit.setFaceDirection(facingRight ? BATTLE_DIRECTION::LEFT : BATTLE_DIRECTION::RIGHT);
  }
  const bool anyHurtable =
      std::any_of(targets->begin(), targets->end(), [](Animal* t) { return t->isHurtable(); });
  // Giving up here leaves the clock and the process index untouched, so the same step is tried
  // again at the next decision without a new cooldown.
  if (!anyHurtable || (targets->size() == 1 && !targets->front()->isTargetable()) ||
      !unit.bIsExistAnimation(name)) {
    unit.changeToIdel();
    return;
  }
  unit.setMove(false);
  unit.setSelectedTargets(std::string(name), *targets);
  unit.playAnimation(name, false);
  unit.setLastAttackTime(0);
  unit.gotoNextAttackProcessIndex();
}

namespace {

// Where a unit's reach is measured from: the middle of the front edge of its box.
engine::Vec2 attackFront(const Animal& unit) {
  // For a box at x 100, y 0, 60 wide and 80 high this gives (160, 40) facing right and (100, 40)
  // facing left.
  const auto box = unit.getBox();
  const bool facingLeft = unit.getFaceDirection() == BATTLE_DIRECTION::LEFT;
  return {facingLeft ? box.origin.x : box.origin.x + box.size.width,
          box.origin.y + box.size.height / 2};
}

}  // namespace

std::pair<bool, double> BattleLayer::_isInAttackRange(Animal& unit, Animal& target,
                                                      double reach) const {
  const auto [meets, distance] =
      circleIntersectRect(attackFront(unit), static_cast<float>(reach), target.getBox());
  return {meets, distance};
}

// Despite the name the list can hold dead units, and callers filter it themselves. An addicted
// unit gets its own side whatever the skill's targettype says.
const std::vector<std::shared_ptr<Animal>>& BattleLayer::_getAliveTeam(Animal& unit,
                                                                       const SkillRow& skill) const {
  const bool own = skill.targettype == 1 || unit.isAddict();
  return unitsOf(own ? unit.getSide() : opposite(unit.getSide()));
}

// Finding no target is reported as nullopt, not as an empty list: _doSuper relies on this when it
// takes front() of the result. Where pickInReach uses the draw, a call also takes a number from
// the recorder, so an extra call can shift the recorded sequence.
std::optional<std::vector<Animal*>> BattleLayer::_getAttackableTargets(Animal& unit,
                                                                       const SkillRow& skill) {
  const int code = skill.target;
  if (code == 12) return std::vector<Animal*>{&unit};
  const auto& team = _getAliveTeam(unit, skill);
  std::vector<Animal*> chosen;
  if (br::takesOnScreen(code)) {
    // Every unit of the caster's own side counts as on screen.
    const bool ownSide = !team.empty() && team.front()->getSide() == unit.getSide();
    for (const auto& c : team) {
      if (!c->isAlive() || c->isHiding() || c->isBeCatched()) continue;
      if (ownSide || br::onScreen(c->getPositionX(), _w)) chosen.push_back(c.get());
    }
  } else {
    std::vector<Animal*> inReach;
    std::vector<br::InReach> keys;
    // The search moves and turns no one: the caster's front is measured once for every candidate.
    const engine::Vec2 front = attackFront(unit);
    const auto reach = static_cast<float>(unit.getSkillAttackRangeBySkill(skill));
    for (const auto& c : team) {
      if (!c->isAlive() || c->isBeCatched() || c->isHiding()) continue;
      // An addicted unit searches its own side and would otherwise find itself.
      if (unit.isAddict() && c.get() == &unit) continue;
      const auto [meets, distance] = circleIntersectRect(front, reach, c->getBox());
      if (!meets) continue;
      inReach.push_back(c.get());
      // Filled in step with inReach: pickInReach answers with indexes into keys, which are then
      // used on inReach. A unit with no total HP gets fraction 0 instead of a division by zero.
      keys.push_back({.standId = c->getStandId(),
                      .distance = distance,
                      .hpFraction = c->getHpTotal() > 0 ? c->getHpNow() / c->getHpTotal() : 0,
                      .hp = c->getHpNow(),
                      .magicAttack = c->getAttackMoFaNow(),
                      .physicalAttack = c->getAttackWuLiNow()});
    }
    if (inReach.empty()) return std::nullopt;
    // The draw is recorded for the caster, as a random query of its own would be.
    auto draw = [&](int max) { return _recorder.draw(toText(unit.getSide()), unit.getHeroId(), max); };
    for (auto i : br::pickInReach(code, keys, draw)) chosen.push_back(inReach[i]);
    if (chosen.size() == 1 && !chosen.front()->isAlive()) chosen.clear();
  }
  if (chosen.empty()) return std::nullopt;
  return chosen;
}

// Answers nullopt while the scene is switching, false when the super is refused and true once it
// has started. Full MP is the caller's to check, as _doOneAnimalSuper and replaySupers do. The
// refusals come before the first change of state, so a refused super costs the unit no MP.
std::optional<bool> BattleLayer::_doSuper(const SuperRequest& request) {
  if (_sceneSwitching) return std::nullopt;
  const auto& team = request.side == BATTLE_SIDE::RIGHT ? _rightTeam : _leftAnimals;
  // After a regroup the living units are renumbered while the dead keep their old slots, so a
  // slot may be shared by a dead unit and a living one: the request names the living unit of
  // that hero id in that slot.
  Animal* unit = nullptr;
  for (const auto& u : team) {
    if (u->isAlive() && u->getStandId() == request.standId && u->getHeroId() == request.heroid) {
      unit = u.get();
      break;
    }
  }
  if (!unit) return false;
  if (unit->isAddict() || heldInPlace(*unit) || unit->isSilence()) return false;
  if (unit->getStatus() == BATTLE_STATUS::SUPER || unit->getStatus() == BATTLE_STATUS::DIZZ)
    return false;
  if (!br::inActionBand(unit->getPositionX(), _w)) return false;
  if (unit->getType() == ANIMAL_TYPE::MONSTER && unit->isPaused()) return false;
  if (!unit->bIsExistAnimation(BATTLE_ANIMATION_ACTION::SUPER)) return false;
  if ((unit->getHeroId() == 34 || unit->getHeroId() == 50) && !unit->canDoSuper()) return false;
  const auto& skill = unit->getSkillByAction(BATTLE_ANIMATION_ACTION::SUPER);
  auto targets = _getAttackableTargets(*unit, skill);
  if (!targets) return false;
  // Part of the MP is kept as a percentage of the maximum: with 1000 MP at most and an anger save
  // of 20 the unit goes on with 200.
  unit->setMp(unit->getMpMax() * unit->getAngerSave() / 100);
  if (unit->getSide() == BATTLE_SIDE::LEFT) {
    BattleEvent::ClearMp clear{.heroid = unit->getHeroId(), .side = unit->getSide(),
                               .standId = unit->getStandId()};
    BattleEvent::dispatch(EVENT_NAME_BATTLE_CLEAR_MP(unit->getHeroId()), clear);
  }
  // The caster may still be dimmed and held by another unit's super. Clearing its count as well
  // leaves onDimDismiss nothing to count down for it.
  unit->showDim(false);
  unit->setDimCount(0);
  unit->resumeSelf();
  unit->setSelectedTargets(std::string(BATTLE_ANIMATION_ACTION::SUPER), *targets);
  Animal* first = targets->front();
  if (first != unit) {
    const bool facingLeft = unit->getFaceDirection() == BATTLE_DIRECTION::LEFT;
    if (facingLeft && first->getPositionX() > unit->getPositionX())
      unit->setFaceDirection(BATTLE_DIRECTION::RIGHT);
    else if (!facingLeft && first->getPositionX() < unit->getPositionX())
      unit->setFaceDirection(BATTLE_DIRECTION::LEFT);
  }
  if (unit->getType() == ANIMAL_TYPE::PLAYER) dimForSuper(*unit);
  unit->playAnimation(BATTLE_ANIMATION_ACTION::SUPER, false);
  unit->setLastAttackTime(0);
  if (_isReplaying)
    _recorder.consumeSuper(toText(request.side), request.heroid, static_cast<int>(_loopCount),
                           _tick_);
  _recorder.recordSuper(toText(request.side), request.heroid, _tick_, superStartHere(_deciding));
  return true;
}

void BattleLayer::dimForSuper(Animal& caster) {
  if (_bg) _bg->setAllColor(BATTLE_DIM_COLOR);
  pauseBattle(true);
  for (const auto& child : std::vector(_animalLayer->getChildren())) {
    doFuncForAllChild(child.get(), [&](engine::Node* n) {
      auto* u = Animal::ofNode(n);
      if (!u) {
        n->pause();
        return;
      }
      if (u == &caster) return;
      const bool inSuper = u->getStatus() == BATTLE_STATUS::SUPER;
      u->showDim(true);
      const bool hold = u->getSide() == BATTLE_SIDE::LEFT
                            ? !inSuper
                            : (u->getType() == ANIMAL_TYPE::MONSTER || !inSuper);
      if (hold) {
        // The count tells how many supers hold this unit. With two it stands at 2, and the first
        // onDimDismiss lowers it to 1 and leaves the unit held.
        u->setDimCount(u->getDimCount() + 1);
        u->pauseSelf();
      }
    });
  }
}

void BattleLayer::onUpdateStart() {
  if (_holders > 0) return;
  if (_isReplaying && !_end) {
    replaySupers();
    // A super the last update started otherwise than recorded, or a start it passed.
    auto wrong = _recorder.fault();
    if (!wrong) wrong = _recorder.passedStart(static_cast<int>(_loopCount), _updates);
    if (wrong) {
      refuseReplay(*wrong);
      return;
    }
  }
  // Counted only after replaySupers: after ten updates a tap is stamped 10 and looked for at 10,
  // while a decision within the update now starting is stamped 11.
  ++_updates;
}

void BattleLayer::replaySupers() {
  // A tap starts a super between two updates, at the clock the last one left: the replay starts
  // it at the same point, before the next update begins. Without the starts beside the record
  // its clock time decides; one recorded at a decision's clock is the unit's own to start.
  for (const auto& unit : _leftAnimals) {
    if (!unit->isAlive() || unit->getMp() < unit->getMpMax()) continue;
    const auto side = toText(unit->getSide());
    auto exact = _recorder.superStartsAt(side, unit->getHeroId(), superStartHere(false));
    const bool due =
        exact ? *exact
              : _recorder.dueSuper(side, unit->getHeroId(), _tick_, static_cast<int>(_loopCount))
                    .has_value();
    if (due)
      _doSuper(
          {.heroid = unit->getHeroId(), .side = unit->getSide(), .standId = unit->getStandId()});
  }
}
