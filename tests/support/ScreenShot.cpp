#include "tests/support/ScreenShot.h"

#include <cstdio>
#include <string>

#include "engine/core/Node.h"
#include "engine/render/SdlRenderer.h"
#include "src/init/GlobalValues.h"

namespace vxtest {

namespace {

std::filesystem::path galleryDir() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return (ec ? std::filesystem::temp_directory_path() : exe.parent_path()) / "gallery";
}

}  // namespace

std::optional<engine::Color4B> ScreenShot::pixel(float x, float y) const {
  auto* sdl = static_cast<engine::SdlRenderer*>(renderer.get());
  if (!sdl) return std::nullopt;
  return sdl->pixelAt(x, y);
}

std::optional<ScreenShot> saveScreenShot(engine::Node& root, std::string_view name) {
  std::shared_ptr<engine::SdlRenderer> renderer = engine::SdlRenderer::createOffscreen(kDesignSize);
  if (!renderer) return std::nullopt;
  renderer->beginFrame({0, 0, 0, 255});
  renderer->drawTree(root);
  renderer->endFrame();
  ScreenShot shot{galleryDir() / (std::string(name) + ".png"), renderer};
  std::filesystem::create_directories(shot.file.parent_path());
  if (!renderer->savePng(shot.file)) return std::nullopt;
  std::printf("screen shot: %s\n", shot.file.c_str());
  return shot;
}

}  // namespace vxtest
