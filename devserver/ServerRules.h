// The server's rules of the developer game server (StandIn.h), shared by the files that hold
// them by what they serve: the requests it answers from the static tables and the player it
// keeps, rather than from a fixture reply. Each rule reads the row its request names with the
// same reader the screen shows the row with, so what a screen shows is what the claim pays. The
// rules the game leaves to the server are listed in docs/DESIGN.md.
#pragma once

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "devserver/GameLoopReplies.h"
#include "devserver/HeroReplies.h"
#include "devserver/Namespace.h"
#include "devserver/StandIn.h"
#include "engine/platform/Json.h"

namespace devserver::returning {

// What the rules' files share: reading a request's parameters, and the replies.
namespace rules {

using Value = engine::json::Value;
namespace json = engine::json;

// A missing parameter and an empty one both come back as "", so a caller that must tell them apart
// has to look in request.params itself.
inline std::string param(const RecordedRequest& request, const std::string& name) {
  auto it = request.params.find(name);
  return it == request.params.end() ? "" : it->second;
}

// The text goes through the same json::toInteger conversion that ServerTables::rowWhere applies to
// a table's cells, so an id from a request and an id from a row compare as numbers. The result is
// empty when the text gives no integer, and the caller decides what that means: stageStart takes a
// missing `battleType` as PVE but refuses a missing `instancingid`.
inline std::optional<long long> intParam(const RecordedRequest& request, const std::string& name) {
  return json::toInteger<long long>(Value(param(request, name)));
}

// Builds a new object on each call, so a rule may add its own keys before returning it, as
// stageBox does with `instancingid`.
inline Value ok() {
  return {{"result", 0}};
}

// The `property` of a piece of equipment the server makes: no base or phase values, level 0.
inline Value newGearProperty() {
  return {{"baseProperty", ""}, {"strengLevel", 0}, {"phaseProperty", ""}, {"phaseLevel", 0}};
}

// The set makes the list ascending and free of duplicates: 7, 3, 7 goes out as [3,7]. Starting
// from Value::array() keeps an empty set an empty list rather than null.
inline Value listOf(const std::set<long long>& keys) {
  Value list = Value::array();
  for (long long k : keys) list.push_back(k);
  return list;
}

// A refusal as a live server sends it: a `result` other than 0 and the text the client toasts.
inline constexpr int kRefused = 1;
inline constexpr const char* kAlreadyClaimed = "该奖励已领取";
inline constexpr const char* kNotYet = "尚未达到领取条件";
inline constexpr const char* kLevelTooLow = "等级不足";
inline constexpr const char* kNoSuchReward = "没有这个奖励";
// Covers a line-up that stageStart cannot read as well as a battle record that validation cannot
// parse or whose stage has no row.
inline constexpr const char* kBadRecord = "战斗数据异常";
inline constexpr const char* kNoSuchHero = "没有这个英雄";
inline constexpr const char* kBadPayment = "支付金额有误";
inline constexpr const char* kNoSuchItem = "没有这个物品";
inline constexpr const char* kTooFew = "物品数量不足";
inline constexpr const char* kNotForSale = "该物品不能出售";
inline constexpr const char* kNoDiamonds = "钻石不足";
inline constexpr const char* kNoLuckyCoins = "幸运币不足";
inline constexpr const char* kStarsCollected = "已收集星星，不能刷新";
inline constexpr const char* kSpunToday = "今日已摇过";
inline constexpr const char* kBought = "该礼包已购买";
inline constexpr const char* kPaidByRecharge = "该礼包需充值购买";
inline constexpr const char* kNoCutsLeft = "今日切石次数已用完";
inline constexpr const char* kNoWishesLeft = "今日许愿次数已用完";
inline constexpr const char* kNoWishPoints = "许愿点不足";
inline constexpr const char* kNoJade = "翡翠不足";
inline constexpr const char* kNoStarUp = "该英雄不能升星";
// Sent for a stage more than one past the highest cleared: with 12 as the highest, 13 passes and
// 14 is refused.
inline constexpr const char* kStageNotReached = "尚未通关前面的关卡";
inline constexpr const char* kShortOfStars = "章节星数不足";
// Only a cost above the balance is refused: an `hpcost` of 6 passes with 6 stamina and fails with
// 5.
inline constexpr const char* kNoStamina = "体力不足";  // with lineup::kNoStaminaResult
inline constexpr const char* kHeroNotOwned = "阵容中有未拥有的英雄";
inline constexpr const char* kNoSuchStage = "没有这个关卡";

// `result` must not be 0, since that is what ok() sends. stageRefusal replaces the default with
// lineup::kNoStaminaResult for a lack of stamina. The stage rules return their refusals before
// they change a balance, a cleared stage or a claim, so a refused request leaves the player as it
// was.
inline Value refusal(const char* msg, int result = kRefused) {
  return {{"result", result}, {"msg", msg}};
}

}  // namespace rules

// Static functions nested in PlayerState, which lets them work directly on its members such as
// cleared_, stars_ and balances_. PlayerState::answerByRule looks the request's path up in kRules
// and calls the matching entry with the player and the request. The struct holds no state of its
// own, so whatever must last until a later request has to be written to the PlayerState.
struct PlayerState::Rules {
  using Value = engine::json::Value;
  using Answer = std::optional<Value>;
  using Rule = Answer (*)(PlayerState&, const RecordedRequest&);
  static constexpr const char* kLevelClaim = "/game/levelReward";
  static constexpr const char* kStreakClaim = "/game/continueLoginReward";
  static constexpr const char* kThresholdClaim = "/game/totalLoginReward";
  static constexpr const char* kLoginTaskClaim = "/game/loginTaskReward";
  static constexpr const char* kTierClaim = "/game/receiveTotalPayReward";
  static constexpr const char* kBonusClaim = "/game/receiveTotalPaySumReward";
  static constexpr const char* kTodayPayClaim = "/game/receiveContinuousPayReward";
  static constexpr const char* kMilestoneClaim = "/game/receiveContinuousPayDayReward";
  static constexpr const char* kVipSalaryClaim = "/game/vipDayReward";
  // Used when a chapter's row has no `totalstar`: 17 stars are then refused and 18 open the box.
  static constexpr long long kChapterBoxStars = 18;
  // Compared with the list's size before any id is read: six entries are refused with kBadRecord,
  // while an empty list passes this check.
  static constexpr std::size_t kMaxLineup = 5;   // heroes a stage line-up may name
  // drawAwards rolls from 1 to this number and skips the group when the roll is above its chance.
  // A chance of 2500 gives on rolls 1 to 2500, a quarter of the time, and 0 never gives. It is
  // also the default, so a group with entries but no `dropprobability` gives on every roll.
  static constexpr long long kDropOdds = 10000;  // a drop group's chance is out of this
  static constexpr long long kTotalPayActivity = 10;
  static constexpr long long kLuckyPullPrice = 50;
  static constexpr long long kPowerPerStar = 600;
  static constexpr int kEquipSlots = 6;
  // A piece's power: this much a quality step (as the returning player's worn pieces count).
  static constexpr long long kPowerPerQuality = 40;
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

  // Only functions that take just the player and the request fit Rule. One with a further
  // parameter, such as tierClaim or slotSpin, cannot be listed itself and needs a function of that
  // shape to be reachable from the table.
  struct Entry {
    const char* path;
    Rule rule;
  };

  // ClaimRules.cpp: the activity hub's claims and lists.
  static Answer levelRecord(PlayerState& p, const RecordedRequest&);
  static Answer levelClaim(PlayerState& p, const RecordedRequest& request);
  static Value loginState(PlayerState& p);
  static Answer loginRecord(PlayerState& p, const RecordedRequest&);
  static Value loginRow(int rewardClass, long long day);
  static Answer streakClaim(PlayerState& p, const RecordedRequest& request);
  static Answer thresholdClaim(PlayerState& p, const RecordedRequest& request);
  static int loginTaskState(PlayerState& p, const Value& row);
  static Answer loginTaskList(PlayerState& p, const RecordedRequest&);
  static Answer loginTaskClaim(PlayerState& p, const RecordedRequest& request);
  static Answer firstPayClaim(PlayerState& p, const RecordedRequest&);
  static Value singleEntry(PlayerState& p, int position, const Value& row);
  static Answer singleList(PlayerState& p, const RecordedRequest&);
  static Answer singleClaim(PlayerState& p, const RecordedRequest& request);
  static Value tierRows(bool tiers);
  static int tierState(PlayerState& p, const Value& row, bool tier);
  static Answer totalPayList(PlayerState& p, const RecordedRequest&);
  static Answer tierClaim(PlayerState& p, const RecordedRequest& request, bool tier);
  static Answer totalPayClaim(PlayerState& p, const RecordedRequest& r);
  static Answer totalPaySumClaim(PlayerState& p, const RecordedRequest& r);
  static Value todayRow(PlayerState& p);
  static bool todayMet(PlayerState& p);
  static long long payDays(PlayerState& p);
  static int todayState(PlayerState& p);
  static int milestoneState(PlayerState& p, const Value& row);
  static Answer continuousList(PlayerState& p, const RecordedRequest&);
  static Answer todayPayClaim(PlayerState& p, const RecordedRequest&);
  static Answer milestoneClaim(PlayerState& p, const RecordedRequest& request);
  static Answer vipSalary(PlayerState& p, const RecordedRequest&);
  static Value checkInMonth(PlayerState& p);
  static Answer checkInList(PlayerState& p, const RecordedRequest&);
  static RewardEntry entryReward(const Value& entry);
  static Answer checkIn(PlayerState& p, const RecordedRequest& request);
  static Value* taskEntry(Value& list, long long id);
  static Answer carnivalList(PlayerState& p, const RecordedRequest&);
  static Answer carnivalClaim(PlayerState& p, const RecordedRequest& request);
  static Answer rebateList(PlayerState& p, const RecordedRequest&);
  static Answer rebateClaim(PlayerState& p, const RecordedRequest& request);

  // ChanceRules.cpp: the chance games.
  static long long pullPrice(const PlayerState& p);
  static Answer luckyList(PlayerState& p, const RecordedRequest&);
  static Answer luckyPull(PlayerState& p, const RecordedRequest&);
  static Value cutCounts(PlayerState& p);
  static Answer cutOpen(PlayerState& p, const RecordedRequest&);
  static Answer cut(PlayerState& p, const RecordedRequest& request);
  static Value serverRewards(const RewardList& rewards, const char* amountKey);
  static int wheelRowState(PlayerState& p, const Value& row);
  static Answer wheelList(PlayerState& p, const RecordedRequest&);
  static Answer wheelSpin(PlayerState& p, const RecordedRequest& request);
  static Answer wheelClaim(PlayerState& p, const RecordedRequest& request);
  static Value wishRecord(PlayerState& p);
  static Answer wishState(PlayerState& p, const RecordedRequest&);
  static Answer makeWish(PlayerState& p, const RecordedRequest& request);
  static Answer wishClaim(PlayerState& p, const RecordedRequest&);
  static Answer nianInfo(PlayerState& p, const RecordedRequest&);
  static Answer nianChallenge(PlayerState& p, const RecordedRequest& request);
  static Value slotWindow(PlayerState& p, int machine);
  static Answer slotSpin(PlayerState& p, int machine);
  static Answer slotClaim(PlayerState& p, int machine);
  static Answer goldSlotWindow(PlayerState& p, const RecordedRequest&);
  static Answer goldSlotSpin(PlayerState& p, const RecordedRequest&);
  static Answer goldSlotClaim(PlayerState& p, const RecordedRequest&);
  static Answer diamondSlotWindow(PlayerState& p, const RecordedRequest&);
  static Answer diamondSlotSpin(PlayerState& p, const RecordedRequest&);
  static Answer diamondSlotClaim(PlayerState& p, const RecordedRequest&);
  static std::vector<Value> flipRows(bool schedule);
  static long long flipWait(PlayerState& p);
  static Value flipRecord(PlayerState& p);
  static Answer flipState(PlayerState& p, const RecordedRequest&);
  static Answer flip(PlayerState& p, const RecordedRequest& request);
  static Answer flipCountClaim(PlayerState& p, const RecordedRequest& request);
  static void drawWheelRows(PlayerState& p);
  static int starsCollected(const PlayerState& p);
  static Value wheelTotals(PlayerState& p);
  static Answer luckyWheel(PlayerState& p, const RecordedRequest&);
  static Answer luckySpin(PlayerState& p, const RecordedRequest& request);
  static Answer luckyRefresh(PlayerState& p, const RecordedRequest&);
  static Answer luckyClaim(PlayerState& p, const RecordedRequest&);

  // PaymentRules.cpp: payments and privilege packs.
  static Answer desktopPayment(PlayerState& p, const RecordedRequest& request);
  static Answer payFinish(PlayerState& p, const RecordedRequest&);
  static PrivilegeGift::PackState packOf(PlayerState& p, long long id);
  static Answer packList(PlayerState& p, const RecordedRequest&);
  static Answer packBuy(PlayerState& p, const RecordedRequest& request);
  static Answer packClaim(PlayerState& p, const RecordedRequest& request);

  // StageRules.cpp: the stage start, the battle validation and the chapter map's claims.
  static std::optional<Value> stageRefusal(PlayerState& p, const Value& stage, int kind,
                                           long long id, const std::vector<long long>& team);
  // Judges the line-up, then the stage, and changes nothing on the player: the stamina is charged
  // by validation, so a start can be repeated at no cost. One entry of `myTeam` that is no integer
  // refuses the whole list. stageRefusal then checks ownership, stage order and stamina, and the
  // first check that fails sets the message.
  static Answer stageStart(PlayerState& p, const RecordedRequest& request);
  // Each group takes a roll against its chance, then a count, then that many weighted draws. The
  // minimum is raised to at least 1 and the maximum to at least the minimum. With weights 1, 3 and
  // 6 the total is 10: a draw of 1 takes the first entry, 2 to 4 the second, 5 to 10 the third. A
  // weight below 1 counts as 1, so no entry is out of reach. A drawn entry leaves the pool, whose
  // size therefore caps the count.
  static RewardList drawAwards(PlayerState& p, const Value& awardCell);
  // Nothing is charged until the record and stageRefusal pass. Then the stamina goes, won or lost,
  // but only a win uses up an attempt. A win needs both the WIN result and a living unit in the
  // first left table. Inserting into cleared_ tells whether it is the first win, and that picks
  // the experience column, the award cell and the bonus, so the insert must precede them. Stars
  // keep the best result: 2 after 3 leaves 3. The stamina line is added after grant and
  // payExperience, so it carries the balance at that point.
  static Answer validation(PlayerState& p, const RecordedRequest& request);
  // Gives the index, 0 or 1, into cleared_, stars_ and boxesTaken_, and is empty for an unknown
  // `kind`. Callers must test the optional before the number: `!kind` asks whether there is one,
  // `*kind` whether it is elite.
  static std::optional<int> kindOf(const RecordedRequest& request);
  // The claimed check comes before the order check, so a box already taken is reported as taken.
  // The stage goes into cleared_ before the rewards are granted, which is what refuses a second
  // claim. Its 0 stars add nothing to the sum chapterBox makes.
  static Answer stageBox(PlayerState& p, const RecordedRequest& request);
  // Adds up the best stars of every stage row with this `chapterid`; a stage without an entry in
  // stars_ adds nothing, so results of 3, 2 and none make 5. The mark is stored in boxesTaken_,
  // whose key then refuses a second claim, and the same text goes into the reply.
  static Answer chapterBox(PlayerState& p, const RecordedRequest& request);
  // chapterBox calls this once and uses the text twice; a second call could fall in the next
  // second and make the stored mark differ from the one sent.
  static std::string claimMark();

  // HeroRules.cpp: the starter pick, one-key equip, star-up and evolution.
  static Answer starterPick(PlayerState& p, const RecordedRequest& request);
  static Answer oneKeyEquip(PlayerState& p, const RecordedRequest& request);
  // `evolution` keeps this out of kRules; the table lists starUp and evolve, which have the shape
  // of Rule.
  static Answer raiseStar(PlayerState& p, const RecordedRequest& request, bool evolution);
  static Answer starUp(PlayerState& p, const RecordedRequest& r);
  static Answer evolve(PlayerState& p, const RecordedRequest& r);

  // BagRules.cpp: a sale, an item used.
  static Answer sale(PlayerState& p, const RecordedRequest& request);
  static int propertyListed(const Value& reply, int code);
  static Answer useItem(PlayerState& p, const RecordedRequest& request);

  // Searched from the top, and the first equal path answers, so a second entry with the same path
  // would never run. Paths are compared whole and by letter case, so a spelling such as
  // `fristPayReward` is part of the match. A path without an entry gives an empty answer from
  // answerByRule. The table has to stay below the declarations, because its initializer can only
  // name functions already declared.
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
      {gameloop::kStageStartPath, stageStart},
      {"/game/fightValidation", validation},
      {gameloop::kStageBoxPath, stageBox},
      {gameloop::kChapterBoxPath, chapterBox},
      {"/game/guidePet", starterPick},
      {hero::kOneKeyEquipPath, oneKeyEquip},
  };
};

}  // namespace devserver::returning
