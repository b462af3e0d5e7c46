#include "src/battle/animals/Tiger1.h"

#include "src/battle/animals/Tiger.h"

namespace animals::Tiger1 {

// The portrait follows the hero id, so the saint copy is the same script.
std::shared_ptr<Animal> create(const UnitParams& params) {
  return Tiger::create(params);
}

}  // namespace animals::Tiger1
