// HeroFunctionPanel: the contract of every panel the hero details screen shows left of the hero
// (one per tab, and the equipment chooser). The screen makes a panel, places it at its bottom
// centre on the divider, asks it to redraw for the shown hero after a change, lays its lock
// button over it while the screen is locked, and at any time simply removes it; whatever a panel
// puts elsewhere it takes away in its own cleanup.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/platform/JsonValue.h"

class HeroInfoLayer;

// What the screen hands a panel's create.
struct HeroPanelArgs {
  engine::json::Value hero;          // the shown hero's record
  HeroInfoLayer* screen = nullptr;   // the screen, which outlives the panel
  engine::Size size;                 // the panel area (the star-up panel sizes itself)
  engine::json::Value candidates;    // the equipment chooser: the slot's candidate items
  int heroid = 1;                    // the equipment chooser: the shown hero
  int slot = 0;                      // the equipment chooser: the slot 1 to 6
};

class HeroFunctionPanel : public engine::Node {
 public:
  using Factory = std::function<std::shared_ptr<HeroFunctionPanel>(const HeroPanelArgs&)>;

  // The swallowing button the screen's lock lays over the panel's centre.
  static constexpr const char* kBlockerName = "layerButton";
  static constexpr engine::Size kBlockerSize{348, 470};

  // Redraws for the screen's current hero after that hero's data changed.
  virtual void reFreshHeroFunctionInfo(const engine::json::Value& hero) = 0;
  // Panels that show jade costs redraw them here; the screen asks only those that offer it.
  virtual bool offersCostFeicui() const { return false; }
  virtual void reFreshCostFeicui() {}
};
