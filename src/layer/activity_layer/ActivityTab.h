// ActivityTab: the contract between an activity hub and the page of one of its tabs.
//
// A tab page registers itself under its module path (activityTabs::...) with one line of its
// feature's registration function, called from ModuleList::registerAll:
//     ActivityTabModule::add(loader, activityTabs::LEVEL_REWARD,
//                            [](const ActivityTabParams& p) { return LevelRewardLayer::create(p); });
// The hub finds the page only through the module registry; a path that is not registered opens
// nothing and prints one developer line (the tab stays highlighted, the previous page is gone).
//
// What a tab page may rely on:
//   1. The hub calls its create once with ActivityTabParams, names the node "activityTabLayer",
//      sets its anchor to (0, 0), places it at the bottom-left of the tab-page area and adds it
//      to the content host. It calls nothing else on it afterwards.
//   2. The previous tab page has been removed and cleaned up before create is called, so a page
//      may register global listeners under names other tab pages use too, with itself as owner
//      (vx::EventListenerParams::owner), and removes only its own
//      (vx::removeEventListener(name, this)) in its cleanup.
//   3. The hub outlives the page: the page is removed (and cleaned up) with the hub, or when
//      another reply of the hub replaces it.
//   4. The page's area has the hub's tabPageSize().
//   5. The hub shows the top bar; a page that changes currencies raises REFRESH_TOP_INFO itself
//      (activity::applyClaimReply does).
//   6. A page that clears its claim flag (gameUser().setActivityStatusById) sees its tab's red
//      point follow when the strip next re-evaluates it; on the daily-welfare hub a page may
//      raise REFRESH_ACTIVITIESTAB_REDPOINT for that at once. The hub watches no flags.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "src/framework/ModuleLoader.h"
#include "src/network/http/HttpRequest.h"

class ActivityHub;

// The one record a hub hands to a tab page's create.
struct ActivityTabParams {
  // The reply of the row's endpoint, with result 0 ("allRank?" also hands over result 1); null
  // for a row without an endpoint.
  HttpResponse httpData;
  // The hub itself: pages may add their dialogs and pop-ups to it and name it as the calling
  // node of the screens they open over the hub.
  ActivityHub* parentLayer = nullptr;
};

// A base tab pages may build on: the page sized to its hub's tab-page area over a transparent
// base that takes the touches the page's own widgets leave (vx::createFunctionLayer).
class ActivityTabPage : public engine::Node {
 public:
  ActivityHub* hub() const { return _hub; }

 protected:
  void initTabPage(const ActivityTabParams& params);

 private:
  ActivityHub* _hub = nullptr;
};

class ActivityTabModule : public ModuleClass {
 public:
  using Factory = std::function<std::shared_ptr<engine::Node>(const ActivityTabParams&)>;

  explicit ActivityTabModule(Factory factory) : factory_(std::move(factory)) {}
  std::shared_ptr<engine::Node> create(const ActivityTabParams& params) const {
    return factory_ ? factory_(params) : nullptr;
  }

  // Registers the tab page of `path`.
  static void add(ModuleLoader& loader, std::string path, Factory factory);

 private:
  Factory factory_;
};

// The module paths of the tab pages, as the hubs' rows name them.
namespace activityTabs {
// Daily welfare.
inline constexpr const char* LEVEL_REWARD = "src/layer/activity_layer/LevelRewardLayer";
inline constexpr const char* CHECK_IN_DAILY = "src/layer/activity_layer/CheckInDailyLayer";
inline constexpr const char* LOG_IN_DAILY = "src/layer/activity_layer/LogInDailyLayer";
inline constexpr const char* ONLINE_REWARD = "src/layer/activity_layer/OnlineRewardLayer";
inline constexpr const char* PRAYER = "src/layer/activity_layer/PrayerLayer";
inline constexpr const char* SLOTS_INGOT = "src/layer/activity_layer/SlotsIngotLayer";
inline constexpr const char* SLOTS_GOLD = "src/layer/activity_layer/SlotsGoldLayer";
// Recharge.
inline constexpr const char* FIRST_RECHARGE = "src/layer/activity_layer/FirstRechargeLayer";
inline constexpr const char* VIP_DAILY_REWARD = "src/layer/activity_layer/VipDailyRewardLayer";
inline constexpr const char* TOTAL_RECHARGE = "src/layer/activity_layer/TotalRechargeLayer";
inline constexpr const char* SINGLE_RECHARGE = "src/layer/activity_layer/SingleRechargeLayer";
inline constexpr const char* DAILY_RECHARGE = "src/layer/activity_layer/DailyRechargeLayer";
inline constexpr const char* PRIVILEGE_AWARD = "src/layer/activity_layer/PrivilegeAwardLayer";
inline constexpr const char* LUCKY_TURN = "src/layer/activity_layer/LuckyTurnLayer";
// New Year.
inline constexpr const char* RED_PACKET = "src/layer/activity_layer/RedPacketLayer";
inline constexpr const char* LUCKY_DRAW = "src/layer/activity_layer/luckyDrawLayer";
// Rank race.
inline constexpr const char* CHONGBANG_PM = "src/layer/activity_layer/Chongbang_PM";
inline constexpr const char* POWER_HELP_GIFT = "src/layer/activity_layer/PowerHelpGift";
}  // namespace activityTabs
