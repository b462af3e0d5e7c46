#include "src/action/ActionTip.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "src/battle/AssetName.h"
#include "src/macro/Macro.h"

namespace vx::action {

namespace {

// Moves its node about the place it had at the start, on a fixed zigzag, and puts it back there
// when it ends or is stopped.
class Shake : public engine::ActionInterval {
 public:
  Shake(double duration, float delta) : engine::ActionInterval(duration), delta_(delta) {}

  void startWithTarget(engine::Node* target) override {
    engine::ActionInterval::startWithTarget(target);
    origin_ = target->getPosition();
  }
  void update(double t) override {
    if (!_target) return;
    if (t >= 1) {
      _target->setPosition(origin_);
      return;
    }
    // Four swings per 0.1 s, alternating in x and y.
    int step = static_cast<int>(t * getDuration() / 0.025);
    float sign = (step % 2 == 0) ? 1.f : -1.f;
    engine::Vec2 offset =
        (step / 2) % 2 == 0 ? engine::Vec2{sign * delta_, 0} : engine::Vec2{0, sign * delta_};
    _target->setPosition(origin_ + offset);
  }
  void stop() override {
    if (_target) _target->setPosition(origin_);
    engine::ActionInterval::stop();
  }

 private:
  float delta_;
  engine::Vec2 origin_;
};

// The tips still near where they started, to spread a new one of the same spot from them.
struct LiveTip {
  std::weak_ptr<engine::Node> tip;
  engine::Node* parent = nullptr;
  engine::Vec2 start;
};

std::vector<LiveTip>& liveTips() {
  static std::vector<LiveTip> tips;
  return tips;
}

// Where a tip asked for at `spot` starts: on the lowest line above the spot that no earlier
// tip of that spot is passing through, each line a little to the other side.
engine::Vec2 spreadStart(engine::Node* parent, engine::Vec2 spot) {
  auto& tips = liveTips();
  std::erase_if(tips, [](const LiveTip& t) {
    auto tip = t.tip.lock();
    return !tip || !tip->getParent();
  });
  std::vector<float> heights;  // of the tips over this spot, above it
  for (const auto& t : tips) {
    if (t.parent != parent || std::fabs(t.start.x - spot.x) > kTipSpread.x) continue;
    heights.push_back(t.tip.lock()->getPositionY() - spot.y);
  }
  int line = 0;
  for (int l = 0; l < kTipLines; ++l) {
    const bool taken = std::any_of(heights.begin(), heights.end(), [&](float h) {
      return std::fabs(h - l * kTipSpread.y) < kTipSpread.y * 0.75f;
    });
    if (!taken) {
      line = l;
      break;
    }
  }
  const float side = line % 2 == 0 ? 1.f : -1.f;
  return {spot.x + (line == 0 ? 0.f : side * kTipSpread.x / 2), spot.y + line * kTipSpread.y};
}

}  // namespace

bool changesHp(type kind) {
  return kind != type::buff;
}

std::string fontOf(type kind) {
  switch (kind) {
    case type::wuligongji:
      return "res/fonts/wuligongji.fnt";
    case type::wulibaoji:
      return "res/fonts/wulibaoji.fnt";
    case type::fashugongji:
      return "res/fonts/fashugongji.fnt";
    case type::fashubaoji:
      return "res/fonts/fashubaoji.fnt";
    case type::jiaxue:
      return "res/fonts/jiaxue.fnt";
    case type::buff:
      return "";
  }
  return "";
}

std::string pictureOfKey(const std::string& key) {
  return AssetName::isStem(key) ? "res/fonts/buffWord/" + key + ".png" : "";
}

std::shared_ptr<engine::Node> runActionTipCharacter(const TipParams& params) {
  engine::Node* parent = params.parent;
  if (!parent) parent = engine::Director::getInstance()->getRunningScene();
  if (!parent) return nullptr;

  std::shared_ptr<engine::Node> tip;
  if (params._type == type::buff) {
    tip = vx::createSprite(pictureOfKey(params.text));
  } else {
    tip = vx::createBMFontLabel({.fnt = fontOf(params._type), .text = params.text});
  }
  tip->setName(params.text);
  tip->setAnchorPoint({0.5f, 0.5f});
  const engine::Vec2 start = spreadStart(parent, params.position);
  tip->setPosition(start);
  parent->addChild(tip, 100);
  liveTips().push_back({tip, parent, start});

  std::vector<engine::FiniteActionPtr> steps;
  if (params.crit) {
    tip->setScale(1.6f);
    steps.push_back(engine::ScaleTo::create(0.15, 1.f));
  }
  steps.push_back(engine::Spawn::create(
      {engine::MoveBy::create(kTipSeconds, {0, 60}), engine::FadeOut::create(kTipSeconds)}));
  steps.push_back(engine::RemoveSelf::create());
  tip->runAction(engine::Sequence::create(std::move(steps)));
  return tip;
}

void runActionShake(const ShakeParams& params) {
  if (!params.shakeNode) return;
  params.shakeNode->stopActionByTag(kShakeTag);
  double time = params.time.value_or(kShakeTime);
  float delta = static_cast<float>(params.delta.value_or(kShakeDelta));
  auto shake = std::make_shared<Shake>(time, delta);
  shake->setTag(kShakeTag);
  params.shakeNode->runAction(shake);
}

}  // namespace vx::action
