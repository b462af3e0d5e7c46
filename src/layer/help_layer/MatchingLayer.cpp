/*
 * Lays out the line-up page once and refills it whenever an arrow changes the index. create drives
 * the build: init reads the table, makes the labels, the figure node and the arrows, and ends in
 * refreshInfo. The arrows move _currentIndex, which counts from 1, and call refreshInfo again; it
 * clears the old figures, writes the two texts and hands the hero ids to createHero. The labels
 * and _figureArea must therefore exist before the first refreshInfo.
 */
#include "src/layer/help_layer/MatchingLayer.h"

#include <algorithm>

#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/gui/vx/VXLabel.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/macro/HeroVisuals.h"
#include "src/macro/Macro.h"
#include "src/manager/LayerManager.h"
#include "src/manager/PageFrame.h"

namespace {

constexpr const char* kBackground = "res/help/match/bg.png";
constexpr const char* kTitlePlate = "res/help/match/title.png";
constexpr const char* kIntroductionPlate = "res/help/match/introductionBg.png";
constexpr const char* kHeroBottom = "res/help/match/heroBottom.png";
constexpr const char* kHeading = "阵容简介：";
constexpr float kTextSize = 20;
constexpr float kDescriptionSize = 18;
constexpr float kLeft = 40;
constexpr float kTextPadding = 20;

}  // namespace

std::shared_ptr<MatchingLayer> MatchingLayer::create(engine::Node* /*opener*/) {
  std::shared_ptr<MatchingLayer> page(new MatchingLayer());
  page->initPage();
  page->setName("MatchingLayer");
  vx::buildBasePage(*page, {.bg = kBackground, .isShadow = true});
  // init places its nodes from getContentSize, so it follows the set-up of the base page; the page
  // is already filled when LayerManager gets it.
  page->init();
  LayerManager::addLayout(page);
  return page;
}

void MatchingLayer::init() {
  _teamDatas = lineups::readLineups();
  _maxIndex = static_cast<int>(_teamDatas.size());
  _currentIndex = 1;
  const engine::Size screen = getContentSize();
  const float top = screen.height - topBarHeight - 20;

  auto titlePlate = vx::createSprite(kTitlePlate, {0, 1});
  titlePlate->setPosition(kLeft, top);
  addChild(titlePlate, 2, "titlePlate");
  _title = VXLabel::create("", kTextSize);
  _title->setName("lineupName");
  _title->setAnchorPoint({0, 0.5f});
  _title->setPosition(kTextPadding, titlePlate->getContentSize().height / 2);
  titlePlate->addChild(_title);

  auto plate = vx::createSprite(kIntroductionPlate, {0, 1});
  // Both plates are anchored at their top left corner, so this one starts 16 below the title
  // plate's lower edge whatever the height of that image.
  plate->setPosition(kLeft, top - titlePlate->getContentSize().height - 16);
  addChild(plate, 2, "introductionPlate");
  const engine::Size plateSize = plate->getContentSize();
  auto heading = VXLabel::create(kHeading, kTextSize);
  heading->setName("introductionHeading");
  heading->setAnchorPoint({0, 1});
  heading->setPosition(kTextPadding, plateSize.height - kTextPadding);
  plate->addChild(heading);
  _description = VXLabel::create("", kDescriptionSize);
  _description->setName("lineupDescription");
  _description->setAnchorPoint({0, 1});
  // The wrap width is the plate less the padding on both sides: a plate 400 wide leaves 360. The
  // floor of 1 keeps the width positive for a very narrow image.
  _description->setDimensions(std::max(1.0f, plateSize.width - 2 * kTextPadding), 0);
  _description->setPosition(kTextPadding,
                            heading->getPosition().y - heading->getContentSize().height - 10);
  plate->addChild(_description);

  _figureArea = engine::Node::create();
  _figureArea->setName("figureArea");
  addChild(_figureArea, 2);

  // Halfway between the two rows: (330 + 170) / 2 = 250. The arrows stand 110 outside the outer
  // places of the upper row, at x 490 and 1090.
  const float arrowY = (kPlaces[0].y + kPlaces[3].y) / 2;
  _left = VXPushButton::createWithParams(
      {.normalFile = kArrowLeft, .selectedFile = kArrowLeftPressed, .endCallback = [this](auto&) {
         // The page owns the button and the button owns this callback, so it captures a bare this;
         // a shared pointer here would close a cycle and keep the page alive.
         if (_currentIndex <= 1) return;
         _currentIndex = std::max(1, _currentIndex - 1);
         refreshInfo();
       }});
  _left->setName("arrowLeft");
  _left->setPosition(kPlaces[0].x - 110, arrowY);
  addChild(_left, 3);
  _right = VXPushButton::createWithParams(
      {.normalFile = kArrowRight, .selectedFile = kArrowRightPressed, .endCallback = [this](auto&) {
         if (_currentIndex >= _maxIndex) return;
         _currentIndex = std::min(_maxIndex, _currentIndex + 1);
         refreshInfo();
       }});
  _right->setName("arrowRight");
  _right->setPosition(kPlaces[2].x + 110, arrowY);
  addChild(_right, 3);

  refreshInfo();
}

void MatchingLayer::refreshInfo() {
  // The figures are held by the node tree and by _figures, so both are emptied, and before the
  // early return below; otherwise an old line-up would stay on the page.
  _figureArea->removeAllChildren();
  _figures.clear();
  // An empty table leaves the page empty.
  if (_currentIndex < 1 || _currentIndex > _maxIndex) {
    _title->setString("");
    _description->setString("");
    return;
  }
  const auto& lineup = _teamDatas[_currentIndex - 1];
  _title->setString(lineup.name);
  _description->setString(lineup.description);
  createHero(lineup.heroIds);
}

void MatchingLayer::createHero(const std::vector<int>& heroIds) {
  // lineups::kPlaces is the number of places, while the class's own kPlaces holds their points.
  // Seven ids give five figures; two ids give two and leave the other places without a base.
  const std::size_t count = std::min<std::size_t>(heroIds.size(), lineups::kPlaces);
  for (std::size_t i = 0; i < count; ++i) {
    // The lower row stands in front of the upper one.
    const int z = i < 3 ? 1 : 2;
    auto base = vx::createSprite(kHeroBottom, {0.5f, 0.5f});
    base->setName("heroBottom");
    base->setPosition(kPlaces[i]);
    _figureArea->addChild(base, z);
    auto figure = vx::getHeroSpineById(heroIds[i]);
    figure->setName("lineupFigure");
    figure->setScale(kFigureScale);
    figure->setPosition(kPlaces[i]);
    figure->setAnimation(0, "idle", true);
    _figureArea->addChild(figure, z);
    _figures.push_back(figure);
  }
}
