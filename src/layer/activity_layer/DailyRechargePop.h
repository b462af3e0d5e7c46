// DailyRechargePop: the consecutive-day milestones of the continuous-recharge tab, sorted by
// row id in the page's own record. A row shows its day count, the progress (`curPayDay` over
// the row's days), its four rewards and a control: "未达成" (a tap only says so), the claim
// ("receiveContinuousPayDayReward?" with the row id) or the claimed stamp. An accepted claim
// marks the row here and, through the record's callback, in the page's record, also when the
// pop-up has closed meanwhile. The pop-up does not listen to payments.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/platform/JsonValue.h"
#include "src/data/RewardEntry.h"
#include "src/gui/VXPopLayer.h"
#include "src/layer/activity_layer/DailyRechargeRecords.h"

namespace vx {
class VXTableView;
}

class DailyRechargePop : public VXPopLayer {
 public:
  static constexpr const char* kName = "DailyRechargePop";
  static constexpr const char* kPanel = "res/common/dialog_bg.png";

  struct Row {
    std::int64_t id = 0;
    int state = dailyRecharge::kNotReached;
    engine::json::Value need = 0;
    RewardList rewards;
  };

  // Sorts the record's milestones and shows the pop-up; the caller adds it (LayerManager).
  static std::shared_ptr<DailyRechargePop> create(std::shared_ptr<dailyRecharge::State> state);

  const std::vector<Row>& rows() const { return _rows; }
  vx::VXTableView* list() const { return _list.get(); }
  void getReward(std::size_t position);

 private:
  DailyRechargePop() = default;
  void initData();
  void initUI();
  void initCell(engine::Node& cell, std::size_t position);

  std::shared_ptr<dailyRecharge::State> _state;
  std::vector<Row> _rows;
  std::shared_ptr<vx::VXTableView> _list;
  bool _claiming = false;
};
