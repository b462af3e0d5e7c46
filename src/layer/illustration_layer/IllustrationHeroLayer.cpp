/*
 * Builds one hero's page as a fixed frame of labels, score lines and arrow buttons, then fills it
 * from a record each time the hero changes. The frame is laid out once by build; show rewrites its
 * texts and swaps the figure, so turning a page never rebuilds the panel. The listing order is
 * taken when the page is created and kept for its lifetime, and step walks it from the hero now in
 * _info. A turn ends by handing the new id to the callback, which lets the catalogue move its own
 * selection along.
 */
#include "src/layer/illustration_layer/IllustrationHeroLayer.h"

#include <algorithm>
#include <string>

#include "engine/platform/Json.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Label.h"
#include "src/gui/vx/VXLabel.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/language/LanguageZh.h"
#include "src/layer/help_layer/MatchingLayer.h"
#include "src/layer/illustration_layer/IllustrationLayer.h"
#include "src/macro/HeroVisuals.h"
#include "src/macro/Macro.h"
#include "src/manager/LayerManager.h"
#include "src/manager/PageFrame.h"

namespace {

// Both images belong to the catalogue, which also lists them among those it evicts from the
// texture cache on cleanup.
constexpr const char* kPanel = IllustrationLayer::kMiddlePanel;
constexpr const char* kHeroBg = IllustrationLayer::kHeroBg;
constexpr float kTextLeft = 380;
constexpr float kTextWidth = 470;

// Anchored at the top left, so a longer text grows downwards from its position. A width above 0
// fixes the line width and leaves the height open; 0 leaves the text on its own width.
std::shared_ptr<engine::Label> textLabel(float size, float width = 0) {
  auto label = VXLabel::create("", size);
  label->setAnchorPoint({0, 1});
  if (width > 0) label->setDimensions(width, 0);
  return label;
}

}  // namespace

// The order matters: build reads the page's content size, and show writes into the labels build
// makes. The first show does not run the callback, so the caller has to select the first hero
// itself.
std::shared_ptr<IllustrationHeroLayer> IllustrationHeroLayer::create(
    const IllustrationHeroParams& params) {
  std::shared_ptr<IllustrationHeroLayer> page(new IllustrationHeroLayer());
  page->init(kShade);
  page->setName("IllustrationHeroLayer");
  page->_sort = params.sort;
  page->_callBack = params.callBack;
  page->_order = illustration::listedIds(illustration::readHeroes(), params.sort);
  page->build();
  page->show(params.id);
  return page;
}

void IllustrationHeroLayer::build() {
  const engine::Size screen = getContentSize();
  _panel = vx::getScaleNode(kPanel, kPanelSize);
  _panel->setAnchorPoint({0.5f, 0.5f});
  _panel->setPosition(screen.width / 2, screen.height / 2);
  addChild(_panel, 1, "heroPanel");

  _figureBase = vx::createSprite(kHeroBg, {0.5f, 0.5f});
  _figureBase->setScale(2);
  // The figure, name and autograph share x 190 as their centre line, left of the text column that
  // starts at 380.
  _figureBase->setPosition(190, kPanelSize.height / 2 + 40);
  _panel->addChild(_figureBase, 0, "figureBase");
  _name = VXLabel::create("", 26);
  _name->setName("heroName");
  _name->setAnchorPoint({0.5f, 0.5f});
  _name->setPosition(190, 110);
  _panel->addChild(_name, 1);
  _autograph = VXLabel::create("", 18);
  _autograph->setName("heroAutograph");
  _autograph->setAnchorPoint({0.5f, 0.5f});
  _autograph->setPosition(190, 72);
  _panel->addChild(_autograph, 1);

  // Texts hang from this height: with a 500 high panel y is 460, the feature starts at 424 and the
  // story at 350.
  float y = kPanelSize.height - 40;
  auto heading = VXLabel::create(LANGUAGE_ILLUSTRATION_HEROINFO[1], 22);
  heading->setAnchorPoint({0, 1});
  heading->setPosition(kTextLeft, y);
  heading->setTextColor({255, 210, 90, 255});
  _panel->addChild(heading, 1);
  _feature = textLabel(18, kTextWidth);
  _feature->setName("heroFeature");
  _feature->setPosition(kTextLeft, y - 36);
  _panel->addChild(_feature, 1);
  _description = textLabel(18, kTextWidth);
  _description->setName("heroDescription");
  _description->setPosition(kTextLeft, y - 110);
  _panel->addChild(_description, 1);
  for (std::size_t i = 0; i < LANGUAGE_ILLUSTRATION_HEROSCORE.size(); ++i) {
    auto score = textLabel(18);
    score->setName("heroScore" + std::to_string(i + 1));
    // Two columns, filled row by row: i = 3 gives column 1 and row 1, so x = 380 + 240 = 620 and y
    // = 170 - 36 = 134.
    score->setPosition(kTextLeft + static_cast<float>(i % 2) * 240,
                       170 - static_cast<float>(i / 2) * 36);
    _panel->addChild(score, 1);
    _scores.push_back(score);
  }

  _left = VXPushButton::createWithParams({.normalFile = MatchingLayer::kArrowLeft,
                                          .selectedFile = MatchingLayer::kArrowLeftPressed,
                                          .endCallback = [this](engine::Touch&) { step(-1); }});
  _left->setName("heroPrev");
  _left->setPosition(-10, kPanelSize.height / 2);
  _panel->addChild(_left, 2);
  _right = VXPushButton::createWithParams({.normalFile = MatchingLayer::kArrowRight,
                                           .selectedFile = MatchingLayer::kArrowRightPressed,
                                           .endCallback = [this](engine::Touch&) { step(1); }});
  _right->setName("heroNext");
  _right->setPosition(kPanelSize.width + 10, kPanelSize.height / 2);
  _panel->addChild(_right, 2);

  _close = vx::createBtnClose([this] { LayerManager::removeLayout(this); });
  _close->setName("heroClose");
  _close->setPosition(kPanelSize.width - 10, kPanelSize.height - 10);
  _panel->addChild(_close, 2);
}

void IllustrationHeroLayer::show(int heroId) {
  _info = illustration::readHeroInfo(heroId);
  // Set from the argument because step looks this id up in _order to find where the page stands.
  _info.id = heroId;
  _name->setString(_info.name);
  _autograph->setString(_info.autograph);
  _feature->setString(_info.feature);
  _description->setString(_info.description);
  for (std::size_t i = 0; i < _scores.size(); ++i) {
    // A record with fewer scores than labels shows 0 for the rest, so no value of the previous
    // hero stays on screen.
    const double value = i < _info.scores.size() ? _info.scores[i] : 0;
    _scores[i]->setString(LANGUAGE_ILLUSTRATION_HEROSCORE[i + 1] +
                          engine::json::numberText(value));
  }
  // The old figure must leave the panel before the pointer is overwritten, or both heroes would be
  // drawn. The new one can be null, and then the page shows texts only.
  if (_figure) _figure->removeFromParent();
  _figure = vx::getHeroSpineById(heroId);
  if (_figure) {
    _figure->setName("heroFigure");
    _figure->setPosition(190, kPanelSize.height / 2 - 30);
    _figure->setAnimation(0, "idle", true);
    _panel->addChild(_figure, 1);
  }
}

// Moves by delta places in the listing order without wrapping: on the first of 10 heroes a step of
// -1 gives position -1 and returns, as does a step of 1 from position 9. An id absent from the
// order also leaves the page as it is.
void IllustrationHeroLayer::step(int delta) {
  auto at = std::find(_order.begin(), _order.end(), _info.id);
  if (at == _order.end()) return;
  const auto pos = (at - _order.begin()) + delta;
  if (pos < 0 || pos >= static_cast<long>(_order.size())) return;
  show(_order[pos]);
  // Runs after show, so _info.id is already the new hero.
  if (_callBack) _callBack(_info.id);
}
