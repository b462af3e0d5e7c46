/*
 * Builds skeleton nodes by two ways that meet in createWithSkeletonData: create first fetches the
 * data from the skeleton cache by stem and scale, while the other takes data the caller already
 * holds. Either way the node is scheduled for updates and posed before it is handed out. The
 * circle test at the end stands apart from the class.
 */
#include "src/battle/BattleSkeleton.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/skeleton/SkeletonCache.h"

std::shared_ptr<BattleSkeleton> BattleSkeleton::create(std::string_view stem, float scale) {
  return createWithSkeletonData(load(stem, scale));
}

std::shared_ptr<BattleSkeleton> BattleSkeleton::createWithSkeletonData(
    std::shared_ptr<const engine::SkeletonData> data) {
  std::shared_ptr<BattleSkeleton> node(new BattleSkeleton(std::move(data)));
  node->scheduleUpdate();
  node->initSkeleton();
  return node;
}

BattleSkeleton::BattleSkeleton(std::shared_ptr<const engine::SkeletonData> data)
    : engine::SkeletonAnimation(token(), std::move(data)) {}

std::shared_ptr<const engine::SkeletonData> BattleSkeleton::load(std::string_view stem,
                                                                 float scale) {
  return engine::SkeletonCache::getInstance().load(withSuffix(stem, ".json"),
                                                   withSuffix(stem, ".atlas"), scale);
}

std::string BattleSkeleton::withSuffix(std::string_view stem, std::string_view suffix) {
  std::string path;
  path.reserve(stem.size() + suffix.size());
  return path.append(stem).append(suffix);
}

void BattleSkeleton::initSkeleton() {
  setToSetupPose();
}

std::pair<bool, float> circleIntersectRect(engine::Vec2 centre, float radius,
                                           const engine::Rect& rect) {
  // Clamping the centre to the box gives the nearest point. From (0, 0) to a box whose nearest
  // corner is (3, 4) the distance is 5: radius 5 hits, radius 4 misses.
  float nx = std::clamp(centre.x, rect.minX(), rect.maxX());
  float ny = std::clamp(centre.y, rect.minY(), rect.maxY());
  float distance = std::hypot(centre.x - nx, centre.y - ny);
  return {distance <= radius, distance};
}
