/*
 * Draws a node tree with an off-screen renderer at kDesignSize, either to save a picture or to
 * count the sampled points one node changes. saveScreenShot passes its renderer on inside the
 * result, so pixel can read the frame afterwards, while pixelsChangedBy drops its own on return.
 */
#include "tests/support/ScreenShot.h"

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/render/SdlRenderer.h"
#include "src/init/GlobalValues.h"
#include "tests/support/GalleryPng.h"

namespace vxtest {

std::optional<engine::Color4B> ScreenShot::pixel(float x, float y) const {
  // The field is a shared_ptr<void>, so this cast holds only while an SdlRenderer is what gets
  // stored there, as saveScreenShot does.
  auto* sdl = static_cast<engine::SdlRenderer*>(renderer.get());
  if (!sdl) return std::nullopt;
  return sdl->pixelAt(x, y);
}

std::optional<ScreenShot> saveScreenShot(engine::Node& root, std::string_view name) {
  std::shared_ptr<engine::SdlRenderer> renderer = engine::SdlRenderer::createOffscreen(kDesignSize);
  if (!renderer) return std::nullopt;
  auto file = saveGalleryPng(*renderer, root, std::string(name) + ".png");
  if (file.empty()) return std::nullopt;
  return ScreenShot{file, renderer};
}

std::optional<std::size_t> pixelsChangedBy(engine::Node& root, engine::Node& over,
                                           const engine::Rect& area) {
  auto renderer = engine::SdlRenderer::createOffscreen(kDesignSize);
  if (!renderer) return std::nullopt;
  auto draw = [&](bool shown) {
    over.setVisible(shown);
    renderer->beginFrame({0, 0, 0, 255});
    renderer->drawTree(root);
    renderer->endFrame();
    std::vector<engine::Color4B> points;
    // Samples start one unit inside the edge: an area from x 0 to 10 is read at 1, 3, 5, 7 and 9.
    for (float y = area.minY() + 1; y < area.maxY(); y += 2) {
      for (float x = area.minX() + 1; x < area.maxX(); x += 2) points.push_back(renderer->pixelAt(x, y));
    }
    return points;
  };
  // Read before the two draws, because each of them overwrites the visibility.
  const bool was = over.isVisible();
  const auto with = draw(true), without = draw(false);
  over.setVisible(was);
  std::size_t changed = 0;
  for (std::size_t i = 0; i < with.size(); ++i) changed += with[i] == without[i] ? 0 : 1;
  return changed;
}

}  // namespace vxtest
