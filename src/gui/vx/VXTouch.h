// The touch behaviour every touchable widget shares: release, press and move callbacks, the
// clickable and swallow switches, a touch area (the bounding box by default), and the rule that a
// touch is taken only when the node and all its ancestors are visible.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"

class VXTouch {
 public:
  using Callback = std::function<void(engine::Touch&)>;

  // How the owner reacts while a touch is on it (the button changes its look).
  struct Hooks {
    std::function<void()> pressed;   // a touch was taken
    std::function<void()> released;  // the touch ended or was cancelled
    std::function<void()> clicked;   // a completed click, before the release callback
    // An extra condition for taking a touch (true when absent).
    std::function<bool()> accepts;
  };

  // A drag farther than this from where the touch went down cancels a click when asked to.
  static constexpr float kCancelDistance = 10;

  // Registers the behaviour on the node; it lives as long as the node's listener.
  static std::shared_ptr<VXTouch> attach(engine::Node& owner, bool swallow);

  void setTouchEndedCallback(Callback fn) { _ended = std::move(fn); }
  const Callback& getTouchEndedCallback() const { return _ended; }
  void setTouchBeganCallback(Callback fn) { _began = std::move(fn); }
  const Callback& getTouchBeganCallback() const { return _began; }
  void setTouchMovedCallback(Callback fn) { _moved = std::move(fn); }

  void setClickable(bool on) { _clickable = on; }
  bool isClickable() const { return _clickable; }
  void setSwallowTouches(bool on);
  bool isSwallowTouches() const { return _needSwallow; }
  // (0, 0) = the node's bounding box.
  void setTouchSize(engine::Size s) { _touchSize = s; }
  engine::Size getTouchSize() const { return _touchSize; }
  // True: a drag beyond kCancelDistance cancels the click.
  void setCancelOnMove(bool on) { _cancelOnMove = on; }
  // True: releasing outside the touch area still completes the click.
  void setCompleteOutside(bool on) { _completeOutside = on; }
  void setHooks(Hooks hooks) { _hooks = std::move(hooks); }
  bool isPressed() const { return _pressed; }

  // The point (world space) lies in the node's touch area; a touch size is centred on the
  // node's content.
  static bool isContainTouch(const engine::Node& node, engine::Vec2 world,
                             engine::Size touchSize = {});
  bool isContainTouch(engine::Vec2 world) const;
  // The node and all its ancestors are visible.
  static bool isAllParentsVisible(const engine::Node& node);

  bool _needSwallow = false;

 private:
  explicit VXTouch(engine::Node& owner) : _owner(&owner) {}
  bool began(engine::Touch& t);
  void moved(engine::Touch& t);
  void ended(engine::Touch& t);
  void cancelled();

  engine::Node* _owner;
  std::weak_ptr<engine::EventListenerTouchOneByOne> _listener;
  Callback _ended, _began, _moved;
  Hooks _hooks;
  bool _clickable = true;
  engine::Size _touchSize;
  bool _cancelOnMove = false;
  bool _completeOutside = false;
  bool _pressed = false;
  bool _cancelled = false;
};
