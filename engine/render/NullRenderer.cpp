/*
 * Copies the mesh, text and clip requests of a frame into lists that beginFrame empties, so they
 * stay readable after endFrame until the next frame begins.
 */
#include "engine/render/NullRenderer.h"

namespace engine {

void NullRenderer::beginFrame(Color4B) {
  meshes.clear();
  texts.clear();
  clips.clear();
  clipDepth = 0;
}

void NullRenderer::drawTriangles(const TexturePtr& texture, std::span<const Vertex> vertices,
                                 std::span<const int>, const DrawState& state) {
  meshes.push_back({texture, {vertices.begin(), vertices.end()}, state.blend, state.shade});
}

void NullRenderer::drawText(std::string_view text, const FontSpec& font, Color4B colour,
                            Vec2 topLeft, const DrawState& state) {
  // The corner is stored in world space; the font size stays as given.
  texts.push_back({std::string(text), font, colour, state.world.apply(topLeft)});
}

void NullRenderer::pushClip(const Rect& world) {
  clips.push_back(world);
  ++clipDepth;
}

void NullRenderer::popClip() {
  --clipDepth;
}

}  // namespace engine
