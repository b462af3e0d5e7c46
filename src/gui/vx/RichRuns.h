// Runs of styled text and inline images, the shared ground of the two rich-text markups, and
// their layout as the engine's rich text. A "\n" in a run's text starts a new line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/render/RenderTypes.h"

// One segment of a parsed rich text: a text run (`word`) or an image run (`img`), with its style.
struct RichRun {
  std::string word;
  std::string img;
  std::optional<float> fontSize;  // absent: the label's own size
  engine::Color3B color{255, 255, 255};
  std::uint8_t opacity = 255;
  std::string font;  // TrueType file; empty = the system font
  bool bold = false;
  bool italic = false;
  bool underline = false;
  float offsetY = 0;   // images: negative moves down
  float w = 0, h = 0;  // images: forced size when above 0

  bool isImage() const { return !img.empty(); }
};

struct RichShadow {
  engine::Size offset;
  engine::Color4B colour;
  int blur = 0;
};

class RichRuns {
 public:
  // Replaces the holder's children by a rich text of the runs and takes its content size.
  static engine::Size layout(engine::Node& holder, const std::vector<RichRun>& runs,
                             float defaultFontSize, const std::optional<RichShadow>& shadow);
  // The texts of the runs joined, images left out.
  static std::string textOf(const std::vector<RichRun>& runs);
};
