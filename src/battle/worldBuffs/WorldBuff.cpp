/*
 * Creates a hazard and runs its life. createWithParams picks the subclass, and init fills the
 * shared fields and adds the skeleton; startUse then shows the node, sets the lifetime timer and
 * calls doStart, where the subclass starts its strikes. setOver, reached by the timer or by a
 * caller, starts the fade and calls doOver, where the strikes stop. The battle's answer to an
 * event, not a stored list, tells which units are living.
 */
#include "src/battle/worldBuffs/WorldBuff.h"

#include <map>

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "src/battle/BattleConst.h"
#include "src/battle/Animal.h"
#include "src/battle/BattleEvent.h"
#include "src/battle/BattleRecord.h"
#include "src/battle/worldBuffs/Lightning.h"
#include "src/battle/worldBuffs/PoisonFog.h"
#include "src/battle/worldBuffs/Thorn.h"
#include "src/framework/NodeTimers.h"
#include "src/helper/NodeHelper.h"

std::string WorldBuff::skeletonName(int id) {
  switch (id) {
    case 1:
      return "dw";
    case 2:
      return "sd2";
    case 3:
      return "dici";
    default:
      return "";
  }
}

std::shared_ptr<WorldBuff> WorldBuff::createWithParams(const WorldBuffParams& params) {
  using Maker = std::shared_ptr<WorldBuff> (*)();
  // Keyed by the path getWorldBuffByTypeId gives for a type id. A path without an entry here
  // yields null, so a new kind must be known in both places.
  static const std::map<std::string_view, Maker> kKinds = {
      {"src/battle/worldBuffs/PoisonFog", []() -> std::shared_ptr<WorldBuff> { return PoisonFog::create(); }},
      {"src/battle/worldBuffs/Lightning", []() -> std::shared_ptr<WorldBuff> { return Lightning::create(); }},
      {"src/battle/worldBuffs/Thorn", []() -> std::shared_ptr<WorldBuff> { return Thorn::create(); }},
  };
  const auto path = vx::battle::getWorldBuffByTypeId(params._type);
  if (!path) return nullptr;
  auto kind = kKinds.find(*path);
  if (kind == kKinds.end()) return nullptr;
  auto buff = kind->second();
  buff->init(params);
  return buff;
}

std::shared_ptr<engine::SkeletonAnimation> WorldBuff::getEffectSpineFromCache(
    const std::string& prefix) {
  return engine::SkeletonAnimation::create(prefix + ".json", prefix + ".atlas", 1);
}

void WorldBuff::init(const WorldBuffParams& p) {
  auto* running = engine::Director::getInstance()->getRunningScene();
  _buffBack = p.backLayer ? p.backLayer : running;
  _buffTargetType = p.targetType.value_or(1);
  _buffHurt = p.damage.value_or(std::pair{30, 50});
  // Bounds given the wrong way round are swapped, so {50, 30} draws like {30, 50}.
  if (_buffHurt.first > _buffHurt.second) std::swap(_buffHurt.first, _buffHurt.second);
  _buffDuration = p.duration.value_or(1.5);
  _buffTime = p.time.value_or(180);
  _random = p.random;
  setName("worldBuff");
  setCascadeColorEnabled(true);
  setCascadeOpacityEnabled(true);
  _skeleton = getEffectSpineFromCache("res/effect/dw/" + skeletonName(p._type));
  _skeleton->setEventListener(
      [this](const engine::SkeletonEvent& e) { doAnimationEvent(e.name); });
  _skeleton->setCompleteListener(
      [this](const engine::SkeletonEvent& e) { doAnimationComplete(e.animation); });
  addChild(_skeleton);
  setVisible(false);
}

void WorldBuff::startUse() {
  _isStart = true;
  setVisible(true);
  framework::performWithDelay(this, [this] { setOver(); }, _buffTime);
  doStart();
}

void WorldBuff::setOver() {
  if (_over) return;
  _over = true;
  // The node stays visible during the fade although _over is already set. The doOver below stops
  // only the actions with the strike tag, so this sequence runs on and hides the node at its end.
  runAction(engine::Sequence::create({engine::FadeOut::create(0.3), engine::CallFunc::create([this] {
                                        setVisible(false);
                                        stopAllActions();
                                      })}));
  doOver();
}

void WorldBuff::pauseSelf() {
  _paused = true;
  doFuncForAllChild(this, [](engine::Node* n) { n->pause(); });
}

void WorldBuff::resumeSelf() {
  _paused = false;
  doFuncForAllChild(this, [](engine::Node* n) { n->resume(); });
}

int WorldBuff::drawAmount() {
  // Without a generator each amount is the lower bound, 30 for {30, 50}.
  if (!_random) return _buffHurt.first;
  return static_cast<int>(_random->between(_buffHurt.first, _buffHurt.second));
}

int WorldBuff::drawIndex(int count) {
  // A count of 0 or 1 gives 0 without a draw, so the generator does not advance. The caller must
  // rule out an empty list before using the index.
  if (count <= 1 || !_random) return 0;
  return static_cast<int>(_random->between(0, count - 1));
}

std::vector<Animal*> WorldBuff::livingOf(BATTLE_SIDE side) {
  BattleEvent::AliveTeamQuery query{.side = side};
  // The answer comes back in query.team during the dispatch; if it is null, the result is an empty
  // list. isAlive is checked again for each unit of the answer.
  BattleEvent::dispatch(EVENT_NAME_BATTLE_GET_ALL_ALIVE_TARGETS, query);
  std::vector<Animal*> out;
  if (query.team)
    for (auto* unit : *query.team)
      if (unit->isAlive()) out.push_back(unit);
  return out;
}

namespace {
// Lets stopStrikes end the strikes without touching the fade that setOver has just started on the
// same node.
constexpr int kStrikeTag = 7401;
}

void WorldBuff::startStrikes(std::function<void()> strike) {
  // _buffDuration is the gap between two strikes, while _buffTime is the lifetime: the defaults of
  // 1.5 s and 180 s leave room for about 120 strikes.
  framework::schedule(
      this, [strike = std::move(strike)](engine::Node*) { strike(); }, _buffDuration, kStrikeTag);
}

void WorldBuff::stopStrikes() { stopAllActionsByTag(kStrikeTag); }
