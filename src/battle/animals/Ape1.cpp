/*
 * Builds hero 50 by calling the saint factory in Ape.
 */
#include "src/battle/animals/Ape1.h"

#include "src/battle/animals/Ape.h"

namespace animals::Ape1 {

std::shared_ptr<Animal> create(const UnitParams& params) {
  return Ape::createSaint(params);
}

}  // namespace animals::Ape1
