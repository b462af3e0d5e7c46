/*
 * Shows the single recharge tiers as a horizontal strip and, below it, the details of the selected
 * one. A position counted from 1 ties everything together: it picks the strip cell, the
 * chargeForOne row, the reply entry and the configId a claim sends. select moves the frame and
 * calls refreshUI, which redraws rewards and count from _table and _reply; refreshData and the
 * claim reply change _reply and then call refreshUI too. build has to create the icon node and the
 * count label before the first refreshUI, and cleanup clears _alive so that late callbacks leave
 * the widgets alone.
 */
#include "src/layer/activity_layer/SingleRechargeLayer.h"

#include <cstdio>
#include <string>

#include "engine/core/ActionCompound.h"
#include "engine/core/Animate.h"
#include "engine/platform/Json.h"
#include "engine/platform/TextureCache.h"
#include "engine/ui/Label.h"
#include "src/data/GameData.h"
#include "src/data/TableRows.h"
#include "src/gui/VXTableView.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/helper/NodeHelper.h"
#include "src/init/CustomEvent.h"
#include "src/item/ItemNode.h"
#include "src/language/LanguageFormat.h"
#include "src/language/LanguageZh.h"
#include "src/layer/activity_layer/ActivityWidgets.h"
#include "src/layer/activity_layer/ClaimReply.h"
#include "src/macro/Macro.h"
#include "src/macro/Openers.h"
#include "src/network/http/ClientHttp.h"
#include "src/vx/EventBus.h"

namespace json = engine::json;
using namespace rechargeLadder;

namespace {

constexpr const char* kTierImage = "res/activities/singlerecharge/recharge";
constexpr const char* kRewardsBg = "res/activities/singlerecharge/rewards_bg.png";
constexpr float kColumnWidth = 200;
constexpr float kStripHeight = 190;
constexpr float kCellsInView = 2.5f;

}  // namespace

std::shared_ptr<SingleRechargeLayer> SingleRechargeLayer::create(const ActivityTabParams& params) {
  std::shared_ptr<SingleRechargeLayer> page(new SingleRechargeLayer());
  page->build(params);
  return page;
}

// Position 1 is the table's first row. A position outside the table yields an empty object rather
// than failing, so its price reads 0 and its reward list stays empty.
json::Value SingleRechargeLayer::chargeRow(int position) const {
  if (position >= 1 && static_cast<std::size_t>(position) <= _table.size()) {
    return _table[static_cast<std::size_t>(position - 1)];
  }
  return json::Value::object();
}

void SingleRechargeLayer::build(const ActivityTabParams& params) {
  initTabPage(params);
  _reply = decodeSinglePay(params.httpData);
  _table = table_rows::asList(gameData().getDataFromCSV("chargeForOne"));
  // The reply, not the table, sets the number of cells. It stays fixed when a later refreshData
  // brings a list of another length, because the strip is not reloaded and cleanup counts the tier
  // images by it.
  _cells = static_cast<long>(_reply.entries.size());
  for (std::size_t k = _table.size(); k < _reply.entries.size(); ++k) {
    std::printf("single recharge: tier %zu has no chargeForOne row; it shows 0元 and no rewards\n", k + 1);
  }
  vx::addEventListener({CUSTOM_EVENT::REFRESH_RECHARGE_MSG,
                        [this](engine::EventCustom&) {
                          if (_alive) refreshData();
                        },
                        this});
  const engine::Size size = getContentSize();

  // The left column, top down, the go-to-recharge button at its foot.
  const float cx = kColumnWidth / 2;
  activityWidgets::addDatesAndRules(
      *this, kColumnWidth, size.height,
      LANGUAGE_TOTALRECHARGE_DAYS(_reply.beginMonth, _reply.beginDay, _reply.endMonth, _reply.endDay),
      LANGUAGE_ACTIVITY_PRIVILEGEAWARD[3]);
  auto recharge = vx::createCommonButton({.text = LANGUAGE_ACTIVITY_SINGLERECHARGE[2],
                                          .endCallback = [this](engine::Touch&) { vx::createRechargeVipLayer(this); },
                                          .btnColor = std::string("blue"),
                                          .btnSize = engine::Size{140, 50}});
  // Clear of the hub's ornament in the panel's corner.
  recharge->setPosition(cx + 20, 96);
  addChild(recharge, 2, kRechargeName);

  // The tier strip.
  const float x0 = kColumnWidth;
  const float width = size.width - x0 - 6;
  // On a page 640 wide the strip gets 434 and a cell 173.6, so the third tier shows by half.
  const engine::Size cellSize{width / kCellsInView, kStripHeight};
  _strip = vx::VXTableView::create({width, kStripHeight});
  _strip->setName(kStripName);
  _strip->setDirection(engine::ScrollView::Direction::HORIZONTAL);
  _strip->setPosition(x0, size.height - kStripHeight - 6);
  _strip->setNumberOfCellsHandler([this](vx::VXTableView&) { return _cells; });
  _strip->setCellSizeHandler([cellSize](vx::VXTableView&, long) { return cellSize; });
  _strip->setCellAtIndexHandler([this, cellSize](vx::VXTableView& view, long idx) {
    auto cell = view.dequeueCell();
    if (!cell) cell = vx::VXTableViewCell::create(cellSize);
    // A reused cell still carries the tier it showed before; without clearing it, the new node
    // would be stacked on the old one and getChildByName could find the wrong tierCell.
    cell->removeAllChildren();
    auto node = engine::Node::create();
    node->setContentSize(cellSize);
    cell->addChild(node, 0, kCellName);
    fillCell(*node, static_cast<int>(idx) + 1);
    return cell;
  });
  addChild(_strip, 1);

  // Below the strip: the rewards, the count and the claim button.
  const float rewardsTop = size.height - kStripHeight - 12;
  // On a page 428 high the panel runs from 66 up to 222, below the strip, which starts at 232, and
  // above the row with the count and the button at 34.
  auto rewardsBg = vx::getScaleNode(kRewardsBg, {width, rewardsTop - 70});
  rewardsBg->setPosition(x0, 66);
  addChild(rewardsBg, 0);
  auto icons = engine::Node::create();
  icons->setContentSize({width, rewardsTop - 70});
  icons->setPosition(x0, 66);
  addChild(icons, 2, "tierIcons");
  _icons = icons.get();
  auto count = vx::createLabel({.fontSize = 22, .color = {120, 255, 120}});
  count->setPosition(x0 + width / 3, 34);
  addChild(count, 2, kCountName);
  _count = count.get();
  auto claimButton = activityWidgets::claimButton(true, [this] { claim(); });
  claimButton->setText(LANGUAGE_KEY_GET);
  claimButton->setPosition(x0 + width * 2 / 3, 34);
  addChild(claimButton, 2, kClaimName);

  _strip->reloadData();
  refreshUI();
}

// The table view counts its cells from 0, positions start at 1.
engine::Node* SingleRechargeLayer::cellAt(int position) const {
  auto* cell = _strip->cellAtIndex(position - 1);
  return cell ? cell->getChildByName(kCellName) : nullptr;
}

void SingleRechargeLayer::fillCell(engine::Node& cell, int position) {
  const engine::Size size = cell.getContentSize();
  const engine::Vec2 centre{size.width / 2, size.height / 2};
  auto button = VXPushButton::createWithParams(
      {.normalFile = kTierImage + std::to_string(position) + ".png",
       .needSwallow = false,
       .endCallback = [this, position](engine::Touch&) { select(position); }});
  button->setPosition(centre);
  cell.addChild(button, 0, "tierButton");
  const json::Value charge = json::member(chargeRow(position), "charge");
  auto price = vx::createLabel(
      {.text = LANGUAGE_ACTIVITY_SINGLERECHARGE[1] +
               LANGUAGE_ACTIVITY_SINGLERECHARGE_PRICE(json::isEmpty(charge) ? json::Value(0) : charge),
       .fontSize = 20,
       .color = {255, 240, 200}});
  price->setPosition(size.width / 2, 26);
  cell.addChild(price, 2, kPriceName);
  auto frame = vx::createSprite(std::string(kFrameFrames) + "1.png", {0.5f, 0.5f});
  frame->setPosition(centre);
  cell.addChild(frame, -1, kFrameName);
  // Cells are rebuilt as they scroll in, so the frame is set here from _selected and not only in
  // select.
  showFrame(cell, position == _selected);
}

void SingleRechargeLayer::showFrame(engine::Node& cell, bool on) {
  auto* frame = cell.getChildByName(kFrameName);
  if (!frame) return;
  frame->setVisible(on);
  // Stopping first keeps a second call from stacking another endless loop on the frame, and ends
  // the loop of a frame being hidden.
  frame->stopAllActionsByTag(kFrameTag);
  if (!on) return;
  if (auto frames = getAnimation(kFrameFrames, 1, 4, 0.1)) {
    auto loop = engine::RepeatForever::create(frames);
    loop->setTag(kFrameTag);
    frame->runAction(loop);
  }
}

// Either cell may be out of view, in which case cellAt gives null and only _selected changes;
// fillCell puts the frame right once the cell is built again.
void SingleRechargeLayer::select(int position) {
  if (position == _selected) return;
  if (auto* old = cellAt(_selected)) showFrame(*old, false);
  _selected = position;
  if (auto* cell = cellAt(position)) showFrame(*cell, true);
  refreshUI();
}

void SingleRechargeLayer::refreshUI() {
  if (!_alive) return;
  _rewards = singleTierRewards(chargeRow(_selected));
  _icons->removeAllChildren();
  const engine::Size area = _icons->getContentSize();
  // Splits the width evenly, with the icon in the middle of its slot: three rewards across 300
  // give slots of 100 and centres at 50, 150 and 250. The zero avoids a division by zero for a
  // tier without rewards.
  const float slot = _rewards.empty() ? 0 : area.width / static_cast<float>(_rewards.size());
  for (std::size_t i = 0; i < _rewards.size(); ++i) {
    const RewardEntry& r = _rewards[i];
    auto icon = ItemNode::createWithParams({._type_ = r.rewardtype,
                                            .itemId = r.id,
                                            .count = r.num,
                                            .touchShowTip = true,
                                            .isLightAct = r.isLightAct});
    icon->setAnchorPoint({0.5f, 0.5f});
    icon->setScale(0.8f);
    icon->setPosition(slot * (static_cast<float>(i) + 0.5f), area.height / 2);
    _icons->addChild(icon, 0, kIconName + std::to_string(i + 1));
  }
  const std::size_t index = static_cast<std::size_t>(_selected - 1);
  // A reply shorter than the strip can leave the selected tier without an entry; null makes the
  // count read as zeros.
  _count->setString(countText(index < _reply.entries.size() ? &_reply.entries[index] : nullptr));
}

void SingleRechargeLayer::refreshData() {
  auto self = std::static_pointer_cast<SingleRechargeLayer>(shared_from_this());
  std::weak_ptr<SingleRechargeLayer> weak = self;
  // The callback holds the page weakly, so it does not keep a closed page in memory; _alive covers
  // a page that was cleaned up while something else still owns it.
  ClientHttp::httpActivity("singlePayRewardList?", self, [weak](const HttpResponse& reply) {
    auto page = weak.lock();
    if (!page || !page->_alive) return;
    page->_reply = decodeSinglePay(reply);
    page->refreshUI();
  });
}

void SingleRechargeLayer::claim() {
  auto self = std::static_pointer_cast<SingleRechargeLayer>(shared_from_this());
  activity::sendClaim(
      {.endpoint = "singlePayReward?",
       .params = json::Value{{"configId", _selected}},
       .page = self,
       .options = {.properties = activity::ClaimProperties::DBUpdateProperty, .rowStateFirst = true},
       .rewards = activity::rewardListValue(_rewards),
       .rowState = [this](const HttpResponse& reply) {
         // The entry to update comes from the reply and not from _selected, as the player may have
         // picked another tier while the request was under way. Only curCount is replaced, and a
         // configId that is missing or out of range changes no entry.
         auto position = json::toInteger<long long>(json::member(reply, "configId"));
         if (position && *position >= 1 && static_cast<std::size_t>(*position) <= _reply.entries.size()) {
           _reply.entries[static_cast<std::size_t>(*position - 1)].curCount = json::member(reply, "curCount");
         }
         refreshUI();
       }});
}

void SingleRechargeLayer::cleanup() {
  _alive = false;
  vx::removeEventListener(CUSTOM_EVENT::REFRESH_RECHARGE_MSG, this);
  auto& cache = engine::TextureCache::getInstance();
  cache.removeTextureForKey(kRewardsBg);
  for (long k = 1; k <= _cells; ++k) cache.removeTextureForKey(kTierImage + std::to_string(k) + ".png");
  for (int i = 1; i <= 4; ++i) cache.removeTextureForKey(kFrameFrames + std::to_string(i) + ".png");
  ActivityTabPage::cleanup();
}
