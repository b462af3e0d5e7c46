/*
 * Scrolls numbered layers sideways, with layer 1 as the only one that is moved directly. Drags set
 * its position at once and automatic moves run a tagged action on it; the others derive their
 * positions from its progress between the edges. The tag lets a new touch or move replace the
 * running one. Positions run from 0 at the left edge down to a negative minimum at the right edge.
 */
#include "src/layer/pub/MyFullScrollLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/render/View.h"

namespace {
constexpr int kMoveTag = 7001;
}

std::shared_ptr<MyFullScrollLayer> MyFullScrollLayer::createOne() {
  auto layer = std::shared_ptr<MyFullScrollLayer>(new MyFullScrollLayer());
  layer->init();
  return layer;
}

void MyFullScrollLayer::init() {
  setContentSize(engine::View::getInstance().getDesignSize());
  _listener = engine::EventListenerTouchOneByOne::create();
  _listener->onTouchBegan = [this](engine::Touch& t) {
    // Returning false leaves the touch to others, so the later handlers run only for touches that
    // began with a top layer present.
    if (!isVisibleInTree() || !getTopLay()) return false;
    _touchStart = t.location;
    _topStart = getTopLay()->getPositionX();
    _dragging = false;
    // The touch takes over from a running move; stopping the sequence also drops its completion
    // callback.
    if (auto* top = getTopLay()) top->stopAllActionsByTag(kMoveTag);
    return true;
  };
  _listener->onTouchMoved = [this](engine::Touch& t) {
    float dx = t.location.x - _touchStart.x;
    // Once a drag has begun, returning near the start does not turn it back into a click.
    if (!_dragging && std::abs(dx) <= kClickDistance &&
        std::abs(t.location.y - _touchStart.y) <= kClickDistance) {
      return;
    }
    _dragging = true;
    moveTopTo(std::clamp(_topStart + dx, minTopX() - _bounce, _bounce));
  };
  _listener->onTouchEnded = [this](engine::Touch& t) {
    auto* top = getTopLay();
    if (!top) return;
    if (!_dragging) {
      if (_onClick) _onClick(t.location, true);
      return;
    }
    float x = top->getPositionX();
    // Inside the edges the clamp changes nothing and the layer stays where it was released.
    float settled = std::clamp(x, minTopX(), 0.f);
    if (settled != x) setAutoMove(kSettleSeconds, settled - x, nullptr, true);
  };
  _listener->onTouchCancelled = _listener->onTouchEnded;
  engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(
      _listener, this);
  scheduleUpdate();
}

void MyFullScrollLayer::addBackLay(const std::shared_ptr<engine::Node>& layer, int number) {
  if (!layer) return;
  // A number holds one layer, so a replaced one must leave the node tree too.
  if (auto it = _layers.find(number); it != _layers.end()) removeChild(it->second.get());
  _layers[number] = layer;
  addChild(layer, -number);  // the top layer in front
}

void MyFullScrollLayer::resetBackLay() {
  for (auto& [number, layer] : _layers) layer->setPosition(0, 0);
}

engine::Node* MyFullScrollLayer::getTopLay() const {
  return getBackLay(1);
}

engine::Node* MyFullScrollLayer::getBackLay(int number) const {
  auto it = _layers.find(number);
  return it == _layers.end() ? nullptr : it->second.get();
}

float MyFullScrollLayer::minTopX() const {
  auto* top = getTopLay();
  if (!top) return 0;
  // With a view 1000 wide and a top layer 1600 wide this is -600; a narrower layer gives 0 and
  // cannot scroll.
  return std::min(0.f, getContentSize().width - top->getContentSize().width);
}

void MyFullScrollLayer::setAutoMove(double seconds, float distance, std::function<void()> callback,
                                    bool isEase) {
  auto* top = getTopLay();
  if (!top) return;
  top->stopAllActionsByTag(kMoveTag);
  // Clamping the target, not the distance, also brings a layer back from the bounce zone.
  float target = std::clamp(top->getPositionX() + distance, minTopX(), 0.f);
  if (seconds <= 0) {
    moveTopTo(target);
    if (callback) callback();
    return;
  }
  std::shared_ptr<engine::ActionInterval> move =
      engine::MoveTo::create(seconds, {target, top->getPositionY()});
  if (isEase) move = engine::ActionEase::create(engine::EaseKind::SineOut, move);
  // The back layers are brought to their final place before the callback runs, so it sees a
  // settled view.
  auto done = engine::CallFunc::create([this, callback] {
    followTop();
    if (callback) callback();
  });
  auto seq = engine::Sequence::create({move, done});
  seq->setTag(kMoveTag);
  top->runAction(seq);
}

void MyFullScrollLayer::moveTopTo(float x) {
  if (auto* top = getTopLay()) top->setPositionX(x);
  followTop();
}

void MyFullScrollLayer::followTop() {
  auto* top = getTopLay();
  if (!top) return;
  float span = -minTopX();
  // With a minimum of -600, the top at -300 gives 0.5, and a back layer 200 wider than the view
  // goes to -100. The span test avoids dividing by zero.
  float progress = span > 0 ? -top->getPositionX() / span : 0;
  for (auto& [number, layer] : _layers) {
    if (number == 1) continue;
    float own = std::max(0.f, layer->getContentSize().width - getContentSize().width);
    layer->setPositionX(-own * progress);
  }
}

void MyFullScrollLayer::update(float) {
  // The move action changes the top layer without going through moveTopTo, so the others have to
  // catch up every frame.
  followTop();
}
