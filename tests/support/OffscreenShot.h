// Off-screen pictures for a person to look at: renders a node tree to a PNG in the "gallery"
// folder beside the test binary.
#pragma once

#include <filesystem>
#include <string_view>

#include "engine/core/Geometry.h"

namespace engine {
class Node;
}

namespace vxtest {

// Draws `root` on a black frame of `size` and saves it as gallery/<fileName>; the path written,
// or an empty path when nothing could be rendered or saved.
std::filesystem::path saveOffscreenPng(engine::Node& root, engine::Size size,
                                       std::string_view fileName);

}  // namespace vxtest
