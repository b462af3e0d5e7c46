// Every image, skeleton and frame sheet the built screens and battles ask for is shipped: the
// returning player of the developer loopback server taps every building and head-up display
// button of the city once, as the reach test does, and goes back; and every hero on the script
// list fights a stage. No image asked for lacks both a file and a stand-in, every skeleton
// descriptor asked for could be read and every frame sheet asked for is there. (The new
// player's city is walked by the first-minutes test.)
#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/battle_dev/HarnessParams.h"
#include "app/battle_dev/HeadlessBattle.h"
#include "engine/net/HttpClient.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/layer/mainCityLayer/BuildingItem.h"
#include "src/layer/mainCityLayer/MainCityMenuLayer.h"
#include "tests/game/app/ReturningPlayerFixture.h"
#include "tests/game/battle/BattleSceneFixture.h"
#include "tests/game/battle/animals/ListedHeroes.h"
#include "tests/support/ShippedAssets.h"
#include "tests/support/TouchDriver.h"

namespace vxtest {
namespace {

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

  EXPECT_EQ(unshippedAssets(), "") << "asked for by the reached screens and not shipped";
}

class ShippedBattleAssetsTest : public BattleSceneTest {};

// Each scripted hero alone against the waves of stage 17 (several waves, so its skills and its
// super come round), to the battle's end.
TEST_F(ShippedBattleAssetsTest, EveryFileABattleOfEveryScriptedHeroAsksForIsShipped) {
  const auto heroes = scriptListedHeroes();
  ASSERT_FALSE(heroes.empty());
  for (long long hero : heroes) {
    SCOPED_TRACE(hero);
    auto run = harness::runHeadless(harness::stageParams({hero}, "17"), 3);
    EXPECT_TRUE(run.result) << "the battle ended";
    EXPECT_EQ(unshippedAssets(), "") << "asked for in the battle and not shipped";
  }
}

}  // namespace
}  // namespace vxtest
