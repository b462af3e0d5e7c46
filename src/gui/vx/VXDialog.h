// VXDialog: a full-screen layer in black at a chosen opacity that takes every touch (opacity 0
// gives an invisible touch blocker). The base of pages, pop-up backdrops and modal screens.
// A dialog screen also answers the back key, as modal as it is to touches.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Node.h"
#include "engine/ui/LayerColor.h"
#include "src/gui/vx/VXTouchable.h"
#include "src/manager/BackKey.h"

class VXDialog : public engine::Node, public VXTouchable, public BackKeyTarget {
 public:
  static std::shared_ptr<VXDialog> create(std::uint8_t opacity = 0);

  // Touches: setTouchEndedCallback for a tap anywhere on it; setSwallowTouches(false) lets
  // touches through.

  // The shade's colour and opacity.
  void setColor(engine::Color3B c) override;
  void setOpacity(std::uint8_t o) override;
  engine::LayerColor& shade() { return *_shade; }

  // The back key, offered topmost first (BackKey.h). With a back handler the dialog takes the
  // key and runs it (what its close does). Without one, a dialog screen (a class derived from
  // VXDialog) that blocks touches takes the key and keeps it from what lies under it; a plain
  // dialog from create() (a backdrop or a blocker inside a screen) lets it pass to its screen,
  // unless it lies straight on the scene or the overlay, where it is modal to the key too.
  void setBackKeyHandler(std::function<void()> handler) { _backKey = std::move(handler); }
  // The back key does what a tap on the dialog does (a dialog that closes on a tap), and stops
  // at it while no tap callback is set yet.
  void setBackKeyAsTap();
  bool onBackKey() override;

 protected:
  VXDialog() = default;
  void init(std::uint8_t opacity);

 private:
  std::shared_ptr<engine::LayerColor> _shade;
  std::function<void()> _backKey;
  bool _plain = false;  // made by create()
};
