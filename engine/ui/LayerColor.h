// LayerColor: a rectangle of one colour at any opacity, the whole screen by default or of a
// given size (backdrops, shades, touch blockers that show nothing at opacity 0).
#pragma once

#include <memory>

#include "engine/core/Node.h"
#include "engine/render/Drawable.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class LayerColor : public Node, public Drawable {
 public:
  // The screen's design size.
  static std::shared_ptr<LayerColor> create(Color4B colour = {0, 0, 0, 0});
  static std::shared_ptr<LayerColor> create(Color4B colour, float width, float height);

  void draw(Renderer& renderer, const DrawState& state) override;

 private:
  LayerColor() = default;
};

}  // namespace engine
