// LoginTaskLayer: the login task page: one reward per login day (`loginrewordB`), each unlocked
// by logging in on that day and by reaching the day's player level. It shows one day at a time
// with its condition, its rewards and a claim button that is always enabled: the server refuses
// what it does not allow. An accepted claim moves to the next day (the last at most).
//
// It is built like a tab page of the daily-welfare hub, from ActivityTabParams whose httpData
// is the page data {list: [{day, state}], totalDay}; a parentLayer is not used. No screen of
// the game opens it; open() fetches the data ("loginTaskList?") and adds the page to a node,
// whose owner closes it.
#pragma once

#include <memory>
#include <optional>

#include "src/data/RewardEntry.h"
#include "src/layer/activity_layer/ActivityTab.h"
#include "src/layer/activity_layer/LoginTaskRecords.h"

namespace engine {
class Label;
}

class LoginTaskLayer : public engine::Node {
 public:
  static constexpr const char* kModulePath = "src/layer/activity_layer/LoginTaskLayer";
  static constexpr const char* kName = "LoginTaskLayer";
  static constexpr const char* kClaimName = "loginTaskClaim";
  static constexpr const char* kRewardName = "loginTaskReward";
  static constexpr const char* kPicture = "res/activities/logintask/logintask_picture.png";

  static std::shared_ptr<LoginTaskLayer> create(const ActivityTabParams& params);
  // Fetches the page data and adds the page to `parent` (centred on it).
  static void open(const std::shared_ptr<engine::Node>& parent);

  // The day shown (from 1) and its table row.
  int currentDay() const { return _day; }
  const engine::json::Value& currentRow() const { return _row; }
  std::optional<int> currentState() const { return _state; }
  const RewardList& rewards() const { return _rewards; }
  const loginTask::PageData& data() const { return _data; }
  engine::Label* title() const { return _title; }
  engine::Label* description() const { return _description; }
  engine::Node* rewardStrip() const { return _strip; }

  void cleanup() override;

 private:
  LoginTaskLayer() = default;
  void build(const ActivityTabParams& params);
  void showDay(int day);
  void redraw();
  void claim();

  loginTask::PageData _data;
  engine::json::Value _rows;  // loginrewordB in table order
  int _day = 1;
  engine::json::Value _row;
  std::optional<int> _state;
  RewardList _rewards;
  engine::Label* _title = nullptr;
  engine::Label* _description = nullptr;
  engine::Node* _strip = nullptr;
};
