// ShowReward: the reward pop-up opened after a claim, a draw or a payment: the rewards of a list
// of RewardEntry records as item icons with their names, five a row, until the player closes it.
// The panel grows with the rows up to three (one page, kMaxShown rewards); past a page a line
// says how many more there are, and they get no icon. No reward sits under the confirm button.
// It changes nothing in the player's state. While it is up the tutorial waits and a story under
// it waits hidden (GuideHold).
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "engine/platform/JsonValue.h"
#include "src/gui/VXPopLayer.h"

struct ShowRewardParams {
  engine::json::Value showData;    // a list of {rewardtype, id, num, isLightAct, dbId}
  engine::Node* target = nullptr;  // where it is added; the running scene when none
  int zorder = 0;
};

class ShowReward : public VXPopLayer {
 public:
  static constexpr int kSceneZOrder = 50000;
  static constexpr const char* kName = "ShowReward";
  static constexpr const char* kConfirmName = "rewardConfirm";
  static constexpr const char* kCloseName = "rewardClose";  // the red corner button
  static constexpr const char* kPanelName = "rewardPanel";
  static constexpr const char* kGridName = "rewardGrid";
  static constexpr const char* kMoreName = "rewardMore";
  static constexpr std::size_t kPerRow = 5;
  static constexpr std::size_t kMaxRows = 3;
  static constexpr std::size_t kMaxShown = kPerRow * kMaxRows;

  // Shows the pop-up on the running scene at once; `onClosed` runs when the player closes it.
  static std::shared_ptr<ShowReward> create(const engine::json::Value& rewards, std::nullptr_t = {},
                                            std::function<void()> onClosed = {});
  static std::shared_ptr<ShowReward> createWithParams(const ShowRewardParams& params);

  // Closes it, as its buttons do: the on-closed function runs once.
  void close();
  bool onBackKey() override {
    close();
    return true;
  }
  // The rewards of the list, shown or not.
  std::size_t rewardCount() const { return _count; }

 protected:
  ShowReward() = default;

 private:
  void build(const engine::json::Value& rewards);

  std::function<void()> _onClosed;
  std::size_t _count = 0;
  bool _closed = false;
};
