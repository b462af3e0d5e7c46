/*
 * Shows what a hero gains from the next star and spends chips or evolution stones, plus jade, to
 * reach it. The panel is in one of three states, StarUp, Evolution or Top, picked by
 * HeroStarUp::nextCost(); applyState() builds or clears the lower half to match. A tap checks jade
 * and then items, locks the screen's buttons and sends the request. A fitting reply is stored
 * before the details screen is refreshed, because the panel reads its hero and item counts back
 * from that screen.
 */
#include "src/layer/herolayer/HeroStarUpNode.h"

#include <cmath>

#include "engine/platform/Json.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/data/GameUser.h"
#include "src/data/HeroStarUp.h"
#include "src/db/DBTableHeroSkill.h"
#include "src/framework/NodeTimers.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/helper/Helper.h"
#include "src/helper/NodeHelper.h"
#include "src/init/CustomEvent.h"
#include "src/language/LanguageFormat.h"
#include "src/language/LanguageZh.h"
#include "src/layer/guide/GuideMarg.h"
#include "src/layer/herolayer/HeroInfoLayer.h"
#include "src/layer/herolayer/HeroStarupResultPopLayer.h"
#include "src/macro/Macro.h"
#include "src/macro/ScreenModule.h"
#include "src/macro/Toast.h"
#include "src/manager/MusicManager.h"
#include "src/manager/ReplySync.h"
#include "src/network/http/ClientHttp.h"
#include "src/resource/Resource.h"
#include "src/vx/EventBus.h"

namespace json = engine::json;
using Value = engine::json::Value;

namespace {

constexpr const char* kTitleBg = "res/plugin/hero/heroTitle_bg.png";
constexpr const char* kSplitLine = "res/common/common_split_line.png";
constexpr const char* kJadeIcon = "res/common/header_feicui.png";
constexpr const char* kStoneImage = "res/item/props9000.jpg";
constexpr const char* kAddButton = "res/plugin/hero/addMaterialNumber.png";
constexpr const char* kArrow = "res/plugin/hero/hero_propertyadd.png";
constexpr const char* kGlowJson = "res/plugin/tasklayer/tyan.json";
constexpr const char* kGlowAtlas = "res/plugin/tasklayer/tyan.atlas";
constexpr const char* kStarUpSound = "res/sound/StarUP.mp3";
constexpr const char* kItemDropPath = "src/layer/pub/ItemDropPopLayer";
constexpr float kGlowBaseWidth = 102;
constexpr engine::Size kButtonSize{144, 46};
constexpr engine::Size kButtonTouch{200, 100};
constexpr engine::Size kAddTouch{100, 100};
constexpr float kTitleY = 445;
constexpr float kRowTop = 405;
constexpr float kRowGap = 30;
constexpr float kSplitY = 250;
constexpr float kCostTitleY = 225;
constexpr float kButtonY = 40;
constexpr int kStarGuideGroup = 13;
constexpr int kStarGuideIndex = 6;
constexpr int kResultPopZ = 3;

// Drops the alpha value, since labels take three channels here. A key that getStarUpTextColor()
// does not know gives white.
engine::Color3B colorOf(std::string_view key) {
  const auto c = HeroStarUpNode::getStarUpTextColor(key).value_or(engine::Color4B{255, 255, 255, 255});
  return {c.r, c.g, c.b};
}

// The default anchor is the middle of the left edge, so a label's x is where its text starts and
// the rows line up whatever their length.
std::shared_ptr<engine::Label> text(std::string value, float size, engine::Vec2 anchor = {0, 0.5f}) {
  return vx::createLabel(
      {.text = std::move(value), .fontSize = size, .color = colorOf("shenhese"), .anchor = anchor});
}

// The optional out parameter hands back the caption's label, so that applyState() can change the
// cost title later without rebuilding the bar.
std::shared_ptr<engine::Node> titleBar(std::string_view caption, float size,
                                       std::shared_ptr<engine::Label>* label = nullptr) {
  auto bar = vx::createSprite(kTitleBg, {0.5f, 0.5f});
  auto words = text(std::string(caption), size, {0.5f, 0.5f});
  const engine::Size s = bar->getContentSize();
  words->setPosition(s.width / 2, s.height / 2);
  bar->addChild(words, 1, "titleLabel");
  if (label) *label = words;
  return bar;
}

}  // namespace

std::optional<engine::Color4B> HeroStarUpNode::getStarUpTextColor(std::string_view key) {
  if (key == "shenhese") return engine::Color4B{225, 225, 225, 255};
  if (key == "hongse") return engine::Color4B{204, 2, 2, 255};
  if (key == "baise") return engine::Color4B{255, 255, 255, 255};
  if (key == "lvse") return engine::Color4B{104, 157, 0, 255};
  return std::nullopt;
}

std::shared_ptr<HeroStarUpNode> HeroStarUpNode::create(const Value& hero, HeroInfoLayer* screen) {
  std::shared_ptr<HeroStarUpNode> panel(new HeroStarUpNode());
  panel->init(hero, screen);
  return panel;
}

// The screen must not be null, since its tables are read at once. The record and the item counts
// come before the state, and the state before the layout, because buildFrame() and applyState()
// use what was read.
void HeroStarUpNode::init(const Value& hero, HeroInfoLayer* screen) {
  setContentSize(kSize);
  setName("HeroStarUpNode");
  infoLayer = screen;
  starup_fontSize = HeroInfoLayer::kCommonTextFontSize;
  readRecord(hero);
  current_rank = json::getInteger<int>(hero, "rank");
  _oldFightValue = _newFightValue = json::getNumber(hero, "power");
  // A hero's chip is the item numbered 1000 above the hero: hero 25 uses item "1025". The same sum
  // finds the owned count and the drop pop-up.
  costItemStaticData = json::member(screen->staticItemData, std::to_string(1000 + hero_id));
  if (!costItemStaticData.is_object()) costItemStaticData = Value::object();
  // The growth table belongs to the screen and is loaded when the first panel needs it; later
  // panels of the same screen find it filled.
  if (!screen->otherStaticHeroGrowData.is_object() || screen->otherStaticHeroGrowData.empty()) {
    screen->setOtherStaticDBData();
  }
  hero_grow = json::member(screen->otherStaticHeroGrowData, std::to_string(hero_id));
  if (!hero_grow.is_array()) hero_grow = Value::array();
  countPieces();
  _state = State::Top;
  // An empty table is enough here, because only the kind of the next step is wanted: no result
  // means Top, otherwise the evolution flag decides. The real costs are read in applyState() from
  // the row stored below.
  if (auto cost = HeroStarUp::nextCost(Value::object(), static_cast<int>(hero_id), current_star,
                                       current_rank)) {
    _state = cost->evolution ? State::Evolution : State::StarUp;
    const Value& row = json::member(screen->staticHeroStarupListData, std::to_string(hero_id));
    if (row.is_object()) starUp_list_arr = row;
  }
  buildFrame();
  applyState();
  // Puts a cover on the screen while the panel settles. The delayed step in addGuide() removes it,
  // and cleanup() does so if the panel goes first.
  GuideMarg::getInstance().getACover(screen);
}

void HeroStarUpNode::readRecord(const Value& hero) {
  data = hero.is_object() ? hero : Value::object();
  hero_id = json::getInt(data, "heroid");
  current_star = json::getInteger<int>(data, "star");
}

void HeroStarUpNode::countPieces() {
  // Several stacks of one item count together.
  chip_number = infoLayer->ownedCount(1000 + hero_id);
  evolution_rock = infoLayer->ownedCount(kEvolutionStone);
}

double HeroStarUpNode::getAddNumber(std::string_view key, int star) const {
  // The growth lines and detail_ziduan share one order, so the index of the key is the index of
  // its value. An unknown key gives 0.
  const auto lines = HeroStarUp::growthLines(hero_grow, star);
  for (std::size_t i = 0; i < detail_ziduan.size(); ++i) {
    if (detail_ziduan[i] == key) return lines[i];
  }
  return 0;
}

// --- Layout ---

void HeroStarUpNode::buildFrame() {
  auto title = titleBar(LANGUAGE_KEY_HERO_TEXT.heroPropertyTitleTextJq, starup_fontSize);
  title->setPosition(kSize.width / 2, kTitleY);
  addChild(title, 1, "propertyTitle");

  property_bg = engine::Node::create();
  property_bg->setContentSize({kSize.width, kRowGap * 5});
  // The block is 150 high and starts at 405 - 150 + 15 = 270. Its first row sits at 30 x 4.5 = 135
  // inside it, which puts that row at 405, kRowTop.
  property_bg->setPosition(0, kRowTop - kRowGap * 5 + kRowGap / 2);
  addChild(property_bg, 1, "property_bg");
  setPropertyPart(data);

  auto split = vx::createSprite(kSplitLine, {0.5f, 0.5f});
  split->setPosition(kSize.width / 2, kSplitY);
  // Only the width is stretched. The lower limit of 1 keeps an image without width from causing a
  // division by zero.
  split->setScale(kSize.width / std::max(1.0f, split->getContentSize().width), 1);
  addChild(split, 1, "splitLine");

  auto costTitle = titleBar(current_star < 5 ? LANGUAGE_KEY_HERO_TEXT.starupCostTextJq
                                             : LANGUAGE_KEY_HERO_TEXT.evolutionCostTextJq,
                            starup_fontSize, &_starupCostTitle_label);
  costTitle->setPosition(kSize.width / 2, kCostTitleY);
  addChild(costTitle, 1, "costTitle");
}

void HeroStarUpNode::setPropertyPart(const Value& hero) {
  // The rows are rebuilt from nothing on each refresh, so the arrow and next-value columns vanish
  // by themselves once no gain is left.
  property_bg->removeAllChildren();
  const int star = json::getInteger<int>(hero, "star");
  // Five stars can gain only from rank 6 on: 4 stars show the next values, 5 stars at rank 5 do
  // not, 5 stars at rank 6 do, and 6 stars do not.
  const bool canGain = star < 5 || (star == 5 && json::getInteger<int>(hero, "rank") >= 6);
  for (std::size_t i = 0; i < detail_ziduan.size(); ++i) {
    const float y = kRowGap * (4.5f - static_cast<float>(i));
    // The word list is read from entry 1, so row 0 takes entry 1.
    auto label = text(std::string(LANGUAGE_TIPS_WORDS112[i + 1]), starup_fontSize);
    label->setPosition(40, y);
    property_bg->addChild(label, 1, "rowLabel" + std::to_string(i + 1));
    auto now = text(json::numberText(getAddNumber(detail_ziduan[i], star)), starup_fontSize);
    now->setPosition(130, y);
    property_bg->addChild(now, 1, "rowNow" + std::to_string(i + 1));
    if (!canGain) continue;
    auto arrow = vx::createSprite(kArrow, {0.5f, 0.5f});
    arrow->setRotation(90);
    arrow->setPosition(215, y);
    property_bg->addChild(arrow, 1, "rowArrow" + std::to_string(i + 1));
    auto next = text(json::numberText(getAddNumber(detail_ziduan[i], star + 1)), starup_fontSize);
    next->setColor(colorOf("lvse"));
    next->setPosition(245, y);
    property_bg->addChild(next, 1, "rowNext" + std::to_string(i + 1));
  }
}

void HeroStarUpNode::buildCostArea() {
  // Reads _state to choose chips or stones, so the state must be set first and an earlier area
  // removed. The area is 225 - 40 - 50 = 135 high and starts at 70.
  costBg = engine::Node::create();
  costBg->setContentSize({kSize.width, kCostTitleY - kButtonY - 50});
  costBg->setPosition(0, kButtonY + 30);
  addChild(costBg, 1, "costBg");
  const float h = costBg->getContentSize().height;

  // A missing rank counts as 1 and a lower one is raised to 1, so the frame's file name starts at
  // chip_1.
  const int rank = std::max(1, json::getInteger<int>(costItemStaticData, "rank", 1));
  auto frame = vx::createSprite("res/quality/chip_" + std::to_string(rank) + ".png", {0.5f, 0.5f});
  frame->setScale(0.8f);
  frame->setPosition(70, h - 45);
  costBg->addChild(frame, 1, "costFrame");
  _costIcon = frame;
  const bool stones = _state == State::Evolution;
  auto icon = vx::createSprite(stones ? std::string(kStoneImage)
                                      : vx::resource.getItemImgById(hero_id),
                               {0.5f, 0.5f});
  const engine::Size fs = frame->getContentSize();
  icon->setPosition(fs.width / 2, fs.height / 2);
  // The order of -1 puts the item picture beneath the frame, whose border then covers its edges.
  frame->addChild(icon, -1, "costIcon");
  // Only chips get the button that opens the drop pop-up; the stone row has none.
  if (!stones) {
    std::weak_ptr<engine::Node> weak = weak_from_this();
    _addButton = vx::createButton({.normalFile = kAddButton,
                                   .endCallback =
                                       [this, weak](engine::Touch&) {
                                         // The weak reference is tested before infoLayer, because
                                         // infoLayer is a member and cannot be read once the panel
                                         // is gone.
                                         if (weak.expired() || !infoLayer) return;
                                         if (!vx::hasScreen("HeroStarUpNode", kItemDropPath)) return;
                                         auto pop = vx::createScreen(
                                             kItemDropPath, {.dbId = static_cast<int>(1000 + hero_id)});
                                         if (!pop) return;
                                         pop->setName(kDropPopName);
                                         infoLayer->addChild(pop);
                                       },
                                   .touchSize = kAddTouch});
    _addButton->setPosition(fs.width / 2, fs.height / 2);
    frame->addChild(_addButton, 2, "addButton");
  }
  _itemName = text(stones ? std::string(LANGUAGE_KEY_HERO_TEXT.JinhuaTitleTextJq)
                          : json::getString(costItemStaticData, "name"),
                   starup_fontSize);
  _itemName->setPosition(130, h - 30);
  costBg->addChild(_itemName, 1, "itemName");
  // These texts only hold the place. reFreshCostItemInfo() writes the real counts and also gives
  // the second label its position, which depends on the width of the first.
  _ownedLabel = text("0", starup_fontSize);
  _ownedLabel->setPosition(130, h - 60);
  costBg->addChild(_ownedLabel, 1, "ownedCount");
  _needLabel = text(" / 0", starup_fontSize);
  costBg->addChild(_needLabel, 1, "needCount");

  auto caption = text(std::string(LANGUAGE_KEY_HERO_TEXT.starupCostFeicuiTitleTextJq),
                      starup_fontSize);
  caption->setPosition(40, 20);
  costBg->addChild(caption, 1, "jadeCaption");
  auto jade = vx::createSprite(kJadeIcon, {0, 0.5f});
  // The jade row is laid out from left to right, each part placed after the measured width of the
  // one before, so a longer caption pushes the icon and the number along.
  jade->setPosition(caption->getPositionX() + caption->getContentSize().width + 8, 20);
  costBg->addChild(jade, 1, "jadeIcon");
  _jadeLabel = getCommonWhiteBMFontLabel(0);
  _jadeLabel->setAnchorPoint({0, 0.5f});
  _jadeLabel->setPosition(jade->getPositionX() + jade->getContentSize().width + 6, 20);
  costBg->addChild(_jadeLabel, 1, "jadeCost");
}

void HeroStarUpNode::buildButton() {
  // The tap action is fixed to the state at building time. When a hero passes from star-up to
  // evolution, applyState() therefore removes this button and builds another.
  const bool stones = _state == State::Evolution;
  auto button = vx::createCommonButton(
      {.text = std::string(stones ? LANGUAGE_BTN_KEY.sureReHandling : LANGUAGE_BTN_KEY.sureStarup),
       .fontSize = starup_fontSize,
       .endCallback =
           [this, stones](engine::Touch&) {
             if (stones) {
               onReHandlingTap();
             } else {
               onStarUpTap();
             }
           },
       .touchSize = kButtonTouch,
       .btnColor = "green",
       .btnSize = kButtonSize});
  button->setPosition(kSize.width / 2, kButtonY);
  addChild(button, 2, stones ? "reHandlingBtn" : "starUpBtn");
  (stones ? start_ReHandling_btn : start_star_up_btn) = button;
}

void HeroStarUpNode::showPrompt() {
  // The refresh can come here repeatedly in the Top state, and the prompt is added once.
  if (_prompt) return;
  _prompt = text(std::string(current_rank >= 6 ? LANGUAGE_KEY_HERO_TEXT.starupTopPromptTextJq
                                               : LANGUAGE_KEY_HERO_TEXT.starupTopPromptTextJq1),
                 starup_fontSize, {0.5f, 0.5f});
  _prompt->setPosition(kSize.width / 2, kCostTitleY / 2);
  addChild(_prompt, 1, "topPrompt");
}

void HeroStarUpNode::removeAdvanceElement() {
  // Takes the whole cost area off the panel, children included, then clears the pointers to them.
  // A null costBg makes applyState() build a new area, and null labels turn the cost refreshers
  // into no-ops.
  if (costBg) costBg->removeFromParent();
  costBg = _costIcon = nullptr;
  _addButton = nullptr;
  _itemName = _ownedLabel = _needLabel = _jadeLabel = nullptr;
}

VXPushButton* HeroStarUpNode::stateButton() const {
  return _state == State::Evolution ? start_ReHandling_btn.get() : start_star_up_btn.get();
}

// The lower part for the state: cost area and button, or the prompt.
void HeroStarUpNode::applyState() {
  if (_state == State::Top) {
    removeAdvanceElement();
    removeStarUpButtonEffect();
    // Loops over the addresses of the two members so that the members themselves become null, not
    // copies of them.
    for (auto* button : {&start_star_up_btn, &start_ReHandling_btn}) {
      if (*button) (*button)->removeFromParent();
      *button = nullptr;
    }
    if (_starupCostTitle_label) {
      _starupCostTitle_label->setString(std::string(LANGUAGE_KEY_HERO_TEXT.evolutionCostTextJq));
    }
    showPrompt();
    return;
  }
  const auto cost = HeroStarUp::nextCost(starUp_list_arr, static_cast<int>(hero_id), current_star,
                                         current_rank);
  // The count is kept because the tap handlers compare the owned items with it later.
  startUp_list = cost ? cost->itemCount : 0;
  if (_state == State::Evolution) {
    if (_starupCostTitle_label) {
      _starupCostTitle_label->setString(std::string(LANGUAGE_KEY_HERO_TEXT.evolutionCostTextJq));
    }
    // A star-up button here means the panel has just moved on from StarUp. A panel opened in
    // Evolution has none and skips the clearing.
    if (start_star_up_btn) {
      removeStarUpButtonEffect();
      start_star_up_btn->removeFromParent();
      start_star_up_btn = nullptr;
      removeAdvanceElement();  // the chip row gives way to the stone row
    }
  }
  // Area and button are built only when absent, so an ordinary refresh just updates their
  // contents. Both must exist before the glow and cost steps below.
  if (!costBg) buildCostArea();
  if (!stateButton()) buildButton();
  setButtonEffect();
  reFreshCostFeicui();
  reFreshCostItemInfo(_state == State::Evolution ? evolution_rock : chip_number, startUp_list);
}

void HeroStarUpNode::reFreshCostItemInfo(double have, double need) {
  if (!_ownedLabel || !_needLabel) return;
  _ownedLabel->setString(json::numberText(have));
  // Only a real shortage is marked: 30 of 50 turns the count to "hongse", 50 of 50 keeps the
  // normal colour.
  _ownedLabel->setColor(colorOf(need > have ? "hongse" : "shenhese"));
  _needLabel->setString(" / " + json::numberText(need));
  // Set after the owned count has its new text, because its width decides where " / 50" begins.
  _needLabel->setPosition(_ownedLabel->getPositionX() + _ownedLabel->getContentSize().width,
                          _ownedLabel->getPositionY());
}

double HeroStarUpNode::jadeCost() const {
  // The column is named after the star to be reached: a hero with 3 stars reads goldcost4star, one
  // with 5 reads goldcost6star for the evolution.
  const int target = current_star + 1;
  return json::getNumber(starUp_list_arr, "goldcost" + std::to_string(target) + "star");
}

void HeroStarUpNode::reFreshCostFeicui() {
  // In the Top state there is no cost row or label, so a refresh asked for by the screen ends
  // here.
  if (!starUp_list_arr.is_object() || starUp_list_arr.empty() || !_jadeLabel) return;
  const double cost = jadeCost();
  if (cost == 0) {
    _jadeLabel->setString("0");
    _jadeLabel->setColor(colorOf("baise"));
    return;
  }
  // Shortening affects the shown text only; the colour is decided with the full cost, and a
  // balance equal to it counts as enough.
  _jadeLabel->setString(getHugeNumberWithLongNumber(cost, kJadeShortenAbove));
  _jadeLabel->setColor(colorOf(gameUser().getFeicui() >= cost ? "baise" : "hongse"));
}

// --- Glow ---

void HeroStarUpNode::setButtonEffect() {
  VXPushButton* button = stateButton();
  if (!button || !infoLayer) return;
  // The screen's prompt record decides, so it has to be up to date before the panel is refreshed.
  // When the prompt is off, a glow from before is taken away.
  if (!infoLayer->prompts().isCanStarUp) {
    button->removeChildByName(kGlowName);
    return;
  }
  // A running glow is left alone, otherwise each refresh would start its animation again.
  if (button->getChildByName(kGlowName)) return;
  auto glow = engine::SkeletonAnimation::create(kGlowJson, kGlowAtlas, 1);
  const engine::Size s = button->getContentSize();
  // The glow is stretched in width only: a button 144 wide gives 144 / 102, about 1.41.
  glow->setScale(s.width / kGlowBaseWidth, 1);
  glow->setPosition(s.width / 2, s.height / 2);
  glow->setAnimation(0, "animation", true);
  button->addChild(glow, 5, kGlowName);
}

void HeroStarUpNode::removeStarUpButtonEffect() {
  if (start_star_up_btn) start_star_up_btn->removeChildByName(kGlowName);
  if (start_ReHandling_btn) start_ReHandling_btn->removeChildByName(kGlowName);
}

// --- Taps and requests ---

void HeroStarUpNode::onStarUpTap() {
  // The tutorial step ends with the tap itself, before any check, so its layer is gone when a
  // pop-up or toast appears.
  auto& guide = GuideMarg::getInstance();
  guide.guideTouchEnd();
  guide.releaseGuideLayer();
  removeStarUpButtonEffect();
  // Jade is checked before chips, so a player short of both sees the jade pop-up.
  if (jadeCost() > gameUser().getFeicui()) {
    infoLayer->showMoneyNoEnoughtPop("noFeicui");
    return;
  }
  if (chip_number < startUp_list) {
    VXTOAST(LANGUAGE_TIPS_isNoEnoughHeroChipTextJq(json::getString(costItemStaticData, "name")));
    return;
  }
  sendRequest(false);
}

void HeroStarUpNode::onReHandlingTap() {
  // The same order of checks as for the star-up, but against the stones; startUp_list holds the
  // stone count in this state.
  if (jadeCost() > gameUser().getFeicui()) {
    infoLayer->showMoneyNoEnoughtPop("noFeicui");
    return;
  }
  if (evolution_rock < startUp_list) {
    VXTOAST(LANGUAGE_KEY_HERO_TEXT.starupTopJHTextJq);
    return;
  }
  sendRequest(true);
}

void HeroStarUpNode::sendRequest(bool evolution) {
  // Both values start from the power before the request, so a reply that brings no new power
  // leaves them equal.
  _oldFightValue = _newFightValue = json::getNumber(data, "power");
  // Locks the screen's buttons while the request runs, so that a second tap cannot send it again;
  // the reply and failure handlers unlock them.
  infoLayer->setButtonClickableState(false);
  auto self = std::static_pointer_cast<HeroStarUpNode>(shared_from_this());
  std::weak_ptr<HeroStarUpNode> weak = self;
  // The hero asked for is captured by value, because the panel's own hero_id can change before the
  // reply arrives and the reply is checked against the request.
  auto onSuccess = [weak, asked = hero_id](const HttpResponse& reply) {
    auto panel = weak.lock();
    if (!panel || !panel->infoLayer) return;
    // A reply with a list longer than any it can mean, for another hero or with values no hero
    // can have applies nothing (toasted there): no result pop-up, no material used.
    if (!vx::replyListsFit(reply) || !vx::heroReplyFits(reply, asked, "petProperty", "HeroStarUpNode")) {
      return panel->infoLayer->setButtonClickableState(true);
    }
    // The new balance is stored before the refresh below, which colours the next jade cost by it.
    gameUser().setFeicui(json::member(reply, "feicui"));
    vx::dispatchEvent(CUSTOM_EVENT::REFRESH_TOP_INFO);
    // Fills _newFightValue, so the toast with the difference in power has to come after it.
    panel->reFreshHeroStarupData(reply);
    vx::_createFightLabelToast(
        {.oldFightValue = panel->_oldFightValue, .newFightValue = panel->_newFightValue});
    panel->_oldFightValue = panel->_newFightValue;
    panel->infoLayer->setButtonClickableState(true);
  };
  auto onFailure = [weak](const HttpResponse*) {
    if (auto panel = weak.lock(); panel && panel->infoLayer) {
      panel->infoLayer->setButtonClickableState(true);
    }
  };
  Value params{{"petId", hero_id}};
  if (evolution) {
    ClientHttp::httpReHandling(self, onSuccess, params, onFailure);
  } else {
    ClientHttp::httpHeroStarUp(self, onSuccess, params, onFailure);
  }
}

void HeroStarUpNode::reFreshHeroStarupData(const Value& reply) {
  // The panel may be replaced by the screen's refresh below; it stays alive to the end.
  auto keep = shared_from_this();
  // Kept in a local so that the rest of the function does not depend on the panel's own pointer
  // while the screen refreshes.
  HeroInfoLayer* screen = infoLayer;
  const Value& petId = json::member(reply, "petId");
  // Hero, skills and item stacks are all stored before refreshInfoLayer(). The screen and
  // countPieces() would otherwise show the state from before the star-up.
  if (auto power = vx::updateHeroProperty(json::member(reply, "petProperty"), petId)) {
    _newFightValue = *power;
  }
  DBTableHeroSkill::saveFromReply(gameUser().getUserId(), petId, reply);
  vx::dispatchEvent(CUSTOM_EVENT::REFRESH_TOP_INFO);
  vx::saveChangedStacks(json::member(reply, "items"));
  screen->refreshInfoLayer(petId, "noEquip");
  const Value& shown = screen->data;
  if (json::getInteger<int>(shown, "star") > 5) screen->refreshCellSprite();

  // At least 1, so that star - 1 below does not fall under 0.
  const int star = std::max(1, json::getInteger<int>(shown, "star", 1));
  static constexpr const char* kGrowKeys[] = {"hpgrow", "physicalattackgrow", "manaattackgrow",
                                              "physicaldefencegrow", "manadefencegrow"};
  Value oldProperty = Value::object(), newProperty = Value::object();
  for (std::size_t i = 0; i < detail_ziduan.size(); ++i) {
    // The pop-up compares two neighbouring stars: a hero now at 4 gets the values of 3 as old and
    // of 4 as new. kGrowKeys must keep the order of detail_ziduan, since one index serves both.
    oldProperty[kGrowKeys[i]] = getAddNumber(detail_ziduan[i], star - 1);
    newProperty[kGrowKeys[i]] = getAddNumber(detail_ziduan[i], star);
  }
  const Value result{{"heroid", hero_id},
                     {"star", star},
                     {"rank", std::max(1, json::getInteger<int>(shown, "rank", 1))},
                     {"oldProperty", oldProperty},
                     {"newProperty", newProperty}};
  musicManager().playEffect(kStarUpSound);
  if (vx::hasScreen("HeroStarUpNode", HeroStarupResultPopLayer::kModulePath)) {
    auto pop = vx::createScreen(HeroStarupResultPopLayer::kModulePath,
                                {.data = result, .node = screen->shared_from_this()});
    if (pop) screen->addChild(pop, kResultPopZ);
  }
  // The panel takes over the screen's record only if the screen still shows the hero the reply is
  // about.
  if (json::toInteger<long long>(petId) == json::getInt(shown, "heroid")) {
    reFreshHeroFunctionInfo(shown);
  }
}

// --- Refresh ---

void HeroStarUpNode::reFreshHeroFunctionInfo(const Value&) {
  // The argument is ignored and the record is read from the screen, so the screen's data must be
  // renewed before this is called.
  if (!infoLayer) return;
  readRecord(infoLayer->data);
  countPieces();
  setPropertyPart(data);
  // Top is final for a panel: the next cost is asked for only from the other two states. A star-up
  // that reaches 5 stars can thus lead to Evolution or straight to Top.
  if (_state != State::Top) {
    const auto cost = HeroStarUp::nextCost(starUp_list_arr, static_cast<int>(hero_id),
                                           current_star, current_rank);
    _state = !cost ? State::Top : (cost->evolution ? State::Evolution : State::StarUp);
  }
  applyState();
}

// --- Tutorial and lifecycle ---

void HeroStarUpNode::onEnter() {
  HeroFunctionPanel::onEnter();
  addGuide();
}

void HeroStarUpNode::addGuide() {
  HeroInfoLayer* screen = infoLayer;
  if (!screen) return;
  // The delayed steps can run after the screen has closed, so they hold it weakly and do nothing
  // if it is gone.
  std::weak_ptr<engine::Node> screenRef = screen->weak_from_this();
  auto removeCover = [screenRef] {
    if (auto s = screenRef.lock()) GuideMarg::getInstance().removeCover(s.get());
  };
  // In the Evolution and Top states there is no star-up button to point at, so only the cover is
  // removed after the delay.
  if (!start_star_up_btn) {
    framework::performWithDelay(this, removeCover, kGuideDelay);
    return;
  }
  auto& guide = GuideMarg::getInstance();
  guide.addGuide({.parent = screenRef, .target = start_star_up_btn, .index = kStarGuideIndex},
                 kStarGuideGroup);
  framework::performWithDelay(
      start_star_up_btn.get(),
      [removeCover] {
        // The tutorial shows its step before the cover goes, which leaves no gap between the two.
        GuideMarg::getInstance().doNextGuide();
        removeCover();
      },
      kGuideDelay);
}

void HeroStarUpNode::cleanup() {
  removeStarUpButtonEffect();
  // Removes the cover here as well, since the panel can be closed before the delay in addGuide()
  // has run out.
  if (infoLayer) GuideMarg::getInstance().removeCover(infoLayer);
  HeroFunctionPanel::cleanup();
}
