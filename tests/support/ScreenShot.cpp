#include "tests/support/ScreenShot.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/render/SdlRenderer.h"
#include "src/init/GlobalValues.h"
#include "tests/support/GalleryPng.h"

namespace vxtest {

std::optional<engine::Color4B> ScreenShot::pixel(float x, float y) const {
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

}  // namespace vxtest
