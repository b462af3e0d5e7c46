// The fixture the activity tab tests share: the launch fixture with a hub opened from the main
// city the way the player opens it, its tab strip, the page it shows, the reward pop-ups over
// the scene and the player's stacks in the local store.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <vector>

#include "engine/platform/Json.h"
#include "src/db/DBTableItem.h"
#include "src/gui/VXTableView.h"
#include "src/layer/activity_layer/ActivityHub.h"
#include "src/layer/mainCityLayer/CityScreens.h"
#include "src/layer/pub/ShowReward.h"
#include "src/manager/LayerManager.h"
#include "tests/game/layer/selHeroLayer/BattleLaunchTestBase.h"
#include "tests/support/NodeQuery.h"
#include "tests/support/ScreenShot.h"

namespace vxtest {

// The count of the player's item stack `dbId` in the local store; none without that stack.
inline std::optional<double> storedStackOf(int userId, int dbId) {
  engine::json::Value found = DBTableItem::getData(userId, engine::json::Value{{"dbid", dbId}});
  if (!found.is_object() || !found.contains("count")) return std::nullopt;
  return engine::json::toNumber(found["count"]);
}

// The reward pop-ups below `root`.
inline std::vector<ShowReward*> rewardPopUpsIn(engine::Node& root) {
  std::vector<ShowReward*> out;
  for (auto* n : findAllByName(&root, ShowReward::kName)) {
    if (auto* pop = dynamic_cast<ShowReward*>(n)) out.push_back(pop);
  }
  return out;
}

class ActivityTabsTestBase : public BattleLaunchTestBase {
 protected:
  // Opens the hub of `path` at the tab `index` from the main city; the last hub among the top
  // module layouts afterwards, null without one.
  ActivityHub* hubOpenedFrom(const char* path, int index = 1) {
    LayerManager::addShieldLayout();
    buildCityScreen("test", path, {.index = index});
    settle();
    ActivityHub* shown = nullptr;
    for (auto* layer : LayerManager::topModuleLayouts()) {
      if (auto* h = dynamic_cast<ActivityHub*>(layer)) shown = h;
    }
    return shown;
  }
  // Opens the hub of `path` from the main city and keeps it in `hub`.
  void showHub(const char* path) {
    if (auto* shown = hubOpenedFrom(path)) hub = shown;
    EXPECT_NE(hub, nullptr);
  }
  // Taps the strip's tab at `position`.
  void chooseTab(long position) {
    auto* cell = hub->tabStrip()->cellAtIndex(position);
    ASSERT_NE(cell, nullptr);
    tap(*cell->getChildren().front());
    settle();
  }
  template <class Page>
  Page& pageOf() {
    auto* page = dynamic_cast<Page*>(hub->tabPage());
    EXPECT_NE(page, nullptr) << "the hub shows another page";
    return *page;
  }
  void closePopUps() {
    for (auto* pop : rewardPopUpsIn(scene())) pop->close();
    stepSeconds(0.5);
  }
  // Whether `text` is on screen now; then the toast's time runs out.
  bool toasted(std::string_view text) {
    const bool shown = findOnScreenByText(text) != nullptr;
    stepSeconds(3);
    return shown;
  }
  void shot(const char* name) {
    stepFrames(2);
    EXPECT_TRUE(saveScreenShot(scene(), name).has_value());
  }

  ActivityHub* hub = nullptr;
};

}  // namespace vxtest
