// The combat script of hero 22. Its super takes it out of reach (untargetable, unhurtable)
// while a copy of its own body surfaces under the first target, then hits all its targets and
// hurls the first one (never the world boss nor a unit that must not be moved) to 50 points
// from the window edge it faces with a hop. Skill 1 bursts an effect under every target; skill
// 2 throws a clod at the first target. The class is private to its module.
#pragma once

#include <memory>

#include "src/battle/Animal.h"

namespace animals::Pangolin {

// A new unit of the script.
std::shared_ptr<Animal> create(const UnitParams& params);

// How far from the window's edge a hurled unit lands, and how high it hops on the way.
inline constexpr float kHurlEdge = 50;
inline constexpr float kHurlHop = 150;
// How long the surfacing copy stays; the hero is back in reach when it goes.
inline constexpr double kCopySeconds = 1.6666;

}  // namespace animals::Pangolin
