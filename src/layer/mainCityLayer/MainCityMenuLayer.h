// MainCityMenuLayer: the main city's head-up display. The head bar (avatar, name, level,
// experience, camp, VIP and recharge entries), the bar of the four currencies with their plus
// buttons, and four groups of menu buttons (left row, right-top column, bottom row, left-top
// row) whose taps open the game's features. It lives as long as the city that made it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Node.h"
#include "engine/platform/JsonValue.h"
#include "src/layer/mainCityLayer/BuildingItem.h"

class MainCitylayer;
class VXPushButton;
namespace engine {
class Label;
class ProgressTimer;
class Sprite;
}  // namespace engine

class MainCityMenuLayer : public engine::Node {
 public:
  // Child tags shared with the city.
  enum Tag { ktag_actionFightA = 201, ktag_actionFightB = 202, ktag_nodeOfBird = 203 };
  static constexpr std::string_view kCountUpTag = "addRes";  // the count-up's per-frame step
  static constexpr int kPulseTag = 102;
  static constexpr double kLimitOfHugeNumber = 1000000;
  static constexpr std::string_view kTaskEffect = "res/homecity/frames/spine/zg";
  static constexpr std::string_view kTaskEffectName = "taskEffect";
  // The rings' names.
  static constexpr std::string_view kRingSevenDay = "sevenDayRing";
  static constexpr std::string_view kRingWelfare = "dailyWelfareRing";
  static constexpr std::string_view kRingTimeHero = "timeHeroRing";
  static constexpr std::string_view kRingActivity = "activityRing";
  static constexpr const char* kName = "MainCityMenuLayer";
  // The new-function pointer on a HUD button.
  static constexpr std::string_view kPointerName = "newFunctionPointer";
  static constexpr float kSpace = 5;
  static constexpr int kRingFrames = 12;
  static constexpr std::string_view kRedDotImage = "res/common/heroList_redPoint.png";
  static constexpr std::string_view kYellowDotImage = "res/common/btn/btn_yellowPoint_selected.png";
  static constexpr std::string_view kOpeningEffect = "res/homecity/frames/open/kaichuang";
  static constexpr float kCurrencyLeft = 282;
  static constexpr float kCurrencyGap = 30;
  static constexpr float kChatAboveMiddle = 30;
  // The head bar's badges (level, camp) stand at 4; the chat button above them, and the panel it
  // opens two above the button.
  static constexpr int kBadgeZ = 4;
  static constexpr int kChatButtonZ = kBadgeZ + 1;
  static constexpr std::string_view kBoxTipsName = "_boxTips";
  static constexpr int kPopZ = 40;  // the pop-ups the HUD holds as its own children

  static constexpr std::string_view kLeftMenus[] = {"menu_battle_left", "men_friend", "menu_chat"};
  static constexpr std::string_view kRightTopMenus[] = {"menu_task", "menu_castallen",
                                                        "menu_match"};
  static constexpr std::string_view kBottomMenus[] = {
      "menu_experice", "menu_hero",     "menu_equip", "menu_shangdian", "menu_backpack",
      "menu_bangpai",  "menu_artifact", "menu_smelt", "menu_baodian"};
  // The function that gates each bottom button, in menu order.
  static constexpr int kBottomFunctions[] = {1, 1, 20, 34, 9, 72, 24, 29, 81};
  static constexpr std::string_view kLeftTopMenus[] = {
      "menu_dailyWelfare", "menu_sevenDay", "menu_activityNew", "menu_activityNewYear",
      "menu_nian",         "menu_timehero", "menu_kaifu"};
  // The currency boxes in order: stamina, gold, jade, diamonds.
  static constexpr std::string_view kCurrencyIcons[] = {
      "res/common/header_tili.png", "res/common/header_gold.png", "res/common/header_feicui.png",
      "res/common/common_gold.png"};

  static std::shared_ptr<MainCityMenuLayer> create(MainCitylayer* city);
  ~MainCityMenuLayer() override;

  // A menu button's images: N + "1.png" normal, N + "2.png" pressed.
  static std::string menuImage(std::string_view name, int state);
  // One button per name (an empty name gives a button without images), added to the HUD; a
  // tap first clears the city's building selection, then calls the handler with the button's
  // position in the list.
  std::vector<VXPushButton*> createMenus(const std::vector<std::string_view>& names,
                                         std::function<void(std::size_t)> handler);

  // The player's figures into the head bar and the currency bar (a changed currency tints once),
  // the visibilities of the left-top row and its rings, the friend dot and the task effect.
  void refreshBaseInfo();
  // Packs the visible left-top buttons into the first slots, in menu order.
  void adjustLeftUpMenu();
  // The button effects, from the city's frame sets; each is added once.
  void displayMenuEffect(const std::map<std::string, std::vector<std::string>>& frames);
  // A REFRESH_FUNCIONS_REDDOT notification {name, visible}: true when the name is the HUD's.
  bool freshRedPoints(const engine::json::Value& data);
  // Counts gold and jade up after a building collection: the icons pulse and the labels climb
  // towards the player's values plus the sums; `done` is called with the collect's id when the
  // larger sum has been counted, or without one when the carrying pulse ends.
  void playGJAddAction(const BuildingCollect& collect, double goldSum, double jadeSum, bool force,
                       std::function<void(std::optional<int>)> done);
  void removeSchedulerAddRes();
  // The gold and jade labels show the player's values.
  void setGJHugeNum();
  // Puts the pointing hand on the HUD button of a newly opened function (arena 17 and 63,
  // guild 72); any other function has no button.
  void pointToSpecityMenu(int functionId);
  void removePointer();
  // A glow ring under a left-top button, by its name, or null.
  engine::Node* getRing(std::string_view name) const;
  // Shows the unlocked bottom buttons, packed from the right edge in menu order.
  void adjustBottomBtns();
  // The equipment button's red dot and compose bubble, from the red-point states and the level.
  void showEquipMarks();
  // The new-goal board: the nearest function still to unlock; removed when none is left.
  void createNewTargetTip();
  // Between the new-goal board and the tip of a running limited battle (kind: 1 world boss,
  // 2 guild war, 3 wild battlefield, 4 camp war; 0 none). Nothing for players of level 15 or
  // below.
  void switchFromNewGoalAndBattle(bool started, int kind);
  void showExecuteBattleTips(bool show, int kind);
  // Opens the battle's screen while it runs, or toasts why its function is closed.
  void gotoExecuteBattle(int kind);
  VXPushButton* getNewGoalBoard() const { return _newGoal; }
  VXPushButton* getBattleTip() const { return _battleTip; }
  // The chat dots for an EVENT_NAME_CHANGE_CHAT_REDDOT notification {visible, multiTeamID}.
  void changeChatDots(const engine::json::Value& data);
  // The war spirit entry: the best owned spirit's screen, or the reason it cannot open.
  void enterArtifact();
  // Registers the tutorial steps that guide the player to a HUD button (heroes, adventure,
  // arena, codex, equipment); the city registers its buildings after these.
  void addGuide();
  // The first-chapter pointer on the adventure button, while the player is in chapter one.
  void guide2Fight();

  // A button by its menu name (also "avatar", "vip", "charge", "firstCharge", "plus_1".."plus_4",
  // "box_1".."box_4"), or null.
  VXPushButton* getButton(std::string_view name) const;
  engine::Sprite* getRedDot(std::string_view name) const;
  engine::Sprite* getYellowDot() const { return _chatYellowDot; }
  engine::Label* getCurrencyLabel(int index) const { return _currencyLabels.at(index - 1); }
  engine::Label* getLevelLabel() const { return _levelLabel; }
  engine::Label* getNameLabel() const { return _nameLabel; }
  const std::vector<std::pair<engine::Vec2, VXPushButton*>>& getLeftTopSlots() const {
    return _leftTopSlots;
  }

  int _pushSceneCount = 0;
  int _extraFuncID = 0;

  void onExit() override;
  void cleanup() override;

 private:
  MainCityMenuLayer() = default;
  void init(MainCitylayer* city);
  void createHeadBar();
  void createCurrencyBar();
  void createLeftMenus();
  void createRightTopMenus();
  void createBottomMenus();
  void createLeftTopMenus();
  void pressBox(int index, VXPushButton& box);
  void releaseBox(VXPushButton& box);
  void plusTapped(int index);
  void onBottomMenu(std::size_t index);
  void onLeftTopMenu(std::size_t index);
  void openHeroList();
  std::shared_ptr<VXPushButton> headButton(std::string normal, std::string pressed,
                                           std::function<void()> action);
  void openSettings();
  void onSetting(int kind, const engine::json::Value& value);
  // Whether function `functionId` is open; a closed one toasts its row's tip.
  bool openOrTip(int functionId);
  void shield();
  std::shared_ptr<engine::Sprite> addRedDot(VXPushButton& button, std::string_view name);
  void addARoundLightEffect(bool state, VXPushButton& button, std::string_view name,
                            float scale = 1.0f, bool forceVisible = false);
  void refreshCurrencies();
  void pulse(engine::Node& icon, std::function<void()> end);
  std::shared_ptr<VXPushButton> boardButton(engine::Size size, std::function<void()> action);
  void removeBattleTip();

  MainCitylayer* _city = nullptr;
  std::map<std::string, VXPushButton*, std::less<>> _buttons;
  std::map<std::string, engine::Sprite*, std::less<>> _redDots;
  std::vector<VXPushButton*> _bottomButtons;
  std::vector<std::pair<engine::Vec2, VXPushButton*>> _leftTopSlots;
  std::vector<engine::Label*> _currencyLabels;
  std::vector<engine::Node*> _currencyIcons;
  engine::Node* _taskEffect = nullptr;
  std::shared_ptr<engine::Node> _pointer;
  VXPushButton* _newGoal = nullptr;
  engine::Label* _goalCondition = nullptr;
  engine::Label* _goalName = nullptr;
  VXPushButton* _battleTip = nullptr;
  engine::Label* _battleName = nullptr;
  std::vector<std::string> _newGoalFrames;
  std::vector<std::string> _ringFrames;
  engine::Sprite* _avatar = nullptr;
  engine::Label* _nameLabel = nullptr;
  engine::Label* _levelLabel = nullptr;
  engine::Label* _vipLabel = nullptr;
  engine::ProgressTimer* _expBar = nullptr;
  engine::Sprite* _chatYellowDot = nullptr;
};
