// Every image and skeleton the built screens ask for is shipped: the returning player of the
// developer loopback server taps every building and head-up display button of the city once,
// as the reach test does, and goes back; no image the screens asked for lacks both a file and
// a stand-in, and every skeleton descriptor asked for could be read.
#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/HttpClient.h"
#include "engine/platform/TextureCache.h"
#include "engine/skeleton/SkeletonCache.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/layer/mainCityLayer/BuildingItem.h"
#include "tests/game/app/ReturningPlayerFixture.h"
#include "tests/support/TouchDriver.h"

namespace vxtest {
namespace {

std::string listed(const std::set<std::string>& paths) {
  std::string out;
  for (const auto& path : paths) out += path + "\n";
  return out;
}

class ShippedAssetsTest : public ReturningPlayerCity {
 protected:
  // What lies over the city now, to go back to after a tap.
  struct Depth {
    std::size_t modules, layouts, sceneChildren, hudChildren;
  };
  Depth depth() {
    return {LayerManager::moduleCount(), LayerManager::topModuleLayouts().size(),
            scene().getChildrenCount(), hud()->getChildrenCount()};
  }

  void showFor(int frames) {
    for (int i = 0; i < frames; ++i) {
      standIn.poll();
      engine::HttpClient::getInstance().waitForActivity(5);
      stepFrames(1);
    }
    settle();
  }

  void backTo(const Depth& d) {
    // The pushed modules first, then the layouts over the city, a couple of frames each.
    for (;;) {
      if (LayerManager::moduleCount() > d.modules) {
        LayerManager::popModule();
      } else if (LayerManager::topModuleLayouts().size() > d.layouts) {
        LayerManager::removeLayout(LayerManager::topModuleLayouts().back());
      } else {
        break;
      }
      stepFrames(2);
    }
    while (scene().getChildrenCount() > d.sceneChildren) scene().getChildren().back()->removeFromParent();
    while (hud()->getChildrenCount() > d.hudChildren) hud()->getChildren().back()->removeFromParent();
    stepFrames(3);
  }
};

TEST_F(ShippedAssetsTest, EveryImageAndSkeletonTheReachedScreensAskForIsShipped) {
  ASSERT_NE(hud(), nullptr);
  std::vector<const engine::Node*> targets;
  for (int id : BuildingItem::kIds) {
    if (auto* building = city()->getBuilding(id)) targets.push_back(building);
  }
  std::vector<std::string_view> names = {"avatar", "vip", "charge", "firstCharge",
                                         "plus_1", "plus_2", "plus_3", "plus_4"};
  auto add = [&](const auto& menu) { names.insert(names.end(), std::begin(menu), std::end(menu)); };
  add(MainCityMenuLayer::kLeftMenus);
  add(MainCityMenuLayer::kRightTopMenus);
  add(MainCityMenuLayer::kBottomMenus);
  add(MainCityMenuLayer::kLeftTopMenus);
  for (auto name : names) {
    if (auto* button = hud()->getButton(name)) targets.push_back(button);
  }
  for (const auto* target : targets) {
    if (!target->isVisible()) continue;
    const Depth before = depth();
    clearToasts();
    tap(*target);
    showFor(60);
    backTo(before);
  }

  EXPECT_EQ(listed(engine::TextureCache::getInstance().missingImages()), "")
      << "images asked for with neither a file nor a stand-in";
  EXPECT_EQ(listed(engine::SkeletonCache::getInstance().unreadable()), "")
      << "skeletons asked for and not shipped";
}

}  // namespace
}  // namespace vxtest
