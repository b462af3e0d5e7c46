// The combat script of hero 32, an archer: every attack shoots arrows that hurt as they land;
// skill 2 numbers its volleys 1 to 6 over a wave, each volley dealing its own share of the
// skill's hits. The class is private to its module.
#pragma once

#include <memory>

#include "src/battle/Animal.h"

namespace animals::Horse {

// A new unit of the script.
std::shared_ptr<Animal> create(const UnitParams& params);

}  // namespace animals::Horse
