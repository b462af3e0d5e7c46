#include "src/layer/activity_layer/ActivityNewYearLayer.h"

#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Sprite.h"
#include "src/init/CustomEvent.h"
#include "src/macro/Macro.h"
#include "src/vx/EventBus.h"

namespace {

constexpr const char* kOrnament = "res/activities/newyear/ornament.png";
constexpr const char* kSnowBottom = "res/activities/newyear/snow_bottom.png";
constexpr const char* kHero = "res/spine/006";

ActivityHub::Look newYearLook() {
  return {.overlay = {0, 0, 0, 128},
          .panelImage = "res/activities/newyear/background.png",
          .panelSize = {920, 496},
          .panelCentredOnPage = true,
          .tabNormal = "res/activities/newyear/tab_normal.png",
          .tabSelected = "res/activities/newyear/tab_selected.png",
          .tabSize = {170, 96},
          .face = ActivityHub::TabFace::PictureOn,
          .picturePrefix = "res/activities/newyear/activitiesTab_",
          .verticalStrip = true,
          .stripScrolls = false,
          .buttonsPassTouches = false,
          .stripRect = {{45, 40}, {180, 420}},
          .hostRect = {{255, 34}, {640, 428}},
          .tabPageSize = {640, 428},
          .tabPageOrigin = {0, 0}};
}

}  // namespace

ActivityNewYearLayer::ActivityNewYearLayer() : ActivityHub(newYearLook(), hubRows::newYear()) {}

std::shared_ptr<ActivityNewYearLayer> ActivityNewYearLayer::createWithTab(int tab) {
  std::shared_ptr<ActivityNewYearLayer> hub(new ActivityNewYearLayer());
  hub->setName("ActivityNewYearLayer");
  hub->open(tab);
  return hub;
}

// Snow along the bottom, the hero idling at the lower left, an ornament at the lower right.
void ActivityNewYearLayer::decorate(engine::Node& panel) {
  const engine::Size size = panel.getContentSize();
  auto snow = vx::createSprite(kSnowBottom, {0.5f, 0});
  snow->setPosition(size.width / 2, 0);
  panel.addChild(snow, 0, "snowBottom");
  auto hero = engine::SkeletonAnimation::create(std::string(kHero) + ".json",
                                                std::string(kHero) + ".atlas", 1);
  hero->setPosition(110, 10);
  hero->setAnimation(0, "idle", true);
  panel.addChild(hero, 2, "newYearHero");
  auto ornament = vx::createSprite(kOrnament, {1, 0});
  ornament->setPosition(size.width, 0);
  panel.addChild(ornament, 0, "ornament");
}

std::vector<std::string> ActivityNewYearLayer::ownTextures() const {
  return {kOrnament, kSnowBottom};
}

void ActivityNewYearLayer::cleanup() {
  vx::removeEventListener(CUSTOM_EVENT::REFRESH_GONGXIFACAI);
  ActivityHub::cleanup();
}
