/*
 * Turns the server's pack states and their table rows into a scrolling list of cards and a side
 * panel for the selected pack, and sends purchases and claims. Fresh states come in through
 * takeStates, at creation and from refreshData; replies to a diamond purchase or a claim patch the
 * held states in place. Either way refreshUI follows, and it redraws both cards and panel from
 * _packs, _rows and _selected, so those must be up to date before it runs. A money purchase
 * changes nothing here until the payment event triggers refreshData. The flags _buying and
 * _claiming hold back a second request until the first has settled.
 */
#include "src/layer/activity_layer/PrivilegeAwardLayer.h"

#include <cstdio>
#include <string>

#include "engine/platform/Json.h"
#include "engine/platform/TextureCache.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/data/GameUser.h"
#include "src/data/RechargeProduct.h"
#include "src/data/TableRows.h"
#include "src/gui/VXTableView.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/init/CustomEvent.h"
#include "src/language/LanguageFormat.h"
#include "src/language/LanguageZh.h"
#include "src/layer/activity_layer/ActivityWidgets.h"
#include "src/layer/activity_layer/ClaimReply.h"
#include "src/layer/activity_layer/PackTabWidgets.h"
#include "src/layer/pub/ShowReward.h"
#include "src/macro/HeroVisuals.h"
#include "src/macro/Macro.h"
#include "src/network/http/ClientHttp.h"
#include "src/plugin/Bridge.h"
#include "src/resource/Resource.h"
#include "src/vx/EventBus.h"

namespace json = engine::json;
using privilegeAward::Patch;

namespace {

// The list starts 8 right of the rules column, and initUI takes the same offset off the page width
// to get the width of a row.
constexpr float kTableX = packWidgets::kRulesColumnWidth + 8;
constexpr engine::Size kCardSize{270, 118};
// A row is 8 higher than a card, which leaves 4 above and below a card centred in it.
constexpr float kRowHeight = 126;
// Values of a row's costType. Only the money value leads buy() to the phone's payment; any other
// value takes the diamond request.
constexpr int kDiamondPack = 1;
constexpr int kMoneyPack = 2;

}  // namespace

// The constructor is private, so std::make_shared can't be used. The page must be owned by a
// shared_ptr before its requests run, because they call shared_from_this.
std::shared_ptr<PrivilegeAwardLayer> PrivilegeAwardLayer::create(const ActivityTabParams& params) {
  std::shared_ptr<PrivilegeAwardLayer> page(new PrivilegeAwardLayer());
  page->build(params);
  return page;
}

// The order matters: the states give the first selection, initUI makes the table and panel, and
// refreshUI fills both.
void PrivilegeAwardLayer::build(const ActivityTabParams& params) {
  initTabPage(params);
  _vip = static_cast<int>(gameUser().getVip());
  takeStates(json::member(params.httpData, "list"));
  if (!_packs.empty()) _selected = _packs.front().configId;
  initUI();
  refreshUI();
  // The callback holds a bare this, so it relies on the listener being bound to the page's node.
  vx::addEventListenerWithNode({.name = CUSTOM_EVENT::REFRESH_PAY_FINISH,
                                .callback = [this](engine::EventCustom&) { refreshData(); },
                                .node = this});
}

// The states in id order, each with its pack's row (found by id); a state whose pack the
// table lacks gets no card.
void PrivilegeAwardLayer::takeStates(const Value& list) {
  // The list is replaced as a whole, so pointers and indexes into the old _packs must not be used
  // after this call.
  _packs.clear();
  for (const auto& state : privilegeAward::parseStates(list)) {
    auto it = _rows.find(state.configId);
    if (it == _rows.end()) {
      // An empty result is stored too, so a pack the table lacks is looked up only once, though
      // the message below is printed at every refresh.
      it = _rows.emplace(state.configId, table_rows::findOne("TeGift", {{"id", state.configId}})).first;
    }
    if (it->second.empty()) {
      std::printf("privilege packs: pack %lld is not in the table; no card\n",
                  static_cast<long long>(state.configId));
      continue;
    }
    _packs.push_back(state);
  }
}

// Gives null for an id without a card, which callers must test. Use the pointer before _packs is
// refilled.
const privilegeAward::PackState* PrivilegeAwardLayer::packOf(std::int64_t configId) const {
  return privilegeAward::stateOf(_packs, configId);
}

// Returns a reference, so the fallback is a static object that outlives the call. Using find
// instead of operator[] keeps an unknown id from entering _rows as an empty row, which takeStates
// would take for one already read.
const PrivilegeAwardLayer::Value& PrivilegeAwardLayer::rowOf(std::int64_t configId) const {
  static const Value kNone = Value::object();
  auto it = _rows.find(configId);
  return it == _rows.end() ? kNone : it->second;
}

void PrivilegeAwardLayer::initUI() {
  const engine::Size size = getContentSize();
  // The rules text decides how much height is left for the panel, which ends 4 below it.
  const float textBottom =
      packWidgets::addRulesColumn(*this, kFigure, LANGUAGE_ACTIVITY_PRIVILEGE_RULE(0));
  auto panel = engine::Node::create();
  panel->setContentSize({packWidgets::kRulesColumnWidth, textBottom - 4});
  _panel = panel.get();
  addChild(panel, 1, "giftPanel");

  _table = packWidgets::verticalList(
      {size.width - kTableX, size.height - 4}, {size.width - kTableX, kRowHeight},
      [this] { return static_cast<long>((_packs.size() + kCardsPerRow - 1) / kCardsPerRow); },
      [this](engine::TableViewCell& cell, long idx) {
        for (int k = 0; k < kCardsPerRow; ++k) {
          const std::size_t index = static_cast<std::size_t>(idx) * kCardsPerRow + k;
          // Ends a half-filled last row: with 5 packs, row 2 places index 4 and stops at index 5.
          if (index >= _packs.size()) break;
          auto c = initCellData(index);
          // The card centres come out at x = 139 and x = 139 + 278 = 417.
          c->setPosition(kCardSize.width / 2 + 4 + static_cast<float>(k) * (kCardSize.width + 8),
                         kRowHeight / 2);
          cell.addChild(c);
        }
      });
  _table->setName("packTable");
  _table->setPosition(kTableX, 2);
  addChild(_table, 1);
}

// Finds the card by its row and by the name initCellData gave it, so the two spellings of the name
// must match. Gives null for an unknown id or when the table has no cell for the row.
VXPushButton* PrivilegeAwardLayer::card(std::int64_t configId) const {
  for (std::size_t i = 0; i < _packs.size(); ++i) {
    if (_packs[i].configId != configId) continue;
    auto* cell = _table->cellAtIndex(static_cast<long>(i / kCardsPerRow));
    if (!cell) return nullptr;
    return dynamic_cast<VXPushButton*>(cell->getChildByName("packCard_" + std::to_string(configId)));
  }
  return nullptr;
}

std::shared_ptr<VXPushButton> PrivilegeAwardLayer::initCellData(std::size_t index) {
  const privilegeAward::PackState& pack = _packs[index];
  // The touch callbacks keep the id, not the index or the reference, because a refresh may reorder
  // or replace _packs while the card is still shown.
  const std::int64_t id = pack.configId;
  const Value& row = rowOf(id);
  auto card = vx::createButton({.normalFile = kCardBg,
                                .selectedFile = kCardBg,
                                .needSwallow = false,
                                .endCallback = [this, id](engine::Touch&) { select(id); }});
  card->setName("packCard_" + std::to_string(id));
  const engine::Size size = card->getContentSize();
  auto frame = vx::createSprite(kCardFrame, {0.5f, 0.5f});
  frame->setPosition(size.width / 2, size.height / 2);
  // The frame is made for unselected cards too and only hidden, so setSelectItemStatus can move
  // the selection without rebuilding cards.
  frame->setVisible(id == _selected);
  // Behind the card: the larger image shows as its border.
  card->addChild(frame, -1, "packFrame");

  auto name = vx::createLabel({.text = json::getString(row, "name"), .fontSize = 18, .anchor = {0, 1}});
  name->setPosition(100, size.height - 10);
  card->addChild(name, 1, "packName");

  const int quality = json::getInteger<int>(row, "imgQuality");
  auto iconFrame = vx::createSprite(vx::resource.getQualityItemBgPath(quality), {0.5f, 0.5f});
  iconFrame->setPosition(52, size.height / 2);
  iconFrame->setScale(0.66f);
  card->addChild(iconFrame, 1, "packIconFrame");
  auto image = vx::createSprite(vx::resource.getItemImgById(json::getInt(row, "imgId")), {0.5f, 0.5f});
  // The image is a child of the icon frame, so it is placed in the frame's unscaled size and
  // shrinks with it to 0.66. The red dot below works the same way.
  image->setPosition(iconFrame->getContentSize().width / 2, iconFrame->getContentSize().height / 2);
  iconFrame->addChild(image, 1, "packIcon");
  vx::addEffectToEquipment(iconFrame.get(), quality);
  if (pack.claimOpen()) {
    auto dot = vx::createSprite(kRedPoint, {1, 1});
    dot->setPosition(iconFrame->getContentSize().width, iconFrame->getContentSize().height);
    iconFrame->addChild(dot, 5, "packRedPoint");
  }

  // A bought card ends here, without price, buy button or VIP text.
  if (pack.bought()) {
    auto bought = vx::createLabel({.text = kBought, .fontSize = 22, .color = {120, 255, 120}});
    bought->setPosition(size.width / 2 + 40, size.height / 2 - 12);
    card->addChild(bought, 2, "packBought");
    return card;
  }
  // The price: diamonds with their icon, money in yuan.
  const std::string cost = json::toText(json::member(row, "cost"));
  auto price = vx::createLabel({.text = json::getInteger<int>(row, "costType") == kMoneyPack ? cost + "元" : cost,
                                .fontSize = 18,
                                .anchor = {0, 0.5f}});
  float priceX = 100;
  if (json::getInteger<int>(row, "costType") == kDiamondPack) {
    auto diamond = vx::createHeaderIcon(RewardEntry::kIngot);
    diamond->setAnchorPoint({0, 0.5f});
    diamond->setScale(0.6f);
    diamond->setPosition(priceX, 30);
    card->addChild(diamond, 2, "packPriceIcon");
    // The content size ignores the node's scale, so the 0.6 is applied again by hand: an icon 50
    // wide moves the price to 100 + 30 + 4 = 134.
    priceX += diamond->getContentSize().width * 0.6f + 4;
  }
  price->setPosition(priceX, 30);
  card->addChild(price, 2, "packPrice");
  const int needVip = json::getInteger<int>(row, "needVIP");
  // The needed level itself is enough: with needVIP 3, a player of VIP 3 gets the button and one
  // of VIP 2 the text.
  if (_vip >= needVip) {
    auto buyButton = vx::createCommonButton({.text = std::string(LANGUAGE_BTN_KEY.buy),
                                             .needSwallow = false,
                                             .endCallback = [this, id](engine::Touch&) { buy(id); },
                                             .btnColor = std::string("green"),
                                             .btnSize = engine::Size{90, 42}});
    buyButton->setPosition(size.width - 54, 32);
    card->addChild(buyButton, 3, "packBuy");
  } else {
    auto limit = vx::createLabel({.text = LANGUAGE_ACTIVITY_PRIVILEGE_LIMIT(needVip), .fontSize = 18, .color = {255, 120, 80}});
    limit->setPosition(size.width - 54, 30);
    card->addChild(limit, 3, "packLimit");
  }
  return card;
}

// Reaches only cards that exist now. Rows scrolled in later take their frame from _selected in
// initCellData, so _selected must be set before this runs.
void PrivilegeAwardLayer::setSelectItemStatus(std::int64_t configId) {
  for (const auto& p : _packs) {
    if (auto* c = card(p.configId)) {
      if (auto* frame = c->getChildByName("packFrame")) frame->setVisible(p.configId == configId);
    }
  }
}

void PrivilegeAwardLayer::select(std::int64_t configId) {
  // Selecting the current pack again would only rebuild the same panel, and an id without a card
  // would leave the panel empty.
  if (configId == _selected || !packOf(configId)) return;
  _selected = configId;
  setSelectItemStatus(configId);
  refreshGift();
}

// The multiplier comes from the pack's present state, so the result can change once a claim has
// patched that state. Call it again after a patch instead of keeping an old list.
RewardList PrivilegeAwardLayer::rewardsOf(const privilegeAward::PackState& pack) const {
  const Value& row = rowOf(pack.configId);
  return PrivilegeGift::claimRewards(row, PrivilegeGift::claimMultiplier(row, pack.state));
}

// Rebuilds the panel from nothing and stores the contents in _rewards, which claim() later sends
// along. Without a selected pack, both end up empty.
void PrivilegeAwardLayer::refreshGift() {
  _panel->removeAllChildren();
  const privilegeAward::PackState* pack = packOf(_selected);
  _rewards = pack ? rewardsOf(*pack) : RewardList{};
  if (!pack) return;
  const engine::Size area = _panel->getContentSize();
  packWidgets::addRewardIcons(*_panel, packWidgets::slotsOf(_rewards),
                              {.centre = {area.width / 2, area.height - 45}, .spacing = 70, .scale = 0.7f});
  const engine::Vec2 at{area.width / 2, area.height - 110};
  // Ownership is tested first, so a pack not yet bought shows the text whatever claimOpen() says.
  if (!pack->bought()) {
    auto text = vx::createLabel({.text = LANGUAGE_ACTIVITY_PRIVILEGEAWARD[2], .fontSize = 20, .color = {255, 120, 80}});
    text->setPosition(at);
    _panel->addChild(text, 1, "giftNotBought");
  } else if (pack->claimOpen()) {
    // The button claims whatever is selected when touched. That is the pack shown, because
    // select() rebuilds the panel whenever the selection changes.
    auto button = activityWidgets::claimButton(true, [this] { claim(); }, false);
    button->setPosition(at);
    _panel->addChild(button, 1, "giftClaim");
  } else {
    auto stamp = activityWidgets::claimedStamp();
    stamp->setPosition(at);
    _panel->addChild(stamp, 1, "giftClaimed");
  }
}

void PrivilegeAwardLayer::refreshUI() {
  // Runs before the reload because new cards read _selected for their frame. If no packs are left,
  // the old id stays, packOf finds nothing and refreshGift clears the panel.
  if (!packOf(_selected) && !_packs.empty()) _selected = _packs.front().configId;
  _table->reloadDataAndScrollToCurrentCell();
  refreshGift();
}

void PrivilegeAwardLayer::buy(std::int64_t configId) {
  const privilegeAward::PackState* pack = packOf(configId);
  if (!pack || pack->bought()) return;
  // Brings the pack's contents into the panel before anything is paid; it does nothing if the pack
  // is already selected.
  select(configId);
  const Value& row = rowOf(configId);
  if (json::getInteger<int>(row, "costType") == kMoneyPack) {
    // The pack's costID is the id of a row in the recharge table, and that row, not the pack's,
    // goes to the payment.
    Value product = table_rows::findOne("recharge", {{"id", json::getInt(row, "costID")}});
    if (product.empty()) {
      std::printf("privilege packs: pack %lld names no recharge product; nothing bought\n",
                  static_cast<long long>(configId));
      return;
    }
    // No reply: the server books the payment and announces it on the socket.
    vxtech::payForProduct(RechargeProduct::shortForm(product), product);
    return;
  }
  // One flag serves all packs, so a diamond purchase of a second pack also waits until the first
  // has settled.
  if (_buying) return;
  _buying = true;
  activity::sendClaim(
      {.endpoint = "buyPowerGift?",
       .params = Value{{"configId", configId}},
       .page = shared_from_this(),
       .options = {.rowStateFirst = true},
       .rowState = [this](const HttpResponse& reply) {
         // The selection moves to the purchased pack even if the player chose another while
         // waiting. If the patch names no pack, the selection stays, and the redraw happens
         // anyway.
         if (auto id = privilegeAward::patchState(_packs, reply, Patch::Purchase)) _selected = *id;
         refreshUI();
       },
       // The balance is the player's: it is taken also when the page has gone.
       .stateStep = [](const HttpResponse& reply) {
         // This step captures nothing of the page, so it can run without it. A missing balance
         // leaves the old one in place, and the top bar event goes out in both cases.
         if (auto ingot = json::toNumber(json::member(reply, "ingot"))) {
           gameUser().setIngot(Value(*ingot));
         } else {
           std::printf("privilege packs: the purchase reply carries no diamond balance; it stays\n");
         }
         vx::dispatchEvent(CUSTOM_EVENT::REFRESH_TOP_INFO);
       },
       .settled = [this] { _buying = false; }});
}

void PrivilegeAwardLayer::claim() {
  const privilegeAward::PackState* pack = packOf(_selected);
  // The button appears only for an open claim, but claim() is public and the state may have
  // changed since the panel was drawn, so everything is tested again.
  if (_claiming || !pack || !pack->bought() || !pack->claimOpen()) return;
  _claiming = true;
  // Fixed now, because the player may select another pack before the reply arrives; the pop-up
  // must still look up the claimed one.
  const std::int64_t id = _selected;
  std::weak_ptr<engine::Node> weak = shared_from_this();
  // rowStateFirst matters here: showReward reads the pack from _packs, so rowState must have
  // patched it by then.
  activity::sendClaim(
      {.endpoint = "powerGiftReward?",
       .params = Value{{"configId", id}},
       .page = shared_from_this(),
       .options = {.properties = activity::ClaimProperties::DBUpdateProperty, .rowStateFirst = true},
       .rewards = activity::rewardListValue(_rewards),
       // The pop-up shows the claimed pack's contents as the patched state gives them.
       .showReward = [weak, id](const Value& rewards, const HttpResponse&) {
         auto page = std::static_pointer_cast<PrivilegeAwardLayer>(weak.lock());
         // If the page has gone or the pack has lost its card, the pop-up falls back on the
         // rewards handed over with the request.
         const privilegeAward::PackState* pack = page ? page->packOf(id) : nullptr;
         ShowReward::create(pack ? activity::rewardListValue(page->rewardsOf(*pack)) : rewards);
       },
       .rowState = [this](const HttpResponse& reply) {
         // Unlike a purchase, a claim leaves the selection alone, so a pack chosen in the meantime
         // stays in view.
         privilegeAward::patchState(_packs, reply, Patch::Claim);
         refreshUI();
       },
       .settled = [this] { _claiming = false; }});
}

void PrivilegeAwardLayer::refreshData() {
  std::weak_ptr<engine::Node> weak = shared_from_this();
  ClientHttp::httpCommon("powerGiftList?", shared_from_this(), Value::object(),
                         [weak](const HttpResponse& reply) {
                           auto page = std::static_pointer_cast<PrivilegeAwardLayer>(weak.lock());
                           // The page may be destroyed, or still alive but taken off its parent,
                           // when the reply comes; in both cases the states are dropped.
                           if (!page || !page->getParent()) return;
                           page->takeStates(json::member(reply, "list"));
                           page->refreshUI();
                         });
}

void PrivilegeAwardLayer::cleanup() {
  auto& cache = engine::TextureCache::getInstance();
  // Only the images under this tab's own folder are released. The red dot lies in the common
  // folder and stays cached.
  for (const char* path : {kFigure, kCardBg, kCardFrame}) cache.removeTextureForKey(path);
  ActivityTabPage::cleanup();
}
