/*
 * Draws a rectangle as two triangles whose lower corners carry one colour and upper corners
 * another, so interpolation between the corners makes the vertical blend. The two colours are
 * stored at creation and tinted by the draw state on each draw.
 */
#include "engine/ui/LayerGradient.h"

#include "engine/render/Renderer.h"

namespace engine {

std::shared_ptr<LayerGradient> LayerGradient::create(Color4B bottom, Color4B top, float width,
                                                     float height) {
  auto l = std::shared_ptr<LayerGradient>(new LayerGradient());
  l->_bottom = bottom;
  l->_top = top;
  l->setContentSize({width, height});
  return l;
}

void LayerGradient::draw(Renderer& renderer, const DrawState& state) {
  if (state.opacity == 0) return;
  const Size s = getContentSize();
  const Color4B bottom = state.modulate(_bottom), top = state.modulate(_top);
  // Corners bottom-left, bottom-right, top-right, top-left.
  const Vertex v[4] = {{state.world.apply({0, 0}), 0, 0, bottom},
                       {state.world.apply({s.width, 0}), 0, 0, bottom},
                       {state.world.apply({s.width, s.height}), 0, 0, top},
                       {state.world.apply({0, s.height}), 0, 0, top}};
  // Both triangles share the diagonal from bottom-left to top-right.
  static constexpr int kIdx[6] = {0, 1, 2, 0, 2, 3};
  renderer.drawTriangles(nullptr, v, kIdx, state);
}

}  // namespace engine
