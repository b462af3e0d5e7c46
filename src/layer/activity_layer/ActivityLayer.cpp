/*
 * Supplies the look and rows of the daily-welfare hub; fetching, strip and pages are left to
 * ActivityHub.
 */
#include "src/layer/activity_layer/ActivityLayer.h"

namespace {

ActivityHub::Look dailyWelfareLook() {
  // There is no hostRect, so the page lies directly in the panel: it ends at y 435, just under the
  // strip at 440.
  return {.overlay = {0, 0, 0, 102},
          .panelImage = "res/activities/activitiesContent_bg.png",
          .panelSize = {900, 540},
          .tabNormal = "res/activities/activitiesTab_normal.png",
          .tabSelected = "res/activities/activitiesTab_selected.png",
          .tabSize = {120, 94},
          .face = ActivityHub::TabFace::PictureAbove,
          .picturePrefix = "res/activities/activitiesTab_",
          .stripRect = {{22, 440}, {856, 96}},
          .tabPageSize = ActivityLayer::kTabPageSize,
          .tabPageOrigin = {22, 20},
          .listensForRedPoints = true};
}

}  // namespace

ActivityLayer::ActivityLayer() : ActivityHub(dailyWelfareLook(), hubRows::dailyWelfare()) {}

std::shared_ptr<ActivityLayer> ActivityLayer::createWithTab(int tab) {
  // A shared_ptr must own the hub before open(), which calls shared_from_this().
  std::shared_ptr<ActivityLayer> hub(new ActivityLayer());
  hub->setName("ActivityLayer");
  hub->open(tab);
  return hub;
}

// The tab pictures above the buttons are the whole decoration.
void ActivityLayer::decorate(engine::Node&) {}
