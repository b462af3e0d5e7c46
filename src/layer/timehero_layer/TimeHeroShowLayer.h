// TimeHeroShowLayer: the skill preview of a limited-time hero: its figure standing in "idle",
// "展示技能" plays its three attacks one after another and goes back to "idle", "退出" closes.
// Taps on the backdrop do nothing.
#pragma once

#include <memory>

#include "src/gui/VXPopLayer.h"

namespace engine {
class SkeletonAnimation;
}

class TimeHeroShowLayer : public VXPopLayer {
 public:
  static constexpr const char* kModulePath = "src/layer/timehero_layer/TimeHeroShowLayer";
  static constexpr const char* kName = "TimeHeroShowLayer";

  // Shown at once; null (nothing built) without a hero id.
  static std::shared_ptr<TimeHeroShowLayer> create(long long heroId);

  // What "展示技能" does: atk0, atk1, atk2 once each, then idle looping.
  void showSkills();
  engine::SkeletonAnimation* figure() const { return _figure.get(); }

  TimeHeroShowLayer() = default;

 private:
  void build(long long heroId);

  std::shared_ptr<engine::SkeletonAnimation> _figure;
};
