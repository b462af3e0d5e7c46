/*
 * Sets up the recharge hub with its own background, text tabs and two corner ornaments, and leaves
 * the rest to ActivityHub.
 */
#include "src/layer/activity_layer/ActivityRecLayer.h"

#include "engine/platform/Json.h"
#include "engine/ui/Sprite.h"
#include "src/data/GameUser.h"
#include "src/macro/Macro.h"

namespace {

constexpr const char* kOrnament = "res/activities/actRe_ornament.png";

ActivityHub::Look rechargeLook() {
  // The default face shows titles only, so no picture prefix is set. The page ends at y 435, below
  // the strip at 448.
  return {.background = "res/activities/actRecharge_bg.jpg",
          .panelImage = "res/activities/actReContent_bg.png",
          .panelSize = {840, 520},
          .tabNormal = "res/activities/actReTab_normal.png",
          .tabSelected = "res/activities/actReTab_selected.png",
          .tabSize = {130, 52},
          .stripRect = {{23, 448}, {793, 60}},
          .tabPageSize = {793, 411},
          .tabPageOrigin = {23, 24}};
}

}  // namespace

// The first-recharge state is read once, at construction. A state that gives no number counts as
// 0, which keeps the first-recharge tab listed.
ActivityRecLayer::ActivityRecLayer()
    : ActivityHub(rechargeLook(), hubRows::recharge(engine::json::toNumber(
                                      gameUser().getFirstPayState()).value_or(0))) {}

std::shared_ptr<ActivityRecLayer> ActivityRecLayer::createWithTab(int tab) {
  std::shared_ptr<ActivityRecLayer> hub(new ActivityRecLayer());
  hub->setName("ActivityRecLayer");
  hub->open(tab);
  return hub;
}

// Two ornaments at the panel's lower corners, drawn under the tab page (z 1) so that they never
// cover a control of the page that reaches a corner.
void ActivityRecLayer::decorate(engine::Node& panel) {
  const engine::Size size = panel.getContentSize();
  auto left = vx::createSprite(kOrnament, {0.3f, 0.2f});
  left->setPosition(0, 0);
  panel.addChild(left, 0, "ornamentLeft");
  auto right = vx::createSprite(kOrnament, {0.3f, 0.2f});
  // Mirrors the image around its anchor, so both ornaments reach 30% of their width beyond their
  // side of the panel and 20% of their height below it.
  right->setScale(-1, 1);
  right->setPosition(size.width, 0);
  panel.addChild(right, 0, "ornamentRight");
}

std::vector<std::string> ActivityRecLayer::ownTextures() const { return {kOrnament}; }
