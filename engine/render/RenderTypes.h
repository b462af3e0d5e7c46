// The plain values the renderer draws with: colours with alpha, blend modes, the look a shader
// program is approximated by, a vertex, and the state a node is drawn in.
#pragma once

#include <cstdint>

#include "engine/core/Geometry.h"

namespace engine {

struct Color4B {
  std::uint8_t r = 255;
  std::uint8_t g = 255;
  std::uint8_t b = 255;
  std::uint8_t a = 255;
  bool operator==(const Color4B&) const = default;
};

enum class BlendMode { NORMAL, ADDITIVE };

// How a node's program is drawn: as is, in grey, or with an outline of a colour.
enum class Shade { NORMAL, GREY, OUTLINE };

// A corner of a triangle in world design space (y up); u, v in 0..1 of the texture.
struct Vertex {
  Vec2 pos;
  float u = 0;
  float v = 0;
  Color4B color;
};

struct DrawState {
  AffineTransform world;  // node space to world design space
  std::uint8_t opacity = 255;
  Color3B color;
  Shade shade = Shade::NORMAL;
  Color4B outline{255, 213, 0, 255};
  BlendMode blend = BlendMode::NORMAL;

  // The node's colour and opacity applied to a colour of its own.
  Color4B modulate(Color4B c) const {
    auto mul = [](int a, int b) { return static_cast<std::uint8_t>((a * b + 127) / 255); };
    return {mul(c.r, color.r), mul(c.g, color.g), mul(c.b, color.b), mul(c.a, opacity)};
  }
};

}  // namespace engine
