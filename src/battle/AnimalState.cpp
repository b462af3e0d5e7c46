// A unit's state: control flags and their refusals, its own pause, dimming, placement, speed
// scales, stats, HP, anger with the enemy side's timer, buff containers and the reset.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/platform/Json.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/Sprite.h"
#include "src/battle/Animal.h"
#include "src/battle/BattleEvent.h"
#include "src/framework/NodeTimers.h"
#include "src/macro/Shaders.h"

namespace {

// Lets setInFight find and stop a running MP timer, so that repeated calls never leave two timers
// adding MP.
constexpr int kMpTimerTag = 0x4d50;
constexpr double kMpTimerSeconds = 5;

}  // namespace

// Maps the advance level to a quality from 1 to 6, with a missing level taken as 1. For example 3
// gives 2, 7 gives 4, and 16 or more gives 6; zero and negative levels fall through to the last
// return and give 1.
int Animal::getQuality() const {
  int advance = _heroData.advance.value_or(1);
  if (advance == 1) return 1;
  if (advance == 2 || advance == 3) return 2;
  if (advance >= 4 && advance <= 6) return 3;
  if (advance >= 7 && advance <= 10) return 4;
  if (advance >= 11 && advance <= 15) return 5;
  if (advance >= 16) return 6;
  return 1;
}

// --- Placement ---

void Animal::setLineNum(std::optional<double> n) {
  _defaultLineNum = n ? engine::json::toInteger<int>(*n).value_or(0) : 0;
}

// Infinities take the fallback just as NaN does, not the nearer bound: with bounds 0 to 100 and
// fallback 50, 250 gives 100 but infinity gives 50. The caller must pass lo no greater than hi, as
// std::clamp requires.
double Animal::boundedFigure(double value, double lo, double hi, double fallback) {
  return std::isfinite(value) ? std::clamp(value, lo, hi) : fallback;
}

// Rounds up from a fraction of 0.4 rather than 0.5, but only for y of zero or more: 12.5 gives 13
// and 12.25 gives 12. Negative values go down to the next whole number, so -3.25 gives -4.
int Animal::roundGroundLine(double y) {
  double whole = std::floor(y);
  if (y < 0) return static_cast<int>(whole);
  return static_cast<int>(y - whole >= 0.4 ? whole + 1 : whole);
}

void Animal::setDefualtRootY(std::optional<double> y) {
  double v = y ? *y : (getNodeForSlot("root") ? getSlotPositionInWorld("root").y : 0);
  _defaultRootY = roundGroundLine(v);
}

// --- Flags ---

void Animal::setInFight(bool on) {
  _isInFight = on;
  // The old timer is stopped whichever way the flag goes, and the pointer is cleared because the
  // stopped action may no longer exist.
  stopActionByTag(kMpTimerTag);
  _coverAction = nullptr;
  if (on) startMpTimeRecover();
}

void Animal::startMpTimeRecover() {
  // Units on the other side get their timed MP from AvatarButton::start; running this timer for
  // them as well would add it twice.
  if (_side != BATTLE_SIDE::RIGHT) return;
  _coverAction = framework::schedule(
      this,
      [this](engine::Node*) {
        if (_isAlive) setMp(_mp_now + BATTLE_MP::AUTO);
      },
      kMpTimerSeconds, kMpTimerTag);
}

void Animal::setSilence(bool on) {
  // Only switching on is refused. Switching off passes even for an immune unit or a world boss, so
  // reset can clear the flag.
  if (on && (_isImmuneControl || _isWorldBoss)) return;
  _isSilence = on;
}

void Animal::setAddict(bool on) {
  if (on && (_isImmuneControl || _isWorldBoss)) return;
  _isAddict = on;
}

void Animal::setHiding(bool on) {
  _isHiding = on;
  if (on) {
    vx::setShader(*this, "res/shader/BanishShader.vsh", "res/shader/BanishShader.fsh");
  } else {
    setGLProgramState(nullptr);
  }
}

// Shared by setFreeze and setFrozen; flag refers to the member itself. It must be written before
// the test below, which reads the same members: if freeze ends while frozen still holds, the unit
// stays paused until the last hold goes.
void Animal::setPauseState(bool& flag, bool on) {
  if (on == flag) return;
  if (on && refusesControl()) return;
  flag = on;
  ++s_holdStateChanges;
  if (on) {
    pauseSelf(true);
  } else if (!_isFreeze && !_isFroze && !_isPetrifaction) {
    resumeSelf(true);
  }
}

void Animal::setFreeze(bool on) {
  setPauseState(_isFreeze, on);
}

void Animal::setFrozen(bool on) {
  setPauseState(_isFroze, on);
}

void Animal::setPetrifaction(bool on) {
  if (on == _isPetrifaction) return;
  if (on && refusesControl()) return;
  // Must change before setFreeze(false) further down, because setPauseState and resumeSelf both
  // refuse to resume while this flag is on.
  _isPetrifaction = on;
  ++s_holdStateChanges;
  if (on) {
    vx::setShader(*this, "res/shader/GrayScalingShader.vsh", "res/shader/GrayScalingShader.fsh");
    setFreeze(true);
  } else {
    setGLProgramState(nullptr);
    // The freeze that petrification set ends with it. While frozen the unit stays paused, and
    // the frozen state's end then resumes it (otherwise the leftover freeze would hold it for
    // the rest of the battle).
    if (_isFroze) {
      _isFreeze = false;
    } else if (_isFreeze) {
      setFreeze(false);
    }
  }
}

// --- Pause ---

void Animal::pauseNodes(bool pause, bool spareBuffNodes) {
  // The HP bar nodes and _unPauseNode are left alone in both directions. The list is only compared
  // by address, so an entry that is still null matches no node.
  const engine::Node* spared[] = {_hpBarBG.get(), _hpActionBar.get(), _hpBar.get(),
                                  _unPauseNode.get()};
  forSelfAndDescendantsInPlace([&](engine::Node& node) {
    for (const engine::Node* s : spared) {
      if (&node == s) return;
    }
    if (spareBuffNodes && _buffNodes.count(&node)) return;
    if (pause) {
      node.pause();
    } else {
      node.resume();
    }
  });
}

// With buff true this is a control hold, and marked buff nodes keep running. With false it is an
// ordinary pause, which stops them too and is remembered in _noramlPause so that the end of a
// control effect cannot lift it.
void Animal::pauseSelf(bool buff) {
  ++s_holdStateChanges;
  if (!buff) _noramlPause = true;
  _paused = true;
  pauseNodes(true, buff);
}

// Writes the two flags only; no node is paused or resumed here.
void Animal::restoreOwnPause(OwnPause flags) {
  ++s_holdStateChanges;
  _paused = flags.paused;
  _noramlPause = flags.normal;
}

void Animal::resumeSelf(bool buff) {
  // The two kinds of pause are released separately. If a frozen unit is also paused normally, the
  // end of the freeze stops here; the later resumeSelf(false) clears the normal pause, finds no
  // hold left and wakes the nodes.
  if (buff && _noramlPause) return;
  if (!buff) _noramlPause = false;
  if (_isFroze || _isPetrifaction || _isFreeze) return;
  _paused = false;
  pauseNodes(false, false);
}

void Animal::markBuffNode(const engine::Node* node, bool on) {
  if (on) {
    // The set holds bare addresses and owns nothing. A node must be unmarked when it goes, or a
    // new node at the same address would be spared by mistake.
    _buffNodes.insert(node);
  } else {
    _buffNodes.erase(node);
  }
}

// --- Dimming ---

void Animal::showDim(bool dim) {
  _dim = dim;
  engine::Color3B colour = dim ? BATTLE_DIM_COLOR : engine::Color3B{255, 255, 255};
  forSelfAndDescendantsInPlace([&](engine::Node& node) { node.setColor(colour); });
}

void Animal::setDimCount(std::optional<int> count) {
  _dimCount = (count && *count > 0) ? *count : 0;
  ++s_holdStateChanges;
}

void Animal::_removeSelfDim() {
  showDim(false);
  _dimCount = 0;
  ++s_holdStateChanges;
  BattleEvent::DimDismiss data{.heroid = _heroId};
  BattleEvent::dispatch(EVENT_NAME_PLAY_SUPER_DIM_DISMISS, data);
}

// --- Scales and stats ---

void Animal::setMoveSpeedScale(double scale) {
  // NaN gives the normal speed 1, and zero or less becomes 0.1 so that the scale stays positive. A
  // small positive value such as 0.05 passes unchanged.
  if (std::isnan(scale)) {
    _moveSpeedScale = 1;
  } else {
    _moveSpeedScale = scale <= 0 ? 0.1 : scale;
  }
}

void Animal::setSpeedScale(double scale) {
  if (!std::isnan(scale)) _speedScale = scale;
}

void Animal::setAttributesByBuff(int buffeffect, double extra) {
  if (!_stats.setAttributesByBuff(buffeffect, extra)) {
    std::printf("battle: effect code %d names no stat\n", buffeffect);
  }
}

// --- HP and MP ---

void Animal::freshHpBarStart() {
  // Uses the starting HP, not the current one: 300 of 1200 gives 25. A total of zero gives 0
  // instead of dividing by it.
  float percent = _hp_total != 0 ? static_cast<float>(_hp_begin * 100 / _hp_total) : 0;
  _hpBar->setPercentage(percent);
  _hpActionBar->setPercentage(percent);
}

double Animal::getMpMax() const {
  return _heroData.powermax.value_or(BATTLE_MP::MAX);
}

void Animal::setMp(double v) {
  _mp_now = std::clamp(v, 0.0, getMpMax());
}

// --- Buff containers ---

engine::Node* Animal::getBuffAddNode(int type) {
  auto& node = _buffContainers[type];
  if (!node) {
    node = engine::Node::create();
    addChild(node);
  }
  return node.get();
}

// The lists are emptied where they stand, never dropped: a buff whose start ends its target's
// buffs (one that kills it) still holds its list and adds its stack to it afterwards.
void Animal::endBuffsOf(int type) {
  // The stacks are gathered first and stopped after the loop, so whatever a stop does to the table
  // cannot disturb the iteration. The copied pointers keep each stack alive once its list is
  // cleared.
  std::vector<std::shared_ptr<BuffStack>> ended;
  for (auto& [id, stacks] : _buffTb[type]) {
    ended.insert(ended.end(), stacks.begin(), stacks.end());
    stacks.clear();
  }
  for (auto& stack : ended) stopBuffByInfo(stack);
}

void Animal::removeBuffEffectByType(int type) {
  // find is used because [] would insert a null container, which the lines below would then
  // dereference.
  auto it = _buffContainers.find(type);
  if (it == _buffContainers.end()) return;
  endBuffsOf(type);
  it->second->stopAllActions();
  it->second->removeAllChildren();
}

void Animal::removeBuffEffect() {
  // setHiding does not compare with the old state, so calling it for a unit that is not hiding
  // would also strip the grey shader from a petrified one.
  if (_isHiding) setHiding(false);
  if (_isBeCatched) setBeCatched(false);
  setSpeedScale(1);
  for (int type = 1; type <= 3; ++type) removeBuffEffectByType(type);
  if (_heroId == 24 || _heroId == 13) setBigToNormal();
}

// --- Reset ---

void Animal::reset() {
  setNormalAtkCount(0);
  setUseTalent(false);
  setSpeedScale(1);
  setSilence(false);
  setCannotMove(false);
  setFrozen(false);
  setFreeze(false);
  _isAlive = true;
  setAddict(false);
  setPetrifaction(false);
  setTargetable(true);
  setOpacity(255);
  setBeCatched(false);
  setImmuneControl(false);
  setMoveSpeedScale(1);
  resetProcessIndex();
  setLastAttackTime(0);
  // This also ends the right side's MP timer; setInFight(true) starts it again.
  stopAllActions();
  setToSetupPose();
  _animationName.clear();
  playAnimation(BATTLE_ANIMATION_ACTION::IDLE, false);
  _heroData = _restoredHeroData;
  _stats.reset();
  setHpNow(_hp_begin);
  _hpBar->setPercentage(100);
  _hpActionBar->setPercentage(100);
  setHurtable(true);
  removeBuffEffect();
  for (auto slot : {"firePoint", "root", "midPoint"}) {
    if (engine::Node* node = getNodeForSlot(slot)) {
      node->removeAllChildren();
      node->setVisible(true);
    }
  }
}
