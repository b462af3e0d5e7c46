// LoginDailyRewardPopLayer: the list of a growing counter's rewards (total login days, total
// card flips), one row per threshold with its text, its reward and a claim button or the claimed
// stamp. It sends nothing itself: a press (green or red alike) asks the parent page, through
// CumulativeRewardParent::httpToGetTotalReward, to claim the row; the parent calls the
// completion callback once, only on an accepted claim, and the row then shows the stamp. A
// completion that comes after the pop-up closed changes nothing.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/platform/JsonValue.h"
#include "src/gui/VXPopLayer.h"

class VXPushButton;

// What the page that opens the pop-up offers.
class CumulativeRewardParent {
 public:
  virtual ~CumulativeRewardParent() = default;
  // Claims the row at `position` (from 1, in the list given to the pop-up); calls `done` once
  // when the reply's result is 0, never otherwise.
  virtual void httpToGetTotalReward(int position, std::function<void()> done) = 0;
};

class LoginDailyRewardPopLayer : public VXPopLayer {
 public:
  using Value = engine::json::Value;

  static constexpr std::string_view kOnlineReward = "onlinereward";
  static constexpr const char* kName = "LoginDailyRewardPopLayer";
  static constexpr const char* kTitleImage = "res/activities/logindaily/totalreward_title.png";
  static constexpr const char* kPanelImage = "res/common/dialog_bg.png";

  // Rows of CumulativeRewardRow {reward1type or reward1, reward1id, reward1count or reward1num,
  // rewardday or needTimes, rewardState}; `parent` is held weakly (a node that is a
  // CumulativeRewardParent); kind kOnlineReward selects the card-flip wording. Shown at once;
  // the caller adds it to a node.
  static std::shared_ptr<LoginDailyRewardPopLayer> create(const Value& rows,
                                                          const std::shared_ptr<engine::Node>& parent,
                                                          std::string_view kind = {});

  // The row's description, its button (null once stamped or when claimed) and its stamp.
  std::size_t rowCount() const { return _rows.size(); }
  engine::Node* rowNode(std::size_t index) const;
  VXPushButton* rowButton(std::size_t index) const;

 private:
  struct Row {
    std::shared_ptr<engine::Node> node;
    VXPushButton* button = nullptr;
  };

  LoginDailyRewardPopLayer() = default;
  void build(const Value& rows, bool onlineWording);
  void press(std::size_t index);
  void stamp(std::size_t index);

  std::weak_ptr<engine::Node> _parent;
  std::vector<Row> _rows;
};
