/*
 * Shows the bonus rows of the cumulative recharge in a scrolling pop-up and sends their claims.
 * create sorts the shared rows and builds the panel, and the table then fills its cells from those
 * rows through fillRow. A claim button sends a request whose reply marks the row in the shared
 * list, sorts it again and reloads the table if the pop-up still exists. cleanup hands the same
 * list back to whoever opened the pop-up, so the opener can redraw from it.
 */
#include "src/layer/activity_layer/TotalRechargePopLayer.h"

#include <string>

#include "engine/platform/Json.h"
#include "src/data/GameUser.h"
#include "src/data/RewardString.h"
#include "src/gui/VXTableView.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/item/ItemNode.h"
#include "src/language/LanguageZh.h"
#include "src/layer/activity_layer/ActivityWidgets.h"
#include "src/layer/activity_layer/ClaimReply.h"
#include "src/layer/activity_layer/RechargeLadderPage.h"
#include "src/macro/Macro.h"
#include "src/macro/Toast.h"
#include "src/manager/PageFrame.h"

using namespace rechargeLadder;

namespace {

constexpr engine::Size kPanelSize{620, 440};
constexpr engine::Size kListSize{580, 340};
constexpr engine::Size kRowSize{580, 112};
constexpr const char* kRowPanel = "res/activities/totalrecharge/row_bg.png";
constexpr float kIconScale = 0.66f;
constexpr float kIconSpacing = 72;

}  // namespace

std::shared_ptr<TotalRechargePopLayer> TotalRechargePopLayer::create(Rows rows, int claimedTiers, Closed closed) {
  std::shared_ptr<TotalRechargePopLayer> pop(new TotalRechargePopLayer());
  pop->init({});
  pop->setName(kName);
  // A null list is replaced by an empty one, so the later code can dereference _rows without a
  // check.
  pop->_rows = rows ? std::move(rows) : std::make_shared<LadderRows>();
  pop->_claimedTiers = claimedTiers;
  pop->_closed = std::move(closed);
  // Sorts the caller's list in place, since it is shared, and does so before build loads the table
  // from it.
  sortRows(*pop->_rows);
  pop->build();
  pop->show();
  return pop;
}

// Null when the list is not built yet or the table has no cell for the position.
engine::Node* TotalRechargePopLayer::rowAt(long position) const {
  auto* cell = _list ? _list->cellAtIndex(position) : nullptr;
  return cell ? cell->getChildByName(kRowName) : nullptr;
}

void TotalRechargePopLayer::build() {
  const engine::Size screen = getContentSize();
  auto panel = vx::getScaleNode(kPanelImage, kPanelSize);
  panel->setAnchorPoint({0.5f, 0.5f});
  panel->setPosition(screen.width / 2, screen.height / 2);
  auto title = vx::createSprite(kTitleImage, {0.5f, 1});
  title->setPosition(kPanelSize.width / 2, kPanelSize.height - 10);
  panel->addChild(title, 1, "bonusTitle");
  auto close = vx::createBtnClose([this] { hide(); });
  close->setPosition(kPanelSize.width - 10, kPanelSize.height - 10);
  panel->addChild(close, 3, "closeButton");

  _list = vx::VXTableView::create(kListSize);
  _list->setName(kListName);
  _list->setDirection(engine::ScrollView::Direction::VERTICAL);
  _list->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TOP_DOWN);
  _list->setPosition((kPanelSize.width - kListSize.width) / 2, 20);
  // The handlers read _rows at each call, so after a claim a plain reloadData shows the new states
  // and order.
  _list->setNumberOfCellsHandler([this](vx::VXTableView&) { return static_cast<long>(_rows->size()); });
  _list->setCellSizeHandler([](vx::VXTableView&, long) { return kRowSize; });
  _list->setCellAtIndexHandler([this](vx::VXTableView& view, long idx) {
    auto cell = view.dequeueCell();
    // Only a new cell gets its fixed nodes. A reused one still shows another row's content, so
    // fillRow has to overwrite everything that varies.
    if (!cell) {
      cell = vx::VXTableViewCell::create(kRowSize);
      cell->addChild(buildRow());
    }
    fillRow(*cell->getChildByName(kRowName), (*_rows)[static_cast<std::size_t>(idx)]);
    return cell;
  });
  panel->addChild(_list, 2);
  _list->reloadData();
  addContent(panel);
}

// Builds the parts that are the same for each row. fillRow finds the labels and the two empty
// holders by these names, without null checks, so a renamed node must be renamed in both places.
std::shared_ptr<engine::Node> TotalRechargePopLayer::buildRow() {
  auto row = engine::Node::create();
  row->setName(kRowName);
  row->setContentSize(kRowSize);
  auto panel = vx::getScaleNode(kRowPanel, {kRowSize.width - 4, kRowSize.height - 6});
  panel->setPosition(2, 3);
  row->addChild(panel);
  auto caption = vx::createLabel({.fontSize = 20, .color = {255, 236, 160}, .anchor = {0, 0.5f}});
  caption->setPosition(18, kRowSize.height - 20);
  row->addChild(caption, 1, "bonusCaption");
  auto progress = vx::createLabel({.fontSize = 20, .color = {120, 255, 120}, .anchor = {1, 0.5f}});
  progress->setPosition(kRowSize.width - 18, kRowSize.height - 20);
  row->addChild(progress, 1, "bonusProgress");
  row->addChild(engine::Node::create(), 2, "bonusIcons");
  row->addChild(engine::Node::create(), 3, "bonusControl");
  return row;
}

void TotalRechargePopLayer::fillRow(engine::Node& row, const LadderRow& bonus) {
  // The tag is an int while the id is 64-bit, so claims use the id and not the tag.
  row.setTag(static_cast<int>(bonus.id));
  static_cast<engine::Label*>(row.getChildByName("bonusCaption"))->setString(bonus.tips);
  static_cast<engine::Label*>(row.getChildByName("bonusProgress"))
      ->setString(bonusProgress(_claimedTiers, bonus.yuanbao));

  // The rewards depend on the player's level, so they are worked out at each fill and not once for
  // the list.
  const double lordExperience = RewardString::lordExperienceAt(static_cast<int>(gameUser().getLevel()));
  const RewardSlots slots = bonusRewardSlots(bonus.row, lordExperience);
  // Remembers the rewards as shown, and claim passes these same ones on with its request.
  _filled[bonus.id] = rewardsOf(slots);
  auto* icons = row.getChildByName("bonusIcons");
  icons->removeAllChildren();
  const float y = (kRowSize.height - 30) / 2;
  float x = 56;
  int slot = 0;
  for (const auto& reward : slots) {
    // The number and the x position advance for an empty slot too, so icons keep fixed places.
    // With slot 2 empty, slot 3 still sits at 56 + 2 * 72 = 200 and carries the number 3 in its
    // name.
    ++slot;
    if (reward) {
      auto icon = ItemNode::createWithParams(
          {._type_ = reward->rewardtype, .itemId = reward->id, .count = reward->num, .touchShowTip = true});
      icon->setAnchorPoint({0.5f, 0.5f});
      icon->setScale(kIconScale);
      icon->setPosition(x, y);
      icons->addChild(icon, 0, RechargeLadderPage::kIconName + std::to_string(slot));
    }
    x += kIconSpacing;
  }

  auto* control = row.getChildByName("bonusControl");
  // Takes away the stamp or button that a reused cell had for its former row.
  control->removeAllChildren();
  const engine::Vec2 at{kRowSize.width - 80, y};
  // The button captures the id and not the row, because sorting moves rows within the list and the
  // reference would then mean another one.
  const std::int64_t id = bonus.id;
  if (bonus.state == kClaimed) {
    auto stamp = activityWidgets::claimedStamp();
    stamp->setPosition(at);
    control->addChild(stamp, 0, RechargeLadderPage::kStampName);
    return;
  }
  const bool claimable = bonus.state == kClaimable;
  auto button = activityWidgets::claimButton(claimable, [this, id, claimable] {
    // The state is the one from the time of filling; the button of a row not yet reached stays
    // touchable and answers with a toast.
    if (claimable) {
      claim(id);
    } else {
      VXTOAST(LANGUAGE_TOTALRECHARGE_TEXT[3]);
    }
  });
  if (!claimable) button->setText(LANGUAGE_KEY_NOTREACHABLE);
  button->setPosition(at);
  control->addChild(button, 0, claimable ? RechargeLadderPage::kClaimName : RechargeLadderPage::kOtherName);
}

// Reached from a button that fillRow made, so _filled already has an entry for this id. An id that
// is no longer in the list sends nothing.
void TotalRechargePopLayer::claim(std::int64_t id) {
  const LadderRow* bonus = nullptr;
  for (const auto& r : *_rows) {
    if (r.id == id) bonus = &r;
  }
  if (!bonus) return;
  // The callbacks must not keep a closed pop-up alive, so they hold it weakly.
  std::weak_ptr<TotalRechargePopLayer> weak =
      std::static_pointer_cast<TotalRechargePopLayer>(shared_from_this());
  // The reply marks the shared row claimed and opens its reward pop-up also after the pop-up
  // closed; only the list's reload waits for the pop-up to be there.
  activity::sendClaim(
      {.endpoint = "receiveTotalPaySumReward?",
       .params = engine::json::Value{{"gold", bonus->yuanbao}},
       .page = weak.lock(),
       .options = {.properties = activity::ClaimProperties::DBUpdateProperty},
       .rewards = activity::rewardListValue(_filled[id]),
       .rowState = [weak](const HttpResponse&) {
         if (auto pop = weak.lock(); pop && pop->_list) pop->_list->reloadData();
       },
       .stateStep = [rows = _rows, id](const HttpResponse&) {
         // The callback owns a share of the list, so it stays valid after the pop-up is gone. The
         // row is searched for again by id because its position may have changed since the
         // request.
         for (auto& r : *rows) {
           if (r.id == id) r.state = kClaimed;
         }
         sortRows(*rows);
       }});
}

void TotalRechargePopLayer::cleanup() {
  // The callback leaves the member before it is called, so a repeated cleanup, even one started
  // from inside the callback, does not report the closing twice.
  if (auto closed = std::move(_closed)) {
    _closed = nullptr;
    closed(_rows);
  }
  VXPopLayer::cleanup();
}
