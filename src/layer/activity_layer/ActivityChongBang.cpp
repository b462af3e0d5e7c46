/*
 * Configures the shared hub base with one fixed look and the rank-race rows, then hands control to
 * it. createWithTab() constructs and names the hub before it opens the tab.
 */
#include "src/layer/activity_layer/ActivityChongBang.h"

#include "engine/ui/Sprite.h"
#include "src/macro/Macro.h"

namespace {

constexpr const char* kDivider = "res/activities/chongbang/divider.png";

ActivityHub::Look rankRaceLook() {
  return {.background = "res/activities/chongbang/actRecharge_bg.jpg",
          .overlay = {0, 0, 0, 100},
          .panelImage = "res/activities/chongbang/layer_bottomBg.png",
          .panelSize = {1010, 540},
          .tabNormal = "res/activities/chongbang/tab_normal.png",
          .tabSelected = "res/activities/chongbang/tab_selected.png",
          .tabSize = {160, 64},
          .verticalStrip = true,
          .stripRect = {{835, 20}, {165, 500}},
          .tabPageSize = {795, 500},
          .tabPageOrigin = {15, 20},
          .frameBeforeFetch = true};
}

}  // namespace

ActivityChongBang::ActivityChongBang() : ActivityHub(rankRaceLook(), hubRows::rankRace()) {}

std::shared_ptr<ActivityChongBang> ActivityChongBang::createWithTab(int tab) {
  // The constructor is private, so std::make_shared could not reach it.
  std::shared_ptr<ActivityChongBang> hub(new ActivityChongBang());
  hub->setName("ActivityChongBang");
  hub->open(tab);
  return hub;
}

// A vertical divider before the right column.
void ActivityChongBang::decorate(engine::Node& panel) {
  // The tab page ends at 15 + 795 = 810 and the strip starts at 835, so x 822 sits mid-gap.
  auto divider = vx::createSprite(kDivider, {0.5f, 0});
  divider->setPosition(822, 20);
  panel.addChild(divider, 1, "divider");
}

std::vector<std::string> ActivityChongBang::ownTextures() const { return {kDivider}; }
