// OnlineRewardLayer: the daily-welfare tab of the online card flip. Online time earns free
// flips: when one is due the player touches one of three face-down cards ("timeReward?"), the
// server says what each card holds and what the player gets, and the cards turn over to show
// it. For 30 seconds after a free flip the two other cards can be bought for diamonds; then the
// wait for the next free flip runs and the cards turn face down again. Every flip counts towards
// the cumulative rewards, claimed through the cumulative reward pop-up ("chouPaiReward?").
// A flip request, from a card or a buy button, is one at a time until its reply.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "src/layer/activity_layer/ActivityTab.h"
#include "src/layer/activity_layer/LoginDailyRewardPopLayer.h"
#include "src/layer/activity_layer/OnlineRewardRecords.h"

class VXPushButton;
class GlobalScheduler;
namespace engine {
class Label;
}

class OnlineRewardLayer : public ActivityTabPage, public CumulativeRewardParent {
 public:
  static constexpr const char* kFront = "res/activities/onlinereward/onlinereward_front.png";
  static constexpr const char* kBack = "res/activities/onlinereward/onlinereward_reverse.png";
  static constexpr const char* kBuyName = "cardBuy";
  static constexpr const char* kStampName = "cardStamp";
  static constexpr const char* kCardNameLabel = "cardName";
  static constexpr int kPulseTag = 0x10b1;

  static std::shared_ptr<OnlineRewardLayer> create(const ActivityTabParams& params);

  const onlineReward::FlipCounts& counts() const { return _record.counts; }
  int lastTurnCount() const { return _lastTurnCount; }
  bool isFreeFlipNext() const { return !_isturnCard; }
  bool isTurning() const { return _isTurnning; }
  bool isReverse() const { return _isReverse; }
  bool isFlipPending() const { return _flipPending; }
  VXPushButton* card(int position) const;
  // The prompt line: the countdown before the text (empty when none) and the text.
  std::string promptCountdown() const;
  std::string promptText() const;
  engine::Label* lastTurnLabel() const { return _lastTurnLabel; }
  engine::Label* cumulativeLabel() const { return _cumulativeLabel; }
  VXPushButton* box() const { return _box; }
  engine::Node* boxLight() const { return _light; }
  const std::vector<engine::json::Value>& cumulativeRowsOfTable() const { return _table.cumulative; }

  void httpToGetTotalReward(int position, std::function<void()> done) override;

 private:
  OnlineRewardLayer() = default;
  void build(const ActivityTabParams& params);
  void buildPrompt();
  void startWindow();
  void startWait();
  void turnFaceDown();
  void touchCard(int position);
  void sendFlip(int position);
  void onFlip(const onlineReward::FlipReply& reply, int position);
  void reveal(const onlineReward::FlipReply& reply, int position);
  void showFace(int position, const onlineReward::Card& card);
  void dropFace(int position);
  void showPrices();
  void refreshLastTurn();
  void refreshCumulative();
  void openCumulative();
  void setCardsTouchable(bool on);
  void cleanup() override;

  onlineReward::FlipTable _table;
  onlineReward::TabRecord _record;
  int _lastTurnCount = 0;
  bool _isturnCard = true;
  bool _isTurnning = false;
  bool _isReverse = true;
  bool _flipPending = false;
  std::array<VXPushButton*, onlineReward::kCards> _cards{};
  std::array<std::optional<onlineReward::Card>, onlineReward::kCards> _faces;
  engine::Node* _prompt = nullptr;
  engine::Vec2 _promptAt;
  engine::Label* _lastTurnLabel = nullptr;
  engine::Label* _cumulativeLabel = nullptr;
  VXPushButton* _box = nullptr;
  engine::Node* _light = nullptr;
  std::shared_ptr<GlobalScheduler> _scheduler;
};
