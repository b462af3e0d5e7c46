// WorldBossUnOpen: the overlay of the world boss page while the fight is not open: the boss's
// state image, the time until the next phase as the page hands it (empty once it ran out), the
// best three of the last damage ranking and a back button that leaves the page.
#pragma once

#include <functional>
#include <memory>

#include "engine/platform/JsonValue.h"
#include "src/gui/vx/VXDialog.h"

namespace engine {
class Label;
}

class WorldBossUnOpen : public VXDialog {
 public:
  static constexpr std::size_t kShownRanks = 3;

  struct Params {
    engine::json::Value deadState;
    engine::json::Value hurtList;
    std::function<void()> backCall;
  };
  static std::shared_ptr<WorldBossUnOpen> createForLayerManager(Params params);

  // The phase time as text; the number 0 (the clock ran out) empties it.
  void updateTimeShow(const engine::json::Value& time);
  engine::Label* timeLabel() const { return _time.get(); }

 private:
  WorldBossUnOpen() = default;
  Params _params;
  std::shared_ptr<engine::Label> _time;
};
