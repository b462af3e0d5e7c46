// WorldBossHatredPop: the pop-up of a finished world boss: who dealt the final blow (the end
// record the socket left in the player state: name, camp, rank) and a button that closes it.
#pragma once

#include <memory>

#include "src/gui/vx/VXDialog.h"

class WorldBossHatredPop : public VXDialog {
 public:
  static constexpr const char* kModulePath = "src/layer/worldboss_layer/WorldBossHatredPop";
  static constexpr const char* kName = "worldBossHatredPop";

  static std::shared_ptr<WorldBossHatredPop> create();
  // Fills the panel from gameUser's `_worldBossOver_data` and grows it in.
  void show();

 private:
  WorldBossHatredPop() = default;
};
