// HeroLayer: the owned-hero list the head-up display's hero button opens as a module. Shows
// every owned hero as a portrait in the order of the hero details screen, rows of seven from
// the top; a tap on a portrait opens the details screen at that hero as a module of its own.
// The list is read again each time the page comes back on screen. The tutorial's hero pick
// points at the first portrait.
#pragma once

#include <memory>

#include "engine/platform/JsonValue.h"
#include "src/manager/BasePageLayer.h"

namespace vx {
class VXTableView;
}
class HeroNode;

class HeroLayer : public BasePageLayer {
 public:
  static constexpr const char* kName = "HeroLayer";
  static constexpr int kPerRow = 7;
  static constexpr float kRowHeight = 130;
  static constexpr float kCellWidth = 130;

  static std::shared_ptr<HeroLayer> create();

  // The heroes listed, in display order.
  const engine::json::Value& heroes() const { return _heroes; }
  vx::VXTableView* table() const { return _table.get(); }
  // The portrait of the hero at a 1-based list position; null when it is not on screen.
  HeroNode* portraitAt(int position) const;
  // Opens the details screen at the 1-based list position.
  void openHero(int position);

  // Each entry registers the tutorial's hero pick on the first portrait and shows the step due.
  void onEnter() override;

 private:
  HeroLayer() = default;
  void build();
  void readHeroes();
  void addGuide();

  engine::json::Value _heroes = engine::json::Value::array();
  std::shared_ptr<vx::VXTableView> _table;
  bool _entered = false;
};
