// VipLevelUpLayer: the pop-up shown over a page right after a VIP upgrade was applied to the
// player record: the VIP level now reached, read from gameUser. A tap on it, or on its button,
// closes it.
#pragma once

#include <memory>

#include "src/gui/VXPopLayer.h"

class VipLevelUpLayer : public VXPopLayer {
 public:
  static constexpr const char* kName = "VipLevelUpLayer";

  static std::shared_ptr<VipLevelUpLayer> create();

  // The text that names the level.
  const std::string& levelText() const { return _text; }

 private:
  VipLevelUpLayer() = default;
  void build();

  std::string _text;
};
