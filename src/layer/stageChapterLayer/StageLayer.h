// StageLayer: the pop-up of a boss stage on the chapter map: the stage's name, description,
// stamina cost and possible drops, and the button that leads to the stage line-up, pushed as a
// module of its own with the battle type of the kind shown, the stage id and the stage's battle
// data.
#pragma once

#include <memory>

#include "src/gui/VXPopLayer.h"
#include "src/layer/stageChapterLayer/StagePopParams.h"

class StageLayer : public VXPopLayer {
 public:
  static constexpr const char* kName = "StageLayer";
  static constexpr const char* kLineupPath = "src/layer/selHeroLayer/SelectHeroNewLayer";

  // Opened through the screen stack.
  static std::shared_ptr<StageLayer> create(const StagePopParams& params);
  const StagePopParams& params() const { return _params; }

  // The battle data the stage line-up launches from, built from the stage row and the tables:
  // `tili` (the stamina left after the stage's cost, never below 0), `monsters` (one list per
  // wave of the row's `monsterID`, each monster its MonsterList row with `monsterid`, `heroid`,
  // `attackrange` and `curHp` = `hp`; an id without a row is left out), `effects` (the row's
  // `fieldbuff`, "0#0#0" when empty) and `itemReward` (the row's `items` as "id,1" texts).
  static engine::json::Value battleData(const engine::json::Value& row);

 protected:
  StageLayer() = default;

 private:
  void build();
  void openLineup();
  StagePopParams _params;
};
