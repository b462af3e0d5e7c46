// The module paths of the screens the main city and its head-up display build themselves
// (without an opener of vx); each is found in the module registry once its screen exists.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "src/macro/Openers.h"
#include "src/macro/ScreenModule.h"

namespace cityScreens {
inline constexpr const char* DAILY_TASK = "src/layer/daily_task_layer/DailyTaskLayer";
inline constexpr const char* WEAPON_SHOP = "src/layer/shop_layer/WeaponShopPop";
inline constexpr const char* ITEM_COMPOSE = "src/layer/equip_layer/ItemComposeLayer";
inline constexpr const char* RANK_LIST = "src/layer/rankList/RankListLayer";
inline constexpr const char* CAMP_MAIN = "src/layer/camp/CampMainLayer";
inline constexpr const char* INTRACATION_INFO = "src/layer/friend_layer/IntracationInfoPop";
inline constexpr const char* WORLD_BOSS_HATRED = "src/layer/worldboss_layer/WorldBossHatredPop";
inline constexpr const char* BUILD_UPGRADE = "src/layer/mainCityLayer/BuildUpgradeLayer";
inline constexpr const char* SETTING = "src/layer/mainCityLayer/SettingLayer";
inline constexpr const char* FRIEND = "src/layer/friend_layer/FriendLayer";
inline constexpr const char* CAMP_CASTELLEN = "src/layer/camp/forTheHost/CampCastellenMain";
inline constexpr const char* MATCHING = "src/layer/herolayer/MatchingLayer";
inline constexpr const char* HERO = "src/layer/herolayer/HeroLayer";
inline constexpr const char* WAREHOUSE = vx::screens::WAREHOUSE;
inline constexpr const char* BOX_TIPS = "src/common_layer/BoxTipsNode";
inline constexpr const char* ACTIVITY = "src/layer/activity_layer/ActivityLayer";
inline constexpr const char* ACTIVITY_REC = "src/layer/activity_layer/ActivityRecLayer";
inline constexpr const char* ACTIVITY_NEW_YEAR = "src/layer/activity_layer/ActivityNewYearLayer";
inline constexpr const char* ACTIVITY_CHONG_BANG = "src/layer/activity_layer/ActivityChongBang";
// The daily rebate page: no button opens it; its opener asks it for the first open activity.
inline constexpr const char* ACTIVITY_DAILY = "src/layer/activity_layer/ActivityDailyLayer";
inline constexpr const char* CARNIVAL_SEVEN_DAY = "src/layer/activity_layer/CarnivalSevenDay";
inline constexpr const char* MONSTER_NIAN = "src/layer/monsterNian/MonsterNianLayer";
}  // namespace cityScreens

// What the settings screen reports: kind 1 a new avatar id, kind 2 a change of the player's
// figures. The settings screen takes this callback through SettingCallbackTarget.
using SettingCallback = std::function<void(int kind, const engine::json::Value& value)>;
class SettingCallbackTarget {
 public:
  virtual ~SettingCallbackTarget() = default;
  virtual void setSettingCallback(SettingCallback callback) = 0;
};

// The screen of `path` built from `args` for the caller `from`; null, with one developer line
// (and the not-open toast unless quiet), while that screen is not registered. A screen that
// shows itself does so inside its create.
std::shared_ptr<engine::Node> buildCityScreen(std::string_view from, const char* path,
                                              const ScreenArgs& args = {},
                                              vx::MissingScreen missing = vx::MissingScreen::Toast);
