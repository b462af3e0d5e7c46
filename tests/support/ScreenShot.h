// Screen shots for a person to look at: draws a node tree off-screen at the design size and
// saves it as a PNG in the gallery folder beside the test binary.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/core/Geometry.h"
#include "engine/render/RenderTypes.h"

namespace engine {
class Node;
}

namespace vxtest {

struct ScreenShot {
  std::filesystem::path file;
  // Colour of a few points, read from the drawn frame (x, y from the bottom left).
  std::optional<engine::Color4B> pixel(float x, float y) const;

  std::shared_ptr<void> renderer;  // keeps the frame for pixel reads
};

// Nothing when no off-screen renderer could be made or the file could not be written.
std::optional<ScreenShot> saveScreenShot(engine::Node& root, std::string_view name);

// How many points of `area` (world space, sampled every 2 points) look different when `over` is
// drawn than when it is hidden: 0 when `over` covers nothing of the area. Nothing without an
// off-screen renderer. `over` keeps the visibility it had.
std::optional<std::size_t> pixelsChangedBy(engine::Node& root, engine::Node& over,
                                           const engine::Rect& area);

}  // namespace vxtest
