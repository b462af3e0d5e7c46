// BuildingItem: one building of the main city. It stands on the city's top layer at its own
// place, shows its level, its lock while closed, the collect mark while gold or jade waits, the
// progress bar of a running upgrade and the mark of a speed-up, and hands its taps and its
// collections to the city.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/platform/JsonValue.h"
#include "src/gui/vx/VXTouchable.h"

namespace engine {
class Label;
class ProgressTimer;
class Sprite;
}  // namespace engine

// What a building reports after a collection: its id and the gold and jade collected.
struct BuildingCollect {
  int id = 0;
  double addG = 0;
  double addJ = 0;
};

class BuildingItem;

struct BuildingItemParams {
  int buildingId = 0;
  std::function<void(BuildingItem&)> endCallback;    // a tap
  std::function<void(BuildingItem&)> beganCallback;  // a touch starts on it
  std::function<void(const BuildingCollect&)> collectCallback;
};

class BuildingItem : public engine::Node, public VXTouchable {
 public:
  static constexpr std::string_view kRedDotImage = "res/common/heroList_redPoint.png";
  static constexpr double kCountInterval = 1;
  // The ids of the city's buildings; there is no building 7.
  static constexpr int kIds[] = {1, 2, 3, 4, 5, 6, 8, 9, 10};

  // Nothing for an id that is not a building of the city.
  static std::shared_ptr<BuildingItem> create(BuildingItemParams params);
  // The image of a building, built from its id.
  static std::string imagePath(int buildingId);

  int getId() const { return _id; }

  bool getUnlock() const { return _unlock; }
  void setUnlock(bool on);
  // The building's function row opens for the player now (level or cleared stage).
  bool canOpen() const;

  int getCurLevel() const { return _level; }
  void setCurLevel(int level);
  double getCurGold() const { return _gold; }
  void setCurGold(double gold) { _gold = gold; }
  double getCurFeicui() const { return _feicui; }
  void setCurFeicui(double jade) { _feicui = jade; }

  // Upgrade end time (seconds of the player's clock); above 0 while one runs.
  void setLevelUpState(double endTime) { _levelUpEnd = endTime; }
  double getLevelUpState() const { return _levelUpEnd; }
  bool isLevelUp() const { return _levelUpEnd > 0; }
  // Speed-up end time; above 0 while one runs.
  void setSpeedUpState(double endTime) { _speedUpEnd = endTime; }
  double getSpeedUpState() const { return _speedUpEnd; }
  bool isSpeedUp() const { return _speedUpMark != nullptr; }

  // Checks the clock once a second from now on.
  void startCount();
  // Ends an upgrade or a speed-up whose time has come and updates the bar.
  void refreshSpeedAndLevelState();

  engine::ProgressTimer* getProgressBar();
  void removeProgressBar();
  engine::Node* getSpeedUpEffect();
  void removeSpeedUpEffect();

  // Shows the collect mark when something can be collected.
  void getCollectMark();
  // Unlocked, not upgrading, and gold or jade waits.
  bool isCanCollect() const;
  // Collects: the mark goes, the stock is handed to the collect callback and emptied.
  void removeCollectMark();
  bool hasCollectMark() const { return _collectMark != nullptr; }

  // A whole BuildingRecord {buildId, level, gold, feicui, upEndTime, addSpeedEndTime}.
  void setProperties(const engine::json::Value& record);

  // Unlocked, not upgrading, a next level exists, the player's level reaches the current
  // level's limit and the player holds its gold and jade cost.
  bool canLevelUp() const;
  // The static row of the current level; an empty object when there is none.
  engine::json::Value levelRow() const;
  std::string getBuildingName() const;

  void setSelectedState(bool on);
  bool isSelectedState() const { return _selected; }
  void playSpines(bool on) { _playing = on; }
  bool isPlayingSpines() const { return _playing; }
  void removeParticles();
  // The buildings carry no skeleton: no part is found.
  engine::Node* getSpineNodeByName(std::string_view) const { return nullptr; }

  const std::string& getMusicFile() const { return _musicFile; }

  engine::Sprite* _redDot = nullptr;

 private:
  BuildingItem() = default;
  void init(BuildingItemParams params);
  void refreshLevelText();
  void dropCollectMark();
  double now() const;

  BuildingItemParams _params;
  int _id = 0;
  bool _unlock = false;
  int _level = 1;
  double _gold = 0, _feicui = 0;
  double _levelUpEnd = 0, _speedUpEnd = 0;
  double _levelUpStart = 0;
  bool _selected = false;
  bool _playing = true;
  std::string _musicFile;
  engine::Sprite* _image = nullptr;
  engine::Sprite* _lock = nullptr;
  engine::Label* _levelLabel = nullptr;
  engine::Node* _collectMark = nullptr;
  engine::Node* _speedUpMark = nullptr;
  engine::Node* _progressBg = nullptr;
  engine::ProgressTimer* _progress = nullptr;
};
