// ShowReward: the reward pop-up opened after a claim, a draw or a payment: the rewards of a list
// of RewardEntry records as item icons with their names, five a row, until the player closes it.
// The panel grows with the rows up to three; more rows scroll inside it. No reward sits under the
// confirm button. It changes nothing in the player's state.
#pragma once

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
  static constexpr const char* kPanelName = "rewardPanel";
  static constexpr const char* kGridName = "rewardGrid";
  static constexpr const char* kScrollName = "rewardScroll";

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
  std::size_t rewardCount() const { return _count; }

 protected:
  ShowReward() = default;

 private:
  void build(const engine::json::Value& rewards);

  std::function<void()> _onClosed;
  std::size_t _count = 0;
  bool _closed = false;
};
