// The battle's skeleton node: what every unit's and world buff's skeleton offers besides the
// runtime's playback (slot nodes, the animation playing now, whether an animation exists, the
// bounding box in its parent's space), and the circle-against-box test of reach and splash.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Geometry.h"
#include "engine/skeleton/SkeletonAnimation.h"

class BattleSkeleton : public engine::SkeletonAnimation {
 public:
  // The skeleton of `stem` + ".json" / ".atlas" at `scale`, ready for slot lookups.
  static std::shared_ptr<BattleSkeleton> create(std::string_view stem, float scale = 1);
  // A second skeleton over data already loaded.
  static std::shared_ptr<BattleSkeleton> createWithSkeletonData(
      std::shared_ptr<const engine::SkeletonData> data);

  // Puts the skeleton in its setup pose, so that slot lookups answer before the first update.
  void initSkeleton();
  // The animation playing now on the main track, also one started on the skeleton directly;
  // "" when none plays.
  const std::string& getNowAniName() const { return getCurrentAnimationName(0); }
  bool bIsExistAnimation(std::string_view name) const { return hasAnimation(name); }
  // The bounding rectangle in the parent's space (the unit layer): scale and mirroring included.
  engine::Rect getBox() const { return getBoundingBox(); }

 protected:
  explicit BattleSkeleton(std::shared_ptr<const engine::SkeletonData> data);
  static std::shared_ptr<const engine::SkeletonData> load(std::string_view stem, float scale);
  // The stem with a file suffix, made in one allocation.
  static std::string withSuffix(std::string_view stem, std::string_view suffix);
};

// Whether the circle and the rectangle share a point (touching counts), and the distance from
// the centre to the nearest point of the rectangle (0 inside), which orders near before far.
std::pair<bool, float> circleIntersectRect(engine::Vec2 centre, float radius,
                                           const engine::Rect& rect);
