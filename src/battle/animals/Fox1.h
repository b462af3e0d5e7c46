// The combat script of hero 49: hero 12's script, with its own portrait.
#pragma once

#include <memory>

#include "src/battle/Animal.h"

namespace animals::Fox1 {

std::shared_ptr<Animal> create(const UnitParams& params);

}  // namespace animals::Fox1
