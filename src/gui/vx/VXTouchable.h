// VXTouchable: the touch members of a touchable widget (callbacks, clickable, swallow, touch
// area), forwarded to the widget's shared touch behaviour.
#pragma once

#include <memory>

#include "engine/core/Geometry.h"
#include "src/gui/vx/VXTouch.h"

// A base for widgets, not a node itself: every call goes straight to the one VXTouch, so no touch
// state is kept here that could drift from it.
class VXTouchable {
 public:
  // Lends the behaviour without sharing ownership; whoever must outlive the widget should not keep
  // this reference.
  VXTouch& touch() { return *_touch; }
  void setTouchEndedCallback(VXTouch::Callback fn) { _touch->setTouchEndedCallback(std::move(fn)); }
  const VXTouch::Callback& getTouchEndedCallback() const { return _touch->getTouchEndedCallback(); }
  void setTouchBeganCallback(VXTouch::Callback fn) { _touch->setTouchBeganCallback(std::move(fn)); }
  const VXTouch::Callback& getTouchBeganCallback() const { return _touch->getTouchBeganCallback(); }
  void setTouchMovedCallback(VXTouch::Callback fn) { _touch->setTouchMovedCallback(std::move(fn)); }
  void setClickable(bool on) { _touch->setClickable(on); }
  bool isClickable() const { return _touch->isClickable(); }
  void setSwallowTouches(bool on) { _touch->setSwallowTouches(on); }
  void setTouchSize(engine::Size s) { _touch->setTouchSize(s); }
  engine::Size getTouchSize() const { return _touch->getTouchSize(); }

 protected:
  // Starts null and is not assigned here: the deriving widget must set it before any member above
  // is called, as they dereference it unchecked.
  std::shared_ptr<VXTouch> _touch;
};
