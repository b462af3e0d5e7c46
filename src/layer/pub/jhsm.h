// jhsm: the evolution showcase, a modal pop-up on the catalogue's panel that shows eleven
// evolved heroes in a V across the screen, the lowest in front. Its create shows it; the
// caller adds it to its own screen.
#pragma once

#include <memory>
#include <vector>

#include "engine/skeleton/SkeletonAnimation.h"
#include "src/gui/VXPopLayer.h"

class jhsm : public VXPopLayer {
 public:
  static constexpr const char* kModulePath = "src/layer/pub/jhsm";
  static constexpr const char* kTitle = "进化展示";
  // Left to right; the sixth (47) stands at the point of the V.
  static constexpr int kHeroes[] = {52, 48, 49, 50, 51, 47, 53, 54, 55, 56, 57};
  static constexpr float kSkeletonScale = 0.7f;

  static std::shared_ptr<jhsm> create();

  // The figures, left to right.
  const std::vector<std::shared_ptr<engine::SkeletonAnimation>>& figures() const {
    return _figures;
  }

 private:
  jhsm() = default;
  void build();

  std::vector<std::shared_ptr<engine::SkeletonAnimation>> _figures;
};
