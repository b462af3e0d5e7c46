// The warehouse's action half: the detail panel's contents for a stack, its action state and
// button binding, the use request and the order its reply is applied in, the sale and the
// hand-over to the hero-experience pop-up and the choose-one box.
#include <algorithm>
#include <cstdio>

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/platform/Json.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/data/ItemInfo.h"
#include "src/data/ValueBounds.h"
#include "src/db/DBTableItem.h"
#include "src/db/DBUpdateFunc.h"
#include "src/db/LocalStore.h"
#include "src/gui/vx/VXLabel.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/init/CustomEvent.h"
#include "src/language/LangArg.h"
#include "src/language/LanguageZh.h"
#include "src/layer/pub/ShowReward.h"
#include "src/layer/vip_layer/VipLevelUpLayer.h"
#include "src/layer/warehouse_layer/EquipItem.h"
#include "src/layer/warehouse_layer/WarehouseCountPop.h"
#include "src/layer/warehouse_layer/WarehouseHeroUsePop.h"
#include "src/layer/warehouse_layer/WarehouseLayer.h"
#include "src/layer/warehouse_layer/WarehouseSelectItem.h"
#include "src/layer/warehouse_layer/WareouseSellPop.h"
#include "src/macro/Macro.h"
#include "src/macro/Toast.h"
#include "src/manager/ReplySync.h"
#include "src/network/http/ClientHttp.h"
#include "src/network/http/HttpRequest.h"
#include "src/resource/Resource.h"
#include "src/vx/EventBus.h"

namespace json = engine::json;
using Value = engine::json::Value;

namespace {

// Both fade helpers put this tag on their action, so starting either one on a node replaces the
// fade already running there.
constexpr int kFadeTag = 7201;
constexpr int kEquipment = 3;
constexpr int kBox = 6;
constexpr float kTextWidth = 300;
constexpr float kLineStep = 28;
constexpr float kBlockPadding = 10;
// The least height of the description block, which keeps the effect text below it from moving up
// under a short description.
constexpr float kBlockLeast = 100;
constexpr const char* kHeroTypeIcon = "res/plugin/hero/hero_type_";

// These codes bring the extra steps in applyUseReply(): new exchange limits before the stacks, the
// level-up layer after them.
bool isVipCode(int code) {
  return code == 10 || code == 11;
}

// A use reply is applied whole or not at all: a stack count none can have (below 0, too large,
// a fraction, no number) refuses all of it, toasted.
bool useCountsFit(const warehouse::UseReply& use) {
  for (const auto& entry : use.items) {
    const Value& count = json::member(entry, "count");
    // An entry with an empty count is passed over here; only a count that is present and outside
    // the range refuses the reply.
    if (json::isEmpty(count) || ValueBounds::kCount.read(count)) continue;
    return vx::refuseReply("warehouse",
                           "the use reply gives a stack the count " + count.dump().substr(0, 40));
  }
  return true;
}

// A change of a panel text or icon: fade out, the change, fade in.
void fadeChange(engine::Node& node, std::function<void()> change) {
  // Stopping a running fade also drops its change if that has not run yet. When stacks are tapped
  // quickly, the last one's contents win and an earlier one cannot overwrite them.
  node.stopActionByTag(kFadeTag);
  auto seq = engine::Sequence::create({engine::FadeOut::create(WarehouseLayer::kFadeTime),
                                       engine::CallFunc::create(std::move(change)),
                                       engine::FadeIn::create(WarehouseLayer::kFadeTime)});
  seq->setTag(kFadeTag);
  node.runAction(seq);
}

// Fades a node in or out, after `delay` if one is given. `hideAfter` counts only for a fade out:
// it also makes the node invisible at the end, so a later fade in has to set it visible first.
void fadeTo(engine::Node& node, bool in, double delay = 0, bool hideAfter = false) {
  node.stopActionByTag(kFadeTag);
  std::vector<engine::FiniteActionPtr> steps;
  if (delay > 0) steps.push_back(engine::DelayTime::create(delay));
  if (in) {
    steps.push_back(engine::FadeIn::create(WarehouseLayer::kFadeTime));
  } else {
    steps.push_back(engine::FadeOut::create(WarehouseLayer::kFadeTime));
    if (hideAfter) steps.push_back(engine::Hide::create());
  }
  auto seq = engine::Sequence::create(std::move(steps));
  seq->setTag(kFadeTag);
  node.runAction(seq);
}

ItemInfo infoOf(std::int64_t itemid) {
  return ItemInfo::read(gameData().getRowByPrimaryKey("ItemInfoList", std::to_string(itemid)));
}

// Cuts at the first '#': "name#+12" gives "name" and "+12". Without a '#' the second part is
// empty, so callers can read both parts without checking the size.
std::vector<std::string> splitOnce(const std::string& entry) {
  auto hash = entry.find('#');
  if (hash == std::string::npos) return {entry, ""};
  return {entry.substr(0, hash), entry.substr(hash + 1)};
}

}  // namespace

// Moves the panel to one stack. Each text changes between its fade out and fade in, so the lambdas
// run later and carry copies of the item and its values. The buttons are switched and bound at
// once, without waiting for the fades.
void WarehouseLayer::refreshDetailInfo(const WarehouseItem& item, long idx) {
  (void)idx;  // the buttons act on the stack's dbid wherever it stands when pressed
  const ItemInfo info = infoOf(item.itemid);
  fadeChange(*_item_name_label, [this, item] {
    _item_name_label->setString(item.name.empty() ? infoOf(item.itemid).name : item.name);
    const bool mark = item.item_type == kEquipment && item.strengLevel > 0;
    _item_quality_label->setString(mark ? "+" + std::to_string(item.strengLevel) : std::string());
    _item_quality_label->setColor(vx::resource.getQualityItemColor(item.quality));
    // Placed after the name is set, since the mark stands 4 to the right of the new name's width.
    _item_quality_label->setPositionX(_item_name_label->getPositionX() +
                                      _item_name_label->getContentSize().width + 4);
  });
  // The change is empty because the name's change above writes this label too; running the same
  // fade here hides the label while its text, colour and place are replaced.
  fadeChange(*_item_quality_label, [] {});
  fadeChange(*_descBlock, [this, item] { fillDescription(item); });
  fadeChange(*_effect_label, [this, description = info.description] {
    _effect_label->setString(description);
  });
  fadeChange(*_ownedRow, [this, count = item.count] { setOwnedCount(count); });
  fillHeroClasses(item);

  const auto action = warehouse::actionFor(item, static_cast<int>(info.effectType),
                                           static_cast<int>(gameUser().getVip()));
  // Every action that is not a use action shows the sale button and the price; the others show the
  // use button without one.
  setActionState(!warehouse::isUseAction(action), info.price);
  bindActions(item);
}

// Rebuilds the block from its top downwards, so y runs from 0 into negative values. A line count
// of 0 means wrapped text measured as it is laid out; otherwise each base property takes a fixed
// step, with its value in green behind the caption.
void WarehouseLayer::fillDescription(const WarehouseItem& item) {
  _descBlock->removeAllChildren();
  const auto description = getDescription(item);
  float height = 0;
  if (description.lineCount == 0) {
    float y = 0;
    for (const auto& entry : description.lines) {
      auto text = VXLabel::create(splitOnce(entry)[0], 18);
      text->setDimensions(kTextWidth, 0);
      text->setAnchorPoint({0, 1});
      text->setPosition(0, y);
      _descBlock->addChild(text);
      y -= text->getContentSize().height;
    }
    // y has dropped by the height of each text, so -y is the total height used.
    height = -y + kBlockPadding;
  } else {
    float y = 0;
    for (const auto& entry : description.lines) {
      auto parts = splitOnce(entry);
      auto caption = VXLabel::create(parts[0], 18);
      caption->setAnchorPoint({0, 1});
      caption->setPosition(0, y);
      _descBlock->addChild(caption);
      auto value = VXLabel::create(parts[1], 18);
      value->setColor(vx::resource.getColor("GREEN"));
      value->setAnchorPoint({0, 1});
      value->setPosition(caption->getContentSize().width, y);
      _descBlock->addChild(value);
      y -= kLineStep;
    }
    // Counted by pairs, not by lines drawn, so an incomplete pair still takes up a step. Three
    // pairs give 3 * 28 + 10 = 94, which the next step raises to 100; four give 122.
    height = static_cast<float>(description.lineCount) * kLineStep + kBlockPadding;
  }
  height = std::max(height, kBlockLeast);
  _descBlock->setContentSize({kTextWidth, height});
  // The effect text hangs from the block's lower edge and has to be moved whenever the height is
  // computed again.
  _effect_label->setPosition(_descBlock->getPositionX(), _descBlock->getPositionY() - height);
}

// Shows the class icons of an equipment, or fades out the caption and all icons for other kinds.
// The classes come from the equipment row's "herotype", numbers joined by '#'.
void WarehouseLayer::fillHeroClasses(const WarehouseItem& item) {
  if (item.item_type != kEquipment) {
    fadeTo(*_hero_type_limit_txt, false);
    for (auto& icon : _heroTypeIcons) fadeTo(*icon, false, 0, true);
    return;
  }
  Value row = gameData().getRowByPrimaryKey("ItemEquipList", std::to_string(item.itemid));
  std::vector<int> classes;
  std::string list = json::toText(json::member(row, "herotype"));
  std::size_t start = 0;
  // "1#3" gives classes 1 and 3. Parts that are not integers are skipped, and classes beyond the
  // number of icons are left out. After a trailing '#', start equals the size; that last part is
  // empty and ends the loop.
  while (start <= list.size() && classes.size() < _heroTypeIcons.size()) {
    auto end = list.find('#', start);
    auto part = list.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (auto n = json::toInteger<int>(Value(part))) classes.push_back(*n);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  fadeTo(*_hero_type_limit_txt, true);
  for (std::size_t i = 0; i < _heroTypeIcons.size(); ++i) {
    auto& icon = *_heroTypeIcons[i];
    // An earlier item may have left a fade that ends in hiding the icon; without this stop it
    // could hide an icon that is made visible below.
    icon.stopActionByTag(kFadeTag);
    if (i >= classes.size()) {
      icon.setVisible(false);
      continue;
    }
    icon.setVisible(true);
    const std::string path = kHeroTypeIcon + std::to_string(classes[i]) + ".png";
    fadeChange(icon, [&icon, path] {
      auto picture = vx::createSprite(path);
      icon.setTexture(picture->getTexture());
      // The size is taken over with the texture, so the icon does not keep the measure of the
      // picture it showed before.
      icon.setContentSize(picture->getContentSize());
    });
  }
}

// Swaps the sale and use buttons. Enabling is switched at once while the fades take time, so
// during the change only the entering button is enabled.
void WarehouseLayer::setActionState(bool sale, double price) {
  auto& entering = sale ? *_sell_btn : *_use_btn;
  auto& leaving = sale ? *_use_btn : *_sell_btn;
  entering.setEnable(true);
  leaving.setEnable(false);
  entering.stopActionByTag(kFadeTag);
  leaving.stopActionByTag(kFadeTag);
  // The last switch may have hidden this button at the end of its fade out, and a hidden node
  // would stay unseen through the fade in.
  entering.setVisible(true);
  if (sale) {
    fadeTo(*_priceRow, true);
    _item_price->setString(shortNumberText(price));
    fadeTo(entering, true);
    // For a sale the new button fades in first and the old one leaves after one fade time; for a
    // use the old one leaves first and the new one waits.
    fadeTo(leaving, false, kFadeTime, true);
  } else {
    fadeTo(*_priceRow, false);
    _item_price->setString("");
    fadeTo(leaving, false, 0, true);
    fadeTo(entering, true, kFadeTime);
  }
}

// The callbacks keep only the dbid. The stack is looked up again at the press, so its count is the
// one held then, and a stack no longer listed does nothing.
void WarehouseLayer::bindActions(const WarehouseItem& item) {
  const std::string dbid = item.dbid;
  _sell_btn->setTouchEndedCallback([this, dbid](engine::Touch&) { openSellPop(dbid); });
  _use_btn->setTouchEndedCallback([this, dbid](engine::Touch&) { pressUse(dbid); });
}

// Decides the action anew from the current stack and VIP level, then hands over to the matching
// path. The stack is copied first, because the dialogs and requests that follow work on it later.
void WarehouseLayer::pressUse(const std::string& dbid) {
  const auto stack = shownStack(dbid);
  if (!stack) return;
  const WarehouseItem item = *stack;
  const ItemInfo info = infoOf(item.itemid);
  const int code = static_cast<int>(info.effectType);
  switch (warehouse::actionFor(item, code, static_cast<int>(gameUser().getVip()))) {
    case warehouse::ItemAction::UseVipCard:
      return UseItemForLord(item, code, info.effectValue);
    case warehouse::ItemAction::UseOnLord:
      // The level gate stands on this path alone: an item the player is too low for ends in its
      // toast and no request is sent.
      if (auto gate = warehouse::levelGateToast(item.itemid, gameUser().getLevel())) {
        return VXTOAST(*gate);
      }
      return UseItemForLord(item, code, info.effectValue);
    case warehouse::ItemAction::HeroExperience:
      return openHeroUse(item, info.effectValue);
    case warehouse::ItemAction::ChooseOne:
      return openChooseOne(item, code, info.effectValue);
    // Sale has its own button, so if the stack's action has become a sale since the panel was
    // filled, this press does nothing.
    case warehouse::ItemAction::Inert:
    case warehouse::ItemAction::Sale:
      return;
  }
}

// Five owned units send one at once, six open the quantity dialog, whose upper bound is the owned
// count. A VIP card of code 10 skips the dialog however many are owned.
void WarehouseLayer::UseItemForLord(const WarehouseItem& item, int effectCode,
                                    double effectValue) {
  if (warehouse::usesOneAtOnce(item.count, effectCode)) {
    return useItems(item, effectCode, effectValue, 1);
  }
  showBatchDialog(
      [this, item, effectCode, effectValue](std::int64_t count) {
        useItems(item, effectCode, effectValue, count);
      },
      item.count);
}

void WarehouseLayer::showBatchDialog(std::function<void(std::int64_t)> callback,
                                     std::int64_t greatest) {
  auto dialog = WarehouseCountPop::create(
      {.title = std::string(LANGUAGE_SHOP_TIPS2), .greatest = greatest, .onConfirm = std::move(callback)});
  addChild(dialog, kBatchZOrder);
  dialog->show();
}

// Sends the item id and the quantity as text, not the dbid; which stack changed is read from the
// reply. The item, code and count are captured as they were at the press, for the toast and for
// choosing the steps in applyUseReply().
void WarehouseLayer::useItems(const WarehouseItem& item, int effectCode, double effectValue,
                              std::int64_t count) {
  auto self = std::static_pointer_cast<WarehouseLayer>(shared_from_this());
  std::weak_ptr<WarehouseLayer> weak = self;
  ClientHttp::requestAsyncInGameWithParams(
      {.modules = "useItem?",
       .params = Value{{"itemId", item.itemid},
                       {"baseId", gameUser().getUserId()},
                       {"param", std::to_string(count)},
                       {"charType", 0}},
       .successCallback =
           [weak, item, effectCode, effectValue, count](const Value& reply) {
             if (auto page = weak.lock()) page->applyUseReply(item, effectCode, effectValue, count, reply);
           },
       .failedCallback = [] { VXTOAST(LANGUAGE_TIPS_WEBERROR); },
       .loadingType = HTTP_LOADING_TYPE::CIRCLE,
       .loadingParent = weak,
       .targetNeedsToRetain = self});
}

// Applies a use reply in the numbered order below. Everything that can refuse it comes before the
// first write, so a refused reply changes neither the player's values nor the stacks.
void WarehouseLayer::applyUseReply(const WarehouseItem& item, int effectCode, double effectValue,
                                   std::int64_t count, const Value& reply) {
  const auto use = warehouse::UseReply::decode(reply);
  if (!use.ok) return VXTOAST(msgOrNetworkText(use.msg));
  if (!vx::replyListsFit(reply) || !useCountsFit(use)) return;
  // Declared after the checks and kept as a named local, so it lasts to the end of the function
  // and covers the writes of all the steps.
  LocalStore::Together oneCommit;  // the reply's writes, stored together
  auto& user = gameUser();
  // 1, 2: the amount and the toast, then a VIP upgrade's new limits.
  if (auto toast = warehouse::useToast(effectCode, effectValue, count)) VXTOAST(*toast);
  if (isVipCode(effectCode)) {
    // The first three values are taken only when they read as numbers, the last one whenever it is
    // not null; a field the reply leaves out keeps the player's present value.
    if (json::toNumber(use.silverSurplusSum)) user.setGoldSurplusExchangeCount(use.silverSurplusSum);
    if (json::toNumber(use.feicuiSurplusSum)) user.setFeicuiSurplusExchangeCount(use.feicuiSurplusSum);
    if (json::toNumber(use.timeVipCd)) user.setTimeVipCd(use.timeVipCd);
    if (!use.expItemSurplusSum.is_null()) user.setExpItemSurplusSum(use.expItemSurplusSum);
  }
  // 3: the stacks.
  if (effectCode == kBox) {
    for (const auto& entry : use.items) {
      auto n = json::toNumber(json::member(entry, "count"));
      // The id may be written "dbId" or "dbid"; the second is read when the first is empty.
      const Value& id = json::isEmpty(json::member(entry, "dbId")) ? json::member(entry, "dbid")
                                                                   : json::member(entry, "dbId");
      // A selection whose stack is used up is forgotten before the list is refreshed, so the
      // refresh does not start from a stack that is gone.
      if (n && *n == 0 && warehouse::dbidText(id) == _last_select_dbid) _last_select_dbid.clear();
    }
    DBTableItem::applyReplyItems(user.getUserId(), use.items);
    if (!use.rewards.empty()) ShowReward::create(use.rewards);
    refreshListWhenOpenBox();
  } else if (auto stack = use.firstStack()) {
    // When the reply names no usable stack, the list stays as it is and the later steps still run.
    stackUpdate(stack->first, stack->second);
  } else {
    std::printf("warehouse: the use reply names no stack; %s is left as it was\n",
                item.dbid.c_str());
  }
  // 4: the player's values, then the bars' refresh once.
  if (use.forPlayer && !use.property.empty()) {
    DBUpdateFunc::UpdateProperties("userdata", use.property);
    vx::refreshUserInfoUI();
  }
  // 5: the VIP level reached.
  if (isVipCode(effectCode)) {
    // Comes after step 4, so whatever the layer reads from the player's data while it is built is
    // already updated.
    addChild(VipLevelUpLayer::create(), kVipZOrder);
    vx::dispatchEvent(CUSTOM_EVENT::REFRESH_FUNCIONS_REDDOT, Value{{"name", "vip"}, {"visible", true}});
  }
  // 6: the red point follows what is left.
  refreshRedPoint();
}

// Writes a stack's new count and keeps the panel on a sensible stack; use, sale and hero
// experience all end here. The position is read before the write, because a stack that reaches 0
// can no longer be found afterwards. A stack the tab does not list is written without touching the
// panel.
void WarehouseLayer::stackUpdate(const std::string& dbid, std::int64_t count) {
  const long idx = positionOf(dbid);
  upDateJson(dbid, count);
  if (idx == 0) return;
  if (count > 0) {
    ShowItemDetailPanel(idx, true);
    return;
  }
  const long left = static_cast<long>(_shown.size());
  if (left == 0) return;
  // The stack that moved up into the gap is selected, or the new last one. Using up 3 of 7 selects
  // position 3 again; using up 7 of 7 leaves 6, so position 6.
  const long next = std::min(idx, left);
  _last_select_item.reset();
  const auto stack = _shown.at(next);
  if (!stack) return;
  // The new selection is recorded before the panel and the list are redrawn.
  _last_select_dbid = stack->dbid;
  ShowItemDetailPanel(next);
  reloadKeepingPlace();
}

void WarehouseLayer::sellCallback(const Value& result) {
  // A count no stack can have (below 0, too large, no number) is refused with the whole result.
  auto count = ValueBounds::kCount.member(result, "itemCount");
  const std::string dbid = warehouse::dbidText(json::member(result, "dbId"));
  // Checked before the gold is set, so a refused result changes neither the gold nor the stack.
  if (!count || dbid.empty()) {
    vx::refuseReply("warehouse", "the sale result names no stack count");
    return;
  }
  gameUser().setGold(json::member(result, "silver"));
  stackUpdate(dbid, *count);
}

void WarehouseLayer::heroUseCallback(const std::string& dbid, std::int64_t count) {
  stackUpdate(dbid, count);
}

// Reads the stack at the press, so the pop-up starts from its current count. The pop-up's callback
// holds the page weakly, and a result that arrives after the page is gone is dropped.
void WarehouseLayer::openSellPop(const std::string& dbid) {
  const auto stack = shownStack(dbid);
  if (!stack) return;
  std::weak_ptr<WarehouseLayer> weak =
      std::static_pointer_cast<WarehouseLayer>(shared_from_this());
  auto pop = WareouseSellPop::create(*stack, [weak](const Value& result, const Value&) {
    if (auto page = weak.lock()) page->sellCallback(result);
  });
  addChild(pop, kPopZOrder);
  pop->show();
}

// The effect value is the drop row's id, cut to a whole number. No show() follows because create()
// has already shown the box, and no callback is passed because the box reports through
// REFRESH_ITEM.
void WarehouseLayer::openChooseOne(const WarehouseItem& item, int effectCode, double effectValue) {
  auto box = WarehouseSelectItem::create({.effecttype = effectCode,
                                          .quality = item.quality,
                                          .itemid = item.itemid,
                                          .effect = static_cast<std::int64_t>(effectValue)});
  addChild(box, kPopZOrder);
}

void WarehouseLayer::openHeroUse(const WarehouseItem& item, double effectValue) {
  std::weak_ptr<WarehouseLayer> weak =
      std::static_pointer_cast<WarehouseLayer>(shared_from_this());
  auto pop = WarehouseHeroUsePop::create(
      {.dbid = item.dbid,
       .itemid = item.itemid,
       .effect = effectValue,
       .totalCount = item.count,
       .callback = [weak](const Value& result) {
         auto page = weak.lock();
         auto count = json::toInteger<std::int64_t>(json::member(result, "count"));
         // A result whose count does not read as an integer is ignored, as is one that arrives
         // after the page is gone.
         if (page && count) page->heroUseCallback(json::getString(result, "dbid"), *count);
       }});
  addChild(pop, kPopZOrder);
  pop->show();
}
