// ArenaSelectHeroLayer: the wild battlefield's real-time hero draft. Two matched players pick
// five heroes each in alternating turns of 1, 3, 2, 2 and 2 heroes after a coin toss that names
// who begins; the player's turns have a 15-second clock with an automatic pick, send their picks
// as socket message 1005 and show the rival's picks as they arrive (5031). Rival picks count only
// from the matched rival, in the rival's turn (when the rival begins, a list that arrives during
// the intro waits for it), and a rival silent for 20 s closes the draft. With ten heroes chosen a
// 3-second countdown hands both teams to the battle series. The server's kick-out closes the draft
// at once.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/platform/JsonValue.h"
#include "src/gui/VXTableView.h"
#include "src/gui/vx/VXDialog.h"
#include "src/layer/arena_layer/ArenaDraftRules.h"

class VXPushButton;
namespace engine {
class Label;
}

// Process-wide: false when the draft module is loaded and again whenever a draft screen is
// cleaned up. The matching screen may read it.
extern bool IS_HAVE_ARENASELECT_LAYER;

class ArenaSelectHeroLayer : public VXDialog {
 public:
  using Value = engine::json::Value;

  enum class State { Intro, PlayerTurn, Sending, RivalTurn, Countdown, Battle };

  static constexpr const char* kName = "arenaSelectHero";
  // The module the matching screen opens the draft by, with the rival's record as its data.
  static constexpr const char* kModulePath = "src/layer/arena_layer/ArenaSelectHeroLayer";
  static constexpr const char* kBackground = "res/camp/camp_bg2.jpg";
  static constexpr const char* kBarImage = "res/daily_task/arena/hero_bg.png";
  static constexpr const char* kEmptySlot = "res/daily_task/arena/no_hero.png";
  static constexpr const char* kAvatarBg = "res/daily_task/arena/avatar_bg.png";
  static constexpr const char* kSlotMarker = "res/daily_task/arena/light_bg.png";
  static constexpr const char* kBannerBg = "res/daily_task/arena/select_bg.png";
  static constexpr const char* kRivalPicking = "res/daily_task/arena/enemy_select.png";
  static constexpr const char* kClockCaption = "res/daily_task/arena/your_left_time.png";
  static constexpr const char* kClockUnit = "res/daily_task/arena/second.png";
  static constexpr const char* kRing = "res/imgSelHero/lineup_circle1_2.png";
  static constexpr const char* kLeftArrow = "res/plugin/stageChapter/btn_left_arrow.png";
  static constexpr const char* kRightArrow = "res/plugin/stageChapter/btn_right_arrow.png";
  static constexpr const char* kBigFont = "res/tmpbattle/bigyellowword.fnt";
  static constexpr const char* kCoinJson = "res/effect/coin/yb.json";
  static constexpr const char* kCoinAtlas = "res/effect/coin/yb.atlas";

  static constexpr double kBarSlideTime = 0.7;
  static constexpr double kBarRiseTime = 0.5;
  static constexpr double kBarFallTime = 0.3;
  static constexpr double kCoinTime = 3;
  static constexpr int kTurnSeconds = 15;
  static constexpr double kRivalTimeout = 20;
  static constexpr int kCountdownFrom = 3;
  static constexpr float kCellSide = 90;
  static constexpr float kBarRise = 100;

  static std::shared_ptr<ArenaSelectHeroLayer> create(const Value& rivalData);

  // What the screen holds (tests and tools).
  State state() const { return _state; }
  const arenaDraft::RivalData& rivalData() const { return _rivalData; }
  int quota() const { return _nowSelectNum; }
  int rivalQuota() const { return _nowEnemySelect; }
  const std::vector<std::int64_t>& selectedHeroList() const { return _selectedHeroList; }
  std::vector<std::int64_t> turnPicks() const { return _nowSelectHero.ids(); }
  const std::vector<arenaDraft::RivalPick>& enemyHeroData() const { return _enemyHeroData; }
  // The candidates of the list, strongest first.
  std::vector<std::int64_t> candidates() const;
  vx::VXTableView* heroList() const { return _list.get(); }
  VXPushButton* confirmButton() const { return _confirm.get(); }
  engine::Node* playerSlot(int slot) const;
  engine::Node* enemySlot(int slot) const;
  engine::Node* playerBar() const { return _playerBar.get(); }

  // The end of the finish countdown: the battle series takes both teams.
  void startBattle();

  void cleanup() override;

 private:
  struct Candidate {
    std::int64_t id = 0;
    int star = 0;
    int level = 0;
    int advance = 1;
    double power = 0;
  };

  ArenaSelectHeroLayer() = default;
  void build(const Value& rivalData);
  void buildRivalBar();
  void buildPlayerBar();
  void buildHeroList();
  void refreshArrows();
  std::shared_ptr<vx::VXTableView::Cell> cellAt(vx::VXTableView& view, long idx);
  std::shared_ptr<engine::Node> makeBar(bool rival);
  engine::Node* cellNodeOf(std::int64_t heroId) const;

  void playIntro();
  void showCoin();
  void showOrderBanner();
  void endIntro();

  void startPlayerTurn();
  void onListTap(std::int64_t heroId);
  void removePick(std::int64_t heroId);
  void refreshConfirm();
  void onClockTick();
  void autoPick();
  void endPlayerTurn();
  void afterPlayerBarDown(std::vector<std::int64_t> picks);

  void startRivalTurn();
  void onRivalPicks(const Value& data);
  void applyRivalPicks(std::vector<arenaDraft::RivalPick> picks);
  void onRivalTimeout();

  void afterTurn();
  void startCountdown();
  void close();
  void addMarkers(const std::vector<engine::Node*>& slots);
  void removeMarkers(const std::vector<engine::Node*>& slots);

  arenaDraft::RivalData _rivalData;
  State _state = State::Intro;
  std::vector<Candidate> _heroData;             // the list, strongest first
  std::vector<std::int64_t> _powerList;         // the automatic pick's order
  std::vector<std::int64_t> _selectedHeroList;  // confirmed picks in slot order
  arenaDraft::TurnPicks _nowSelectHero;
  int _nowSelectNum = 0;
  std::vector<arenaDraft::RivalPick> _enemyHeroData;
  std::optional<std::vector<arenaDraft::RivalPick>> _pendingRival;  // arrived during the intro
  int _nowEnemySelect = 0;
  int _clockLeft = 0;

  std::shared_ptr<engine::Node> _rivalBar, _playerBar;
  std::vector<engine::Node*> enemyHeroList, playerHeroList;
  std::shared_ptr<vx::VXTableView> _list;
  std::shared_ptr<engine::Node> _leftArrow, _rightArrow;
  std::shared_ptr<VXPushButton> _confirm;
  std::shared_ptr<engine::Node> _clock;
  std::shared_ptr<engine::Label> _clockLabel;
  std::shared_ptr<engine::Node> _blocker;
  std::shared_ptr<engine::Node> _rivalBanner;
};
