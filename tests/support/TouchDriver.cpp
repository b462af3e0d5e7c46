/*
 * Turns taps and drags into touch calls on the Director's dispatcher, made one after another
 * before the function returns. Each gesture takes a fresh id and keeps it from touch down to lift.
 */
#include "tests/support/TouchDriver.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/event/EventDispatcher.h"

namespace vxtest {

namespace {
int nextTouchId() {
  static int id = 0;
  return ++id;
}

engine::EventDispatcher& dispatcher() {
  return engine::Director::getInstance()->getEventDispatcher();
}
}  // namespace

engine::Vec2 worldCentre(const engine::Node& node) {
  engine::Size s = node.getContentSize();
  return node.convertToWorldSpace({s.width / 2, s.height / 2});
}

void tapAt(engine::Vec2 world) {
  int id = nextTouchId();
  dispatcher().touchBegan(id, world);
  dispatcher().touchEnded(id, world);
}

void tap(const engine::Node& node) {
  tapAt(worldCentre(node));
}

void drag(const engine::Node& node, engine::Vec2 delta, int steps) {
  // Zero or negative steps become 1, so a drag sends at least one move.
  steps = std::max(1, steps);
  int id = nextTouchId();
  engine::Vec2 start = worldCentre(node);
  dispatcher().touchBegan(id, start);
  // Each move is measured from the start: 4 steps over 8 units land at 2, 4, 6 and 8.
  for (int i = 1; i <= steps; ++i)
    dispatcher().touchMoved(id, start + delta * (static_cast<float>(i) / steps));
  dispatcher().touchEnded(id, start + delta);
}

}  // namespace vxtest
