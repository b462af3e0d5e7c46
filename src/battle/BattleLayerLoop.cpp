// The battle scene's per-frame loop: walking, the decision tick, the end checks, stories, wave
// changes with their regroup or run-off, the draw order of a side and the super dimming's
// safety net.
#include <algorithm>

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "src/battle/Animal.h"
#include "src/battle/AvatarButton.h"
#include "src/battle/BattleConst.h"
#include "src/battle/BattleControls.h"
#include "src/battle/BattleLayer.h"
#include "src/battle/BattleRules.h"
#include "src/battle/StoryLayer.h"
#include "src/battle/backgrounds/BattleBackground.h"
#include "src/framework/NodeTimers.h"
#include "src/helper/NodeHelper.h"
#include "src/battle/BattleEvent.h"

namespace br = battleRules;

namespace {

bool statusIn(BATTLE_STATUS s, std::initializer_list<BATTLE_STATUS> list) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

bool animationIn(const std::string& s, std::initializer_list<std::string_view> list) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

}  // namespace

// An empty team counts as dead, as none_of is true for an empty range.
bool BattleLayer::_isDeadAll(const std::vector<std::shared_ptr<Animal>>& team) {
  return std::none_of(team.begin(), team.end(), [](const auto& u) { return u->isAlive(); });
}

// Keeps the team's order, which runOffFrame relies on when it tests the last survivor and numbers
// the places.
std::vector<Animal*> BattleLayer::livingLeft() const {
  std::vector<Animal*> out;
  out.reserve(_leftAnimals.size());
  for (const auto& u : _leftAnimals)
    if (u->isAlive()) out.push_back(u.get());
  return out;
}

// Starts the fight of one wave. The very first call gets no further than the background's guide,
// which calls back here; haveDoneStart then lets the second call through. _loopCount rises only
// past that point, so it counts waves fought and not calls.
void BattleLayer::_doFrame() {
  _initCache();
  _sceneSwitching = false;
  // The clock restarts with each wave, so a recorded time means something only together with
  // _loopCount.
  _tick_ = 0;
  if (!_bg->haveDoneStart) {
    _bg->haveDoneStart = true;
    framework::performWithDelay(
        this, [this] { _bg->startGuide(this, [this] { _doFrame(); }); }, 0.1);
    return;
  }
  ++_loopCount;
  for (auto* team : {&_leftAnimals, &_rightTeam})
    for (const auto& unit : *team) unit->_initCache();
  for (const auto& unit : _rightTeam) unit->setInFight(true);
  for (auto* button : avatarButtons()) button->start();
  _decisionCarry = 0;
  _mode = Mode::Loop;
  scheduleUpdate();
}

void BattleLayer::update(float dt) {
  if (_mode == Mode::Loop)
    loopFrame(dt);
  else if (_mode == Mode::RunOff)
    runOffFrame(dt);
}

void BattleLayer::loopFrame(float dt) {
  // The teams are read in place: nothing in a frame adds or removes a unit, except the wave
  // change, which is the frame's last step; the walk still checks each index it reads.
  const auto& left = unitsOf(BATTLE_SIDE::LEFT);
  const auto& right = unitsOf(BATTLE_SIDE::RIGHT);
  const bool leftDead = _isDeadAll(left);
  const bool rightDead = _isDeadAll(right);

  if (leftDead) {
    // With both sides dead the battle is lost, since this case is settled before the right side's
    // defeat is looked at.
    if (rightDead) {
      resumeBattle();
      _mode = Mode::Idle;
      unscheduleUpdate();
      _showResult(BATTLE_RESULT::FAIL);
      return;
    }
    // Asked for in every frame until the last attacks end.
    resumeBattleHoldingTimer();
    // Nobody is cut off in mid-attack: units still acting set this, the frame ends, and the test
    // is repeated in the next one until the result can be shown.
    bool waiting = false;
    for (const auto& unit : right) {
      unit->removeBuffEffect();
      if (statusIn(unit->getStatus(), {BATTLE_STATUS::SUPER, BATTLE_STATUS::ATTACK, BATTLE_STATUS::ATK1,
                                      BATTLE_STATUS::ATK2, BATTLE_STATUS::ATK3,
                                      BATTLE_STATUS::DEFENSE}))
        waiting = true;
      else if (unit->isAlive())
        unit->playAnimation(BATTLE_ANIMATION_ACTION::IDLE, true);
    }
    if (waiting) return;
    for (const auto& unit : right)
      if (unit->isAlive()) unit->playAnimation(BATTLE_ANIMATION_ACTION::WIN, true);
    _mode = Mode::Idle;
    unscheduleUpdate();
    _showResult(BATTLE_RESULT::FAIL);
    return;
  }

  if (rightDead) {
    if (!_rightTeamList.empty()) {
      resumeBattle();
      if (_rightStory) {
        // A story still pending shows now; the wave change follows once it has closed.
        showStory(*_rightStory);
        return;
      }
      bool waiting = false;
      for (const auto& unit : left) {
        if (statusIn(unit->getStatus(), {BATTLE_STATUS::SUPER, BATTLE_STATUS::ATTACK,
                                        BATTLE_STATUS::ATK1, BATTLE_STATUS::ATK2,
                                        BATTLE_STATUS::ATK3}))
          waiting = true;
        else if (unit->isAlive()) {
          unit->setFaceDirection(BATTLE_DIRECTION::RIGHT);
          unit->playAnimation(BATTLE_ANIMATION_ACTION::IDLE, true);
        }
      }
      if (!waiting) startWaveChange();
      return;
    }
    resumeBattleHoldingTimer();
    cleanWorldEffect();
    bool waiting = false;
    for (const auto& unit : left) {
      unit->removeBuffEffect();
      if (animationIn(unit->getNowAniName(), {"atk0", "atk", "atk1", "atk2", "atk3", "atkd"}))
        waiting = true;
      else if (unit->isAlive())
        unit->playAnimation(BATTLE_ANIMATION_ACTION::IDLE, true);
    }
    if (waiting) return;
    for (const auto& unit : left)
      if (unit->isAlive()) unit->playAnimation(BATTLE_ANIMATION_ACTION::WIN, true);
    // The loop stops before the background's ending plays, so no further frame can start that
    // ending a second time.
    _mode = Mode::Idle;
    unscheduleUpdate();
    _controlLayer->setVisible(false);
    for (const auto& child : _controlLayer->getChildren()) child->pause();
    _bg->startFightEnd(this, [this] { _showResult(BATTLE_RESULT::WIN); });
    return;
  }

  // A normal frame.
  bool decide = false;
  _decisionCarry += dt;
  if (_decisionCarry > br::kDecisionTick) {
    // Taking off one tick instead of zeroing keeps the remainder. If the tick were 0.1, a carry of
    // 0.13 would leave 0.03 for the next decision. A frame yields at most one decision, however
    // long it was.
    _decisionCarry -= br::kDecisionTick;
    decide = true;
  }
  _tick_ += dt;
  const float step = static_cast<float>(BATTLE_TIME_SCALE) * br::kMoveSpeed;
  bool anySuper = false;
  const std::size_t n = std::max(left.size(), right.size());
  auto walk = [&](Animal* unit) {
    if (!unit || !unit->isAlive()) return;
    unit->setLastAttackTime(unit->getLastAttackTime() + dt);
    unit->move(step);
    if (unit->getStatus() == BATTLE_STATUS::SUPER) anySuper = true;
  };
  // True means a story has opened and the frame must end. Only left units are checked for it, once
  // one has walked to a fifth of the width: 200 on a width of 1000. Hiding dead units is handled
  // in every normal frame, not just on a decision tick.
  auto decideFor = [&](Animal* unit, bool storyCheck) -> bool {
    if (!unit) return false;
    if (unit->isAlive()) {
      if (!decide) return false;
      if (storyCheck && _rightStory && unit->getPositionX() >= 0.2f * _w) {
        showStory(*_rightStory);
        return true;
      }
      if (_shouldExcuteAttack(*unit)) _doOneAnimalLogic(*unit);
    } else if (unit->getAnimationName() == BATTLE_ANIMATION_ACTION::IDLE) {
      unit->setVisible(false);
    }
    return false;
  };
  // Both units of a pair walk before either decides, and the left one decides first. Decisions can
  // take draws from the recorder, so this order has to stay fixed for a replay to give the same
  // battle.
  for (std::size_t i = 0; i < n; ++i) {
    Animal* l = i < left.size() ? left[i].get() : nullptr;
    Animal* r = i < right.size() ? right[i].get() : nullptr;
    walk(l);
    walk(r);
    if (decideFor(l, true)) return;
    decideFor(r, false);
  }
  if (!anySuper && _isPaused) _removeAllSuperState();
}

// storyId refers to the string inside _rightStory, which closed resets, so it must not be read
// once the story has closed. The reset also keeps the same story from opening again in a later
// frame.
void BattleLayer::showStory(const std::string& storyId) {
  BattleEvent::dispatch(EVENT_NAME_BATTLE_PAUSE);
  // The story closes inside an update, by its line timer or by a tap's in the next update, at
  // the same point of it, so the battle goes on alike however long the story was shown; that
  // update is the battle's.
  auto closed = [this] {
    _rightStory.reset();
    // onUpdateStart counts nothing while the battle is held, so the closing update is added here.
    ++_updates;
    BattleEvent::dispatch(EVENT_NAME_BATTLE_RESUME);
  };
  addChild(StoryLayer::create({.storyId = storyId, .callback = closed, .closeInFrame = true}), 0);
}

void BattleLayer::startWaveChange() {
  // Until _doFrame clears this, _doSuper answers nullopt and no unit may decide.
  _sceneSwitching = true;
  _mode = Mode::Idle;
  unscheduleUpdate();
  auto fadeAndHide = [](Animal* unit) {
    unit->runAction(engine::Sequence::create(
        {engine::FadeOut::create(0.5), engine::Hide::create()}));
  };
  for (const auto& unit : _rightTeam)
    if (!unit->isAlive()) fadeAndHide(unit.get());
  std::vector<engine::Node*> oldWave, deadLeft;
  for (const auto& unit : _rightTeam) oldWave.push_back(unit.get());
  for (const auto& unit : _leftAnimals) {
    if (unit->isAlive()) {
      unit->waveRest(true);
    } else {
      fadeAndHide(unit.get());
      deadLeft.push_back(unit.get());
    }
  }
  pauseControlChildren();
  // A bridge brings the next wave in at once and walks the survivors to their stands for 2
  // seconds; the other backgrounds first let them run off the right edge in runOffFrame.
  if (_bg->getBgType() == BATTLE_GUIDEBG_TYPE::TYPE_BRIDGE) {
    // The old wave's units stay alive as nodes until the background has used them.
    auto keep = _rightTeam;
    finishWaveChange();
    _resetLeftStands({.moveTime = 2, .isEndToStand = false});
    _bg->startFightNext(this, oldWave, deadLeft, [this, keep] {
      resumeControlChildren();
      _doFrame();
    });
    return;
  }
  _mode = Mode::RunOff;
  scheduleUpdate();
}

void BattleLayer::finishWaveChange() {
  // Has to be worked out while the list still holds the wave about to be created: of 3 waves with
  // 2 left in the list this is 3 - 2 + 1 = 2.
  const int number = _waves - static_cast<int>(_rightTeamList.size()) + 1;
  createOneWaveEnemy(number);
  for (const auto& unit : _rightTeam) {
    // The world boss never walks: running, it would only play its run loop on the spot until
    // its first attack, so it keeps the idle loop it was placed with.
    if (!unit->isWorldBoss()) unit->changeToMove();
    unit->setVisible(true);
  }
  _wave = number;
  if (_waveIndex) _waveIndex->setString(std::to_string(number) + "/" + std::to_string(_waves));
}

void BattleLayer::runOffFrame(float /*dt*/) {
  const auto survivors = livingLeft();
  const float step = static_cast<float>(BATTLE_TIME_SCALE) * 1.5f * br::kMoveSpeed;
  for (auto* unit : survivors) {
    unit->changeToMove();
    unit->move(step, false);
  }
  // Only the last survivor in team order is tested; on a width of 1000 the change comes once it is
  // past 1100. With no survivors the test is skipped, as back() needs a non-empty list.
  if (!survivors.empty() && survivors.back()->getPositionX() <= _w + 100) return;
  _mode = Mode::Idle;
  unscheduleUpdate();
  _bg->changeToNext();
  finishWaveChange();
  int j = 0;
  for (auto* unit : survivors) {
    const auto place = br::reentry(_w, ++j);
    unit->setPosition(place.pos);
    unit->setLocalZOrder(place.z);
    unit->setDefualtRootY();
    unit->setLineNum(place.z);
  }
  _freshSideZorder(BATTLE_SIDE::LEFT);
  auto goOn = [this] {
    resumeControlChildren();
    _doFrame();
  };
  if (_bg->getBgType() == BATTLE_GUIDEBG_TYPE::TYPE_NORMAL)
    _bg->startFightNext(this, goOn);
  else
    goOn();
}

void BattleLayer::pauseControlChildren() {
  for (const auto& child : _controlLayer->getChildren()) child->pause();
}

void BattleLayer::resumeControlChildren() {
  for (const auto& child : _controlLayer->getChildren()) child->resume();
}

void BattleLayer::_resetLeftStands(ResetStandsParams params) {
  std::vector<Animal*> living;
  for (const auto& unit : _leftAnimals) {
    if (unit->isAlive())
      living.push_back(unit.get());
    else
      unit->setVisible(false);
  }
  std::stable_sort(living.begin(), living.end(), [](Animal* a, Animal* b) {
    return a->getStandRange() < b->getStandRange();
  });
  bool anyMoved = false;
  int j = 0;
  for (auto* unit : living) {
    // Stands are numbered anew from 1 without gaps: survivors with ranges 1, 3 and 4 get stands 1,
    // 2 and 3. Since _doSuper finds a unit by its stand id and hero id, requests have to use the
    // new number from here on.
    const auto place = br::regroupStand(_w, ++j);
    unit->setLocalZOrder(place.z);
    unit->setLineNum(place.z);
    unit->changeToMove();
    unit->setStandId(j);
    // A unit already in place does not count as moved, so when this holds for all of them sEndCall
    // runs at once, without the delay.
    if (unit->getPosition() == place.pos) continue;
    anyMoved = true;
    const bool toLeft = place.pos.x < unit->getPositionX();
    unit->setFaceDirection(params.isTurn && toLeft ? BATTLE_DIRECTION::LEFT : BATTLE_DIRECTION::RIGHT);
    auto arrive = [unit, params] {
      unit->setFaceDirection(BATTLE_DIRECTION::RIGHT);
      if (params.isEndToStand) unit->playAnimation(BATTLE_ANIMATION_ACTION::IDLE, true);
    };
    if (params.moveTime > 0) {
      unit->runAction(engine::Sequence::create(
          {engine::MoveTo::create(params.moveTime, place.pos), engine::CallFunc::create(arrive)}));
    } else {
      unit->setPosition(place.pos);
      arrive();
    }
  }
  _freshSideZorder(BATTLE_SIDE::LEFT);
  if (!params.sEndCall) return;
  // The extra 0.2 seconds let the last arrival finish first: a move of 2 seconds ends in a call
  // after 2.2.
  if (anyMoved)
    framework::performWithDelay(this, params.sEndCall, params.moveTime + 0.2);
  else
    params.sEndCall();
}

void BattleLayer::_freshSideZorder(BATTLE_SIDE side) {
  std::vector<Animal*> living;
  for (const auto& unit : unitsOf(side))
    if (unit->isAlive()) living.push_back(unit.get());
  if (living.size() < 2) return;
  std::stable_sort(living.begin(), living.end(), [](Animal* a, Animal* b) {
    return br::drawsBefore(
        {a->isWorldBoss(), static_cast<float>(a->getDefualtRootY()), a->getLineNum(), a->getStandId()},
        {b->isWorldBoss(), static_cast<float>(b->getDefualtRootY()), b->getLineNum(), b->getStandId()});
  });
  // Each z value is written back unchanged, so the sorting can take effect only through the order
  // of these calls. The loop is not idle and must not be dropped.
  for (auto* unit : living) unit->setLocalZOrder(unit->getLocalZOrder());
}

// Frees everyone at once, whatever their dim counts, where onDimDismiss takes off one hold at a
// time. A dismissal that arrives later finds counts of 0 and leaves them there.
void BattleLayer::_removeAllSuperState() {
  for (auto* team : {&_leftAnimals, &_rightTeam}) {
    for (const auto& unit : *team) {
      unit->showDim(false);
      unit->setDimCount(0);
      unit->resumeSelf();
    }
  }
  if (_bg) _bg->setAllColor({255, 255, 255});
  resumeBattle(true);
  resumeEffects();
}
