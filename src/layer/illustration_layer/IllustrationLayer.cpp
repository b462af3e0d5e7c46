/*
 * Creates one cell per hero once, then reuses those cells for each sort mode: a refresh sorts the
 * heroes into groups, hides the cells, and puts the grouped ones back at new positions under fresh
 * title bands. The drop-down changes the mode and triggers that refresh, while a tap on a cell
 * opens the hero page, which reports back so that the selection marker follows it. Cells, records
 * and callbacks are tied together by a hero's index, which must equal its position in both
 * _heroList and _heroIcon. Data has to be read before the interface is built, and the interface
 * built before the first refresh.
 */
#include "src/layer/illustration_layer/IllustrationLayer.h"

#include <algorithm>

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/platform/TextureCache.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "src/data/GameData.h"
#include "src/framework/NodeTimers.h"
#include "src/gui/vx/VXDialog.h"
#include "src/gui/vx/VXLabel.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/item/HeroNode.h"
#include "src/language/LanguageFormat.h"
#include "src/language/LanguageZh.h"
#include "src/layer/illustration_layer/IllustrationHeroLayer.h"
#include "src/macro/Macro.h"
#include "src/manager/LayerManager.h"
#include "src/manager/PageFrame.h"

namespace {

constexpr const char* kBackground = "res/plugin/weaponshop/bg.jpg";
constexpr const char* kBottomPanel = "res/common/layer_bottomBg.png";
constexpr const char* kBamboo = "res/illustration/bamboo.png";
constexpr const char* kLotus = "res/illustration/lotus.png";
constexpr const char* kDropBg = "res/illustration/sorttypebg_big.png";
constexpr const char* kArrowUp = "res/illustration/sorttype_up.png";
constexpr const char* kArrowDown = "res/illustration/sorttype_down.png";
constexpr const char* kTitleImage = "res/illustration/illustration.png";
constexpr const char* kGroupTitleBg = "res/illustration/titlebg.png";
constexpr const char* kSeparator = "res/ranklistreward/splitX.png";
constexpr const char* kShowcasePanel = "res/illustration/msg.png";
constexpr const char* kSortBox = "res/common/scale9_bg_24.png";
constexpr const char* kCellOuter = "res/common/scale9_bg_25.png";
constexpr const char* kCellInner = "res/common/scale9_bg_26.png";
constexpr const char* kShineJson = "res/illustration/tqkp.json";
constexpr const char* kShineAtlas = "res/illustration/tqkp.atlas";

constexpr float kTitleScale = 0.85f;
constexpr float kCaptionSize = 18;
constexpr float kNameSize = 18;
constexpr float kGroupTitleSize = 20;
// The middle panel is 2 * 38 narrower than the window, while the list keeps its fixed width and is
// centred on its own.
constexpr float kSide = 38;           // the middle panel's margin to the window's sides
constexpr float kPanelBottom = 30;    // the middle panel's bottom edge
constexpr float kListMargin = 10;     // the list inside the middle panel
constexpr int kDropZ = 20;            // the drop-down above the list
constexpr int kCatcherZ = kDropZ - 1;  // the touch catcher right beneath it

// The mode is used directly as the index, and modes count from 1.
std::string captionOf(int mode) {
  return std::string(LANGUAGE_ILLUSTRATION_SORT[mode]);
}

}  // namespace

// Built on first use and shared by all callers. The background, the bottom panel and the
// nine-patch boxes of cells and sort bar are not in it, so cleanup leaves them cached.
const std::vector<std::string>& IllustrationLayer::loadedImages() {
  static const std::vector<std::string> images = {
      kMiddlePanel, kHeroBg,     kBamboo,    kLotus,     kDropBg,       kArrowUp,
      kArrowDown,   kTitleImage, kGroupTitleBg, kSeparator, kShowcasePanel};
  return images;
}

std::shared_ptr<IllustrationLayer> IllustrationLayer::create() {
  std::shared_ptr<IllustrationLayer> page(new IllustrationLayer());
  page->initPage();
  page->setName("IllustrationLayer");
  vx::buildBasePage(*page, {.bg = kBackground});
  // initUI makes a cell per entry of _heroList and a drop-down entry per further mode in _typeNum,
  // so both must be filled first. refreshUI comes last because the cells have no positions until
  // it runs.
  page->initData();
  page->initUI();
  page->refreshUI();
  // Captures nothing, so the callback does not depend on the state of the page being cleaned up.
  page->setOnCleanupCallback([] {
    auto& cache = engine::TextureCache::getInstance();
    for (const auto& image : loadedImages()) cache.removeTextureForKey(image);
  });
  return page;
}

void IllustrationLayer::initData() {
  _heroList = illustration::readHeroes();
  const auto rows = gameData().getDataFromCSV("Introduction");
  // The number of modes is derived from the first row alone. A missing or empty table gives 0, and
  // the sort bar then gets no entries.
  _typeNum = rows.is_array() && !rows.empty() ? illustration::modeCount(rows[0]) : 0;
  _sortType = 1;
  // 0 stands for no selection yet; the first refresh replaces it with the first hero listed.
  _selectedId = 0;
}

void IllustrationLayer::initUI() {
  const engine::Size screen = getContentSize();
  const float top = screen.height - topBarHeight;

  auto bottom = vx::getScaleNode(kBottomPanel, {screen.width - 16, top - 8});
  bottom->setAnchorPoint({0.5f, 0});
  bottom->setPosition(screen.width / 2, 4);
  addChild(bottom, 0, "bottomBg");

  // Bamboo at the two bottom corners (the left one mirrored) and the lotus between them, behind
  // the list's panel.
  auto leftBamboo = vx::createSprite(kBamboo, {0, 0});
  leftBamboo->setFlippedX(true);
  leftBamboo->setPosition(8, 4);
  addChild(leftBamboo, 1, "bambooLeft");
  auto rightBamboo = vx::createSprite(kBamboo, {1, 0});
  rightBamboo->setPosition(screen.width - 8, 4);
  addChild(rightBamboo, 1, "bambooRight");
  auto lotus = vx::createSprite(kLotus, {0.5f, 0});
  lotus->setPosition(screen.width / 2, 4);
  addChild(lotus, 1, "lotus");

  // Wraps the list with 10 on each side vertically: 420 + 20 = 440, which puts the panel's top
  // edge at 30 + 440 = 470.
  const engine::Size middleSize{screen.width - 2 * kSide, kListSize.height + 2 * kListMargin};
  auto middle = vx::getScaleNode(kMiddlePanel, middleSize);
  middle->setPosition(kSide, kPanelBottom);
  addChild(middle, 2, "middleBg");
  const float middleTop = kPanelBottom + middleSize.height;

  _list = engine::ScrollView::create(kListSize);
  _list->setName("heroList");
  _list->setDirection(engine::ScrollView::Direction::VERTICAL);
  _list->setBounceable(true);
  _list->setPosition((screen.width - kListSize.width) / 2, kPanelBottom + kListMargin);
  addChild(_list, 3);

  // Above the panel's top edge: the title in the middle, the sort bar on the left.
  const float band = (top - middleTop) / 2 + middleTop;
  auto title = vx::createSprite(kTitleImage, {0.5f, 0.5f});
  title->setScale(kTitleScale);
  title->setPosition(screen.width / 2, band);
  addChild(title, 3, "illustrationTitle");
  initSortBar({kSide + 10, band + kSortBarSize.height / 2});

  // Both markers live in the scrolled container, so they move with the cells, and at z 2 they lie
  // above the cells at z 1. They are centre-anchored like the cells, so a cell's position can be
  // copied to them unchanged.
  _selectedMarker = engine::Node::create();
  _selectedMarker->setName("selectedMarker");
  _selectedMarker->setContentSize(kCellSize);
  _selectedMarker->setAnchorPoint({0.5f, 0.5f});
  _list->getContainer()->addChild(_selectedMarker, 2);
  _pressedMarker = engine::Node::create();
  _pressedMarker->setName("pressedMarker");
  _pressedMarker->setContentSize(kCellSize);
  _pressedMarker->setAnchorPoint({0.5f, 0.5f});
  _list->getContainer()->addChild(_pressedMarker, 2);

  // Cells are appended in list order, which is what makes _heroIcon[hero.index] the cell of that
  // hero. Reordering or skipping heroes here would break selection, layout and taps.
  for (const auto& hero : _heroList) {
    auto cell = createCell(hero);
    _list->getContainer()->addChild(cell, 1);
    _heroIcon.push_back(std::move(cell));
  }
}

// Lays out the closed bar, the stretchable background behind it, the touch catcher and the hidden
// entries. topLeft is the bar's top-left corner; everything below is measured down from it.
void IllustrationLayer::initSortBar(engine::Vec2 topLeft) {
  const engine::Size bar = kSortBarSize;
  _dropBg = vx::getScaleNode(kDropBg, bar);
  _dropBg->setName("sortDropBg");
  // Anchored at the top left so that scaling in y stretches it downwards while its top edge stays
  // level with the bar.
  _dropBg->setAnchorPoint({0, 1});
  _dropBg->setPosition(topLeft);
  addChild(_dropBg, kDropZ);

  // The bar's two looks: the box with the arrow, pressed with the pressed arrow.
  auto look = [&](const char* arrowFile) {
    auto box = vx::getScaleNode(kSortBox, bar);
    auto arrow = vx::createSprite(arrowFile, {0.5f, 0.5f});
    arrow->setPosition(bar.width - arrow->getContentSize().width / 2 - 8, bar.height / 2);
    box->addChild(arrow, 1, "sortArrow");
    // Runs once per look, so _arrows ends up with both arrows and turnArrow can turn them
    // together, whichever look is showing.
    _arrows.push_back(arrow);
    return box;
  };
  _sortCaption = VXLabel::create(captionOf(_sortType), kCaptionSize);
  _sortCaption->setName("sortCaption");
  _sortBar = VXPushButton::createWithParams(
      {.normalNode = look(kArrowUp), .selectedNode = look(kArrowDown), .label = _sortCaption});
  _sortBar->setName("sortBar");
  _sortBar->setPosition(topLeft.x + bar.width / 2, topLeft.y - bar.height / 2);
  _sortBar->setTouchEndedCallback([this](engine::Touch&) { openDrop(); });
  addChild(_sortBar, kDropZ + 1);

  // Created without shade and hidden until the drop-down has finished opening. A touch that
  // reaches it closes the list without changing the mode; the entries sit above it.
  _catcher = VXDialog::create(0);
  _catcher->setName("sortCatcher");
  _catcher->setVisible(false);
  _catcher->setTouchBeganCallback([this](engine::Touch&) { closeDrop(); });
  addChild(_catcher, kCatcherZ);

  // One entry fewer than there are modes, because the current mode is not offered: three modes
  // give entries 1 and 2. Each lies 50 below the one before, with its separator on its top edge.
  for (int entry = 1; entry < _typeNum; ++entry) {
    const float y = topLeft.y - bar.height - kEntryHeight * static_cast<float>(entry - 1);
    auto separator = vx::createSprite(kSeparator, {0.5f, 0.5f});
    // Stretches the image to the bar's width; the floor of 1 keeps a zero-width image from causing
    // a division by zero.
    separator->setScale(bar.width / std::max(1.0f, separator->getContentSize().width), 1);
    separator->setPosition(topLeft.x + bar.width / 2, y);
    separator->setVisible(false);
    addChild(separator, kDropZ + 2);
    _separators.push_back(separator);

    auto area = engine::Node::create();
    area->setContentSize({bar.width, kEntryHeight});
    auto button = VXPushButton::createWithParams(
        {.normalNode = area, .text = captionOf(modeOfEntry(entry, _sortType)),
         .fontSize = kCaptionSize});
    button->setName("sortEntry" + std::to_string(entry));
    button->setPosition(topLeft.x + bar.width / 2, y - kEntryHeight / 2);
    button->setVisible(false);
    // The entry number is captured, not the mode, since the mode an entry stands for changes with
    // the current one.
    button->setTouchEndedCallback([this, entry](engine::Touch&) { clickTypeCallback(entry); });
    addChild(button, kDropZ + 1);
    _entries.push_back(button);
  }
}

// Builds a cell without placing it; refreshUI does that. The callbacks look the cell up through
// _heroIcon when they run, by which time initUI has stored it there.
std::shared_ptr<engine::Node> IllustrationLayer::createCell(const IllustrationHero& hero) {
  auto cell = engine::Node::create();
  cell->setName("heroCell" + std::to_string(hero.index));
  cell->setContentSize(kCellSize);
  cell->setAnchorPoint({0.5f, 0.5f});
  const engine::Vec2 mid{kCellSize.width / 2, kCellSize.height / 2};

  // What shrinks when pressed: the frames, the portrait and the name.
  auto content = engine::Node::create();
  content->setName("cellContent");
  content->setContentSize(kCellSize);
  content->setAnchorPoint({0.5f, 0.5f});
  content->setPosition(mid);
  cell->addChild(content);
  auto outer = vx::getScaleNode(kCellOuter, kCellSize);
  content->addChild(outer);
  const engine::Size innerSize{kCellSize.width - 8, kCellSize.height - 8};
  auto inner = vx::getScaleNode(kCellInner, innerSize);
  inner->setPosition(4, 4);
  content->addChild(inner);
  auto heroBg = vx::createSprite(kHeroBg, {0.5f, 0.5f});
  heroBg->setPosition(mid.x, kCellSize.height - 56);
  content->addChild(heroBg);
  // Not clickable itself: the tap belongs to the whole cell.
  auto portrait = HeroNode::createWithParams(
      {.heroid = hero.id, .star = -1, .level = -1, .advance = 1, .clickable = false});
  portrait->setPosition(heroBg->getPosition());
  content->addChild(portrait);
  auto name = VXLabel::create(hero.name, kNameSize);
  name->setName("heroName");
  name->setAnchorPoint({0.5f, 0.5f});
  name->setPosition(mid.x, 16);
  content->addChild(name);

  // Added to the cell and not to the content, so the effect keeps its size while the cell is
  // pressed.
  if (hero.shine) {
    auto shine = engine::SkeletonAnimation::create(kShineJson, kShineAtlas);
    shine->setName("cellShine");
    shine->setPosition(mid);
    shine->setAnimation(0, "animation", true);
    cell->addChild(shine, 1);
  }

  // The cell lets touches through to the list: a drag scrolls and opens nothing.
  auto touch = VXTouch::attach(*cell, false);
  touch->setCancelOnMove(true);
  // Weak, so the hooks do not keep the content node alive once the cell is gone.
  std::weak_ptr<engine::Node> weakContent = content;
  auto restore = [weakContent] {
    if (auto c = weakContent.lock()) c->setScale(1);
  };
  touch->setHooks({.pressed =
                       [this, weakContent, index = hero.index] {
                         if (auto c = weakContent.lock()) c->setScale(kPressedScale);
                         _pressedMarker->setPosition(_heroIcon[index]->getPosition());
                       },
                   .released = restore});
  touch->setTouchEndedCallback([this, index = hero.index](engine::Touch& t) {
    // A cell scrolled out of the list's window is not under the finger.
    if (!VXTouch::isContainTouch(*_list, t.startLocation)) return;
    // The page is opened by a short timer on the cell, after the touch callback has returned, not
    // from inside it.
    framework::performWithDelay(
        _heroIcon[index].get(), [this, index] { openHeroPage(index); }, kOpenDelay);
  });
  return cell;
}

// Groups the heroes for the current mode and sizes the scroll container to fit. The heights and
// the skipping of empty groups must match the layout in refreshUI, or the last rows would fall
// outside the container or leave a gap.
void IllustrationLayer::sortData() {
  _heroData = illustration::sortData(_heroList, _sortType);
  float height = 0;
  for (const auto& group : _heroData) {
    if (group.empty()) continue;
    // Rounds up to whole rows: 17 heroes give (17 + 7) / 8 = 3 rows, so the group takes 50 + 3 *
    // 150 = 500.
    const auto rows = (group.size() + kColumns - 1) / kColumns;
    height += kTitleHeight + kRowHeight * static_cast<float>(rows);
  }
  // Never shorter than the window, so a short list still starts at the window's top edge.
  _list->setContainerSize({kListSize.width, std::max(height, kListSize.height)});
}

void IllustrationLayer::refreshUI() {
  // Must come first, since the layout below starts from the container height set there.
  sortData();
  for (const auto& title : _titles) title->removeFromParent();
  _titles.clear();
  // A hero that is in no group under this mode stays hidden, as only the cells placed below are
  // shown again.
  for (const auto& cell : _heroIcon) cell->setVisible(false);

  // Only while nothing is selected: the first hero of the first non-empty group is taken. A later
  // change of mode keeps the selected hero. With no heroes at all the id stays 0.
  if (_selectedId == 0) {
    for (const auto& group : _heroData) {
      if (group.empty()) continue;
      select(group.front().id);
      break;
    }
  }

  auto* container = _list->getContainer();
  const float columnWidth = kListSize.width / kColumns;
  // y runs upwards, so the layout starts at the container's height and works down.
  float y = container->getContentSize().height;
  for (std::size_t g = 0; g < _heroData.size(); ++g) {
    const auto& group = _heroData[g];
    if (group.empty()) continue;
    auto band = vx::createSprite(kGroupTitleBg, {0.5f, 0.5f});
    band->setName("groupTitle");
    band->setPosition(kListSize.width / 2, y - kTitleHeight / 2);
    auto text = VXLabel::create(
        LANGUAGE_ILLUSTRATION_SORTTYPE(_sortType, static_cast<double>(g + 1)), kGroupTitleSize);
    text->setName("groupTitleText");
    text->setAnchorPoint({0.5f, 0.5f});
    text->setPosition(band->getContentSize().width / 2, band->getContentSize().height / 2);
    band->addChild(text);
    container->addChild(band, 1);
    _titles.push_back(band);
    y -= kTitleHeight;
    for (std::size_t k = 0; k < group.size(); ++k) {
      const auto row = static_cast<float>(k / kColumns);
      const auto column = static_cast<float>(k % kColumns);
      auto& cell = _heroIcon[group[k].index];
      // Cells are centred in columns of 1040 / 8 = 130. With y at 450 after the title, k = 9 is
      // row 1, column 1: x = 130 * 1.5 = 195 and y = 450 - 150 * 1.5 = 225.
      cell->setPosition(columnWidth * (column + 0.5f), y - kRowHeight * (row + 0.5f));
      cell->setVisible(true);
    }
    y -= kRowHeight * static_cast<float>((group.size() + kColumns - 1) / kColumns);
  }
  // Repeated now that the cells have moved: the marker copied a position and would otherwise stay
  // at the old place.
  select(_selectedId);
  // Offset 0 shows the container's bottom end, so the top needs a negative one: a height of 500 in
  // a window of 420 gives -80.
  _list->setContentOffsetInDuration(
      {0, kListSize.height - container->getContentSize().height}, kScrollTopTime);
}

// Reads the texts back from the bands on screen, so it reports what the last refresh built; a band
// without the text label is skipped.
std::vector<std::string> IllustrationLayer::groupTitles() const {
  std::vector<std::string> titles;
  for (const auto& band : _titles) {
    if (auto* text = dynamic_cast<engine::Label*>(band->getChildByName("groupTitleText"))) {
      titles.push_back(text->getString());
    }
  }
  return titles;
}

// Stores the id even when no hero has it; the marker then stays where it was. Also called from the
// hero page whenever that turns to another hero.
void IllustrationLayer::select(int heroId) {
  _selectedId = heroId;
  for (const auto& hero : _heroList) {
    if (hero.id == heroId) {
      _selectedMarker->setPosition(_heroIcon[hero.index]->getPosition());
      return;
    }
  }
}

void IllustrationLayer::openHeroPage(int index) {
  // Undoes the press effect, so the cell has full size when the page lies over it.
  _heroIcon[index]->getChildByName("cellContent")->setScale(1);
  const int heroId = _heroList[index].id;
  // The hero page holds the catalogue weakly: its callback does nothing once the catalogue is
  // gone, and the two do not keep each other alive.
  std::weak_ptr<engine::Node> weak = shared_from_this();
  auto heroPage = IllustrationHeroLayer::create(
      {.id = heroId, .sort = _sortType, .callBack = [weak](int id) {
         if (auto self = weak.lock()) static_cast<IllustrationLayer&>(*self).select(id);
       }});
  LayerManager::addLayout(heroPage, {.noHide = true});
  // Needed here because the page reports only later turns, not the hero it opens with.
  select(heroId);
}

void IllustrationLayer::turnArrow(bool open) {
  for (const auto& arrow : _arrows) arrow->setRotation(open ? 180 : 0);
}

// Opens in two stages: the background stretches first, and the entries, separators and catcher
// appear when it is done. The bar is not clickable from the start, and a second call while open
// returns at once.
void IllustrationLayer::openDrop() {
  if (_dropOpen) return;
  _dropOpen = true;
  _sortBar->setClickable(false);
  turnArrow(true);
  for (std::size_t i = 0; i < _entries.size(); ++i) {
    // Captions are renewed at each opening because the left-out mode may have changed: in mode 2
    // the entries stand for modes 1 and 3, in mode 3 for 1 and 2.
    _entries[i]->setText(captionOf(modeOfEntry(static_cast<int>(i) + 1, _sortType)));
  }
  // The scale that makes the bar-high background cover bar and entries: with two entries (44 +
  // 100) / 44, about 3.27.
  const float stretched = (kSortBarSize.height + kEntryHeight * static_cast<float>(_entries.size())) /
                          kSortBarSize.height;
  _dropBg->stopAllActions();
  _dropBg->runAction(engine::Sequence::create(
      {engine::ScaleTo::create(kDropTime, 1, stretched), engine::CallFunc::create([this] {
         // The entries must not appear if the list was closed while the background was still
         // stretching.
         if (!_dropOpen) return;
         for (const auto& s : _separators) s->setVisible(true);
         for (const auto& e : _entries) e->setVisible(true);
         _catcher->setVisible(true);
       })}));
}

// Reverses openDrop at any stage: entries and catcher vanish at once and only the background
// shrinks over time. Stopping its actions first drops an unfinished opening together with the step
// that would show the entries.
void IllustrationLayer::closeDrop() {
  _dropOpen = false;
  _catcher->setVisible(false);
  turnArrow(false);
  _sortBar->setClickable(true);
  for (const auto& s : _separators) s->setVisible(false);
  for (const auto& e : _entries) e->setVisible(false);
  _dropBg->stopAllActions();
  _dropBg->runAction(engine::ScaleTo::create(kDropTime, 1, 1));
}

void IllustrationLayer::clickTypeCallback(int entry) {
  // Valid entries run from 1 to _typeNum - 1; with no modes each number is refused and the list
  // stays as it is.
  if (entry < 1 || entry >= std::max(_typeNum, 1)) return;
  // The entry is translated with the old mode before that is overwritten: in mode 1, entry 1 gives
  // mode 2. The caption and the refresh below both read the new value.
  _sortType = modeOfEntry(entry, _sortType);
  closeDrop();
  _sortCaption->setString(captionOf(_sortType));
  refreshUI();
}
