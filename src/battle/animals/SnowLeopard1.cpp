#include "src/battle/animals/SnowLeopard1.h"

#include "src/battle/animals/SnowLeopard.h"

namespace animals::SnowLeopard1 {

// The portrait follows the hero id, so the saint copy is the same script.
std::shared_ptr<Animal> create(const UnitParams& params) {
  return SnowLeopard::create(params);
}

}  // namespace animals::SnowLeopard1
