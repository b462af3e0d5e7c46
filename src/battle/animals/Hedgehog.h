// The combat script of hero 44: immune to knock-backs from its creation; its super strikes at the
// super's first frame event and then holds the looping pose "atk0_1" for the super's first
// buff's duration; skill 1 throws an apple at the first target. The class is private to its
// module.
#pragma once

#include <memory>

#include "src/battle/Animal.h"

namespace animals::Hedgehog {

// A new unit of the script.
std::shared_ptr<Animal> create(const UnitParams& params);

}  // namespace animals::Hedgehog
