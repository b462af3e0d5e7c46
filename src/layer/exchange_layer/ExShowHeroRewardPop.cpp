/*
 * Plays the result of a hero draw in two stages. dealWithData() turns a reply into _param and the
 * prepared nodes in _heroHeld, and stage 1 reveals them, one card or ten in turn.
 * toExchangeEquip() starts stage 2, which rebuilds the cards from _data into _equipHeld and swaps
 * owned heroes for the items they became, then brings in the closing buttons. A draw again feeds
 * its reply back into dealWithData(). The three vectors share one index per result, and everything
 * a draw puts on screen hangs under _img_bg, so emptyContainer() clears it in one go.
 */
#include "src/layer/exchange_layer/ExShowHeroRewardPop.h"

#include <string>
#include <utility>

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/platform/Json.h"
#include "engine/platform/TextureCache.h"
#include "engine/render/View.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayerColor.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/data/RecruitPrice.h"
#include "src/gui/vx/VXLabel.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/helper/Helper.h"
#include "src/helper/NodeHelper.h"
#include "src/init/CustomEvent.h"
#include "src/item/HeroNode.h"
#include "src/item/ItemNode.h"
#include "src/language/LanguageZh.h"
#include "src/layer/exchange_layer/ExGetNewHeroLayer.h"
#include "src/layer/guide/GuideMarg.h"
#include "src/macro/Macro.h"
#include "src/manager/LayerManager.h"
#include "src/manager/MusicManager.h"
#include "src/manager/ReplySync.h"
#include "src/vx/EventBus.h"

namespace json = engine::json;
using Value = json::Value;
using engine::Vec2;

namespace {

constexpr const char* kBackgroundSkeleton = "res/exchange/reward/exchange_bg1";
constexpr const char* kGoldFrame = "res/exchange/reward/reward_gold_bg.png";
constexpr const char* kDiamondIcon = "res/common/common_gold.png";
constexpr const char* kCardFrame = "res/common/item_blueBg.png";
constexpr const char* kDrawSound = "res/sound/sound_effect_drawcard.mp3";
constexpr const char* kFlash = "res/effect/exchange_effect/tubiao";
constexpr const char* kGlow = "res/effect/exchange_effect/teshu";
constexpr const char* kFrame = "res/effect/exchange_effect/kuang";
constexpr const char* kTitle = "res/effect/exchange_effect/gxhd";
constexpr const char* kTitleText = "获得奖励";
constexpr const char* kScroll = "res/effect/exchange_effect/juanzhou";
constexpr const char* kConversion = "res/effect/exchange_effect/zhsm";
constexpr const char* kScan = "res/effect/exchange_effect/yxzhs";
constexpr float kNameBelow = 60;
constexpr float kSlotSpacing = 120;  // between the slots of a row of the ten show
constexpr float kNameGap = 8;        // at least between the names of neighbouring slots
// How far above the card's place the conversion flash plays: higher in a single show than in a
// ten show, and in both clear of every card and name.
constexpr float kTenConversionAbove = 180;
constexpr float kOneConversionAbove = 200;
// The single show's title plate: above the card's frame and below the conversion flash.
constexpr float kOneTitleAbove = 140;

// A name wider than a slot is drawn smaller, so that neighbouring names never run together.
void fitToSlot(engine::Node& name) {
  // The limit is 120 - 8 = 112: a name 140 wide is scaled to 0.8, while one of 112 or less keeps
  // its size and is never enlarged.
  const float width = name.getContentSize().width;
  if (width > kSlotSpacing - kNameGap) name.setScale((kSlotSpacing - kNameGap) / width);
}
constexpr engine::Size kOkSize{130, 46};
constexpr engine::Size kTryAgainSize{240, 46};
constexpr int kGuideRecruitGroup = 1;
constexpr int kGuideOkStep = 4;

// The base path carries no extension, since the skeleton and its atlas share one name and differ
// only in the suffix.
std::shared_ptr<engine::SkeletonAnimation> effect(const char* base, const char* animation,
                                                  bool loop) {
  auto node = engine::SkeletonAnimation::create(std::string(base) + ".json",
                                                std::string(base) + ".atlas", 1);
  node->setAnimation(0, animation, loop);
  return node;
}

// The title of a show, in words on its plate: the skeleton itself carries no lettering.
std::shared_ptr<engine::SkeletonAnimation> titleEffect() {
  auto title = effect(kTitle, "animation", false);
  auto text = VXLabel::create(kTitleText, 26);
  text->setAnchorPoint({0.5f, 0.5f});
  const engine::Size plate = title->getContentSize();
  text->setPosition(plate.width / 2, plate.height / 2);
  title->addChild(text, 1, "titleText");
  return title;
}

// A hero's base star in the hero table; 1 when the row gives none.
int baseStar(std::int64_t heroId) {
  const Value row = gameData().getRowByPrimaryKey("HeroFoundationList", std::to_string(heroId));
  return json::getInteger<int>(row, "star", 1);
}

// The scale that gives a card the width of the standard item frame.
float frameScale(const engine::Node& card) {
  // The sprite is made only to measure the frame and is dropped at once. A card without a width
  // keeps scale 1, which avoids a division by zero.
  const float frameWidth = vx::createSprite(kCardFrame)->getContentSize().width;
  const float width = card.getContentSize().width;
  return width > 0 ? frameWidth / width : 1.0f;
}

// Opacity goes to 0 at once, so the node stays unseen during the delay as well. Cascading is
// switched on first because the parts inside a card or button would otherwise not follow their
// parent's opacity.
void fadeInAfter(engine::Node& node, double delay, double fade) {
  setAllChildrenCascadeOpacityEnabled(&node);
  node.setOpacity(0);
  node.runAction(
      engine::Sequence::create({engine::DelayTime::create(delay), engine::FadeIn::create(fade)}));
}

// The node removes itself as the last step of the sequence, so callers can drop their own pointer
// right after the call.
void fadeOutAndGo(engine::Node& node, double delay, double fade) {
  setAllChildrenCascadeOpacityEnabled(&node);
  node.runAction(
      engine::Sequence::create({engine::DelayTime::create(delay), engine::FadeOut::create(fade),
                                engine::RemoveSelf::create()}));
}

}  // namespace

// Turns the results into card entries, one per result and in the same order, which the index-based
// steps of both stages rely on. An owned hero is a portrait in stage 1 and an item in stage 2; a
// new hero is a portrait in both, and a plain item is an item in both.
std::vector<ExShowHeroRewardPop::CardEntry> ExShowHeroRewardPop::_countData(
    const RecruitReply& reply, int stage) {
  std::vector<CardEntry> out;
  for (const auto& r : reply.results) {
    CardEntry e{.id = r.petId,
                .starLevel = r.starLevel,
                .itemId = r.itemId,
                .count = r.itemCount,
                .is_new = r.showType == RecruitResult::kNewHero};
    const bool heroCard = r.showType == RecruitResult::kNewHero ||
                          (stage == 1 && r.showType == RecruitResult::kOwnedHero);
    e.show_type = heroCard ? CardEntry::kHeroCard : CardEntry::kItemCard;
    // From here on an id of 0 means "not a hero"; initOne(), revealOne() and
    // doActionForTenSecond() test for it.
    if (!r.isHero()) e.id = 0;
    out.push_back(e);
  }
  return out;
}

// Slots count from 1, five to a row, in the card area's own coordinates. Slot 1 is at x 223 and
// slot 5 at 703, both 110 above the area's middle; slot 6 is back at 223, 10 below the middle.
Vec2 ExShowHeroRewardPop::tenSlot(int n) {
  const bool upper = n <= 5;
  const int c = upper ? n : n - 5;
  return {103 + kSlotSpacing * static_cast<float>(c), kCardAreaHeight / 2 + (upper ? 110.0f : -10.0f)};
}

std::shared_ptr<ExShowHeroRewardPop> ExShowHeroRewardPop::create(const Value& reply) {
  auto show = std::make_shared<ExShowHeroRewardPop>();
  show->init(RecruitReply::parse(reply));
  return show;
}

void ExShowHeroRewardPop::init(const RecruitReply& reply) {
  VXDialog::init(0);
  setName("ExShowHeroRewardPop");
  const auto size = engine::View::getInstance().getDesignSize();
  auto background = vx::createSprite(kBackground, {0.5f, 0.5f});
  background->setPosition(size.width / 2, size.height / 2);
  addChild(background, 0, "rewardBackground");
  auto container = effect(kBackgroundSkeleton, "animation", true);
  container->setTimeScale(0.5f);
  // cardPos() and buttonsPos() measure from this size, so it has to be set before dealWithData()
  // places anything.
  container->setContentSize(size);
  container->setAnchorPoint({0, 0});  // the show's children stand in screen coordinates
  container->setPosition(0, 0);
  _img_bg = container;
  addChild(_img_bg, 1, "container");
  buildCounter();
  // The whole reply is kept because loadDataForEquip() reads it again for stage 2, long after this
  // call has returned.
  _data = reply;
  dealWithData(reply);
}

// The counter is a child of the show and not of _img_bg, so it stays in place when
// emptyContainer() clears the cards for another draw.
void ExShowHeroRewardPop::buildCounter() {
  const auto size = engine::View::getInstance().getDesignSize();
  auto frame = vx::createSprite(kGoldFrame, {0, 1});
  frame->setPosition(10, size.height - 10);
  addChild(frame, 5, "goldFrame");
  auto icon = vx::createSprite(kDiamondIcon, {0.5f, 0.5f});
  icon->setPosition(30, frame->getContentSize().height / 2);
  frame->addChild(icon);
  _gold_num = getCommonWhiteBMFontLabel(Value(0));
  _gold_num->setAnchorPoint({0, 0.5f});
  _gold_num->setPosition(56, frame->getContentSize().height / 2);
  frame->addChild(_gold_num, 1, "goldNum");
  refreshCounter();
}

void ExShowHeroRewardPop::refreshCounter() {
  _gold_num->setString(getHugeNumberWithLongNumber(Value(gameUser().getIngot()), 1000000));
}

Vec2 ExShowHeroRewardPop::cardPos() const {
  const auto size = _img_bg->getContentSize();
  return {size.width / 2, size.height / 2 + 20};
}

// In a ten show the buttons stand 70 above the bottom edge. In a single show they stand 150 below
// the card, which itself is 20 above the middle, so 130 below the middle.
Vec2 ExShowHeroRewardPop::buttonsPos() const {
  return isTenShow() ? Vec2{_img_bg->getContentSize().width / 2, 70}
                     : Vec2{cardPos().x, cardPos().y - 150};
}

// Start of every round, for the opening reply and for each draw again. _param must be filled
// before loadDataForHero(), which makes one node set per entry, and those nodes must exist before
// initTen() or initOne() schedules their reveal.
void ExShowHeroRewardPop::dealWithData(const RecruitReply& reply) {
  _param = _countData(reply, 1);
  // The heroes and items are the player's before the first card shows.
  if (!reply.addPets.empty()) gameData().saveDataToDB(reply.addPets, 1);
  if (!reply.bagItems.empty()) vx::saveItem({.items = reply.bagItems});
  loadDataForHero();
  _stage = 1;
  _revealed = 0;
  if (isTenShow()) {
    initTen();
  } else {
    initOne();
  }
}

// Prepares a card, its name and its effect without adding them to any parent; the Held alone keeps
// them until a reveal step places them. effectPath is the flash in stage 1 and the scan in stage
// 2.
ExShowHeroRewardPop::Held ExShowHeroRewardPop::createNode(const CardEntry& entry,
                                                          const char* effectPath) const {
  Held held;
  if (entry.show_type == CardEntry::kHeroCard) {
    held.card = HeroNode::createWithParams({.heroid = static_cast<int>(entry.id),
                                            .star = entry.starLevel,
                                            .level = -1,
                                            .advance = 1,
                                            .needSwallow = true});
    held.name = VXLabel::createWithParams({.text = drawnHeroName(entry.id), .fontSize = 18});
  } else {
    auto item = ItemNode::createWithParams({._type_ = 4,
                                            .itemId = entry.itemId,
                                            .count = entry.count ? Value(*entry.count) : Value(),
                                            .needSwallow = true});
    // The caption comes from the item node, so it is read while the pointer still has the item
    // type; held.card knows it only as a plain node.
    held.name = VXLabel::createWithParams({.text = item->_Name, .fontSize = 18});
    held.card = item;
  }
  held.card->setAnchorPoint({0.5f, 0.5f});
  held.card->setName("card");
  held.name->setName("cardName");
  fitToSlot(*held.name);
  held.effect = effect(effectPath, "animation", false);
  return held;
}

void ExShowHeroRewardPop::loadDataForHero() {
  _heroHeld.clear();
  for (const auto& entry : _param) _heroHeld.push_back(createNode(entry, kFlash));
}

// Works from _data, not from _param, because _param holds the stage 1 view in which owned heroes
// are still portraits. Replacing _equipHeld also lets go of the previous draw's nodes.
void ExShowHeroRewardPop::loadDataForEquip() {
  _equipHeld.clear();
  for (const auto& entry : _countData(_data, 2)) _equipHeld.push_back(createNode(entry, kScan));
}

// The pointers are cleared together with the children. Later steps read them as "is it on screen":
// doActionForTen() stops without a card area, and doActionForButton() fades the first OK only if
// there is one.
void ExShowHeroRewardPop::emptyContainer() {
  _img_bg->removeAllChildren();
  _juan_zhou_bg = nullptr;
  _firstOk = nullptr;
  _tryAgain = nullptr;
  _closeOk = nullptr;
}

void ExShowHeroRewardPop::addMengBan(engine::Node& node) {
  const auto size = node.getContentSize();
  node.addChild(engine::LayerColor::create({0, 0, 0, 128}, size.width, size.height), 0, "mengBan");
}

// --- Single show ---

void ExShowHeroRewardPop::initOne() {
  emptyContainer();
  addMengBan(*_img_bg);
  const CardEntry* first = _param.empty() ? nullptr : &_param.front();
  if (first && first->is_new) {
    std::weak_ptr<engine::Node> weak = weak_from_this();
    ExGetNewHeroLayer::create({.par = this,
                               .id = static_cast<int>(first->id),
                               .star = first->starLevel,
                               .callBack = [weak] {
                                 auto self = weak.lock();
                                 if (!self) return;
                                 auto& show = static_cast<ExShowHeroRewardPop&>(*self);
                                 show.revealOne(true);
                                 // A new hero has nothing to convert, so the first OK just added
                                 // is replaced at once by the closing buttons and stage 2 is
                                 // skipped.
                                 show.doActionForButton(0, 0);
                               }});
    return;
  }
  if (!first || first->id == 0) {
    revealOne(false);
    return;
  }
  revealOne(true);
}

// Sets up the light at once and leaves the card, frame and title to a callback kOneRevealAt
// seconds later. withFirstOk decides who starts stage 2: the player through the button, or the
// callback itself for a plain item.
void ExShowHeroRewardPop::revealOne(bool withFirstOk) {
  const Vec2 centre = cardPos();
  auto light = RecruitDraw::makeTurningLight(1.5f);
  light->setPosition(centre);
  _img_bg->addChild(light, 1, "lightCircle");
  if (withFirstOk) showFirstOk({centre.x, centre.y - 150});
  std::weak_ptr<engine::Node> weakLight = light;
  const bool plainItem = !withFirstOk && (_param.empty() || _param.front().id == 0);
  runAction(engine::Sequence::create(
      {engine::DelayTime::create(kOneRevealAt),
       engine::CallFunc::create([this, weakLight, plainItem] {
         musicManager().playEffect(kDrawSound);
         doActionForOne();
         // The light belongs to the container, so it is held weakly and skipped if it has gone.
         // Otherwise it blinks off for 0.067 seconds, then swells to 3 and settles at 2.5.
         if (auto light = weakLight.lock()) {
           light->setScale(1);
           light->setVisible(false);
           light->runAction(engine::Sequence::create(
               {engine::DelayTime::create(0.067), engine::Show::create(),
                engine::ScaleTo::create(0.1, 3.0f), engine::ScaleTo::create(0.1, 2.5f)}));
         }
         auto frame = effect(kFrame, "animation3", false);
         frame->setPosition(cardPos());
         _img_bg->addChild(frame, 2, "frameEffect");
         auto title = titleEffect();
         title->setPosition(cardPos().x, cardPos().y + kOneTitleAbove);
         _img_bg->addChild(title, 2, "titleEffect");
         // This has to follow doActionForOne(), since changeToStones() fades out the old card only
         // if it already has a parent. With an empty reply the same path ends in
         // doActionForOneSecond(), which closes the show.
         if (plainItem) {
           _btn_is_click = false;
           toExchangeEquip();
         }
       })}));
}

// Does nothing when the reply held no result. Otherwise the card starts at a tenth of its size and
// grows to the frame's width, with the flash drawn over it.
void ExShowHeroRewardPop::doActionForOne() {
  if (_heroHeld.empty()) return;
  Held& held = _heroHeld.front();
  const Vec2 centre = cardPos();
  held.card->setPosition(centre);
  held.card->setScale(0.1f);
  _img_bg->addChild(held.card, 3);
  held.effect->setPosition(centre);
  _img_bg->addChild(held.effect, 4);
  held.name->setPosition(centre.x, centre.y - kNameBelow);
  _img_bg->addChild(held.name, 3);
  held.card->runAction(engine::ScaleTo::create(kCardGrowth, frameScale(*held.card)));
  ++_revealed;
}

void ExShowHeroRewardPop::showFirstOk(Vec2 pos) {
  std::weak_ptr<engine::Node> weak = weak_from_this();
  _firstOk = vx::createCommonButton({.text = std::string(LANGUAGE_BTN_KEY.sure),
                                     .fontSize = 22,
                                     .endCallback =
                                         [weak](engine::Touch&) {
                                           auto self = weak.lock();
                                           if (!self) return;
                                           auto& show = static_cast<ExShowHeroRewardPop&>(*self);
                                           // The flag is true while a tap is still accepted.
                                           // Clearing it before stage 2 starts means a second tap,
                                           // for instance while the button fades out, cannot run
                                           // the conversion twice.
                                           if (!show._btn_is_click) return;
                                           show._btn_is_click = false;
                                           show.toExchangeEquip();
                                         },
                                     .pos = pos,
                                     .btnSize = kOkSize});
  _img_bg->addChild(_firstOk, 6, "firstOkBtn");
}

// --- Ten show ---

void ExShowHeroRewardPop::initTen() {
  emptyContainer();
  addMengBan(*_img_bg);
  const auto size = _img_bg->getContentSize();
  const Vec2 mid{size.width / 2, size.height / 2};
  auto scroll = effect(kScroll, "animation", false);
  scroll->setPosition(mid.x, mid.y - 20);
  _img_bg->addChild(scroll, 1, "scrollEffect");
  // The cards get a parent of their own, centred in the container, so that tenSlot() can work in
  // fixed coordinates whatever the screen size.
  _juan_zhou_bg = engine::Node::create();
  _juan_zhou_bg->setContentSize({kCardAreaWidth, kCardAreaHeight});
  _juan_zhou_bg->setAnchorPoint({0.5f, 0.5f});
  _juan_zhou_bg->setPosition(mid);
  _img_bg->addChild(_juan_zhou_bg, 2, "cardArea");
  auto light = RecruitDraw::makeTurningLight(1.8f);
  light->setPosition(kCardAreaWidth / 2, kCardAreaHeight / 2);
  _juan_zhou_bg->addChild(light, 0, "lightCircle");
  auto title = titleEffect();
  title->setPosition(kCardAreaWidth / 2, kCardAreaHeight - 20);
  _juan_zhou_bg->addChild(title, 1, "titleEffect");
  std::weak_ptr<engine::Node> area = _juan_zhou_bg;
  _juan_zhou_bg->runAction(engine::Sequence::create(
      {engine::DelayTime::create(kFirstCardAt), engine::CallFunc::create([this, area] {
         // The area that scheduled the first card must still be the current one; after
         // emptyContainer() and a new draw, the comparison keeps an old callback from dealing into
         // the new area.
         if (area.lock() == _juan_zhou_bg) doActionForTen(0);
       })}));
}

// Reveals one card and passes the turn on: when the card has grown, the callback calls this method
// with index + 1. The chain ends when the index reaches the number of cards, or when the card area
// is gone.
void ExShowHeroRewardPop::doActionForTen(std::size_t index) {
  if (index >= _heroHeld.size() || !_juan_zhou_bg) return;
  const CardEntry& entry = _param[index];
  Held& held = _heroHeld[index];
  const Vec2 slot = tenSlot(static_cast<int>(index) + 1);
  held.card->setPosition(slot);
  held.card->setScale(0.1f);
  _juan_zhou_bg->addChild(held.card, 3);
  held.effect->setPosition(slot);
  _juan_zhou_bg->addChild(held.effect, 4);
  // The glow depends on the hero's star in the hero table, not on the star level of the drawn
  // copy. It covers owned heroes too, since they are still portraits in stage 1, and lies below
  // the card.
  if (entry.show_type == CardEntry::kHeroCard && baseStar(entry.id) >= 3) {
    auto glow = effect(kGlow, "animation", true);
    glow->setPosition(slot);
    _juan_zhou_bg->addChild(glow, 2, "rareGlow");
  }
  held.name->setPosition(slot.x, slot.y - kNameBelow);
  _juan_zhou_bg->addChild(held.name, 3);
  musicManager().playEffect(kDrawSound);
  ++_revealed;
  // The first OK comes as the last card starts to grow. It takes the height of buttonsPos(), the
  // row where the closing buttons later appear.
  if (index + 1 == _heroHeld.size()) {
    Vec2 below = _juan_zhou_bg->getPosition();
    showFirstOk({below.x, buttonsPos().y});
  }
  std::weak_ptr<engine::Node> weak = weak_from_this();
  auto next = [weak, index] {
    if (auto self = weak.lock()) static_cast<ExShowHeroRewardPop&>(*self).doActionForTen(index + 1);
  };
  held.card->runAction(
      engine::Sequence::create({engine::ScaleTo::create(kCardGrowth, frameScale(*held.card)),
                                engine::CallFunc::create([this, entry, next] {
                                  // A new hero interrupts the chain: `next` becomes the
                                  // presentation's callBack, so the following card waits until the
                                  // player closes it. The entry is captured by value because
                                  // _param is replaced by a draw again.
                                  if (!entry.is_new) return next();
                                  ExGetNewHeroLayer::create({.par = this,
                                                             .id = static_cast<int>(entry.id),
                                                             .star = entry.starLevel,
                                                             .callBack = next});
                                })}));
}

// --- Stage 2 ---

void ExShowHeroRewardPop::toExchangeEquip() {
  _stage = 2;
  const Vec2 centre = cardPos();
  // The flash announces a conversion, so an empty reply goes without it.
  if (!_data.results.empty()) {
    auto flash = effect(kConversion, "animation", false);
    // Above the cards: over the top row of a ten show, above the card of a single show.
    flash->setPosition(centre.x,
                       centre.y + (isTenShow() ? kTenConversionAbove : kOneConversionAbove));
    _img_bg->addChild(flash, 7, "conversionEffect");
  }
  // The stage 2 nodes have to be ready before either second step, as both read _equipHeld.
  loadDataForEquip();
  if (isTenShow()) {
    doActionForTenSecond();
  } else {
    doActionForOneSecond();
  }
}

// The card at `index` becomes its stage-2 card: the new one fades in, the old card and name go.
void ExShowHeroRewardPop::changeToStones(std::size_t index, engine::Node& parent, Vec2 pos) {
  // The index must be valid in both vectors; the callers check that before they call.
  Held& from = _heroHeld[index];
  Held& to = _equipHeld[index];
  to.card->setPosition(pos);
  to.card->setScale(frameScale(*to.card));
  parent.addChild(to.card, 3);
  // The two cards overlap: the new one fades in over a full second, while the old one stays until
  // 0.7 and is gone at 1.0, so the place never looks empty. The names take turns instead, the old
  // one gone at 0.5 when the new one begins, so the two texts are not drawn over each other.
  fadeInAfter(*to.card, 0, 1.0);
  // A card or name that was never revealed has no parent and needs no farewell.
  if (from.card->getParent()) fadeOutAndGo(*from.card, 0.7, 0.3);
  if (from.name->getParent()) fadeOutAndGo(*from.name, 0, 0.5);
  to.name->setPosition(pos.x, pos.y - kNameBelow);
  parent.addChild(to.name, 3);
  fadeInAfter(*to.name, 0.5, 0.5);
  to.effect->setPosition(pos);
  parent.addChild(to.effect, 4);
}

void ExShowHeroRewardPop::doActionForTenSecond() {
  if (!_juan_zhou_bg) return;
  for (std::size_t i = 0; i < _param.size() && i < _equipHeld.size(); ++i) {
    const CardEntry& e = _param[i];
    // An owned hero whose result names no item also keeps its portrait, as there is nothing to
    // show in its place.
    if (e.is_new || e.id == 0 || e.itemId == 0) continue;  // only owned heroes change
    changeToStones(i, *_juan_zhou_bg, tenSlot(static_cast<int>(i) + 1));
  }
  doActionForButton(0.5, 0.5);
}

void ExShowHeroRewardPop::doActionForOneSecond() {
  if (_equipHeld.empty()) {
    LayerManager::popModule();
    return;
  }
  // Unlike in the ten show, a plain item passes this test too: its card is replaced by a fresh one
  // of the same item, with the scan effect over it.
  if (!_param.front().is_new) changeToStones(0, *_img_bg, cardPos());
  doActionForButton(0.5, 0.5);
}

// Exchanges the first OK for the closing pair, "draw again" 140 left and OK 140 right of
// buttonsPos(). After stage 2 it is called with 0.5 and 0.5, so the old button fades first and the
// new ones follow; a new hero in a single show passes 0 and 0 for an immediate change.
void ExShowHeroRewardPop::doActionForButton(double delay, double fade) {
  if (_firstOk) {
    fadeOutAndGo(*_firstOk, 0, fade);
    _firstOk = nullptr;
  }
  const int count = isTenShow() ? 10 : 1;
  const Vec2 pos = buttonsPos();
  _tryAgain = getTryAgainButton(count);
  _tryAgain->setPosition(pos.x - 140, pos.y);
  _img_bg->addChild(_tryAgain, 6, "tryAgainBtn");
  _closeOk = vx::createCommonButton({.text = std::string(LANGUAGE_BTN_KEY.sure),
                                     .fontSize = 22,
                                     .endCallback =
                                         [](engine::Touch&) {
                                           // The tutorial's step on it completes before the page
                                           // below enters again and asks for the next one.
                                           GuideMarg::getInstance().guideTouchEnd();
                                           LayerManager::popModule();
                                         },
                                     .pos = Vec2{pos.x + 140, pos.y},
                                     .btnSize = kOkSize});
  _img_bg->addChild(_closeOk, 6, "closeOkBtn");
  fadeInAfter(*_tryAgain, delay, fade);
  fadeInAfter(*_closeOk, delay, fade);
  // The recruitment tutorial's "OK" step closes the show.
  auto& guide = GuideMarg::getInstance();
  // The guide step points at _closeOk, so it is registered only once that button exists, and
  // doNextGuide() comes after the registration.
  guide.addGuide(
      {.parent = weak_from_this(), .target = _closeOk, .index = kGuideOkStep, .needNext = false},
      kGuideRecruitGroup);
  guide.doNextGuide();
}

// Returns the button without a position, which the caller sets. The label asks for the same number
// of draws as the current show, and only the button for ten carries the discount badge.
std::shared_ptr<VXPushButton> ExShowHeroRewardPop::getTryAgainButton(int count) {
  std::weak_ptr<engine::Node> weak = weak_from_this();
  auto button =
      vx::createCommonButton({.text = std::string(count == 1 ? LANGUAGE_BTN_KEY.zaichouyici
                                                             : LANGUAGE_BTN_KEY.zaichoushici),
                              .fontSize = 22,
                              .endCallback =
                                  [weak, count](engine::Touch&) {
                                    if (auto self = weak.lock())
                                      static_cast<ExShowHeroRewardPop&>(*self).doHttpRequest(count);
                                  },
                              .btnSize = kTryAgainSize});
  auto icon = vx::createSprite(kDiamondIcon, {0.5f, 0.5f});
  icon->setPosition(28, kTryAgainSize.height / 2);
  button->addChild(icon, 2);
  auto price = getCommonWhiteBMFontLabel(
      Value(RecruitPrice::drawPrice(RecruitPrice::kHeroDraw, count).value_or(0)));
  price->setAnchorPoint({0, 0.5f});
  price->setPosition(46, kTryAgainSize.height / 2);
  button->addChild(price, 2, "price");
  if (auto* caption = button->getLabel()) {
    // The caption moves to x 170 of 240, because the icon at 28 and the price starting at 46 take
    // up the left part.
    caption->setPosition(kTryAgainSize.width - 70, kTryAgainSize.height / 2);
  }
  if (count == 10) RecruitDraw::addDiscountBadge(*button);
  return button;
}

void ExShowHeroRewardPop::doHttpRequest(int count) {
  // One request at a time: further taps are ignored until onSettled clears the flag.
  if (_drawing) return;
  _drawing = true;
  std::weak_ptr<engine::Node> weak = weak_from_this();
  // Gives null once the show is gone, and the two handlers below then do nothing, so a late reply
  // cannot touch a closed show.
  auto show = [weak]() { return static_cast<ExShowHeroRewardPop*>(weak.lock().get()); };
  RecruitDraw::send({.times = count,
                     .target = shared_from_this(),
                     .failureText = std::string(LANGUAGE_TIPS_WEBERROR),
                     .onSettled =
                         [show] {
                           if (auto* self = show()) self->_drawing = false;
                         },
                     .onAccepted =
                         [show, count](const RecruitReply& reply) {
                           if (auto* self = show()) self->applyDrawAgain(count, reply);
                         }});
}

// Stores the new balances first and announces them afterwards, so listeners and refreshCounter()
// read the new values. A total or ingot missing from the reply leaves the stored one as it was.
void ExShowHeroRewardPop::applyDrawAgain(int count, const RecruitReply& reply) {
  if (count == 10) {
    if (!reply.recruitTotal.is_null()) gameUser().setRecruitTotal(reply.recruitTotal);
    vx::dispatchEvent(CUSTOM_EVENT::REFRESH_RECUIT_COUNT);
  }
  if (!reply.ingot.is_null()) gameUser().setIngot(reply.ingot);
  refreshCounter();
  vx::dispatchEvent(CUSTOM_EVENT::REFRESH_TOP_INFO);
  RecruitDraw::handCountdownsBack(reply);
  // Must precede dealWithData(): stage 2 of the new round reads _data and would otherwise convert
  // the previous draw's cards.
  _data = reply;
  if (count == 10) emptyContainer();
  dealWithData(reply);
  // The previous round may have used up the first OK's single tap; this allows it again for the
  // new cards.
  _btn_is_click = true;
}

void ExShowHeroRewardPop::cleanup() {
  // The event and the releases happen once even if cleanup() is called again, while the base
  // class's cleanup runs on each call.
  if (!_cleanedUp) {
    _cleanedUp = true;
    vx::dispatchEvent(CUSTOM_EVENT::REFRESH_UIANDDATA_DROPTURNBACK);
    // Cards that were never revealed have no parent, so these vectors are what still keeps them
    // alive.
    _heroHeld.clear();
    _equipHeld.clear();
    engine::TextureCache::getInstance().removeTextureForKey(kBackground);
  }
  VXDialog::cleanup();
}
