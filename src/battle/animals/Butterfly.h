// The combat script of hero 27: one self-turning dart per target of the normal attack, each
// hurting its own target as it lands; a wave at the start of skill 1 that strikes each of its
// targets once as it passes; skill-2 marks and a later hurt; the super hurts at its first event.
// The class is private to its module.
#pragma once

#include <memory>

#include "src/battle/Animal.h"

namespace animals::Butterfly {

// A new unit of the script.
std::shared_ptr<Animal> create(const UnitParams& params);

}  // namespace animals::Butterfly
