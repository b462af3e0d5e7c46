// WarehouseLayer: the player's inventory page. Every owned stack of the local store, filtered by
// five tabs (all, equipment, soul stones, fragments, consumables), in a grid of five icons per
// row that builds only the rows in view and reads only their stacks (the page keeps what the bag
// holds of each item, from the store's index); the selected stack (remembered by its dbid, so it
// survives re-sorting and recycled rows) is shown in the detail panel with one action button:
// use (on the player, on a hero, as a treasure box or a choose-one box) or sale. The page writes
// the store only through upDateJson and the reply handling of a use; the choose-one box reports
// back through REFRESH_ITEM. The consumables tab's red dot counts the units of the red-point
// kinds and is recomputed after every change.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/JsonValue.h"
#include "src/gui/VXTableView.h"
#include "src/layer/warehouse_layer/WarehouseRecords.h"
#include "src/macro/Openers.h"
#include "src/manager/BasePageLayer.h"

class EquipItem;
class VXImage;
class VXPushButton;
namespace engine {
class Label;
class Sprite;
}  // namespace engine

class WarehouseLayer : public BasePageLayer {
 public:
  static constexpr const char* kModulePath = vx::screens::WAREHOUSE;
  static constexpr float kRowHeight = 88;
  static constexpr float kGridWidth = 440;
  static constexpr double kPanelMoveTime = 0.30;
  static constexpr double kFadeTime = 0.2;
  static constexpr int kPopZOrder = 2;
  static constexpr int kBatchZOrder = 3;
  static constexpr int kVipZOrder = 10;

  static std::shared_ptr<WarehouseLayer> create();

  // Selects a tab and lists its stacks; the tab already selected changes nothing unless
  // `refresh_from_box` (which also keeps the remembered stack while it is still listed).
  void ChangeBtnStatusAndRefreshData(int tag, bool refresh_from_box = false);
  // Shows the stack at `idx` (from 1) in the panel; a position without a stack hides it. With
  // the flag only the count and the strengthening level change.
  void ShowItemDetailPanel(long idx, bool only_refresh_count = false);
  // "show" slides the panel in, "hide" hides it; a request for the state it is in does nothing.
  void doAction(std::string_view reason);
  warehouse::Description getDescription(const WarehouseItem& item) const;
  // The new count of a stack the page lists (0: the stack is gone), in the store and the
  // lists; a dbid the page does not list changes nothing.
  void upDateJson(const std::string& dbid, std::int64_t count);
  // Reads every stack again and lists the current tab anew, keeping the remembered stack while
  // it is listed (else the first stack is selected).
  void refreshListWhenOpenBox();
  // Fills the panel for a stack and binds the visible button to it.
  void refreshDetailInfo(const WarehouseItem& item, long idx);
  // The quantity dialog: 1 up to `greatest`; confirming calls `callback` with the count.
  void showBatchDialog(std::function<void(std::int64_t)> callback, std::int64_t greatest);
  // Uses units of a stack on the player: one at once, or as many as the batch dialog says.
  void UseItemForLord(const WarehouseItem& item, int effectCode, double effectValue);
  // The sale pop-up's result {silver, dbId, itemCount}.
  void sellCallback(const engine::json::Value& result);
  // The hero-experience pop-up's result: the stack's new count.
  void heroUseCallback(const std::string& dbid, std::int64_t count);

  // What the page shows (tests and tools).
  int currentTab() const { return _last_selected_btn; }
  // The stacks the tab lists, and the one at a position (from 1), read when asked for.
  std::size_t shownCount() const { return _shown.size(); }
  std::optional<WarehouseItem> shownAt(long position) const { return _shown.at(position); }
  // The stacks of every kind the bag holds.
  std::int64_t stackCount() const;
  const std::string& rememberedDbid() const { return _last_select_dbid; }
  std::optional<long> panelPosition() const { return _last_select_idx; }
  bool isPanelShown() const { return _panelState == PanelState::Shown; }
  std::int64_t redPointNum() const { return _redPointNum; }
  bool isRedDotVisible() const;
  bool isEmptyNoticeVisible() const;
  vx::VXTableView* grid() const { return _ItemTableview.get(); }
  VXPushButton* tabButton(int tag) const;
  VXPushButton* useButton() const { return _use_btn.get(); }
  VXPushButton* sellButton() const { return _sell_btn.get(); }
  engine::Label* nameLabel() const { return _item_name_label.get(); }
  engine::Label* countLabel() const { return _count_label.get(); }
  engine::Label* priceLabel() const { return _item_price.get(); }
  // The icon of a stack while its row is built, and whether it carries the selection mark.
  EquipItem* iconOf(const std::string& dbid) const;
  static bool isMarked(const EquipItem& icon);
  // Rows built by the grid, new or recycled, and the new cells it made.
  std::size_t rowsBuilt() const { return _rowsBuilt; }
  std::size_t cellsCreated() const { return _cellsCreated; }

 protected:
  WarehouseLayer() = default;
  void cleanup() override;

 private:
  enum class PanelState { None, Shown, Hidden };

  void init();
  void readItems();
  void buildBackgrounds();
  void buildGrid();
  void buildTabs();
  void buildPanelWidgets();
  void listenForBoxes();
  std::shared_ptr<engine::TableViewCell> buildRow(vx::VXTableView& view, long row);
  void tapIcon(const std::shared_ptr<EquipItem>& icon, long position);
  void markIcon(EquipItem* icon, bool on);
  void showEmptyNotice(bool empty);
  void reloadToTop();
  void reloadKeepingPlace();
  void refreshRedPoint();
  void setOwnedCount(std::int64_t count);
  long positionOf(const std::string& dbid) const;
  std::optional<WarehouseItem> shownStack(const std::string& dbid) const;

  // The action half (WarehouseUse.cpp).
  void setActionState(bool sale, double price);
  void bindActions(const WarehouseItem& item);
  void pressUse(const std::string& dbid);
  void useItems(const WarehouseItem& item, int effectCode, double effectValue, std::int64_t count);
  void applyUseReply(const WarehouseItem& item, int effectCode, double effectValue,
                     std::int64_t count, const engine::json::Value& reply);
  void stackUpdate(const std::string& dbid, std::int64_t count);
  void openSellPop(const std::string& dbid);
  void openChooseOne(const WarehouseItem& item, int effectCode, double effectValue);
  void openHeroUse(const WarehouseItem& item, double effectValue);
  void fillDescription(const WarehouseItem& item);
  void fillHeroClasses(const WarehouseItem& item);

  std::vector<warehouse::Kind> _kinds;
  warehouse::ShownBag _shown;
  int _last_selected_btn = 0;
  std::string _last_select_dbid;
  std::optional<long> _last_select_idx;
  std::weak_ptr<EquipItem> _last_select_item;
  std::int64_t _redPointNum = 0;
  PanelState _panelState = PanelState::None;
  std::size_t _rowsBuilt = 0;
  std::size_t _cellsCreated = 0;

  std::shared_ptr<vx::VXTableView> _ItemTableview;
  std::array<std::shared_ptr<VXPushButton>, 5> _tabs;
  std::shared_ptr<VXImage> _redDot;
  std::shared_ptr<engine::Sprite> _notice;
  std::shared_ptr<engine::Label> _noticeText;
  std::shared_ptr<engine::Node> _panel;
  std::shared_ptr<engine::Sprite> _betweenLine, _betweenOrnament;
  engine::Vec2 _panelShownAt, _panelHiddenAt;

  bool _panelBuilt = false;
  std::shared_ptr<EquipItem> _panelIcon;
  std::shared_ptr<engine::Label> _item_name_label, _item_quality_label;
  std::shared_ptr<engine::Node> _descBlock;
  std::shared_ptr<engine::Node> _ownedRow;
  std::shared_ptr<engine::Label> _ownedCaption, _count_label, _unitLabel;
  std::shared_ptr<engine::Label> _hero_type_limit_txt;
  std::array<std::shared_ptr<engine::Sprite>, 3> _heroTypeIcons;
  std::shared_ptr<engine::Label> _effect_label;
  std::shared_ptr<engine::Node> _priceRow;
  std::shared_ptr<engine::Label> _item_price;
  std::shared_ptr<VXPushButton> _sell_btn, _use_btn;
};
