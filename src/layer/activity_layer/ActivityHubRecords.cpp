/*
 * Holds the hubs' tab tables and the two rules applied to them: which rows are open, in which
 * order, and whether a row's red point is lit. A hub passes a table to its constructor, filters it
 * with openRows() when it opens, and asks redPointLit() for each tab that is not highlighted.
 */
#include "src/layer/activity_layer/ActivityHubRecords.h"

#include <algorithm>

#include "engine/platform/Json.h"
#include "src/data/GameUser.h"
#include "src/language/LanguageZh.h"
#include "src/layer/activity_layer/ActivityTab.h"

namespace hubRows {

namespace json = engine::json;

std::vector<HubRow> openRows(const std::vector<HubRow>& rows, const json::Value& openState) {
  std::vector<HubRow> open;
  for (const HubRow& row : rows) {
    // The map is keyed by text, so activity 18 is looked up as "18". An entry that yields no
    // number compares unequal to 1.0 and counts as closed.
    const json::Value& state = json::member(openState, std::to_string(row.isOpenid));
    if (row.isOpen == 1 || json::toNumber(state) == 1.0) open.push_back(row);
  }
  // Stable, so rows of equal priority keep their table order.
  std::stable_sort(open.begin(), open.end(),
                   [](const HubRow& a, const HubRow& b) { return a.priority < b.priority; });
  return open;
}

bool redPointLit(const json::Value& flags, int redPointid) {
  // The lower bound is tested first, because a negative id cast to size_t would become huge. Id 3
  // needs at least three flags and reads index 2.
  if (redPointid < 1 || !flags.is_array() || flags.size() < static_cast<std::size_t>(redPointid)) {
    return false;
  }
  return json::toNumber(flags[static_cast<std::size_t>(redPointid - 1)]) == 1.0;
}

namespace {

// The number is an index into the language list, unrelated to the tab's place in the strip.
std::string tab(std::size_t pos) { return LANGUAGE_KEY_ACTIVITYTAB[pos]; }

}  // namespace

// Values follow HubRow's field order. The first four rows are always listed; the last three depend
// on their activity, so with only DIAMOND_SLOT open that tab is number 5, not 6.
std::vector<HubRow> dailyWelfare() {
  using namespace activityTabs;
  namespace flag = ActivityClaimFlags;
  return {
      {"levelRewardRecord?", LEVEL_REWARD, tab(8), 1000, 1, 0, 8, flag::LEVEL_REWARD},
      {"getCheckInDailyList?", CHECK_IN_DAILY, tab(5), 2000, 1, 0, 5, flag::DAILY_CHECK_IN},
      {"loginRecord?", LOG_IN_DAILY, tab(6), 3000, 1, 0, 6, flag::CONSECUTIVE_LOGIN},
      {"timeRewardRecord?", ONLINE_REWARD, tab(7), 4000, 1, 0, 7, flag::ONLINE_REWARD},
      {"wishState?", PRAYER, tab(2), 5000, 0, ActivityId::LAMP_GENIE, 2, 0},
      {"yaoGoldWindow?", SLOTS_INGOT, tab(3), 6000, 0, ActivityId::DIAMOND_SLOT, 3, 0},
      {"yaoSilverWindow?", SLOTS_GOLD, tab(4), 7000, 0, ActivityId::GOLD_JADE_SLOT, 4, 0},
  };
}

std::vector<HubRow> recharge(double firstPayState) {
  using namespace activityTabs;
  namespace flag = ActivityClaimFlags;
  // States 0 and 1 list the row always; from 2 on it loses that guarantee.
  const int firstOpen = firstPayState < 2 ? 1 : 0;
  return {
      {"", FIRST_RECHARGE, tab(11), 700, firstOpen, 0, 1, 0},
      {"", VIP_DAILY_REWARD, tab(14), 725, 1, 0, 1, flag::VIP_SALARY},
      {"totalPayRewardList?", TOTAL_RECHARGE, tab(13), 750, 0, ActivityId::TOTAL_RECHARGE, 1,
       flag::TOTAL_RECHARGE},
      {"singlePayRewardList?", SINGLE_RECHARGE, tab(9), 800, 0, ActivityId::SINGLE_RECHARGE, 1, 0},
      {"continuousPayRewardList?", DAILY_RECHARGE, tab(12), 850, 1, 0, 1,
       flag::CONSECUTIVE_RECHARGE},
      {"powerGiftList?", PRIVILEGE_AWARD, tab(10), 900, 1, 0, 1, 0},
      {"turnTableWindow?", LUCKY_TURN, tab(1), 950, 0, ActivityId::LUCKY_WHEEL, 1, 0},
  };
}

// Titles are empty because the pictures stand for them. Both rows depend on an activity, so the
// strip can be empty, and then the hub is not shown.
std::vector<HubRow> newYear() {
  using namespace activityTabs;
  return {
      {"totalPayRewardList?", RED_PACKET, "", 750, 0, ActivityId::NEW_YEAR_TOTAL_RECHARGE, 1, 0},
      {"chouRewardList?", LUCKY_DRAW, "", 850, 0, ActivityId::NEW_YEAR_LUCKY_DRAW, 2, 0},
  };
}

// Both rows request the same endpoint and differ in the module that draws the reply.
std::vector<HubRow> rankRace() {
  using namespace activityTabs;
  // The standings light on the rank-reward flag, the one the main city's rank point follows.
  return {
      {"allRank?", CHONGBANG_PM, "冲榜排名", 725, 1, 0, 1, ActivityClaimFlags::RANK_REWARD},
      {"allRank?", POWER_HELP_GIFT, "助力礼包", 900, 1, 0, 1, 0},
  };
}

}  // namespace hubRows
