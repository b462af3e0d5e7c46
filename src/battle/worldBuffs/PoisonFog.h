// PoisonFog: the poison fog hangs over the field and, every strike interval, takes HP from
// every living unit of the player team.
#pragma once

#include "src/battle/worldBuffs/WorldBuff.h"

class PoisonFog : public WorldBuff {
 public:
  static std::shared_ptr<PoisonFog> create();

 protected:
  PoisonFog() = default;
  void doStart() override;
  void doOver() override;
};
