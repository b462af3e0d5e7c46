#include "src/layer/activity_layer/PowerHelpGift.h"

#include <string>

#include "engine/platform/Json.h"
#include "engine/platform/TextureCache.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/data/RechargeProduct.h"
#include "src/gui/VXTableView.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/layer/activity_layer/PackTabWidgets.h"
#include "src/layer/activity_layer/RankRaceBand.h"
#include "src/macro/Macro.h"
#include "src/manager/GlobalScheduler.h"
#include "src/plugin/Bridge.h"

namespace json = engine::json;

namespace {

constexpr float kHeaderHeight = 140;
constexpr float kNoticeGap = 12;  // between the rules picture and the notice
constexpr engine::Size kPackCell{780, 118};

}  // namespace

std::shared_ptr<PowerHelpGift> PowerHelpGift::create(const ActivityTabParams& params) {
  std::shared_ptr<PowerHelpGift> page(new PowerHelpGift());
  page->build(params);
  return page;
}

void PowerHelpGift::build(const ActivityTabParams& params) {
  initTabPage(params);
  _scheduler = rankRace::openRace(*this, params.httpData, _race);
  if (!_scheduler) return;
  const engine::Size size = getContentSize();
  rankRace::addRulesPicture(*this, _race.sign, {0, 1}, {4, size.height - 2});
  auto notice = vx::createLabel({.text = kNotice, .fontSize = 18, .color = {255, 220, 120}, .anchor = {1, 1}});
  notice->setPosition(size.width - 8, size.height - 10);
  // The notice keeps to the room right of the rules picture, in lines when it is wider.
  if (auto* rules = getChildByName("raceRules")) {
    const float room = size.width - 8 - rules->getBoundingBox().maxX() - kNoticeGap;
    if (room > 0 && notice->getContentSize().width > room) notice->setWidth(room);
  }
  addChild(notice, 2, "giftNotice");
  rankRace::addBand(*this, _race, *_scheduler, kCountdownName, size.height - kHeaderHeight + 16,
                    size.width);

  _packs = RechargeProduct::boostPacks(_race.sign);
  _packList = packWidgets::verticalList(
      {kPackCell.width, size.height - kHeaderHeight - 4}, kPackCell,
      [this] { return static_cast<long>(_packs.size()); },
      [this](engine::TableViewCell& cell, long idx) {
        const std::size_t position = static_cast<std::size_t>(idx);
        const auto& row = _packs[position];
        auto bg = vx::getScaleNode(kCellBg, {kPackCell.width, kPackCell.height - 6});
        cell.addChild(bg, 0);
        auto name = vx::createLabel({.text = json::getString(row, "miaoshu"), .fontSize = 20, .anchor = {0.5f, 1}});
        name->setPosition(kPackCell.width / 2 - 80, kPackCell.height - 10);
        cell.addChild(name, 1, "packName");
        packWidgets::addRewardIcons(cell, packWidgets::slotsOf(RechargeProduct::packContents(row)),
                                    {.centre = {kPackCell.width / 2 - 80, 44}, .spacing = 84, .scale = 0.72f});
        auto buyButton = vx::createButton({.normalFile = kBuyButton,
                                     .needSwallow = false,
                                     .endCallback = [this, position](engine::Touch&) { buy(position); }});
        buyButton->setPosition(kPackCell.width - 110, kPackCell.height / 2 - 2);
        buyButton->setName("packBuy");
        const engine::Size b = buyButton->getContentSize();
        auto price = vx::createLabel({.text = json::toText(json::member(row, "rmb")), .fontSize = 20, .anchor = {0.5f, 0.5f}});
        price->setPosition(b.width * 0.25f, b.height / 2);
        buyButton->addChild(price, 2, "packPrice");
        auto caption = vx::createLabel({.text = kBuyCaption, .fontSize = 20, .anchor = {0.5f, 0.5f}});
        caption->setPosition(b.width * 0.68f, b.height / 2);
        buyButton->addChild(caption, 2, "packBuyCaption");
        cell.addChild(buyButton, 2);
      });
  _packList->setName("giftPacks");
  _packList->setPosition((size.width - kPackCell.width) / 2, 0);
  addChild(_packList, 1);
  _packList->reloadData();
}

void PowerHelpGift::buy(std::size_t position) {
  if (position >= _packs.size()) return;
  const json::Value& row = _packs[position];
  vxtech::payForProduct(RechargeProduct::wholeRow(row), row);
}

void PowerHelpGift::cleanup() {
  if (_scheduler) _scheduler->destroy();
  engine::TextureCache::getInstance().removeTextureForKey(rankRace::rulesImage(_race.sign));
  ActivityTabPage::cleanup();
}
