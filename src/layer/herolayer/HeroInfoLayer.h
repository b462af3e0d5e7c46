// HeroInfoLayer: the hero details screen. Shows one owned hero at a time (level with the cap,
// experience bar, type, stars, name plate, power plate), a column of five tabs choosing the
// function panel on the left, six equipment slots with the two one-key buttons, and a row of
// four function buttons. It keeps the list of heroes it pages through, the shown hero's record
// and cached copies of the owned items, the worn items and the static tables it reads, and
// re-reads the local store at each refresh. Panels and pop-ups hold the screen and call its
// refreshes after a change and its lock around a request.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/JsonValue.h"
#include "engine/render/RenderTypes.h"
#include "src/layer/herolayer/HeroFunctionPanel.h"
#include "src/layer/herolayer/HeroInfoRecords.h"
#include "src/manager/BasePageLayer.h"
#include "src/macro/TextHelpers.h"
#include "src/manager/RedPointManage.h"

class VXPushButton;
namespace engine {
class Label;
class ProgressTimer;
class SkeletonAnimation;
class Sprite;
class TableViewCell;
}  // namespace engine
namespace vx {
class VXTableView;
}

class HeroInfoLayer : public BasePageLayer {
 public:
  using Value = engine::json::Value;

  static constexpr const char* kModulePath = "src/layer/herolayer/HeroInfoLayer";
  static constexpr const char* kName = "HeroInfoLayer";
  // Layout of the content panel: the panel area left of the divider, the hero area right of it.
  static constexpr float kDividerX = 365;
  static constexpr float kInfoWidth = 480;
  static constexpr float kHeroLineY = 213;
  static constexpr float kTabColumnWidth = 63;
  static constexpr float kCommonTextFontSize = 18;
  static constexpr float kFunctionButtonGap = 112;
  static constexpr double kCellLoadDelay = 0.01;
  static constexpr double kMoveRefreshDelay = 0.15;
  static constexpr double kUnlockDelay = 0.001;
  static constexpr double kExpBarTime = 0.1;
  static constexpr double kAdvanceFrameTime = 0.065;
  static constexpr int kShortagePopZ = 3;
  static constexpr int kSlots = 6;
  static constexpr int kStars = 5;

  // The screen shown as a module: its back leaves the module. Null, after a toast, when the
  // list it would page through is empty.
  static std::shared_ptr<HeroInfoLayer> create(HeroInfoParams params = {});
  // The same screen shown as a layout: its back closes the top layout.
  static std::shared_ptr<HeroInfoLayer> create2(HeroInfoParams params = {});

  ~HeroInfoLayer() override;

  // --- Data: the hero list, the shown hero and the cached store and table data ---
  std::shared_ptr<Value> herosData;  // the heroes paged through, fixed order
  Value data = Value::object();      // the shown hero's record
  // What the bag holds of each item, by item id: counts are looked up here, never summed over
  // the stacks.
  std::map<long long, double> ownedItems;
  // The equipment stacks a slot may offer: of each item with an ItemEquipList row, its best
  // pieces (DBTableItem::bestStacksOf, at most heroInfo::kChooserRows), in stored order.
  Value dynamicItemData = Value::array();
  Value dynamicEquipmentData = Value::array();
  // Those stacks by dbid text, with the catalogue fields the slots use.
  Value items_data = Value::object();
  Value equipedItemData = Value::array();
  Value staticItemData, staticEquipStrengData, staticEquipAdvanceData, staticFunctionInfoListData,
      staticHeroStarupListData, staticHeroSkillListData, staticSkillUpListData,
      staticPlayerInfoListData, staticItemEquipListData, staticGodbeastData;
  Value otherStaticSkillData = Value::object(), otherStaticAdvanceData = Value::object(),
        otherStaticHeroGrowData = Value::object(), staticHeroAdvancedListData = Value::object();

  // The units of an item the bag holds (0 when none).
  double ownedCount(long long itemId) const;
  void getDynamicDBData();
  void getDynamicDBItemData();
  void getDynamicDBEquipmentData();
  void getStaticDBData();
  void setOtherStaticDBData();
  void getStaticDBHeroAdvancedListData();
  static Value getStaticDBDataByName(std::string_view table, std::string_view column);
  void setHerosData(std::shared_ptr<Value> list);
  Value getMyHerosListData() const;
  void setTheHeroData(const Value& heroid);
  void refreshOnlyTheHeroData(const Value& heroid);
  void setCurrentItemData();
  void setEquipedItemData();
  // mode: "" (everything), "noEquipInfo" (the worn list kept) or "noEquip" (the worn list and
  // the slots kept); a null heroid means the shown hero.
  void refreshInfoLayer(const Value& heroid = nullptr, std::string_view mode = "");
  void reFreshHeroDataAndLayer();

  // The 1-based list position of the hero in the middle of the carousel (0 before it is built).
  int shownPosition() const { return _shownPosition; }
  void setShownPosition(int position);

  // --- The info area ---
  void reFreshHeroInfo(std::optional<bool> reload_ani = std::nullopt);
  void reFreshHeroStars(const Value& star);
  void reFreshHeroName(const Value& name, const Value& advance);
  void reFreshFightLabel(const Value& power);
  void reFreshExpvalue(const Value& curexp, const Value& maxexp);
  void reFreshHeroType(const Value& type);
  void reFreshHeroLevel(const Value& level);
  static int getExpPerValue(const Value& curexp, const Value& maxexp);
  void setHeroAdvanced(bool flag) { _isHeroAdvance = flag; }
  bool getHeroAdvanced() const { return _isHeroAdvance; }
  void setCellDataNumber(int number) { _dataNumber = number; }
  int getCellDataNumber() const { return _dataNumber; }
  static std::optional<engine::Color4B> getTextColor(std::string_view name);

  // --- The lock ---
  void setButtonClickableState(bool flag);
  void setRightBtnState(bool flag);
  void setLeftLayerClickState(bool flag);
  // What the lock also holds still: the carousel's touch (given by the carousel).
  void setCarouselTouchSwitch(std::function<void(bool)> onOff) { _carouselTouch = std::move(onOff); }

  // --- Tabs, panels and function buttons ---
  void setSelectedCallBack(std::string_view key, std::string_view type = "");
  void setLeftLayerChange(std::string_view state, std::function<void()> callback = {});
  void setLayerState(std::string_view state);
  void reFreshRightTabState();
  void reFreshLeftLayer();
  void reFreshCostFeicui();
  VXPushButton* createHeroFunction(int index, bool needBack = false);
  void reFreshHeroFunction();
  std::pair<bool, std::string> getHeroFunctionState(int index) const;
  std::function<void()> getHeroFunctionOpenCallBack(int index);
  std::string getShenqiName(const Value& heroid) const;
  void isCanDoPrompt();
  void addTabButtonRedpoint();
  void showMoneyNoEnoughtPop(std::string_view type);
  void resetBtnCallback();
  void addGuide();
  // The panel size the tabs' panels are given.
  engine::Size panelSize() const;

  // --- Equipment slots ---
  // What a slot holds after its rebuild.
  struct SlotState {
    std::string type;                 // "no_equip", "can_equip", "cannot_equip", "is_equipped"
    Value ItemInfo = Value::array();  // the slot's candidates
    Value equipInfo = Value::object();  // the worn piece, or an empty record
    Value chooseList = Value::array();  // candidates, then fitting pieces of other heroes
    std::vector<std::string> prompts;   // the worn piece's prompt kinds, in order
    bool betterItem = false;            // found at the last rebuild
    long long buttonItemId = 0;         // the worn piece the button shows; 0 for none
    std::string promptType;             // the kind of the arrow shown; "" for none
  };
  struct EquipButtonParams {
    Value _rank, _resourceid, _strengLevel, _phaseLevel;
  };
  static constexpr const char* kSlotButtonName = "btn_item";
  static constexpr const char* kPromptName = "promptSprite";
  static constexpr double kEquipFadeDelay = 0.165;
  static constexpr double kEquipFadeTime = 0.5;
  static constexpr double kFrameTime = 0.065;
  static constexpr int kPopZ = 3;

  void reFreshHeroEquments();
  void refreshEquipAdvanceAndStrengthPrompt();
  Value getItemState(int slot, const Value& hero) const;
  Value addEquipedItemsForHero(Value list, int slot) const;
  std::optional<std::string> getChangeBetterItemPrompt(const Value& worn,
                                                       const Value& candidates) const;
  std::vector<std::string> setEquipedItemPrompt(int slot);
  heroInfo::StrengthPrompt getStrengPrompt(const Value& worn) const;
  bool getAdvancePrompt(const Value& worn) const;
  static std::optional<std::string> getPromptPathByStr(std::string_view kind);
  static std::shared_ptr<engine::Sprite> createPromptSprite(std::string_view kind);
  static std::shared_ptr<VXPushButton> createEquipedItemBtn(const EquipButtonParams& params);
  static void refreshEquipedItemBtnStrengthAndAdvance(const EquipButtonParams& params,
                                                      VXPushButton* button);
  void setOldEquipmentData(const Value& worn);
  void setEquipmentBtnState(bool flag);
  void turnToChooseEquipment(const Value& candidates, int slot);
  const SlotState& slotState(int slot) const;
  VXPushButton* slotButton(int slot) const;
  const std::array<std::string, 6>& currentCanEquipItems() const { return _currentCanEquipItems; }
  bool isHaveEquipment() const { return _isHaveEquipment; }
  heroInfo::StrengthReadiness isCanStrength() const { return _isCanStrength; }

  // --- One-key equip and strengthen ---
  bool isHaveItems() const;
  void OneKeyToEquip();
  void OneKeyEquipmentFunc(const Value& reply);
  void OneKeyToStrength();
  vx::EquipStrengthPlan getOneKeyStrengthCost() const;
  void OneKeyStrengthFunc(const Value& reply);
  // Asks the server to dress the hero with `dbIds` (six entries in slot order, "" for none);
  // the choose panel uses it for one slot.
  void requestEquip(const std::array<std::string, 6>& dbIds);

  // --- The carousel and the hero figure ---
  // The view's state, as the scroll, touch-end and settle handlers keep it.
  struct CarouselState {
    long currentCellIdx = 0;    // the page as last seen by the scroll handling
    long oldCellIdx = 0;        // the page at which the ring was last brought up to date
    bool isReSortcellArr = false;  // the ring was already rotated for the pending change
    bool isScrollTo = false;    // a wrap-around jump is under way
    bool isScrolling = false;   // the view moved since the last touch end or settle
    bool isTouchCell = false;   // a touch ended and its settle has not come yet
  };
  // One of the three cells of the ring with the list position of the hero it shows.
  struct RingCell {
    std::shared_ptr<engine::TableViewCell> cell;
    int dataNumber = 0;
  };
  enum RingKey { kPrevious = 0, kCurrent = 1, kNext = 2 };
  static constexpr int kFigureTag = 123;
  static constexpr float kFigureScale = 0.8f;
  static constexpr float kOverlaySkeletonScale = 0.8f;
  static constexpr const char* kOverlayName = "animationSpine";

  void startLoadCell();
  void createCellSprite(RingCell& cell, const Value& heroid, const Value& star, const Value& rank);
  void createCellSprite_Jinhua(RingCell& cell, const Value& heroid, const Value& star,
                               const Value& rank);
  void removeCellSprite(RingCell& cell);
  void refreshCellSprite();
  void playCurrentHeroWinAnimation();
  static std::vector<std::string> getHeroAnimationName(long long heroid);
  void playHeroAnimation(engine::SkeletonAnimation* figure, const Value& heroid, const Value& rank,
                         const Value& star);
  void playHeroAnimationByName(engine::SkeletonAnimation* figure, const Value& heroid,
                               const Value& rank, const Value& star, std::string_view name = "");
  void playHeroDubEffect(const Value& heroid, std::string_view name);
  void playHeroSkillEffect(const Value& skillid);
  void recoverHeroSpine();
  void setTableViewCell();
  int maxCell() const;
  vx::VXTableView* heroTableView() const { return _heroTableView.get(); }
  const CarouselState& carouselState() const { return _carousel; }
  const RingCell& ringCell(RingKey key) const { return _cellArr[key]; }
  engine::SkeletonAnimation* figureOf(const RingCell& cell) const;
  int heroDubSoundId() const { return _heroDubSoundId; }
  int heroSkillSoundId() const { return _heroSkillSoundId; }

  // --- What the panels and the tests read ---
  const std::string& selectedTab() const { return _selectedTab; }
  const std::string& state() const { return _state; }
  HeroFunctionPanel* currentFunctionLayer() const { return _currentFunctionLayer.get(); }
  const HeroOperateState& prompts() const { return _isCanDoPrompt; }
  int equipmentsIndex() const { return _equipmentsIndex; }
  void setEquipmentsIndex(int slot) { _equipmentsIndex = slot; }
  VXPushButton* tabButton(std::string_view key) const;
  VXPushButton* functionButton(int index) const;
  const std::string& functionButtonUnlock(int index) const;
  engine::Node* rightPart() const { return _rightPart.get(); }
  engine::Node* contentPanel() const { return _heroInfoBg.get(); }
  engine::Node* equipmentSlot(int slot) const;
  engine::Node* starSlot(int n) const;
  engine::Label* levelLabel() const { return _levelLabel.get(); }
  engine::Label* levelLimitLabel() const { return _levelLimitLabel.get(); }
  engine::Label* typeLabel() const { return _typeLabel.get(); }
  engine::Label* expLabel() const { return _expLabel.get(); }
  engine::ProgressTimer* expProgress() const { return _expProgress.get(); }
  engine::Node* namePlate() const { return _namePlate.get(); }
  engine::Node* powerPlate() const { return _powerPlate.get(); }
  VXPushButton* leftArrow() const { return _leftScrollBtn.get(); }
  VXPushButton* rightArrow() const { return _rightScrollBtn.get(); }
  VXPushButton* oneKeyStrengthButton() const { return _oneKeyStrength.get(); }
  VXPushButton* oneKeyEquipButton() const { return _oneKeyEquip.get(); }
  VXPushButton* backButton() const { return _topBarBtn; }

  void onEnter() override;
  void onExit() override;
  void cleanup() override;

 private:
  HeroInfoLayer() = default;
  bool init(HeroInfoParams params);
  void setBackAction(std::function<void()> close);
  void buildLayout();
  void buildTabs();
  void buildInfoArea();
  void buildInfoRows();
  void buildEquipmentSlots();
  void buildArrows();
  void clearFrameImages();
  std::shared_ptr<HeroFunctionPanel> makePanel(std::string_view state);
  void buildCarousel();
  void loadCells();
  void onCarouselScroll();
  void onCarouselTouchEnded();
  void onCarouselSettled();
  void startPageChangeRefresh();
  void rotateForward();
  void rotateBack();
  void rebuildCell(RingKey key, int dataNumber);
  void onArrow(int step);
  void onOneKeyEquipTap();
  void onOneKeyStrengthTap();
  // A step of the tutorial's equipment group is shown over the screen.
  static bool atTheEquipmentSteps();
  // During the equipment steps, a one-key action that cannot be done (nothing to put on or
  // strengthen, too little gold or material, a refusal or a reply refused here): the steps go on
  // at the back button, saved. Nothing while no step of those is shown.
  void skipTheOneKeySteps();
  // During the equipment steps, a one-key request whose connection was lost: the first time on
  // this screen `stepAgain` lets the player try again, after that the steps go on as when the
  // action cannot be done (a server that never answers holds no one here).
  void afterALostConnection(const std::function<void()>& stepAgain);
  void rebuildSlot(int slot, const Value& worn, const std::string& mark);
  void playSlotAnimation(int slot, const std::string& mark);
  void showChooseEquipment(const Value& candidates, int slot);
  // The shown hero's id, as a one-key reply must name it (0 for none).
  long long askedHero() const;
  // The common start of both one-key replies: the toast of a reply without changed items, or
  // the before-picture, the hero's properties and the power before (what it gives).
  std::optional<double> beginOneKeyReply(const Value& reply, std::string_view nothingChanged,
                                         std::string_view propertyKey);
  const Value* recordAt(int dataNumber) const;
  engine::SkeletonAnimation* playHeroAnimationSpr(engine::SkeletonAnimation* figure,
                                                  std::string_view name, const Value& heroid,
                                                  const Value& rank, const Value& star);

  std::function<void()> _closeCallBack;
  std::string _selectedTab;
  std::string _state;
  std::shared_ptr<HeroFunctionPanel> _currentFunctionLayer;
  int _equipmentsIndex = 0;
  bool _isHeroAdvance = false;
  int _dataNumber = 0;
  int _shownPosition = 0;
  bool _entered = false;
  bool _cellsLoaded = false;
  HeroOperateState _isCanDoPrompt;
  std::function<void(bool)> _carouselTouch;
  std::array<SlotState, kSlots> _slots;
  std::array<std::string, 6> _currentCanEquipItems;
  bool _isHaveEquipment = false;
  bool _oneKeyTriedAgain = false;  // a lost one-key request was offered again (tutorial)
  heroInfo::StrengthReadiness _isCanStrength = heroInfo::StrengthReadiness::No;
  std::optional<Value> _oldEquipmentData;
  CarouselState _carousel;
  std::array<RingCell, 3> _cellArr;
  int _firstHeroNumber = 1;
  std::shared_ptr<vx::VXTableView> _heroTableView;
  engine::TableViewCell* _touchedCell = nullptr;
  int _heroDubSoundId = 0;
  int _heroSkillSoundId = 0;
  std::mt19937 _tapDraw;  // reseeded from the clock on every tap

  std::shared_ptr<engine::Node> _heroInfoBg, _rightPart, _namePlate, _powerPlate, _heroType;
  std::map<std::string, std::shared_ptr<VXPushButton>, std::less<>> _rightTabBtn;
  std::array<std::shared_ptr<engine::Sprite>, kSlots> _heroEquipmentsTable;
  std::array<std::shared_ptr<engine::Node>, kStars> _starBgArr;
  std::array<std::shared_ptr<VXPushButton>, 4> _heroFunctionBtn;
  std::array<std::string, 4> _functionUnlock;
  std::shared_ptr<VXPushButton> _leftScrollBtn, _rightScrollBtn, _oneKeyStrength, _oneKeyEquip;
  VXPushButton* _topBarBtn = nullptr;
  std::shared_ptr<engine::Label> _levelLabel, _levelLimitLabel, _typeLabel, _expLabel;
  std::shared_ptr<engine::ProgressTimer> _expProgress;
};
