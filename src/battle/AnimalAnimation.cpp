// A unit's animation state: the status machine of playAnimation, the runtime callbacks and the
// order of the hooks, the base completion and death start, and the attack process position.
#include <cmath>

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/platform/Json.h"
#include "src/battle/Animal.h"
#include "src/framework/NodeTimers.h"
#include "src/macro/Shaders.h"
#include "src/manager/MusicManager.h"

namespace {

namespace A = BATTLE_ANIMATION_ACTION;

// Ties an animation name to the status a unit takes on when it is played, and to whether the unit
// counts as moving meanwhile.
struct StatusRow {
  std::string_view name;
  BATTLE_STATUS status;
  bool moving;
};

// Several names may share one status, as IDLE and BIAN_IDLE do, so the table is read from name to
// status only. A name without a row leaves the status as it was.
constexpr StatusRow kStatusTable[] = {
    {A::IDLE, BATTLE_STATUS::IDLE, false},
    {A::BIAN_IDLE, BATTLE_STATUS::IDLE, false},
    {A::RUN, BATTLE_STATUS::RUN, true},
    {A::BIAN_RUN, BATTLE_STATUS::RUN, true},
    {A::WALK, BATTLE_STATUS::WALK, true},
    {A::DEATH, BATTLE_STATUS::DEAD, false},
    {A::BIAN_DEATH, BATTLE_STATUS::DEAD, false},
    {A::SUPER, BATTLE_STATUS::SUPER, false},
    {A::BIAN_SUPER, BATTLE_STATUS::SUPER, false},
    {A::ATTACK, BATTLE_STATUS::ATTACK, false},
    {A::ATK1, BATTLE_STATUS::ATK1, false},
    {A::ATK2, BATTLE_STATUS::ATK2, false},
    {A::ATK3, BATTLE_STATUS::ATK3, false},
    {A::DEFENSE, BATTLE_STATUS::DEFENSE, false},
    {A::BIAN_DEFENSE, BATTLE_STATUS::DEFENSE, false},
    {A::DIZZ, BATTLE_STATUS::DIZZ, false},
    {A::BIAN_DIZZ, BATTLE_STATUS::DIZZ, false},
    {A::BIAN, BATTLE_STATUS::BIAN, false},
};

// The pointer leads into the static table, so it stays valid; a name without a row gives null.
const StatusRow* statusRowOf(std::string_view name) {
  for (const auto& row : kStatusTable) {
    if (row.name == name) return &row;
  }
  return nullptr;
}

bool hidesGlow(std::string_view name) {
  return name == A::SUPER || name == A::BIAN_SUPER || name == A::ATK1 || name == A::ATK2 ||
         name == A::ATK3;
}

// The completions after which a unit returns to idle (or to its stun loop).
bool isAttackLike(std::string_view name, long long heroId) {
  for (std::string_view n : {"atk0", "yd_atk0", "atk", "atk1", "atk2", "atk3", "atkd", "yd_atkd"}) {
    if (n == name) return true;
  }
  // The extra animations of the heroes that have them; another hero's loops on.
  if (name == "atk0_1") return heroId == 12 || heroId == 49 || heroId == 42;
  if (name == "atk0_3") return heroId == 37;
  if (name == "atk1_1") return heroId == 34 || heroId == 50;
  if (name == "atk_3") return heroId == 6 || heroId == 47;
  return false;
}

}  // namespace

// --- Status machine ---

void Animal::setStatus(BATTLE_STATUS status) {
  _status = status;
  // Entering the stun drops the self dim at once, since the attack event that would otherwise
  // remove it may not come.
  if (status == BATTLE_STATUS::DIZZ) _removeSelfDim();
}

void Animal::setMove(bool on) {
  // A world boss can't be marked as moving, while switching the flag off works for every unit.
  if (on && _isWorldBoss) return;
  _isMoving = on;
}

void Animal::playAnimation(std::string_view name, bool loop) {
  // A request for the current name does nothing, even with a different loop flag, so callers can
  // repeat it without restarting the animation.
  if (name == _animationName) return;
  std::string_view played = name;
  if (!bIsExistAnimation(name)) {
    if (name != A::WALK || !bIsExistAnimation(A::RUN)) return;
    played = A::RUN;
  }
  // Kept because the row below overwrites the status. A stunned unit that plays ATTACK gets ATTACK
  // for a moment and is then put back to DIZZ.
  BATTLE_STATUS before = _status;
  _isMoving = false;
  // The lookup uses the requested name, so a WALK shown with the RUN animation still gives the
  // WALK status.
  if (const StatusRow* row = statusRowOf(name)) {
    if (row->status == BATTLE_STATUS::DEAD) {
      // Cleared before the death start, so the buff removal in there already works on a unit
      // marked as dead.
      _isAlive = false;
      doDeathAnimationStart();
      setStatus(row->status);
      MusicManager::getInstance().playEffect("res/sound/hero/sound_effect_" +
                                             std::to_string(_heroId) + "_death.mp3");
    } else {
      setStatus(row->status);
    }
    setMove(row->moving);
  }
  if (before == BATTLE_STATUS::DIZZ) setStatus(BATTLE_STATUS::DIZZ);
  // A hidden glow isn't given the new animation; it catches up with the next one that shows it.
  if (_glow) {
    bool hide = hidesGlow(name);
    applyOutline(!hide);
    _glow->setVisible(!hide);
    if (!hide) _glow->setAnimation(0, played, loop);
  }
  // Stores the requested name and not the played one. Otherwise a unit walking with the RUN
  // animation would restart it on each WALK request.
  _animationName = std::string(name);
  setAnimation(0, played, loop);
}

void Animal::changeToIdel() {
  playAnimation(_yd_bian ? A::BIAN_IDLE : A::IDLE, true);
  // Repeated here because playAnimation returns early, with the flag untouched, when idle is
  // already current or doesn't exist.
  _isMoving = false;
}

void Animal::changeToMove() {
  playAnimation(_yd_bian ? A::BIAN_RUN : A::RUN, true);
  // Set after playAnimation, which may return early or put a stun back; here RUN wins in both
  // cases.
  setStatus(BATTLE_STATUS::RUN);
  setMove(true);
}

// --- Runtime callbacks ---

void Animal::wireCallbacks() {
  setStartListener([this](const engine::SkeletonEvent& e) {
    // A check that returns true swallows the event, so neither the attack start nor the general
    // hook runs. The complete and event listeners follow the same rule.
    if (doOtherAnimationStartCheck(e)) return;
    _doAttackAnimationStart(e);
    doAnimationStart(e);
  });
  setEndListener([this](const engine::SkeletonEvent& e) { doAnimationEnd(e); });
  setCompleteListener([this](const engine::SkeletonEvent& e) {
    if (doOtherAnimationCompleteCheck(e)) return;
    _doAnimationComplete(e);
  });
  setEventListener([this](const engine::SkeletonEvent& e) {
    if (doOtherAnimationEventCheck(e)) return;
    // The begin event only lifts the self dim; any other event is counted as an attack before the
    // general hook sees it.
    if (e.name == BATTLE_ANIMATION_EVENT::onAtk0Begin) {
      _removeSelfDim();
    } else {
      addAttackCountOnce(e);
    }
    doAnimationEvent(e);
  });
}

bool Animal::doOtherAnimationStartCheck(const engine::SkeletonEvent& e) const {
  return _startCheck && _startCheck(e);
}

bool Animal::doOtherAnimationCompleteCheck(const engine::SkeletonEvent& e) const {
  // A copy: a check may clear or replace itself while it runs.
  CheckFunction check = _completeCheck;
  return check && check(e);
}

bool Animal::doOtherAnimationEventCheck(const engine::SkeletonEvent& e) const {
  return _eventCheck && _eventCheck(e);
}

void Animal::_unregisterSpineEventHandler() {
  clearListeners();
}

void Animal::cleanup() {
  // The listeners capture a raw pointer to this unit, so they go first and can't call into it
  // during the base cleanup.
  _unregisterSpineEventHandler();
  BattleSkeleton::cleanup();
}

void Animal::_doAnimationComplete(const engine::SkeletonEvent& event) {
  const std::string& name = event.animation;
  if (isAttackLike(name, _heroId)) {
    if (name != A::DEFENSE && name != A::BIAN_DEFENSE) setLastAttackTime(0);
    if (_status == BATTLE_STATUS::DIZZ) {
      playAnimation(_yd_bian ? A::BIAN_DIZZ : A::DIZZ, true);
      // Set again because playAnimation leaves the status alone when the stun loop is already
      // running or missing.
      setStatus(BATTLE_STATUS::DIZZ);
    } else {
      setStatus(BATTLE_STATUS::IDLE);
      changeToIdel();
    }
  } else if (name == A::DEATH || name == A::BIAN_DEATH) {
    runAction(engine::Sequence::create({engine::FadeOut::create(0.3), engine::Hide::create()}));
  } else if (name == A::BIAN) {
    // The flag has to change first, as changeToIdel picks between the two idle animations by it.
    setYD_Bian(true);
    changeToIdel();
  }
}

void Animal::doDeathAnimationStart() {
  _removeSelfDim();
  removeBuffEffect();
  // Has to come before the fall below, which is an action too and would be cancelled with the
  // rest.
  stopAllActions();
  float ground = static_cast<float>(getDefualtRootY());
  float distance = std::fabs(getPositionY() - ground);
  if (distance > 0) {
    // The fall runs at 300 units a second whatever the height: 150 units take 0.5 seconds, 300
    // take 1. The distance is absolute, so a unit below the ground line moves up to it.
    runAction(engine::MoveTo::create(distance * 0.5 / 150, {getPositionX(), ground}));
  }
  if (_heroId == 20 || _heroId == 54) setBigToNormal();
  framework::performWithDelay(
      this,
      [this] {
        for (auto slot : {"firePoint", "root", "midPoint"}) {
          if (engine::Node* node = getNodeForSlot(slot)) {
            node->setVisible(false);
            node->removeAllChildren();
          }
        }
        // Unlike the slots above, the bar is only hidden and keeps its children.
        if (engine::Node* bar = getNodeForSlot("hpBarPoint")) bar->setVisible(false);
      },
      1);
}

// --- Attack process position ---

int Animal::getProcessIndex() const {
  // Positions count from 1. An unset position reads as -1 and a stored 0 as 1.
  if (!_attackIndex) return -1;
  return *_attackIndex == 0 ? 1 : *_attackIndex;
}

void Animal::gotoNextAttackProcessIndex() {
  int i = getProcessIndex();
  // An unset position counts as standing on step 1, so it moves to 2. With three steps the calls
  // give 2, 3, 1; with one step the result is 1 each time.
  int next = i == -1 ? 2 : i + 1;
  if (next > static_cast<int>(_attackprocess.size())) next = 1;
  _attackIndex = next;
}

void Animal::gotoBackAttackProcessIndex() {
  int i = getProcessIndex();
  // Going back stops at 1 and doesn't wrap round to the last step.
  _attackIndex = i == -1 ? 1 : std::max(1, i - 1);
}

void Animal::setNormalAtkCount(std::optional<double> n) {
  // A missing count, or one that can't be converted to an int, becomes 0.
  _normalAtkCount = n ? engine::json::toInteger<int>(*n).value_or(0) : 0;
}
