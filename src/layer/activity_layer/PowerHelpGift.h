// PowerHelpGift: the help gift packs tab of the rank-race hub. The same race header as the
// standings (RankRaceBand.h) and the three paid packs of the race kind (`recharge` rows of
// `typeA` = kind + 3) with their contents and a buy button that starts the phone's payment of
// the pack (vxtech::payForProduct). It neither fetches nor claims: the payment sync shows what a
// booked payment brought. A reply without race data shows its `msg` and builds nothing else.
#pragma once

#include <memory>

#include "engine/platform/JsonValue.h"
#include "src/layer/activity_layer/ActivityTab.h"
#include "src/layer/activity_layer/RankRaceRecords.h"

class GlobalScheduler;
namespace vx {
class VXTableView;
}

class PowerHelpGift : public ActivityTabPage {
 public:
  static constexpr const char* kCountdownName = "TIME_GIFT";
  static constexpr const char* kNotice = "购买礼包不计入VIP经验和累计充值";
  static constexpr const char* kBuyCaption = "前往购买";
  static constexpr const char* kBuyButton = "res/activities/chongbang/buy_btn.png";
  static constexpr const char* kCellBg = "res/activities/chongbang/rank_block.png";

  static std::shared_ptr<PowerHelpGift> create(const ActivityTabParams& params);

  const rankRace::Race& race() const { return _race; }
  const engine::json::Value& packs() const { return _packs; }
  vx::VXTableView* packList() const { return _packList.get(); }

  // Starts the payment of the pack at `position` (from 0).
  void buy(std::size_t position);

 private:
  PowerHelpGift() = default;
  void build(const ActivityTabParams& params);
  void cleanup() override;

  rankRace::Race _race;
  engine::json::Value _packs = engine::json::Value::array();
  std::shared_ptr<GlobalScheduler> _scheduler;
  std::shared_ptr<vx::VXTableView> _packList;
};
