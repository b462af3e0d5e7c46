/*
 * Lays the owned heroes out in a scrolling table and turns a tap on a portrait into a 1-based
 * position in that list. readHeroes() fills _heroes, the table's handlers read it whenever they
 * build a row, and openHero() passes the same list with the position to the details screen, so
 * both count alike. After _heroes changes the table must be reloaded, and the tutorial step is
 * registered only after that, because its target is a portrait inside a cell.
 */
#include "src/layer/herolayer/HeroLayer.h"

#include <string>
#include <vector>

#include "engine/platform/Json.h"
#include "engine/ui/TableViewCell.h"
#include "src/data/GameUser.h"
#include "src/db/DBTableEquipment.h"
#include "src/db/HeroDataInit.h"
#include "src/gui/VXTableView.h"
#include "src/item/HeroNode.h"
#include "src/layer/guide/GuideMarg.h"
#include "src/layer/herolayer/HeroInfoLayer.h"
#include "src/layer/herolayer/HeroInfoRecords.h"
#include "src/macro/Macro.h"
#include "src/macro/ScreenModule.h"
#include "src/manager/LayerManager.h"
#include "src/manager/PageFrame.h"

namespace json = engine::json;
using Value = engine::json::Value;

namespace {

constexpr float kNameFontSize = 16;
// The tutorial's steps that pick a hero on the list: the equipment, skill, advance and star-up
// groups each lead from the city's hero button to the first portrait, then into its details.
const std::vector<GuidePosition> kPickHeroSteps = {{2, 3}, {5, 3}, {7, 3}, {13, 3}};

}  // namespace

std::shared_ptr<HeroLayer> HeroLayer::create() {
  std::shared_ptr<HeroLayer> page(new HeroLayer());
  page->initPage();
  page->setName(kName);
  vx::buildBasePage(*page, {.callback = [] { LayerManager::popModule(); }});
  page->build();
  return page;
}

void HeroLayer::readHeroes() {
  _heroes = heroInfo::orderedHeroList(
      HeroDataInit::InitHeroDataAllOwnHero(),
      heroInfo::asList(DBTableEquipment::getData(gameUser().getUserId())));
}

// The handlers must be in place before reloadData() asks them for rows. The view is 7 x 130 = 910
// wide and is centred on the page.
void HeroLayer::build() {
  readHeroes();
  const engine::Size size = getContentSize();
  const engine::Size view{kCellWidth * kPerRow, size.height - topBarHeight - 20};
  _table = vx::VXTableView::create(view);
  _table->setDirection(engine::ScrollView::Direction::VERTICAL);
  _table->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TOP_DOWN);
  _table->setPosition((size.width - view.width) / 2, 10);
  _table->setName("heroTable");
  _table->setNumberOfCellsHandler([this](vx::VXTableView&) {
    // Rounds up to whole rows: 15 heroes give 21 / 7 = 3 rows, 14 give 20 / 7 = 2, and an empty
    // list gives 6 / 7 = 0.
    return static_cast<long>((_heroes.size() + kPerRow - 1) / kPerRow);
  });
  _table->setCellSizeHandler(
      [](vx::VXTableView& v, long) { return engine::Size{v.getViewSize().width, kRowHeight}; });
  _table->setCellAtIndexHandler([this](vx::VXTableView& v, long row) {
    auto cell = v.dequeueCell();
    if (cell) {
      // A reused cell still holds the portraits and names of its former row, which would otherwise
      // lie under the new ones.
      cell->removeAllChildren();
    } else {
      cell = vx::VXTableViewCell::create({v.getViewSize().width, kRowHeight});
    }
    for (int i = 0; i < kPerRow; ++i) {
      // Row 2, column 0 is index 14 and so position 15. The last row may be short, and the loop
      // then stops at the end of the list.
      const auto at = static_cast<std::size_t>(row * kPerRow + i);
      if (at >= _heroes.size()) break;
      const Value& hero = _heroes[at];
      const int position = static_cast<int>(at) + 1;
      auto portrait = HeroNode::createWithParams({.heroid = json::getInteger<int>(hero, "heroid"),
                                                  .star = json::getInteger<int>(hero, "star"),
                                                  .level = json::getInteger<int>(hero, "level"),
                                                  .advance = json::getInteger<int>(hero, "advance")});
      portrait->setAnchorPoint({0.5f, 0.5f});
      portrait->setPosition(kCellWidth * (static_cast<float>(i) + 0.5f), kRowHeight / 2 + 12);
      portrait->setEnableWhenMoving(true);
      // Captures the position and not the hero, because the reference points into _heroes, which
      // readHeroes() replaces.
      portrait->setTouchEndedCallback([this, position](engine::Touch&) { openHero(position); });
      cell->addChild(portrait, 1, "hero" + std::to_string(position));
      auto name = vx::createLabel({.text = json::getString(hero, "name"), .fontSize = kNameFontSize});
      name->setPosition(kCellWidth * (static_cast<float>(i) + 0.5f), 14);
      cell->addChild(name, 1, "heroName" + std::to_string(position));
    }
    return cell;
  });
  addChild(_table, 1);
  _table->reloadData();
}

HeroNode* HeroLayer::portraitAt(int position) const {
  if (position < 1 || !_table) return nullptr;
  // Position 7 gives 6 / 7 = row 0 and position 8 gives row 1; the name used for the lookup must
  // match the one set when the cell is built.
  auto* cell = _table->cellAtIndex((position - 1) / kPerRow);
  if (!cell) return nullptr;
  return dynamic_cast<HeroNode*>(cell->getChildByName("hero" + std::to_string(position)));
}

void HeroLayer::openHero(int position) {
  GuideMarg::getInstance().guideTouchEnd();
  if (!vx::hasScreen(kName, HeroInfoLayer::kModulePath)) return;
  auto screen = vx::createScreen(
      HeroInfoLayer::kModulePath,
      {.data = Value{{"dataNumber", position}}, .list = _heroes});
  if (screen) LayerManager::pushModule(screen);
}

void HeroLayer::onEnter() {
  BasePageLayer::onEnter();
  // The first entry skips the reading because build() has just done it. Later entries reload
  // before addGuide(), so the tutorial gets a portrait of the fresh cells.
  if (_entered) {
    readHeroes();
    _table->reloadData();
  }
  _entered = true;
  addGuide();
}

void HeroLayer::addGuide() {
  auto& guide = GuideMarg::getInstance();
  // Without a first portrait no step is registered, but the tutorial is still asked to go on.
  if (auto* first = portraitAt(1)) {
    guide.addGuide({.parent = weak_from_this(),
                    .target = first->weak_from_this(),
                    .needNext = false,
                    .isButton = false},
                   kPickHeroSteps);
  }
  guide.doNextGuide();
}
