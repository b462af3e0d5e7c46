// SpineAnimal: a hero's skeleton figure outside battle ("res/spine/" + the three-digit id), on
// which screens play animations by name and which they place like any node; and createAnimal,
// the line-up screens' early build of a battle unit, which only loads its script and skeleton.
#pragma once

#include <memory>

#include "src/battle/Animal.h"
#include "src/battle/BattleSkeleton.h"

struct SpineAnimalParams {
  long long resourceId = 0;  // a hero id
};

class SpineAnimal {
 public:
  // Null for a negative id; a hero without a skeleton file gives an empty skeleton.
  static std::shared_ptr<BattleSkeleton> createWithParams(const SpineAnimalParams& params);
};

// A battle unit built by the factory, or null when it cannot be built.
std::shared_ptr<Animal> createAnimal(const UnitParams& params);
