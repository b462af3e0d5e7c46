// Thorn: the thorns grow from the ground and, every strike interval, take HP from every
// living unit of both sides.
#pragma once

#include "src/battle/worldBuffs/WorldBuff.h"

class Thorn : public WorldBuff {
 public:
  static std::shared_ptr<Thorn> create();

 protected:
  Thorn() = default;
  void doStart() override;
  void doOver() override;
};
