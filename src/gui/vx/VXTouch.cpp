/*
 * Turns the engine's touch events on a node into press, move, release and click calls. attach ties
 * a behaviour to the node's listener; began decides whether to take a touch, and moved, ended and
 * cancelled act only while one is held. _pressed marks that hold and _cancelled a drag that went
 * too far; together they keep the released hook to one run per press.
 */
#include "src/gui/vx/VXTouch.h"

#include <cmath>

#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"

std::shared_ptr<VXTouch> VXTouch::attach(engine::Node& owner, bool swallow) {
  std::shared_ptr<VXTouch> touch(new VXTouch(owner));
  auto listener = engine::EventListenerTouchOneByOne::create();
  // The listener belongs to the node and holds the behaviour; the behaviour only looks back.
  // A callback may remove the node and so the listener: each call keeps the behaviour alive.
  listener->onTouchBegan = [touch](engine::Touch& t) {
    auto keep = touch;
    return keep->began(t);
  };
  listener->onTouchMoved = [touch](engine::Touch& t) {
    auto keep = touch;
    keep->moved(t);
  };
  listener->onTouchEnded = [touch](engine::Touch& t) {
    auto keep = touch;
    keep->ended(t);
  };
  listener->onTouchCancelled = [touch](engine::Touch&) {
    auto keep = touch;
    keep->cancelled();
  };
  touch->_listener = listener;
  // Must follow the line that sets _listener, through which the flag reaches the engine.
  touch->setSwallowTouches(swallow);
  engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(
      listener, &owner);
  return touch;
}

void VXTouch::setSwallowTouches(bool on) {
  _needSwallow = on;
  if (auto l = _listener.lock()) l->setSwallowTouches(on);
}

bool VXTouch::isContainTouch(const engine::Node& node, engine::Vec2 world, engine::Size touchSize) {
  const engine::Vec2 local = node.convertToNodeSpace(world);
  const engine::Size content = node.getContentSize();
  engine::Rect area{{0, 0}, {content.width, content.height}};
  // Either side above zero switches to touchSize: 140 by 60 on a node of 100 by 40 covers x from
  // -20 to 120 and y from -10 to 50, edges included.
  if (touchSize.width > 0 || touchSize.height > 0)
    area = {{(content.width - touchSize.width) / 2, (content.height - touchSize.height) / 2},
            {touchSize.width, touchSize.height}};
  return local.x >= area.origin.x && local.x <= area.origin.x + area.size.width &&
         local.y >= area.origin.y && local.y <= area.origin.y + area.size.height;
}

bool VXTouch::isContainTouch(engine::Vec2 world) const {
  return isContainTouch(*_owner, world, _touchSize);
}

bool VXTouch::isAllParentsVisible(const engine::Node& node) {
  for (const engine::Node* n = &node; n; n = n->getParent())
    if (!n->isVisible()) return false;
  return true;
}

bool VXTouch::began(engine::Touch& t) {
  if (!_clickable || !isAllParentsVisible(*_owner) || !isContainTouch(t.location)) return false;
  if (_hooks.accepts && !_hooks.accepts()) return false;
  _pressed = true;
  _cancelled = false;
  // The hook runs first, so the callback finds the owner already in its pressed state.
  if (_hooks.pressed) _hooks.pressed();
  if (_began) _began(t);
  return true;
}

void VXTouch::moved(engine::Touch& t) {
  if (!_pressed) return;
  const engine::Vec2 d = t.location - t.startLocation;
  // A drag of (6, 8) is exactly 10 and still clicks; (8, 8) is about 11.3 and cancels. Moving back
  // does not undo it, and the moved callback keeps running.
  if (_cancelOnMove && !_cancelled && std::hypot(d.x, d.y) > kCancelDistance) {
    _cancelled = true;
    if (_hooks.released) _hooks.released();
  }
  if (_moved) _moved(t);
}

void VXTouch::ended(engine::Touch& t) {
  if (!_pressed) return;
  // Cleared first, so the hooks and the release callback find isPressed() false.
  _pressed = false;
  const bool wasCancelled = _cancelled;
  if (!wasCancelled && _hooks.released) _hooks.released();
  // _clickable is read again because a callback may have switched it off during the touch.
  if (wasCancelled || !_clickable) return;
  if (!_completeOutside && !isContainTouch(t.location)) return;
  if (_hooks.clicked) _hooks.clicked();
  // A copy: the callback may replace itself.
  if (auto fn = _ended) fn(t);
}

// Gives the owner its released look back, but completes no click and runs no release callback.
void VXTouch::cancelled() {
  if (!_pressed) return;
  _pressed = false;
  if (!_cancelled && _hooks.released) _hooks.released();
}
