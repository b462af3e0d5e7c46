// Drawable: what a node kind implements to be drawn by a Renderer. The renderer walks the scene
// graph, works out each node's world transform, colour and opacity, and asks every drawable node
// to draw itself; a node that clips its children names the rectangle they are clipped to.
#pragma once

#include <optional>

#include "engine/core/Geometry.h"
#include "engine/platform/ProgramState.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class Renderer;

class Drawable {
 public:
  virtual ~Drawable() = default;

  // Draws the node itself (not its children) in `state`.
  virtual void draw(Renderer& renderer, const DrawState& state) = 0;
  // The rectangle, in the node's space, outside which its children are not drawn.
  virtual std::optional<Rect> childClipRect() const { return std::nullopt; }

  BlendMode getBlendMode() const { return _blend; }
  void setBlendMode(BlendMode mode) { _blend = mode; }

  // The shader program put on the node; null = the default program.
  const ProgramStatePtr& getProgramState() const { return _program; }
  void setProgramState(ProgramStatePtr state) { _program = std::move(state); }

 private:
  BlendMode _blend = BlendMode::NORMAL;
  ProgramStatePtr _program;
};

}  // namespace engine
