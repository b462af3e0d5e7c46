/*
 * Builds one building node from a fixed placement table and keeps its marks in step with its
 * state. create refuses an unknown id, and init adds the image, name plate, level text, lock and
 * red dot. setProperties applies a whole record, while refreshSpeedAndLevelState, run by the timer
 * of startCount, ends upgrades and speed-ups by the player's clock. Both lead to getCollectMark,
 * which asks isCanCollect first. The node tree owns the children and the members are raw pointers,
 * so removing a mark or the bar also clears its pointer.
 */
#include "src/layer/mainCityLayer/BuildingItem.h"

#include <algorithm>
#include <cstdio>

#include "engine/platform/Json.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/Sprite.h"
#include "src/data/FunctionUnlock.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/gui/vx/VXTouch.h"
#include "src/macro/Macro.h"
#include "src/macro/UnlockCheck.h"
#include "src/manager/UserDataMgr.h"
#include "src/resource/Resource.h"

namespace json = engine::json;

namespace {

// Where each building stands on the city's top layer (its centre) and how large it is.
struct Placement {
  int id;
  float x, y, width, height;
};
constexpr Placement kPlacements[] = {
    {1, 680, 345, 200, 180},  {2, 470, 350, 160, 150}, {3, 520, 190, 140, 140},
    {4, 300, 190, 150, 130},  {5, 890, 350, 160, 150}, {6, 270, 350, 150, 150},
    {8, 1105, 340, 140, 140}, {9, 820, 190, 160, 130}, {10, 1060, 185, 140, 120},
};

// The pointer refers to static storage, so it stays valid. Null means the table has no such
// building, as for id 7.
const Placement* placementOf(int id) {
  for (const auto& p : kPlacements) {
    if (p.id == id) return &p;
  }
  return nullptr;
}

constexpr std::string_view kNamePlate = "res/homecity/building/build_nameBg.png";
constexpr std::string_view kLockImage = "res/homecity/building/build_lock.png";
constexpr std::string_view kCollectImage = "res/homecity/building/build_collect.png";
constexpr std::string_view kSpeedUpImage = "res/homecity/building/build_speedup.png";
constexpr std::string_view kBarBg = "res/homecity/building/build_progress_bg.png";
constexpr std::string_view kBar = "res/homecity/building/build_progress.png";
constexpr engine::Color3B kSelectedTint{255, 240, 160};
constexpr engine::Color3B kLockedTint{150, 150, 150};

}  // namespace

std::string BuildingItem::imagePath(int buildingId) {
  return "res/homecity/building/building_" + std::to_string(buildingId) + ".png";
}

std::shared_ptr<BuildingItem> BuildingItem::create(BuildingItemParams params) {
  // This check is what lets init dereference placementOf without a test of its own.
  if (!placementOf(params.buildingId)) return nullptr;
  auto item = std::shared_ptr<BuildingItem>(new BuildingItem());
  item->init(std::move(params));
  return item;
}

void BuildingItem::init(BuildingItemParams params) {
  _params = std::move(params);
  _id = _params.buildingId;
  _musicFile = std::string(vx::resource.music.effect_btn_common);
  const Placement& place = *placementOf(_id);
  setName("building_" + std::to_string(_id));
  setAnchorPoint({0.5f, 0.5f});
  setContentSize({place.width, place.height});
  setPosition(place.x, place.y);

  auto image = vx::createSprite(imagePath(_id), {0.5f, 0.5f});
  image->setPosition(place.width / 2, place.height / 2);
  // The building starts locked: the image takes the locked tint and the lock sprite stays visible
  // until setUnlock(true).
  image->setColor(kLockedTint);
  _image = image.get();
  addChild(image);

  // Draw order from back to front: plate 2, level text 3, lock 4, bar and marks 5, red dot 6.
  auto plate = vx::createSprite(kNamePlate, {0.5f, 0.5f});
  plate->setPosition(place.width / 2, 6);
  plate->setName("namePlate");
  addChild(plate, 2);
  auto level = vx::createLabel({.text = "", .fontSize = 16, .pos = {place.width / 2, 6}});
  level->setName("buildingName");
  _levelLabel = level.get();
  addChild(level, 3);

  auto lock = vx::createSprite(kLockImage, {0.5f, 0.5f});
  lock->setPosition(place.width / 2, place.height / 2);
  lock->setName("lock");
  _lock = lock.get();
  addChild(lock, 4);

  auto dot = vx::createSprite(kRedDotImage, {0.5f, 0.5f});
  dot->setPosition(place.width - 20, place.height - 20);
  dot->setVisible(false);
  dot->setName("redDot");
  _redDot = dot.get();
  addChild(dot, 6);

  _touch = VXTouch::attach(*this, false);
  _touch->setCancelOnMove(true);
  _touch->setTouchBeganCallback([this](engine::Touch&) {
    // Calling an empty std::function throws, so a callback that was not set must be tested first.
    if (_params.beganCallback) _params.beganCallback(*this);
  });
  _touch->setTouchEndedCallback([this](engine::Touch&) {
    if (_params.endCallback) _params.endCallback(*this);
  });
  refreshLevelText();
}

// Flag, lock sprite and tint change together. A building selected while locked takes the selection
// tint here, because setSelectedState leaves a locked image alone.
void BuildingItem::setUnlock(bool on) {
  _unlock = on;
  _lock->setVisible(!on);
  _image->setColor(on ? (_selected ? kSelectedTint : engine::Color3B{255, 255, 255}) : kLockedTint);
}

bool BuildingItem::canOpen() const {
  auto row = FunctionUnlock::buildingRow(vx::functionInfoData(), _id);
  return FunctionUnlock::isRowOpen(row, vx::playerProgress());
}

void BuildingItem::setCurLevel(int level) {
  // Levels start at 1, so a record with 0 or a negative level shows level 1.
  _level = std::max(1, level);
  refreshLevelText();
}

// Searches by level number, so the rows need not be sorted; the row is returned by value.
json::Value BuildingItem::levelRow() const {
  for (const auto& row : UserDataMgr::getInstance().getBuildingStaticRows(_id)) {
    if (json::getInt(row, "level") == _level) return row;
  }
  return json::Value::object();
}

// The building is named as its function row names it: the row whose unlock rule and tip the
// city already shows for it (building 1, the trial hall, is "江湖路", whatever its BuildingList
// rows call it). The BuildingList name serves a building without a named function row.
std::string BuildingItem::getBuildingName() const {
  const auto row = FunctionUnlock::buildingRow(vx::functionInfoData(), _id);
  if (auto name = json::getString(row, "functinname"); !name.empty()) return name;
  auto rows = UserDataMgr::getInstance().getBuildingStaticRows(_id);
  return rows.empty() ? std::string() : json::getString(rows[0], "buildingname");
}

void BuildingItem::refreshLevelText() {
  std::string name = getBuildingName();
  // A building named Hall at level 3 reads "Hall Lv.3"; without a name the space goes too, giving
  // "Lv.3".
  _levelLabel->setString((name.empty() ? "" : name + " ") + "Lv." + std::to_string(_level));
}

double BuildingItem::now() const {
  return gameUser().deviceNow();
}

void BuildingItem::startCount() {
  schedule([this](float) { refreshSpeedAndLevelState(); },
           {.interval = kCountInterval, .tag = "buildingCount"});
  // Runs once at once, so an upgrade that has already ended does not wait for the first tick.
  refreshSpeedAndLevelState();
}

void BuildingItem::refreshSpeedAndLevelState() {
  double t = now();
  if (_speedUpEnd > 0 && t >= _speedUpEnd) {
    _speedUpEnd = 0;
    removeSpeedUpEffect();
  }
  // The end time is cleared before getCollectMark, because isCanCollect refuses while isLevelUp is
  // true. The bar goes first, since the mark takes the same place.
  if (_levelUpEnd > 0 && t >= _levelUpEnd) {
    _levelUpEnd = 0;
    removeProgressBar();
    getCollectMark();
  }
  if (_progress && _levelUpEnd > 0) {
    // A span of at least 1 avoids a division by zero. With start 1000 and end 1600, time 1300
    // gives 300 / 600 * 100 = 50 percent.
    double span = std::max(1.0, _levelUpEnd - _levelUpStart);
    _progress->setPercentage(
        static_cast<float>(std::clamp((t - _levelUpStart) / span * 100.0, 0.0, 100.0)));
  }
}

// Creates the bar on the first call and returns the existing one later. The closing refresh
// removes it again if the end time has already passed, so the result may be null.
engine::ProgressTimer* BuildingItem::getProgressBar() {
  if (_progress) return _progress;
  // The record carries no start time, so the bar counts from its own creation. A passed end time
  // caps the start: now 1700 and end 1600 give 1600.
  _levelUpStart = std::min(now(), _levelUpEnd > 0 ? _levelUpEnd : now());
  auto bg = vx::createSprite(kBarBg, {0.5f, 0.5f});
  // Along the top, as the collect mark stands: above it, it would cover a name behind.
  bg->setPosition(getContentSize().width / 2,
                  getContentSize().height - bg->getContentSize().height / 2);
  bg->setName("progressBar");
  auto bar = engine::ProgressTimer::create(vx::createSprite(kBar));
  bar->setType(engine::ProgressTimer::Type::BAR);
  bar->setMidpoint({0, 0.5f});
  bar->setBarChangeRate({1, 0});
  bar->setAnchorPoint({0, 0});
  bar->setPosition(0, 0);
  _progress = bar.get();
  bg->addChild(bar);
  _progressBg = bg.get();
  addChild(bg, 5);
  refreshSpeedAndLevelState();
  return _progress;
}

void BuildingItem::removeProgressBar() {
  if (!_progressBg) return;
  // The timer bar is a child of the background and goes with it, so both pointers are cleared
  // together.
  removeChild(_progressBg);
  _progressBg = nullptr;
  _progress = nullptr;
}

engine::Node* BuildingItem::getSpeedUpEffect() {
  // Repeated records reuse the mark and do not stack a second one.
  if (_speedUpMark) return _speedUpMark;
  auto mark = vx::createSprite(kSpeedUpImage, {0.5f, 0.5f});
  mark->setPosition(getContentSize().width / 2 + 60,
                    getContentSize().height - mark->getContentSize().height / 2);
  mark->setName("speedUp");
  _speedUpMark = mark.get();
  addChild(mark, 5);
  return _speedUpMark;
}

void BuildingItem::removeSpeedUpEffect() {
  if (!_speedUpMark) return;
  removeChild(_speedUpMark);
  _speedUpMark = nullptr;
}

bool BuildingItem::isCanCollect() const {
  return _unlock && !isLevelUp() && (_gold > 0 || _feicui > 0);
}

void BuildingItem::getCollectMark() {
  if (!isCanCollect() || _collectMark) return;
  auto mark = vx::createSprite(kCollectImage, {0.5f, 0.5f});
  // Along the building's own top: above it, it would cover the name of the building behind.
  mark->setPosition(getContentSize().width / 2,
                    getContentSize().height - mark->getContentSize().height / 2);
  mark->setName("collectMark");
  _collectMark = mark.get();
  addChild(mark, 5);
}

// Takes the mark away and keeps the stock, for an upgrade that starts while gold or jade waits.
// removeCollectMark is the one that collects.
void BuildingItem::dropCollectMark() {
  if (!_collectMark) return;
  removeChild(_collectMark);
  _collectMark = nullptr;
}

void BuildingItem::removeCollectMark() {
  dropCollectMark();
  if (!isCanCollect()) return;
  // The stock is copied into the report and zeroed before the callback runs, so a callback that
  // asks this building again finds nothing to collect twice.
  BuildingCollect collect{.id = _id, .addG = _gold, .addJ = _feicui};
  _gold = 0;
  _feicui = 0;
  if (_params.collectCallback) _params.collectCallback(collect);
}

// Level, stock and both end times are stored first, because the marks below are decided from them.
// A record without a level keeps the current one.
void BuildingItem::setProperties(const json::Value& record) {
  setUnlock(true);
  setCurLevel(json::getInteger<int>(record, "level", _level));
  setCurGold(json::getNumber(record, "gold"));
  setCurFeicui(json::getNumber(record, "feicui"));
  setLevelUpState(json::getNumber(record, "upEndTime"));
  setSpeedUpState(json::getNumber(record, "addSpeedEndTime"));
  if (isLevelUp()) {
    dropCollectMark();
    getProgressBar();
  } else {
    removeProgressBar();
  }
  if (_speedUpEnd > 0) {
    getSpeedUpEffect();
  } else {
    removeSpeedUpEffect();
  }
  getCollectMark();
}

// At the highest level no row holds _level + 1, so the answer is no. Limit and costs come from the
// current level's row: going from 3 to 4 is paid by row 3.
bool BuildingItem::canLevelUp() const {
  if (!_unlock || isLevelUp()) return false;
  auto rows = UserDataMgr::getInstance().getBuildingStaticRows(_id);
  bool hasNext = std::any_of(rows.begin(), rows.end(), [this](const json::Value& r) {
    return json::getInt(r, "level") == _level + 1;
  });
  if (!hasNext) return false;
  auto row = levelRow();
  auto& user = gameUser();
  return user.getLevel() >= json::getNumber(row, "upgradelimitlevel") &&
         user.getGold() >= json::getNumber(row, "upgradegoldcost") &&
         user.getFeicui() >= json::getNumber(row, "upgradeemeraldcost");
}

void BuildingItem::setSelectedState(bool on) {
  _selected = on;
  if (_unlock) _image->setColor(on ? kSelectedTint : engine::Color3B{255, 255, 255});
}

void BuildingItem::removeParticles() {
  removeChildByName("particles");
}
