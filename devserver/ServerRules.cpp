// The server's rules of the developer game server: the requests it answers from the static
// tables and the player it keeps, rather than from a fixture reply. Each rule reads the row its
// request names with the same reader the screen shows the row with, so what a screen shows is
// what the claim pays. The rules the game leaves to the server are listed in docs/DESIGN.md.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "devserver/GameLoopReplies.h"
#include "devserver/LevelRules.h"
#include "devserver/LuckGamesReplies.h"
#include "devserver/ServerTables.h"
#include "devserver/StandIn.h"
#include "engine/platform/Json.h"
#include "src/battle/BattleConst.h"
#include "src/battle/BattleResult.h"
#include "src/data/HeroStarUp.h"
#include "src/data/AwardIdList.h"
#include "src/data/ItemInfo.h"
#include "src/data/LuckGames.h"
#include "src/data/PrivilegeGift.h"
#include "src/data/PropertyId.h"
#include "src/data/RechargeRewards.h"
#include "src/data/RewardString.h"
#include "src/data/SevenDayTasks.h"
#include "src/data/SignInRewards.h"
#include "src/data/VipPrivileges.h"
#include "src/init/GameConstants.h"
#include "src/layer/activity_layer/DailyWelfareRecords.h"
#include "src/layer/stageChapterLayer/ChapterClaims.h"
#include "src/resource/RewardType.h"

namespace vxtest::returning {

namespace {

using Value = engine::json::Value;
namespace json = engine::json;
using devserver::ServerTables;

// The property a reward type pays into; 0 for a type the player keeps no balance of.
int propertyOf(int rewardType) {
  struct Pair {
    int type;
    int code;
  };
  static constexpr Pair kPairs[] = {
      {RewardType.exp, PropertyId::EXP},
      {RewardType.gold, PropertyId::GOLD},
      {RewardType.ingot, PropertyId::INGOT},
      {RewardType.tili, PropertyId::TILI},
      {RewardType.feicui, PropertyId::FEICUI},
      {RewardType.honor, PropertyId::HONOR},
      {RewardType.stone, PropertyId::SAINT_STONE},
      {RewardType.contribution, PropertyId::GUILD_POINT},
      {RewardType.energy, PropertyId::ENERGY},
      {RewardType.soul_green, PropertyId::SOUL_STONE_GREEN},
      {RewardType.soul_blue, PropertyId::SOUL_STONE_BLUE},
      {RewardType.soul_purple, PropertyId::SOUL_STONE_PURPLE},
      {RewardType.soul_red, PropertyId::SOUL_STONE_RED},
  };
  for (const auto& p : kPairs) {
    if (p.type == rewardType) return p.code;
  }
  return 0;
}

std::string param(const RecordedRequest& request, const std::string& name) {
  auto it = request.params.find(name);
  return it == request.params.end() ? "" : it->second;
}

std::optional<long long> intParam(const RecordedRequest& request, const std::string& name) {
  return json::toInteger<long long>(Value(param(request, name)));
}

Value ok() {
  return {{"result", 0}};
}

Value listOf(const std::set<long long>& keys) {
  Value list = Value::array();
  for (long long k : keys) list.push_back(k);
  return list;
}

// A refusal as a live server sends it: a `result` other than 0 and the text the client toasts.
constexpr int kRefused = 1;
constexpr const char* kAlreadyClaimed = "该奖励已领取";
constexpr const char* kNotYet = "尚未达到领取条件";
constexpr const char* kLevelTooLow = "等级不足";
constexpr const char* kNoSuchReward = "没有这个奖励";
constexpr const char* kBadRecord = "战斗数据异常";
constexpr const char* kNoSuchHero = "没有这个英雄";
constexpr const char* kBadPayment = "支付金额有误";
constexpr const char* kNoSuchItem = "没有这个物品";
constexpr const char* kTooFew = "物品数量不足";
constexpr const char* kNotForSale = "该物品不能出售";
constexpr const char* kNoDiamonds = "钻石不足";
constexpr const char* kNoLuckyCoins = "幸运币不足";
constexpr const char* kStarsCollected = "已收集星星，不能刷新";
constexpr const char* kSpunToday = "今日已摇过";
constexpr const char* kBought = "该礼包已购买";
constexpr const char* kPaidByRecharge = "该礼包需充值购买";
constexpr const char* kNoCutsLeft = "今日切石次数已用完";
constexpr const char* kNoWishesLeft = "今日许愿次数已用完";
constexpr const char* kNoWishPoints = "许愿点不足";
constexpr const char* kNoJade = "翡翠不足";
constexpr const char* kNoStarUp = "该英雄不能升星";
constexpr const char* kStageNotReached = "尚未通关前面的关卡";
constexpr const char* kShortOfStars = "章节星数不足";

Value refusal(const char* msg) {
  return {{"result", kRefused}, {"msg", msg}};
}

}  // namespace

struct PlayerState::Rules {
  using Answer = std::optional<Value>;
  using Rule = Answer (*)(PlayerState&, const RecordedRequest&);

  // --- Level reward: one claim per `levelreaword` row, from the row's level on ---
  static Answer levelRecord(PlayerState& p, const RecordedRequest&) {
    Value reply = ok();
    reply["levelReward"] = listOf(p.claimed_[kLevelClaim]);
    return reply;
  }
  static Answer levelClaim(PlayerState& p, const RecordedRequest& request) {
    const auto level = intParam(request, "level");
    const Value row = ServerTables::get().rowWhere("levelreaword", "level", level.value_or(-1));
    if (!level || row.empty()) return refusal(kNoSuchReward);
    if (p.level_ < *level) return refusal(kLevelTooLow);
    if (!p.claimOnce(kLevelClaim, *level)) return refusal(kAlreadyClaimed);
    Value reply = ok();
    p.grant(dailyWelfare::levelClaimRewards(row), reply);
    return reply;
  }

  // --- Consecutive login: streak days (signinB class 1) and login-day thresholds (class 2) ---
  static Value loginState(PlayerState& p) {
    Value reply = ok();
    reply["totalDay"] = p.loginDays_;
    reply["continueDay"] = p.loginStreak_;
    reply["conLoginRewardDay"] = listOf(p.claimed_[kStreakClaim]);
    reply["totalLoginRewardDay"] = listOf(p.claimed_[kThresholdClaim]);
    return reply;
  }
  static Answer loginRecord(PlayerState& p, const RecordedRequest&) { return loginState(p); }
  static Value loginRow(int rewardClass, long long day) {
    for (const auto& row : ServerTables::get().rows("signinB")) {
      if (json::getInt(row, "rewardclass") == rewardClass &&
          json::getInt(row, "rewardday") == day) {
        return row;
      }
    }
    return Value::object();
  }
  static Answer streakClaim(PlayerState& p, const RecordedRequest& request) {
    const auto day = intParam(request, "day");
    const Value row = loginRow(1, day.value_or(-1));
    if (!day || row.empty()) return refusal(kNoSuchReward);
    // A day counts as claimed once a later one is.
    if (*day <= p.highestStreakClaim()) return refusal(kAlreadyClaimed);
    if (*day > p.loginStreak_) return refusal(kNotYet);
    p.claimOnce(kStreakClaim, *day);
    Value reply = loginState(p);
    p.grant({dailyWelfare::loginPopUpReward(row)}, reply);
    return reply;
  }
  static Answer thresholdClaim(PlayerState& p, const RecordedRequest& request) {
    const auto day = intParam(request, "day");
    const Value row = loginRow(2, day.value_or(-1));
    if (!day || row.empty()) return refusal(kNoSuchReward);
    if (*day > p.loginDays_) return refusal(kNotYet);
    if (!p.claimOnce(kThresholdClaim, *day)) return refusal(kAlreadyClaimed);
    Value reply = loginState(p);
    p.grant({dailyWelfare::loginPopUpReward(row)}, reply);
    return reply;
  }

  // --- Login task (loginrewordB): day p's row once the login days reach it and the player's
  // level its `level`, once ---
  static int loginTaskState(PlayerState& p, const Value& row) {
    const long long day = json::getInt(row, "days");
    if (p.claimed(kLoginTaskClaim, day)) return 0;
    return day <= p.loginDays_ && p.level_ >= json::getInt(row, "level") ? 1 : -1;
  }
  static Answer loginTaskList(PlayerState& p, const RecordedRequest&) {
    Value list = Value::array();
    for (const auto& row : ServerTables::get().rows("loginrewordB")) {
      list.push_back({{"day", json::getInt(row, "days")}, {"state", loginTaskState(p, row)}});
    }
    Value reply = ok();
    reply["totalDay"] = p.loginDays_;
    reply["list"] = list;
    return reply;
  }
  static Answer loginTaskClaim(PlayerState& p, const RecordedRequest& request) {
    const auto day = intParam(request, "day");
    const Value row = ServerTables::get().rowWhere("loginrewordB", "days", day.value_or(-1));
    if (!day || row.empty()) return refusal(kNoSuchReward);
    const int state = loginTaskState(p, row);
    if (state == 0) return refusal(kAlreadyClaimed);
    if (state != 1) return refusal(kNotYet);
    p.claimOnce(kLoginTaskClaim, *day);
    Value reply = ok();
    p.grant(SignInRewards::loginTaskRewards(row), reply, "property", "bagItems");
    return reply;
  }

  // --- First recharge: the first `FirstTime` row, once a recharge is made, once ---
  static Answer firstPayClaim(PlayerState& p, const RecordedRequest&) {
    if (p.firstPayState_ == 0) return refusal(kNotYet);
    if (p.firstPayState_ != 1) return refusal(kAlreadyClaimed);
    const Value& rows = ServerTables::get().rows("FirstTime");
    if (rows.empty()) return refusal(kNoSuchReward);
    p.firstPayState_ = 2;
    Value reply = ok();
    p.grant(RechargeRewards::firstRechargeRewards(rows[0]), reply, "property", "bagItems");
    reply["property"].push_back(std::to_string(PropertyId::FIRST_PAY_STATE) + ",2");
    return reply;
  }

  // --- Single recharge: per tier one claim per payment of its size, at most `times` ---
  static Value singleEntry(PlayerState& p, int position, const Value& row) {
    return {{"configId", position},
            {"curCount", p.singleClaimed_[position]},
            {"maxCount", json::getInt(row, "times")}};
  }
  static Answer singleList(PlayerState& p, const RecordedRequest&) {
    Value reply = ok();
    Value list = Value::array();
    int position = 0;
    for (const auto& row : ServerTables::get().rows("chargeForOne")) {
      list.push_back(singleEntry(p, ++position, row));
    }
    reply["list"] = list;
    reply["beginMonth"] = 12;
    reply["beginDay"] = 20;
    reply["endMonth"] = 12;
    reply["endDay"] = 31;
    return reply;
  }
  static Answer singleClaim(PlayerState& p, const RecordedRequest& request) {
    const Value& rows = ServerTables::get().rows("chargeForOne");
    const auto position = intParam(request, "configId");
    if (!position || *position < 1 || *position > static_cast<long long>(rows.size())) {
      return refusal(kNoSuchReward);
    }
    const int k = static_cast<int>(*position);
    const Value& row = rows[static_cast<std::size_t>(k - 1)];
    int& claimedCount = p.singleClaimed_[k];
    if (claimedCount >= json::getInt(row, "times")) return refusal(kAlreadyClaimed);
    if (claimedCount >= p.singlePaid_[k]) return refusal(kNotYet);
    ++claimedCount;
    Value reply = singleEntry(p, k, row);
    reply["result"] = 0;
    p.grant(RechargeRewards::singleRechargeRewards(row), reply, "property", "bagItems");
    return reply;
  }

  // --- Cumulative recharge (LeiJiChongZhi of the activity): a tier once the activity's
  // recharges reach its `yuanbao`, a bonus row once as many tiers are claimed ---
  static Value tierRows(bool tiers) {
    Value out = Value::array();
    for (const auto& row : ServerTables::get().rows("LeiJiChongZhi")) {
      if (json::getInt(row, "huodongID") != kTotalPayActivity) continue;
      if ((json::getInt(row, "typeR") == 1) == tiers) out.push_back(row);
    }
    return out;
  }
  static int tierState(PlayerState& p, const Value& row, bool tier) {
    const long long need = json::getInt(row, "yuanbao");
    if (p.claimed(tier ? kTierClaim : kBonusClaim, need)) return 2;
    const long long reached =
        tier ? p.totalPay_ : static_cast<long long>(p.claimed_[kTierClaim].size());
    return reached >= need ? 1 : 0;
  }
  static Answer totalPayList(PlayerState& p, const RecordedRequest&) {
    Value reply = ok();
    reply["activityId"] = kTotalPayActivity;
    reply["totalPay"] = p.totalPay_;
    reply["beginMonth"] = 12;
    reply["beginDay"] = 20;
    reply["endMonth"] = 1;
    reply["endDay"] = 5;
    for (bool tier : {true, false}) {
      Value list = Value::array();
      for (const auto& row : tierRows(tier)) {
        list.push_back({{"configId", json::getInt(row, "id")}, {"state", tierState(p, row, tier)}});
      }
      reply[tier ? "list" : "totalList"] = list;
    }
    return reply;
  }
  static Answer tierClaim(PlayerState& p, const RecordedRequest& request, bool tier) {
    const auto need = intParam(request, "gold");
    for (const auto& row : tierRows(tier)) {
      if (!need || json::getInt(row, "yuanbao") != *need) continue;
      const int state = tierState(p, row, tier);
      if (state == 2) return refusal(kAlreadyClaimed);
      if (state == 0) return refusal(kNotYet);
      p.claimOnce(tier ? kTierClaim : kBonusClaim, *need);
      Value reply = ok();
      p.grant(RechargeRewards::totalRechargeRewards(row), reply, "property", "bagItems");
      return reply;
    }
    return refusal(kNoSuchReward);
  }
  static Answer totalPayClaim(PlayerState& p, const RecordedRequest& r) {
    return tierClaim(p, r, true);
  }
  static Answer totalPaySumClaim(PlayerState& p, const RecordedRequest& r) {
    return tierClaim(p, r, false);
  }

  // --- Continuous recharge (LianXuChongZhi): today's row (the streak's next day) once today's
  // recharges reach its goal; a milestone (needtype 2) once the streak is as long ---
  static Value todayRow(PlayerState& p) {
    Value last = Value::object();
    for (const auto& row : ServerTables::get().rows("LianXuChongZhi")) {
      if (json::getInt(row, "needtype") != 1) continue;
      last = row;
      if (json::getInt(row, "id") == p.payStreak_ + 1) break;
    }
    return last;
  }
  static bool todayMet(PlayerState& p) {
    return p.dayTotalPay_ >= json::getInt(todayRow(p), "needcanshu", 1);
  }
  static long long payDays(PlayerState& p) { return p.payStreak_ + (todayMet(p) ? 1 : 0); }
  static int todayState(PlayerState& p) {
    if (p.claimed(kTodayPayClaim, 0)) return 2;
    return todayMet(p) ? 1 : 0;
  }
  static int milestoneState(PlayerState& p, const Value& row) {
    if (p.claimed(kMilestoneClaim, json::getInt(row, "id"))) return 2;
    return payDays(p) >= json::getInt(row, "needcanshu") ? 1 : 0;
  }
  static Answer continuousList(PlayerState& p, const RecordedRequest&) {
    Value reply = ok();
    reply["configId"] = json::getInt(todayRow(p), "id");
    reply["state"] = todayState(p);
    reply["continuousPayDay"] = payDays(p);
    reply["dayTotalPay"] = p.dayTotalPay_;
    reply["curPayDay"] = payDays(p);
    Value list = Value::array();
    for (const auto& row : ServerTables::get().rows("LianXuChongZhi")) {
      if (json::getInt(row, "needtype") != 2) continue;
      list.push_back({{"configId", json::getInt(row, "id")}, {"state", milestoneState(p, row)}});
    }
    reply["list"] = list;
    return reply;
  }
  static Answer todayPayClaim(PlayerState& p, const RecordedRequest&) {
    const int state = todayState(p);
    if (state == 2) return refusal(kAlreadyClaimed);
    if (state == 0) return refusal(kNotYet);
    p.claimOnce(kTodayPayClaim, 0);
    Value reply = ok();
    p.grant(RechargeRewards::dailyRechargeRewards(todayRow(p)), reply, "property", "bagItems");
    return reply;
  }
  static Answer milestoneClaim(PlayerState& p, const RecordedRequest& request) {
    const auto id = intParam(request, "configId");
    const Value row = ServerTables::get().rowWhere("LianXuChongZhi", "id", id.value_or(-1));
    if (!id || row.empty() || json::getInt(row, "needtype") != 2) return refusal(kNoSuchReward);
    const int state = milestoneState(p, row);
    if (state == 2) return refusal(kAlreadyClaimed);
    if (state == 0) return refusal(kNotYet);
    p.claimOnce(kMilestoneClaim, *id);
    Value reply = ok();
    p.grant(RechargeRewards::dailyRechargeRewards(row), reply, "property", "bagItems");
    return reply;
  }

  // --- VIP salary (vipGongZi): the row of the player's VIP level, once a day ---
  static Answer vipSalary(PlayerState& p, const RecordedRequest&) {
    const Value row = ServerTables::get().rowWhere("vipGongZi", "VIP", p.vip_);
    if (row.empty()) return refusal(kNoSuchReward);
    if (!p.claimOnce(kVipSalaryClaim, 0)) return refusal(kAlreadyClaimed);
    Value reply = ok();
    p.grant(VipPrivileges::salaryRewards(row), reply, "property", "items");
    return reply;
  }

  // --- A sale: `count` of the stack `dbId`, at ItemInfoList's `price` each ---
  static Answer sale(PlayerState& p, const RecordedRequest& request) {
    const auto dbId = intParam(request, "dbId");
    const auto count = intParam(request, "count");
    auto it = dbId ? p.stacks_.find(*dbId) : p.stacks_.end();
    if (it == p.stacks_.end() || it->second.now <= 0) return refusal(kNoSuchItem);
    if (!count || *count < 1 || *count > it->second.now) return refusal(kTooFew);
    const Value item = ServerTables::get().rowWhere("ItemInfoList", "itemid", it->second.itemId);
    const long long price = json::getInt(item, "price");
    if (price <= 0) return refusal(kNotForSale);
    it->second.now -= *count;
    p.balances_[PropertyId::GOLD] += *count * price;
    Value reply = ok();
    reply["silver"] = p.balances_[PropertyId::GOLD];
    reply["dbId"] = *dbId;
    reply["itemCount"] = it->second.now;
    return reply;
  }

  // --- Lucky draw: the day's first pull free, each further one kLuckyPullPrice diamonds; the
  // prize drawn by GongXiFaCai's `gailv` weights among the rows of the player's VIP level ---
  static long long pullPrice(const PlayerState& p) {
    return p.luckyPulls_ == 0 ? 0 : kLuckyPullPrice;
  }
  static Answer luckyList(PlayerState& p, const RecordedRequest&) {
    Value reply = ok();
    reply["beginMonth"] = 2;
    reply["beginDay"] = 1;
    reply["endMonth"] = 2;
    reply["endDay"] = 15;
    reply["cost"] = pullPrice(p);
    return reply;
  }
  static Answer luckyPull(PlayerState& p, const RecordedRequest&) {
    const long long cost = pullPrice(p);
    long long& diamonds = p.balances_[PropertyId::INGOT];
    if (diamonds < cost) return refusal(kNoDiamonds);
    Value prizes = Value::array();
    long long total = 0;
    for (const auto& row : ServerTables::get().rows("GongXiFaCai")) {
      if (json::getInt(row, "vip") > p.vip_ || json::getInt(row, "gailv") <= 0) continue;
      total += json::getInt(row, "gailv");
      prizes.push_back(row);
    }
    if (total <= 0) return refusal(kNoSuchReward);
    long long roll = std::uniform_int_distribution<long long>(0, total - 1)(p.rng_);
    const Value* prize = &prizes[0];
    for (const auto& row : prizes) {
      prize = &row;
      if ((roll -= json::getInt(row, "gailv")) < 0) break;
    }
    diamonds -= cost;
    ++p.luckyPulls_;
    Value reply = ok();
    p.grant(LuckGames::luckyDrawReward(*prize), reply, "property", "bagItems");
    if (cost > 0 && propertyListed(reply, PropertyId::INGOT) < 0) {
      reply["property"].push_back(std::to_string(PropertyId::INGOT) + "," +
                                  std::to_string(diamonds));
    }
    reply["configId"] = json::getInt(*prize, "id");
    reply["cost"] = pullPrice(p);
    return reply;
  }
  // Where a property list of `reply` names `code`; -1 when it does not.
  static int propertyListed(const Value& reply, int code) {
    const Value& list = json::member(reply, "property");
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (json::toText(list[i]).rfind(std::to_string(code) + ",", 0) == 0)
        return static_cast<int>(i);
    }
    return -1;
  }

  // --- Stone cutting (CutFeicui): a held stone of the type is cut for nothing, else a free cut,
  // else `need` diamonds times the multiplier; every cut uses one of the day's cuts; the yield
  // is drawn by the row's `suc` weights among its `sold` amounts, times the multiplier ---
  static Value cutCounts(PlayerState& p) {
    Value reply = ok();
    reply["surplusFreeBuyCount"] = p.freeCuts_;
    reply["surplusGoldBuyCount"] = p.cutsLeft_;
    return reply;
  }
  static Answer cutOpen(PlayerState& p, const RecordedRequest&) {
    Value reply = cutCounts(p);
    Value held = Value::array();
    for (const auto& [type, count] : p.heldStones_)
      held.push_back({{"_type", type}, {"count", count}});
    reply["data"] = held;
    return reply;
  }
  static Answer cut(PlayerState& p, const RecordedRequest& request) {
    static constexpr long long kMultipliers[] = {1, 10, 100};
    const auto type = intParam(request, "_type");
    const auto rate = intParam(request, "rate").value_or(1);
    const Value row = ServerTables::get().rowWhere("CutFeicui", "typeA", type.value_or(-1));
    if (!type || row.empty() || rate < 1 || rate > 3) return refusal(kNoSuchItem);
    if (p.cutsLeft_ <= 0) return refusal(kNoCutsLeft);
    const long long multiplier = kMultipliers[rate - 1];
    int& held = p.heldStones_[*type];
    const bool paid = held <= 0 && p.freeCuts_ <= 0;
    const long long cost = paid ? json::getInt(row, "need") * multiplier : 0;
    long long& diamonds = p.balances_[PropertyId::INGOT];
    if (diamonds < cost) return refusal(kNoDiamonds);
    if (held > 0) {
      --held;
    } else if (p.freeCuts_ > 0) {
      --p.freeCuts_;
    }
    diamonds -= cost;
    --p.cutsLeft_;
    long long total = 0;
    for (int i = 1; i <= 5; ++i)
      total += std::max<long long>(0, json::getInt(row, "suc" + std::to_string(i)));
    long long roll = total > 0 ? std::uniform_int_distribution<long long>(0, total - 1)(p.rng_) : 0;
    long long sold = json::getInt(row, "sold");
    for (int i = 1; i <= 5 && total > 0; ++i) {
      sold = json::getInt(row, "sold" + std::to_string(i));
      if ((roll -= std::max<long long>(0, json::getInt(row, "suc" + std::to_string(i)))) < 0) break;
    }
    Value reply = cutCounts(p);
    const RewardEntry yield{.rewardtype = static_cast<int>(json::getInt(row, "soldtype")),
                            .num = static_cast<double>(sold * multiplier)};
    p.grant({yield}, reply);
    if (cost > 0) {
      reply["property"].push_back(std::to_string(PropertyId::INGOT) + "," +
                                  std::to_string(diamonds));
    }
    reply.erase("items");
    reply["_type"] = *type;
    reply["count"] = held;
    reply["soldPrice"] = sold * multiplier;
    return reply;
  }

  // --- The limited-hero wheel: its slots and odds TimeHeroTurnLayerItem's (`probability`
  // cumulative over 10000), a spin kWheelSpinPrice diamonds (ten for nine), the spins counted;
  // a TimeHeroTurnLayerReward row once the spins reach its `times`, once ---
  static Value serverRewards(const RewardList& rewards, const char* amountKey) {
    Value list = Value::array();
    for (const auto& r : rewards) {
      list.push_back({{"rewardType", r.rewardtype}, {"rewardId", r.id}, {amountKey, r.num}});
    }
    return list;
  }
  static int wheelRowState(PlayerState& p, const Value& row) {
    if (p.claimed(kWheelClaim, json::getInt(row, "id"))) return 2;
    return p.wheelSpins_ >= json::getInt(row, "times") ? 1 : 0;
  }
  static Answer wheelList(PlayerState& p, const RecordedRequest&) {
    Value reply = ok();
    reply["diffTime"] = p.secondsUntil(p.wheelEndsAt_);
    reply["turnCount"] = p.wheelSpins_;
    Value slots = Value::array();
    for (const auto& row : ServerTables::get().rows("TimeHeroTurnLayerItem")) {
      Value slot = {{"itemType", json::getInt(row, "type")},
                    {"itemId", json::getInt(row, "itemid")},
                    {"itemCount", json::getInt(row, "sellnum")},
                    {"isXiyou", json::getInt(row, "xiyou") == 1}};
      if (slots.empty()) slot["costItemCount"] = kWheelSpinPrice;
      slots.push_back(slot);
    }
    reply["turnList"] = slots;
    Value rows = Value::array();
    for (const auto& row : ServerTables::get().rows("TimeHeroTurnLayerReward")) {
      rows.push_back(
          {{"configId", json::getInt(row, "id")},
           {"times", json::getInt(row, "times")},
           {"state", wheelRowState(p, row)},
           {"reward", serverRewards(RewardString::decodeF1(json::member(row, "reward1type")),
                                    "rewardCount")}});
    }
    reply["rewardList"] = rows;
    return reply;
  }
  static Answer wheelSpin(PlayerState& p, const RecordedRequest& request) {
    const long long times = intParam(request, "sum").value_or(1);
    if (times != 1 && times != 10) return refusal(kNoSuchReward);
    const long long cost = kWheelSpinPrice * (times == 1 ? 1 : 9);
    long long& diamonds = p.balances_[PropertyId::INGOT];
    if (diamonds < cost) return refusal(kNoDiamonds);
    const Value& slots = ServerTables::get().rows("TimeHeroTurnLayerItem");
    if (slots.empty()) return refusal(kNoSuchReward);
    diamonds -= cost;
    RewardList won;
    std::size_t index = 0;
    for (long long spin = 0; spin < times; ++spin) {
      const long long roll = std::uniform_int_distribution<long long>(1, kWheelOdds)(p.rng_);
      index = slots.size() - 1;
      for (std::size_t i = 0; i < slots.size(); ++i) {
        if (roll <= json::getInt(slots[i], "probability")) {
          index = i;
          break;
        }
      }
      const Value& slot = slots[index];
      won.push_back({.rewardtype = static_cast<int>(json::getInt(slot, "type")),
                     .id = json::getInt(slot, "itemid"),
                     .num = static_cast<double>(json::getInt(slot, "sellnum"))});
    }
    p.wheelSpins_ += times;
    Value reply = ok();
    p.grant(won, reply, "property", "bagItems");
    reply.erase("property");
    reply["ingot"] = diamonds;
    reply["silver"] = p.balances_[PropertyId::GOLD];
    reply["feicui"] = p.balances_[PropertyId::FEICUI];
    reply["turnCount"] = p.wheelSpins_;
    reply["index"] = index;
    reply["configs"] = serverRewards(won, "rewardSum");
    p.claimFlagsDue_ = true;
    return reply;
  }
  static Answer wheelClaim(PlayerState& p, const RecordedRequest& request) {
    const auto id = intParam(request, "configId");
    const Value row =
        ServerTables::get().rowWhere("TimeHeroTurnLayerReward", "id", id.value_or(-1));
    if (!id || row.empty()) return refusal(kNoSuchReward);
    const int state = wheelRowState(p, row);
    if (state == 2) return refusal(kAlreadyClaimed);
    if (state == 0) return refusal(kNotYet);
    p.claimOnce(kWheelClaim, *id);
    const RewardList rewards = RewardString::decodeF1(json::member(row, "reward1type"));
    Value reply = ok();
    p.grant(rewards, reply, "property", "bagItems");
    reply["configs"] = serverRewards(rewards, "rewardSum");
    return reply;
  }

  // --- Daily check-in: the month's calendar as the server keeps it; today (status 3) signed for
  // its day's reward, a missed day (2) made up for `cost` diamonds and its day's reward, each
  // make-up raising the next by kMakeUpStep; the full-attendance reward once every day up to
  // today is signed ---
  static Value checkInMonth(PlayerState& p) {
    Value reply = ok();
    reply["month"] = 12;
    reply["cost"] = p.makeUpCost_;
    int signedDays = 0;
    Value days = p.checkInDays_;
    for (auto& day : days) {
      const int status = p.checkInStatus_[static_cast<int>(json::getInt(day, "day"))];
      day["status"] = status;
      signedDays += status == 1;
    }
    reply["checked_days"] = signedDays;
    reply["list_everyday"] = days;
    reply["list_allduty"] = p.allDuty_;
    return reply;
  }
  static Answer checkInList(PlayerState& p, const RecordedRequest&) { return checkInMonth(p); }
  static RewardEntry entryReward(const Value& entry) {
    return {.rewardtype = static_cast<int>(json::getInt(entry, "type")),
            .id = json::getInt(entry, "id"),
            .num = static_cast<double>(json::getInt(entry, "count"))};
  }
  static Answer checkIn(PlayerState& p, const RecordedRequest& request) {
    const auto day = intParam(request, "day");
    const bool makeUp = intParam(request, "replenish").value_or(0) == 1;
    const Value* entry = nullptr;
    for (const auto& d : p.checkInDays_) {
      if (day && json::getInt(d, "day") == *day) entry = &d;
    }
    if (!entry) return refusal(kNoSuchReward);
    int& status = p.checkInStatus_[static_cast<int>(*day)];
    if (status == 1) return refusal(kAlreadyClaimed);
    if (status != (makeUp ? 2 : 3)) return refusal(kNotYet);
    long long& diamonds = p.balances_[PropertyId::INGOT];
    const long long cost = makeUp ? p.makeUpCost_ : 0;
    if (diamonds < cost) return refusal(kNoDiamonds);
    diamonds -= cost;
    if (makeUp) p.makeUpCost_ += kMakeUpStep;
    status = 1;
    RewardList rewards{entryReward(*entry)};
    bool full = !p.allDutyPaid_;
    for (const auto& [d, s] : p.checkInStatus_) full = full && (s == 1 || s == 0);
    if (full) {
      p.allDutyPaid_ = true;
      for (const auto& reward : p.allDuty_) rewards.push_back(entryReward(reward));
    }
    Value reply = checkInMonth(p);
    p.grant(rewards, reply);
    if (cost > 0 && propertyListed(reply, PropertyId::INGOT) < 0) {
      reply["property"].push_back(std::to_string(PropertyId::INGOT) + "," +
                                  std::to_string(diamonds));
    }
    reply["isallduty"] = full;
    return reply;
  }

  // --- Wish page (Mywish): a wish of the day's slot costs a wish point and one of the day's
  // wishes; the claim pays every wished row (with the page's own reader) once and empties the
  // board; claimable while a wish is on it ---
  static Value wishRecord(PlayerState& p) {
    Value reply = ok();
    reply["curWishPoint"] = p.wishPoints_;
    reply["canWishCount"] = p.wishesLeft_;
    reply["state"] = p.wished_.empty() ? 0 : 1;
    Value list = Value::array();
    for (int position : p.wished_) list.push_back(position);
    reply["list"] = list;
    return reply;
  }
  static Answer wishState(PlayerState& p, const RecordedRequest&) {
    Value reply = wishRecord(p);
    reply.update({{"diffTime", 125},
                  {"dayRevert", 4},
                  {"beginMonth", 12},
                  {"beginDay", 20},
                  {"endMonth", 12},
                  {"endDay", 27},
                  {"openDay", p.wishDay_}});
    return reply;
  }
  static Answer makeWish(PlayerState& p, const RecordedRequest& request) {
    const auto slot = intParam(request, "index");
    const int day =
        LuckGames::wishDay(static_cast<int>(intParam(request, "day").value_or(p.wishDay_)));
    const Value& rows = ServerTables::get().rows("Mywish");
    if (!slot || *slot < 1 || *slot > 10 || day != p.wishDay_) return refusal(kNoSuchReward);
    const int position = (day - 1) * 10 + static_cast<int>(*slot);
    if (position > static_cast<int>(rows.size())) return refusal(kNoSuchReward);
    if (p.wishesLeft_ <= 0) return refusal(kNoWishesLeft);
    if (p.wishPoints_ <= 0) return refusal(kNoWishPoints);
    --p.wishesLeft_;
    --p.wishPoints_;
    p.wished_.push_back(position);
    return wishRecord(p);
  }
  static Answer wishClaim(PlayerState& p, const RecordedRequest&) {
    if (p.wished_.empty()) return refusal(kNotYet);
    const RewardList rewards = LuckGames::wishClaim(ServerTables::get().rows("Mywish"), p.wished_);
    p.wished_.clear();
    Value reply = ok();
    reply["canWishCount"] = p.wishesLeft_;
    p.grant(rewards, reply, "property", "bagItems");
    return reply;
  }

  // --- Nian beast: the free challenges first, else fixedCostIngot (one) or costIngot (ten)
  // diamonds; each challenge adds a kill and pays kNianGold gold and kNianStones of item 2009
  // (the server's draw, which no table gives); the rank counts the ranked players ahead ---
  static Answer nianInfo(PlayerState& p, const RecordedRequest&) {
    Value reply = json::parse(luckreplies::kYearBeastInfoReply).value_or(ok());
    int ahead = 0;
    for (const auto& ranked : json::member(reply, "rankList")) {
      ahead += json::getInt(ranked, "killSum") > p.nianKills_;
    }
    reply["myRank"] = p.nianKills_ > 0 ? ahead + 1 : 0;
    reply["mykillSum"] = p.nianKills_;
    reply["surplusCount"] = p.nianFree_;
    reply["fixedCostIngot"] = kNianPriceOne;
    reply["costIngot"] = kNianPriceTen;
    return reply;
  }
  static Answer nianChallenge(PlayerState& p, const RecordedRequest& request) {
    const long long count = intParam(request, "count").value_or(1);
    if (count != 1 && count != 10) return refusal(kNoSuchReward);
    const bool free = count == 1 && p.nianFree_ > 0;
    const long long cost = free ? 0 : (count == 1 ? kNianPriceOne : kNianPriceTen);
    long long& diamonds = p.balances_[PropertyId::INGOT];
    if (diamonds < cost) return refusal(kNoDiamonds);
    diamonds -= cost;
    if (free) --p.nianFree_;
    p.nianKills_ += count;
    const RewardList rewards{
        {.rewardtype = RewardType.gold, .num = static_cast<double>(kNianGold * count)},
        {.rewardtype = RewardType.item,
         .id = kNianStoneItem,
         .num = static_cast<double>(kNianStones * count)}};
    Value reply = ok();
    p.grant(rewards, reply, "playerProperty", "bagItems");
    if (cost > 0) {
      reply["playerProperty"].push_back(std::to_string(PropertyId::INGOT) + "," +
                                        std::to_string(diamonds));
    }
    reply["rewardList"] = serverRewards(rewards, "rewardSum");
    return reply;
  }

  // --- The slot machines: one digit a day, drawn by the server's generator at the last
  // position still -1; all drawn, the prize is claimable at once (so a person trying it sees the
  // claim) and pays the digits read as one number: that much gold and a tenth of it in jade on
  // the gold slot, that many diamonds on the diamond slot, once ---
  static Value slotWindow(PlayerState& p, int machine) {
    const auto& slot = p.slots_[machine];
    const bool open = std::find(slot.digits.begin(), slot.digits.end(), -1) != slot.digits.end();
    Value reply = ok();
    Value list = Value::array();
    for (int d : slot.digits) list.push_back(d);
    reply["list"] = list;
    reply["yaoState"] = open && !slot.spunToday ? 1 : 0;
    reply["rewardState"] = slot.claimed ? 2 : (open ? 0 : 1);
    reply["finishState"] = open ? 1 : 0;
    reply.update({{"beginMonth", 12},
                  {"beginDay", machine == 0 ? 20 : 24},
                  {"endMonth", 12},
                  {"endDay", 31}});
    return reply;
  }
  static Answer slotSpin(PlayerState& p, int machine) {
    auto& slot = p.slots_[machine];
    auto at = std::find(slot.digits.rbegin(), slot.digits.rend(), -1);
    if (at == slot.digits.rend()) return refusal(kNotYet);
    if (slot.spunToday) return refusal(kSpunToday);
    *at = std::uniform_int_distribution<int>(0, 9)(p.rng_);
    slot.spunToday = true;
    Value reply = slotWindow(p, machine);
    reply.erase("rewardState");
    return reply;
  }
  static Answer slotClaim(PlayerState& p, int machine) {
    auto& slot = p.slots_[machine];
    if (slot.claimed) return refusal(kAlreadyClaimed);
    if (std::find(slot.digits.begin(), slot.digits.end(), -1) != slot.digits.end())
      return refusal(kNotYet);
    long long number = 0;
    for (int d : slot.digits) number = number * 10 + d;
    slot.claimed = true;
    Value reply = ok();
    if (machine == 0) {
      reply["gold"] = p.balances_[PropertyId::GOLD] += number;
      reply["feicui"] = p.balances_[PropertyId::FEICUI] += number / 10;
    } else {
      reply["ingot"] = p.balances_[PropertyId::INGOT] += number;
    }
    return reply;
  }
  static Answer goldSlotWindow(PlayerState& p, const RecordedRequest&) { return slotWindow(p, 0); }
  static Answer goldSlotSpin(PlayerState& p, const RecordedRequest&) { return slotSpin(p, 0); }
  static Answer goldSlotClaim(PlayerState& p, const RecordedRequest&) { return slotClaim(p, 0); }
  static Answer diamondSlotWindow(PlayerState& p, const RecordedRequest&) {
    return slotWindow(p, 1);
  }
  static Answer diamondSlotSpin(PlayerState& p, const RecordedRequest&) { return slotSpin(p, 1); }
  static Answer diamondSlotClaim(PlayerState& p, const RecordedRequest&) { return slotClaim(p, 1); }

  // --- Online card flip (TimeReward): rows 1 to n-4 are the free flips, each due `needTime`
  // minutes after the last; a free flip deals three of its row's rewards and gives the touched
  // card; until the next free flip the other cards can be bought at 100 x (paid flips + 1)
  // diamonds; rows n-3 to n-1 pay once the flips reach their `needTimes` ---
  static std::vector<Value> flipRows(bool schedule) {
    const Value& rows = ServerTables::get().rows("TimeReward");
    std::vector<Value> out;
    const std::size_t n = rows.size();
    for (std::size_t i = 0; i + 1 < n; ++i) {
      if ((i + 4 < n) == schedule) out.push_back(rows[i]);
    }
    return out;
  }
  static long long flipWait(PlayerState& p) {
    const long long freeMade = p.flipsTotal_ - p.flipsPaid_;
    if (freeMade >= static_cast<long long>(flipRows(true).size())) return -1;
    return p.secondsUntil(p.nextFreeFlipAt_);
  }
  static Value flipRecord(PlayerState& p) {
    Value reply = ok();
    reply["surplusTime"] = flipWait(p);
    reply["totalChouPai"] = p.flipsTotal_;
    reply["ingotChouPai"] = p.flipsPaid_;
    return reply;
  }
  static Answer flipState(PlayerState& p, const RecordedRequest&) {
    Value reply = flipRecord(p);
    reply["list"] = listOf(p.claimed_[kFlipClaim]);
    reply["times"] = p.onlineMinutes_;
    return reply;
  }
  static Answer flip(PlayerState& p, const RecordedRequest& request) {
    const long long index = intParam(request, "index").value_or(0);
    if (index < 1 || index > 3) return refusal(kNoSuchReward);
    long long cost = 0;
    if (flipWait(p) == 0) {
      // A free flip: three of the row's rewards dealt, in the server's order.
      const Value row = flipRows(true)[static_cast<std::size_t>(p.flipsTotal_ - p.flipsPaid_)];
      RewardList pool;
      for (int i = 1; i <= 5; ++i) {
        const std::string n = std::to_string(i);
        const RewardEntry r{.rewardtype = static_cast<int>(json::getInt(row, "reward" + n)),
                            .id = json::getInt(row, "reward" + n + "id"),
                            .num = static_cast<double>(json::getInt(row, "reward" + n + "num"))};
        if (r.rewardtype > 0 && r.num > 0) pool.push_back(r);
      }
      std::shuffle(pool.begin(), pool.end(), p.rng_);
      pool.resize(std::min<std::size_t>(pool.size(), 3));
      if (pool.empty()) return refusal(kNoSuchReward);
      p.flipCards_ = pool;
      p.flipTaken_.assign(pool.size(), false);
      const auto next = flipRows(true);
      const std::size_t made = static_cast<std::size_t>(p.flipsTotal_ - p.flipsPaid_) + 1;
      const long long minutes = made < next.size() ? json::getInt(next[made], "needTime") : 0;
      p.nextFreeFlipAt_ = p.clock_() + std::chrono::minutes(minutes);
    } else {
      // A card of the open deal bought.
      if (p.flipCards_.empty() || static_cast<std::size_t>(index) > p.flipCards_.size() ||
          p.flipTaken_[static_cast<std::size_t>(index - 1)]) {
        return refusal(kNotYet);
      }
      cost = kFlipPrice * (p.flipsPaid_ + 1);
      if (p.balances_[PropertyId::INGOT] < cost) return refusal(kNoDiamonds);
      p.balances_[PropertyId::INGOT] -= cost;
      ++p.flipsPaid_;
    }
    const auto at = static_cast<std::size_t>(std::min<long long>(index, p.flipCards_.size()) - 1);
    p.flipTaken_[at] = true;
    ++p.flipsTotal_;
    const RewardEntry& got = p.flipCards_[at];
    Value reply = flipRecord(p);
    Value cards = Value::array();
    for (std::size_t i = 0; i < p.flipCards_.size(); ++i) {
      const RewardEntry& c = p.flipCards_[i];
      cards.push_back({{"index", i + 1},
                       {"rewardType", c.rewardtype},
                       {"rewardId", c.id},
                       {"rewardSum", c.num},
                       {"state", p.flipTaken_[i] ? 1 : 0}});
    }
    reply["rewardList"] = cards;
    reply["curReward"] = std::to_string(got.rewardtype) + "," + std::to_string(got.id) + "," +
                         std::to_string(static_cast<long long>(got.num));
    p.grant({got}, reply);
    if (cost > 0 && propertyListed(reply, PropertyId::INGOT) < 0) {
      reply["property"].push_back(std::to_string(PropertyId::INGOT) + "," +
                                  std::to_string(p.balances_[PropertyId::INGOT]));
    }
    return reply;
  }
  static Answer flipCountClaim(PlayerState& p, const RecordedRequest& request) {
    const auto count = intParam(request, "count");
    for (const auto& row : flipRows(false)) {
      if (!count || json::getInt(row, "needTimes") != *count) continue;
      if (p.flipsTotal_ < *count) return refusal(kNotYet);
      if (!p.claimOnce(kFlipClaim, *count)) return refusal(kAlreadyClaimed);
      Value reply = ok();
      reply["number"] = *count;
      p.grant({{.rewardtype = static_cast<int>(json::getInt(row, "reward1")),
                .id = json::getInt(row, "reward1id"),
                .num = static_cast<double>(json::getInt(row, "reward1num"))}},
              reply);
      return reply;
    }
    return refusal(kNoSuchReward);
  }

  // --- Task lists the server keeps row by row (the seven-day carnival, the daily rebate): a
  // row of `state` 1 is paid once and becomes 2; its rewards are the carnival's SevenDayTask row
  // (as the page reads it) or the rebate row's own `rewardList`; a carnival task of a day after
  // today is not yet claimable ---
  static Value* taskEntry(Value& list, long long id) {
    for (auto& entry : list) {
      if (json::getInt(entry, "configId") == id) return &entry;
    }
    return nullptr;
  }
  static Answer carnivalList(PlayerState& p, const RecordedRequest&) { return p.carnival_; }
  static Answer carnivalClaim(PlayerState& p, const RecordedRequest& request) {
    const auto id = intParam(request, "configId");
    Value* entry = id ? taskEntry(p.carnival_["list"], *id) : nullptr;
    const Value row = ServerTables::get().rowWhere("SevenDayTask", "id", id.value_or(-1));
    if (!entry || row.empty()) return refusal(kNoSuchReward);
    if (json::getInt(*entry, "state") == 2) return refusal(kAlreadyClaimed);
    const long long today =
        json::toInteger<long long>(json::member(p.carnival_, "day")).value_or(1);
    if (json::getInt(*entry, "state") != 1 || json::getInt(row, "day") > today) {
      return refusal(kNotYet);
    }
    (*entry)["state"] = 2;
    Value reply = ok();
    p.grant(SevenDayTasks::taskRewards(row), reply, "property", "bagItems");
    return reply;
  }
  static Answer rebateList(PlayerState& p, const RecordedRequest&) { return p.rebate_; }
  static Answer rebateClaim(PlayerState& p, const RecordedRequest& request) {
    const auto id = intParam(request, "configId");
    Value* entry = id ? taskEntry(p.rebate_["list"], *id) : nullptr;
    if (!entry) return refusal(kNoSuchReward);
    if (json::getInt(*entry, "state") == 2) return refusal(kAlreadyClaimed);
    if (json::getInt(*entry, "state") != 1) return refusal(kNotYet);
    (*entry)["state"] = 2;
    RewardList rewards;
    for (const auto& r : json::member(*entry, "rewardList")) {
      rewards.push_back({.rewardtype = static_cast<int>(json::getInt(r, "rewardType")),
                         .id = json::getInt(r, "rewardId"),
                         .num = static_cast<double>(json::getInt(r, "rewardSum"))});
    }
    Value reply = ok();
    p.grant(rewards, reply, "property", "bagItems");
    return reply;
  }

  // --- Lucky wheel (LuckTurnTable): the eight prize rows are one row of each `itemgroup`,
  // drawn by the `rate` of the player's VIP band; a spin costs kTurnCost lucky coins and the
  // server's generator picks its slot, whose star it collects; the multiplier is the spin's
  // while no star is collected; a refresh (free ones first, then kRefreshCost) draws the rows
  // anew while no star is collected; the claim pays rows 1 to the stars collected times the
  // multiplier and puts every star back ---
  static void drawWheelRows(PlayerState& p) {
    const int band = LuckGames::luckyWheelBand(p.vip_);
    const std::string rate = "rate" + std::to_string(band);
    p.wheelRows_ = Value::array();
    for (int group = 1; group <= 8; ++group) {
      std::vector<const Value*> rows;
      long long total = 0;
      for (const auto& row : ServerTables::get().rows("LuckTurnTable")) {
        if (json::getInt(row, "itemgroup") != group || json::getInt(row, rate) <= 0) continue;
        rows.push_back(&row);
        total += json::getInt(row, rate);
      }
      if (rows.empty()) continue;
      long long roll = std::uniform_int_distribution<long long>(0, total - 1)(p.rng_);
      const Value* picked = rows.back();
      for (const Value* row : rows) {
        if ((roll -= json::getInt(*row, rate)) < 0) {
          picked = row;
          break;
        }
      }
      const std::string cell = json::toText(json::member(*picked, "itemid"));
      const auto hash = cell.find('#');
      p.wheelRows_.push_back(
          {{"groupId", group},
           {"rewardType", json::getInt(*picked, "itemtype")},
           {"rewardId", json::toInteger<long long>(Value(cell.substr(0, hash))).value_or(0)},
           {"rewardCount",
            hash == std::string::npos
                ? 0
                : json::toInteger<long long>(Value(cell.substr(hash + 1))).value_or(0)},
           {"rare", json::getInt(*picked, "rare")}});
    }
  }
  static int starsCollected(const PlayerState& p) {
    return static_cast<int>(std::count(std::begin(p.wheelStars_), std::end(p.wheelStars_), 0));
  }
  static Value wheelTotals(PlayerState& p) {
    Value reply = ok();
    reply["rewardList"] = p.wheelRows_;
    reply["turnCost"] = kTurnCost;
    reply["surplusCount"] = p.freeRefreshes_;
    reply["refreshCost"] = kRefreshCost;
    reply["luckMoney"] = p.balances_[PropertyId::LUCKY_MONEY];
    return reply;
  }
  static Answer luckyWheel(PlayerState& p, const RecordedRequest&) {
    if (p.wheelRows_.empty()) drawWheelRows(p);
    Value reply = wheelTotals(p);
    Value stars = Value::array();
    for (int star : p.wheelStars_) stars.push_back(star);
    reply["starList"] = stars;
    reply["rate"] = p.wheelRate_;
    return reply;
  }
  static Answer luckySpin(PlayerState& p, const RecordedRequest& request) {
    static constexpr long long kRates[] = {1, 10, 100, 1000};
    const long long position = intParam(request, "rate").value_or(1);
    if (position < 1 || position > 4) return refusal(kNoSuchReward);
    long long& coins = p.balances_[PropertyId::LUCKY_MONEY];
    if (coins < kTurnCost) return refusal(kNoLuckyCoins);
    if (p.wheelRows_.empty()) drawWheelRows(p);
    coins -= kTurnCost;
    if (starsCollected(p) == 0) p.wheelRate_ = kRates[position - 1];
    const int slot = std::uniform_int_distribution<int>(0, 7)(p.rng_);
    p.wheelStars_[slot] = 0;
    Value reply = wheelTotals(p);
    reply["curIndex"] = slot;
    return reply;
  }
  static Answer luckyRefresh(PlayerState& p, const RecordedRequest&) {
    if (starsCollected(p) > 0) return refusal(kStarsCollected);
    long long& coins = p.balances_[PropertyId::LUCKY_MONEY];
    if (p.freeRefreshes_ <= 0 && coins < kRefreshCost) return refusal(kNoLuckyCoins);
    if (p.freeRefreshes_ > 0) {
      --p.freeRefreshes_;
    } else {
      coins -= kRefreshCost;
    }
    drawWheelRows(p);
    return wheelTotals(p);
  }
  static Answer luckyClaim(PlayerState& p, const RecordedRequest&) {
    const int stars = starsCollected(p);
    RewardList rewards;
    for (int i = 0; i < stars && i < static_cast<int>(p.wheelRows_.size()); ++i) {
      const Value& row = p.wheelRows_[static_cast<std::size_t>(i)];
      rewards.push_back(
          {.rewardtype = static_cast<int>(json::getInt(row, "rewardType")),
           .id = json::getInt(row, "rewardId"),
           .num = static_cast<double>(json::getInt(row, "rewardCount") * p.wheelRate_)});
    }
    std::fill(std::begin(p.wheelStars_), std::end(p.wheelStars_), 1);
    p.wheelRate_ = 1;
    Value reply = wheelTotals(p);
    p.grant(rewards, reply, "property", "bagItems");
    return reply;
  }

  // --- A desktop payment: `amount` yuan recharged for the product `orderJson` names (a
  // `recharge` row), counted by every recharge activity. A privilege pack's product buys the
  // pack; a diamond product's diamonds (with `yuanbao2` more on the first recharge) and the
  // first-recharge state come with the payment's "payFinish?" ---
  static Answer desktopPayment(PlayerState& p, const RecordedRequest& request) {
    const auto yuan = json::toNumber(Value(param(request, "amount")));
    if (!yuan || *yuan <= 0) return refusal(kBadPayment);
    const auto order = json::parse(param(request, "orderJson"));
    const long long product = order ? json::getInt(*order, "configId") : 0;
    const auto diamonds = static_cast<long long>(*yuan * RechargeRewards::kDiamondsPerYuan);
    p.totalPay_ += diamonds;
    p.dayTotalPay_ += diamonds;
    p.rechargedDiamonds_ += diamonds;
    int position = 0;
    for (const auto& row : ServerTables::get().rows("chargeForOne")) {
      ++position;
      if (json::toNumber(json::member(row, "charge")) == *yuan) ++p.singlePaid_[position];
    }
    bool pack = false;
    for (const auto& gift : ServerTables::get().rows("TeGift")) {
      if (json::getInt(gift, "costType") != 2 || json::getInt(gift, "costID") != product) continue;
      p.packs_[json::getInt(gift, "id")] = {
          .buyState = 0, .rewardState = 1, .surplusCount = json::getInt(gift, "times")};
      pack = true;
    }
    const Value row = ServerTables::get().rowWhere("recharge", "id", product);
    if (!pack && !row.empty()) {
      p.pendingDiamonds_ += json::getInt(row, "yuanbao1");
      if (p.firstPayState_ == 0) p.pendingDiamonds_ += json::getInt(row, "yuanbao2");
    }
    if (p.firstPayState_ == 0) p.firstPayState_ = 1;
    p.paymentDue_ = true;
    p.claimFlagsDue_ = true;
    return ok();
  }
  static Answer payFinish(PlayerState& p, const RecordedRequest&) {
    long long& diamonds = p.balances_[PropertyId::INGOT];
    diamonds += std::exchange(p.pendingDiamonds_, 0);
    Value reply = ok();
    reply["property"] = Value::array(
        {std::to_string(PropertyId::FIRST_PAY_STATE) + "," + std::to_string(p.firstPayState_),
         std::to_string(PropertyId::INGOT) + "," + std::to_string(diamonds)});
    reply["totalIngot"] = p.rechargedDiamonds_;
    return reply;
  }

  // --- Privilege packs (TeGift): a diamond pack bought for its `cost`, a money pack by its
  // payment; a bought pack's claim once a day, `times` claims in all, every (fbei + 1)-th
  // doubled (the page's own rule) ---
  static PrivilegeGift::PackState packOf(PlayerState& p, long long id) {
    auto it = p.packs_.find(id);
    return it == p.packs_.end() ? PrivilegeGift::PackState{} : it->second;
  }
  static Answer packList(PlayerState& p, const RecordedRequest&) {
    Value list = Value::array();
    for (const auto& gift : ServerTables::get().rows("TeGift")) {
      const auto pack = packOf(p, json::getInt(gift, "id"));
      list.push_back({{"configId", json::getInt(gift, "id")},
                      {"buyState", pack.buyState},
                      {"rewardState", pack.rewardState},
                      {"surplusCount", pack.surplusCount}});
    }
    Value reply = ok();
    reply["list"] = list;
    return reply;
  }
  static Answer packBuy(PlayerState& p, const RecordedRequest& request) {
    const auto id = intParam(request, "configId");
    const Value gift = ServerTables::get().rowWhere("TeGift", "id", id.value_or(-1));
    if (!id || gift.empty()) return refusal(kNoSuchReward);
    if (packOf(p, *id).buyState == 0) return refusal(kBought);
    if (json::getInt(gift, "costType") != 1) return refusal(kPaidByRecharge);
    long long& diamonds = p.balances_[PropertyId::INGOT];
    const long long cost = json::getInt(gift, "cost");
    if (diamonds < cost) return refusal(kNoDiamonds);
    diamonds -= cost;
    const PrivilegeGift::PackState pack{
        .buyState = 0, .rewardState = 1, .surplusCount = json::getInt(gift, "times")};
    p.packs_[*id] = pack;
    Value reply = ok();
    reply.update({{"configId", *id},
                  {"buyState", pack.buyState},
                  {"rewardState", pack.rewardState},
                  {"surplusCount", pack.surplusCount},
                  {"ingot", diamonds}});
    return reply;
  }
  static Answer packClaim(PlayerState& p, const RecordedRequest& request) {
    const auto id = intParam(request, "configId");
    const Value gift = ServerTables::get().rowWhere("TeGift", "id", id.value_or(-1));
    if (!id || gift.empty()) return refusal(kNoSuchReward);
    PrivilegeGift::PackState pack = packOf(p, *id);
    if (pack.buyState != 0) return refusal(kNotYet);
    if (pack.rewardState != 1 || pack.surplusCount <= 0) return refusal(kAlreadyClaimed);
    const int multiplier = PrivilegeGift::claimMultiplier(gift, pack);
    const auto rankOf = [](std::int64_t item) {
      return static_cast<int>(
          json::getInt(ServerTables::get().rowWhere("ItemInfoList", "itemid", item), "rank"));
    };
    pack.rewardState = 0;
    --pack.surplusCount;
    p.packs_[*id] = pack;
    Value reply = ok();
    reply.update({{"configId", *id},
                  {"rewardState", pack.rewardState},
                  {"surplusCount", pack.surplusCount}});
    p.grant(PrivilegeGift::claimRewards(gift, multiplier, rankOf), reply, "property", "bagItems");
    return reply;
  }

  // --- Stage validation: the record judged; a win pays the stage's gold, its player
  // experience (`firstexperience` on the stage's first win, `experience` on each later one) and
  // its `heroexperience` to each own hero that fought, with the levels they raise; the first
  // win of the bonus stage (2-1) pays the chapter map's eight rewards of 125 diamonds ---
  static Answer validation(PlayerState& p, const RecordedRequest& request) {
    auto parsed = json::parse(param(request, "battleResult"));
    auto record = parsed ? BattleResult::fromJson(*parsed) : std::nullopt;
    if (!record || !record->instancingid) return refusal(kBadRecord);
    // The player's line-up as it ended: the last table of the player side.
    int alive = 0, dead = 0;
    if (!record->left.empty()) {
      for (const auto& unit : record->left.front()) (unit.hp_end > 0 ? alive : dead) += 1;
    }
    const bool won = record->result == BATTLE_RESULT::WIN && alive > 0;
    const bool elite = record->battleType == BattleType::ELITE_PVE;
    const Value stage = ServerTables::get().rowWhere(elite ? "EliteStageInfoList" : "StageInfoList",
                                                     "instancingid", *record->instancingid);
    if (stage.empty()) return refusal(kBadRecord);
    if (*record->instancingid > p.highestCleared(elite ? 1 : 0) + 1) {
      return refusal(kStageNotReached);
    }
    long long& attempts =
        p.stageAttempts_.try_emplace(*record->instancingid, kStageAttemptsPerDay).first->second;
    // The stage's stamina, won or lost, as the client charges it when the battle starts.
    long long& stamina = p.balances_[PropertyId::TILI];
    stamina = std::max<long long>(0, stamina - json::getInt(stage, "hpcost"));
    const auto staminaInto = [&stamina](Value& reply) {
      Value& properties = reply["property"];
      if (!properties.is_array()) properties = Value::array();
      properties.push_back(std::to_string(PropertyId::TILI) + "," + std::to_string(stamina));
    };
    Value reply = ok();
    reply["fightResult"] = won ? BATTLE_RESULT::WIN : BATTLE_RESULT::FAIL;
    reply["star"] = won ? battleStars(dead) : 0;
    if (!won) {
      reply["surplusCount"] = attempts;
      reply["reward"] = Value::array();
      staminaInto(reply);
      return reply;
    }
    if (attempts > 0) --attempts;
    reply["surplusCount"] = attempts;
    const bool first = p.cleared_[elite ? 1 : 0].insert(*record->instancingid).second;
    int& best = p.stars_[elite ? 1 : 0][*record->instancingid];
    best = std::max(best, static_cast<int>(json::getInt(reply, "star")));
    const RewardList paid = {
        {.rewardtype = RewardType.gold, .num = static_cast<double>(json::getInt(stage, "gold"))},
        {.rewardtype = RewardType.exp,
         .num = static_cast<double>(
             json::getInt(stage, first ? "firstexperience" : "experience"))}};
    RewardList granted = {paid.front()};
    // The first win of the bonus stage also pays the diamonds the chapter map then shows.
    if (first && !elite && *record->instancingid == chapterClaims::kBonusStage) {
      for (const auto& r : chapterClaims::stageBonus()) granted.push_back(r);
    }
    p.grant(granted, reply);
    // Each own hero that fought (aid heroes come as monsters), once.
    std::vector<int> fought;
    for (const auto& unit : record->left.front()) {
      const int id = static_cast<int>(unit.id);
      if (unit.type == "player" && p.owns(id) &&
          std::find(fought.begin(), fought.end(), id) == fought.end()) {
        fought.push_back(id);
      }
    }
    p.payExperience(stage, first, fought, reply);
    staminaInto(reply);
    reply["reward"] = Value::array();
    for (const auto& r : paid) reply["reward"].push_back({{"rewardtype", r.rewardtype}, {"num", r.num}});
    return reply;
  }

  // --- The chapter map's claims (ChapterClaims.h): a box point is settled once, when it is
  // the kind's next stage, paying its `firstiawardid` and clearing it as a won stage (no
  // stars); a chapter's star box is taken once, when the stars of the chapter's stages reach
  // its `totalstar` (18 without one), paying its prize cells ---
  static std::optional<int> kindOf(const RecordedRequest& request) {
    const auto type = chapterClaims::chapterTypeOf(param(request, "kind"));
    if (!type) return std::nullopt;
    return *type == ChapterType::ELite ? 1 : 0;
  }
  static Answer stageBox(PlayerState& p, const RecordedRequest& request) {
    const auto kind = kindOf(request);
    const auto id = intParam(request, "instancingid");
    if (!kind || !id) return refusal(kNoSuchReward);
    const Value row = ServerTables::get().rowWhere(*kind ? "EliteStageInfoList" : "StageInfoList",
                                                   "instancingid", *id);
    if (row.empty() || !AwardIdList::holdsRewards(row)) return refusal(kNoSuchReward);
    if (p.cleared_[*kind].count(*id)) return refusal(kAlreadyClaimed);
    if (*id > p.highestCleared(*kind) + 1) return refusal(kStageNotReached);
    p.cleared_[*kind].insert(*id);
    p.stars_[*kind][*id] = 0;
    Value reply = ok();
    reply["instancingid"] = *id;
    p.grant(chapterClaims::boxStageRewards(row), reply, "property", "bagItems");
    return reply;
  }
  static Answer chapterBox(PlayerState& p, const RecordedRequest& request) {
    const auto kind = kindOf(request);
    const auto chapter = intParam(request, "chapterid");
    if (!kind || !chapter) return refusal(kNoSuchReward);
    const char* stages = *kind ? "EliteStageInfoList" : "StageInfoList";
    const Value row = ServerTables::get().rowWhere(
        *kind ? "EliteStageChaptersList" : "StageChaptersList", "chapterid", *chapter);
    if (row.empty()) return refusal(kNoSuchReward);
    if (p.boxesTaken_[*kind].count(*chapter)) return refusal(kAlreadyClaimed);
    long long stars = 0;
    for (const auto& stage : ServerTables::get().rows(stages)) {
      if (json::getInt(stage, "chapterid") != *chapter) continue;
      const auto it = p.stars_[*kind].find(json::getInt(stage, "instancingid"));
      if (it != p.stars_[*kind].end()) stars += it->second;
    }
    if (stars < json::getInt(row, "totalstar", kChapterBoxStars)) return refusal(kShortOfStars);
    const std::string mark = claimMark();
    p.boxesTaken_[*kind][*chapter] = mark;
    Value reply = ok();
    reply["chapterid"] = *chapter;
    reply[std::string(chapterClaims::kClaimMarkKey)] = mark;
    p.grant(chapterClaims::chapterBoxPrizes(row, 1), reply, "property", "bagItems");
    return reply;
  }
  // When a chapter box was taken, as the claim mark the client keeps: the wall clock's seconds.
  static std::string claimMark() {
    return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count());
  }

  // --- The starter pick: the hero picked, once ---
  static Answer starterPick(PlayerState& p, const RecordedRequest& request) {
    const auto hero = intParam(request, "petId");
    if (!hero || ServerTables::get().rowWhere("HeroFoundationList", "heroid", *hero).empty()) {
      return refusal(kNoSuchHero);
    }
    if (std::exchange(p.starterPicked_, true)) return refusal(kAlreadyClaimed);
    p.owned_.insert(static_cast<int>(*hero));
    p.heroes_[static_cast<int>(*hero)] = {.star = 1, .advance = 1, .power = 120};
    Value reply = ok();
    reply["addPet"] = {{"id", *hero},  {"starLevel", 1}, {"level", 1},
                       {"advance", 1}, {"power", 120},   {"skillLevels", "1#1#1#1#1#1"}};
    return reply;
  }

  // --- An item used on the player ("useItem?", `param` of them): one that pays a balance
  // (ItemInfoList `effecttype` gold, diamonds, stamina, experience, jade or energy) pays its
  // `effectvalue` a unit, as the page's toast counts it; boxes and VIP cards keep their fixture
  // reply ---
  static Answer useItem(PlayerState& p, const RecordedRequest& request) {
    struct Pays {
      ItemEffectType effect;
      int code;
    };
    static constexpr Pays kPays[] = {
        {ItemEffectType::kGold, PropertyId::GOLD},
        {ItemEffectType::kDiamonds, PropertyId::INGOT},
        {ItemEffectType::kStamina, PropertyId::TILI},
        {ItemEffectType::kPlayerExperience, PropertyId::EXP},
        {ItemEffectType::kJade, PropertyId::FEICUI},
        {ItemEffectType::kEnergy, PropertyId::ENERGY},
    };
    const auto itemId = intParam(request, "itemId");
    const Value row = ServerTables::get().rowWhere("ItemInfoList", "itemid", itemId.value_or(-1));
    const auto effect = static_cast<ItemEffectType>(json::getInt(row, "effecttype"));
    const Pays* pays = nullptr;
    for (const auto& entry : kPays) {
      if (entry.effect == effect) pays = &entry;
    }
    if (!pays) return std::nullopt;
    const long long count = intParam(request, "param").value_or(0);
    const long long dbId = p.stackOf(*itemId, 0);
    if (p.itemCount(*itemId) <= 0) return refusal(kNoSuchItem);
    if (count < 1 || count > p.itemCount(*itemId)) return refusal(kTooFew);
    Stack& stack = p.stack(dbId, *itemId);
    stack.now -= count;
    const long long value = p.balances_[pays->code] += count * json::getInt(row, "effectvalue");
    Value reply = ok();
    reply["charType"] = 0;
    reply["items"] = Value::array({{{"dbId", dbId}, {"itemId", *itemId}, {"count", stack.now}}});
    reply["property"] = Value::array({std::to_string(pays->code) + "," + std::to_string(value)});
    return reply;
  }

  // --- Star-up and evolution: the hero's next star at the price HeroStarupList gives (the
  // star-up panel's own reckoning): its shards and jade for stars 2 to 5, evolution stones and
  // jade for star 6; each star adds kPowerPerStar to the hero's power ---
  static Answer raiseStar(PlayerState& p, const RecordedRequest& request, bool evolution) {
    const auto id = intParam(request, "petId");
    if (!id || !p.owns(static_cast<int>(*id))) return refusal(kNoSuchHero);
    Hero& hero = p.heroOf(static_cast<int>(*id));
    const Value row = ServerTables::get().rowWhere("HeroStarupList", "id", *id);
    const auto cost = HeroStarUp::nextCost(row, static_cast<int>(*id), hero.star, hero.advance);
    if (row.empty() || !cost || cost->evolution != evolution) return refusal(kNoStarUp);
    const long long count = static_cast<long long>(cost->itemCount);
    const long long jade = static_cast<long long>(cost->jade);
    if (p.itemCount(cost->itemId) < count) return refusal(kTooFew);
    if (p.balances_[PropertyId::FEICUI] < jade) return refusal(kNoJade);
    p.balances_[PropertyId::FEICUI] -= jade;
    const long long dbId = p.stackOf(cost->itemId, 0);
    Stack& stack = p.stack(dbId, cost->itemId);
    stack.now -= count;
    hero.star = cost->targetStar;
    hero.power += kPowerPerStar;
    hero.grown = true;
    Value reply = ok();
    reply["feicui"] = p.balances_[PropertyId::FEICUI];
    reply["petId"] = *id;
    Value values = Value::array({std::to_string(PropertyId::STAR) + "," + std::to_string(hero.star),
                                 std::to_string(PropertyId::POWER) + "," +
                                     std::to_string(hero.power)});
    // The attributes at the new star, as a level's are sent.
    for (const auto& [code, value] : devserver::levels::heroAttributes(*id, hero.star, hero.level)) {
      values.push_back(std::to_string(code) + "," + std::to_string(value));
    }
    reply["petProperty"] = values;
    reply["items"] = Value::array({{{"dbId", dbId}, {"itemId", cost->itemId}, {"count", stack.now}}});
    return reply;
  }
  static Answer starUp(PlayerState& p, const RecordedRequest& r) { return raiseStar(p, r, false); }
  static Answer evolve(PlayerState& p, const RecordedRequest& r) { return raiseStar(p, r, true); }

  static constexpr const char* kLevelClaim = "/game/levelReward";
  static constexpr const char* kStreakClaim = "/game/continueLoginReward";
  static constexpr const char* kThresholdClaim = "/game/totalLoginReward";
  static constexpr const char* kLoginTaskClaim = "/game/loginTaskReward";
  static constexpr const char* kTierClaim = "/game/receiveTotalPayReward";
  static constexpr const char* kBonusClaim = "/game/receiveTotalPaySumReward";
  static constexpr const char* kTodayPayClaim = "/game/receiveContinuousPayReward";
  static constexpr const char* kMilestoneClaim = "/game/receiveContinuousPayDayReward";
  static constexpr const char* kVipSalaryClaim = "/game/vipDayReward";
  static constexpr long long kChapterBoxStars = 18;
  static constexpr long long kTotalPayActivity = 10;
  static constexpr long long kLuckyPullPrice = 50;
  static constexpr long long kPowerPerStar = 600;
  static constexpr const char* kWheelClaim = "/game/getLimitReward";
  static constexpr long long kWheelSpinPrice = 200;
  static constexpr long long kWheelOdds = 10000;
  static constexpr long long kMakeUpStep = 10;
  static constexpr long long kTurnCost = 10;
  static constexpr long long kRefreshCost = 20;
  static constexpr const char* kFlipClaim = "/game/chouPaiReward";
  static constexpr long long kFlipPrice = 100;
  static constexpr long long kNianPriceOne = 20;
  static constexpr long long kNianPriceTen = 180;
  static constexpr long long kNianGold = 2000;
  static constexpr long long kNianStoneItem = 2009;
  static constexpr long long kNianStones = 4;

  struct Entry {
    const char* path;
    Rule rule;
  };
  static constexpr Entry kRules[] = {
      {"/game/heroStarUp", starUp},
      {"/game/useItem", useItem},
      {"/game/reHandling", evolve},
      {"/game/levelRewardRecord", levelRecord},
      {kLevelClaim, levelClaim},
      {"/game/loginRecord", loginRecord},
      {kStreakClaim, streakClaim},
      {kThresholdClaim, thresholdClaim},
      {"/game/fristPayReward", firstPayClaim},
      {"/game/loginTaskList", loginTaskList},
      {kLoginTaskClaim, loginTaskClaim},
      {"/game/singlePayRewardList", singleList},
      {"/game/singlePayReward", singleClaim},
      {"/game/totalPayRewardList", totalPayList},
      {kTierClaim, totalPayClaim},
      {kBonusClaim, totalPaySumClaim},
      {"/game/continuousPayRewardList", continuousList},
      {kTodayPayClaim, todayPayClaim},
      {kMilestoneClaim, milestoneClaim},
      {kVipSalaryClaim, vipSalary},
      {"/game/desktopRecharge", desktopPayment},
      {"/game/sellItem", sale},
      {"/game/payFinish", payFinish},
      {"/game/turnTableWindow", luckyWheel},
      {"/game/yaoTurnTable", luckySpin},
      {"/game/refreshTurnTable", luckyRefresh},
      {"/game/turnTableReward", luckyClaim},
      {"/game/openServerActivityList", carnivalList},
      {"/game/openServerActivityReward", carnivalClaim},
      {"/game/totalActivateList", rebateList},
      {"/game/totalActivateReward", rebateClaim},
      {"/game/timeRewardRecord", flipState},
      {"/game/timeReward", flip},
      {kFlipClaim, flipCountClaim},
      {"/game/yaoSilverWindow", goldSlotWindow},
      {"/game/yaoSilver", goldSlotSpin},
      {"/game/yaoSilverReward", goldSlotClaim},
      {"/game/yaoGoldWindow", diamondSlotWindow},
      {"/game/yaoGold", diamondSlotSpin},
      {"/game/yaoGoldReward", diamondSlotClaim},
      {"/game/yearBeastInfo", nianInfo},
      {"/game/challengeYearBeast", nianChallenge},
      {"/game/powerGiftList", packList},
      {"/game/buyPowerGift", packBuy},
      {"/game/powerGiftReward", packClaim},
      {"/game/chouRewardList", luckyList},
      {"/game/receiveChouReward", luckyPull},
      {"/game/openCutJade", cutOpen},
      {"/game/okeyCutJade", cut},
      {"/game/limitPetList", wheelList},
      {"/game/getCheckInDailyList", checkInList},
      {"/game/wishState", wishState},
      {"/game/makeWish", makeWish},
      {"/game/wishReward", wishClaim},
      {"/game/doCheckInDaily", checkIn},
      {"/game/turnLimitPet", wheelSpin},
      {kWheelClaim, wheelClaim},
      {"/game/fightValidation", validation},
      {gameloop::kStageBoxPath, stageBox},
      {gameloop::kChapterBoxPath, chapterBox},
      {"/game/guidePet", starterPick},
  };
};

int PlayerState::highestStreakClaim() const {
  auto it = claimed_.find(Rules::kStreakClaim);
  return it == claimed_.end() || it->second.empty() ? 0 : static_cast<int>(*it->second.rbegin());
}

std::optional<Value> PlayerState::answerByRule(const RecordedRequest& request) {
  for (const auto& entry : Rules::kRules) {
    if (request.path == entry.path) return entry.rule(*this, request);
  }
  return std::nullopt;
}

int PlayerState::claimableAt(int position) const {
  if (position == kLoginClaimFlag) {
    int n = 0;
    for (const auto& row : ServerTables::get().rows("signinB")) {
      const long long day = json::getInt(row, "rewardday");
      if (json::getInt(row, "rewardclass") == 1) {
        n += day > highestStreakClaim() && day <= loginStreak_;
      } else if (!claimed(Rules::kThresholdClaim, day)) {
        n += day <= loginDays_;
      }
    }
    return n;
  }
  if (position == kLevelClaimFlag) {
    int n = 0;
    for (const auto& row : ServerTables::get().rows("levelreaword")) {
      const long long level = json::getInt(row, "level");
      n += level <= level_ && !claimed(Rules::kLevelClaim, level);
    }
    return n;
  }
  if (position == kTotalPayClaimFlag || position == kContinuousPayClaimFlag) {
    PlayerState& p = const_cast<PlayerState&>(*this);  // the states are read, nothing is changed
    int n = 0;
    if (position == kTotalPayClaimFlag) {
      for (bool tier : {true, false}) {
        for (const auto& row : Rules::tierRows(tier)) n += Rules::tierState(p, row, tier) == 1;
      }
      return n;
    }
    n += Rules::todayState(p) == 1;
    for (const auto& row : ServerTables::get().rows("LianXuChongZhi")) {
      n += json::getInt(row, "needtype") == 2 && Rules::milestoneState(p, row) == 1;
    }
    return n;
  }
  if (position == kOnlineClaimFlag) {
    PlayerState& p = const_cast<PlayerState&>(*this);  // the states are read, nothing is changed
    int n = Rules::flipWait(p) == 0 ? 1 : 0;
    for (const auto& row : Rules::flipRows(false)) {
      const long long need = json::getInt(row, "needTimes");
      n += flipsTotal_ >= need && !claimed(Rules::kFlipClaim, need);
    }
    return n;
  }
  if (position == kCheckInClaimFlag) {
    int n = 0;
    for (const auto& [day, status] : checkInStatus_) n += status == 3;
    return n;
  }
  if (position == kVipSalaryClaimFlag) return claimed(Rules::kVipSalaryClaim, 0) ? 0 : 1;
  return position >= 1 && position <= 8 ? claimable_[position - 1] : 0;
}

bool PlayerState::claimOnce(const std::string& path, long long key) {
  return claimed_[path].insert(key).second;
}

bool PlayerState::claimed(const std::string& path, long long key) const {
  auto it = claimed_.find(path);
  return it != claimed_.end() && it->second.count(key) > 0;
}

long long PlayerState::newStackId() {
  while (stacks_.count(nextStackId_)) ++nextStackId_;
  return nextStackId_++;
}

void PlayerState::grant(const RewardList& rewards, Value& reply, const char* propertyKey,
                        const char* itemsKey) {
  std::vector<int> codes;
  std::vector<long long> stacks;
  for (const auto& reward : rewards) {
    const auto amount = static_cast<long long>(reward.num);
    if (amount <= 0) continue;
    if (reward.rewardtype == RewardType.item) {
      long long dbId = stackOf(reward.id, 0);
      if (!stacks_.count(dbId) || stacks_[dbId].itemId != reward.id) dbId = newStackId();
      Stack& s = stack(dbId, reward.id);
      s.now += amount;
      if (std::find(stacks.begin(), stacks.end(), dbId) == stacks.end()) stacks.push_back(dbId);
      continue;
    }
    const int code = propertyOf(reward.rewardtype);
    if (code == 0) {
      std::printf("devserver: reward type %d is paid into nothing\n", reward.rewardtype);
      continue;
    }
    balances_[code] += amount;
    if (std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
  }
  Value properties = Value::array();
  for (int code : codes) {
    properties.push_back(std::to_string(code) + "," + std::to_string(balances_[code]));
  }
  Value items = Value::array();
  for (long long dbId : stacks) {
    const Stack& s = stacks_[dbId];
    items.push_back({{"dbId", dbId}, {"itemId", s.itemId}, {"count", s.now}});
  }
  reply[propertyKey] = properties;
  reply[itemsKey] = items;
}

}  // namespace vxtest::returning
