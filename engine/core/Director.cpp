#include "engine/core/Director.h"

#include "engine/net/HttpClient.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/event/EventDispatcher.h"

namespace engine {

namespace {
std::unique_ptr<Director>& slot() {
  static std::unique_ptr<Director> instance;
  return instance;
}
}  // namespace

Director::Director() : _dispatcher(std::make_unique<EventDispatcher>()) {}

Director::~Director() = default;

Director* Director::getInstance() {
  auto& s = slot();
  if (!s) s.reset(new Director());
  return s.get();
}

Director* Director::instanceIfAny() {
  return slot().get();
}

void Director::reset() {
  auto& s = slot();
  if (!s) return;
  s->shutdown();
  s.reset();
}

void Director::shutdown() {
  // Scenes leave while this Director still answers, so node callbacks see a whole engine.
  if (_notification) Node::holdSteppingNodeWithin(*_notification);
  for (auto& scene : _scenes) Node::holdSteppingNodeWithin(*scene);
  if (_notification) {
    _notification->onExit();
    _notification->cleanup();
  }
  if (!_scenes.empty()) {
    _scenes.back()->onExit();
  }
  for (auto& scene : _scenes) scene->cleanup();
  _notification.reset();
  _scenes.clear();
}

void Director::enterTop() {
  markGraphChanged();
  if (!_scenes.empty()) _scenes.back()->onEnter();
}

void Director::exitTop(bool cleanup) {
  markGraphChanged();
  if (_scenes.empty()) return;
  std::shared_ptr<Scene> top = _scenes.back();
  Node::holdSteppingNodeWithin(*top);
  top->onExit();
  if (cleanup) top->cleanup();
}

void Director::runWithScene(std::shared_ptr<Scene> scene) {
  replaceScene(std::move(scene));
}

void Director::replaceScene(std::shared_ptr<Scene> scene) {
  if (!scene || scene.get() == getRunningScene()) return;
  std::shared_ptr<Scene> old = _scenes.empty() ? nullptr : _scenes.back();
  exitTop(true);
  if (old) _scenes.pop_back();
  _scenes.push_back(std::move(scene));
  enterTop();
}

void Director::pushScene(std::shared_ptr<Scene> scene) {
  if (!scene || std::find(_scenes.begin(), _scenes.end(), scene) != _scenes.end()) return;
  exitTop(false);
  _scenes.push_back(std::move(scene));
  enterTop();
}

bool Director::popScene() {
  if (_scenes.size() < 2) return false;
  std::shared_ptr<Scene> old = _scenes.back();
  exitTop(true);
  _scenes.pop_back();
  enterTop();
  return true;
}

Scene* Director::getRunningScene() const {
  return _scenes.empty() ? nullptr : _scenes.back().get();
}

void Director::setNotificationNode(std::shared_ptr<Node> node) {
  if (node == _notification) return;
  std::shared_ptr<Node> old = std::move(_notification);
  if (old) {
    Node::holdSteppingNodeWithin(*old);
    old->onExit();
    old->cleanup();
  }
  _notification = std::move(node);
  markGraphChanged();
  if (_notification) {
    _notification->removeFromParent(false);
    _notification->onEnter();
  }
}

void Director::step(double dt) {
  ++_frames;
  // Replies that finished since the last frame are delivered before the frame's own work.
  if (auto* http = HttpClient::instanceIfAny()) http->poll();
  if (_paused) return;
  if (dt < 0) dt = 0;
  double scaled = dt * _timeScale;
  if (_fixedStep <= 0) {
    advance(scaled);
    return;
  }
  _fixedCarry += scaled;
  // Within this much of a whole step counts as whole, so that frames of exactly the fixed step
  // run one update each despite rounding.
  constexpr double kSlack = 1e-9;
  // An update may end the fixed step (a battle leaving): the rest of the frame is dropped.
  while (_fixedStep > 0 && _fixedCarry >= _fixedStep - kSlack) {
    _fixedCarry -= _fixedStep;
    advance(_fixedStep);
  }
}

void Director::advance(double seconds) {
  if (!_updateStarts.empty()) {
    // Counted first: a hook added by a hook waits for the next update.
    const std::size_t count = _updateStarts.size();
    for (std::size_t i = 0; i < count && i < _updateStarts.size(); ++i) {
      std::shared_ptr<TimerEntry> e = _updateStarts[i];
      if (!e->dead) e->fn(0);
    }
    std::erase_if(_updateStarts, [](const auto& e) { return e->dead; });
  }
  _totalTime += seconds;
  _actions.update(seconds);
  _scheduler.update(seconds);
}

ScheduleHandle Director::onUpdateStart(std::function<void()> fn) {
  auto entry = std::make_shared<TimerEntry>();
  entry->fn = [fn = std::move(fn)](float) { fn(); };
  _updateStarts.push_back(entry);
  return ScheduleHandle(entry);
}

void Director::setFixedStep(double seconds) {
  _fixedStep = seconds > 0 ? seconds : 0;
  _fixedCarry = 0;
}

}  // namespace engine
