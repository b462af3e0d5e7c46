// ScrollView: a clipped window onto a larger container that the player drags, with bounce,
// inertia, animated offsets and a scroll callback.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Node.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/ui/ClippingRectangleNode.h"

namespace engine {

// ScrollView: a clipped window onto a larger container node. The container moves by drags in
// the allowed directions, keeps moving after a flick (inertia, switchable) and bounces back
// from its edges when bounce is on. The content offset is the container's position; setting
// it may be animated. A scroll callback hears every change of the offset.
class ScrollView : public ClippingRectangleNode {
 public:
  enum class Direction { NONE, HORIZONTAL, VERTICAL, BOTH };
  // A touch that moves farther than this from where it went down is a drag, not a tap.
  static constexpr float kTouchMoveThreshold = 10;
  static constexpr double kAnimatedScrollTime = 0.15;

  static std::shared_ptr<ScrollView> create(Size viewSize,
                                            std::shared_ptr<Node> container = nullptr);

  void setViewSize(Size s);
  Size getViewSize() const { return getContentSize(); }
  Node* getContainer() const { return _container.get(); }
  void setContainer(std::shared_ptr<Node> container);
  // The size of what scrolls.
  void setContainerSize(Size s);
  Size getContainerSize() const;

  void setDirection(Direction d) { _direction = d; }
  Direction getDirection() const { return _direction; }
  void setBounceable(bool on) { _bounce = on; }
  bool isBounceable() const { return _bounce; }
  void setInertiaEnabled(bool on) { _inertia = on; }
  bool isInertiaEnabled() const { return _inertia; }
  void setTouchEnabled(bool on);
  bool isTouchEnabled() const { return _touchEnabled; }

  // The container's position; animated over a short time, or at once.
  void setContentOffset(Vec2 offset, bool animated = false);
  void setContentOffsetInDuration(Vec2 offset, double seconds);
  Vec2 getContentOffset() const;
  Vec2 minContainerOffset() const;
  Vec2 maxContainerOffset() const;
  // The offset brought within the edges.
  Vec2 clampOffset(Vec2 offset) const;

  bool isDragging() const { return _dragging; }
  // True once the current (or last) touch moved beyond the tap distance.
  bool isTouchMoved() const { return _touchMoved; }
  // True while the view moves by itself (inertia, bounce back or an animated offset).
  bool isScrolling() const { return _animating || _decelerating; }

  void setScrollCallback(std::function<void(ScrollView&)> fn) { _onScroll = std::move(fn); }
  // Called when the view comes to rest after a drag (and its inertia and bounce).
  void setStopCallback(std::function<void(ScrollView&)> fn) { _onStop = std::move(fn); }

  void update(float dt) override;

 protected:
  ScrollView() = default;
  void init(Size viewSize, std::shared_ptr<Node> container);
  // Hooks for subclasses (the table view).
  virtual void onScrolled() {}
  virtual bool onTouchBegan(Touch& t);
  virtual void onTouchMoved(Touch& t);
  virtual void onTouchEnded(Touch& t);
  virtual void onStopped() {}
  // Moves the container without checks and tells the listeners.
  void moveContainer(Vec2 offset);

 private:
  Vec2 allowed(Vec2 delta) const;
  void settle();
  void finishMotion();

  std::shared_ptr<Node> _container;
  std::shared_ptr<EventListenerTouchOneByOne> _listener;
  Direction _direction = Direction::BOTH;
  bool _bounce = true;
  bool _inertia = true;
  bool _touchEnabled = true;
  int _touchId = -1;
  bool _dragging = false;
  bool _touchMoved = false;
  bool _motionFromTouch = false;
  Vec2 _velocity;
  bool _decelerating = false;
  bool _animating = false;
  Vec2 _animFrom, _animTo;
  double _animTime = 0, _animElapsed = 0;
  std::function<void(ScrollView&)> _onScroll;
  std::function<void(ScrollView&)> _onStop;
};

}  // namespace engine
