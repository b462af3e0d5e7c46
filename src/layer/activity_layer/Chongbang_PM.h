// Chongbang_PM: the standings tab of the rank-race hub. From the hub's "allRank?" reply: the
// race kind's rules picture, the race header (RankRaceBand.h), the three leaders in reply order
// with their race figure, and the reward of every place range of the race kind (`LVpaihang`),
// which the server hands out by mail at settlement. It sends nothing itself. A reply without
// race data shows its `msg` as a toast and builds nothing else.
#pragma once

#include <memory>

#include "engine/platform/JsonValue.h"
#include "src/layer/activity_layer/ActivityTab.h"
#include "src/layer/activity_layer/RankRaceRecords.h"

class GlobalScheduler;
namespace vx {
class VXTableView;
}

class Chongbang_PM : public ActivityTabPage {
 public:
  static constexpr const char* kCountdownName = "TIME_RANK";
  static constexpr const char* kMailIcon = "res/activities/chongbang/mail.png";
  static constexpr const char* kBlockBg = "res/activities/chongbang/rank_block.png";
  static constexpr int kShownLeaders = 3;

  static std::shared_ptr<Chongbang_PM> create(const ActivityTabParams& params);

  const rankRace::Race& race() const { return _race; }
  const engine::json::Value& tiers() const { return _tiers; }
  vx::VXTableView* tierList() const { return _tierList.get(); }
  GlobalScheduler* scheduler() const { return _scheduler.get(); }

 private:
  Chongbang_PM() = default;
  void build(const ActivityTabParams& params);
  void addStandings(float top);
  void cleanup() override;

  rankRace::Race _race;
  engine::json::Value _tiers = engine::json::Value::array();
  std::shared_ptr<GlobalScheduler> _scheduler;
  std::shared_ptr<vx::VXTableView> _tierList;
};
