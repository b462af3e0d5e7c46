#include "src/battle/animals/Fox1.h"

#include "src/battle/animals/Fox.h"

namespace animals::Fox1 {

// The portrait is the hero's own id's, so the script is the same.
std::shared_ptr<Animal> create(const UnitParams& params) {
  return animals::Fox::create(params);
}

}  // namespace animals::Fox1
