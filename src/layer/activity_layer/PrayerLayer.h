// PrayerLayer: the wish tab of the daily-welfare hub ("wishState?"). Each of the activity's
// seven days offers ten Mywish items; from level 30 online time earns wish points. A touch on
// an item opens the wish pop-up (WeaponShopDescPop), which makes the wish and calls the page
// back to fly the item onto the board of ten slots. The claim ("wishReward?") takes every
// wished item at once while the server allows it. The server keeps points, wishes, the day and
// the claim state; nothing here is drawn by chance.
//
// The wish-point countdown "prayerCD" fetches the state when it runs out; while the server keeps
// answering with a countdown of 0 the fetches back off (prayer::ZeroCountdownBackoff). The
// board shows at most ten wishes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/JsonValue.h"
#include "src/layer/activity_layer/ActivityTab.h"
#include "src/layer/activity_layer/LuckGamesRecords.h"

class GlobalScheduler;
class VXPushButton;
class VXRichLabelTTF;
namespace engine {
class Label;
}

class PrayerLayer : public ActivityTabPage {
 public:
  using Value = engine::json::Value;

  static constexpr const char* kPointCaption = "res/activities/prayer/prayer_point.png";
  static constexpr const char* kCountCaption = "res/activities/prayer/prayer_count.png";
  static constexpr const char* kTopPicture = "res/activities/prayer/prayer_top.png";
  static constexpr const char* kSlotFrame = "res/activities/prayer/prayer_slot.png";
  static constexpr const char* kLightFrames = "res/activities/prayer/gx/gx";
  static constexpr const char* kImpactFrames = "res/activities/prayer/z/z";
  static constexpr const char* kCountdown = "prayerCD";
  static constexpr const char* kCoverName = "prayerCover";
  static constexpr float kBoardIconScale = 0.7f;
  static constexpr float kDayIconScale = 0.75f;

  static std::shared_ptr<PrayerLayer> create(const ActivityTabParams& params);

  // --- What the wish pop-up uses ---
  // The figures after a wish: the record keys curWishPoint, canWishCount, list, state (and
  // diffTime, dayRevert where given).
  void takeWish(const Value& record);
  // Starts the wish animation for the day's slot 1 to 10: the cover, the light and the icon.
  void createAnimationIcon(int index);
  void refreshUI(bool animation, bool timer);
  void refreshData();
  void removeAnimationIcon();

  // --- What a player sees ---
  int openDay() const { return _openDay; }
  const Value& dayRows() const { return _prayData; }
  const Value& wished() const { return _prayedIcons; }
  int boardCount() const { return _prayedNums; }
  const std::string& hintText() const { return _hint; }
  bool hintVisible() const;
  engine::Node* dayIcon(int slot) const;
  engine::Node* boardIcon(int slot) const;
  VXPushButton* claimButton() const { return _claim; }
  bool countdownRunning() const;

  void cleanup() override;

 private:
  PrayerLayer() = default;
  void build(const ActivityTabParams& params);
  void takeRecord(const Value& record);
  void buildDayIcons();
  void rebuildBoard();
  void setHint(const std::string& text, bool visible);
  void touchDay(int slot);
  void claim();
  void countdownEnded();
  void flyToBoard();
  engine::Vec2 boardSlot(int slot) const;

  Value _mywish = Value::array();
  Value _prayData = Value::array();
  Value _prayedIcons = Value::array();
  int _curWishPoint = 0, _canWishCount = 0, _state = 0, _diffTime = 0, _dayRevert = 0;
  Value _dates = Value::array();
  int _openDay = 1;
  int _prayedNums = 0;
  std::string _hint;
  prayer::ZeroCountdownBackoff _backoff;
  std::shared_ptr<GlobalScheduler> _scheduler;
  engine::Node* _moveIcon = nullptr;
  engine::Node* _light = nullptr;
  engine::Label* _points = nullptr;
  engine::Label* _count = nullptr;
  engine::Label* _datesLabel = nullptr;
  VXRichLabelTTF* _hintLabel = nullptr;
  engine::Node* _dayHolder = nullptr;
  engine::Node* _board = nullptr;
  VXPushButton* _claim = nullptr;
  std::vector<engine::Node*> _boardIcons;
};
