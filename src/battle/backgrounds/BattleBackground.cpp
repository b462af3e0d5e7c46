/*
 * Builds a background of the requested kind and moves it through the waves. Each step runs
 * changeToNext, doCurStep, showPicture and _checkBgEffect in that order, and the last one clears
 * the old step's effects before starting new ones. What moves with the picture hangs under the
 * move node, while bubbles go into a layer owned by the scene, so cleaning and pausing must visit
 * both places. init has to run before anything else, since it creates the move node.
 */
#include "src/battle/backgrounds/BattleBackground.h"

#include <algorithm>
#include <map>

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/platform/Json.h"
#include "engine/platform/SpriteFrameCache.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Sprite.h"
#include "src/battle/BattleRecord.h"
#include "src/battle/backgrounds/BgBridge.h"
#include "src/battle/backgrounds/BgNormal.h"
#include "src/battle/backgrounds/BgShip.h"
#include "src/battle/worldBuffs/WorldBuff.h"
#include "src/framework/NodeTimers.h"
#include "src/helper/NodeHelper.h"
#include "src/macro/Macro.h"

namespace {

constexpr std::string_view kSeaFloorPicture = "bg_53";
constexpr double kBubbleFrame = 0.09;
constexpr int kBubbleFrames = 21;

// Reads a text as a whole number without failing: "12.7" gives 12, while "-3" and "abc" give 0.
// The cap at 2000000000 keeps the conversion to int in range, as converting a larger double would
// be undefined.
int wholeNonNegative(const std::string& text) {
  auto n = engine::json::toNumber(engine::json::Value(text));
  if (!n || *n < 0) return 0;
  return static_cast<int>(std::min(*n, 2.0e9));
}

}  // namespace

std::shared_ptr<BattleBackground> BattleBackground::createWithParams(const BattleBgParams& params) {
  using Maker = std::shared_ptr<BattleBackground> (*)();
  // Type ids are first mapped to a path and the path to a maker here, so a new kind needs an entry
  // in both places. An unknown id or an unlisted path ends in null, which the caller must expect.
  static const std::map<std::string_view, Maker> kKinds = {
      {"src/battle/backgrounds/BgNormal", []() -> std::shared_ptr<BattleBackground> { return BgNormal::create(); }},
      {"src/battle/backgrounds/BgBridge", []() -> std::shared_ptr<BattleBackground> { return BgBridge::create(); }},
      {"src/battle/backgrounds/BgShip", []() -> std::shared_ptr<BattleBackground> { return BgShip::create(); }},
  };
  std::optional<long long> type;
  if (params._type) type = *params._type;
  const auto path = vx::battle::getBattleBgByTypeId(type);
  if (!path) return nullptr;
  auto kind = kKinds.find(*path);
  if (kind == kKinds.end()) return nullptr;
  auto bg = kind->second();
  bg->init(params);
  return bg;
}

void BattleBackground::init(const BattleBgParams& p) {
  _type = p._type.value_or(BATTLE_GUIDEBG_TYPE::TYPE_NORMAL);
  _effPar = p.effPar;
  _bgList = p.bgList;
  _isGuide = p.isGuide;
  _worldBuff = p.worldBuff;
  _worldBuffDamage = p.worldBuffDamage;
  _worldEffLayer = p.worldEffLayer;
  _random = p.random;
  _bgWidth = p.size.width;
  _bgHeight = p.size.height;
  setName("battleBackground");
  setCascadeColorEnabled(true);
  // The origin lies at the window's centre, (568, 320) for 1136 by 640, so a picture anchored at
  // its middle needs no position of its own.
  setPosition(_bgWidth / 2, _bgHeight / 2);
  _moveNode = engine::Node::create();
  _moveNode->setName("bgMoveNode");
  _moveNode->setCascadeColorEnabled(true);
  addChild(_moveNode);
}

void BattleBackground::setMoveNodeState(bool isShow) { _moveNode->setVisible(isShow); }

void BattleBackground::changeToNext() {
  // The step starts at 0, so the first call makes it 1 and shows the first picture.
  ++_curStep;
  doCurStep();
}

void BattleBackground::doCurStep() {
  // Steps count from 1 and pictures from 0: step 3 shows index 2. Step 0, before the first change,
  // falls back to index 0.
  showPicture(static_cast<std::size_t>(std::max(_curStep, 1) - 1));
}

// The default for a kind without this sequence: it must still call back, or whoever waits for the
// callback would never go on.
void BattleBackground::startFightNext(engine::Node* /*scene*/, Callback cb) {
  if (cb) cb();
}

void BattleBackground::startFightNext(engine::Node* scene,
                                      const std::vector<engine::Node*>& /*oldEnemyTeam*/,
                                      const std::vector<engine::Node*>& /*deadPlayerUnits*/,
                                      Callback cb) {
  // Forwards through the virtual short form, so a kind that overrides only that one gets its
  // sequence here too.
  startFightNext(scene, std::move(cb));
}

void BattleBackground::callLater(Callback cb, double delay) {
  framework::performWithDelay(
      this,
      [cb = std::move(cb)] {
        if (cb) cb();
      },
      delay);
}

void BattleBackground::showPicture(std::size_t index) {
  if (_picture) _picture->removeFromParent();
  _picture = nullptr;
  std::string file;
  // The test also protects the clamp, because size() - 1 would wrap round on an empty list. With
  // three pictures, index 5 shows index 2.
  if (!_bgList.empty()) {
    file = _bgList[std::min(index, _bgList.size() - 1)];
    _picture = vx::createSprite(file);
    _picture->setName("bgPicture");
    _picture->setAnchorPoint({0.5f, 0.5f});
    _moveNode->addChild(_picture, -1);
  }
  // Runs even without a picture, because the step's world buff does not depend on one.
  _checkBgEffect(file);
}

void BattleBackground::_checkBgEffect(const std::string& fileName) {
  // 1-2: what the previous step left goes.
  cleanWorldEffect();
  // 3
  _bgEffNode = engine::Node::create();
  _bgEffNode->setName("bgEffNode");
  _bgEffNode->setCascadeColorEnabled(true);
  _moveNode->addChild(_bgEffNode);
  // 4: the sea floor and its bubbles.
  if (fileName.find(kSeaFloorPicture) != std::string::npos) {
    auto floor = engine::SkeletonAnimation::create("res/effect/bossBackEff/haidi.json",
                                                   "res/effect/bossBackEff/haidi.atlas", 1);
    floor->setName("seaFloor");
    floor->setAnimation(0, "animation", true);
    _bgEffNode->addChild(floor);
    _bubbleSpawner = engine::Node::create();
    _bubbleSpawner->setName("bubbleSpawner");
    // Hangs under the background and not under the effect node, which is why cleanWorldEffect has
    // to remove it separately.
    addChild(_bubbleSpawner);
    spawnBubble();
  }
  // 5: the step's world buff.
  const int id = worldBuffIdOfStep(_curStep);
  if (id != 0) {
    auto buff = WorldBuff::createWithParams(
        {._type = id, .damage = worldBuffBounds(), .random = _random});
    if (buff) {
      _bgEffNode->addChild(buff);
      // A plain pointer to a node owned by the effect node; it must be cleared whenever that node
      // goes.
      _worldBuffEff = buff.get();
      buff->startUse();
    }
  }
}

// Makes one bubble and books the next call on the spawner node, so the chain lasts as long as that
// node. Removing the spawner ends it, and the callback can hold a plain `this` because the spawner
// is a child of the background.
void BattleBackground::spawnBubble() {
  if (!_bubbleSpawner || !_worldEffLayer) return;
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(
      "res/effect/bossBackEff/paopao.plist", "res/effect/bossBackEff/paopao.png");
  auto bubble = engine::Sprite::create();
  bubble->setName("bubble");
  bubble->setBlendMode(engine::BlendMode::ADDITIVE);
  bubble->setAnchorPoint({0.5f, 0});
  bubble->setScale(2.3f);
  engine::Sprite* target = bubble.get();
  auto animate = engine::Animate::create(
      engine::Animation::fromSpriteFrames("paopao_", 1, kBubbleFrames, kBubbleFrame),
      [target](const std::string& name, engine::FrameSource) { target->setSpriteFrame(name); });
  bubble->runAction(animate);
  // 21 frames of 0.09 seconds: the bubble goes after 1.89 seconds, when its animation has played
  // once.
  bubble->runAction(engine::Sequence::create(
      {engine::DelayTime::create(kBubbleFrames * kBubbleFrame), engine::RemoveSelf::create(true)}));
  const auto x = _random ? _random->between(50, static_cast<std::int64_t>(_bgWidth) - 50) : 50;
  bubble->setPosition(static_cast<float>(x), 30);
  _worldEffLayer->addChild(bubble);
  // Drawn in hundredths, 200 to 500, which gives 2 to 5 seconds. Without a random source it is 2
  // seconds, and x above is 50.
  const auto interval = (_random ? _random->between(200, 500) : 200) / 100.0;
  framework::performWithDelay(_bubbleSpawner.get(), [this] { spawnBubble(); }, interval);
}

void BattleBackground::cleanWorldEffect() {
  if (_worldEffLayer) _worldEffLayer->removeAllChildren();
  if (_bubbleSpawner) {
    _bubbleSpawner->removeFromParent();
    _bubbleSpawner = nullptr;
  }
  if (_bgEffNode) {
    _bgEffNode->removeFromParent();
    _bgEffNode = nullptr;
  }
  // Its owner was dropped just above, so the pointer would dangle if it were kept.
  _worldBuffEff = nullptr;
}

int BattleBackground::worldBuffIdOfStep(int step) const {
  // The lower bound is tested first because a negative step would turn into a huge unsigned number
  // in the second test. Step 2 reads entry 1.
  if (step < 1 || static_cast<std::size_t>(step) > _worldBuff.size()) return 0;
  return engine::json::toInteger<int>(engine::json::Value(_worldBuff[step - 1])).value_or(0);
}

std::pair<int, int> BattleBackground::worldBuffBounds() const {
  const int a = _worldBuffDamage.size() > 0 ? wholeNonNegative(_worldBuffDamage[0]) : 0;
  const int b = _worldBuffDamage.size() > 1 ? wholeNonNegative(_worldBuffDamage[1]) : 0;
  // Sorted here, so bounds given as "30" and "10" become 10 and 30; a missing entry counts as 0.
  return {std::min(a, b), std::max(a, b)};
}

void BattleBackground::pauseOrResumeAll(bool pause) {
  // Resuming is idempotent: when no node was paused since the last resume walk, this one would
  // change nothing.
  if (!pause && _resumedAtPauses == engine::Node::pausesAndAdoptions()) return;
  for (const auto& child : getChildren()) {
    doFuncForAllChild(child.get(), [pause](engine::Node* n) {
      // A world buff pauses through its own methods; every other node visited is paused or resumed
      // directly.
      auto* buff = dynamic_cast<WorldBuff*>(n);
      if (buff && pause) buff->pauseSelf();
      if (buff && !pause) buff->resumeSelf();
      if (!buff && pause) n->pause();
      if (!buff && !pause) n->resume();
    });
  }
  if (!_worldEffLayer) return;
  for (const auto& child : _worldEffLayer->getChildren())
    doFuncForAllChild(child.get(), [pause](engine::Node* n) { pause ? n->pause() : n->resume(); });
  // Noted only once a resume walk has finished, so the early return above can skip a repeat. A
  // pause never updates it.
  if (!pause) _resumedAtPauses = engine::Node::pausesAndAdoptions();
}

void BattleBackground::pauseAll() { pauseOrResumeAll(true); }

void BattleBackground::resumeAll() { pauseOrResumeAll(false); }

void BattleBackground::setAllColor(engine::Color3B colour) {
  doFuncForAllChild(this, [colour](engine::Node* n) { n->setColor(colour); });
}
