// ProgressTimer: shows part of a sprite's image by a percentage: a bar that grows from its
// midpoint along the change rate (a horizontal bar filling from the left by default), or a
// radial sweep clockwise from twelve o'clock around the midpoint.
#pragma once

#include <memory>

#include "engine/core/Node.h"
#include "engine/render/Drawable.h"
#include "engine/ui/Sprite.h"

namespace engine {

class ProgressTimer : public Node, public Drawable {
 public:
  enum class Type { RADIAL, BAR };

  // A bar filling from the left at 0 %; a null sprite shows nothing.
  static std::shared_ptr<ProgressTimer> create(std::shared_ptr<Sprite> sprite);

  void setType(Type t) { _type = t; }
  Type getType() const { return _type; }
  // Clamped to 0..100; NaN is ignored.
  void setPercentage(float percent);
  float getPercentage() const { return _percent; }
  // Where the bar grows from (0..1 of the image; (0, y) = from the left) or the radial centre.
  void setMidpoint(Vec2 m);
  Vec2 getMidpoint() const { return _midpoint; }
  // Which axes the bar grows along: (1, 0) horizontal, (0, 1) vertical.
  void setBarChangeRate(Vec2 r);
  Vec2 getBarChangeRate() const { return _rate; }
  // Radial only: sweep counter-clockwise.
  void setReverseDirection(bool on) { _reverse = on; }
  bool isReverseDirection() const { return _reverse; }

  const std::shared_ptr<Sprite>& getSprite() const { return _sprite; }
  void setSprite(std::shared_ptr<Sprite> sprite);

  // The part of the image shown by a bar, in 0..1 of the image (y up).
  Rect barRegion() const;

  void draw(Renderer& renderer, const DrawState& state) override;

 private:
  ProgressTimer() = default;
  void drawRadial(Renderer& renderer, const DrawState& state);

  std::shared_ptr<Sprite> _sprite;
  Type _type = Type::BAR;
  float _percent = 0;
  Vec2 _midpoint{0, 0.5f};
  Vec2 _rate{1, 0};
  bool _reverse = false;
};

}  // namespace engine
