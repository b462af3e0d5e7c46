/*
 * Moves a container node under a clip by drags, inertia, timed slides and directly set offsets,
 * all of which go through moveContainer so that the hook and the callback hear them. A touch sets
 * the velocity, its release starts inertia or settles at once, and update carries on the inertia
 * or the slide, inertia first. Settling brings the container back within its edges, and
 * finishMotion then reports the stop.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"

namespace engine {

namespace {
// Share of the speed kept per 1/60 s: after ten such frames about 0.43 is left.
constexpr float kDecelerationPerFrame = 0.92f;
// In node units per 1/60 s, like _velocity.
constexpr float kStopSpeed = 0.5f;
float length(Vec2 v) {
  return std::sqrt(v.x * v.x + v.y * v.y);
}
}  // namespace

std::shared_ptr<ScrollView> ScrollView::create(Size viewSize, std::shared_ptr<Node> container) {
  auto s = std::shared_ptr<ScrollView>(new ScrollView());
  s->init(viewSize, std::move(container));
  return s;
}

void ScrollView::init(Size viewSize, std::shared_ptr<Node> container) {
  setViewSize(viewSize);
  // The container is never null from here on, since setContainer ignores null; the other methods
  // use it without a check.
  setContainer(container ? std::move(container) : Node::create());
  _listener = EventListenerTouchOneByOne::create();
  _listener->setSwallowTouches(true);
  // A scroll callback may remove the view: it stays alive until its handler returns.
  _listener->onTouchBegan = [this](Touch& t) { return onTouchBegan(t); };
  _listener->onTouchMoved = [this](Touch& t) {
    auto keep = weak_from_this().lock();
    onTouchMoved(t);
  };
  _listener->onTouchEnded = [this](Touch& t) {
    auto keep = weak_from_this().lock();
    onTouchEnded(t);
  };
  _listener->onTouchCancelled = [this](Touch& t) {
    auto keep = weak_from_this().lock();
    onTouchEnded(t);
  };
  Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(_listener,
                                                                                       this);
  // Inertia and slides advance only in update.
  scheduleUpdate();
}

void ScrollView::setViewSize(Size s) {
  setClippingRegion({{0, 0}, s});
}

void ScrollView::setContainer(std::shared_ptr<Node> container) {
  if (!container) return;
  if (_container) removeChild(_container.get());
  _container = std::move(container);
  _container->setAnchorPoint({0, 0});
  // Puts the offset back to 0 without telling the scroll callback.
  _container->setPosition(0, 0);
  addChild(_container);
}

void ScrollView::setContainerSize(Size s) {
  _container->setContentSize(s);
}

Size ScrollView::getContainerSize() const {
  return _container->getContentSize();
}

void ScrollView::setTouchEnabled(bool on) {
  _touchEnabled = on;
  _listener->setEnabled(on);
  // Forgetting the touch makes its later move and end events fail the id test, so no inertia
  // starts from it.
  if (!on) {
    _touchId = -1;
    _dragging = false;
  }
}

Vec2 ScrollView::getContentOffset() const {
  return _container->getPosition();
}

Vec2 ScrollView::minContainerOffset() const {
  // A view of 100 over a container of 300 at scale 1 gives -200, so the offset runs from -200 to
  // 0.
  Size v = getViewSize(), c = getContainerSize();
  return {v.width - c.width * _container->getScaleX(),
          v.height - c.height * _container->getScaleY()};
}

Vec2 ScrollView::maxContainerOffset() const {
  return {0, 0};
}

Vec2 ScrollView::clampOffset(Vec2 o) const {
  // With a view of 100 and a container of 60, lo is 40 and hi is 0, and every offset becomes 40.
  // std::clamp cannot be used here, as it requires lo <= hi.
  Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
  // A container smaller than the view rests at its lowest offset (its top at the view's top).
  return {std::max(lo.x, std::min(o.x, hi.x)), std::max(lo.y, std::min(o.y, hi.y))};
}

void ScrollView::moveContainer(Vec2 offset) {
  // Listeners hear only real changes, and the position is set before they run so that they read
  // the new offset.
  if (offset == _container->getPosition()) return;
  _container->setPosition(offset);
  onScrolled();
  if (_onScroll) _onScroll(*this);
}

void ScrollView::setContentOffset(Vec2 offset, bool animated) {
  if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) return;  // a broken computation
  if (animated) {
    setContentOffsetInDuration(offset, kAnimatedScrollTime);
    return;
  }
  _animating = _decelerating = false;
  moveContainer(offset);
}

void ScrollView::setContentOffsetInDuration(Vec2 offset, double seconds) {
  if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) return;
  _decelerating = false;
  // Written this way round to catch NaN as well as 0 and below; update divides by this time.
  if (!(seconds > 0)) {
    setContentOffset(offset, false);
    return;
  }
  _animating = true;
  _animFrom = getContentOffset();
  _animTo = offset;
  _animTime = seconds;
  _animElapsed = 0;
}

Vec2 ScrollView::allowed(Vec2 d) const {
  switch (_direction) {
    case Direction::NONE:
      return {0, 0};
    case Direction::HORIZONTAL:
      return {d.x, 0};
    case Direction::VERTICAL:
      return {0, d.y};
    case Direction::BOTH:
      return d;
  }
  return d;
}

bool ScrollView::onTouchBegan(Touch& t) {
  // Follows one touch at a time; -1 means none.
  if (!_touchEnabled || _touchId != -1 || !isVisibleInTree()) return false;
  if (!getClippingRegion().containsPoint(convertToNodeSpace(t.location))) return false;
  _touchId = t.id;
  _dragging = true;
  _touchMoved = false;
  // A finger put down stops the container where it is.
  _animating = _decelerating = false;
  _velocity = {};
  return true;
}

void ScrollView::onTouchMoved(Touch& t) {
  if (t.id != _touchId) return;
  if (length(t.location - t.startLocation) > kTouchMoveThreshold) _touchMoved = true;
  // Both points are converted before subtracting, so the step is in the view's own units and the
  // content keeps up with the finger when the view is scaled.
  Vec2 delta = allowed(convertToNodeSpace(t.location) - convertToNodeSpace(t.previousLocation));
  Vec2 offset = getContentOffset() + delta;
  if (!_bounce) {
    offset = clampOffset(offset);
  } else if (clampOffset(offset) != offset) {
    // A step of 10 moves the container by 5 for as long as the result lies outside, also on the
    // way back.
    offset = getContentOffset() + delta * 0.5f;  // resistance past the edge
  }
  // Only the latest step counts, after clamping or resistance, and it becomes the starting speed
  // of the inertia.
  _velocity = offset - getContentOffset();
  moveContainer(offset);
}

void ScrollView::onTouchEnded(Touch& t) {
  if (t.id != _touchId) return;
  _touchId = -1;
  _dragging = false;
  // Lets finishMotion report this motion when it ends, now or after the inertia and bounce.
  _motionFromTouch = true;
  if (_inertia && length(_velocity) > kStopSpeed) {
    _decelerating = true;
  } else {
    settle();
  }
}

// Within the edges the motion is over. Outside them a bounce slides back and update finishes it
// later, while without bounce the container jumps to the edge and finishes here.
void ScrollView::settle() {
  _decelerating = false;
  Vec2 target = clampOffset(getContentOffset());
  if (target == getContentOffset()) {
    finishMotion();
  } else if (_bounce) {
    setContentOffsetInDuration(target, kAnimatedScrollTime);
  } else {
    moveContainer(target);
    finishMotion();
  }
}

void ScrollView::finishMotion() {
  if (!_motionFromTouch) return;
  // Cleared before the callbacks, so a slide that one of them starts does not report a second
  // stop.
  _motionFromTouch = false;
  onStopped();
  if (_onStop) _onStop(*this);
}

void ScrollView::update(float dt) {
  // Time in frames of 1/60 s: a dt of 1/30 s is 2 frames, moving by twice the velocity and keeping
  // 0.92 squared, about 0.85. A negative dt counts as 0.
  float frames = std::max(0.f, dt * 60);
  if (_decelerating) {
    Vec2 offset = getContentOffset() + _velocity * frames;
    float keep = std::pow(kDecelerationPerFrame, frames);
    if (clampOffset(offset) != offset) {
      if (!_bounce) {
        offset = clampOffset(offset);
        // Takes the speed to 0, so the test below settles in this same step.
        keep = 0;
      } else {
        keep *= keep;  // slows fast past the edge
      }
    }
    _velocity = _velocity * keep;
    moveContainer(offset);
    if (length(_velocity) < kStopSpeed) settle();
  } else if (_animating) {
    _animElapsed += dt;
    double p = std::min(1.0, _animElapsed / _animTime);
    Vec2 at = _animFrom + (_animTo - _animFrom) * static_cast<float>(p);
    if (p >= 1) {
      // Cleared before moveContainer, so a slide started by the scroll callback sets it again and
      // the stop is not reported yet. The exact target is used to leave no rounding error.
      _animating = false;
      at = _animTo;
    }
    moveContainer(at);
    if (!_animating) finishMotion();
  }
}

}  // namespace engine
