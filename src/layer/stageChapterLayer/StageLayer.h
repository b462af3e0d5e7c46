// StageLayer: the pop-up of a boss stage on the chapter map: the stage's name, description,
// stamina cost and possible drops, and the button that leads to the stage line-up (with the
// battle type of the kind shown and the stage row).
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

 protected:
  StageLayer() = default;

 private:
  void build();
  void openLineup();
  StagePopParams _params;
};
