// VXArrow: a projectile image that, with self-rotation on, turns itself every frame to the
// direction it moved in since the previous frame (after the frame's moves), so that it keeps
// pointing along a curved path. Everything else (scale, position, move, removal) is the caller's.
#pragma once

#include <memory>
#include <string>

#include "engine/ui/Sprite.h"

class VXArrow : public engine::Sprite {
 public:
  struct Params {
    std::string fileName;     // the image, with its extension
    bool autoRotate = false;  // turn along the last step
  };
  // A new projectile of the image, unrotated, at the origin, in no layer. A missing image gives
  // an empty projectile that still flies and turns.
  static std::shared_ptr<VXArrow> createWithParams(const Params& params);

  void update(float dt) override;

 private:
  VXArrow() = default;

  // The last two positions recorded, the older first.
  engine::Vec2 _posRecord[2];
  int _recorded = 0;
};
