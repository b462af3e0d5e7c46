/*
 * Builds the choose-one pop-up from the candidates of one drop row and sends the marked one to the
 * server. create() fills the parameters, then the candidate list, then the nodes, because the
 * grid's handlers read the list as soon as it loads. Positions count from 1 throughout, and
 * select_index is the single record of the choice: tiles take their mark from it when built, a tap
 * changes it, and confirm() reads the candidate from it. The reply goes through applyReply(),
 * which writes, announces and closes only after its checks pass.
 */
#include "src/layer/warehouse_layer/WarehouseSelectItem.h"

#include <cstdio>

#include "engine/platform/Json.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/data/GameUser.h"
#include "src/db/DBTableItem.h"
#include "src/gui/vx/VXLabel.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/helper/NodeHelper.h"
#include "src/init/CustomEvent.h"
#include "src/language/LanguageZh.h"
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

// The effect code whose candidates are drawn as hero chips; any other code takes the item branch
// for title, frame, icon and scale.
constexpr int kChooseHeroShards = 13;
constexpr std::int64_t kHeroItemBase = 1000;
constexpr engine::Size kPanelSize{700, 470};
constexpr engine::Size kTileSize{98, 132};
constexpr const char* kSelectBox = "res/common/item_select_box.png";
constexpr const char* kTileBg = "res/common/scale9_bg_25+.png";
constexpr const char* kGridBg = "res/common/select_hero_bg.png";
constexpr const char* kBoxMark = "selectBox";

void centred(engine::Node& node, engine::Vec2 at) {
  node.setAnchorPoint({0.5f, 0.5f});
  node.setPosition(at);
}

}  // namespace

// The order matters: init() comes before InitUI() reads the content size, the parameters are set
// before initData() looks up the drop row, and beginPos is set before show(). The box shows itself
// here, so a caller only has to add it as a child.
std::shared_ptr<WarehouseSelectItem> WarehouseSelectItem::create(const SelectItemParams& params) {
  std::shared_ptr<WarehouseSelectItem> box(new WarehouseSelectItem());
  box->init({});
  box->setName(kName);
  box->_Use_data = params;
  box->initData();
  box->InitUI();
  const engine::Size screen = box->getContentSize();
  box->beginPos = engine::Vec2{screen.width / 2, screen.height / 2};
  box->show();
  return box;
}

// The parameter `effect` serves as the drop row's id. Position 1 starts as the choice, so a list
// with candidates can be confirmed without a tap.
void WarehouseSelectItem::initData() {
  _heros_data = warehouse::chooseCandidates(_Use_data.effect, _Use_data.itemid);
  select_index = 1;
}

void WarehouseSelectItem::InitUI() {
  const engine::Size screen = getContentSize();
  auto panel = getScale9SpriteWithImg("res/common/scale9_bg_2.png", kPanelSize);
  panel->setName("selectPanel");
  centred(*panel, {screen.width / 2, screen.height / 2});
  popNode = panel;
  auto title = vx::createSprite(_Use_data.effecttype == kChooseHeroShards
                                    ? "res/common/select_hero_barBg.png"
                                    : "res/common/select_item_barBg.png");
  title->setName("selectTitle");
  centred(*title, {kPanelSize.width / 2, kPanelSize.height - 35});
  panel->addChild(title, 1);

  // Six tiles of 104 by two rows of 140 give a view of 624 x 280. The background is 20 larger each
  // way and the grid sits at (10, 10) in it, which leaves an even border of 10.
  const engine::Size gridSize{kTileWidth * kPerRow, kRowHeight * 2};
  auto gridBg = getScale9SpriteWithImg(kGridBg, {gridSize.width + 20, gridSize.height + 20});
  centred(*gridBg, {kPanelSize.width / 2, kPanelSize.height / 2 + 10});
  panel->addChild(gridBg, 1);
  _grid = vx::VXTableView::create(gridSize);
  _grid->setName("selectGrid");
  _grid->setDirection(engine::ScrollView::Direction::VERTICAL);
  _grid->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TOP_DOWN);
  _grid->setBounceable(true);
  _grid->setPosition(10, 10);
  // The row count rounds up: 7 candidates give (7 + 5) / 6 = 2 rows, 6 give 1 and none give 0.
  _grid->setNumberOfCellsHandler([this](vx::VXTableView&) {
    return static_cast<long>((_heros_data.size() + kPerRow - 1) / kPerRow);
  });
  _grid->setCellSizeHandler(
      [](vx::VXTableView& view, long) { return engine::Size{view.getViewSize().width, kRowHeight}; });
  _grid->setCellAtIndexHandler([this](vx::VXTableView& view, long row) { return buildRow(view, row); });
  gridBg->addChild(_grid);
  // Loading comes after the three handlers are set, since they supply the row count, the sizes and
  // the cells.
  _grid->reloadData();

  const std::string sound(vx::resource.music.effect_btn_common);
  auto button = [&](std::string_view text, const char* name, float x) {
    auto b = vx::createCommonButton(
        {.text = std::string(text), .musicFile = sound, .btnColor = "green"});
    b->setName(name);
    b->setPosition(x, 42);
    panel->addChild(b, 1);
    return b;
  };
  button(LANGUAGE_KEY_CANCEL, "selectCancel", kPanelSize.width / 2 - 110)
      ->setTouchEndedCallback([this](engine::Touch&) { hide(); });
  button(LANGUAGE_KEY_SURE, "selectConfirm", kPanelSize.width / 2 + 110)
      ->setTouchEndedCallback([this](engine::Touch&) { confirm(); });
  addContent(panel);
}

// Fills one grid row from the candidate list. Row 1 starts at index 6 and so holds positions 7 to
// 12; a last row that is not full stops at the end of the list.
std::shared_ptr<engine::TableViewCell> WarehouseSelectItem::buildRow(vx::VXTableView& view,
                                                                     long row) {
  auto cell = view.dequeueCell();
  if (cell) {
    // A reused cell still holds the tiles of the row it showed before, so they are removed before
    // new ones are added.
    cell->removeAllChildren();
  } else {
    cell = vx::VXTableViewCell::create({view.getViewSize().width, kRowHeight});
  }
  const std::size_t first = static_cast<std::size_t>(row) * kPerRow;
  for (std::size_t k = 0; k < kPerRow && first + k < _heros_data.size(); ++k) {
    const int position = static_cast<int>(first + k) + 1;
    auto tile = createHero(_heros_data[first + k], position);
    // Tiles are placed by their centres: 52 for the first, then 104 further each, up to 572 for
    // the sixth.
    tile->setPosition(kTileWidth / 2 + kTileWidth * static_cast<float>(k), kRowHeight / 2);
    cell->addChild(tile);
  }
  return cell;
}

// A position outside the list gives an empty path. Chip frames follow the candidate's own rank,
// with ranks below 1 drawn as 1, while item frames all share the quality of the opened box.
std::string WarehouseSelectItem::framePathOf(int position) const {
  if (position < 1 || static_cast<std::size_t>(position) > _heros_data.size()) return {};
  const auto& c = _heros_data[static_cast<std::size_t>(position - 1)];
  if (_Use_data.effecttype == kChooseHeroShards) {
    return "res/quality/chip_" + std::to_string(c.rank > 0 ? c.rank : 1) + ".png";
  }
  return vx::resource.getQualityItemBgPath(_Use_data.quality);
}

std::string WarehouseSelectItem::iconPathOf(int position) const {
  if (position < 1 || static_cast<std::size_t>(position) > _heros_data.size()) return {};
  const auto& c = _heros_data[static_cast<std::size_t>(position - 1)];
  if (_Use_data.effecttype == kChooseHeroShards) {
    // A chip's item id is 1000 + the hero id.
    const auto itemid = json::toInteger<std::int64_t>(Value(c.itemid)).value_or(kHeroItemBase);
    // Item id 1023 gives hero 23. An id that does not read as an integer was replaced by the base
    // above and gives hero 0.
    return vx::resource.getHeroAvatarImgPath(Value{{"_type", 1}, {"heroid", itemid - kHeroItemBase}});
  }
  return vx::resource.getItemImgById(c.resourceid);
}

// Builds one tile: frame, icon, count, name and the selection mark, layered by z-order with the
// mark on top. The mark's visibility comes from select_index, so a row built again later shows the
// current choice.
std::shared_ptr<VXPushButton> WarehouseSelectItem::createHero(
    const warehouse::ChooseCandidate& candidate, int position) {
  auto tile = VXPushButton::createWithParams(
      {.normalNode = getScale9SpriteWithImg(kTileBg, kTileSize),
       .musicFile = std::string(vx::resource.music.effect_btn_common),
       .needSwallow = false,
       .touchScale = 0.95f,
       .needEnableWhenMoving = true});
  tile->setName("tile_" + std::to_string(position));
  const engine::Vec2 frameAt{kTileSize.width / 2, kTileSize.height - 48};
  auto box = vx::createSprite(kSelectBox);
  box->setName(kBoxMark);
  centred(*box, frameAt);
  box->setVisible(position == select_index);
  tile->addChild(box, 5);
  auto frame = vx::createSprite(framePathOf(position));
  frame->setName("tileFrame");
  frame->setScale(0.85f);
  centred(*frame, frameAt);
  tile->addChild(frame, 1);
  auto icon = vx::createSprite(iconPathOf(position));
  icon->setName("tileIcon");
  icon->setScale(_Use_data.effecttype == kChooseHeroShards ? 0.9f * 0.85f : 1.1f * 0.85f);
  centred(*icon, frameAt);
  tile->addChild(icon, 2);
  auto count = getCommonWhiteBMFontLabel(Value(candidate.count));
  count->setName("tileCount");
  count->setAnchorPoint({1, 0});
  count->setPosition(frameAt.x + 38, frameAt.y - 38);
  tile->addChild(count, 3);
  auto name = VXLabel::create(candidate.name, 16);
  name->setName("tileName");
  centred(*name, {kTileSize.width / 2, 14});
  // A long name is drawn smaller rather than over the next tile.
  const float room = kTileSize.width - 4;
  // The room is 98 - 4 = 94, so a name 188 wide is drawn at half size; shorter names keep their
  // scale.
  if (name->getContentSize().width > room) name->setScale(room / name->getContentSize().width);
  tile->addChild(name, 3);
  // A rebuilt row replaces its tiles, so the remembered tile must point to the new one or the next
  // tap could not clear its mark.
  if (position == select_index) _last_select_item = tile;
  VXPushButton* raw = tile.get();
  // The callback keeps a raw pointer because the tile owns the callback; a shared one would keep
  // the tile alive through itself.
  tile->setTouchEndedCallback([this, raw, position](engine::Touch&) {
    if (position == select_index) return;
    // The previous tile is held weakly and may have gone with its row; then there is no mark left
    // to clear.
    if (auto previous = _last_select_item.lock()) {
      if (auto* mark = previous->getChildByName(kBoxMark)) mark->setVisible(false);
    }
    choose(position);
    if (auto* mark = raw->getChildByName(kBoxMark)) mark->setVisible(true);
    _last_select_item = std::static_pointer_cast<VXPushButton>(raw->shared_from_this());
  });
  return tile;
}

void WarehouseSelectItem::choose(int position) {
  select_index = position;
}

// Looks through the cells now in the grid's container by tile name, so the result is null for a
// position whose tile is not there. The cast relies on createHero() being what gives the "tile_"
// names.
VXPushButton* WarehouseSelectItem::tileAt(int position) const {
  const std::string name = "tile_" + std::to_string(position);
  for (const auto& cell : _grid->getContainer()->getChildren()) {
    if (auto* tile = cell->getChildByName(name)) return static_cast<VXPushButton*>(tile);
  }
  return nullptr;
}

// With no candidates select_index is still 1, beyond a size of 0, so nothing is sent. The item id
// and count go out as the texts the drop row gave.
void WarehouseSelectItem::confirm() {
  if (select_index < 1 || static_cast<std::size_t>(select_index) > _heros_data.size()) return;
  const auto& chosen = _heros_data[static_cast<std::size_t>(select_index - 1)];
  auto self = std::static_pointer_cast<WarehouseSelectItem>(shared_from_this());
  std::weak_ptr<WarehouseSelectItem> weak = self;
  ClientHttp::requestAsyncInGameWithParams(
      {.modules = kEndpoint,
       .params = Value{{"baseId", gameUser().getUserId()},
                       {"dropid", chosen.dropid},
                       {"itemid", chosen.itemid},
                       {"count", chosen.count},
                       {"charType", 0}},
       .successCallback =
           [weak](const Value& reply) {
             // The callback holds the box weakly, so a reply that finds the box gone changes
             // nothing.
             if (auto box = weak.lock()) box->applyReply(reply);
           },
       .failedCallback = [] { VXTOAST(LANGUAGE_TIPS_WEBERROR); },
       .loadingType = HTTP_LOADING_TYPE::CIRCLE,
       .loadingParent = weak,
       .targetNeedsToRetain = self});
}

// Both checks come before the first write, so a refused reply leaves the store, the page and the
// open box alone. The stacks are stored before REFRESH_ITEM is sent, so a listener that reads the
// store finds the new counts.
void WarehouseSelectItem::applyReply(const Value& reply) {
  auto pick = warehouse::UseReply::decode(reply);
  if (!pick.ok) {
    VXTOAST(msgOrNetworkText(pick.msg));
    return;
  }
  if (!vx::replyListsFit(reply)) return;
  DBTableItem::applyReplyItems(gameUser().getUserId(), pick.items);
  Value data{{"show_data", pick.rewards}};
  vx::dispatchEvent(CUSTOM_EVENT::REFRESH_ITEM, data);
  hide();
}
