#include "src/layer/mainCityLayer/MainCityMenuLayer.h"

#include <cstdio>

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/platform/Json.h"
#include "engine/platform/TextureCache.h"
#include "engine/render/View.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayerColor.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/Sprite.h"
#include "src/EventName.h"
#include "src/data/FunctionUnlock.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/data/WarSpirits.h"
#include "src/db/DBTableArtifact.h"
#include "src/init/CustomEvent.h"
#include "src/language/LanguageZh.h"
#include "src/layer/guide/GuideMarg.h"
#include "src/layer/guild_layer/GuildData.h"
#include "src/layer/mainCityLayer/CityScreens.h"
#include "src/layer/mainCityLayer/MainCitylayer.h"
#include "src/macro/Macro.h"
#include "src/macro/Openers.h"
#include "src/macro/ReplaceLayer.h"
#include "src/macro/Toast.h"
#include "src/macro/UnlockCheck.h"
#include "src/manager/ChatPanel.h"
#include "src/manager/ChatToggle.h"
#include "src/manager/LayerManager.h"
#include "src/plugin/Bridge.h"
#include "src/resource/Resource.h"
#include "src/vx/EventBus.h"

namespace json = engine::json;

namespace {

constexpr engine::Size kFrameBox{100, 100};
constexpr int kBoxEnlarge = 30;  // the currency box's touch area is this much taller
constexpr float kPlusEnlarge = 20;
constexpr std::size_t kHeroButton = 1;
constexpr std::size_t kWarSpiritButton = 6;

std::string numberText(double v) {
  return json::numberText(v);
}

}  // namespace

std::shared_ptr<MainCityMenuLayer> MainCityMenuLayer::create(MainCitylayer* city) {
  auto layer = std::shared_ptr<MainCityMenuLayer>(new MainCityMenuLayer());
  layer->init(city);
  return layer;
}

MainCityMenuLayer::~MainCityMenuLayer() {
  vx::removeEventListenersOfOwner(this);
}

std::string MainCityMenuLayer::menuImage(std::string_view name, int state) {
  return "res/homecity/" + std::string(name) + std::to_string(state) + ".png";
}

void MainCityMenuLayer::init(MainCitylayer* city) {
  _city = city;
  setName(kName);
  setContentSize(engine::View::getInstance().getDesignSize());
  for (int i = 1; i <= kRingFrames; ++i) {
    _ringFrames.push_back("res/homecity/qrkh/qrkh" + std::to_string(i) + ".png");
    engine::TextureCache::getInstance().addImage(_ringFrames.back());
  }
  vx::addEventListener({.name = CUSTOM_EVENT::REFRESH_FUNCTION_BTNSHOW,
                        .callback = [this](engine::EventCustom&) { adjustBottomBtns(); },
                        .owner = this});

  auto shade = engine::LayerColor::create({0, 0, 0, 95}, getContentSize().width, 50);
  shade->setName("bottomShade");
  addChild(shade, -1);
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
  vx::addEventListener({.name = EVENT_NAME_CHANGE_CHAT_REDDOT,
                        .callback = [this](engine::EventCustom& e) { changeChatDots(e.data()); },
                        .owner = this});
}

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
  if (auto* setting = dynamic_cast<SettingCallbackTarget*>(page.get())) {
    setting->setSettingCallback([this, weak](int kind, const json::Value& value) {
      if (weak.expired()) return;
      onSetting(kind, value);
    });
  }
  LayerManager::addLayout(page, {.par = this, .noHide = true});
}

void MainCityMenuLayer::onSetting(int kind, const json::Value& value) {
  if (kind == 1) {
    auto id = json::toNumber(value).value_or(1);
    _avatar->setTexture(vxtech::getHeroAvatorImgById(static_cast<int>(id)));
    gameUser().setTemplateId(value);
  } else if (kind == 2) {
    refreshBaseInfo();
  }
}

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
  opening->setTimeScale(0.8f);
  opening->setAnimation(0, "animation", false);
  opening->setName("openingEffect");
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
  bar->setMidpoint({0, 0.5f});
  bar->setBarChangeRate({1, 0});
  bar->setAnchorPoint({0.5f, 0.5f});
  bar->setPosition(plate->getContentSize().width / 2, 7);
  bar->setName("expBar");
  _expBar = bar.get();
  plate->addChild(bar);

  auto levelBox = vx::createSprite("res/homecity/city_player_levelBox.png", {0.5f, 0.5f});
  levelBox->setPosition(framePos.x - 35, framePos.y - 35);
  addChild(levelBox, 4);
  auto level = vx::createBMFontLabel({.text = "1"});
  level->setPosition(levelBox->getContentSize().width / 2, levelBox->getContentSize().height / 2);
  level->setName("level");
  _levelLabel = level.get();
  levelBox->addChild(level);

  auto campBox = vx::createSprite("res/homecity/city_player_levelBox1.png", {0.5f, 0.5f});
  campBox->setPosition(framePos.x - 35, framePos.y + 35);
  addChild(campBox, 4);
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
  addRedDot(*vip, "vip")->setVisible(gameUser().hasVipReward());

  auto charge =
      headButton("res/homecity/menu_charge1.png", "", [this] { vx::createRechargeVipLayer(this); });
  charge->setAnchorPoint({0, 0.5f});
  charge->setPosition(plate->getPositionX(), size.height - 75);
  charge->setName("charge");
  _buttons["charge"] = charge.get();
  addChild(charge, 2);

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

void MainCityMenuLayer::createCurrencyBar() {
  float x = kCurrencyLeft;
  float y = getContentSize().height - 24;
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
    box->touch().setTouchMovedCallback([raw](engine::Touch&) { raw->setScale(0.9f); });
    box->setTouchEndedCallback([this, raw](engine::Touch&) { releaseBox(*raw); });
    auto icon = vx::createSprite(kCurrencyIcons[i - 1], {0.5f, 0.5f});
    icon->setPosition(4, s.height / 2);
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
  removeChildByName(kBoxTipsName);
  auto tips = buildCityScreen(kName, cityScreens::BOX_TIPS, {.index = index});
  if (!tips) return;
  tips->setName(std::string(kBoxTipsName));
  // Top-right corner 25 right of the box's left edge, half a box below its bottom; flipped to
  // the top-left corner 25 left of its right edge when it would leave the screen.
  engine::Rect area = box.getBoundingBox();
  float y = area.minY() - area.size.height / 2;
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

void MainCityMenuLayer::plusTapped(int index) {
  if (_city) _city->cleanOperatorBtns();
  switch (index) {
    case 1:
      return vx::createExchangePop(2);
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
    if (i == 2) return vx::showChatroom(this, getButton("chat_button"));
    shield();
    if (i == 1) {
      buildCityScreen(kName, cityScreens::FRIEND, {.node = shared_from_this()});
      return;
    }
    GuideMarg::getInstance().guideTouchEnd();
    if (_extraFuncID != 0) {
      int point = _extraFuncID;
      _extraFuncID = 0;
      removeChildByName(kPointerName);
      return vx::createCompetitiveLayer({}, point);
    }
    vx::createCompetitiveLayer();
  });
  float x = kSpace;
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
  float y = getContentSize().height - 115;
  for (auto* b : buttons) {
    b->setAnchorPoint({1, 0});
    b->setPosition(getContentSize().width - kSpace, y);
    y -= b->getContentSize().height + 10;
  }
  addRedDot(*buttons[0], "task");
}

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
  bubble->setAnchorPoint({0, 1});
  bubble->setPosition(0, _bottomButtons[2]->getContentSize().height + 20);
  bubble->setName("composeBubble");
  bubble->runAction(engine::RepeatForever::create(engine::Sequence::create(
      {engine::MoveBy::create(0.6, {0, 3}), engine::MoveBy::create(0.6, {0, -3})})));
  auto composeText = vx::createLabel(
      {.text = std::string(LANGUAGE_EQUIP_TEXT[20]),
       .fontSize = 16,
       .pos = {bubble->getContentSize().width / 2, bubble->getContentSize().height / 2}});
  bubble->addChild(composeText);
  _bottomButtons[2]->addChild(bubble, 9);
  addRedDot(*_bottomButtons[4], "package")
      ->setVisible(json::toNumber(gameUser().getPackageRedPoint()).value_or(0) == 1);
  addRedDot(*_bottomButtons[kWarSpiritButton], "artifact")
      ->setVisible(json::toNumber(gameUser().getArtifactRedPoint()).value_or(0) == 1);
  adjustBottomBtns();
}

void MainCityMenuLayer::adjustBottomBtns() {
  float right = getContentSize().width - kSpace;
  for (std::size_t i = 0; i < _bottomButtons.size(); ++i) {
    VXPushButton* b = _bottomButtons[i];
    bool open = vx::getUnlockStatus(kBottomFunctions[i]);
    b->setVisible(open);
    if (!open) continue;
    b->setPosition(right, 2);
    right -= b->getContentSize().width + kSpace;
  }
}

void MainCityMenuLayer::onBottomMenu(std::size_t index) {
  shield();
  // Every bottom button but the store, the backpack and the war spirit may be a tutorial target.
  if (index != 3 && index != 4 && index != kWarSpiritButton) {
    GuideMarg::getInstance().guideTouchEnd();
  }
  switch (index) {
    case 0:
      return replaceLayer({.id = JumpId::ADVENTURE_CHAPTERS, .parent = _city});
    case kHeroButton:
      return openHeroList();
    case 2:
      return vx::createEquipLayer(0, 0, 1);
    case 3:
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

void MainCityMenuLayer::openHeroList() {
  if (_pushSceneCount != 0) return;
  _pushSceneCount = 1;
  if (auto page = buildCityScreen(kName, cityScreens::HERO)) LayerManager::pushModule(page);
}

bool MainCityMenuLayer::openOrTip(int functionId) {
  auto availability = isTheFunctionAvailable(functionId);
  if (availability.isOpen) return true;
  if (availability.row) {
    std::string tip = json::getString(*availability.row, "tip");
    if (!tip.empty()) VXTOAST(tip);
  }
  return false;
}

void MainCityMenuLayer::createLeftTopMenus() {
  std::vector<std::string_view> names(std::begin(kLeftTopMenus), std::end(kLeftTopMenus));
  auto buttons = createMenus(names, [this](std::size_t i) { onLeftTopMenu(i); });
  VXPushButton* charge = getButton("charge");
  VXPushButton* first = getButton("firstCharge");
  float chargeTop = charge->getPositionY() + charge->getContentSize().height / 2;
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

void MainCityMenuLayer::refreshBaseInfo() {
  auto& user = gameUser();
  _nameLabel->setString(user.getNickname());
  _levelLabel->setString(numberText(user.getLevel()));
  _vipLabel->setString(numberText(user.getVip()));
  double max = user.getExpMax();
  _expBar->setPercentage(
      max > 0 ? static_cast<float>(std::clamp(user.getExpNow() / max, 0.0, 1.0) * 100) : 0);
  _currencyLabels[0]->setString(numberText(user.getTiliNow()) + "/" +
                                numberText(user.getTiliMax()));
  _currencyLabels[1]->setString(numberText(user.getGold()));
  _currencyLabels[2]->setString(numberText(user.getFeicui()));
  _currencyLabels[3]->setString(numberText(user.getIngot()));
}

void MainCityMenuLayer::switchFromNewGoalAndBattle(bool, int kind) {
  gameUser().field("_currentBattle") = kind > 0 ? json::Value(kind) : json::Value();
}

void MainCityMenuLayer::changeChatDots(const json::Value& data) {
  bool visible = json::getBool(data, "visible");
  bool panelShown = dynamic_cast<ChatPanel*>(getChildByName(vx::kChatRoomName)) != nullptr;
  _chatYellowDot->setVisible(visible && !panelShown && json::getBool(data, "multiTeamID"));
  if (auto* red = getRedDot("chat")) {
    if (!visible) {
      red->setVisible(false);
    } else if (!panelShown) {
      red->setVisible(true);
    }
  }
  vx::dispatchEvent(CUSTOM_EVENT::SHOW_CHAT_REDDOT_AT_CAMP, json::Value{{"visible", visible}});
}

void MainCityMenuLayer::enterArtifact() {
  if (!openOrTip(35)) return;
  json::Value owned =
      gameData().getDataFromDynamicDB(json::Value(gameUser().getUserId()), DB_TABLE_NAME_ARTIFACT);
  if (owned.is_object() && !owned.empty()) owned = json::Value::array({owned});
  auto first = warSpirits::firstForMainCity(owned, gameData().getDataFromCSV("GodBeastUpgrade"));
  if (!first) return VXTOAST(LANGUAGE_TIPS_WORDS4);
  vx::createArtifact(0, nullptr, static_cast<int>(*first));
}

VXPushButton* MainCityMenuLayer::getButton(std::string_view name) const {
  auto it = _buttons.find(name);
  return it == _buttons.end() ? nullptr : it->second;
}

engine::Sprite* MainCityMenuLayer::getRedDot(std::string_view name) const {
  auto it = _redDots.find(name);
  return it == _redDots.end() ? nullptr : it->second;
}

void MainCityMenuLayer::onExit() {
  GuideMarg::getInstance().removeCover(this);
  engine::Node::onExit();
}

void MainCityMenuLayer::cleanup() {
  vx::removeEventListener(CUSTOM_EVENT::REFRESH_NEWFUNCTIONOPEN_TIP, this);
  vx::removeEventListener(EVENT_NAME_CHANGE_CHAT_REDDOT, this);
  engine::Node::cleanup();
}
