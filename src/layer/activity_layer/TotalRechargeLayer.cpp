/*
 * Lays out the cumulative recharge tab and keeps its header in step with the ladder data. build
 * creates the nodes once, and render then updates the claimed count, the glow and the box's pulse
 * before the base class draws the tiers. The bonus rows live in a shared list that the page hands
 * to the pop-up, so claims made there reach the page through the same object. The page redraws its
 * header from them when the pop-up reports that it closed.
 */
#include "src/layer/activity_layer/TotalRechargeLayer.h"

#include <string>

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/platform/TextureCache.h"
#include "engine/ui/Label.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/language/LanguageFormat.h"
#include "src/language/LanguageZh.h"
#include "src/layer/activity_layer/ActivityHub.h"
#include "src/layer/activity_layer/ActivityWidgets.h"
#include "src/macro/Macro.h"
#include "src/macro/Openers.h"
#include "src/macro/TextHelpers.h"

using namespace rechargeLadder;

namespace {

// These four images are the ones cleanup drops from the texture cache, so an image added here
// belongs in that list too.
constexpr const char* kPicture = "res/activities/totalrecharge/totalrecharge_picture.png";
constexpr const char* kHeaderImage = "res/activities/totalrecharge/header_bg.png";
constexpr const char* kBoxImage = "res/activities/totalrecharge/bonus_box.png";
constexpr const char* kGlowImage = "res/activities/totalrecharge/bonus_glow.png";
constexpr float kColumnWidth = 200;
constexpr float kHeaderHeight = 62;
constexpr float kRowHeight = 132;

}  // namespace

std::shared_ptr<TotalRechargeLayer> TotalRechargeLayer::create(const ActivityTabParams& params) {
  std::shared_ptr<TotalRechargeLayer> page(new TotalRechargeLayer());
  page->build(params);
  return page;
}

bool TotalRechargeLayer::isPulsing() const {
  // The running action is looked up by its tag, so no separate flag can drift from the box's real
  // state.
  return _box && _box->getActionByTag(kPulseTag) != nullptr;
}

void TotalRechargeLayer::build(const ActivityTabParams& params) {
  const engine::Size size = params.parentLayer ? params.parentLayer->tabPageSize() : engine::Size{793, 411};
  // The width left for the list and header after the column and a 6 px margin: 793 - 200 - 6 = 587
  // at the fallback size.
  const float right = size.width - kColumnWidth - 6;
  initLadder(params, {.listSize = {right, size.height - kHeaderHeight - 8},
                      .rowSize = {right, kRowHeight},
                      .claimCaption = std::string(LANGUAGE_BTN_KEY.getReward)});
  // Fills _bonus before the render call at the end, which dereferences it.
  onRebuilt();

  // The left column, top down.
  const float cx = kColumnWidth / 2;
  activityWidgets::addDatesAndRules(
      *this, kColumnWidth, size.height,
      LANGUAGE_TOTALRECHARGE_DAYS(_reply.beginMonth, _reply.beginDay, _reply.endMonth, _reply.endDay),
      LANGUAGE_TOTALRECHARGE_TEXT[2]);
  auto picture = vx::createSprite(kPicture, {0.5f, 0});
  // Clear of the hub's ornament in the panel's corner.
  picture->setPosition(cx, 50);
  addChild(picture, 0, "picture");

  // The header strip takes every touch on it.
  const float x0 = kColumnWidth;
  const float headerY = size.height - kHeaderHeight;
  auto header = vx::createFunctionLayer({right, kHeaderHeight});
  header->setAnchorPoint({0, 0});
  header->setPosition(x0, headerY);
  addChild(header, 2, "headerStrip");
  auto headerBg = vx::getScaleNode(kHeaderImage, {right, kHeaderHeight});
  headerBg->setPosition(x0, headerY);
  addChild(headerBg, 2);
  auto recharge = vx::createCommonButton({.text = LANGUAGE_ACTIVITY_SINGLERECHARGE[2],
                                          .endCallback = [this](engine::Touch&) { vx::createRechargeVipLayer(this); },
                                          .btnColor = std::string("blue"),
                                          .btnSize = engine::Size{130, 48}});
  recharge->setPosition(x0 + 80, headerY + kHeaderHeight / 2);
  addChild(recharge, 3, kRechargeName);
  auto count = vx::createLabel({.fontSize = 20, .anchor = {0, 0.5f}});
  count->setPosition(x0 + 170, headerY + kHeaderHeight / 2);
  addChild(count, 3, kClaimedCountName);
  _claimedCount = count.get();

  // Glow and box share this centre, so the turning glow stays behind the box, which has the higher
  // z-order.
  const engine::Vec2 boxAt{x0 + right - 60, headerY + kHeaderHeight / 2};
  auto glow = vx::createSprite(kGlowImage, {0.5f, 0.5f});
  glow->setPosition(boxAt);
  glow->runAction(engine::RepeatForever::create(engine::RotateBy::create(15, 360)));
  addChild(glow, 3, kGlowName);
  _glow = glow.get();
  auto box = VXPushButton::createWithParams(
      {.normalFile = kBoxImage, .endCallback = [this](engine::Touch&) { openBonus(); }});
  box->setPosition(boxAt);
  addChild(box, 4, kBoxName);
  _box = box.get();

  buildList({x0, 4});
  // Comes last because render uses the label, glow and box pointers without null checks.
  render();
}

void TotalRechargeLayer::onRebuilt() {
  // A fresh copy in a new list: a pop-up that is already open keeps the list it was given, and
  // claims there do not touch _ladder.bonus.
  _bonus = std::make_shared<LadderRows>(_ladder.bonus);
}

void TotalRechargeLayer::render() {
  // Leaves the nodes alone once the page is no longer alive.
  if (!_alive) return;
  _claimedCount->setString(LANGUAGE_TOTALRECHARGE_FINISH(claimedCount(_ladder.tiers), _ladder.tiers.size()));
  if (anyClaimable(*_bonus)) {
    _glow->setVisible(true);
    // render can run many times while a bonus stays claimable, and this test keeps a second pulse
    // from being added to the first.
    if (!isPulsing()) {
      auto pulse = engine::RepeatForever::create(engine::Sequence::create(
          {engine::ScaleTo::create(0.5, 1.0f), engine::ScaleTo::create(0.8, 0.8f)}));
      pulse->setTag(kPulseTag);
      _box->runAction(pulse);
    }
  } else {
    _glow->setVisible(false);
    _box->stopAllActionsByTag(kPulseTag);
    // A pulse can be stopped anywhere between scale 0.8 and 1, so the full size is put back by
    // hand.
    _box->setScale(1);
  }
  RechargeLadderPage::render();
}

void TotalRechargeLayer::openBonus() {
  // The pop-up may outlast the page, so its callback holds a weak pointer and does nothing when
  // the page is gone or no longer alive.
  std::weak_ptr<engine::Node> weak = shared_from_this();
  // The claimed tier count is passed as a number, so the pop-up's progress texts keep the value
  // from the moment it opened.
  auto pop = TotalRechargePopLayer::create(_bonus, claimedCount(_ladder.tiers),
                                           [weak](const TotalRechargePopLayer::Rows& rows) {
                                             auto page = std::static_pointer_cast<TotalRechargeLayer>(weak.lock());
                                             if (!page || !page->_alive) return;
                                             page->_bonus = rows;
                                             // A claimed row may have been the last claimable one,
                                             // and this redraw is what then ends the glow and the
                                             // pulse.
                                             page->render();
                                           });
  // Without a hub the pop-up goes on the running scene.
  engine::Node* host = hub();
  if (!host) host = engine::Director::getInstance()->getRunningScene();
  host->addChild(pop, 100);
}

void TotalRechargeLayer::cleanup() {
  auto& cache = engine::TextureCache::getInstance();
  for (const char* path : {kPicture, kHeaderImage, kBoxImage, kGlowImage}) cache.removeTextureForKey(path);
  RechargeLadderPage::cleanup();
}
