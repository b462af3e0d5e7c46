// TestBattleLayer: the developer battle harness dialog: five hero boxes, five monster boxes and
// a stage box; the start button runs a PVE battle of 180 s in a pushed scene and prints its
// result record, then brings the dialog back with its boxes unchanged. battle_test pushes it.
#pragma once

#include <array>
#include <memory>

#include "app/battle_dev/HarnessParams.h"
#include "engine/ui/EditBox.h"
#include "src/gui/vx/VXDialog.h"

class TestBattleLayer : public VXDialog {
 public:
  static std::shared_ptr<TestBattleLayer> create();

  engine::EditBox& heroBox(int i) { return *_heroes[i]; }
  engine::EditBox& monsterBox(int i) { return *_monsters[i]; }
  engine::EditBox& stageBox() { return *_stage; }
  // What the start button does.
  void startBattle();

 private:
  TestBattleLayer() = default;
  void build();

  std::array<std::shared_ptr<engine::EditBox>, harness::kTeamBound> _heroes, _monsters;
  std::shared_ptr<engine::EditBox> _stage;
};

// Pushes a new scene holding the harness dialog.
void battle_test();
