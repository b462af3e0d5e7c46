// LayerGradient: a rectangle whose colour runs vertically from one colour at its bottom edge to
// another at its top edge, each with its own opacity (edge shades over the screen). The node's
// colour and opacity apply over both, as for LayerColor.
#pragma once

#include <memory>

#include "engine/core/Node.h"
#include "engine/render/Drawable.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class LayerGradient : public Node, public Drawable {
 public:
  static std::shared_ptr<LayerGradient> create(Color4B bottom, Color4B top, float width,
                                               float height);

  Color4B getBottomColor() const { return _bottom; }
  Color4B getTopColor() const { return _top; }
  void draw(Renderer& renderer, const DrawState& state) override;

 private:
  LayerGradient() = default;
  Color4B _bottom, _top;
};

}  // namespace engine
