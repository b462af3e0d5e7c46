// EquipItem: the warehouse's item icon: the item's picture in the frame of its quality, its
// count when one is given, and the strengthening level when above 0. It takes taps through the
// shared touch behaviour; the grid's icons keep a click also while the grid scrolls a little.
#pragma once

#include <memory>

#include "engine/core/Node.h"
#include "src/gui/vx/VXTouchable.h"
#include "src/layer/warehouse_layer/WarehouseRecords.h"

namespace engine {
class Label;
}

class EquipItem : public engine::Node, public VXTouchable {
 public:
  static constexpr float kSize = 96;

  // The icon of a stack; `showCount` false leaves the count out (the detail panel's icon).
  static std::shared_ptr<EquipItem> createClickedItem(const WarehouseItem& item,
                                                      bool showCount = true);

  // True: a drag beyond the touch's cancel distance no longer counts as a tap.
  void setEnableWhenMoving(bool on);
  // Draws `level` ("+level"); 0 or below draws none.
  void refreshStregthenLevel(int level);
  const std::string& countText() const;
  const std::string& levelText() const;

 private:
  EquipItem() = default;
  void build(const WarehouseItem& item, bool showCount);

  std::shared_ptr<engine::Label> _count;
  std::shared_ptr<engine::Label> _level;
};
