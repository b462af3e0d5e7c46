// The combat script of hero 24: a hit of its super grows it 1.5 times, with nine extra
// attachments and a looping effect at its middle, for the super's first buff's duration; skill 1
// sends a wave (its own moving slot "yidong") that strikes each target once as it passes through
// the target's box and pushes it 30 points; two events of its own fling the first target to the
// screen's edge and dash the unit up to the first target. A stun, a hit reaction or its death
// stops the dash; its death ends the growth. The class is private to its module.
#pragma once

#include <memory>

#include "src/battle/Animal.h"

namespace animals::Shark {

// A new unit of the script.
std::shared_ptr<Animal> create(const UnitParams& params);

}  // namespace animals::Shark
