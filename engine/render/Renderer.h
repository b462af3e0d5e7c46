// Renderer: walks the scene graph and draws it through a few primitives that backends
// implement (NullRenderer records them for tests, SdlRenderer draws them).
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "engine/core/Geometry.h"
#include "engine/platform/ProgramState.h"
#include "engine/platform/Texture.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/FontCache.h"

namespace engine {

class Node;
class SkeletonAnimation;

// Where a quad's image lies in its texture, in 0..1 with v down; `rotated` for a frame stored
// turned by 90 degrees clockwise.
struct TexRect {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  bool rotated = false;
  bool flippedX = false;
  bool flippedY = false;
};

// Renderer: walks the scene graph and draws it. It works out each node's world transform,
// displayed colour and opacity (cascades included) and the look of its program, clips where a
// node asks, and hands drawable nodes the primitives below. Backends implement the primitives:
// NullRenderer records them for tests, SdlRenderer draws them to a window or an image.
// Skeletons draw as their bounding box with the name of the animation they play.
class Renderer {
 public:
  virtual ~Renderer() = default;

  // One frame: the running scene, then the notification node above it.
  void renderFrame();
  // Draws a tree as if it were the screen (between beginFrame and endFrame of the caller).
  void drawTree(Node& root);

  virtual void beginFrame(Color4B clear) = 0;
  virtual void endFrame() = 0;

  // Triangles in world design space; `texture` null draws the vertex colours alone.
  virtual void drawTriangles(const TexturePtr& texture, std::span<const Vertex> vertices,
                             std::span<const int> indices, const DrawState& state) = 0;
  // One line of text whose top-left corner is `topLeft` in the node's space.
  virtual void drawText(std::string_view text, const FontSpec& font, Color4B colour, Vec2 topLeft,
                        const DrawState& state) = 0;
  // Clips what follows to a rectangle of world space (nested clips intersect).
  virtual void pushClip(const Rect& world) = 0;
  virtual void popClip() = 0;

  // A textured (or, without texture, solid) rectangle of node space.
  void drawQuad(const TexturePtr& texture, const Rect& local, const TexRect& tex, Color4B colour,
                const DrawState& state);
  void drawSolidRect(const Rect& local, Color4B colour, const DrawState& state);
  // The edges of a rectangle of node space, `width` wide, inside it.
  void drawFrame(const Rect& local, float width, Color4B colour, const DrawState& state);
  // A skeleton as its bounding box, captioned with its current animation.
  void drawSkeletonBox(const SkeletonAnimation& skeleton, const DrawState& state);

  // How a program is approximated.
  static Shade shadeOf(const ProgramState* program, Color4B* outline);

  std::size_t nodesVisited() const { return _visited; }

 private:
  void visit(Node& node, const AffineTransform& parentWorld, std::uint8_t inheritedOpacity,
             Color3B inheritedColor);
  std::size_t _visited = 0;
};

}  // namespace engine
