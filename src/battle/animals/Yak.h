// The combat script of hero 13: its super shows a big form (the attachment "funiu_da" and a
// particle on the slot "gua") for the super's first buff's duration, skill 2 knocks every target
// back 80 points, kept 100 points inside the screen, and most of its hits shake the screen. The
// class is private to its module.
#pragma once

#include <memory>

#include "src/battle/Animal.h"

namespace animals::Yak {

// A new unit of the script.
std::shared_ptr<Animal> create(const UnitParams& params);

}  // namespace animals::Yak
