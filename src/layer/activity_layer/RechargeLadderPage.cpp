/*
 * Draws the tier ladder as a table with reused cells and keeps it in step with the server. A reply
 * is decoded into _reply and turned into _ladder, which the table's handlers read, so new data
 * shows once render reloads the list. buildRow makes a cell's widgets under fixed names, and
 * fillRow finds them by those names to set them for a tier. A claim or a finished payment leads to
 * refreshData, which replaces both records and renders again. initLadder must run before
 * buildList, which takes its sizes from _look; cleanup ends the cycle by clearing _alive.
 */
#include "src/layer/activity_layer/RechargeLadderPage.h"

#include <string>

#include "engine/platform/Json.h"
#include "src/gui/VXTableView.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/init/CustomEvent.h"
#include "src/item/ItemNode.h"
#include "src/language/LanguageZh.h"
#include "src/layer/activity_layer/ActivityWidgets.h"
#include "src/macro/Macro.h"
#include "src/macro/Openers.h"
#include "src/macro/Toast.h"
#include "src/network/http/ClientHttp.h"
#include "src/vx/EventBus.h"

using namespace rechargeLadder;

namespace {

constexpr const char* kRowPanel = "res/activities/totalrecharge/row_bg.png";
constexpr const char* kOrnament = "res/activities/totalrecharge/title_ornament.png";
constexpr const char* kRewardsCaption = "res/activities/totalrecharge/rewards_caption.png";
constexpr const char* kDivider = "res/activities/totalrecharge/divider.png";
constexpr float kIconScale = 0.72f;
constexpr float kIconSpacing = 76;
constexpr engine::Size kButtonSize{120, 50};

}  // namespace

void RechargeLadderPage::initLadder(const ActivityTabParams& params, RowLook look) {
  initTabPage(params);
  _look = std::move(look);
  _reply = decodeTotalPay(params.httpData);
  _ladder = buildLadder(_reply);
  // The listener is registered with this as its owner, the same key cleanup uses to remove it.
  vx::addEventListener({CUSTOM_EVENT::REFRESH_RECHARGE_MSG,
                        [this](engine::EventCustom&) {
                          if (_alive) refreshData();
                        },
                        this});
}

// Null also before buildList has made the list. Cells are reused, so the node may show another
// tier after a scroll or reload; don't keep it.
engine::Node* RechargeLadderPage::rowAt(long position) const {
  auto* cell = _list ? _list->cellAtIndex(position) : nullptr;
  return cell ? cell->getChildByName(kRowName) : nullptr;
}

void RechargeLadderPage::buildList(engine::Vec2 origin) {
  _list = vx::VXTableView::create(_look.listSize);
  _list->setName(kListName);
  _list->setDirection(engine::ScrollView::Direction::VERTICAL);
  _list->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TOP_DOWN);
  _list->setPosition(origin);
  // The handlers read _ladder and _look through this at call time, so a refetch needs no new
  // handlers, only a reload.
  _list->setNumberOfCellsHandler([this](vx::VXTableView&) { return static_cast<long>(_ladder.tiers.size()); });
  _list->setCellSizeHandler([this](vx::VXTableView&, long) { return _look.rowSize; });
  _list->setCellAtIndexHandler([this](vx::VXTableView& view, long idx) {
    // A dequeued cell still carries the row of its previous tier, which is why fillRow has to set
    // or clear everything that depends on the tier.
    auto cell = view.dequeueCell();
    if (!cell) {
      cell = vx::VXTableViewCell::create(_look.rowSize);
      cell->addChild(buildRow());
    }
    fillRow(*cell->getChildByName(kRowName), _ladder.tiers[static_cast<std::size_t>(idx)]);
    return cell;
  });
  addChild(_list, 1);
}

void RechargeLadderPage::render() {
  // A subclass may render before it has called buildList; there is nothing to reload then.
  if (_list) _list->reloadData();
}

// The widgets every row has, built once per cell; fillRow sets them for the tier in view.
std::shared_ptr<engine::Node> RechargeLadderPage::buildRow() {
  const engine::Size size = _look.rowSize;
  auto row = engine::Node::create();
  row->setName(kRowName);
  row->setContentSize(size);
  auto panel = vx::getScaleNode(kRowPanel, {size.width - 6, size.height - 6});
  panel->setPosition(3, 3);
  row->addChild(panel);
  const float titleY = size.height - 24;
  // Held as a plain node because the look picks one of two label classes; fillRow tells them apart
  // again by dynamic_cast.
  std::shared_ptr<engine::Node> title;
  if (_look.richTitle) {
    title = vx::createRichLabel({.fontSize = 20, .anchor = {0, 0.5f}});
  } else {
    title = vx::createLabel({.fontSize = 20, .color = {255, 236, 160}, .anchor = {0, 0.5f}});
  }
  title->setPosition(_look.ornaments ? 40 : 20, titleY);
  row->addChild(title, 1, kTitleName);
  if (_look.ornaments) {
    auto left = vx::createSprite(kOrnament, {0.5f, 0.5f});
    left->setPosition(22, titleY);
    row->addChild(left, 1, "ornamentLeft");
    // Gets no position here, since it sits after the title, whose width is known only once fillRow
    // has set the text.
    auto right = vx::createSprite(kOrnament, {0.5f, 0.5f});
    // The negative x scale mirrors the same picture for the right side.
    right->setScale(-1, 1);
    row->addChild(right, 1, "ornamentRight");
  } else {
    auto divider = vx::getScaleNode(kDivider, {size.width - 30, 2});
    divider->setPosition(15, titleY - 18);
    row->addChild(divider, 1);
  }
  auto progress = vx::createLabel({.fontSize = 20, .color = {120, 255, 120}, .anchor = {0, 0.5f}});
  row->addChild(progress, 1, kProgressName);
  if (_look.rewardsCaption) {
    auto caption = vx::createSprite(kRewardsCaption, {0.5f, 0.5f});
    caption->setPosition(48, (size.height - 40) / 2);
    row->addChild(caption, 1);
  }
  // Icons and the button or stamp each get a container of their own, so fillRow can empty them
  // without touching the fixed widgets.
  auto icons = engine::Node::create();
  row->addChild(icons, 2, "tierIcons");
  auto control = engine::Node::create();
  row->addChild(control, 3, "tierControl");
  return row;
}

// Lays the title line out from left to right, then rebuilds the icons and the control. With
// ornaments and a title 200 wide, the title starts at 40 and ends at 240, the right ornament is
// centred at 258 and the progress text starts at 292; without ornaments the title starts at 20 and
// the progress at 236.
void RechargeLadderPage::fillRow(engine::Node& row, const LadderRow& tier) {
  const engine::Size size = _look.rowSize;
  const float titleY = size.height - 24;
  row.setTag(static_cast<int>(tier.id));
  auto* titleNode = row.getChildByName(kTitleName);
  float titleEnd = titleNode->getPositionX();
  const std::string title = tierTitle(tier.yuanbao);
  if (auto* rich = dynamic_cast<VXRichLabelTTF*>(titleNode)) {
    // The title is escaped so that characters in it are not read as rich-text markup.
    rich->setString("[size=20][color=ffffffff]" + VXRichLabelTTF::escape(title) + "[/color][/size]");
  } else if (auto* label = dynamic_cast<engine::Label*>(titleNode)) {
    label->setString(title);
  }
  titleEnd += titleNode->getContentSize().width;
  if (auto* right = row.getChildByName("ornamentRight")) {
    right->setPosition(titleEnd + 18, titleY);
    titleEnd += 36;
  }
  // An unchecked cast: the child under kProgressName has to stay an engine::Label, as buildRow
  // makes it.
  auto* progress = static_cast<engine::Label*>(row.getChildByName(kProgressName));
  progress->setString(tierProgress(_reply.totalPay, tier.yuanbao));
  progress->setPosition(titleEnd + 16, titleY);

  auto* icons = row.getChildByName("tierIcons");
  // Drops the icons of the tier this cell showed before; without it they would pile up with each
  // reuse.
  icons->removeAllChildren();
  const float iconsY = (size.height - 40) / 2;
  float x = _look.rewardsCaption ? 130 : 60;
  int slot = 0;
  for (const auto& reward : tierRewardSlots(tier.row)) {
    // Counted for an empty slot too, so names and places follow the table column. With the caption
    // image, slot 1 is at x 130, and if slot 2 is empty, slot 3 is still tierIcon3 at 282.
    ++slot;
    if (reward) {
      auto icon = ItemNode::createWithParams({._type_ = reward->rewardtype,
                                              .itemId = reward->id,
                                              .count = reward->num,
                                              .touchShowTip = true,
                                              .isLightAct = reward->isLightAct});
      icon->setAnchorPoint({0.5f, 0.5f});
      icon->setScale(kIconScale);
      icon->setPosition(x, iconsY);
      icons->addChild(icon, 0, kIconName + std::to_string(slot));
    }
    x += kIconSpacing;
  }

  auto* control = row.getChildByName("tierControl");
  control->removeAllChildren();
  const engine::Vec2 at{size.width - 80, iconsY};
  // The button keeps the id and not a reference to the tier, because a refetch replaces the rows
  // while the button may still be on screen.
  const std::int64_t id = tier.id;
  // Claimable and claimed are tested first; any other state counts as unreached, and goToRecharge
  // picks which button that gets.
  if (tier.state == kClaimable) {
    auto button = activityWidgets::claimButton(true, [this, id] { fetchReward(id); });
    button->setText(_look.claimCaption);
    button->setPosition(at);
    control->addChild(button, 0, kClaimName);
  } else if (tier.state == kClaimed) {
    auto stamp = activityWidgets::claimedStamp();
    stamp->setPosition(at);
    control->addChild(stamp, 0, kStampName);
  } else if (_look.goToRecharge) {
    auto button = vx::createCommonButton({.text = LANGUAGE_ACTIVITY_SINGLERECHARGE[2],
                                          .endCallback = [this](engine::Touch&) { vx::createRechargeVipLayer(this); },
                                          .btnColor = std::string("blue"),
                                          .btnSize = kButtonSize});
    button->setPosition(at);
    control->addChild(button, 0, kOtherName);
  } else {
    auto button = activityWidgets::claimButton(false, [] { VXTOAST(LANGUAGE_TOTALRECHARGE_TEXT[4]); });
    button->setText(LANGUAGE_KEY_NOTREACHABLE);
    button->setPosition(at);
    control->addChild(button, 0, kOtherName);
  }
}

// Looks the tier up again by id in the current rows. An id that a refetch has removed sends
// nothing.
void RechargeLadderPage::fetchReward(std::int64_t id) {
  // Points into _ladder.tiers, so it is used only before this method returns; the reply handler
  // doesn't capture it.
  const LadderRow* tier = nullptr;
  for (const auto& t : _ladder.tiers) {
    if (t.id == id) tier = &t;
  }
  if (!tier) return;
  auto self = std::static_pointer_cast<RechargeLadderPage>(shared_from_this());
  activity::sendClaim({.endpoint = "receiveTotalPayReward?",
                       .params = engine::json::Value{{"gold", tier->yuanbao}},
                       .page = self,
                       .options = {.properties = activity::ClaimProperties::DBUpdateProperty},
                       .rewards = activity::rewardListValue(rewardsOf(tierRewardSlots(tier->row))),
                       .rowState = [this](const HttpResponse&) {
                         // The claim doesn't edit the row itself: the new state comes with the
                         // refetch, which is skipped once the page is cleaned up.
                         if (_alive) refreshData();
                       }});
}

// Takes a shared pointer to itself, so the page must already be owned by a shared_ptr when this is
// called.
void RechargeLadderPage::refreshData() {
  auto self = std::static_pointer_cast<RechargeLadderPage>(shared_from_this());
  std::weak_ptr<RechargeLadderPage> weak = self;
  ClientHttp::httpActivity("totalPayRewardList?", self, [weak](const HttpResponse& reply) {
    auto page = weak.lock();
    // Both checks are needed: the page may be gone, or still held somewhere after its cleanup.
    if (!page || !page->_alive) return;
    page->_reply = decodeTotalPay(reply);
    page->_ladder = buildLadder(page->_reply);
    // Runs before render, so a subclass can update what it derives from the rows before they are
    // drawn.
    page->onRebuilt();
    page->render();
  });
}

void RechargeLadderPage::cleanup() {
  // Cleared first, so a callback that arrives during or after the teardown finds the page closed.
  _alive = false;
  vx::removeEventListener(CUSTOM_EVENT::REFRESH_RECHARGE_MSG, this);
  ActivityTabPage::cleanup();
}
