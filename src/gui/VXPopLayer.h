// VXPopLayer: the base of pop-ups: a full-screen modal layer with a dark backdrop, a panel that
// pops in from a point, and a close that removes the pop-up (through the screen stack when it
// was opened there). Subclasses build their panel, set popNode, call addContent and show.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "src/gui/vx/VXDialog.h"
#include "src/manager/BackKey.h"

struct PopLayerOptions {
  bool isRemoveLayout = false;      // opened through the screen stack
  std::uint8_t opacityValue = 200;  // the backdrop's shade
};

class VXPopLayer : public engine::Node, public BackKeyTarget {
 public:
  static constexpr double kPopTime = 0.15;
  static constexpr double kPopRate = 3;

  static std::shared_ptr<VXPopLayer> create(PopLayerOptions options = PopLayerOptions{});

  // Adds the panel above the backdrop.
  void addContent(std::shared_ptr<engine::Node> node);
  // The standard panel: the dialog background stretched to `size`, centred, with the red close
  // button (named "popClose") at its top-right corner that hides the pop-up; added as content.
  engine::Node& addClosablePanel(engine::Size size);
  // Shows the pop-up; animated (the default) the panel scales up from beginPos or the centre.
  void show(bool animated = true);
  // Closes it.
  void hide();
  // The back key closes it as its close button does.
  bool onBackKey() override {
    hide();
    return true;
  }
  // The full-screen layer under the content; setClickable(true) lets a tap outside the panel
  // close the pop-up (off by default).
  VXDialog* getContainerLayer() const { return _layer.get(); }

  // How pop-ups opened through the screen stack leave it; until the stack sets one they are
  // removed from their parent.
  static void setRemoveLayoutHandler(std::function<void(engine::Node&)> handler);

  std::shared_ptr<engine::Node> popNode;
  std::optional<engine::Vec2> beginPos;

 protected:
  VXPopLayer() = default;
  void init(PopLayerOptions options);

 private:
  PopLayerOptions _options;
  std::shared_ptr<VXDialog> _layer;
};
