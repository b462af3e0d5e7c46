// VXDialog: a full-screen layer in black at a chosen opacity that takes every touch (opacity 0
// gives an invisible touch blocker). The base of pages, pop-up backdrops and modal screens.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Node.h"
#include "engine/ui/LayerColor.h"
#include "src/gui/vx/VXTouchable.h"

class VXDialog : public engine::Node, public VXTouchable {
 public:
  static std::shared_ptr<VXDialog> create(std::uint8_t opacity = 0);

  // Touches: setTouchEndedCallback for a tap anywhere on it; setSwallowTouches(false) lets
  // touches through.

  // The shade's colour and opacity.
  void setColor(engine::Color3B c) override;
  void setOpacity(std::uint8_t o) override;
  engine::LayerColor& shade() { return *_shade; }

 protected:
  VXDialog() = default;
  void init(std::uint8_t opacity);

 private:
  std::shared_ptr<engine::LayerColor> _shade;
};
