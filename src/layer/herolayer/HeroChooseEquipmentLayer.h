// HeroChooseEquipmentLayer: the equipment chooser an empty slot of the hero details screen opens
// in the place of the function panel. Lists the slot's candidates (owned pieces first, then
// pieces other heroes wear), each with its icon, name and the hero level it needs; a tap on a
// piece the hero can wear asks the server to put it on that slot, the other slots unchanged.
#pragma once

#include <memory>

#include "src/layer/herolayer/HeroFunctionPanel.h"

class HeroChooseEquipmentLayer : public HeroFunctionPanel {
 public:
  static constexpr float kRowHeight = 80;

  static std::shared_ptr<HeroChooseEquipmentLayer> create(const engine::json::Value& candidates,
                                                          HeroInfoLayer* screen, int heroId,
                                                          int slot, engine::Size size);

  void reFreshHeroFunctionInfo(const engine::json::Value& hero) override;

  int slot() const { return _slot; }
  const engine::json::Value& candidates() const { return _candidates; }
  // Puts the candidate at `index` (from 0) on the slot; nothing for one the hero cannot wear.
  void choose(std::size_t index);

 private:
  HeroChooseEquipmentLayer() = default;
  void build();

  HeroInfoLayer* _screen = nullptr;
  engine::json::Value _candidates;
  int _heroId = 1;
  int _slot = 0;
};
