// MainCitylayer: the main city, the base of the screen stack after login. A horizontally
// scrolling town of nine buildings under the head-up display (MainCityMenuLayer): a tap on a
// building opens its feature, or toasts its unlock tip while it is closed; the magic tree
// collects or offers its upgrade. It keeps the building red points, answers the events the rest
// of the client sends it and asks before the game quits.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/JsonValue.h"
#include "src/gui/vx/VXDialog.h"
#include "src/layer/guide/GuideMarg.h"
#include "src/layer/mainCityLayer/BuildingItem.h"
#include "src/manager/BackKey.h"

class MainCityMenuLayer;
class MyFullScrollLayer;
class VXPushButton;
namespace engine {
class Sprite;
}

class MainCitylayer : public VXDialog {
 public:
  static constexpr std::string_view kName = "MainCitylayer";
  // The three image strips and their images, the clouds of the second strip.
  static constexpr int kStrips = 3;
  static constexpr int kStripImages = 4;
  static constexpr int kClouds = 5;
  static constexpr float kCloudY = 8;
  static constexpr float kBounce = 50;
  static constexpr engine::Vec2 kNewsButtonPos{50, 135};
  static constexpr engine::Size kNewsButtonSize{90, 90};
  static constexpr std::string_view kWorldBossLayerName = "_worldBossLayer";
  static constexpr std::string_view kLogoutDialogName = "logoutDialog";
  static constexpr int kLogoutDialogZ = 100;
  // The role-report kinds: the city is built (1, then 3), the game quits (5).
  static constexpr int kRoleEnter = 1;
  static constexpr int kRoleLevel = 3;
  static constexpr int kRoleExit = 5;
  // The login screen's textures, dropped on the first entry.
  static constexpr std::string_view kLoginTextures[] = {
      "res/login/login_bg.png", "res/login/yun.png", "res/login/selectServer_bg.png",
      "res/login/login_tip_bg.png", "res/login/game_name.png"};

  // `mark` {guide = true} when made after the tutorial's starter pick or its skip.
  static std::shared_ptr<MainCitylayer> create(const engine::json::Value& mark = {});
  ~MainCitylayer() override;

  // A strip image: "res/homecity/cityworld_bg" strip "_" j ".png"; the clouds are strip 4.
  static std::string stripImage(int strip, int j);

  // Opens building id's screen, or toasts its tip while it is locked.
  void openFunctionsByID(int id);
  // The magic-tree action for building n: true when it collected, false when it opened the
  // upgrade pop-up, nothing when there is no building n.
  std::optional<bool> clickBuilding(int n);
  // After the upgrade pop-up started an upgrade.
  void levelupCallback(int id, double endTime);
  // After an instant completion.
  void immidCallback(const engine::json::Value& info);
  // Scrolls building id to the horizontal centre: at once when noAnimation is true, else over
  // that many seconds.
  void gotoSpecifiedBuild(int id, std::function<void()> callback, double noAnimation,
                          bool isEase = false);
  void gotoSpecifiedBuild(int id, std::function<void()> callback, bool noAnimation,
                          bool isEase = false) {
    gotoSpecifiedBuild(id, std::move(callback), noAnimation ? 0.0 : 1.0, isEase);
  }
  // The city shows no per-building operation buttons: nothing visible changes.
  void cleanOperatorBtns() {}
  // The exit confirmation: quitting reports the role (kind 5) and ends the game.
  void showLogoutDialog();
  // The back key, while the city shows: asks the native side whether to leave the game, whose
  // answer shows the exit dialog.
  bool onBackKey() override;
  // Re-reads the player's figures into the HUD.
  void refreshBaseInfo();
  // The news button for a REFRESH_FUNCIONS_REDDOT notification named "newsMsg"; false for any
  // other name and when there is no button.
  bool freshNewsBtn(const engine::json::Value& data);

  // What the limited battles running at an entry ask for: the tip events of the first entry
  // ("boss", "campstart"), or the HUD's switch for a kind.
  struct LimitBattleStep {
    std::string event;  // the tip event's data, or empty
    int hudKind = 0;    // the kind handed to the HUD, or 0
    bool operator==(const LimitBattleStep&) const = default;
  };
  static std::vector<LimitBattleStep> limitBattleSteps(const engine::json::Value& limitBattles,
                                                       bool firstEntry);

  // Registers a tutorial step of the city.
  void addGuide(const engine::json::Value& step);
  // The city's share of the tutorial on every entry: scrolls the building the step at the
  // current position needs into view, registers the city's steps and shows the step due.
  void addGuide();
  // Links the tutorial's return to the city (a step whose row has `func` 1): the screens pushed
  // above the city close once the tap that completed the step is over.
  static void linkTutorialHome();
  // The building the city centres before the step at `at` shows, or nothing.
  static std::optional<int> preScrollBuilding(GuidePosition at);
  // The three shapes of a GOTO_SPECIFIEDBUILDING notification.
  void pointToSpecifiedBuid(int id);
  void setTheSpecifiedBuildClicked(int id);
  void gotoNewFunction(const engine::json::Value& data);
  int getExtraFuncID() const { return _extraFuncID; }
  const std::vector<engine::json::Value>& getGuides() const { return _guides; }
  bool isGuideMark() const { return _guide; }
  // A REFRESH_FUNCIONS_REDDOT notification: the news button, then the HUD, then the building
  // names "build", "mail", "chouka" and "tiejiangpu"; any other name is ignored.
  void freshRedNotifications(const engine::json::Value& data);
  // Sends the hero, compose and equipment red-point notifications.
  void reFreshFunctionRedPoint();
  // Opens every locked building whose unlock rule the player now meets: when the city is built
  // (after every login), on every entry and on every "build" notification. A building stays open
  // once opened.
  void refreshBuildingLocks();
  // True while another building may start an upgrade at the player's VIP level.
  bool canBuildingLevelUp() const;
  // (speed-up VIP level, instant-completion VIP level).
  std::pair<int, int> getBuildAboutVIP() const { return {_buildSpeedUpVIP, _buildLevelUpVIP}; }
  // Counts a collection up in the HUD; collections during a count-up grow its sums.
  void collectAniAndRefreshRes(const BuildingCollect& collect);
  std::pair<double, double> getCollectSums() const { return {__addGold, __addJade}; }
  // The war-tip page shown within the last 10 seconds ("boss", "campstart", "camp"), or null.
  const engine::json::Value& getCurrentBattle() const { return _currentBattle; }

  BuildingItem* getBuilding(int id) const;
  MainCityMenuLayer* getMenuLayer() const { return _menuLayer.get(); }
  MyFullScrollLayer* getBackView() const { return _backView.get(); }
  BuildingItem* getTargetCity() const { return _targetCity; }
  VXPushButton* getNewsButton() const { return _newsBtn; }
  bool haveInitSelf() const { return _haveInitSelf; }
  // The function id a building pointer leads to (0 none), and the pointer.
  void setBuildPointer(std::shared_ptr<engine::Node> pointer, int extraFuncID);
  engine::Node* getBuildPointer() const { return _buildPointer.get(); }
  // The frame sets of the map effects, shared with the HUD.
  const std::map<std::string, std::vector<std::string>>& getAnimateFrames() const {
    return _animateFrames;
  }

  void onEnter() override;
  void onExit() override;
  void cleanup() override;

  MainCitylayer() = default;

 private:
  void init(const engine::json::Value& mark);
  void initUI();
  void initBg();
  void initMenuLayer();
  void initNewsButton();
  void displayMapEffect();
  void addBird();
  void moveClouds();
  void refreshData();
  // Asks whether the defence was attacked while the player was away, and shows the log.
  void showAttackPop();
  void applyBuildingRecord(const engine::json::Value& record);
  bool canUpgradeNow(const BuildingItem& building) const;
  void showBattleTips(const engine::json::Value& what);
  void registerNotifications();
  void removeBuildPointer();
  void gotoSpecifiedBuilding(const engine::json::Value& data);
  void openRankList();
  std::shared_ptr<engine::Node> makeStrip(int strip, std::vector<std::string>& files, float& width);

  bool _guide = false;
  bool _haveInitSelf = false;
  std::map<int, std::shared_ptr<BuildingItem>> _buildingsTable;
  BuildingItem* _targetCity = nullptr;
  std::shared_ptr<MainCityMenuLayer> _menuLayer;
  std::shared_ptr<MyFullScrollLayer> _backView;
  engine::Node* _front_bg = nullptr;
  engine::Node* _middle_bg = nullptr;
  engine::Node* _after_bg = nullptr;
  std::vector<engine::Node*> _clound;
  std::map<std::string, std::vector<std::string>> _animateFrames;
  engine::json::Value _builds = engine::json::Value::array();
  engine::json::Value _buildingAmountOfVIP = engine::json::Value::object();
  int _buildLevelUpVIP = 0;
  int _buildSpeedUpVIP = 0;
  std::shared_ptr<engine::Node> _buildPointer;
  int _extraFuncID = 0;
  VXPushButton* _newsBtn = nullptr;
  engine::Sprite* _newsSp = nullptr;
  double __addGold = 0;
  double __addJade = 0;
  engine::json::Value _currentBattle;
  std::vector<engine::json::Value> _guides;
};
