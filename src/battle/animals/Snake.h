// The combat script of hero 39: an umbrella thrown at the target, a rain whose own frame events
// hurt the target area, a summoning that sends three small snakes at the first target, a plain
// hurt for skill 3, a super that shakes, hurts and petrifies, and a second rain that hurts
// through four loops and shows three more. The class is private to its module.
#pragma once

#include <memory>

#include "src/battle/Animal.h"

namespace animals::Snake {

// A new unit of the script.
std::shared_ptr<Animal> create(const UnitParams& params);

}  // namespace animals::Snake
