// PrivilegeAwardLayer: the privilege packs tab of the recharge hub. The packs (`TeGift`) as
// cards two to a row, each paired with its server state by id: bought ("已购买"), for sale with
// its price and buy button, or for sale from a VIP level the player (as read when the page was
// made) has not reached. The left panel shows the selected pack's contents of one claim
// (doubled on every (fbei + 1)-th claim) and its claim button, claimed stamp or not-bought text.
// Diamond packs are bought with "buyPowerGift?", money packs through the phone's payment
// (vxtech::payForProduct); after a finished payment (REFRESH_PAY_FINISH, node-bound) the page
// fetches the states again. Claims send "powerGiftReward?".
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/platform/JsonValue.h"
#include "src/data/RewardEntry.h"
#include "src/layer/activity_layer/ActivityTab.h"
#include "src/layer/activity_layer/PrivilegeAwardRecords.h"

class VXPushButton;
namespace vx {
class VXTableView;
}

class PrivilegeAwardLayer : public ActivityTabPage {
 public:
  using Value = engine::json::Value;

  static constexpr const char* kFigure = "res/activities/privilege/figure.png";
  static constexpr const char* kCardBg = "res/activities/privilege/card_bg.png";
  static constexpr const char* kCardFrame = "res/activities/privilege/card_selected.png";
  static constexpr const char* kRedPoint = "res/common/heroList_redPoint.png";
  static constexpr const char* kBought = "已购买";
  static constexpr int kCardsPerRow = 2;

  static std::shared_ptr<PrivilegeAwardLayer> create(const ActivityTabParams& params);

  // The states of the packs that have a card, in id order.
  const std::vector<privilegeAward::PackState>& packs() const { return _packs; }
  // The `TeGift` row of a pack; an empty object for none.
  const Value& rowOf(std::int64_t configId) const;
  std::int64_t selectedId() const { return _selected; }
  int vipAtCreation() const { return _vip; }
  const RewardList& selectedRewards() const { return _rewards; }
  vx::VXTableView* table() const { return _table.get(); }
  engine::Node* panel() const { return _panel; }
  // The card of a pack while its row is in view.
  VXPushButton* card(std::int64_t configId) const;

  void select(std::int64_t configId);
  void buy(std::int64_t configId);
  void claim();
  void refreshData();
  void refreshUI();

 private:
  PrivilegeAwardLayer() = default;
  void build(const ActivityTabParams& params);
  void takeStates(const Value& list);
  void initUI();
  std::shared_ptr<VXPushButton> initCellData(std::size_t index);
  void refreshGift();
  void setSelectItemStatus(std::int64_t configId);
  const privilegeAward::PackState* packOf(std::int64_t configId) const;
  RewardList rewardsOf(const privilegeAward::PackState& pack) const;
  void cleanup() override;

  int _vip = 0;
  std::map<std::int64_t, Value> _rows;  // the `TeGift` rows by id, read once each
  std::vector<privilegeAward::PackState> _packs;
  std::int64_t _selected = 0;
  RewardList _rewards;
  bool _buying = false;
  bool _claiming = false;
  std::shared_ptr<vx::VXTableView> _table;
  engine::Node* _panel = nullptr;
};
