/*
 * Builds the buttons, player figures and currency boxes that lie over the main city and routes
 * their taps to screens. init creates the groups in a fixed order, because the left-top row is
 * placed from buttons of the head bar. Buttons and red dots are kept by name in _buttons and
 * _redDots as raw pointers to children of the node tree. refreshBaseInfo and refreshCurrencies
 * copy the player's data into the labels, while freshRedPoints and the event listeners change
 * single marks. createNewTargetTip and switchFromNewGoalAndBattle share one area at the left edge
 * for the next goal and a running battle.
 */
#include "src/layer/mainCityLayer/MainCityMenuLayer.h"

#include <cstdio>

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Animate.h"
#include "engine/platform/Json.h"
#include "engine/platform/TextureCache.h"
#include "engine/render/View.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayerColor.h"
#include "engine/ui/LayerGradient.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/Sprite.h"
#include "src/EventName.h"
#include "src/data/FunctionUnlock.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/data/StageIds.h"
#include "src/data/WarSpirits.h"
#include "src/db/DBTableArtifact.h"
#include "src/init/CustomEvent.h"
#include "src/init/GameConstants.h"
#include "src/language/LanguageZh.h"
#include "src/helper/Helper.h"
#include "src/helper/NodeHelper.h"
#include "src/layer/friend_layer/FriendPublic.h"
#include "src/layer/guide/FunctionGuide.h"
#include "src/layer/guide/Guide.h"
#include "src/layer/guide/GuideMarg.h"
#include "src/manager/RedPointManage.h"
#include "src/layer/guild_layer/GuildData.h"
#include "src/layer/mainCityLayer/CityScreens.h"
#include "src/layer/mainCityLayer/MainCitylayer.h"
#include "src/macro/Macro.h"
#include "src/macro/Openers.h"
#include "src/macro/ReplaceLayer.h"
#include "src/macro/Toast.h"
#include "src/macro/UnlockCheck.h"
#include "src/layer/chatroom/ChatRoomLayer.h"
#include "src/manager/ChatToggle.h"
#include "src/manager/LayerManager.h"
#include "src/plugin/Bridge.h"
#include "src/resource/Resource.h"
#include "src/vx/EventBus.h"

namespace json = engine::json;

namespace {

constexpr engine::Size kFrameBox{100, 100};
constexpr int kBoxEnlarge = 30;  // the currency box's touch area is this much taller
// Added on all four sides: a plus button of 40 by 40 answers touches in an area of 80 by 80.
constexpr float kPlusEnlarge = 20;
// Positions in kBottomMenus. The cases of onBottomMenu, the red dots and kBottomFunctions go by
// the same index, so reordering the menu means changing all of them.
constexpr std::size_t kHeroButton = 1;
constexpr std::size_t kWarSpiritButton = 6;
constexpr float kBottomRowY = 5;
constexpr float kBottomGap = 10;
constexpr std::string_view kAdventureButton = "menu_experice";

// The tutorial steps whose target is a HUD button: one shared record per button.
struct MenuGuideTarget {
  std::string_view button;
  std::vector<GuidePosition> steps;
};
const MenuGuideTarget kMenuGuideTargets[] = {
    {"menu_hero", {{2, 2}, {5, 2}, {7, 2}, {13, 2}}},
    {kAdventureButton, {{1, 6}, {2, 8}, {5, 7}, {8, 2}}},
    {"menu_battle_left", {{11, 2}, {9, 2}}},
    {"menu_baodian", {{17, 2}}},
    {"menu_equip", {{6, 2}}},
};

std::string numberText(double v) {
  return json::numberText(v);
}

// The compose bubble over the equipment button teaches composing to the first levels only.
constexpr int kComposeBubbleMaxLevel = 30;
}  // namespace

std::shared_ptr<MainCityMenuLayer> MainCityMenuLayer::create(MainCitylayer* city) {
  auto layer = std::shared_ptr<MainCityMenuLayer>(new MainCityMenuLayer());
  layer->init(city);
  return layer;
}

MainCityMenuLayer::~MainCityMenuLayer() {
  // The listeners capture this, so they must be gone before the object is.
  vx::removeEventListenersOfOwner(this);
}

// State 1 is the normal image and 2 the pressed one: "menu_hero" with 2 gives
// "res/homecity/menu_hero2.png".
std::string MainCityMenuLayer::menuImage(std::string_view name, int state) {
  return "res/homecity/" + std::string(name) + std::to_string(state) + ".png";
}

void MainCityMenuLayer::init(MainCitylayer* city) {
  _city = city;
  setName(kName);
  setContentSize(engine::View::getInstance().getDesignSize());
  // Loads the ring images up front, so that a ring started later finds its frames in the texture
  // cache.
  for (int i = 1; i <= kRingFrames; ++i) {
    _ringFrames.push_back("res/homecity/qrkh/qrkh" + std::to_string(i) + ".png");
    engine::TextureCache::getInstance().addImage(_ringFrames.back());
  }
  // The level or the highest cleared stage changed: the bottom row and the new-goal board follow
  // at once, also while the city stays on the scene under a page (the box 1-9 settled on the map
  // names the next goal when the player comes back).
  vx::addEventListener({.name = CUSTOM_EVENT::REFRESH_FUNCTION_BTNSHOW,
                        .callback =
                            [this](engine::EventCustom&) {
                              // Does nothing before the bottom row exists, as the button list is
                              // then empty. The board is refreshed here but not created.
                              adjustBottomBtns();
                              if (_newGoal) createNewTargetTip();
                            },
                        .owner = this});
  // The currency bar re-reads the balances like every top bar: a page over the city that changes
  // them and says so only to the top bars (the limited-hero wheel) leaves no stale figure behind.
  vx::addEventListener({.name = CUSTOM_EVENT::REFRESH_TOP_INFO,
                        .callback = [this](engine::EventCustom&) { refreshCurrencies(); },
                        .owner = this});

  auto shade =
      engine::LayerGradient::create({0, 0, 0, 190}, {0, 0, 0, 0}, getContentSize().width, 50);
  shade->setName("bottomShade");
  addChild(shade, -1);
  // createLeftTopMenus reads the charge and first-charge buttons that createHeadBar makes, so the
  // head bar must come first.
  createHeadBar();
  createCurrencyBar();
  createLeftMenus();
  createRightTopMenus();
  createBottomMenus();
  createLeftTopMenus();
  vx::addEventListener({.name = CUSTOM_EVENT::DISPLAY_BATTLEBEGINS_TIP,
                        .callback =
                            [this](engine::EventCustom& e) {
                              switchFromNewGoalAndBattle(
                                  json::getBool(e.data(), "war"),
                                  json::getInteger<int>(e.data(), "warIndex"));
                            },
                        .owner = this});
  // createNewTargetTip reads the tables prepared here, so this runs before the listener that calls
  // it is added.
  FunctionGuide::getInstance().formatDatas();
  vx::addEventListener({.name = CUSTOM_EVENT::REFRESH_NEWFUNCTIONOPEN_TIP,
                        .callback = [this](engine::EventCustom&) { createNewTargetTip(); },
                        .owner = this});
  vx::addEventListener({.name = EVENT_NAME_CHANGE_CHAT_REDDOT,
                        .callback = [this](engine::EventCustom& e) { changeChatDots(e.data()); },
                        .owner = this});
}

// Creates one button per name, registers it under that name and returns the row in the same order,
// so the index given to the handler is the position in the caller's table. A tap calls the city's
// cleanOperatorBtns before the handler. Placing the buttons is left to the caller.
std::vector<VXPushButton*> MainCityMenuLayer::createMenus(
    const std::vector<std::string_view>& names, std::function<void(std::size_t)> handler) {
  std::vector<VXPushButton*> buttons;
  for (std::size_t i = 0; i < names.size(); ++i) {
    vx::ButtonParams params{
        .musicFile = std::string(vx::resource.music.effect_btn_common),
        .needSwallow = true,
        .endCallback =
            [this, handler, i](engine::Touch&) {
              if (_city) _city->cleanOperatorBtns();
              if (handler) handler(i);
            },
    };
    if (names[i].empty()) {
      params.normalNode = engine::Node::create();
    } else {
      params.normalFile = menuImage(names[i], 1);
      params.selectedFile = menuImage(names[i], 2);
    }
    auto button = vx::createButton(std::move(params));
    button->setName(std::string(names[i]));
    addChild(button, 1);
    _buttons[std::string(names[i])] = button.get();
    buttons.push_back(button.get());
  }
  return buttons;
}

// The dot starts hidden, 10 in from the button's top-right corner. It is registered under its own
// short name, such as "equip", which getRedDot and freshRedPoints use. It is returned so that the
// caller can set its first state.
std::shared_ptr<engine::Sprite> MainCityMenuLayer::addRedDot(VXPushButton& button,
                                                             std::string_view name) {
  auto dot = vx::createSprite(kRedDotImage, {0.5f, 0.5f});
  engine::Size s = button.getContentSize();
  dot->setPosition(s.width - 10, s.height - 10);
  dot->setVisible(false);
  dot->setName("redDot");
  button.addChild(dot, 10);
  _redDots[std::string(name)] = dot.get();
  return dot;
}

void MainCityMenuLayer::shield() {
  LayerManager::addShieldLayout();
}

void MainCityMenuLayer::openSettings() {
  std::weak_ptr<engine::Node> weak = shared_from_this();
  auto page = buildCityScreen(kName, cityScreens::SETTING, {.node = shared_from_this()});
  if (!page) return;
  // The callback is handed over before the page is shown; a page that does not take one is shown
  // all the same.
  if (auto* setting = dynamic_cast<SettingCallbackTarget*>(page.get())) {
    setting->setSettingCallback([this, weak](int kind, const json::Value& value) {
      // The page holds this callback and may still call it after the layer has gone, so the weak
      // pointer is tested before this is used.
      if (weak.expired()) return;
      onSetting(kind, value);
    });
  }
  LayerManager::addLayout(page, {.par = this, .noHide = true});
}

// Kind 1 changes the avatar sprite and the stored template id together, and a value that is not a
// number shows avatar 1. Kind 2 rereads the player's figures. Other kinds are ignored.
void MainCityMenuLayer::onSetting(int kind, const json::Value& value) {
  if (kind == 1) {
    auto id = json::toNumber(value).value_or(1);
    _avatar->setTexture(vxtech::getHeroAvatorImgById(static_cast<int>(id)));
    gameUser().setTemplateId(value);
  } else if (kind == 2) {
    refreshBaseInfo();
  }
}

// Shared by the avatar, VIP and charge buttons, so that all three raise the shield and clear the
// city's operator buttons before their own action runs.
std::shared_ptr<VXPushButton> MainCityMenuLayer::headButton(std::string normal, std::string pressed,
                                                            std::function<void()> action) {
  return vx::createButton({.normalFile = std::move(normal),
                           .selectedFile = std::move(pressed),
                           .musicFile = std::string(vx::resource.music.effect_btn_common),
                           .needSwallow = true,
                           .endCallback = [this, action](engine::Touch&) {
                             shield();
                             if (_city) _city->cleanOperatorBtns();
                             action();
                           }});
}

void MainCityMenuLayer::createHeadBar() {
  engine::Size size = getContentSize();
  auto opening = engine::SkeletonAnimation::create(std::string(kOpeningEffect) + ".json",
                                                   std::string(kOpeningEffect) + ".atlas", 1);
  opening->setPosition(size.width / 2, size.height / 2);
  // At a time scale of 0.8 an animation of 2 seconds lasts 2.5.
  opening->setTimeScale(0.8f);
  opening->setAnimation(0, "animation", false);
  opening->setName("openingEffect");
  // The listener is stored inside the animation, so a shared pointer captured there would keep the
  // animation alive after its removal.
  engine::SkeletonAnimation* raw = opening.get();
  opening->setCompleteListener([raw](const engine::SkeletonEvent&) {
    // Played once: gone when it ends (removed from a later frame, not from its own listener).
    raw->runAction(engine::RemoveSelf::create());
  });
  addChild(opening, 20);

  engine::Vec2 framePos{60, size.height - 60};
  auto avatar = vx::createSprite(
      vxtech::getHeroAvatorImgById(static_cast<int>(gameUser().getTemplateId())), {0.5f, 0.5f});
  avatar->setPosition(framePos);
  avatar->setName("avatarImage");
  _avatar = avatar.get();
  addChild(avatar, 2);
  auto frame = vx::createSprite("res/homecity/city_player_iconBox.png", {0.5f, 0.5f});
  frame->setPosition(framePos);
  addChild(frame, 1);
  auto avatarButton = headButton("", "", [this] { openSettings(); });
  // The button has no picture of its own: the avatar (2) and its frame (1) are sprites beneath it
  // (3). A bare node brings no size, so the touch area and the content size are both set by hand.
  avatarButton->setStateNormal(engine::Node::create());
  avatarButton->touch().setTouchSize(kFrameBox);
  avatarButton->setContentSize(kFrameBox);
  avatarButton->setPosition(framePos);
  avatarButton->setName("avatar");
  _buttons["avatar"] = avatarButton.get();
  addChild(avatarButton, 3);

  auto plate = vx::createSprite("res/homecity/city_player_nameBox.png", {0, 0.5f});
  plate->setPosition(framePos.x + 45, size.height - 32);
  addChild(plate, 1);
  auto name = vx::createLabel(
      {.text = gameUser().getNickname(),
       .fontSize = 16,
       .pos = {plate->getContentSize().width / 2, plate->getContentSize().height / 2 + 5},
       .color = {0, 0, 0}});
  name->setName("nickname");
  _nameLabel = name.get();
  plate->addChild(name);
  auto bar = engine::ProgressTimer::create(vx::createSprite("res/homecity/city_player_bar.png"));
  bar->setType(engine::ProgressTimer::Type::BAR);
  // A left midpoint and a change rate along x alone let the bar grow from left to right;
  // refreshBaseInfo sets its percentage.
  bar->setMidpoint({0, 0.5f});
  bar->setBarChangeRate({1, 0});
  bar->setAnchorPoint({0.5f, 0.5f});
  bar->setPosition(plate->getContentSize().width / 2, 7);
  bar->setName("expBar");
  _expBar = bar.get();
  plate->addChild(bar);

  auto levelBox = vx::createSprite("res/homecity/city_player_levelBox.png", {0.5f, 0.5f});
  levelBox->setPosition(framePos.x - 35, framePos.y - 35);
  levelBox->setName("levelBadge");
  addChild(levelBox, kBadgeZ);
  // A placeholder until refreshBaseInfo writes the player's level.
  auto level = vx::createBMFontLabel({.text = "1"});
  level->setPosition(levelBox->getContentSize().width / 2, levelBox->getContentSize().height / 2);
  level->setName("level");
  _levelLabel = level.get();
  levelBox->addChild(level);

  auto campBox = vx::createSprite("res/homecity/city_player_levelBox1.png", {0.5f, 0.5f});
  campBox->setPosition(framePos.x - 35, framePos.y + 35);
  campBox->setName("campBadge");
  addChild(campBox, kBadgeZ);
  auto camp =
      vx::createSprite("res/homecity/camp_icon" +
                           std::to_string(static_cast<long long>(gameUser().getCampID())) + ".png",
                       {0.5f, 0.5f});
  camp->setPosition(campBox->getContentSize().width / 2, campBox->getContentSize().height / 2);
  camp->setName("campIcon");
  campBox->addChild(camp);

  auto vip = headButton("res/homecity/menu_vip1.png", "res/homecity/menu_vip2.png",
                        [this] { vx::createVipLayer(this); });
  vip->setPosition(framePos.x, framePos.y - 70);
  vip->setName("vip");
  _buttons["vip"] = vip.get();
  auto vipLevel =
      vx::createBMFontLabel({.fnt = "res/fonts/nuqizengjia.fnt", .text = "0", .kerning = -1});
  vipLevel->setScale(0.7f);
  vipLevel->setPosition(vip->getContentSize().width - 18, vip->getContentSize().height / 2);
  _vipLabel = vipLevel.get();
  vip->addChild(vipLevel, 2);
  addChild(vip, 2);
  // hasVipReward gives the first state; later changes arrive through freshRedPoints.
  addRedDot(*vip, "vip")->setVisible(gameUser().hasVipReward());

  auto charge =
      headButton("res/homecity/menu_charge1.png", "", [this] { vx::createRechargeVipLayer(this); });
  charge->setAnchorPoint({0, 0.5f});
  charge->setPosition(plate->getPositionX(), size.height - 75);
  charge->setName("charge");
  _buttons["charge"] = charge.get();
  addChild(charge, 2);

  // The button is made while the state is below 2, and a state that is not a number counts as 0.
  // This is decided once, at creation, so getButton("firstCharge") can be null and
  // createLeftTopMenus allows for that.
  if (json::toNumber(gameUser().getFirstPayState()).value_or(0) < 2) {
    auto first =
        vx::createButton({.normalFile = "res/homecity/menu_firstcharge1.png",
                          .musicFile = std::string(vx::resource.music.effect_btn_common),
                          .needSwallow = true,
                          .endCallback = [](engine::Touch&) {
                            buildCityScreen(kName, cityScreens::ACTIVITY_REC, {.index = 1});
                          }});
    first->setPosition(charge->getPositionX() + charge->getContentSize().width +
                           first->getContentSize().width / 2 + kSpace,
                       charge->getPositionY());
    first->setName("firstCharge");
    _buttons["firstCharge"] = first.get();
    addChild(first, 2);
  }
}

// Builds the boxes from left to right as stamina, gold, jade and diamonds. _currencyIcons and
// _currencyLabels are filled in that order, and refreshCurrencies, setGJHugeNum and
// playGJAddAction depend on it: index 1 is gold and index 2 is jade.
void MainCityMenuLayer::createCurrencyBar() {
  float x = kCurrencyLeft;
  float y = getContentSize().height - 24;
  // Counting starts at 1 because the number also goes into the node names, the tip's index and
  // plusTapped; the icon table is therefore read with i - 1.
  for (int i = 1; i <= 4; ++i) {
    auto bg = vx::createSprite("res/common/topbarItem_bg.png");
    engine::Size s = bg->getContentSize();
    auto box = vx::createButton({.normalNode = bg,
                                 .needSwallow = true,
                                 .touchSize = {s.width, s.height + kBoxEnlarge},
                                 .needEnableWhenOut = true});
    box->setAnchorPoint({0, 0.5f});
    box->setPosition(x, y);
    box->setName("box_" + std::to_string(i));
    VXPushButton* raw = box.get();
    box->touch().setTouchBeganCallback([this, i, raw](engine::Touch&) { pressBox(i, *raw); });
    // Holds the pressed size while the finger moves; releaseBox restores it and removes the tip.
    box->touch().setTouchMovedCallback([raw](engine::Touch&) { raw->setScale(0.9f); });
    box->setTouchEndedCallback([this, raw](engine::Touch&) { releaseBox(*raw); });
    auto icon = vx::createSprite(kCurrencyIcons[i - 1], {0.5f, 0.5f});
    icon->setPosition(4, s.height / 2);
    _currencyIcons.push_back(icon.get());
    box->addChild(icon, 1);
    auto label = vx::createBMFontLabel({.text = "999"});
    label->setScale(0.7f);
    label->setPosition(s.width / 2 + 6, s.height / 2);
    label->setName("currency_" + std::to_string(i));
    box->addChild(label, 1);
    _currencyLabels.push_back(label.get());
    auto plus = vx::createButton({.normalFile = "res/common/btn/btn_plus_normal.png",
                                  .selectedFile = "res/common/btn/btn_plus_selected.png",
                                  .musicFile = std::string(vx::resource.music.effect_btn_common),
                                  .needSwallow = true,
                                  .endCallback = [this, i](engine::Touch&) { plusTapped(i); }});
    engine::Size ps = plus->getContentSize();
    plus->touch().setTouchSize({ps.width + 2 * kPlusEnlarge, ps.height + 2 * kPlusEnlarge});
    plus->setPosition(s.width - ps.width / 2, s.height / 2);
    plus->setName("plus_" + std::to_string(i));
    _buttons["plus_" + std::to_string(i)] = plus.get();
    box->addChild(plus, 2);
    _buttons["box_" + std::to_string(i)] = box.get();
    addChild(box, 2);
    x += s.width + kCurrencyGap;
  }
}

void MainCityMenuLayer::pressBox(int index, VXPushButton& box) {
  box.setScale(0.9f);
  // A tip left from an earlier press goes first, so that two tips never lie over each other.
  removeChildByName(kBoxTipsName);
  auto tips = buildCityScreen(kName, cityScreens::BOX_TIPS, {.index = index});
  if (!tips) return;
  tips->setName(std::string(kBoxTipsName));
  // Top-right corner 25 right of the box's left edge, half a box below its bottom; flipped to
  // the top-left corner 25 left of its right edge when it would leave the screen.
  engine::Rect area = box.getBoundingBox();
  float y = area.minY() - area.size.height / 2;
  // Take a box from x 100 to 260 and a tip 200 wide: 100 + 25 = 125 is less than 200, so hanging
  // it to the left would cross the screen edge. It is hung by its top-left corner at 260 - 25 =
  // 235 instead.
  if (area.minX() + 25 < tips->getContentSize().width) {
    tips->setAnchorPoint({0, 1});
    tips->setPosition(area.maxX() - 25, y);
  } else {
    tips->setAnchorPoint({1, 1});
    tips->setPosition(area.minX() + 25, y);
  }
  addChild(tips, 30);
}

void MainCityMenuLayer::releaseBox(VXPushButton& box) {
  box.setScale(1.0f);
  removeChildByName(kBoxTipsName);
}

// The index is the box number, counted from 1. Stamina opens a pop-up on this layer, gold and jade
// share one top-up page, and the remaining box leads to recharging.
void MainCityMenuLayer::plusTapped(int index) {
  if (_city) _city->cleanOperatorBtns();
  switch (index) {
    case 1: {
      // More stamina, asked for whatever the stamina is now: the pop-up does not say it lacks.
      auto pop = buildCityScreen(kName, vx::screens::SOURCE_LACK_POP,
                                 {.data = {{"id", 2}, {"lacking", false}}});
      if (pop) addChild(pop, kPopZ);
      return;
    }
    case 2:
    case 3:
      return replaceLayer({.id = JumpId::GOLD_JADE_TOPUP, .fNode = _city});
    default:
      return vx::createRechargeVipLayer(this);
  }
}

void MainCityMenuLayer::createLeftMenus() {
  std::vector<std::string_view> names(std::begin(kLeftMenus), std::end(kLeftMenus));
  auto buttons = createMenus(names, [this](std::size_t i) {
    // The chat panel opens over this layer and returns before the shield is raised, unlike the
    // other two buttons.
    if (i == 2) return vx::showChatroom(this, getButton("chat_button"));
    shield();
    if (i == 1) {
      buildCityScreen(kName, cityScreens::FRIEND, {.node = shared_from_this()});
      return;
    }
    GuideMarg::getInstance().guideTouchEnd();
    // A function id left by pointToSpecityMenu sends this tap to that function. The id is cleared
    // before the screen opens, so the next tap opens the plain screen, and the pointing hand goes
    // with it.
    if (_extraFuncID != 0) {
      int point = _extraFuncID;
      _extraFuncID = 0;
      removeChildByName(kPointerName);
      return vx::createCompetitiveLayer({}, point);
    }
    vx::createCompetitiveLayer();
  });
  float x = kSpace;
  // Leaves out the last button, chat, which gets its own place below. Writing i + 1 < size also
  // keeps an empty list from wrapping below zero, as size is unsigned.
  for (std::size_t i = 0; i + 1 < buttons.size(); ++i) {
    buttons[i]->setAnchorPoint({0, 0});
    buttons[i]->setPosition(x, 2);
    x += buttons[i]->getContentSize().width + kSpace;
  }
  addRedDot(*buttons[1], "friend");
  auto friendYellow = vx::createSprite(kYellowDotImage, {0.5f, 0.5f});
  friendYellow->setVisible(false);
  friendYellow->setPosition(buttons[1]->getContentSize().width - 10, 10);
  buttons[1]->addChild(friendYellow, 10);

  VXPushButton* chat = buttons[2];
  chat->setAnchorPoint({0, 0.5f});
  chat->setPosition(0, getContentSize().height / 2 + kChatAboveMiddle);
  chat->setName("chat_button");
  // Above the head bar's badges, so the chat panel, which opens over the button, covers them.
  chat->setLocalZOrder(kChatButtonZ);
  // Registers the button under the name that the chat handler above looks up, in addition to its
  // name in the menu table.
  _buttons["chat_button"] = chat;
  engine::Size cs = chat->getContentSize();
  chat->touch().setTouchSize({cs.width + 5, cs.height + 30});
  addRedDot(*chat, "chat");
  auto yellow = vx::createSprite(kYellowDotImage, {0.5f, 0.5f});
  yellow->setPosition(cs.width - 10, 10);
  yellow->setVisible(false);
  yellow->setName("yellowDot");
  _chatYellowDot = yellow.get();
  chat->addChild(yellow, 10);
}

void MainCityMenuLayer::createRightTopMenus() {
  std::vector<std::string_view> names(std::begin(kRightTopMenus), std::end(kRightTopMenus));
  // Index 0 opens the tasks and tells the guide that its target was touched. Index 1 is gated by
  // function 15, whose tip is shown while it is closed. The remaining button opens the matching
  // page.
  auto buttons = createMenus(names, [this](std::size_t i) {
    if (i == 0) {
      GuideMarg::getInstance().guideTouchEnd();
      return vx::createTask(this);
    }
    if (i == 1) {
      if (!openOrTip(15)) return;
      buildCityScreen(kName, cityScreens::CAMP_CASTELLEN, {.index = 1});
      return;
    }
    buildCityScreen(kName, cityScreens::MATCHING, {.node = shared_from_this()});
  });
  // Stacks the buttons downwards from 115 below the top edge; a button 70 high puts the next one
  // 80 lower.
  float y = getContentSize().height - 115;
  for (auto* b : buttons) {
    b->setAnchorPoint({1, 0});
    b->setPosition(getContentSize().width - kSpace, y);
    y -= b->getContentSize().height + 10;
  }
  addRedDot(*buttons[0], "task");
}

// The buttons start hidden, and the closing adjustBottomBtns shows the unlocked ones. The
// equipment dot and the compose bubble must exist before showEquipMarks looks them up.
void MainCityMenuLayer::createBottomMenus() {
  std::vector<std::string_view> names(std::begin(kBottomMenus), std::end(kBottomMenus));
  _bottomButtons = createMenus(names, [this](std::size_t i) { onBottomMenu(i); });
  for (auto* b : _bottomButtons) {
    b->setAnchorPoint({1, 0});
    b->setVisible(false);
  }
  addRedDot(*_bottomButtons[kHeroButton], "hero");
  addRedDot(*_bottomButtons[2], "equip");
  auto bubble = vx::createSprite("res/homecity/compose.png");
  // It stands on the button's top edge and bobs upwards from there, clear of the button.
  bubble->setAnchorPoint({0, 0});
  bubble->setPosition(0, _bottomButtons[2]->getContentSize().height + 2);
  bubble->setName("composeBubble");
  // Goes up 3 and down 3 in 1.2 seconds. The two moves cancel out, so the bubble does not drift
  // however often the loop runs.
  bubble->runAction(engine::RepeatForever::create(engine::Sequence::create(
      {engine::MoveBy::create(0.6, {0, 3}), engine::MoveBy::create(0.6, {0, -3})})));
  auto composeText = vx::createLabel(
      {.text = std::string(LANGUAGE_EQUIP_TEXT[20]),
       .fontSize = 16,
       .pos = {bubble->getContentSize().width / 2, bubble->getContentSize().height / 2}});
  bubble->addChild(composeText);
  bubble->setVisible(false);
  _bottomButtons[2]->addChild(bubble, 9);
  addRedDot(*_bottomButtons[4], "package")
      ->setVisible(json::toNumber(gameUser().getPackageRedPoint()).value_or(0) == 1);
  addRedDot(*_bottomButtons[kWarSpiritButton], "artifact")
      ->setVisible(json::toNumber(gameUser().getArtifactRedPoint()).value_or(0) == 1);
  showEquipMarks();
  adjustBottomBtns();
}

// The dot shows for either the compose state or the equipment state, while the bubble needs the
// compose state and a player of level 30 or below. Both are read from RedPointManage at the time
// of the call.
void MainCityMenuLayer::showEquipMarks() {
  auto& points = RedPointManage::getInstance();
  bool compose = points.getEquipComposeRedPointState();
  if (auto* d = getRedDot("equip")) d->setVisible(compose || points.getEquipRedPointState());
  if (auto* bubble = _bottomButtons[2]->getChildByName("composeBubble")) {
    bubble->setVisible(compose && gameUser().getLevel() <= kComposeBubbleMaxLevel);
  }
}

// Packs the unlocked buttons from the right edge to the left without gaps for hidden ones. They
// are anchored at the bottom right, so the running value is a right edge: after a button 90 wide
// the next edge lies 100 further left. _bottomButtons and kBottomFunctions must keep the same
// order.
void MainCityMenuLayer::adjustBottomBtns() {
  float right = getContentSize().width - kSpace;
  for (std::size_t i = 0; i < _bottomButtons.size(); ++i) {
    VXPushButton* b = _bottomButtons[i];
    bool open = vx::getUnlockStatus(kBottomFunctions[i]);
    b->setVisible(open);
    if (!open) continue;
    b->setPosition(right, kBottomRowY);
    right -= b->getContentSize().width + kBottomGap;
  }
}

void MainCityMenuLayer::onBottomMenu(std::size_t index) {
  shield();
  // Every bottom button but the store, the backpack and the war spirit may be a tutorial target.
  if (index != 3 && index != 4 && index != kWarSpiritButton) {
    GuideMarg::getInstance().guideTouchEnd();
  }
  // The cases are positions in kBottomMenus; a button past index 7 falls to the default.
  switch (index) {
    case 0:
      return replaceLayer({.id = JumpId::ADVENTURE_CHAPTERS, .parent = _city});
    case kHeroButton:
      return openHeroList();
    case 2:
      return vx::createEquipLayer(0, 0, 1);
    case 3:
      // Asking first ends the tap here when the store is not registered, before createScreen is
      // reached.
      if (!vx::hasScreen(kName, vx::screens::STORE)) return;
      if (auto page = vx::createScreen(vx::screens::STORE, {.data = {{"which", "smelt"}}})) {
        LayerManager::addLayout(page);
      }
      return;
    case 4:
      if (auto page = buildCityScreen(kName, cityScreens::WAREHOUSE)) {
        LayerManager::addLayout(page, {.par = this});
      }
      return;
    case 5:
      GuildData::createGuildLayer({.parNode = this});
      return;
    case kWarSpiritButton:
      return enterArtifact();
    case 7:
      return vx::createEquipSmeltLayer();
    default:
      return vx::createBibleLayer(this);
  }
}

// Hands the guide each listed button that exists, together with all of its steps. The parent is
// passed as a weak pointer, and a name without a button is skipped.
void MainCityMenuLayer::addGuide() {
  auto& guide = GuideMarg::getInstance();
  for (const auto& entry : kMenuGuideTargets) {
    auto* button = getButton(entry.button);
    if (!button) continue;
    guide.addGuide(
        {.parent = weak_from_this(), .target = button->shared_from_this(), .needNext = false},
        entry.steps);
  }
}

// Offers the adventure button alone as the target of the first chapter's guide; without that
// button nothing happens.
void MainCityMenuLayer::guide2Fight() {
  auto* button = getButton(kAdventureButton);
  if (!button) return;
  GuideMarg::getInstance().onlyCapter1Guide(
      {.parent = weak_from_this(), .target = button->shared_from_this()});
}

void MainCityMenuLayer::openHeroList() {
  // A counter other than 0 means the hero list was already asked for. It is set before the page is
  // built, so a quick second tap cannot push the page twice.
  if (_pushSceneCount != 0) return;
  _pushSceneCount = 1;
  if (auto page = buildCityScreen(kName, cityScreens::HERO)) LayerManager::pushModule(page);
}

// True lets the caller go on. For a closed function it shows the row's tip, and it stays silent if
// there is no row or the tip is empty.
bool MainCityMenuLayer::openOrTip(int functionId) {
  auto availability = isTheFunctionAvailable(functionId);
  if (availability.isOpen) return true;
  if (availability.row) {
    std::string tip = json::getString(*availability.row, "tip");
    if (!tip.empty()) VXTOAST(tip);
  }
  return false;
}

// Places the row to the right of the first-charge button, or of the charge button when the other
// was not made. Each place is stored in _leftTopSlots with its button, and adjustLeftUpMenu later
// moves the visible buttons between these stored places.
void MainCityMenuLayer::createLeftTopMenus() {
  std::vector<std::string_view> names(std::begin(kLeftTopMenus), std::end(kLeftTopMenus));
  auto buttons = createMenus(names, [this](std::size_t i) { onLeftTopMenu(i); });
  VXPushButton* charge = getButton("charge");
  VXPushButton* first = getButton("firstCharge");
  float chargeTop = charge->getPositionY() + charge->getContentSize().height / 2;
  // This is the right edge of the first button, since the row is anchored at the bottom right. A
  // first-charge button at x 400 and 120 wide gives 400 + 120 + 30 = 550.
  float x = first ? first->getPositionX() + first->getContentSize().width + 30
                  : charge->getPositionX() + charge->getContentSize().width / 2 +
                        charge->getContentSize().width + 50;
  float bottom = chargeTop - 70;
  for (auto* b : buttons) {
    b->setAnchorPoint({1, 0});
    b->setPosition(x, bottom);
    _leftTopSlots.emplace_back(b->getPosition(), b);
    x += b->getContentSize().width + 10;
  }
  addRedDot(*buttons[1], "sevenDay");
  addRedDot(*buttons[2], "activity");
}

void MainCityMenuLayer::onLeftTopMenu(std::size_t index) {
  shield();
  // The cases follow the order of kLeftTopMenus, as the LeftTop values do, so a change of that
  // order has to reach all three.
  switch (index) {
    case 0:
      buildCityScreen(kName, cityScreens::ACTIVITY, {.index = 1});
      return;
    case 1:
      buildCityScreen(kName, cityScreens::CARNIVAL_SEVEN_DAY, {.node = shared_from_this()});
      return;
    case 2:
      buildCityScreen(kName, cityScreens::ACTIVITY_REC, {.index = 1});
      return;
    case 3:
      buildCityScreen(kName, cityScreens::ACTIVITY_NEW_YEAR, {.index = 1});
      return;
    case 4:
      buildCityScreen(kName, cityScreens::MONSTER_NIAN);
      return;
    case 5:
      return vx::timeHeroListCallback(this);
    default:
      buildCityScreen(kName, cityScreens::ACTIVITY_CHONG_BANG, {.index = 1});
      return;
  }
}

namespace {

// The left-top buttons by their place in the row.
enum LeftTop : std::size_t {
  kDailyWelfare = 0,
  kSevenDay = 1,
  kActivities = 2,
  kNewYear = 3,
  kNian = 4,
  kTimeHero = 5
};
constexpr double kRingFrameTime = 1.0 / 7;
constexpr float kRingScaleLarge = 1.4f;
constexpr double kPulseStep = 0.1;
constexpr int kPulses = 3;

// The status object is keyed by the id as text, so activity 9 is read from the field "9"; a value
// of 1 means open.
bool activityOpen(const json::Value& status, int activityId) {
  return json::getNumber(status, std::to_string(activityId)) == 1;
}

// The number a currency label shows; nothing for a shortened value.
std::optional<double> shownNumber(const engine::Label& label) {
  return json::toNumber(json::Value(label.getString()));
}

}  // namespace

// Rereads the player's data into the head bar, the currency boxes and the left-top effects. It
// sets values and reuses rings that exist, so it can be called again after any change.
void MainCityMenuLayer::refreshBaseInfo() {
  auto& user = gameUser();
  _nameLabel->setString(user.getNickname());
  _levelLabel->setString(numberText(user.getLevel()));
  double max = user.getExpMax();
  // A maximum of 0 gives an empty bar and avoids the division. 150 of 600 gives 25 percent, and
  // experience above the maximum is held at 100.
  _expBar->setPercentage(
      max > 0 ? static_cast<float>(std::clamp(user.getExpNow() / max, 0.0, 1.0) * 100) : 0);
  adjustLeftUpMenu();
  refreshCurrencies();
  _vipLabel->setString(numberText(user.getVip()));

  const json::Value status = user.getActivityOpenStatus();
  auto& row = _leftTopSlots;
  VXPushButton* sevenDay = row[kSevenDay].second;
  // A value of -1 marks the carnival as over and hides its button and ring; a value that is not a
  // number reads as 0 and keeps them.
  bool carnivalOver = json::toNumber(user.getSevenDayRedPoint()).value_or(0) == -1;
  addARoundLightEffect(!carnivalOver, *sevenDay, kRingSevenDay);
  // One button serves activities 9 and 8 and shows while either of them is open.
  row[kNewYear].second->setVisible(activityOpen(status, 9) || activityOpen(status, 8));
  row[kNian].second->setVisible(activityOpen(status, 7));
  if (auto* dot = getRedDot("friend")) dot->setVisible(FriendPublic::getInstance().haveMsgs());
  // The effect is null until displayMenuEffect has created it.
  if (_taskEffect) _taskEffect->setVisible(user.getTaskGettingState() > 0);
  // The welfare button is forced visible, so without a reward it loses its ring and stays. The
  // limited-hero button below has no such flag and goes together with its ring.
  addARoundLightEffect(user.getLoginRewardState() > 0, *row[kDailyWelfare].second, kRingWelfare,
                       kRingScaleLarge, true);
  addARoundLightEffect(activityOpen(status, 11), *row[kTimeHero].second, kRingTimeHero,
                       kRingScaleLarge);
}

// Compares each balance with the one kept at the last refresh, tints the label for a rise or a
// fall and then keeps the new balance, so one change tints once. Gold going from 500 to 450 tints
// as a fall, and a second call finds 450 on both sides. The table must stay in the order of
// _currencyLabels.
void MainCityMenuLayer::refreshCurrencies() {
  auto& user = gameUser();
  struct Currency {
    double now, before;
    std::function<void(double)> keep;
  } currencies[] = {
      {user.getTiliNow(), user.getPreTiliNow(), [&user](double v) { user.setPreTiliNow(v); }},
      {user.getGold(), user.getPreGold(), [&user](double v) { user.setPreGold(v); }},
      {user.getFeicui(), user.getPreFeicui(), [&user](double v) { user.setPreFeicui(v); }},
      {user.getIngot(), user.getPreIngot(), [&user](double v) { user.setPreIngot(v); }},
  };
  for (std::size_t i = 0; i < std::size(currencies); ++i) {
    const auto& c = currencies[i];
    if (c.now != c.before) letTheLableTint(_currencyLabels[i], c.now > c.before);
    c.keep(c.now);
  }
  _currencyLabels[0]->setString(numberText(user.getTiliNow()) + "/" +
                                numberText(user.getTiliMax()));
  _currencyLabels[3]->setString(
      getHugeNumberWithLongNumber(json::Value(user.getIngot()), kLimitOfHugeNumber));
  setGJHugeNum();
}

// Writes the gold and jade texts from the balances without a tint and without touching the kept
// balances, so these two labels can be set right on their own.
void MainCityMenuLayer::setGJHugeNum() {
  auto& user = gameUser();
  _currencyLabels[1]->setString(
      getHugeNumberWithLongNumber(json::Value(user.getGold()), kLimitOfHugeNumber));
  _currencyLabels[2]->setString(
      getHugeNumberWithLongNumber(json::Value(user.getFeicui()), kLimitOfHugeNumber));
}

// Closes the gaps in the row. With the buttons A, B and C and B hidden, A keeps the first place
// and C moves to the second. The stored places themselves do not change, so a button that shows
// again pushes the later ones back.
void MainCityMenuLayer::adjustLeftUpMenu() {
  std::size_t slot = 0;
  for (auto& [pos, button] : _leftTopSlots) {
    (void)pos;
    if (!button->isVisible()) continue;
    button->setPosition(_leftTopSlots[slot++].first);
  }
  // A ring is a sibling of its button and does not move with it, so it is placed again after the
  // shift.
  addARoundLightEffect(true, *_leftTopSlots[kActivities].second, kRingActivity, kRingScaleLarge);
}

// Shows or removes the named ring around a button. state drives ring and button together, while
// forceVisible keeps the button when its ring goes. A ring that exists is moved and not rebuilt,
// so its animation runs on without a jump.
void MainCityMenuLayer::addARoundLightEffect(bool state, VXPushButton& button,
                                             std::string_view name, float scale,
                                             bool forceVisible) {
  button.setVisible(state || forceVisible);
  auto box = button.getBoundingBox();
  engine::Vec2 centre{box.midX(), box.midY()};
  engine::Node* ring = getChildByName(name);
  if (!state) {
    if (ring) ring->removeFromParent();
    return;
  }
  if (ring) {
    ring->setPosition(centre);
    return;
  }
  auto sprite = vx::createSprite(_ringFrames.front(), {0.5f, 0.5f});
  sprite->setName(std::string(name));
  sprite->setScale(scale);
  sprite->setPosition(centre);
  sprite->runAction(engine::RepeatForever::create(
      engine::Animate::create({.frames = _ringFrames, .delayPerUnit = kRingFrameTime})));
  // One step below the button, so the ring glows behind its picture.
  addChild(sprite, button.getLocalZOrder() - 1);
}

engine::Node* MainCityMenuLayer::getRing(std::string_view name) const {
  return getChildByName(name);
}

// Starts the looping effects on the battle and task buttons from the frame sets passed in. It may
// be called again: a glow is skipped if its tag is already on the button, and the task effect is
// made while _taskEffect is null.
void MainCityMenuLayer::displayMenuEffect(
    const std::map<std::string, std::vector<std::string>>& frames) {
  auto glow = [this, &frames](std::string_view menu, const char* set, int tag) {
    VXPushButton* button = getButton(menu);
    auto it = frames.find(set);
    // A missing button, an unknown set or an empty one leaves the button without a glow; front()
    // on an empty list would be undefined.
    if (!button || it == frames.end() || it->second.empty() || button->getChildByTag(tag)) return;
    auto sprite = vx::createSprite(it->second.front(), {0.5f, 0.5f});
    engine::Size s = button->getContentSize();
    sprite->setPosition(s.width / 2, s.height / 2);
    // Plays the set once and rests for 3 seconds. A set of 12 frames takes 12 * 7 / 60 = 1.4
    // seconds, so it starts again after 4.4.
    sprite->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::Animate::create({.frames = it->second, .delayPerUnit = 7.0 / 60}),
         engine::DelayTime::create(3)})));
    button->addChild(sprite, 1, tag);
  };
  glow("menu_experice", "fightBtnA", ktag_actionFightA);
  glow("menu_battle_left", "fightBtnB", ktag_actionFightB);
  VXPushButton* task = getButton("menu_task");
  if (task && !_taskEffect) {
    auto effect = engine::SkeletonAnimation::create(std::string(kTaskEffect) + ".json",
                                                    std::string(kTaskEffect) + ".atlas", 1);
    if (effect) {
      effect->setAnimation(0, "animation", true);
      auto box = task->getBoundingBox();
      effect->setPosition(box.midX(), box.midY());
      effect->setName(std::string(kTaskEffectName));
      effect->setVisible(gameUser().getTaskGettingState() > 0);
      _taskEffect = effect.get();
      addChild(effect, task->getLocalZOrder() - 1);
    }
  }
}

// Applies one red-point event, given as name and visible, and returns whether the name is known
// here. Hiding the vip, task or activity mark also resets the player's stored state; for the last
// two, refreshBaseInfo would otherwise bring the mark back.
bool MainCityMenuLayer::freshRedPoints(const json::Value& data) {
  std::string name = json::getString(data, "name");
  bool visible = json::getBool(data, "visible");
  auto& user = gameUser();
  auto dot = [this, visible](std::string_view which) {
    if (auto* d = getRedDot(which)) d->setVisible(visible);
  };
  if (name == "hero" || name == "vip" || name == "friend" || name == "package" ||
      name == "artifact") {
    dot(name);
    if (name == "vip" && !visible) user.field("_vipRewardStatu") = 0;
    return true;
  }
  if (name == "equip") {
    // The event's visible flag is not used here, because this dot stands for two states and
    // RedPointManage holds both.
    showEquipMarks();
    return true;
  }
  if (name == "task") {
    if (_taskEffect) _taskEffect->setVisible(visible);
    if (!visible) user.setTaskGettinState(0);
    return true;
  }
  if (name == "activity") {
    // This name drives the ring of the daily welfare button, while the button itself is forced to
    // stay visible.
    adjustLeftUpMenu();
    addARoundLightEffect(visible, *_leftTopSlots[kDailyWelfare].second, kRingWelfare,
                         kRingScaleLarge, true);
    if (!visible) user.setLoginRewardState(0);
    return true;
  }
  // These two names are accepted without changing a mark; a name not handled above gives false.
  return name == "sevenDay" || name == "rankReward";
}

// Beats three times, 3 * (0.1 + 0.1) = 0.6 seconds in all, and then calls end. A pulse still
// running is stopped and the scale reset, or the new one would start from a half-grown icon. The
// end of a stopped pulse is not called.
void MainCityMenuLayer::pulse(engine::Node& icon, std::function<void()> end) {
  icon.stopActionByTag(kPulseTag);
  icon.setScale(1.0f);
  std::vector<engine::FiniteActionPtr> steps;
  steps.push_back(engine::Repeat::create(
      engine::Sequence::create({engine::ScaleTo::create(kPulseStep, 1.1f),
                                engine::ScaleTo::create(kPulseStep, 1.0f)}),
      kPulses));
  if (end) steps.push_back(engine::CallFunc::create(std::move(end)));
  auto action = engine::Sequence::create(std::move(steps));
  action->setTag(kPulseTag);
  icon.runAction(action);
}

// Pulses the currency icons and counts the gold and jade labels up by 1 a frame. done gets no
// value when the leading icon's pulse ends and the building's id when the leading count is
// complete. The larger sum leads, and jade leads on a tie.
void MainCityMenuLayer::playGJAddAction(const BuildingCollect& collect, double goldSum,
                                        double jadeSum, bool force,
                                        std::function<void(std::optional<int>)> done) {
  // A count that is still running is dropped first, so two schedules do not raise the same label.
  removeSchedulerAddRes();
  engine::Label* goldLabel = _currencyLabels[1];
  engine::Label* jadeLabel = _currencyLabels[2];
  // A shortened figure cannot be counted up. If neither label shows a plain number, the pulse is
  // all that plays.
  bool counts = shownNumber(*goldLabel) || shownNumber(*jadeLabel);
  engine::Node* goldIcon = _currencyIcons[1];
  engine::Node* jadeIcon = _currencyIcons[2];
  bool pulsing = goldIcon->getActionByTag(kPulseTag) && jadeIcon->getActionByTag(kPulseTag);
  bool jadeLeads = jadeSum >= goldSum;
  // Without force a new pulse is skipped while both icons are still pulsing, so quick collections
  // do not keep restarting it.
  if (force || !pulsing) {
    auto finish = [done] {
      if (done) done(std::nullopt);
    };
    if (jadeLeads) {
      pulse(*jadeIcon, finish);
      // The other icon joins if this building gave some of its currency. It carries no callback,
      // so the pulses report their end once.
      if (collect.addG > 0) pulse(*goldIcon, nullptr);
    } else {
      pulse(*goldIcon, finish);
      if (collect.addJ > 0) pulse(*jadeIcon, nullptr);
    }
  }
  if (!counts) return;
  // The targets start from the stored balances, which must not contain the sums yet. With 500 gold
  // shown and stored, goldSum 3 and no jade, three frames show 501, 502 and 503; the steps reach 3
  // and done gets the id in the third.
  double goldTarget = gameUser().getGold() + goldSum;
  double jadeTarget = gameUser().getFeicui() + jadeSum;
  // The step counters are shared because the scheduled lambda captures by copy and could not
  // change plain numbers; they live as long as the schedule does.
  auto goldSteps = std::make_shared<double>(0);
  auto jadeSteps = std::make_shared<double>(0);
  int id = collect.id;
  schedule(
      [=](float) {
        auto climb = [](engine::Label* label, double target, double& steps) {
          auto shown = shownNumber(*label);
          if (!shown || *shown >= target) return;
          label->setString(numberText(*shown + 1));
          letTheLableTint(label, true);
          steps += 1;
        };
        climb(goldLabel, goldTarget, *goldSteps);
        climb(jadeLabel, jadeTarget, *jadeSteps);
        // The schedule does not stop itself. done is called on each further frame until
        // removeSchedulerAddRes ends it, so the receiver has to do that.
        if ((jadeLeads && *jadeSteps >= jadeSum) || (jadeSum <= goldSum && *goldSteps >= goldSum)) {
          if (done) done(id);
        }
      },
      {.interval = 0, .tag = std::string(kCountUpTag)});
}

void MainCityMenuLayer::removeSchedulerAddRes() {
  unschedule(kCountUpTag);
}

// Puts a pointing hand on the button that leads to a function: 17 and 63 use the battle button and
// 72 uses menu_bangpai. Another id returns early and leaves a hand that is already shown in place.
void MainCityMenuLayer::pointToSpecityMenu(int functionId) {
  VXPushButton* target = nullptr;
  if (functionId == 17 || functionId == 63) {
    target = getButton("menu_battle_left");
  } else if (functionId == 72) {
    target = getButton("menu_bangpai");
  }
  if (!target) return;
  // The earlier hand is removed first, so that one hand at most is on the layer.
  removePointer();
  _extraFuncID = functionId;
  _pointer = Guide::addAHandToTarget(*target);
  if (!_pointer) return;
  _pointer->setName(std::string(kPointerName));
  if (target == getButton("menu_battle_left")) _pointer->setRotation(60);
}

// The layer holds its own shared reference to the hand, so taking the node off the screen does not
// free it; the reset does.
void MainCityMenuLayer::removePointer() {
  if (_pointer) _pointer->removeFromParent();
  _pointer.reset();
}

namespace {

constexpr engine::Size kGoalSize{280, 90};
constexpr engine::Size kTipSize{230, 90};
constexpr float kTouchHeight = 70;
constexpr float kGoalBelowTop = 200;
constexpr float kTipAboveGoal = 35;
// About 0.123 seconds a frame, so the 16 battle frames loop in roughly 1.97 seconds.
constexpr double kBoardFrameTime = 16.0 / 130;
constexpr int kBattleTipMinLevel = 15;
constexpr std::string_view kBattleFrames = "res/homecity/frames/vs/zyvs";
constexpr int kBattleFrameCount = 16;

// LimitBattleType -> the function that gates it and the screen it jumps to.
struct LimitBattle {
  int kind, functionId, jumpId;
};
// The order is also the priority: when a battle ends, switchFromNewGoalAndBattle takes the first
// entry that is still running.
constexpr LimitBattle kLimitBattles[] = {{1, 75, 46}, {2, 72, 52}, {3, 77, 51}, {4, 47, 27}};

const LimitBattle* limitBattle(int kind) {
  for (const auto& b : kLimitBattles) {
    if (b.kind == kind) return &b;
  }
  return nullptr;
}

bool battleRunning(int kind) {
  // The player's table is keyed by the battle kind as text, and a value above 0 counts as running.
  return json::getNumber(gameUser().getLimitBattle(), std::to_string(kind)) > 0;
}

std::shared_ptr<engine::Label> boardLabel(float fontSize) {
  auto label = vx::createLabel({.fontSize = fontSize, .anchor = {0, 0.5f}});
  label->enableShadow({0, 0, 0, 150}, {1, 0});
  label->setAlignment(engine::TextHAlignment::LEFT);
  return label;
}

}  // namespace

// Makes the touch base of the two boards at the left edge. The node is bare, so the content size
// is set by hand and the caller adds picture and labels as children, which shrink with the button
// while it is pressed. The touch height stays 70 although both boards are 90 high.
std::shared_ptr<VXPushButton> MainCityMenuLayer::boardButton(engine::Size size,
                                                             std::function<void()> action) {
  auto button = vx::createButton(
      {.normalNode = engine::Node::create(),
       .musicFile = std::string(vx::resource.music.effect_btn_common),
       .needSwallow = true,
       .touchSize = {size.width, kTouchHeight},
       .needEnableWhenMoving = true});
  button->setContentSize(size);
  button->setAnchorPoint({0, 0.5f});
  VXPushButton* raw = button.get();
  button->touch().setTouchBeganCallback([raw](engine::Touch&) { raw->setScale(0.9f); });
  button->touch().setTouchMovedCallback([raw](engine::Touch&) { raw->setScale(0.9f); });
  button->setTouchEndedCallback([raw, action](engine::Touch&) {
    // The size is restored before the action, which may lead away from this page.
    raw->setScale(1.0f);
    action();
  });
  return button;
}

// Creates the goal board on the first call and then writes the nearest goal ahead of the player
// into it. Goals come from two tables, one by stage and one by level. When neither holds a further
// goal, the board is removed, and a later call can build it again.
void MainCityMenuLayer::createNewTargetTip() {
  if (!_newGoal) {
    auto board = boardButton(kGoalSize, [] { replaceLayer({.id = JumpId::ADVENTURE_CHAPTERS}); });
    board->setName("newGoalBoard");
    board->setPosition(0, getContentSize().height - kGoalBelowTop);
    std::vector<std::string> frames;
    // The city may be null and its frame set may be absent; the board then works without the
    // animation.
    if (_city) {
      auto it = _city->getAnimateFrames().find("newGold");
      if (it != _city->getAnimateFrames().end()) frames = it->second;
    }
    if (!frames.empty()) {
      auto sprite = vx::createSprite(frames.front(), {0.5f, 0.5f});
      sprite->setPosition(kGoalSize.width / 2, kGoalSize.height / 2);
      sprite->runAction(engine::RepeatForever::create(
          engine::Animate::create({.frames = frames, .delayPerUnit = kBoardFrameTime})));
      board->addChild(sprite, 0);
    }
    _newGoal = board.get();
    addChild(board, 2);
  }
  const auto& data = FunctionGuide::getInstance().funcDatas();
  if (!data) return;
  // The two labels are children of the board and go with it, so all three pointers are cleared
  // together.
  auto removeBoard = [this] {
    _newGoal->removeFromParent();
    _newGoal = nullptr;
    _goalCondition = _goalName = nullptr;
  };
  // The search starts one step past the player: the stage after the highest cleared one and the
  // next level.
  int stage = stage_ids::playerCleared(ChapterType::Normal) + 1;
  int level = static_cast<int>(gameUser().getLevel()) + 1;
  if (stage >= data->maxBlock && level >= data->maxLevel) return removeBoard();
  const FunctionGoal* goal = nullptr;
  // Stage and level advance together until a table has an entry. From stage 12 and level 20, with
  // entries at stage 15 and level 22, the pairs (12, 20), (13, 21) and (14, 22) are tried and the
  // level goal wins. If both match in one step, the smaller id is taken. The loop ends without a
  // goal once both values are past their maxima.
  while (!goal) {
    auto b = data->blockData.find(stage);
    auto l = data->levelData.find(level);
    const FunctionGoal* byStage = b == data->blockData.end() ? nullptr : &b->second;
    const FunctionGoal* byLevel = l == data->levelData.end() ? nullptr : &l->second;
    if (byStage && byLevel) {
      goal = byLevel->id < byStage->id ? byLevel : byStage;
    } else {
      goal = byStage ? byStage : byLevel;
    }
    if (goal) break;
    ++stage;
    ++level;
    if (stage > data->maxBlock && level > data->maxLevel) return removeBoard();
  }
  // The labels are made once a goal is known and then reused with new text.
  if (!_goalCondition) {
    auto condition = boardLabel(16);
    condition->setName("goalCondition");
    condition->setPosition(70, kGoalSize.height / 2 + 15);
    _goalCondition = condition.get();
    _newGoal->addChild(condition, 1);
    auto name = boardLabel(20);
    name->setName("goalName");
    name->setPosition(70 + 35, kGoalSize.height / 2 - 15);
    _goalName = name.get();
    _newGoal->addChild(name, 1);
  }
  std::string text = goal->info1;
  // The goal table marks a line break with '*', which the label needs as a newline.
  std::replace(text.begin(), text.end(), '*', '\n');
  _goalCondition->setString(text);
  _goalName->setString(goal->info2);
}

// Builds the battle tip on the first call; later calls just set its visibility and its battle
// name.
void MainCityMenuLayer::showExecuteBattleTips(bool show, int kind) {
  // A negative kind uses entry 0, since converting it to size_t would give a huge index.
  std::string name = LANGUAGE_WARS[static_cast<std::size_t>(std::max(kind, 0))];
  if (_battleTip) {
    _battleTip->setVisible(show);
    _battleName->setString(name);
    return;
  }
  auto tip = boardButton(kTipSize, [this] {
    // The current battle is read at the tap, not when the tip is built, because the same tip is
    // reused for the next battle. A missing value gives 0, which gotoExecuteBattle ignores.
    gotoExecuteBattle(json::toInteger<int>(gameUser().field("_currentBattle")).value_or(0));
  });
  tip->setName("battleTip");
  tip->setPosition(0, getContentSize().height - kGoalBelowTop + kTipAboveGoal);
  std::vector<std::string> frames;
  for (int i = 1; i <= kBattleFrameCount; ++i) {
    frames.push_back(std::string(kBattleFrames) + std::to_string(i) + ".png");
  }
  auto sprite = vx::createSprite(frames.front(), {0.5f, 0.5f});
  sprite->setPosition(kTipSize.width / 2, kTipSize.height / 2);
  sprite->runAction(engine::RepeatForever::create(
      engine::Animate::create({.frames = frames, .delayPerUnit = kBoardFrameTime})));
  tip->addChild(sprite, 0);
  auto battle = vx::createLabel(
      {.text = name, .fontSize = 16, .pos = {kTipSize.width / 2, kTipSize.height / 2 + 10}});
  battle->setName("battleName");
  _battleName = battle.get();
  tip->addChild(battle, 1);
  auto clickIn = vx::createLabel({.text = std::string(LANGUAGE_KEY_CLICKIN),
                                  .fontSize = 20,
                                  .pos = {kTipSize.width / 2, 22}});
  clickIn->setName("clickIn");
  tip->addChild(clickIn, 1);
  tip->setVisible(show);
  _battleTip = tip.get();
  addChild(tip, 2);
}

void MainCityMenuLayer::removeBattleTip() {
  // The name label is a child of the tip, so its pointer is cleared below as well.
  if (!_battleTip) return;
  _battleTip->removeFromParent();
  _battleTip = nullptr;
  _battleName = nullptr;
}

// Chooses between the goal board and the battle tip. The kind is stored before the level check, so
// the current battle is recorded also for players of level 15 or below, who get no tip.
void MainCityMenuLayer::switchFromNewGoalAndBattle(bool started, int kind) {
  gameUser().field("_currentBattle") = kind > 0 ? json::Value(kind) : json::Value();
  if (gameUser().getLevel() <= kBattleTipMinLevel) return;
  if (_newGoal) _newGoal->setVisible(!started);
  if (started) return showExecuteBattleTips(true, kind);
  // One battle has ended, but another may still run. If 2 ended and 3 has a value above 0, then 3
  // becomes the current battle and the tip takes its name. If none runs, the goal board shown
  // above stays and the tip is removed.
  for (const auto& b : kLimitBattles) {
    if (!battleRunning(b.kind)) continue;
    gameUser().field("_currentBattle") = b.kind;
    if (_newGoal) _newGoal->setVisible(false);
    return showExecuteBattleTips(true, b.kind);
  }
  removeBattleTip();
}

void MainCityMenuLayer::gotoExecuteBattle(int kind) {
  const LimitBattle* battle = limitBattle(kind);
  // The battle may have ended between showing the tip and the tap, so its state is checked again.
  if (!battle || !battleRunning(kind)) return;
  auto availability = isTheFunctionAvailable(battle->functionId);
  if (availability.isOpen) return replaceLayer({.id = battle->jumpId, .fNode = this});
  if (!availability.row) return;
  std::string tip = json::getString(*availability.row, "tip");
  // A tip that is empty or holds spaces alone would give a blank toast, so a general text replaces
  // it.
  bool blank = tip.find_first_not_of(' ') == std::string::npos;
  VXTOAST(blank ? std::string(LANGUAGE_CAMP_TIPSWORDS34) : tip);
}

void MainCityMenuLayer::changeChatDots(const json::Value& data) {
  bool visible = json::getBool(data, "visible");
  // Showing from the start of its slide in to the start of its slide out.
  bool panelShown = ChatRoomLayer::getDisplayStatu();
  // The yellow dot needs all three: a visible event, a closed chat panel and the multiTeamID flag.
  // An event without one of them hides it.
  _chatYellowDot->setVisible(visible && !panelShown && json::getBool(data, "multiTeamID"));
  // Hiding works at any time. Showing waits for a closed panel, so a message that arrives while
  // the player has the chat open raises no red dot.
  if (auto* red = getRedDot("chat")) {
    if (!visible) {
      red->setVisible(false);
    } else if (!panelShown) {
      red->setVisible(true);
    }
  }
  // Sent whether the panel is open or not and with the event's own flag, so the receiver is not
  // bound by the panel rule above.
  vx::dispatchEvent(CUSTOM_EVENT::SHOW_CHAT_REDDOT_AT_CAMP, json::Value{{"visible", visible}});
}

void MainCityMenuLayer::enterArtifact() {
  if (!openOrTip(35)) return;
  json::Value owned =
      gameData().getDataFromDynamicDB(json::Value(gameUser().getUserId()), DB_TABLE_NAME_ARTIFACT);
  // A single record comes as a bare object, so it is wrapped to give firstForMainCity a list; an
  // empty object is passed on as it is.
  if (owned.is_object() && !owned.empty()) owned = json::Value::array({owned});
  auto first = warSpirits::firstForMainCity(owned, gameData().getDataFromCSV("GodBeastUpgrade"));
  // Without a war spirit to start from, the player gets a toast and the screen is not opened.
  if (!first) return VXTOAST(LANGUAGE_TIPS_WORDS4);
  vx::createArtifact(0, nullptr, static_cast<int>(*first));
}

// Null for a name that was not registered, as for a first-charge button that was not made, so a
// caller that cannot be sure has to test the result.
VXPushButton* MainCityMenuLayer::getButton(std::string_view name) const {
  auto it = _buttons.find(name);
  return it == _buttons.end() ? nullptr : it->second;
}

engine::Sprite* MainCityMenuLayer::getRedDot(std::string_view name) const {
  auto it = _redDots.find(name);
  return it == _redDots.end() ? nullptr : it->second;
}

void MainCityMenuLayer::onExit() {
  // Takes away the guide cover tied to this layer before the base class handles the exit.
  GuideMarg::getInstance().removeCover(this);
  engine::Node::onExit();
}

// Drops the goal and chat listeners when the node is cleaned up. The destructor may run later if
// something still holds the layer, and the unlock, currency and battle listeners stay until then.
void MainCityMenuLayer::cleanup() {
  vx::removeEventListener(CUSTOM_EVENT::REFRESH_NEWFUNCTIONOPEN_TIP, this);
  vx::removeEventListener(EVENT_NAME_CHANGE_CHAT_REDDOT, this);
  engine::Node::cleanup();
}
