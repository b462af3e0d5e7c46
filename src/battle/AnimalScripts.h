// The combat scripts of the battle: module path (as vx::battle::getAnimalPathByHeroId names it)
// to the function that builds a unit of that script from its UnitParams. One explicit list; a
// path not on it has no script, and the factory refuses such a unit.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>

#include "src/battle/Animal.h"

namespace AnimalScripts {

using Constructor = std::function<std::shared_ptr<Animal>(const UnitParams&)>;

// The constructor of a module path; null when the path is not on the list.
const Constructor* find(std::string_view modulePath);
// How many modules the list holds.
std::size_t count();

}  // namespace AnimalScripts
