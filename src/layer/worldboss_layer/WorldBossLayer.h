// WorldBossLayer: the page of the time-limited world boss fight, built from the one reply of
// "openBossWindown?" that it keeps for its whole life. It shows the boss's HP, the clock of the
// phase, the challengers, the player's rank and damage, the damage ranking and the log. While the
// fight is open (`openState` 1) it floats the damage the socket pushes over the boss, at most one
// value every 0.10 to 0.20 s out of a queue of the newest 50, and its battle button leads to the
// copy line-up of the world boss, or, during the revive cooldown, to the dialog that buys the
// cooldown off for 10 x (clearCount + 1) diamonds. While it is not open (`openState` 0) the
// not-open overlay covers it. Any other state applies neither layout. The end-of-boss pop-up
// shows at the first build or entry after the socket announced the end.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/JsonValue.h"
#include "src/manager/BasePageLayer.h"

class GlobalScheduler;
class VXPushButton;
class WorldBossUnOpen;
namespace engine {
class Label;
class Node;
class ProgressTimer;
class SkeletonAnimation;
class Sprite;
}  // namespace engine
namespace vx {
class VXTableView;
}

class WorldBossLayer : public BasePageLayer {
 public:
  using Value = engine::json::Value;

  static constexpr const char* kName = "WorldBossLayer";
  static constexpr const char* kBackground = "res/background/bg_53.jpg";
  static constexpr const char* kPhaseCountdown = "GLOBAL_WORLDBOSS";
  static constexpr const char* kReviveCountdown = "GLOBAL_WORLDBOSS_CD";
  static constexpr std::size_t kQueueLimit = 50;
  static constexpr int kClearPriceStep = 10;

  struct OpenParams {
    std::shared_ptr<engine::Node> par;  // under the request's loading ring, kept while it runs
  };
  // Asks "openBossWindown?"; on result 0 shows the page built from the reply with
  // LayerManager::addLayout; a refusal toasts its msg, a failure the network notice.
  static void createForLayerManager(const OpenParams& params);
  // The page built from a reply (the opener's second half).
  static std::shared_ptr<WorldBossLayer> create(const Value& reply);

  // Draws a whole number from lo to hi (both included): the display loop's pause in hundredths
  // of a second and the floats' offset. Tests inject their own; empty: the process generator.
  using Draw = std::function<int(int lo, int hi)>;
  static void setDraw(Draw draw);
  static void reset();

  // The readings of a reply.
  static std::string percentText(const Value& reply);  // "33.33%"; "0%" without a positive maxHp
  static float percentOf(const Value& reply);           // 0 to 100
  static std::string deadStateImage(const Value& deadState);
  static int clearPrice(const Value& clearCount);       // 10 x (clearCount + 1)

  const Value& data() const { return _data; }
  int cooldown() const { return _cd; }
  const std::deque<double>& damageQueue() const { return _queue; }  // oldest first
  bool isShowingDamage() const { return _showingDamage; }
  WorldBossUnOpen* overlay() const { return _unOpen.get(); }

  // --- Nodes the tests read ---
  engine::Label* clockLabel() const { return _clockLabel.get(); }
  engine::Sprite* clockCaption() const { return _clockCaption.get(); }
  engine::Label* percentLabel() const { return _percentLabel.get(); }
  engine::ProgressTimer* hpBar() const { return _hpBar.get(); }
  engine::Node* hpBarBackground() const { return _hpBarBg.get(); }
  engine::Label* challengersLabel() const { return _challengers.get(); }
  engine::Sprite* challengersImage() const { return _challengersImage.get(); }
  engine::Label* rankLabel() const { return _rankLabel.get(); }
  engine::Label* damageLabel() const { return _damageLabel.get(); }
  engine::Label* cooldownLabel() const { return _cdLabel.get(); }
  VXPushButton* battleButton() const { return _battleBtn.get(); }
  VXPushButton* rewardButton() const { return _rewardBtn.get(); }
  engine::Node* bossNode() const { return _bossNode.get(); }
  vx::VXTableView* rankTable() const { return _rankTable.get(); }
  vx::VXTableView* logTable() const { return _logTable.get(); }

  void onEnter() override;
  void cleanup() override;
  ~WorldBossLayer() override;

 private:
  WorldBossLayer() = default;
  void build(const Value& reply);
  void buildPanel();
  void buildBoss();
  void buildBars();
  void buildClock();
  void applyState();
  void startPhaseClock(int seconds);
  void endPhaseClock();
  void startCooldown();
  void endCooldown();
  void setBattleImages(bool cooling);
  void onBattleTap();
  void openLineup();
  void openReviveDialog();
  void startDamageDisplay();
  void stopDamageDisplay();
  void onHurt(double hurt);
  void displayTick();
  void floatDamage(double hurt);
  void checkBossOver();
  void onRankTap(long idx);

  Value _data;
  int _cd = 0;
  std::shared_ptr<GlobalScheduler> _scheduler;
  std::shared_ptr<WorldBossUnOpen> _unOpen;
  std::deque<double> _queue;
  bool _showingDamage = false;
  engine::Action* _loop = nullptr;

  std::shared_ptr<engine::Label> _clockLabel, _percentLabel, _challengers, _rankLabel,
      _damageLabel, _cdLabel;
  std::shared_ptr<engine::Sprite> _clockCaption, _challengersImage;
  std::shared_ptr<engine::ProgressTimer> _hpBar;
  std::shared_ptr<engine::Node> _hpBarBg, _bossNode, _panel;
  std::shared_ptr<engine::SkeletonAnimation> _boss;
  std::shared_ptr<VXPushButton> _battleBtn, _rewardBtn;
  std::shared_ptr<vx::VXTableView> _rankTable, _logTable;
};
