/*
 * Sets up the New-Year hub: a look with a vertical strip and a separate content host, plus scenery
 * added to the panel. ActivityHub calls decorate() while building the frame, before the strip and
 * the first page exist, so the z orders decide what ends up in front. On cleanup the page's global
 * listener is removed before the shared cleanup runs.
 */
#include "src/layer/activity_layer/ActivityNewYearLayer.h"

#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Sprite.h"
#include "src/init/CustomEvent.h"
#include "src/macro/Macro.h"
#include "src/vx/EventBus.h"

namespace {

constexpr const char* kOrnament = "res/activities/newyear/ornament.png";
constexpr const char* kSnowBottom = "res/activities/newyear/snow_bottom.png";
// A path without extension; decorate() adds .json and .atlas.
constexpr const char* kHero = "res/spine/006";

ActivityHub::Look newYearLook() {
  // Two cells of 96 + 8 take 208 of the strip's 420, so scrolling is off, and with no drag to pass
  // on the buttons keep their touches. The page fills hostRect, hence its origin at 0.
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

// Falling snow over the panel: four emitters for good, two that burst only when the hub opens.
engine::ParticleSystem::Config snowfall(float duration) {
  // A burst of 0.5 seconds at 120 per second emits 60 particles, exactly maxParticles. The steady
  // rate of 12 with a life of 4 seconds keeps about 48 alive, below that limit.
  return {.duration = duration,
          .maxParticles = 60,
          .emissionRate = duration > 0 ? 120.0f : 12.0f,
          .life = 4,
          .lifeVar = 1,
          .speed = 40,
          .speedVar = 15,
          .angle = 270,
          .angleVar = 20,
          .gravity = {0, -10},
          .posVar = {120, 4},
          .startSize = 8,
          .endSize = 4,
          .startColor = {255, 255, 255, 230},
          .endColor = {255, 255, 255, 0},
          .additive = false};
}

}  // namespace

ActivityNewYearLayer::ActivityNewYearLayer() : ActivityHub(newYearLook(), hubRows::newYear()) {}

std::shared_ptr<ActivityNewYearLayer> ActivityNewYearLayer::createWithTab(int tab) {
  // Ownership comes first here too: the fetch started by open() needs a shared pointer to the hub.
  std::shared_ptr<ActivityNewYearLayer> hub(new ActivityNewYearLayer());
  hub->setName("ActivityNewYearLayer");
  hub->open(tab);
  return hub;
}

// Snow falling and along the bottom, the hero idling at the lower left, an ornament at the lower right.
void ActivityNewYearLayer::decorate(engine::Node& panel) {
  const engine::Size size = panel.getContentSize();
  auto snow = vx::createSprite(kSnowBottom, {0.5f, 0});
  snow->setPosition(size.width / 2, 0);
  panel.addChild(snow, 0, "snowBottom");
  auto hero = engine::SkeletonAnimation::create(std::string(kHero) + ".json",
                                                std::string(kHero) + ".atlas", 1);
  hero->setPosition(110, 10);
  hero->setAnimation(0, "idle", true);
  // Above the content host at z 1, so the tab page does not hide the hero.
  panel.addChild(hero, 2, "newYearHero");
  // The first four positions are the steady emitters. On a panel 920 wide they sit at 138, 368,
  // 598 and 828, and with a spread of 120 to each side their ranges just overlap. The last two are
  // the bursts.
  const float xs[] = {0.15f, 0.4f, 0.65f, 0.9f, 0.3f, 0.75f};
  for (int i = 0; i < 6; ++i) {
    const bool burst = i >= 4;
    auto emitter = engine::ParticleSystem::createWithConfig(
        snowfall(burst ? 0.5f : engine::ParticleSystem::kForever));
    // A burst removes its node when it ends; the steady ones stay until the panel goes.
    emitter->setAutoRemoveOnFinish(burst);
    emitter->setPosition(size.width * xs[i], size.height);
    panel.addChild(emitter, 4, "snow" + std::to_string(i + 1));
  }
  auto ornament = vx::createSprite(kOrnament, {1, 0});
  ornament->setPosition(size.width, 0);
  panel.addChild(ornament, 0, "ornament");
}

// Only the scenery's sprites: ActivityHub::cleanup() adds the panel, tab and picture images
// itself.
std::vector<std::string> ActivityNewYearLayer::ownTextures() const {
  return {kOrnament, kSnowBottom};
}

void ActivityNewYearLayer::cleanup() {
  // The lucky draw's win-notice listener goes with the hub, and only its: other screens keep
  // theirs.
  if (auto* page = tabPage()) vx::removeEventListener(CUSTOM_EVENT::REFRESH_GONGXIFACAI, page);
  // Comes last, so that the page is looked up while it is still in its host.
  ActivityHub::cleanup();
}
