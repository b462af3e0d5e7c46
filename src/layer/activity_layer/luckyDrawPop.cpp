/*
 * Shows the lucky draw's prizes as a scrollable list on a centred modal panel. create() makes,
 * names, fills and shows the layer in one go, so the caller gets a finished pop-up. The table's
 * handlers share one snapshot of the prizes taken while it is built, so the cell count, the rows
 * and rowCount() agree for as long as it is open.
 */
#include "src/layer/activity_layer/luckyDrawPop.h"

#include "engine/ui/Label.h"
#include "src/gui/VXTableView.h"
#include "src/item/ItemNode.h"
#include "src/layer/activity_layer/LuckyDrawRecords.h"
#include "src/macro/Macro.h"
#include "src/manager/PageFrame.h"

namespace {

constexpr engine::Size kPanelSize{560, 440};
constexpr engine::Size kListSize{520, 370};
// As wide as the list, so rows only scroll up and down; 370 / 104 shows about three and a half
// rows at a time.
constexpr engine::Size kRowSize{520, 104};

}  // namespace

std::shared_ptr<luckyDrawPop> luckyDrawPop::create() {
  std::shared_ptr<luckyDrawPop> pop(new luckyDrawPop());
  pop->init({.isRemoveLayout = true});
  pop->setName(kName);
  pop->build();
  pop->show();
  return pop;
}

void luckyDrawPop::build() {
  const engine::Size screen = getContentSize();
  auto panel = vx::getScaleNode("res/common/dialog_bg.png", kPanelSize);
  panel->setAnchorPoint({0.5f, 0.5f});
  panel->setPosition(screen.width / 2, screen.height / 2);
  auto close = vx::createBtnClose([this] { hide(); });
  close->setPosition(kPanelSize.width - 10, kPanelSize.height - 10);
  close->setName("closeButton");
  panel->addChild(close, 3);

  // Held by a shared pointer because the handlers below outlive this method; each copies the
  // pointer, not the prizes.
  auto prizes = std::make_shared<std::vector<luckyDraw::Prize>>(luckyDraw::prizes());
  _rows = prizes->size();
  _list = vx::VXTableView::create(kListSize);
  _list->setName("luckyPrizeRows");
  _list->setDirection(engine::ScrollView::Direction::VERTICAL);
  _list->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TOP_DOWN);
  _list->setPosition((kPanelSize.width - kListSize.width) / 2, 30);
  _list->setNumberOfCellsHandler([prizes](vx::VXTableView&) { return static_cast<long>(prizes->size()); });
  _list->setCellSizeHandler([](vx::VXTableView&, long) { return kRowSize; });
  _list->setCellAtIndexHandler([prizes](vx::VXTableView& view, long idx) {
    auto cell = view.dequeueCell();
    if (!cell) cell = vx::VXTableViewCell::create(kRowSize);
    // A reused cell still carries the text and icon of the row it showed before.
    cell->removeAllChildren();
    const auto& prize = (*prizes)[static_cast<std::size_t>(idx)];
    auto text = vx::createLabel({.text = luckyDraw::prizeListText(prize), .fontSize = 24,
                                 .color = {255, 230, 160}, .anchor = {0, 0.5f}});
    text->setPosition(30, kRowSize.height / 2);
    text->setName("prizeRowText");
    cell->addChild(text);
    auto icon = ItemNode::createWithParams({._type_ = prize.reward.rewardtype,
                                            .itemId = prize.reward.id,
                                            .count = prize.reward.num,
                                            .touchShowTip = true});
    icon->setPosition(kRowSize.width - 80, kRowSize.height / 2);
    icon->setName("prizeRowIcon");
    cell->addChild(icon);
    return cell;
  });
  panel->addChild(_list, 2);
  // Comes after the handlers are set, since the reload asks them for the count, the sizes and the
  // cells.
  _list->reloadData();
  addContent(panel);
}
