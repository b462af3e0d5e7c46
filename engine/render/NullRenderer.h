// NullRenderer: a renderer that draws nothing and records what it was asked to draw, so that
// tests can check what a frame would show without a display or an image.
#pragma once

#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class NullRenderer : public Renderer {
 public:
  struct TextCall {
    std::string text;
    FontSpec font;
    Color4B colour;
    Vec2 worldTopLeft;
  };
  struct MeshCall {
    TexturePtr texture;
    std::vector<Vertex> vertices;
    BlendMode blend = BlendMode::NORMAL;
    Shade shade = Shade::NORMAL;
  };

  void beginFrame(Color4B clear) override;
  void endFrame() override { ++frames; }
  void drawTriangles(const TexturePtr& texture, std::span<const Vertex> vertices,
                     std::span<const int> indices, const DrawState& state) override;
  void drawText(std::string_view text, const FontSpec& font, Color4B colour, Vec2 topLeft,
                const DrawState& state) override;
  void pushClip(const Rect& world) override;
  void popClip() override;

  int frames = 0;
  std::vector<MeshCall> meshes;
  std::vector<TextCall> texts;
  std::vector<Rect> clips;  // every clip pushed, as intersected
  int clipDepth = 0;
};

}  // namespace engine
