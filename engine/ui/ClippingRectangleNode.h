// ClippingRectangleNode: a node whose children are drawn only inside a rectangle of its own
// space (reels and windows clip their content so). By default the rectangle is its content.
#pragma once

#include <memory>
#include <optional>

#include "engine/core/Node.h"
#include "engine/render/Drawable.h"

namespace engine {

class ClippingRectangleNode : public Node, public Drawable {
 public:
  static std::shared_ptr<ClippingRectangleNode> create();
  static std::shared_ptr<ClippingRectangleNode> create(Rect region);

  // The rectangle in the node's own space; it also becomes the content size's extent.
  void setClippingRegion(Rect region);
  Rect getClippingRegion() const;
  void setClippingEnabled(bool on) { _enabled = on; }
  bool isClippingEnabled() const { return _enabled; }
  // True when a world point lies inside the visible region (a hit test for clipped children).
  bool isInsideClip(Vec2 world) const;

  void draw(Renderer&, const DrawState&) override {}
  std::optional<Rect> childClipRect() const override;

 protected:
  ClippingRectangleNode() = default;

 private:
  std::optional<Rect> _region;
  bool _enabled = true;
};

}  // namespace engine
