/*
 * Holds the page's rules without any UI: the activity rows, the decoding and sorting of a reply,
 * the progress text and the choice of button. The functions keep no state; the page passes the
 * activity id in with each goal.
 */
#include "src/layer/activity_layer/ActivityDailyRecords.h"

#include <algorithm>

#include "engine/platform/Json.h"
#include "src/data/ValueBounds.h"
#include "src/language/LanguageFormat.h"
#include "src/layer/activity_layer/ClaimReply.h"

namespace json = engine::json;

namespace activityDaily {

std::vector<HubRow> rebateRows() {
  const std::pair<int, int> rows[] = {{kLoginGift, 10},   {kRechargeRebate, 20}, {kSpendingRebate, 30},
                                      {kStoneRebate, 40}, {kHeroRebate, 50},     {kWeaponRebate, 60},
                                      {kWarSpiritRebate, 70}};
  std::vector<HubRow> out;
  int picture = 0;
  // Pictures are numbered by place in the table, so kStoneRebate, the fourth row, gets 4.
  // Reordering rows would change their pictures.
  for (auto [id, priority] : rows) {
    out.push_back({.priority = priority, .isOpen = 0, .isOpenid = id, .pictureid = ++picture, .redPointid = 0});
  }
  return out;
}

ActivityReply decodeActivity(const json::Value& reply) {
  ActivityReply out{.beginMonth = json::getInteger<int>(reply, "beginMonth"),
                    .beginDay = json::getInteger<int>(reply, "beginDay"),
                    .endMonth = json::getInteger<int>(reply, "endMonth"),
                    .endDay = json::getInteger<int>(reply, "endDay"),
                    .surplusTime =
                        ValueBounds::kCountdown.member(reply, "surplusTime").value_or(0)};
  const json::Value& list = json::member(reply, "list");
  if (list.is_array()) {
    for (const auto& item : list) {
      // Entries that are not objects are skipped, and a list that is not an array yields no goals.
      if (!item.is_object()) continue;
      Goal goal{.configId = json::getInt(item, "configId"),
                .state = json::getInteger<int>(item, "state"),
                .param = json::member(item, "param"),
                .curSum = json::getNumber(item, "curSum"),
                .rewards = activity::rewardsFromServerList(json::member(item, "rewardList"))};
      for (auto& reward : goal.rewards) reward["isLightAct"] = true;
      out.goals.push_back(std::move(goal));
    }
  }
  // Claimed goals go last, and each group is ordered by configId: 1 claimed, 3 and 2 unclaimed
  // become 2, 3, 1.
  std::stable_sort(out.goals.begin(), out.goals.end(), [](const Goal& a, const Goal& b) {
    const bool aClaimed = a.state == kClaimed;
    const bool bClaimed = b.state == kClaimed;
    if (aClaimed != bClaimed) return bClaimed;
    return a.configId < b.configId;
  });
  return out;
}

std::string goalTitle(int activity, const Goal& goal) {
  return LANGUAGE_ACTIVITYDAILY_TITLE(activity, goal.param);
}

std::string goalProgress(int activity, const Goal& goal) {
  const std::string cur = json::numberText(goal.curSum);
  if (activity == kWarSpiritRebate) {
    // The target is the text before '#': "5#3" gives "5". Without a '#', find() returns npos and
    // substr() keeps the whole text.
    const std::string text = json::toText(goal.param);
    return cur + "/" + text.substr(0, text.find('#'));
  }
  const double param = json::toNumber(goal.param).value_or(0);
  if (activity == kRechargeRebate) {
    // Both sides are divided by ten, so 60 of 300 reads 6/30.
    return json::numberText(goal.curSum / 10) + "/" + json::numberText(param / 10);
  }
  return cur + "/" + json::numberText(param);
}

GoalButton buttonFor(int activity, int state) {
  // The state is tested first; the activity matters only for goals neither claimable nor claimed.
  if (state == kClaimable) return GoalButton::Claim;
  if (state == kClaimed) return GoalButton::Claimed;
  switch (activity) {
    case kRechargeRebate:
    case kStoneRebate:
    case kHeroRebate:
    case kWeaponRebate:
      return GoalButton::GoTo;
    default:
      return GoalButton::NotReached;
  }
}

}  // namespace activityDaily
