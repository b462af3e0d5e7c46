// TotalRechargePopLayer: the modal pop-up of the cumulative recharge tab's bonus box. It lists
// the activity's bonus rows, each rewarding a number of claimed tiers ("完成3个任务"), with the
// progress min(claimed tiers, need)/need and a control by the row's state; a claimable row is
// claimed with "receiveTotalPaySumReward?" (`gold` = the tiers the row needs) and, once the
// server grants it, marked claimed and moved below the unclaimed rows. The rows are the tab's
// own (shared), so a claim changes the tab's row too, also when the reply comes after the pop-up
// closed; the close callback hands them back when the pop-up is cleaned up.
#pragma once

#include <functional>
#include <map>
#include <memory>

#include "src/gui/VXPopLayer.h"
#include "src/layer/activity_layer/RechargeLadderRecords.h"

namespace vx {
class VXTableView;
}

class TotalRechargePopLayer : public VXPopLayer {
 public:
  using Rows = std::shared_ptr<rechargeLadder::LadderRows>;
  using Closed = std::function<void(const Rows&)>;

  static constexpr const char* kName = "TotalRechargePopLayer";
  static constexpr const char* kPanelImage = "res/common/dialog_bg.png";
  static constexpr const char* kTitleImage = "res/activities/totalrecharge/bonus_title.png";
  static constexpr const char* kListName = "bonusList";
  static constexpr const char* kRowName = "bonusRow";

  // Orders the rows, builds the panel and shows it.
  static std::shared_ptr<TotalRechargePopLayer> create(Rows rows, int claimedTiers, Closed closed);

  const Rows& rows() const { return _rows; }
  vx::VXTableView* list() const { return _list.get(); }
  // The row shown at a list position (from 0), null while out of view.
  engine::Node* rowAt(long position) const;

  void cleanup() override;

 private:
  TotalRechargePopLayer() = default;
  void build();
  std::shared_ptr<engine::Node> buildRow();
  void fillRow(engine::Node& row, const rechargeLadder::LadderRow& bonus);
  void claim(std::int64_t id);

  Rows _rows;
  int _claimedTiers = 0;
  Closed _closed;
  // Each row's rewards as it was last filled (the experience amount depends on the level then).
  std::map<std::int64_t, RewardList> _filled;
  std::shared_ptr<vx::VXTableView> _list;
};
