#include "src/battle/animals/Tortoise1.h"

#include "src/battle/animals/Tortoise.h"

namespace animals::Tortoise1 {

// The portrait follows the hero id, so the saint copy is the same script.
std::shared_ptr<Animal> create(const UnitParams& params) {
  return Tortoise::create(params);
}

}  // namespace animals::Tortoise1
