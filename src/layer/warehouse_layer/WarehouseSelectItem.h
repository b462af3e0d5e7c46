// WarehouseSelectItem: the choose-one box. Opened from a box's use button, it lists the box's
// candidates (hero chip stacks for effect code 13, item stacks for 14) six to a row, lets the
// player mark exactly one, and on confirm asks "useSpecialItem?" for it. An accepted pick writes
// the changed stacks to the local store, hands the gained rewards to the warehouse page through
// REFRESH_ITEM and closes the box; a refused or failed one is toasted and the box stays as it
// was.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "src/gui/VXPopLayer.h"
#include "src/gui/VXTableView.h"
#include "src/layer/warehouse_layer/WarehouseRecords.h"

class VXPushButton;

// What the warehouse hands to the box.
struct SelectItemParams {
  int effecttype = 14;       // 13 hero chips, 14 items
  int quality = 1;           // the box's quality
  std::int64_t itemid = 0;   // the box's item id
  std::int64_t effect = 0;   // the StageDropList drop id of the candidates
};

class WarehouseSelectItem : public VXPopLayer {
 public:
  static constexpr const char* kName = "WarehouseSelectItem";
  static constexpr const char* kEndpoint = "useSpecialItem?";
  static constexpr int kPerRow = 6;
  static constexpr float kTileWidth = 104;
  static constexpr float kRowHeight = 140;

  static std::shared_ptr<WarehouseSelectItem> create(const SelectItemParams& params);

  const std::vector<warehouse::ChooseCandidate>& candidates() const { return _heros_data; }
  // The chosen candidate's position, from 1.
  int selectIndex() const { return select_index; }
  vx::VXTableView* grid() const { return _grid.get(); }
  // The tile of a candidate (position from 1) while its row is built.
  VXPushButton* tileAt(int position) const;
  // The frame and icon images of a tile.
  std::string framePathOf(int position) const;
  std::string iconPathOf(int position) const;

 private:
  WarehouseSelectItem() = default;
  void initData();
  void InitUI();
  std::shared_ptr<engine::TableViewCell> buildRow(vx::VXTableView& view, long row);
  std::shared_ptr<VXPushButton> createHero(const warehouse::ChooseCandidate& candidate,
                                           int position);
  void choose(int position);
  void confirm();
  void applyReply(const engine::json::Value& reply);

  SelectItemParams _Use_data;
  std::vector<warehouse::ChooseCandidate> _heros_data;
  int select_index = 1;
  std::weak_ptr<VXPushButton> _last_select_item;
  std::shared_ptr<vx::VXTableView> _grid;
};
