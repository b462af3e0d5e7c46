/*
 * Keeps its colour and opacity in the node's own properties, not in fields, so a later setColor or
 * setOpacity changes the rectangle directly.
 */
#include "engine/ui/LayerColor.h"

#include "engine/render/Renderer.h"
#include "engine/render/View.h"

namespace engine {

std::shared_ptr<LayerColor> LayerColor::create(Color4B colour) {
  Size s = View::getInstance().getDesignSize();
  return create(colour, s.width, s.height);
}

std::shared_ptr<LayerColor> LayerColor::create(Color4B colour, float width, float height) {
  auto l = std::shared_ptr<LayerColor>(new LayerColor());
  l->setColor({colour.r, colour.g, colour.b});
  l->setOpacity(colour.a);
  l->setContentSize({width, height});
  return l;
}

void LayerColor::draw(Renderer& renderer, const DrawState& state) {
  if (state.opacity == 0) return;
  // White leaves the tint to the draw state, which carries the node's colour and opacity.
  renderer.drawSolidRect({{0, 0}, getContentSize()}, {255, 255, 255, 255}, state);
}

}  // namespace engine
