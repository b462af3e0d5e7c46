// VXDialog: a full-screen layer in black at a chosen opacity that takes every touch (opacity 0
// gives an invisible touch blocker). The base of pages, pop-up backdrops and modal screens.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Node.h"
#include "engine/ui/LayerColor.h"
#include "src/gui/vx/VXTouch.h"

class VXDialog : public engine::Node {
 public:
  static std::shared_ptr<VXDialog> create(std::uint8_t opacity = 0);

  VXTouch& touch() { return *_touch; }
  // A tap anywhere on it.
  void setTouchEndedCallback(VXTouch::Callback fn) { _touch->setTouchEndedCallback(std::move(fn)); }
  void setSwallowTouches(bool on) { _touch->setSwallowTouches(on); }
  void setClickable(bool on) { _touch->setClickable(on); }
  bool isClickable() const { return _touch->isClickable(); }

  // The shade's colour and opacity.
  void setColor(engine::Color3B c) override;
  void setOpacity(std::uint8_t o) override;
  engine::LayerColor& shade() { return *_shade; }

 protected:
  VXDialog() = default;
  void init(std::uint8_t opacity);

 private:
  std::shared_ptr<engine::LayerColor> _shade;
  std::shared_ptr<VXTouch> _touch;
};
