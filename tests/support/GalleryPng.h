// Off-screen pictures for a person to look at: draws a tree with a renderer and saves it as a
// PNG in the gallery folder beside the test binary.
#pragma once

#include <filesystem>
#include <string_view>

#include "engine/core/Node.h"
#include "engine/render/SdlRenderer.h"

namespace vxtest {

// The gallery path of a file name ("uikit_gallery.png").
std::filesystem::path galleryFile(std::string_view name);

// Draws `root` in one frame and saves it under `name`; the saved path, or an empty path when
// the file could not be written. The renderer keeps the frame for pixel checks.
std::filesystem::path saveGalleryPng(engine::SdlRenderer& renderer, engine::Node& root,
                                     std::string_view name);

// The same with a renderer of its own, on a frame of `size`.
std::filesystem::path saveOffscreenPng(engine::Node& root, engine::Size size,
                                       std::string_view name);

}  // namespace vxtest
