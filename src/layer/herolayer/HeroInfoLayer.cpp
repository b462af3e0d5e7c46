/*
 * Builds the hero screen and keeps its info area in step with one current hero, held as JSON in
 * `data`. `init` loads the tables, picks the first hero, hooks up the events, lays out the nodes
 * and only then selects a tab and starts loading cells, because the layout already reads `data`.
 * Later changes go through `reFreshHeroInfo`, which fans out to the small refresh methods for
 * stars, name, experience, type, level and power. While something must not be interrupted,
 * `setButtonClickableState` locks the carousel, arrows, tabs and left panel together. `cleanup`
 * undoes what outlives the node tree: the existence flag, the money listener and the cached frame
 * textures.
 */
#include "src/layer/herolayer/HeroInfoLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionInstant.h"
#include "engine/platform/Json.h"
#include "engine/platform/TextureCache.h"
#include "engine/ui/TableViewCell.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/ProgressTo.h"
#include "engine/ui/Sprite.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/db/DBTableHero.h"
#include "src/framework/NodeTimers.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/helper/NodeHelper.h"
#include "src/init/CustomEvent.h"
#include "src/init/GlobalValues.h"
#include "src/language/LanguageZh.h"
#include "src/layer/topBarLayer/TopBarLayer.h"
#include "src/macro/Macro.h"
#include "src/macro/PropertyHelpers.h"
#include "src/macro/Toast.h"
#include "src/manager/LayerManager.h"
#include "src/manager/PageFrame.h"
#include "src/vx/EventBus.h"

namespace json = engine::json;
using Value = engine::json::Value;

namespace {

constexpr const char* kBottomBg = "res/common/layer_bottomBg.png";
constexpr const char* kContentBg = "res/common/tab_contentBg_yingxiong.png";
constexpr const char* kHeroBackdrop = "res/plugin/hero/heroBg_Image.png";
constexpr const char* kSplitLine = "res/common/common_split_line.png";
constexpr const char* kExpBar = "res/common/common_progress_2.png";
constexpr const char* kExpBarBg = "res/common/common_progressBg_2.png";
constexpr const char* kStarDark = "res/common/star_dark.png";
constexpr const char* kStarLight = "res/common/star_light.png";
constexpr const char* kDiamondDark = "res/common/zhuanshi_dark.png";
constexpr const char* kDiamondLight = "res/common/zhuanshi_light.png";
constexpr const char* kAdvanceFrames = "res/plugin/hero/advanceFrames/box";
// Passed to the animation as its last frame, so it has to agree with the count given for the same
// prefix in `kFrameRuns`; otherwise some loaded frames stay in the cache.
constexpr int kAdvanceFrameCount = 11;

// Placement inside the hero area (480 wide, bottom left origin).
constexpr float kInfoTopGap = 30;
constexpr float kOneKeyY = HeroInfoLayer::kHeroLineY - 24;
constexpr float kLevelRowY = 148;
constexpr float kExpRowY = 114;
constexpr float kSplitY = 88;
constexpr float kFunctionRowY = 44;
constexpr float kRowLeft = 40;
constexpr float kTypeRowLeft = 270;
constexpr float kStarX = 110;
constexpr float kStarBottom = 250;
constexpr float kStarGap = 34;
constexpr float kSlotInset = 50;
constexpr float kArrowInset = 158;
constexpr engine::Size kOneKeySize{112, 42};
constexpr float kValueFontSize = 20;
constexpr float kExpFontSize = 16;

// The frame images the screen's animations load, dropped from the texture cache at cleanup.
struct FrameRun {
  // A full key is the prefix, a number from 1 to `last`, and ".png": the "cost" run with `last` 4
  // covers cost1.png to cost4.png.
  const char* prefix;
  int last;
};
constexpr FrameRun kFrameRuns[] = {{"res/plugin/hero/strengthFrames/", 13},
                                   {"res/plugin/hero/levelupFrames/", 13},
                                   {"res/plugin/hero/levelupFrames/cost", 4},
                                   {"res/plugin/hero/advanceFrames/box", 11},
                                   {"res/plugin/hero/equipItemFrames/", 9}};
constexpr const char* kEquipAuraTexture = "res/plugin/hero/equipSpine/zbg.png";

struct NamedColor {
  std::string_view name;
  engine::Color4B color;
};
// Looked up by exact name through `getTextColor`. The "shenhese" entry must stay, since
// `infoColor` dereferences its lookup without testing it.
constexpr NamedColor kTextColors[] = {{"hongse", {204, 2, 2, 255}},
                                      {"shenhese", {225, 225, 225, 255}},
                                      {"lanse", {26, 158, 207, 255}},
                                      {"chenghongse", {205, 101, 8, 255}},
                                      {"zongse", {247, 231, 213, 255}},
                                      {"baise", {255, 255, 255, 255}},
                                      {"lvse", {104, 157, 0, 255}}};

// Takes the colour from the shared table and drops its alpha, as the labels here are given a
// three-channel colour.
engine::Color3B infoColor() {
  const auto c = *HeroInfoLayer::getTextColor("shenhese");
  return {c.r, c.g, c.b};
}

std::shared_ptr<engine::Label> infoLabel(std::string text, float size) {
  // The anchor is the middle of the left edge, so text set later grows to the right and the
  // label's x stays its left edge, which `placeAfter` counts on.
  auto label = vx::createLabel(
      {.text = std::move(text), .fontSize = size, .color = infoColor(), .anchor = {0, 0.5f}});
  return label;
}

// Puts `next` right after `before` on its line.
void placeAfter(engine::Node& before, engine::Node& next, float gap = 4) {
  // Takes x as the left edge of `before`, so both nodes need a left anchor. With x 40, width 60,
  // scale 1 and gap 4, `next` lands at 104. The result holds only until the text of `before`
  // changes width; then it has to be called again.
  next.setPosition(before.getPositionX() + before.getContentSize().width * before.getScaleX() + gap,
                   before.getPositionY());
}

}  // namespace

// --- Creation ---

std::shared_ptr<HeroInfoLayer> HeroInfoLayer::create(HeroInfoParams params) {
  std::shared_ptr<HeroInfoLayer> layer(new HeroInfoLayer());
  // A failed `init` means there is no hero to show; the half-built layer is released here and
  // callers must be ready for null.
  if (!layer->init(std::move(params))) return nullptr;
  std::weak_ptr<HeroInfoLayer> weak = layer;
  // The top bar is a child of the layer and keeps this callback, so capturing a shared pointer
  // would make the layer own itself and never be freed.
  layer->setBackAction([weak] {
    // The button is switched off before closing, so a second tap during the close cannot pop
    // another module.
    if (auto self = weak.lock(); self && self->_topBarBtn) self->_topBarBtn->setClickable(false);
    LayerManager::popModule();
  });
  return layer;
}

std::shared_ptr<HeroInfoLayer> HeroInfoLayer::create2(HeroInfoParams params) {
  // Same screen, closed differently: `create` has already installed the action that pops a module,
  // and the one set below takes its place and removes a layout instead.
  auto layer = create(std::move(params));
  if (!layer) return nullptr;
  std::weak_ptr<HeroInfoLayer> weak = layer;
  layer->setBackAction([weak] {
    if (auto self = weak.lock(); self && self->_topBarBtn) self->_topBarBtn->setClickable(false);
    LayerManager::removeLayout();
  });
  return layer;
}

HeroInfoLayer::~HeroInfoLayer() = default;

void HeroInfoLayer::setBackAction(std::function<void()> close) {
  // Without a top bar the action is dropped silently, so this has to run after `init` has built
  // the base page.
  if (auto* bar = dynamic_cast<TopBarLayer*>(getChildByName("TopBarLayer"))) {
    bar->setBackCallFunc(std::move(close));
  }
}

bool HeroInfoLayer::init(HeroInfoParams params) {
  initPage();
  setName(kName);
  // Only the callback is moved out of `params` here; the hero and item fields are still read
  // below.
  _closeCallBack = std::move(params._closeCallback);
  _selectedTab = std::string(heroInfo::tabKeyOf(params._type));
  _state = heroInfo::stateOf(_selectedTab);

  getStaticDBData();  // first: the item reads keep to equipment by its table
  getDynamicDBData();
  setHerosData(params.herosData);
  // Positions count from 1 and 0 means no hero was found, so position 3 is read from index 2
  // further down.
  const int first = heroInfo::firstHeroPosition(*herosData, params.dataNumber, params.heroId);
  if (first == 0) {
    VXTOAST(LANGUAGE_TIPS_NOHERO);
    return false;
  }
  // Item data from the caller is used only when it is an object with something in it; null, an
  // array or an empty object falls back to reading the current items.
  if (params.items_data.is_object() && !params.items_data.empty()) {
    items_data = params.items_data;
  } else {
    setCurrentItemData();
  }
  // Must be set before `buildLayout`, which reads power, name, star, level and experience from it.
  data = (*herosData)[static_cast<std::size_t>(first - 1)];
  _shownPosition = first;
  _firstHeroNumber = first;

  // Creates the top bar, so the back button can be looked up only after this call. The pointer
  // stays null if either is not found, and the back actions test for that.
  vx::buildBasePage(*this);
  if (auto* bar = getChildByName("TopBarLayer")) {
    _topBarBtn = dynamic_cast<VXPushButton*>(bar->getChildByName(TopBarLayer::kBackButtonName));
  }

  // Game data may have changed while the player was away, so the data and layer are refreshed
  // before the hero's spine is restored. `onEnter` uses the same pair in the same order.
  vx::addEventListenerWithNode(
      {.name = CUSTOM_EVENT::REFRESH_UIANDDATA_DROPTURNBACK,
       .callback =
           [this](engine::EventCustom&) {
             reFreshHeroDataAndLayer();
             recoverHeroSpine();
           },
       .node = this,
       .owner = this});
  vx::addEventListenerWithNode({.name = CUSTOM_EVENT::REFRESH_HERODATABYID,
                                .callback =
                                    [this](engine::EventCustom& event) {
                                      refreshOnlyTheHeroData(json::member(event.data(), "heroid"));
                                    },
                                .node = this,
                                .owner = this});
  // Registered with an owner but no node, unlike the two above, so `cleanup` removes it by that
  // owner. The callback holds a raw `this` and would dangle if the removal were dropped.
  vx::addEventListener({.name = CUSTOM_EVENT::REFRESH_COSTMONEY_STATE,
                        .callback =
                            [this](engine::EventCustom&) {
                              isCanDoPrompt();
                              addTabButtonRedpoint();
                              refreshEquipAdvanceAndStrengthPrompt();
                              reFreshLeftLayer();
                            },
                        .owner = this});

  buildLayout();
  RedPointManage::getInstance().startSetRedpoint();
  isCanDoPrompt();
  addTabButtonRedpoint();
  setEquipedItemData();
  reFreshHeroEquments();
  // The first tab is opened in the "noAnimation" mode, the same one `reFreshHeroInfo` uses for a
  // reload value of false.
  setSelectedCallBack(_selectedTab, "noAnimation");
  // Started last, when the nodes and the selected tab are in place. `onEnter` checks
  // `_cellsLoaded` before it refreshes, so a return to the screen during loading does not touch
  // the cells.
  startLoadCell();
  return true;
}

// --- Layout ---

void HeroInfoLayer::buildLayout() {
  const engine::Size size = getContentSize();
  const float below = size.height - topBarHeight;

  auto bottom = vx::createSprite(kBottomBg);
  bottom->setAnchorPoint({0.5f, 0});
  bottom->setPosition(size.width / 2, 0);
  const engine::Size own = bottom->getContentSize();
  // Stretches the image separately on each axis to fill the space under the top bar: a 320 by 400
  // image on a 640 by 800 space gets scale 2 and 2. The size test avoids dividing by zero when the
  // image has no size.
  if (own.width > 0 && own.height > 0) bottom->setScale(size.width / own.width, below / own.height);
  addChild(bottom, 0, "bottomBg");

  // Needed before `buildInfoArea`, which takes its height and hangs the right part on it. The
  // right-edge anchor leaves exactly the tab column free beside it.
  _heroInfoBg = vx::createSprite(kContentBg);
  _heroInfoBg->setAnchorPoint({1, 0.5f});
  _heroInfoBg->setPosition(size.width - kTabColumnWidth, below / 2);
  addChild(_heroInfoBg, 1, "heroInfoBg");

  buildTabs();
  buildInfoArea();
}

engine::Size HeroInfoLayer::panelSize() const {
  const engine::Size frame = _heroInfoBg ? _heroInfoBg->getContentSize() : engine::Size{};
  // The background's left edge is the screen width less the tab column and its own width; adding
  // `kDividerX` gives the divider on screen, so the panel reaches from the left screen edge to it.
  // With 960, 100, 800 and 340 that is 960 - 100 - 800 + 340 = 400.
  return {getContentSize().width - kTabColumnWidth - frame.width + kDividerX, frame.height};
}

void HeroInfoLayer::buildInfoArea() {
  const float height = _heroInfoBg->getContentSize().height;
  _rightPart = engine::Node::create();
  _rightPart->setContentSize({kInfoWidth, height});
  _rightPart->setPosition(kDividerX, 0);
  _rightPart->setName("rightPart_bg");
  _heroInfoBg->addChild(_rightPart, 1);

  auto backdrop = vx::createSprite(kHeroBackdrop);
  backdrop->setAnchorPoint({0.5f, 0});
  backdrop->setPosition(kInfoWidth / 2, kHeroLineY);
  _rightPart->addChild(backdrop, 0, "heroBackdrop");

  _powerPlate = vx::createPowerShowSprite(json::member(data, "power"));
  _powerPlate->setAnchorPoint({0.5f, 0.5f});
  _powerPlate->setPosition(kInfoWidth / 2, height - kInfoTopGap);
  _powerPlate->setName("fight_bg");
  _rightPart->addChild(_powerPlate, 3);

  for (int i = 0; i < kStars; ++i) {
    // An empty node that only holds a place and a name; `reFreshHeroStars` later swaps it for a
    // sprite at the same spot. The stars climb from the bottom: the first at y 250, the next at
    // 284.
    auto slot = engine::Node::create();
    slot->setContentSize({30, 30});
    slot->setAnchorPoint({0.5f, 0.5f});
    slot->setPosition(kStarX, kStarBottom + i * kStarGap);
    _starBgArr[static_cast<std::size_t>(i)] = slot;
    _rightPart->addChild(slot, 1, "starBg" + std::to_string(i + 1));
  }

  buildCarousel();
  buildEquipmentSlots();
  buildArrows();

  _oneKeyStrength = vx::createCommonButton({.text = std::string(LANGUAGE_BTN_KEY.oneKeyStrength),
                                            .fontSize = kCommonTextFontSize,
                                            .endCallback = [this](engine::Touch&) {
                                              onOneKeyStrengthTap();
                                            },
                                            .btnColor = "red",
                                            .btnSize = kOneKeySize});
  _oneKeyStrength->setPosition(kOneKeySize.width / 2 + 8, kOneKeyY);
  _rightPart->addChild(_oneKeyStrength, 2, "strengBtn");
  _oneKeyEquip = vx::createCommonButton({.text = std::string(LANGUAGE_BTN_KEY.oneKeyEquip),
                                         .fontSize = kCommonTextFontSize,
                                         .endCallback = [this](engine::Touch&) {
                                           onOneKeyEquipTap();
                                         },
                                         .btnColor = "red",
                                         .btnSize = kOneKeySize});
  _oneKeyEquip->setPosition(kInfoWidth - kOneKeySize.width / 2 - 8, kOneKeyY);
  _rightPart->addChild(_oneKeyEquip, 2, "equipBtn");

  _namePlate = vx::createHeroNameShowSprite(json::getString(data, "name"),
                                            json::getInteger<int>(data, "advance"),
                                            json::getInteger<int>(data, "heroid"));
  // The plate stands on its bottom centre, as its refresh leaves it.
  _namePlate->setAnchorPoint({0.5f, 0});
  // With its anchor on the bottom edge, lowering the plate by half its height centres it on the
  // line of the two one-key buttons: a plate 40 high starts 20 below `kOneKeyY`.
  _namePlate->setPosition(kInfoWidth / 2, kOneKeyY - _namePlate->getContentSize().height / 2);
  _namePlate->setName("label_name");
  _rightPart->addChild(_namePlate, 2);

  buildInfoRows();

  auto split = vx::createSprite(kSplitLine, {0.5f, 0.5f});
  split->setPosition(kInfoWidth / 2, kSplitY);
  _rightPart->addChild(split, 1, "splitLine");

  for (int i = 1; i <= 4; ++i) {
    // The returned pointer is used for placing only. The node added below comes from
    // `_heroFunctionBtn`, so the call must have filled entry i - 1 by then.
    auto* button = createHeroFunction(i, true);
    // Subtracting 2.5 centres four buttons: they stand at -1.5, -0.5, 0.5 and 1.5 gaps from the
    // middle. A different number of buttons needs a different offset.
    button->setPosition(kInfoWidth / 2 + (i - 2.5f) * kFunctionButtonGap, kFunctionRowY);
    _rightPart->addChild(_heroFunctionBtn[static_cast<std::size_t>(i - 1)], 2,
                         "heroFunctionBtn" + std::to_string(i));
  }

  // The rows were built with empty labels and a bar at 0, so these calls give them their first
  // values, and the experience bar fills up from 0 when the screen opens.
  reFreshHeroStars(json::member(data, "star"));
  reFreshHeroType(json::member(data, "type"));
  reFreshHeroLevel(json::member(data, "level"));
  reFreshExpvalue(json::member(data, "curexp"), json::member(data, "maxexp"));
}

void HeroInfoLayer::buildInfoRows() {
  auto levelCaption =
      infoLabel(std::string(LANGUAGE_KEY_HERO_TEXT.LevelTitleTextJq) + ":", kCommonTextFontSize);
  levelCaption->setPosition(kRowLeft, kLevelRowY);
  _rightPart->addChild(levelCaption, 1, "levelCaption");
  _levelLabel = infoLabel("", kValueFontSize);
  _levelLabel->setName("label_level");
  placeAfter(*levelCaption, *_levelLabel);
  _rightPart->addChild(_levelLabel, 1);
  // Left without a position, because its x depends on how wide the level text is;
  // `reFreshHeroLevel` places it each time it sets that text.
  _levelLimitLabel = infoLabel("", kValueFontSize);
  _levelLimitLabel->setName("label_levellimit");
  _rightPart->addChild(_levelLimitLabel, 1);

  auto typeCaption = infoLabel(std::string(LANGUAGE_KEY_TYPE) + ":", kCommonTextFontSize);
  typeCaption->setPosition(kTypeRowLeft, kLevelRowY);
  _rightPart->addChild(typeCaption, 1, "typeCaption");
  _typeLabel = infoLabel("", kValueFontSize);
  _typeLabel->setName("hero_type");
  placeAfter(*typeCaption, *_typeLabel);
  _rightPart->addChild(_typeLabel, 1);
  // Both members point to the same label, so a change through one shows through the other.
  _heroType = _typeLabel;

  auto expCaption = infoLabel(std::string(LANGUAGE_KEY_EXPVALUE) + ":", kCommonTextFontSize);
  expCaption->setPosition(kRowLeft, kExpRowY);
  _rightPart->addChild(expCaption, 1, "expCaption");
  auto barBg = vx::createSprite(kExpBarBg, {0, 0.5f});
  placeAfter(*expCaption, *barBg, 8);
  _rightPart->addChild(barBg, 1, "expBarBg");
  _expProgress = engine::ProgressTimer::create(vx::createSprite(kExpBar));
  _expProgress->setType(engine::ProgressTimer::Type::BAR);
  // The midpoint at x 0 together with a change rate of {1, 0} makes the bar grow from its left end
  // in width only.
  _expProgress->setMidpoint({0, 0.5f});
  _expProgress->setBarChangeRate({1, 0});
  _expProgress->setAnchorPoint({0.5f, 0.5f});
  const engine::Size barSize = barBg->getContentSize();
  // The bar is a child of its background, so half the background's size, measured from its bottom
  // left corner, is the centre.
  _expProgress->setPosition(barSize.width / 2, barSize.height / 2);
  _expProgress->setPercentage(0);
  _expProgress->setName("exp_progress");
  barBg->addChild(_expProgress);
  _expLabel = vx::createLabel({.text = "", .fontSize = kExpFontSize, .color = infoColor()});
  _expLabel->setPosition(barSize.width / 2, barSize.height / 2);
  _expLabel->setName("expLabel");
  barBg->addChild(_expLabel, 1);
}

void HeroInfoLayer::buildEquipmentSlots() {
  const float height = _rightPart->getContentSize().height;
  // Shares the height above the hero line among three rows, enough for six slots in two columns.
  const float rowGap = (height - kHeroLineY) / 3;
  for (int n = 1; n <= kSlots; ++n) {
    auto slot = vx::createSprite("res/item/part" + std::to_string(n) + ".png", {0.5f, 0.5f});
    // Integer division pairs the slots: 1 and 2 give row 1, 5 and 6 give row 3. Odd numbers go
    // left and even ones right, and the 0.5 below centres each slot in its row, counted from the
    // top.
    const int row = (n + 1) / 2;
    const float x = n % 2 == 1 ? kSlotInset : kInfoWidth - kSlotInset;
    slot->setPosition(x, height - rowGap * (row - 0.5f));
    _heroEquipmentsTable[static_cast<std::size_t>(n - 1)] = slot;
    _rightPart->addChild(slot, 2, "equipSlot" + std::to_string(n));
  }
}

void HeroInfoLayer::buildArrows() {
  // Halfway between the hero line and the top of the area. The arrows pass -1 and 1 to `onArrow`
  // as the direction.
  const float y = kHeroLineY + (_rightPart->getContentSize().height - kHeroLineY) / 2;
  _leftScrollBtn = vx::createButton({.normalFile = "res/common/arrow_left_normal.png",
                                     .selectedFile = "res/common/arrow_left_selected.png",
                                     .endCallback = [this](engine::Touch&) { onArrow(-1); }});
  _leftScrollBtn->setPosition(kArrowInset, y);
  _rightPart->addChild(_leftScrollBtn, 4, "leftScrollBtn");
  _rightScrollBtn = vx::createButton({.normalFile = "res/common/arrow_right_normal.png",
                                      .selectedFile = "res/common/arrow_right_selected.png",
                                      .endCallback = [this](engine::Touch&) { onArrow(1); }});
  _rightScrollBtn->setPosition(kInfoWidth - kArrowInset, y);
  _rightPart->addChild(_rightScrollBtn, 4, "rightScrollBtn");
}

engine::Node* HeroInfoLayer::equipmentSlot(int slot) const {
  // Slot numbers start at 1, as in the image and node names. Anything outside the range gives
  // null, so callers can pass a number without checking it but must test the result.
  if (slot < 1 || slot > kSlots) return nullptr;
  return _heroEquipmentsTable[static_cast<std::size_t>(slot - 1)].get();
}

engine::Node* HeroInfoLayer::starSlot(int n) const {
  if (n < 1 || n > kStars) return nullptr;
  // Fetch this again after a star refresh: `reFreshHeroStars` replaces the nodes, and an earlier
  // raw pointer may then refer to a freed one.
  return _starBgArr[static_cast<std::size_t>(n - 1)].get();
}

// --- The info area ---

std::optional<engine::Color4B> HeroInfoLayer::getTextColor(std::string_view name) {
  for (const auto& entry : kTextColors) {
    if (entry.name == name) return entry.color;
  }
  // An unknown name gives an empty result rather than a default colour; the comparison is exact,
  // including case.
  return std::nullopt;
}

int HeroInfoLayer::getExpPerValue(const Value& curexp, const Value& maxexp) {
  return heroInfo::expPercent(curexp, maxexp);
}

void HeroInfoLayer::reFreshHeroLevel(const Value& level) {
  _levelLabel->setString(json::isEmpty(level) ? "" : json::toText(level));
  // The limit comes from the row for the player's own level, not the hero's, so it can change
  // while the hero stays the same. A row without "maxlevel" shows " / 0".
  const Value row = gameData().getRowByPrimaryKey(
      "PlayerInfoList", json::numberText(gameUser().getLevel()));
  _levelLimitLabel->setString(" / " + json::getString(row, "maxlevel", "0"));
  // Has to follow the new level text, since going from 9 to 10 widens the label and the limit must
  // move with it.
  placeAfter(*_levelLabel, *_levelLimitLabel, 0);
}

void HeroInfoLayer::reFreshHeroType(const Value& type) {
  const int n = json::toInteger<int>(type).value_or(0);
  // The type is used directly as the index, so type 2 reads element 2. A missing, unreadable or
  // below 1 type leaves the label blank.
  _typeLabel->setString(n >= 1 ? LANGUAGE_TIPS_WORDS105[static_cast<std::size_t>(n)] : "");
}

void HeroInfoLayer::reFreshExpvalue(const Value& curexp, const Value& maxexp) {
  const float ratio = static_cast<float>(getExpPerValue(curexp, maxexp));
  // An earlier fill may still be running and would go on writing its own percentage over the new
  // one.
  _expProgress->stopAllActions();
  // A drop, as from 90 to 10 when the values start over, is set at once so the bar never runs
  // backwards. A rise, as from 10 to 45, is animated from where the bar stands now. The text
  // changes at once in both cases.
  if (_expProgress->getPercentage() > ratio) {
    _expProgress->setPercentage(ratio);
  } else {
    _expProgress->runAction(
        engine::ProgressFromTo::create(kExpBarTime, _expProgress->getPercentage(), ratio));
  }
  _expLabel->setString(json::toText(curexp) + "/" + json::toText(maxexp));
}

void HeroInfoLayer::reFreshHeroStars(const Value& star) {
  int stars = json::toInteger<int>(star).value_or(0);
  // A missing or below 1 argument falls back to the star in `data`, and if that is no better, to
  // 1, so at least one star is lit.
  if (stars < 1) stars = json::toInteger<int>(json::member(data, "star")).value_or(1);
  if (stars < 1) stars = 1;
  const bool evolved = stars > kStars;
  // Counts above `kStars` switch the whole column to diamonds and start again from the bottom:
  // `kStars` + 2 shows two lit diamonds, while exactly `kStars` still shows a full column of
  // stars.
  const int lit = evolved ? stars - kStars : stars;
  for (int i = 0; i < kStars; ++i) {
    auto& slot = _starBgArr[static_cast<std::size_t>(i)];
    // Position and name are read from the old node before it goes, so the new sprite takes over
    // both. The array entry keeps the old node alive after `removeFromParent` until it is
    // overwritten at the end of the loop.
    const engine::Vec2 place = slot->getPosition();
    const std::string name = slot->getName();
    slot->removeFromParent();
    auto fresh = vx::createSprite(evolved ? kDiamondDark : kStarDark, {0.5f, 0.5f});
    fresh->setPosition(place.x, place.y);
    if (i < lit) {
      auto light = vx::createSprite(evolved ? kDiamondLight : kStarLight, {0.5f, 0.5f});
      const engine::Size s = fresh->getContentSize();
      light->setPosition(s.width / 2, s.height / 2);
      fresh->addChild(light, 1, "starSpr");
    }
    _rightPart->addChild(fresh, 1, name);
    slot = fresh;
  }
}

void HeroInfoLayer::reFreshHeroName(const Value& name, const Value& advance) {
  const std::string text = json::toText(name);
  // An empty name changes nothing, and it also leaves the advanced flag set, so the flash waits
  // for the next call that has a name.
  if (text.empty()) return;
  vx::refreshHeroNameShowSprite(_namePlate.get(), text, json::toInteger<int>(advance).value_or(0),
                                json::getInteger<int>(data, "heroid"));
  if (getHeroAdvanced()) {
    auto flash = vx::createSprite(std::string(kAdvanceFrames) + "1.png", {0.5f, 0.5f});
    const engine::Size s = _namePlate->getContentSize();
    flash->setPosition(s.width / 2 + 6.5f, s.height / 2 + 2);
    flash->setName("advanceFlash");
    // The sprite removes itself when the frames end, so repeated advances do not pile up sprites
    // on the plate.
    flash->runAction(engine::Sequence::create(
        {getAnimation(kAdvanceFrames, 1, kAdvanceFrameCount, kAdvanceFrameTime),
         engine::RemoveSelf::create(true)}));
    _namePlate->addChild(flash, 5);
  }
  // Cleared after use, so the flash plays once per advance and not on each later refresh.
  setHeroAdvanced(false);
}

void HeroInfoLayer::reFreshFightLabel(const Value& power) {
  auto given = json::toNumber(power);
  Value shown = power;
  // A missing, unreadable or negative power, such as -1, means the value must be looked up in the
  // hero table for this user and hero, with 0 if nothing is stored. A power of 0 counts as given.
  if (!given || *given < 0) {
    const Value stored = DBTableHero::getData(gameUser().getUserId(),
                                              Value{{"heroid", json::member(data, "heroid")}});
    shown = json::isEmpty(json::member(stored, "power")) ? Value(0) : json::member(stored, "power");
    // Written back so later readers of `data` see the power that is on screen.
    data["power"] = shown;
  }
  vx::refreshPowerShowSprite(_powerPlate.get(), shown);
}

void HeroInfoLayer::reFreshHeroInfo(std::optional<bool> reload_ani) {
  reFreshHeroStars(json::member(data, "star"));
  reFreshHeroName(json::member(data, "name"), json::member(data, "advance"));
  reFreshExpvalue(json::member(data, "curexp"), json::member(data, "maxexp"));
  reFreshHeroType(json::member(data, "type"));
  reFreshHeroLevel(json::member(data, "level"));
  reFreshFightLabel(json::member(data, "power"));
  reFreshHeroFunction();
  isCanDoPrompt();
  // The tab no longer matches the state that is showing, so the reload is forced, with animation,
  // whatever the caller asked for, and the equipment choice starts from 0 again.
  if (!_selectedTab.empty() && heroInfo::stateOf(_selectedTab) != _state) {
    _equipmentsIndex = 0;
    reload_ani = true;
  }
  // Three cases: true selects the tab again with its animation, false does so without, and an
  // empty value leaves the left panel as it is.
  if (reload_ani.has_value()) {
    if (*reload_ani) {
      setSelectedCallBack(_selectedTab);
    } else {
      setSelectedCallBack(_selectedTab, "noAnimation");
    }
  }
  addTabButtonRedpoint();
}

// --- The lock ---

void HeroInfoLayer::setButtonClickableState(bool flag) {
  // Each part is tested because the lock can be used before the carousel, arrows or panel exist.
  // It is a plain switch, not a counter: one call with true releases everything, however many
  // calls with false came before.
  if (_carouselTouch) _carouselTouch(flag);
  if (_leftScrollBtn) _leftScrollBtn->setClickable(flag);
  if (_rightScrollBtn) _rightScrollBtn->setClickable(flag);
  setRightBtnState(flag);
  setLeftLayerClickState(flag);
}

void HeroInfoLayer::setRightBtnState(bool flag) {
  for (auto& [key, button] : _rightTabBtn) button->setClickable(flag);
}

void HeroInfoLayer::setLeftLayerClickState(bool flag) {
  if (!_currentFunctionLayer) return;
  auto* panel = _currentFunctionLayer.get();
  if (flag) {
    panel->removeChildByName(HeroFunctionPanel::kBlockerName);
    return;
  }
  // At most one blocker lies on the panel, so repeated locking does not stack them and a single
  // removal by name unlocks it.
  if (panel->getChildByName(HeroFunctionPanel::kBlockerName)) return;
  auto cover = engine::Node::create();
  cover->setContentSize(HeroFunctionPanel::kBlockerSize);
  // An invisible button that swallows touches, laid over the panel at order 100 so it receives
  // them before the controls beneath. The panel's own buttons keep their state and need no
  // restoring.
  auto blocker = vx::createButton({.normalNode = cover,
                                   .needSwallow = true,
                                   .touchSize = HeroFunctionPanel::kBlockerSize});
  const engine::Size s = panel->getContentSize();
  blocker->setPosition(s.width / 2, s.height / 2);
  panel->addChild(blocker, 100, HeroFunctionPanel::kBlockerName);
}

// --- Lifecycle ---

void HeroInfoLayer::onEnter() {
  BasePageLayer::onEnter();
  SCENEEXIST.HEROINFOLAYER = true;
  // The first entry skips this, since `init` has just set everything up. A later entry refreshes,
  // but only once the cells are loaded. `_entered` is set afterwards, or the first entry would
  // count as a return.
  if (_entered && _cellsLoaded) {
    reFreshHeroDataAndLayer();
    recoverHeroSpine();
  }
  _entered = true;
  addGuide();
}

void HeroInfoLayer::onExit() {
  // The overlay goes whenever the screen leaves, so it is not still there on a return.
  removeChildByName(kOverlayName);
  BasePageLayer::onExit();
}

void HeroInfoLayer::cleanup() {
  SCENEEXIST.HEROINFOLAYER = false;
  vx::resetToasts();
  for (auto& cell : _cellArr) removeCellSprite(cell);
  if (_closeCallBack) {
    // Moved to a local and cleared before the call, so the callback runs at most once even if it
    // leads back into `cleanup`.
    auto callback = std::move(_closeCallBack);
    _closeCallBack = {};
    callback();
  }
  // The entries are emptied only after their sprites have been removed above, as
  // `removeCellSprite` works on the filled cell.
  for (auto& cell : _cellArr) cell = {};
  vx::removeEventListener(CUSTOM_EVENT::REFRESH_COSTMONEY_STATE, this);
  // Runs after the cell sprites are removed. An animation with a new frame run needs an entry in
  // `kFrameRuns`, or its textures stay cached after the screen closes.
  clearFrameImages();
  BasePageLayer::cleanup();
}

void HeroInfoLayer::clearFrameImages() {
  auto& cache = engine::TextureCache::getInstance();
  for (const auto& run : kFrameRuns) {
    for (int i = 1; i <= run.last; ++i) {
      cache.removeTextureForKey(std::string(run.prefix) + std::to_string(i) + ".png");
    }
  }
  cache.removeTextureForKey(kEquipAuraTexture);
}
