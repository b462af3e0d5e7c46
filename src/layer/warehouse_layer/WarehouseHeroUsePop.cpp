/*
 * Adds a scrolling row of hero tiles to the quantity pop-up and sends the use request for the
 * chosen hero. A shared HeroChoice links the two halves: a tap on a tile writes the chosen index,
 * and confirm reads it. An accepted reply first goes to the local store through applyHeroValues,
 * then the stack's new count goes to the caller's callback, and finally the pop-up hides. The
 * links back to the pop-up and the row are weak, because their own handlers hold the choice.
 */
#include "src/layer/warehouse_layer/WarehouseHeroUsePop.h"

#include <algorithm>
#include <cstdio>

#include "engine/platform/Json.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/data/GameUser.h"
#include "src/data/PropertyUpdate.h"
#include "src/db/DBTableHero.h"
#include "src/db/LocalStore.h"
#include "src/gui/VXTableView.h"
#include "src/gui/vx/VXLabel.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/language/LanguageZh.h"
#include "src/macro/Macro.h"
#include "src/macro/Toast.h"
#include "src/layer/warehouse_layer/WarehouseRecords.h"
#include "src/manager/ReplySync.h"
#include "src/network/http/ClientHttp.h"
#include "src/network/http/HttpRequest.h"
#include "src/resource/Resource.h"

namespace json = engine::json;
using Value = engine::json::Value;

namespace {

constexpr const char* kSelectBox = "res/common/item_select_box.png";
constexpr float kRowHeight = 110;

// The pop-up's choice of hero, shared by its tiles and its confirm.
struct HeroChoice {
  // Starts as an empty array, so with no hero data the size is 0 and confirm stops at its range
  // test.
  Value heroes = Value::array();
  std::size_t chosen = 0;
  // Weak because the row's handlers own this choice; a strong pointer here would make the two keep
  // each other alive.
  std::weak_ptr<vx::VXTableView> row;
};

void applyHeroValues(const Value& reply, const Value& heroId) {
  const Value& values = json::member(reply, "petProperty");
  if (!values.is_array() || !vx::listFits(values, vx::kMaxPropertyEntries, "petProperty")) return;
  // Declared before the loop so that it spans every write of the reply and ends when the function
  // returns.
  LocalStore::Together oneCommit;
  for (const auto& entry : values) {
    auto update = PropertyUpdate::parse(entry);
    // An entry that doesn't parse, or whose code is no integer, is printed and passed over; the
    // entries after it are still applied.
    auto code = update ? json::toInteger<int>(Value(update->code)) : std::nullopt;
    if (!code || !DBTableHero::updateDataByPropId(gameUser().getUserId(), *code,
                                                  Value(update->value), heroId)) {
      std::printf("warehouse: hero value %s not applied\n", json::toText(entry).c_str());
    }
  }
}

std::shared_ptr<engine::TableViewCell> heroTile(vx::VXTableView& view, long idx,
                                                const std::shared_ptr<HeroChoice>& choice) {
  auto cell = view.dequeueCell();
  if (cell) {
    // A recycled cell still holds another hero's tile and level, so it is emptied before being
    // filled again.
    cell->removeAllChildren();
  } else {
    cell = vx::VXTableViewCell::create({WarehouseHeroUsePop::kTileSize, kRowHeight});
  }
  const Value& hero = choice->heroes[static_cast<std::size_t>(idx)];
  const float mid = WarehouseHeroUsePop::kTileSize / 2;
  auto tile = VXPushButton::createWithParams(
      {.normalNode = vx::createSprite(vx::resource.getHeroAvatarImgPath(
           Value{{"_type", 1}, {"heroid", json::getInt(hero, "heroid")}})),
       .needSwallow = false,
       .needEnableWhenMoving = true});
  tile->setName("hero_" + std::to_string(json::getInt(hero, "heroid")));
  tile->setPosition(mid, kRowHeight / 2 + 10);
  auto mark = vx::createSprite(kSelectBox);
  mark->setName("heroMark");
  mark->setAnchorPoint({0.5f, 0.5f});
  mark->setScale(0.8f);
  mark->setPosition(tile->getContentSize().width / 2, tile->getContentSize().height / 2);
  // Read from the choice at building time, so a tile that scrolls into view after a tap comes up
  // with the right mark.
  mark->setVisible(static_cast<std::size_t>(idx) == choice->chosen);
  tile->addChild(mark, 5);
  // The tile holds the choice weakly, and a tap that finds it gone does nothing.
  std::weak_ptr<HeroChoice> weak = choice;
  tile->setTouchEndedCallback([weak, idx](engine::Touch&) {
    auto c = weak.lock();
    if (!c) return;
    c->chosen = static_cast<std::size_t>(idx);
    auto row = c->row.lock();
    if (!row) return;
    // The marks of the tiles in view follow the choice; a row built later reads it itself.
    for (const auto& built : row->getContainer()->getChildren()) {
      auto* cellOf = dynamic_cast<engine::TableViewCell*>(built.get());
      for (const auto& child : built->getChildren()) {
        if (auto* m = child->getChildByName("heroMark")) {
          // The cell's index decides, not the tile itself: with cells 0 to 3 built and idx 2
          // tapped, the mark in cell 2 is shown and the other three are hidden.
          m->setVisible(cellOf && cellOf->getIdx() == idx);
        }
      }
    }
  });
  cell->addChild(tile);
  auto level = VXLabel::create("Lv." + json::toText(json::member(hero, "level")), 16);
  level->setAnchorPoint({0.5f, 0.5f});
  level->setPosition(mid, 8);
  cell->addChild(level);
  return cell;
}

}  // namespace

std::shared_ptr<WarehouseCountPop> WarehouseHeroUsePop::create(const HeroUseParams& params) {
  auto choice = std::make_shared<HeroChoice>();
  Value heroes = DBTableHero::getData(gameUser().getUserId());
  if (heroes.is_array()) choice->heroes = heroes;
  // The confirm callback has to be passed to create before the pop-up exists, so it gets a shared
  // slot that is filled afterwards. The slot holds a weak pointer because the pop-up stores the
  // callback in its parameters and would otherwise own itself.
  auto weakPop = std::make_shared<std::weak_ptr<WarehouseCountPop>>();
  auto pop = WarehouseCountPop::create(
      {.title = std::string(LANGUAGE_SHOP_TIPS2),
       .greatest = params.totalCount,
       .onConfirm =
           [weakPop, choice, params](std::int64_t count) {
             auto self = weakPop->lock();
             // Also covers a player without heroes: chosen is 0 and so is the size, and no request
             // is sent.
             if (!self || choice->chosen >= choice->heroes.size()) return;
             // Copied now because another tile may be tapped while the request is under way; the
             // reply must be applied to the hero that was sent.
             const Value heroId = json::member(choice->heroes[choice->chosen], "heroid");
             std::weak_ptr<WarehouseCountPop> weak = self;
             ClientHttp::requestAsyncInGameWithParams(
                 {.modules = "useItem?",
                  .params = Value{{"itemId", params.itemid},
                                  {"baseId", gameUser().getUserId()},
                                  {"param", std::to_string(count)},
                                  {"charType", 1},
                                  {"petId", heroId}},
                  .successCallback =
                      [weak, heroId, params](const Value& reply) {
                        // A refusal ends here, before anything is stored, and leaves the pop-up
                        // open for another try.
                        if (!isResultOk(reply)) return VXTOAST(refusalText(reply));
                        applyHeroValues(reply, heroId);
                        // The potion's new count is its own entry's, wherever it stands in the list.
                        const auto left = warehouse::UseReply::decode(reply).countOf(params.dbid);
                        if (!left) std::printf("warehouse: the reply names no count for %s\n", params.dbid.c_str());
                        // Without a count in the reply the page is not told of a change, yet the
                        // pop-up still closes, since the use itself was accepted.
                        if (params.callback && left) {
                          params.callback(Value{{"dbid", params.dbid}, {"count", *left}});
                        }
                        if (auto pop = weak.lock()) pop->hide();
                      },
                  .failedCallback = [] { VXTOAST(LANGUAGE_TIPS_WEBERROR); },
                  .loadingType = HTTP_LOADING_TYPE::CIRCLE,
                  .loadingParent = weak,
                  .targetNeedsToRetain = self});
           },
       .keepOpen = true,
       .extraHeight = kRowHeight + 10});
  *weakPop = pop;
  // As wide as the heroes need, up to the panel, and centred.
  const float room = WarehouseCountPop::kPanelSize.width - 20;
  // The room is 375 - 20 = 355. Three heroes give 3 * 86 = 258, five would need 430 and are cut to
  // 355 with the rest reached by scrolling, and none still gives one tile's width.
  const float width =
      std::min(room, std::max(kTileSize, kTileSize * static_cast<float>(choice->heroes.size())));
  auto row = vx::VXTableView::create({width, kRowHeight});
  row->setName(kHeroRowName);
  row->setDirection(engine::ScrollView::Direction::HORIZONTAL);
  row->setNumberOfCellsHandler(
      [choice](vx::VXTableView&) { return static_cast<long>(choice->heroes.size()); });
  row->setCellSizeHandler([](vx::VXTableView&, long) { return engine::Size{kTileSize, kRowHeight}; });
  row->setCellAtIndexHandler(
      [choice](vx::VXTableView& view, long idx) { return heroTile(view, idx, choice); });
  // For three heroes x is (375 - 258) / 2 = 58.5. The row spans 168 to 278 in height, between the
  // count bar at 133 and the title at 318 on the panel made taller by extraHeight.
  row->setPosition((WarehouseCountPop::kPanelSize.width - width) / 2, WarehouseCountPop::kBarY + 35);
  choice->row = row;
  pop->panel()->addChild(row, 1);
  // Loading comes after the handlers are set and the choice knows its row, since it is what asks
  // for the tiles.
  row->reloadData();
  return pop;
}
