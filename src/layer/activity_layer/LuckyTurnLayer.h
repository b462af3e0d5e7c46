// LuckyTurnLayer: the lucky wheel, a tab of the recharge hub ("turnTableWindow?"). Lucky coins
// spin an arrow over eight slots; the server names the slot ("yaoTurnTable?" with the
// multiplier position) and the arrow always comes to rest on it. A slot that still holds its
// star gives it up: the star flies to the prize grid and uncovers the next of the eight prize
// rows. The claim ("turnTableReward?") pays the uncovered rows times the multiplier and puts the
// stars back; while no star is collected the multiplier can change and the rows can be
// refreshed ("refreshTurnTable?").
//
// Guards: the multiplier, the claim and the refresh are locked while a spin, its star flight or
// a claim is pending; the multiplier unlocks again only through a successful claim.
#pragma once

#include <array>
#include <memory>

#include "engine/platform/JsonValue.h"
#include "src/layer/activity_layer/ActivityTab.h"

class VXPushButton;
namespace engine {
class Label;
}

class LuckyTurnLayer : public ActivityTabPage {
 public:
  using Value = engine::json::Value;

  static constexpr const char* kRewardCover = "res/activities/luckyturn/lucky_rewardBg.png";
  static constexpr const char* kCoverNeed = "res/activities/luckyturn/lucky_need.png";
  static constexpr const char* kWheel = "res/activities/luckyturn/lucky_wheel.png";
  static constexpr const char* kArrowImage = "res/activities/luckyturn/lucky_arrow.png";
  static constexpr const char* kStarImage = "res/activities/luckyturn/lucky_star.png";
  static constexpr const char* kLuckIcon = "res/common/header_luck.png";
  static constexpr const char* kStarEffect = "res/effect/luckturn/xzk";
  static constexpr const char* kTrail = "res/effect/luckturn/xgc.plist";
  static constexpr const char* kRareSparkle = "res/effect/exchange_effect/teshu";
  static constexpr float kSlotRadius = 150;
  static constexpr float kStarSpeed = 600;  // points a second

  static std::shared_ptr<LuckyTurnLayer> create(const ActivityTabParams& params);

  int luckyStar() const { return _luckyStar; }
  int rateNum() const { return _rateNum; }
  // The arrow's angle: 0 up, growing clockwise.
  double arrowAngle() const { return _angle; }
  bool arrowTurning() const { return _phase != Phase::Idle; }
  const Value& rewards() const { return _rewards; }
  const Value& starList() const { return _stars; }
  VXPushButton* spinButton() const { return _spin; }
  VXPushButton* rateButton() const { return _rate; }
  VXPushButton* refreshButton() const { return _refresh; }
  VXPushButton* claimButton() const { return _claim; }
  // Prize cell i (1 to 8) and its cover (null once uncovered); the star of slot i (null once
  // collected).
  engine::Node* cell(int i) const;
  engine::Node* cover(int i) const;
  engine::Node* star(int i) const;

  void update(float dt) override;
  void cleanup() override;

 private:
  enum class Phase { Idle, Spinning, Stopping, Returning };

  LuckyTurnLayer() = default;
  void build(const ActivityTabParams& params);
  void buildGrid();
  void buildStars();
  void showFigures();
  void takeTotals(const HttpResponse& reply);
  void pressRate();
  void pressSpin();
  void pressRefresh();
  void pressClaim();
  void onSpinReply(const HttpResponse& reply);
  void onSpinFailed(std::string_view toast);
  void arrowStopped();
  void flyStar(int slot);
  void starArrived(int slot, int n);
  bool busy() const { return _spinning || _claiming || _refreshing; }
  void setSpinEnabled(bool on);

  Value _stars = Value::array();
  Value _rewards = Value::array();
  double _turnCost = 0, _surplusCount = 0, _refreshCost = 0, _luckMoney = 0;
  int _luckyStar = 0;
  int _rateNum = 1;
  bool _spinning = false;  // from the spin press to the end of its star flight
  bool _claiming = false;
  bool _refreshing = false;

  Phase _phase = Phase::Idle;
  double _angle = 0, _from = 0, _turn = 0, _elapsed = 0, _duration = 0, _ease = 1;
  int _target = 1;

  VXPushButton* _spin = nullptr;
  VXPushButton* _rate = nullptr;
  VXPushButton* _refresh = nullptr;
  VXPushButton* _claim = nullptr;
  engine::Label* _balance = nullptr;
  engine::Label* _cost = nullptr;
  engine::Label* _chance = nullptr;
  engine::Node* _grid = nullptr;
  engine::Node* _wheel = nullptr;
  engine::Node* _arrow = nullptr;
  std::array<engine::Node*, 8> _cells{};
  std::array<engine::Node*, 8> _covers{};
  std::array<engine::Node*, 8> _starNodes{};
};
