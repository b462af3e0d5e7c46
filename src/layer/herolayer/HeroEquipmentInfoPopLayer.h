// HeroEquipmentInfoPopLayer: the pop-up of a worn piece of the hero details screen: its icon,
// name, strengthen and advance levels, attributes, and what its prompts say can be done.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "src/gui/VXPopLayer.h"

class HeroInfoLayer;

class HeroEquipmentInfoPopLayer : public VXPopLayer {
 public:
  static constexpr const char* kName = "HeroEquipmentInfoPopLayer";

  // The piece worn in `slot` of the screen, with the slot's prompt kinds; the caller adds it.
  static std::shared_ptr<HeroEquipmentInfoPopLayer> create(int slot, HeroInfoLayer* screen,
                                                           std::vector<std::string> prompts);

  int slot() const { return _slot; }
  const std::vector<std::string>& prompts() const { return _prompts; }

 private:
  HeroEquipmentInfoPopLayer() = default;
  void build(HeroInfoLayer& screen);

  int _slot = 0;
  std::vector<std::string> _prompts;
};
