/*
 * Shows the player's item stacks as a scrolling grid with filter tabs on the right and a detail
 * panel on the left. Stacks go from the local store through readItems into _kinds, a ShownBag
 * narrows them to the current tab as _shown, and buildRow draws from that. The selection is held
 * as a dbid, a position and a weak pointer to the icon; the dbid is what finds it again after a
 * rebuild. upDateJson handles a change to one stack and REFRESH_ITEM the opening of boxes; both
 * read the store again and recount the red dot.
 */
#include "src/layer/warehouse_layer/WarehouseLayer.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInterval.h"
#include "engine/platform/Json.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayerColor.h"
#include "engine/ui/Sprite.h"
#include "src/data/GameUser.h"
#include "src/db/DBTableItem.h"
#include "src/db/LocalStore.h"
#include "src/gui/vx/VXImage.h"
#include "src/gui/vx/VXLabel.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/helper/NodeHelper.h"
#include "src/init/CustomEvent.h"
#include "src/language/LanguageZh.h"
#include "src/layer/pub/ShowReward.h"
#include "src/layer/warehouse_layer/EquipItem.h"
#include "src/macro/HeroVisuals.h"
#include "src/macro/Macro.h"
#include "src/manager/PageFrame.h"
#include "src/manager/RedPointManage.h"
#include "src/resource/Resource.h"
#include "src/vx/EventBus.h"

namespace json = engine::json;
using Value = engine::json::Value;
using engine::Vec2;

namespace {

constexpr const char* kTabNormal = "res/common/btn/btn_tabClassify_normal.png";
constexpr const char* kTabSelected = "res/common/btn/btn_tabClassify_selected.png";
constexpr const char* kTabIcon = "res/plugin/warehouse/warehouse_btn_icon";
constexpr const char* kRedDot = "res/common/heroList_redPoint.png";
constexpr const char* kBottomBg = "res/common/layer_bottomBg.png";
constexpr const char* kContentBg = "res/common/tab_contentBg.png";
constexpr const char* kNotice = "res/plugin/warehouse/tips2.png";
constexpr const char* kSplitX = "res/ranklistreward/splitX.png";
constexpr const char* kSplitY = "res/ranklistreward/splitY.png";
constexpr const char* kSelectMark = "res/common/item_select_box.png";
constexpr const char* kMarkName = "selectMark";
// The slide and the fade have a tag each, so one can be stopped on its node without stopping other
// actions there.
constexpr int kPanelMoveTag = 7101;
constexpr int kNoticeFadeTag = 7102;
constexpr float kIconScale = 0.85f;
constexpr float kMargin = 15;
constexpr float kPanelWidth = 420;
// The panel stands at x 30 and ends at 450, the dividing line is at 460, and the content runs from
// 470 to 1030, with the tabs centred at 1075.
constexpr float kContentLeft = 470;
constexpr float kContentWidth = 560;
constexpr float kTabStep = 100;
constexpr int kBadgeOpacity = 125;
constexpr float kBadgeHeight = 19;
// The test is strictly above this value, so the effect begins at quality 4.
constexpr int kQualityWithAura = 3;
constexpr int kEquipment = 3;

// Look 1 is used for the normal button and 2 for the selected one; position 1 with look 2 gives
// the ending "icon1_2.png".
std::string tabIcon(std::size_t position, int look) {
  return std::string(kTabIcon) + std::to_string(position) + "_" + std::to_string(look) + ".png";
}

void centred(engine::Node& node, Vec2 at) {
  node.setAnchorPoint({0.5f, 0.5f});
  node.setPosition(at);
}

// The level badge of strengthened equipment: the level on a half-transparent black box.
std::shared_ptr<engine::Node> levelBadge(int level) {
  auto text = VXLabel::createWithParams(
      {.text = std::to_string(level), .fontSize = 18, .ttf = "Arial.ttf"});
  // The box follows the width of the number, with 2 to spare on either side.
  const float width = text->getContentSize().width + 4;
  auto box = engine::LayerColor::create({0, 0, 0, kBadgeOpacity}, width, kBadgeHeight);
  box->setName("levelBadge");
  centred(*text, {width / 2, kBadgeHeight / 2});
  box->addChild(text);
  return box;
}

}  // namespace

std::shared_ptr<WarehouseLayer> WarehouseLayer::create() {
  std::shared_ptr<WarehouseLayer> page(new WarehouseLayer());
  page->initPage();
  page->init();
  return page;
}

// The order matters. The stacks are read and counted first because the parts show them at once,
// and the tabs come after the panel, the notice and the grid because choosing the starting tab
// already uses all three.
void WarehouseLayer::init() {
  setName("WarehouseLayer");
  vx::buildBasePage(*this);
  readItems();
  _redPointNum = warehouse::redPointCount(_kinds);
  buildBackgrounds();
  // An empty bag opens with the panel off screen and the notice fully opaque. showEmptyNotice,
  // called when the starting tab is chosen, then finds it shown and skips the fade.
  if (_kinds.empty()) {
    _panel->setPosition(_panelHiddenAt);
    _notice->setVisible(true);
    _notice->setOpacity(255);
  }
  listenForBoxes();
  buildGrid();
  buildTabs();
  _ItemTableview->reloadData();
}

void WarehouseLayer::readItems() {
  // Cleared before the store is tried, so a store that can't be used for this player leaves an
  // empty bag and not an old one.
  _kinds.clear();
  if (LocalStore::getInstance().use(gameUser().getUserId())) {
    _kinds = warehouse::kindsOf(DBTableItem::holdings());
  }
}

// Counts the stacks of every kind in the bag, whichever tab is chosen; _shown would give the
// current tab's only.
std::int64_t WarehouseLayer::stackCount() const {
  std::int64_t n = 0;
  for (const auto& kind : _kinds) n += kind.stacks;
  return n;
}

void WarehouseLayer::buildBackgrounds() {
  const engine::Size size = getContentSize();
  const float height = size.height - topBarHeight;
  auto bottom = vx::createSprite(kBottomBg, {0, 0});
  const engine::Size own = bottom->getContentSize();
  // Width and height are stretched separately to fill the page below the top bar. The test keeps
  // an image without a size from causing a division by zero.
  if (own.width > 0 && own.height > 0) bottom->setScale(size.width / own.width, height / own.height);
  addChild(bottom, 0, "bottomBg");

  auto content = engine::Scale9Sprite::create(kContentBg);
  content->setPreferredSize({kContentWidth, height - 2 * kMargin});
  content->setAnchorPoint({0, 0});
  content->setPosition(kContentLeft, kMargin);
  addChild(content, 0, "contentBg");

  _notice = vx::createSprite(kNotice);
  centred(*_notice, {size.width / 2, height / 2});
  _notice->setCascadeOpacityEnabled(true);
  _notice->setOpacity(0);
  _notice->setVisible(false);
  addChild(_notice, 2, "emptyNotice");
  _noticeText = VXLabel::createWithParams(
      {.text = std::string(LANGUAGE_KEY_NOGOODS), .fontSize = 22, .ttf = "Helvetica"});
  const engine::Size n = _notice->getContentSize();
  centred(*_noticeText, {n.width / 2, -20});
  _notice->addChild(_noticeText);

  _panel = engine::Node::create();
  _panel->setName("detailPanel");
  _panel->setContentSize({kPanelWidth, height - 2 * kMargin});
  _panel->setCascadeOpacityEnabled(true);
  _panelShownAt = {kMargin + 15, kMargin};
  // At x -460 the panel's right edge is at -40, so the whole panel is off the left side of the
  // screen.
  _panelHiddenAt = {-kPanelWidth - 40, kMargin};
  _panel->setPosition(_panelShownAt);
  addChild(_panel, 1);
  auto frame = engine::Scale9Sprite::create("res/common/scale9_bg_20.png");
  frame->setPreferredSize(_panel->getContentSize());
  frame->setAnchorPoint({0, 0});
  _panel->addChild(frame, 0, "panelFrame");
  for (float y : {_panel->getContentSize().height - 140, 150.f}) {
    auto line = vx::createSprite(kSplitX);
    centred(*line, {kPanelWidth / 2, y});
    _panel->addChild(line, 1);
  }

  const float betweenX = kContentLeft - 10;
  _betweenLine = vx::createSprite(kSplitX);
  centred(*_betweenLine, {betweenX, height / 2});
  // The horizontal divider image is turned a quarter to serve as the vertical line.
  _betweenLine->setRotation(90);
  addChild(_betweenLine, 1, "betweenLine");
  _betweenOrnament = vx::createSprite(kSplitY);
  centred(*_betweenOrnament, {betweenX, height / 2});
  addChild(_betweenOrnament, 1, "betweenOrnament");
}

void WarehouseLayer::listenForBoxes() {
  vx::addEventListenerWithNode(
      {.name = CUSTOM_EVENT::REFRESH_ITEM,
       .callback =
           [this](engine::EventCustom& event) {
             const Value& shown = json::member(event.data(), "show_data");
             // An event without a filled "show_data" list brings no reward to show and leaves the
             // grid as it is.
             if (!shown.is_array() || shown.empty()) return;
             ShowReward::create(shown);
             refreshListWhenOpenBox();
           },
       .node = this,
       .owner = this});
}

void WarehouseLayer::buildGrid() {
  // The content background is already two margins shorter than the page. Two more margins come off
  // here, and the grid starts at 2 * kMargin, so it sits one margin inside the background at top
  // and bottom.
  const float height = getContentSize().height - topBarHeight - 4 * kMargin;
  _ItemTableview = vx::VXTableView::create({kGridWidth, height});
  _ItemTableview->setName("itemGrid");
  _ItemTableview->setDirection(engine::ScrollView::Direction::VERTICAL);
  _ItemTableview->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TOP_DOWN);
  _ItemTableview->setInertiaEnabled(true);
  _ItemTableview->setBounceable(false);
  _ItemTableview->setPosition(kContentLeft + (kContentWidth - kGridWidth) / 2, 2 * kMargin);
  // The handlers read _shown when they are called, so whoever replaces _shown has to reload the
  // table for its rows to match.
  _ItemTableview->setNumberOfCellsHandler(
      [this](vx::VXTableView&) { return warehouse::rowCount(_shown.size()); });
  _ItemTableview->setCellSizeHandler([](vx::VXTableView& view, long) {
    return engine::Size{view.getViewSize().width, kRowHeight};
  });
  _ItemTableview->setCellAtIndexHandler(
      [this](vx::VXTableView& view, long row) { return buildRow(view, row); });
  addChild(_ItemTableview, 1);
}

void WarehouseLayer::buildTabs() {
  const engine::Size size = getContentSize();
  const float top = size.height - topBarHeight - kMargin - kTabStep / 2;
  for (std::size_t i = 0; i < _tabs.size(); ++i) {
    const int tag = warehouse::kTabTags[i];
    auto button = VXPushButton::createWithParams(
        {.normalNode = getCompositeNodeWithImg(kTabNormal, tabIcon(i + 1, 1)),
         .selectedNode = getCompositeNodeWithImg(kTabSelected, tabIcon(i + 1, 2)),
         .musicFile = std::string(vx::resource.music.effect_btn_common)});
    button->setName("tab_" + std::to_string(tag));
    button->setPosition(kContentLeft + kContentWidth + 45, top - kTabStep * static_cast<float>(i));
    button->setTouchEndedCallback(
        [this, tag](engine::Touch&) { ChangeBtnStatusAndRefreshData(tag); });
    addChild(button, 0);
    _tabs[i] = button;
  }
  // The last tab carries the red dot and is also the one chosen at opening.
  auto& bottom = *_tabs.back();
  _redDot = VXImage::create(kRedDot);
  _redDot->setName("redDot");
  centred(*_redDot, {bottom.getContentSize().width - 8, bottom.getContentSize().height - 8});
  _redDot->setVisible(_redPointNum > 0);
  bottom.addChild(_redDot, 5);
  // Goes the same way as a tap, so the button's look, _shown, the grid and the panel are all set
  // in one place.
  ChangeBtnStatusAndRefreshData(warehouse::kTabTags[_tabs.size() - 1]);
}

// Gives null for a tag without a tab, which lets ChangeBtnStatusAndRefreshData skip the button it
// can't find.
VXPushButton* WarehouseLayer::tabButton(int tag) const {
  for (std::size_t i = 0; i < _tabs.size(); ++i) {
    if (warehouse::kTabTags[i] == tag) return _tabs[i].get();
  }
  return nullptr;
}

// Tests the pointer first, so the question can be asked before the tabs are built and is answered
// with false.
bool WarehouseLayer::isRedDotVisible() const {
  return _redDot && _redDot->isVisible();
}

bool WarehouseLayer::isEmptyNoticeVisible() const {
  return _notice && _notice->isVisible();
}

// Switches the list to the tab with this tag and shows it from the top. A tap on the current tab
// does nothing, while refresh_from_box forces the rebuild and tries to keep the selected stack.
void WarehouseLayer::ChangeBtnStatusAndRefreshData(int tag, bool refresh_from_box) {
  if (tag == _last_selected_btn && !refresh_from_box) return;
  if (auto* previous = tabButton(_last_selected_btn)) {
    previous->setSelected(false);
    previous->setLocalZOrder(0);
  }
  if (auto* next = tabButton(tag)) {
    next->setSelected(true);
    // The selected tab is raised over its neighbours, and the one left behind goes back to their
    // level.
    next->setLocalZOrder(1);
  }
  _last_selected_btn = tag;
  _shown = warehouse::ShownBag(_kinds, tag);
  const bool empty = _shown.empty();
  doAction(empty ? "hide" : "show");
  showEmptyNotice(empty);
  // The old icon and position belong to the previous list. They must go before the reload, since
  // buildRow compares each selected position with _last_select_idx to decide whether to draw the
  // panel.
  _last_select_item.reset();
  _last_select_idx.reset();
  // A remembered stack that is no longer listed (used up meanwhile) is forgotten, so that the
  // first stack is selected rather than a gone one left in the panel.
  if (!refresh_from_box || positionOf(_last_select_dbid) == 0) _last_select_dbid.clear();
  reloadToTop();
  // The remembered stack may stand out of view: the panel shows it where it now stands.
  if (!_last_select_dbid.empty() && !_last_select_idx) {
    ShowItemDetailPanel(positionOf(_last_select_dbid));
  }
}

void WarehouseLayer::showEmptyNotice(bool empty) {
  // A fade still running would go on raising the opacity after the notice was hidden, so it is
  // stopped in either case.
  _notice->stopActionByTag(kNoticeFadeTag);
  if (!empty) {
    // Back to 0, so that the next appearance fades in from nothing.
    _notice->setOpacity(0);
    _notice->setVisible(false);
    return;
  }
  // A notice already fully shown stays as it is; switching between two empty tabs doesn't make it
  // fade in again.
  if (_notice->isVisible() && _notice->getOpacity() == 255) return;
  _notice->setVisible(true);
  auto fade = engine::FadeIn::create(kFadeTime);
  fade->setTag(kNoticeFadeTag);
  _notice->runAction(fade);
}

void WarehouseLayer::reloadToTop() {
  _ItemTableview->reloadData();
  // In this grid filled from the top down, the smallest vertical offset is the one that shows the
  // first row.
  _ItemTableview->setContentOffset({0, _ItemTableview->minContainerOffset().y});
}

void WarehouseLayer::reloadKeepingPlace() {
  _ItemTableview->reloadData();
}

// Positions in the shown list start at 1; 0 means the stack is not listed on this tab.
long WarehouseLayer::positionOf(const std::string& dbid) const {
  return _shown.positionOf(dbid);
}

std::optional<WarehouseItem> WarehouseLayer::shownStack(const std::string& dbid) const {
  const long position = positionOf(dbid);
  return position > 0 ? _shown.at(position) : std::nullopt;
}

// Fills one row with up to kPerRow icons, reusing a cell when the table has one to spare, and
// restores the selection as it goes. It is called whenever a row is needed, also while scrolling,
// so it reads the current state of _shown and _last_select_dbid each time.
std::shared_ptr<engine::TableViewCell> WarehouseLayer::buildRow(vx::VXTableView& view, long row) {
  ++_rowsBuilt;
  auto cell = view.dequeueCell();
  if (cell) {
    // When the recycled cell holds the selected icon, that icon is about to be removed, so the
    // pointer to it is dropped first. The dbid stays, and the selection is found again when its
    // row is next built.
    if (auto marked = _last_select_item.lock(); marked && marked->getParent() == cell.get()) {
      _last_select_item.reset();
    }
    cell->removeAllChildren();
  } else {
    cell = vx::VXTableViewCell::create({view.getViewSize().width, kRowHeight});
    ++_cellsCreated;
  }
  const std::size_t first = static_cast<std::size_t>(row) * warehouse::kPerRow;
  for (std::size_t k = 0; k < warehouse::kPerRow && first + k < _shown.size(); ++k) {
    // Row and k count from 0 but positions from 1: the first icon of row 0 has position 1, and
    // that of row 2 has 2 * kPerRow + 1.
    const long position = static_cast<long>(first + k) + 1;
    const auto stack = _shown.at(position);
    if (!stack) continue;
    const WarehouseItem& record = *stack;
    WarehouseItem shown = record;
    // The level is cleared in a copy, so the icon doesn't draw its own "+" text; the badge below
    // shows the level for equipment instead.
    shown.strengLevel = 0;
    auto icon = EquipItem::createClickedItem(shown);
    icon->setEnableWhenMoving(true);
    // The tag carries the row number, which upDateJson uses to rebuild just the row of the
    // selected icon.
    icon->setTag(static_cast<int>(row));
    // iconOf looks icons up by this name, so the two have to be built alike.
    icon->setName("icon_" + record.dbid);
    icon->setScale(kIconScale);
    icon->setPosition(kRowHeight / 2 + kRowHeight * static_cast<float>(k), kRowHeight / 2);
    if (record.item_type == kEquipment && record.strengLevel > 0) {
      auto badge = levelBadge(record.strengLevel);
      badge->setPosition(4, 4);
      icon->addChild(badge, 6);
    }
    if (record.item_type == kEquipment && record.quality > kQualityWithAura) {
      vx::addEffectToEquipment(icon.get(), record.quality);
    }
    auto mark = vx::createSprite(kSelectMark);
    mark->setName(kMarkName);
    centred(*mark, {EquipItem::kSize / 2, EquipItem::kSize / 2});
    mark->setVisible(false);
    icon->addChild(mark, 10);
    // The icon stores this callback, so capturing a shared pointer would make it own itself. The
    // raw pointer is valid because the callback goes with the icon, and it is turned back into a
    // shared one on the tap.
    EquipItem* raw = icon.get();
    icon->setTouchEndedCallback([this, raw, position](engine::Touch&) {
      tapIcon(std::static_pointer_cast<EquipItem>(raw->shared_from_this()), position);
    });
    cell->addChild(icon);

    // Selection while building: the remembered stack, or the first one when none is.
    const bool remembered = !_last_select_dbid.empty() && record.dbid == _last_select_dbid;
    // Applies until something is selected: position 1 then stores its dbid below, and the icons
    // after it are compared with that.
    const bool first_of_all = _last_select_dbid.empty() && position == 1;
    if (remembered || first_of_all) {
      markIcon(raw, true);
      _last_select_item = icon;
      _last_select_dbid = record.dbid;
      // The grid is loaded twice at opening; the second time the position equals the one already
      // shown, and the panel is not drawn again.
      if (_last_select_idx != position) ShowItemDetailPanel(position);
    }
  }
  return cell;
}

void WarehouseLayer::tapIcon(const std::shared_ptr<EquipItem>& icon, long position) {
  // A tap on the selected icon changes nothing, so its panel isn't rebuilt.
  if (isMarked(*icon)) return;
  if (auto previous = _last_select_item.lock()) markIcon(previous.get(), false);
  const auto stack = _shown.at(position);
  if (!stack) return;
  _last_select_dbid = stack->dbid;
  _last_select_item = icon;
  markIcon(icon.get(), true);
  ShowItemDetailPanel(position);
}

void WarehouseLayer::markIcon(EquipItem* icon, bool on) {
  if (auto* mark = icon ? icon->getChildByName(kMarkName) : nullptr) mark->setVisible(on);
}

bool WarehouseLayer::isMarked(const EquipItem& icon) {
  auto* mark = icon.getChildByName(kMarkName);
  return mark && mark->isVisible();
}

// Searches the cells that are built at the moment, so a stack scrolled out of view gives null even
// though it is listed.
EquipItem* WarehouseLayer::iconOf(const std::string& dbid) const {
  const std::string name = "icon_" + dbid;
  for (const auto& cell : _ItemTableview->getContainer()->getChildren()) {
    if (auto* icon = cell->getChildByName(name)) return static_cast<EquipItem*>(icon);
  }
  return nullptr;
}

void WarehouseLayer::doAction(std::string_view reason) {
  const bool show = reason == "show";
  // Reasons other than "show" and "hide" are ignored.
  if (!show && reason != "hide") return;
  const PanelState wanted = show ? PanelState::Shown : PanelState::Hidden;
  // A repeated request for the same state leaves a slide in progress alone instead of starting it
  // over.
  if (_panelState == wanted) return;
  _panelState = wanted;
  // A slide the other way may still be running; both would set the position, so the old one is
  // stopped.
  _panel->stopActionByTag(kPanelMoveTag);
  _panel->setVisible(show);
  _betweenLine->setVisible(show);
  _betweenOrnament->setVisible(show);
  auto move = engine::MoveTo::create(kPanelMoveTime, show ? _panelShownAt : _panelHiddenAt);
  // BackOut runs slightly past the target and settles, which suits the arrival; BackIn draws back
  // a little before leaving.
  auto eased = engine::ActionEase::create(show ? engine::EaseKind::BackOut : engine::EaseKind::BackIn,
                                          move);
  eased->setTag(kPanelMoveTag);
  _panel->runAction(eased);
}

warehouse::Description WarehouseLayer::getDescription(const WarehouseItem& item) const {
  return warehouse::describe(item);
}

// Shows the stack at idx, counted from 1, in the panel, or hides the panel when no stack is there.
// With only_refresh_count just the count and level are rewritten; that needs an earlier full
// display, because that is what creates _panelIcon.
void WarehouseLayer::ShowItemDetailPanel(long idx, bool only_refresh_count) {
  _last_select_idx = idx;
  const auto stack = _shown.at(idx);
  if (!stack) {
    doAction("hide");
    return;
  }
  const WarehouseItem& record = *stack;
  if (!_panelBuilt) buildPanelWidgets();
  if (only_refresh_count) {
    // The row may be in the middle of a fade, so its actions are stopped and it is made fully
    // opaque before the new number goes in.
    _ownedRow->stopAllActions();
    _ownedRow->setOpacity(255);
    setOwnedCount(record.count);
    _panelIcon->refreshStregthenLevel(record.strengLevel);
    return;
  }
  doAction("show");
  if (_panelIcon) _panelIcon->removeFromParent();
  // A new icon is made for each stack because the frame and the picture are fixed when it is
  // built. Its count is left out, as the owned row beside it shows the number.
  _panelIcon = EquipItem::createClickedItem(record, false);
  _panelIcon->setName("panelIcon");
  centred(*_panelIcon, {70, _panel->getContentSize().height - 70});
  if (record.item_type == kEquipment && record.quality > kQualityWithAura) {
    vx::addEffectToEquipment(_panelIcon.get(), record.quality);
  }
  _panel->addChild(_panelIcon, 2);
  refreshDetailInfo(record, idx);
}

// Creates the panel's fixed parts once, on the first display, as _panelBuilt records. They start
// empty, and many of them transparent, until a stack's details are filled in.
void WarehouseLayer::buildPanelWidgets() {
  _panelBuilt = true;
  const float top = _panel->getContentSize().height;
  auto label = [this](float size, Vec2 at, std::string_view name) {
    auto l = VXLabel::create("", size);
    l->setAnchorPoint({0, 0.5f});
    l->setPosition(at);
    l->setName(std::string(name));
    _panel->addChild(l, 2);
    return l;
  };
  _item_name_label = label(18, {130, top - 50}, "itemName");
  _item_quality_label = label(18, {130, top - 50}, "itemQuality");

  _ownedRow = engine::Node::create();
  _ownedRow->setCascadeOpacityEnabled(true);
  _ownedRow->setPosition(130, top - 95);
  _panel->addChild(_ownedRow, 2);
  _ownedCaption = VXLabel::create(std::string(LANGUAGE_VERBS.owned) + ":", 18);
  _ownedCaption->setAnchorPoint({0, 0.5f});
  _ownedRow->addChild(_ownedCaption);
  _count_label = getCommonWhiteBMFontLabel(Value(0));
  _count_label->setName("ownedCount");
  _count_label->setAnchorPoint({0, 0.5f});
  _count_label->setPosition(_ownedCaption->getContentSize().width + 6, 0);
  _ownedRow->addChild(_count_label);
  _unitLabel = VXLabel::create(std::string(LANGUAGE_OTHER_TXTJIAN), 18);
  _unitLabel->setAnchorPoint({0, 0.5f});
  // A provisional place; setOwnedCount moves the unit to the end of the real number.
  _unitLabel->setPosition(_count_label->getPositionX() + 70, 0);
  _ownedRow->addChild(_unitLabel);

  _hero_type_limit_txt = label(18, {30, top - 170}, "heroTypeCaption");
  _hero_type_limit_txt->setString(std::string(LANGUAGE_KEY_HERO_TEXT.itemHeroTypeTextJq));
  _hero_type_limit_txt->setOpacity(0);
  for (std::size_t i = 0; i < _heroTypeIcons.size(); ++i) {
    auto icon = vx::createSprite();
    icon->setScale(0.8f);
    centred(*icon, {130 + 45 * static_cast<float>(i), top - 170});
    icon->setVisible(false);
    _panel->addChild(icon, 2);
    _heroTypeIcons[i] = icon;
  }

  _descBlock = engine::Node::create();
  _descBlock->setName("description");
  _descBlock->setCascadeOpacityEnabled(true);
  _descBlock->setPosition(30, top - 200);
  _panel->addChild(_descBlock, 2);

  _effect_label = VXLabel::create("", 18);
  _effect_label->setName("itemNote");
  _effect_label->setDimensions(300, 100);
  _effect_label->setAlignment(engine::TextHAlignment::LEFT, engine::TextVAlignment::BOTTOM);
  _effect_label->setAnchorPoint({0, 1});
  _effect_label->setOpacity(0);
  _panel->addChild(_effect_label, 2);

  _priceRow = engine::Node::create();
  _priceRow->setCascadeOpacityEnabled(true);
  _priceRow->setPosition(30, 115);
  _priceRow->setOpacity(0);
  _panel->addChild(_priceRow, 2);
  auto caption = VXLabel::create(std::string(LANGUAGE_SHOP_TIPS1) + ":", 18);
  caption->setAnchorPoint({0, 0.5f});
  _priceRow->addChild(caption);
  auto gold = vx::createSprite("res/common/header_gold.png");
  // Placed by the measured width of the caption, so a longer text pushes the coin and the price to
  // the right.
  centred(*gold, {caption->getContentSize().width + 22, 0});
  _priceRow->addChild(gold);
  _item_price = getCommonWhiteBMFontLabel(Value(""));
  _item_price->setName("itemPrice");
  _item_price->setAnchorPoint({0, 0.5f});
  _item_price->setPosition(caption->getContentSize().width + 44, 0);
  _priceRow->addChild(_item_price);

  // Both buttons are made at the same spot and start transparent, hidden and disabled. All three
  // have to be undone before one can be seen and pressed.
  auto button = [this](std::string_view text, std::string_view name) {
    auto b = vx::createCommonButton(
        {.text = std::string(text), .fontSize = 24, .needSwallow = false, .btnSize = engine::Size{150, 46}});
    b->setName(std::string(name));
    b->setPosition(kPanelWidth / 2, 50);
    b->setCascadeOpacityEnabled(true);
    b->setOpacity(0);
    b->setVisible(false);
    b->setEnable(false);
    _panel->addChild(b, 3);
    return b;
  };
  _sell_btn = button(LANGUAGE_KEY_ENSURE[1], "sellButton");
  _use_btn = button(LANGUAGE_TIP_CONFIRM_TOUSE, "useButton");
}

void WarehouseLayer::setOwnedCount(std::int64_t count) {
  _count_label->setString(std::to_string(count));
  // The unit follows the number's drawn width: a number 40 wide puts it 46 to the right of where
  // the number starts.
  _unitLabel->setPositionX(_count_label->getPositionX() + _count_label->getContentSize().width + 6);
}

// The counter is recounted from the listed stacks after every change, not counted once at the
// opening and then only lowered by each use: a counter kept that way would leave the dot lit
// after the last such stack was sold or taken away by another screen, and put it out after a
// box that brought new gold pouches. The dot tells the player that a stack here can be used;
// recounting makes it say exactly that. The package point is still only ever lowered here.
void WarehouseLayer::refreshRedPoint() {
  const std::int64_t before = _redPointNum;
  _redPointNum = warehouse::redPointCount(_kinds);
  _redDot->setVisible(_redPointNum > 0);
  // Written only when the count falls from above 0 to 0: going from 2 to 0 clears the package
  // point, staying at 0 doesn't touch it.
  if (_redPointNum <= 0 && before > 0) gameUser().setPackageRedPoint(0);
}

// Stores the new count of one stack and redraws what depends on it. count is the number left, not
// the amount used, and 0 or less removes the stack. An unknown dbid changes nothing.
void WarehouseLayer::upDateJson(const std::string& dbid, std::int64_t count) {
  if (dbid.empty() || !DBTableItem::stackOf(Value(dbid))) {
    std::printf("warehouse: no listed stack %s; nothing stored\n", dbid.c_str());
    return;
  }
  const Value userId = gameUser().getUserId();
  const Value id(dbid);
  if (count <= 0) {
    DBTableItem::deleteData(userId, id);
  } else {
    DBTableItem::updateCount(userId, Value{{"count", count}}, id);
  }
  // What the bag holds now, listed on the same tab; the stacks are read again as rows are built.
  readItems();
  // A new list for the same tab, made before any row is rebuilt, because buildRow takes its stacks
  // from _shown.
  _shown = warehouse::ShownBag(_kinds, _last_selected_btn);
  refreshRedPoint();
  // A stack that is gone can't stay selected. With the dbid cleared, buildRow marks the first
  // listed stack instead.
  if (count <= 0) {
    _last_select_item.reset();
    _last_select_dbid.clear();
  }
  if (_shown.empty()) {
    doAction("hide");
    showEmptyNotice(true);
    // Reloading an empty list removes the icons that were still in the grid.
    reloadKeepingPlace();
    return;
  }
  showEmptyNotice(false);
  if (count > 0) {
    if (auto marked = _last_select_item.lock()) {
      // The selected icon's tag is its row, and only that row is rebuilt, which leaves the scroll
      // position alone. buildRow marks the icon again by its dbid.
      _ItemTableview->updateCellAtIndex(marked->getTag());
    } else {
      // With the selected icon out of view no row number is at hand, so the whole grid is loaded
      // again.
      reloadKeepingPlace();
    }
    return;
  }
  reloadKeepingPlace();
}

// Boxes can add several stacks at once, so everything is read again. The flag forces a rebuild of
// the current tab and keeps the selected stack if it is still listed.
void WarehouseLayer::refreshListWhenOpenBox() {
  readItems();
  refreshRedPoint();
  ChangeBtnStatusAndRefreshData(_last_selected_btn, true);
}

// Both red point calls run when the page is cleaned up, not after each change in upDateJson, and
// come before the base class's own cleanup.
void WarehouseLayer::cleanup() {
  auto& redPoints = RedPointManage::getInstance();
  redPoints.getDynamicItemData();
  redPoints.reFreshDynamicHeroData();
  BasePageLayer::cleanup();
}
