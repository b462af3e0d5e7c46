/*
 * Turns a fixed list of rows into a tabbed page. open() filters the rows, switchTab() picks one
 * and builds its page at once or after a fetch, and showPage() swaps that page into the content
 * host. The frame is built late, by showHub(), and _built tells the other steps whether that has
 * happened. The strip's handlers, the taps and the red points share _rows, _current and
 * _highlighted: a cell index, a button's tag and an index into _rows are the same number from 0,
 * while switchTab() counts from 1.
 */
#include "src/layer/activity_layer/ActivityHub.h"

#include <algorithm>
#include <cstdio>

#include "engine/platform/Json.h"
#include "engine/platform/TextureCache.h"
#include "engine/ui/LayerColor.h"
#include "engine/ui/Sprite.h"
#include "src/data/GameUser.h"
#include "src/gui/VXTableView.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/helper/Helper.h"
#include "src/init/CustomEvent.h"
#include "src/init/GlobalValues.h"
#include "src/macro/Macro.h"
#include "src/manager/LayerManager.h"
#include "src/manager/PageFrame.h"
#include "src/network/http/ClientHttp.h"
#include "src/vx/EventBus.h"

namespace json = engine::json;

// Only stores its arguments. The rest waits for open(), because neither shared_from_this() nor a
// subclass's decorate() can be used during construction.
ActivityHub::ActivityHub(Look look, std::vector<HubRow> rows)
    : _look(std::move(look)), _allRows(std::move(rows)) {}

ActivityHub::~ActivityHub() = default;

// Looks the page up by name instead of keeping a pointer, so a removed page cannot leave a stale
// one behind. Null before the frame exists and while no page is shown.
engine::Node* ActivityHub::tabPage() const {
  return _host ? _host->getChildByName(kTabPageName) : nullptr;
}

// The rows are filtered here once, so an activity that opens or closes later does not change the
// strip. The state is reset before switchTab(), which reads _built and _rows.
void ActivityHub::open(int tab) {
  initPage();
  _current = 0;
  _highlighted = nullptr;
  _built = false;
  _rows = hubRows::openRows(_allRows, gameUser().getActivityOpenStatus());
  if (_look.listensForRedPoints) {
    vx::addEventListenerWithNode({.name = CUSTOM_EVENT::REFRESH_ACTIVITIESTAB_REDPOINT,
                                  .callback = [this](engine::EventCustom&) { refreshTabRedPoint(); },
                                  .node = this});
  }
  switchTab(tab);
}

void ActivityHub::switchTab(int tab) {
  if (tab < 1) tab = 1;
  if (_look.frameBeforeFetch && !_built) showHub();
  if (tab > static_cast<int>(_rows.size())) {
    // With five open rows, tab 6 ends here. If the hub is not up yet, no reply will follow to lift
    // the shield, so it is lifted now.
    if (!_built) LayerManager::removeShieldLayout();
    return;
  }
  const HubRow row = _rows[static_cast<std::size_t>(tab - 1)];
  // A row without an endpoint gets its page in this same call; showPage() then hands the module an
  // empty response.
  if (row.url.empty()) {
    showPage(row, nullptr);
    return;
  }
  // The callbacks hold the hub weakly and the row by value: a reply that outlives the hub is
  // dropped, and one that arrives late still knows its row.
  std::weak_ptr<engine::Node> weak = shared_from_this();
  ClientHttp::httpActivity(
      row.url, shared_from_this(),
      [weak, row](const HttpResponse& reply) {
        if (auto hub = std::static_pointer_cast<ActivityHub>(weak.lock())) hub->showPage(row, &reply);
      },
      json::Value::object(),
      [weak](const HttpResponse*) {
        // A hub whose first page never came is never shown: the shield of its opening goes.
        auto hub = std::static_pointer_cast<ActivityHub>(weak.lock());
        // Once the frame is up nothing is done here, so the page shown before stays in place.
        if (hub && !hub->_built) LayerManager::removeShieldLayout();
      });
}

// The frame is complete before the layer manager receives the hub, and the shield goes last.
// Callers check _built first, since a second run would build the frame again.
void ActivityHub::showHub() {
  initWithData();
  _built = true;
  LayerManager::addLayout(std::static_pointer_cast<ActivityHub>(shared_from_this()));
  LayerManager::removeShieldLayout();
}

void ActivityHub::showPage(const HubRow& row, const HttpResponse* reply) {
  if (!_built) showHub();
  // The old page goes before the new one is known to exist, so a row whose module is unregistered
  // or returns nothing leaves the host empty. It also keeps a single child under this name.
  if (auto* old = tabPage()) _host->removeChild(old, true);
  if (!ModuleLoader::getInstance().isRegistered(row.file)) {
    std::printf("activity hub: the tab page %s is not built yet; nothing shown\n", row.file.c_str());
    return;
  }
  auto module = requireModule<ActivityTabModule>(row.file);
  auto page = module ? module->create({.httpData = reply ? *reply : HttpResponse(), .parentLayer = this})
                     : nullptr;
  if (!page) {
    std::printf("activity hub: the tab page %s gave nothing\n", row.file.c_str());
    return;
  }
  // With the anchor at the bottom left, tabPageOrigin is the page's corner and not its centre.
  page->setAnchorPoint({0, 0});
  page->setPosition(_look.tabPageOrigin);
  _host->addChild(page, 1, kTabPageName);
}

// --- Frame and strip ---

void ActivityHub::initWithData() {
  vx::PageParams params;
  if (!_look.background.empty()) params.bg = _look.background;
  vx::buildBasePage(*this, params);
  const engine::Size page = getContentSize().width > 0 ? getContentSize() : winSize;
  if (_look.overlay.a > 0) {
    addChild(engine::LayerColor::create(_look.overlay, page.width, page.height), 0, "hubOverlay");
  }
  auto panel = vx::getScaleNode(_look.panelImage, _look.panelSize);
  panel->setAnchorPoint({0.5f, 0.5f});
  // Height left under the top bar. If the page were 640 high and the bar 60, the panel's centre
  // would be at 290, against 320 when centred on the page.
  const float below = page.height - topBarHeight;
  panel->setPosition(page.width / 2, _look.panelCentredOnPage ? page.height / 2 : below / 2);
  addChild(panel, 0, "hubPanel");
  // _host does not own its node: the panel, or the inner node below, stays alive as a child in the
  // tree.
  _host = panel.get();
  if (_look.hostRect.size.width > 0) {
    auto inner = engine::Node::create();
    inner->setContentSize(_look.hostRect.size);
    inner->setPosition(_look.hostRect.origin);
    panel->addChild(inner, 1, "hubInnerPanel");
    _host = inner.get();
  }
  decorate(*panel);
  buildStrip(*panel);
}

void ActivityHub::buildStrip(engine::Node& panel) {
  // The spacing is added only along the strip's direction: tabs of 120 by 94 with spacing 8 give
  // cells of 128 by 94 in a horizontal strip.
  const engine::Size cell = _look.verticalStrip
                                ? engine::Size{_look.tabSize.width, _look.tabSize.height + _look.tabSpacing}
                                : engine::Size{_look.tabSize.width + _look.tabSpacing, _look.tabSize.height};
  // A left-to-right strip shorter than its area starts at the area's left edge.
  engine::Size view = _look.stripRect.size;
  if (!_look.verticalStrip) {
    // With cells 128 wide and an area of 856, four rows give a view of 512, while seven would need
    // 896 and are held to 856.
    view.width = std::min(view.width, cell.width * static_cast<float>(_rows.size()));
  }
  _strip = vx::VXTableView::create(view);
  _strip->setName(kStripName);
  _strip->setDirection(_look.verticalStrip ? engine::ScrollView::Direction::VERTICAL
                                           : engine::ScrollView::Direction::HORIZONTAL);
  _strip->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TOP_DOWN);
  _strip->setBounceable(_look.stripScrolls);
  if (!_look.stripScrolls) _strip->setTouchEnabled(false);
  _strip->setPosition(_look.stripRect.origin);
  _strip->setNumberOfCellsHandler([this](vx::VXTableView&) { return static_cast<long>(_rows.size()); });
  _strip->setCellSizeHandler([cell](vx::VXTableView&, long) { return cell; });
  _strip->setCellAtIndexHandler([this, cell](vx::VXTableView& view, long idx) {
    auto c = view.dequeueCell();
    if (!c) c = vx::VXTableViewCell::create(cell);
    // A reused cell that held the highlighted button: that button is off screen now.
    if (_highlighted && _highlighted->getParent() == c.get()) _highlighted = nullptr;
    // Must follow the check above, since removing the children can destroy the button _highlighted
    // points to.
    c->removeAllChildren();
    const int position = static_cast<int>(idx);
    auto button = makeTabButton(position);
    button->setPosition(cell.width / 2, cell.height / 2);
    c->addChild(button);
    // The highlight belongs to the position, not to a button, so the cell made for _current takes
    // it over and any earlier holder is unselected.
    if (position == _current) {
      if (_highlighted && _highlighted != button.get()) _highlighted->setSelected(false);
      button->setSelected(true);
      _highlighted = button.get();
    } else {
      addTabRedPoint(*button, position);
    }
    return c;
  });
  panel.addChild(_strip, 2);
  // Comes after the handlers are set, because the cells are made through them.
  _strip->reloadData();
}

std::shared_ptr<VXPushButton> ActivityHub::makeTabButton(int position) {
  const HubRow& row = _rows[static_cast<std::size_t>(position)];
  const std::string picture = _look.picturePrefix + std::to_string(row.pictureid) + ".png";
  vx::ButtonParams params{.needSwallow = !_look.buttonsPassTouches};
  // A face: the tab image with the tab's picture above it (or on it).
  auto face = [&](const std::string& image) {
    auto node = engine::Node::create();
    node->setContentSize(_look.tabSize);
    auto base = vx::createSprite(image, {0.5f, 0});
    base->setPosition(_look.tabSize.width / 2, 0);
    node->addChild(base);
    if (_look.face != TabFace::Title) {
      // PictureOn centres the picture on the tab image; PictureAbove rests its bottom edge on the
      // image's top. For an image 40 high that means y 20 or y 40.
      auto pic = vx::createSprite(picture, {0.5f, _look.face == TabFace::PictureOn ? 0.5f : 0});
      pic->setPosition(_look.tabSize.width / 2, _look.face == TabFace::PictureOn
                                                    ? base->getContentSize().height / 2
                                                    : base->getContentSize().height);
      node->addChild(pic, 1);
    }
    return node;
  };
  params.normalNode = face(_look.tabNormal);
  params.selectedNode = face(_look.tabSelected);
  auto button = VXPushButton::createWithParams(params);
  // onTabTapped() reads the tag back to find the row of the tab that loses the highlight.
  button->setTag(position);
  button->setName("activityTab_" + std::to_string(position));
  if (_look.face != TabFace::PictureOn && !row.title.empty()) {
    auto title = vx::createLabel({.text = row.title, .fontSize = 20});
    // Measured on the tab image alone: tabSize may include the picture above, and half of that
    // would put the title too high.
    const float tabHeight = vx::createSprite(_look.tabNormal)->getContentSize().height;
    title->setPosition(_look.tabSize.width / 2, tabHeight / 2);
    title->setName("activityTabTitle");
    button->addChild(title, 3);
  }
  // The callback takes a raw pointer because a shared one, stored in the button itself, would keep
  // the button alive forever.
  VXPushButton* raw = button.get();
  button->setTouchEndedCallback([this, raw, position](engine::Touch&) { onTabTapped(*raw, position); });
  return button;
}

// Moves the highlight before fetching, so the strip reacts at once and keeps the new highlight
// even if the request fails. _highlighted may be null when its cell is off screen. A tap on the
// current tab skips the first block, so it does not get its own red point back.
void ActivityHub::onTabTapped(VXPushButton& button, int position) {
  if (_highlighted && _highlighted != &button) {
    addTabRedPoint(*_highlighted, _highlighted->getTag());
    _highlighted->setSelected(false);
  }
  button.setSelected(true);
  _highlighted = &button;
  _current = position;
  button.removeChildByName(kRedPointName);
  switchTab(position + 1);
}

void ActivityHub::addTabRedPoint(VXPushButton& button, int position) {
  // Removed first in every case, so repeated calls never stack points and a flag that is no longer
  // 1 clears the old one.
  button.removeChildByName(kRedPointName);
  if (position < 0 || position >= static_cast<int>(_rows.size())) return;
  if (!hubRows::redPointLit(gameUser().getActivibyStatus(),
                            _rows[static_cast<std::size_t>(position)].redPointid)) {
    return;
  }
  // Anchored at its own top right corner, so the point lies inside the corner of the tab face.
  auto point = vx::createSprite(kRedPointImage, {1, 1});
  point->setPosition(_look.tabSize.width, _look.tabSize.height);
  button.addChild(point, 5, kRedPointName);
}

void ActivityHub::refreshTabRedPoint() {
  if (_strip) _strip->reloadData();
}

// --- Cleanup ---

void ActivityHub::cleanup() {
  vx::dispatchEvent(CUSTOM_EVENT::REFRESH_TOP_INFO);
  auto& cache = engine::TextureCache::getInstance();
  std::vector<std::string> textures = ownTextures();
  textures.insert(textures.end(), {_look.panelImage, _look.tabNormal, _look.tabSelected});
  if (!_look.background.empty()) textures.push_back(_look.background);
  if (!_look.picturePrefix.empty()) {
    // Goes through the open rows only, as no other row had a button made. The paths must be
    // composed exactly as in makeTabButton() to match the cache keys.
    for (const HubRow& row : _rows) {
      textures.push_back(_look.picturePrefix + std::to_string(row.pictureid) + ".png");
    }
  }
  for (const auto& path : textures) cache.removeTextureForKey(path);
  helper::collectMemory();
  BasePageLayer::cleanup();
}
