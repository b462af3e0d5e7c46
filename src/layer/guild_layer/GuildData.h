// GuildData: the guild helpers the other screens share: the guild screen opened from the main
// city's menu, and the title plate that guild and line-up pop-ups put under a name.
#pragma once

#include <memory>

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"

struct GuildLayerParams {
  engine::Node* parNode = nullptr;  // the screen the guild page opens over
};

class GuildData {
 public:
  static constexpr const char* kLayerName = "GuildLayer";
  static constexpr const char* kTitlePlate = "res/common/title_name_bg.png";

  // Opens the guild page through the screen stack: the player's guild name (or that there is
  // none) and a notice that the guild's features are still to come.
  static std::shared_ptr<engine::Node> createGuildLayer(const GuildLayerParams& params = {});
  // A nine-slice title plate of that size.
  static std::shared_ptr<engine::Node> createTitleNameBg(engine::Size size);
};
