/*
 * Draws a node tree in one frame and writes it to a path built from the running binary's folder,
 * with the off-screen variant supplying its own renderer to the same routine.
 */
#include "tests/support/GalleryPng.h"

#include <cstdio>

namespace vxtest {

std::filesystem::path galleryFile(std::string_view name) {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // If the link to the binary can't be read, the gallery goes under the system's temporary folder.
  return (ec ? std::filesystem::temp_directory_path() : exe.parent_path()) / "gallery" / name;
}

std::filesystem::path saveGalleryPng(engine::SdlRenderer& renderer, engine::Node& root,
                                     std::string_view name) {
  renderer.beginFrame({0, 0, 0, 255});
  renderer.drawTree(root);
  renderer.endFrame();
  const auto file = galleryFile(name);
  std::error_code ec;
  // An error here doesn't throw; the result rests on savePng below.
  std::filesystem::create_directories(file.parent_path(), ec);
  if (!renderer.savePng(file)) return {};
  std::printf("gallery: %s\n", file.c_str());
  return file;
}

std::filesystem::path saveOffscreenPng(engine::Node& root, engine::Size size,
                                       std::string_view name) {
  auto renderer = engine::SdlRenderer::createOffscreen(size);
  if (!renderer) return {};
  return saveGalleryPng(*renderer, root, name);
}

}  // namespace vxtest
