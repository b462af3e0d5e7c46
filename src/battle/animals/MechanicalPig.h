// The combat script of hero 17: the super drops a shell at every target's feet, each striking
// only a target still within its reach; the normal attack lobs a grenade that bursts on the first
// target and hits every target of the attack; skill 1 sends a gear across the field that strikes
// each target once as it passes and pushes it on; skill 2 fires one arrow at every target.
#pragma once

#include <memory>

#include "src/battle/Animal.h"

namespace animals::MechanicalPig {

std::shared_ptr<Animal> create(const UnitParams& params);

// The grenade's path from `from` to the aimed point `to`: two control points and the end, raised
// higher for a throw of 300 points or more.
struct GrenadePath {
  engine::Vec2 control1, control2, end;
};
GrenadePath grenadePath(engine::Vec2 from, engine::Vec2 to);

// The reach of a shell about the point it fell on.
inline constexpr float kShellReach = 100;

}  // namespace animals::MechanicalPig
