// WarehouseCountPop: the quantity pop-up of the warehouse: a title, the chosen count on its bar
// and the minus, plus and max buttons (1 up to the greatest count, a toast at each bound), with
// cancel and confirm. The batch-use dialog is this pop-up; the sale pop-up builds on it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "src/gui/VXPopLayer.h"
#include "src/layer/warehouse_layer/WarehouseRecords.h"

namespace engine {
class Label;
}
class VXPushButton;

struct CountPopParams {
  std::string title;
  std::int64_t greatest = 1;
  // Confirm: the chosen count; the pop-up closes afterwards unless keepOpen.
  std::function<void(std::int64_t)> onConfirm;
  bool keepOpen = false;
  // Called after every change of the count (the sale pop-up's total).
  std::function<void(std::int64_t)> onCount;
  // Room above the chooser for what a pop-up built on it adds.
  float extraHeight = 0;
};

class WarehouseCountPop : public VXPopLayer {
 public:
  static constexpr const char* kName = "WarehouseCountPop";
  static constexpr engine::Size kPanelSize{375, 228};
  static constexpr float kBarY = kPanelSize.height - 95;

  static std::shared_ptr<WarehouseCountPop> create(const CountPopParams& params);

  std::int64_t count() const { return _choice.count; }
  engine::Node* panel() const { return popNode.get(); }

 protected:
  WarehouseCountPop() = default;
  void build(const CountPopParams& params);

 private:
  void step(std::optional<std::string> (warehouse::CountChoice::*move)());

  warehouse::CountChoice _choice;
  CountPopParams _params;
  std::shared_ptr<engine::Label> _countLabel;
};
