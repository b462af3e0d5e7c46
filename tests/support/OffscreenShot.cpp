/*
 * Renders a node tree once with a temporary off-screen renderer and saves the frame, giving an
 * empty path if the renderer or the save fails.
 */
#include "tests/support/OffscreenShot.h"

#include <cstdio>
#include <string>

#include "engine/render/SdlRenderer.h"

namespace vxtest {

std::filesystem::path saveOffscreenPng(engine::Node& root, engine::Size size,
                                       std::string_view fileName) {
  auto renderer = engine::SdlRenderer::createOffscreen(size);
  if (!renderer) return {};
  renderer->beginFrame({0, 0, 0, 255});
  renderer->drawTree(root);
  renderer->endFrame();
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // The temporary folder stands in when the binary's own path can't be read.
  const auto dir = (ec ? std::filesystem::temp_directory_path() : exe.parent_path()) / "gallery";
  std::filesystem::create_directories(dir, ec);
  const auto file = dir / std::string(fileName);
  if (!renderer->savePng(file)) return {};
  std::printf("picture: %s\n", file.c_str());
  return file;
}

}  // namespace vxtest
