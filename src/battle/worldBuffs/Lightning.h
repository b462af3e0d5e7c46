// Lightning: every strike interval one bolt takes HP from one living unit of the player team,
// picked by the world-buff generator.
#pragma once

#include "src/battle/worldBuffs/WorldBuff.h"

class Lightning : public WorldBuff {
 public:
  static std::shared_ptr<Lightning> create();

 protected:
  Lightning() = default;
  void doStart() override;
  void doOver() override;
};
