// The combat script of hero 34: a hook on a chain. Skill 1 throws the hook at the first target,
// drags it in front of the hero and throws it on with one certain hit; skill 2 strikes and marks;
// the super seizes the first target with a still chain, knocks it forward, hides it beside the
// hero, hurts it at each super hit (releasing it after the fifth) and ends with a lifting slam.
// While a target is held or a hook is out the hero refuses to start its super. Hero 50 (Ape1)
// is the same script with a lower portrait. The class is private to its module.
#pragma once

#include <memory>

#include "src/battle/Animal.h"

namespace animals::Ape {

// A new unit of the script.
std::shared_ptr<Animal> create(const UnitParams& params);
// A new unit of the saint copy (hero 50).
std::shared_ptr<Animal> createSaint(const UnitParams& params);

}  // namespace animals::Ape
