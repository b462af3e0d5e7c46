#include "src/layer/activity_layer/PackTabWidgets.h"

#include <string>

#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/gui/VXTableView.h"
#include "src/item/ItemNode.h"
#include "src/language/LanguageZh.h"
#include "src/layer/activity_layer/ActivityWidgets.h"
#include "src/macro/Macro.h"
#include "src/utils/SortPos.h"

namespace packWidgets {

float addRulesColumn(engine::Node& page, std::string_view figure, std::string_view rules) {
  const float top = page.getContentSize().height;
  auto deco = vx::createSprite(figure, {0.5f, 1});
  deco->setPosition(kRulesColumnWidth / 2, top - 4);
  page.addChild(deco, 0, "rulesFigure");
  const float headingY = top - 12 - deco->getContentSize().height;
  auto heading = vx::createLabel({.text = LANGUAGE_ACTIVITY_PRIVILEGEAWARD[1],
                                  .fontSize = 22,
                                  .color = {255, 220, 120},
                                  .anchor = {0, 1}});
  heading->setPosition(12, headingY);
  page.addChild(heading, 1, "rulesHeading");
  auto text = vx::createLabel({.text = std::string(rules), .fontSize = 17, .anchor = {0, 1}});
  text->setDimensions(kRulesColumnWidth - 20, 0);
  text->setPosition(12, headingY - 32);
  page.addChild(text, 1, "rulesText");
  return headingY - 32 - text->getContentSize().height;
}

std::shared_ptr<vx::VXTableView> verticalList(engine::Size view, engine::Size cell,
                                              std::function<long()> count,
                                              std::function<void(engine::TableViewCell&, long)> fill) {
  auto list = vx::VXTableView::create(view);
  list->setDirection(engine::ScrollView::Direction::VERTICAL);
  list->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TOP_DOWN);
  list->setNumberOfCellsHandler([count = std::move(count)](vx::VXTableView&) { return count(); });
  list->setCellSizeHandler([cell](vx::VXTableView&, long) { return cell; });
  list->setCellAtIndexHandler([cell, fill = std::move(fill)](vx::VXTableView& v, long idx) {
    auto c = v.dequeueCell();
    if (!c) c = vx::VXTableViewCell::create(cell);
    c->removeAllChildren();
    fill(*c, idx);
    return c;
  });
  return list;
}

void addRewardIcons(engine::Node& parent, const RewardSlots& slots, const IconRow& row) {
  const auto places =
      SortPos::sortFromMiddle(row.centre, static_cast<int>(slots.size()), row.spacing);
  for (std::size_t k = 0; k < slots.size(); ++k) {
    if (!slots[k]) continue;
    const RewardEntry& r = *slots[k];
    auto icon = ItemNode::createWithParams({._type_ = r.rewardtype,
                                            .itemId = r.id,
                                            .count = r.num,
                                            .touchShowTip = row.tips,
                                            .isLightAct = r.isLightAct});
    icon->setAnchorPoint({0.5f, 0.5f});
    icon->setScale(row.scale);
    icon->setPosition(places[k]);
    parent.addChild(icon, 1, "rewardIcon");
    if (row.sparkle) {
      auto light = activityWidgets::loopingLight(kRewardSparkle);
      light->setPosition(places[k]);
      light->setScale(row.scale);
      parent.addChild(light, 2, "rewardSparkle");
    }
  }
}

RewardSlots slotsOf(const RewardList& rewards) {
  return RewardSlots(rewards.begin(), rewards.end());
}

}  // namespace packWidgets
