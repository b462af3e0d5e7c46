// A node sent in a straight line to a point fixed at launch, handed to the unit layer first; on
// arrival it is removed and `arrive` runs with the caster (skipped when the caster is gone). The
// node keeps the rotation and mirroring it was given.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "src/battle/Animal.h"

namespace animals {

struct StraightFlight {
  std::shared_ptr<engine::Node> node;
  engine::Vec2 from, to;
  double seconds = 0;
  std::optional<int> zorder;  // none: the node's own
  std::function<void(Animal& caster)> arrive;
};

void flyStraight(Animal& caster, StraightFlight flight);

}  // namespace animals
