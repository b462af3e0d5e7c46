// The combat script of heroes 12 and 49 (its saint copy, which differs only by its portrait):
// the super turns the hero to its first target and makes it vanish; when the super animation ends
// it reappears 150 points in front of the first living target it vanished with, strikes there
// with its follow-up animation and comes back into reach at a frame event of that strike. The
// normal attack and skill 1 strike at their frame events; skill 1 also sounds its first seven.
#pragma once

#include <memory>

#include "src/battle/Animal.h"

namespace animals::Fox {

std::shared_ptr<Animal> create(const UnitParams& params);

// Where the hero reappears beside a target whose box is `box`: 150 points before its near edge
// the way the hero faces, kept 20 points inside a window `width` wide.
float reappearX(BATTLE_DIRECTION facing, const engine::Rect& box, float width);

}  // namespace animals::Fox
