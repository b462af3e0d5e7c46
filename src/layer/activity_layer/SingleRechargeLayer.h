// SingleRechargeLayer: the single recharge tab of the recharge hub. Each payment size is a tier:
// the k-th entry of the server's list (by configId) pairs with the k-th `chargeForOne` row and
// the tier image k. A scrollable strip shows the tiers with their prices, the selected one in a
// running frame; below it the selected tier's rewards, its count "curCount/maxCount" as the
// server sends it, and the claim button ("singlePayReward?" with configId = the position). The
// server grants or refuses each claim; a finished payment re-reads the counts.
#pragma once

#include <memory>

#include "engine/platform/JsonValue.h"
#include "src/layer/activity_layer/ActivityTab.h"
#include "src/layer/activity_layer/RechargeLadderRecords.h"

namespace engine {
class Label;
}
namespace vx {
class VXTableView;
}

class SingleRechargeLayer : public ActivityTabPage {
 public:
  static constexpr const char* kStripName = "tierStrip";
  static constexpr const char* kCellName = "tierCell";
  static constexpr const char* kPriceName = "tierPrice";
  static constexpr const char* kFrameName = "selectionFrame";
  static constexpr const char* kCountName = "tierCount";
  static constexpr const char* kClaimName = "claimButton";
  static constexpr const char* kRechargeName = "goRecharge";
  static constexpr const char* kIconName = "tierIcon";  // + the slot from 1
  static constexpr const char* kFrameFrames = "res/activities/singlerecharge/xz/bk_0";
  static constexpr int kFrameTag = 0x5122;

  static std::shared_ptr<SingleRechargeLayer> create(const ActivityTabParams& params);

  const rechargeLadder::SinglePayReply& reply() const { return _reply; }
  int selected() const { return _selected; }
  const RewardList& rewards() const { return _rewards; }
  vx::VXTableView* strip() const { return _strip.get(); }
  // The strip's cell of a position (from 1), null while out of view.
  engine::Node* cellAt(int position) const;

  // Makes a position (from 1) the selected one and shows it; the selected one does nothing.
  void select(int position);
  // Shows the selected tier's rewards and count.
  void refreshUI();
  // Re-reads the counts ("singlePayRewardList?").
  void refreshData();
  void cleanup() override;

 private:
  SingleRechargeLayer() = default;
  void build(const ActivityTabParams& params);
  void fillCell(engine::Node& cell, int position);
  void showFrame(engine::Node& cell, bool on);
  void claim();
  engine::json::Value chargeRow(int position) const;

  rechargeLadder::SinglePayReply _reply;
  engine::json::Value _table;  // chargeForOne in table order
  long _cells = 0;  // the strip's cells, fixed when the page opens
  int _selected = 1;
  RewardList _rewards;
  bool _alive = true;
  std::shared_ptr<vx::VXTableView> _strip;
  engine::Node* _icons = nullptr;
  engine::Label* _count = nullptr;
};
