// The game server's replies of the activity hubs and their tabs: each hub's tab fetches as a
// returning player sees them, and the claims of the tab pages. The activity tests answer with
// them, and so does the developer loopback server.
#pragma once

#include "devserver/Namespace.h"
#include "devserver/FixtureReply.h"

namespace devserver::activityreplies {

// --- Hub tab fetches and the daily-welfare claims ---
// Level reward: levels 20 and 30 already claimed; the claim of level 40 (1500 diamonds, a million
// gold and jade on the returning player's balances).
inline constexpr const char* kLevelRewardRecordReply = R"({"result":0,"levelReward":[20,30]})";
inline constexpr const char* kLevelRewardReply =
    R"({"result":0,"property":["403,30388","402,2234567","418,1066666"],)"
    R"("items":[{"dbId":301,"itemId":1036,"count":80}]})";
// Daily check-in, December, day 27 today. Every reply of the month sends the whole calendar;
// the pieces below are that calendar cut at the three days whose status the replies change
// (day 5, day 12, today), each reply joining them with its own cost, count and statuses.
inline constexpr char kCheckInHead[] =
    R"({"result":0,"month":12,"cost":)";
inline constexpr char kCheckInChecked[] =
    R"(,"checked_days":)";
inline constexpr char kCheckInDays1To5[] =
    R"(,"list_everyday":[{"type":2,"id":0,"count":20000,"day":1,"status":1},{"type":4,"id":2001)"
    R"(,"count":2,"day":2,"status":1},{"type":4,"id":2008,"count":50,"day":3,"status":1},{"type)"
    R"(":3,"id":0,"count":100,"day":4,"status":1},{"type":2,"id":0,"count":20000,"day":5,"statu)"
    R"(s":)";
inline constexpr char kCheckInDays6To12[] =
    R"(},{"type":4,"id":2001,"count":2,"day":6,"status":1},{"type":4,"id":2008,"count":50,"day")"
    R"(:7,"status":1},{"type":3,"id":0,"count":100,"day":8,"status":1},{"type":2,"id":0,"count")"
    R"(:20000,"day":9,"status":1},{"type":4,"id":2001,"count":2,"day":10,"status":1},{"type":4,)"
    R"("id":2008,"count":50,"day":11,"status":1},{"type":3,"id":0,"count":100,"day":12,"status")"
    R"(:)";
inline constexpr char kCheckInDays13To27[] =
    R"(},{"type":2,"id":0,"count":20000,"day":13,"status":1},{"type":4,"id":2001,"count":2,"day)"
    R"(":14,"status":1},{"type":4,"id":2008,"count":50,"day":15,"status":1},{"type":3,"id":0,"c)"
    R"(ount":100,"day":16,"status":1},{"type":2,"id":0,"count":20000,"day":17,"status":1},{"typ)"
    R"(e":4,"id":2001,"count":2,"day":18,"status":1},{"type":4,"id":2008,"count":50,"day":19,"s)"
    R"(tatus":1},{"type":3,"id":0,"count":100,"day":20,"status":1},{"type":2,"id":0,"count":200)"
    R"(00,"day":21,"status":1},{"type":4,"id":2001,"count":2,"day":22,"status":1},{"type":4,"id)"
    R"(":2008,"count":50,"day":23,"status":1},{"type":3,"id":0,"count":100,"day":24,"status":1})"
    R"(,{"type":2,"id":0,"count":20000,"day":25,"status":1},{"type":4,"id":2001,"count":2,"day")"
    R"(:26,"status":1},{"type":4,"id":2008,"count":50,"day":27,"status":)";
inline constexpr char kCheckInDays28To31[] =
    R"(},{"type":3,"id":0,"count":100,"day":28,"status":0},{"type":2,"id":0,"count":20000,"day")"
    R"(:29,"status":0},{"type":4,"id":2001,"count":2,"day":30,"status":0},{"type":4,"id":2008,")"
    R"(count":50,"day":31,"status":0}],"list_allduty":[{"type":4,"id":2008,"count":500}])";
// The month as the tab opens it: days 5 and 12 missed (a make-up costs 50).
inline constexpr auto kCheckInDailyListBody = fixture::joined(
    kCheckInHead, "50", kCheckInChecked, "24", kCheckInDays1To5, "2", kCheckInDays6To12, "2",
    kCheckInDays13To27, "3", kCheckInDays28To31, "}");
inline constexpr const char* kCheckInDailyListReply = kCheckInDailyListBody.data();
// Today signed.
inline constexpr auto kDoCheckInDailyBody = fixture::joined(
    kCheckInHead, "50", kCheckInChecked, "25", kCheckInDays1To5, "2", kCheckInDays6To12, "2",
    kCheckInDays13To27, "1", kCheckInDays28To31,
    R"(,"isallduty":false,"items":[{"dbId":302,"itemId":2008,"count":60}])"
    R"(,"property":["403,28888"]})");
inline constexpr const char* kDoCheckInDailyReply = kDoCheckInDailyBody.data();
// Day 5 made up; today still to sign; the next make-up costs 60.
inline constexpr auto kCheckInMakeUpBody = fixture::joined(
    kCheckInHead, "60", kCheckInChecked, "25", kCheckInDays1To5, "1", kCheckInDays6To12, "2",
    kCheckInDays13To27, "3", kCheckInDays28To31,
    R"(,"isallduty":false,"items":[])"
    R"(,"property":["403,28838"]})");
inline constexpr const char* kCheckInMakeUpReply = kCheckInMakeUpBody.data();
// The last missed day made up: the month's attendance is complete.
inline constexpr auto kCheckInFullAttendanceBody = fixture::joined(
    kCheckInHead, "50", kCheckInChecked, "31", kCheckInDays1To5, "1", kCheckInDays6To12, "1",
    kCheckInDays13To27, "1", kCheckInDays28To31,
    R"(,"isallduty":true,"items":[{"dbId":303,"itemId":2008,"count":560}])"
    R"(,"property":["403,28838"]})");
inline constexpr const char* kCheckInFullAttendanceReply = kCheckInFullAttendanceBody.data();
// Consecutive login: a streak of 3 days with day 1 claimed, 8 login days, no threshold claimed;
// the claim of day 2, and of the threshold of 3 days.
inline constexpr const char* kLoginRecordReply =
    R"({"result":0,"totalDay":8,"continueDay":3,"conLoginRewardDay":[1],"totalLoginRewardDay":[]})";
inline constexpr const char* kContinueLoginRewardReply =
    R"({"result":0,"property":["403,31000"],"items":[],"conLoginRewardDay":[1,2]})";
inline constexpr const char* kTotalLoginRewardReply =
    R"({"result":0,"property":["403,37000"],"items":[],"totalLoginRewardDay":[3]})";
inline constexpr const char* kTimeRewardRecordReply = R"({"result":0})";
inline constexpr const char* kWishStateReply = R"({"result":0})";
inline constexpr const char* kYaoGoldWindowReply = R"({"result":0})";
inline constexpr const char* kYaoSilverWindowReply = R"({"result":0})";
inline constexpr const char* kTotalPayRewardListReply =
    R"({"result":0,"activityId":10,"totalPay":300000,"list":[]})";
inline constexpr const char* kSinglePayRewardListReply = R"({"result":0,"list":[]})";
inline constexpr const char* kContinuousPayRewardListReply = R"({"result":0})";
inline constexpr const char* kPowerGiftListReply = R"({"result":0,"list":[]})";
inline constexpr const char* kTurnTableWindowReply = R"({"result":0})";
inline constexpr const char* kChouRewardListReply = R"({"result":0})";
inline constexpr const char* kAllRankReply =
    R"({"result":0,"sign":1,"diffTime":90000,"des":"","myRank":4,"list":[]})";

// --- Claim flags (socket message 5012) ---
// What the returning player can claim at login, by flag position (1 to 8): today's check-in,
// the consecutive login's day 2 and 3-day threshold, the card flip due, levels 40 and 50, the
// second cumulative tier and its bonus row, the 3-day recharge milestone, nothing of the rank
// race, the VIP salary.
inline constexpr int kClaimableAtLogin[8] = {1, 2, 1, 2, 2, 1, 0, 1};
// The claims that use up one of a flag's claimables (position 0: a claim under no flag); after
// each the server sends the flags again.
struct Claim {
  const char* path;
  int position;
};
inline constexpr Claim kClaims[] = {
    {"/game/doCheckInDaily", 1},
    {"/game/continueLoginReward", 2},
    {"/game/totalLoginReward", 2},
    {"/game/timeReward", 3},
    {"/game/levelReward", 4},
    {"/game/receiveTotalPayReward", 5},
    {"/game/receiveTotalPaySumReward", 5},
    {"/game/receiveContinuousPayReward", 6},
    {"/game/receiveContinuousPayDayReward", 6},
    {"/game/vipDayReward", 8},
    {"/game/fristPayReward", 0},
    {"/game/singlePayReward", 0},
    {"/game/powerGiftReward", 0},
    {"/game/openServerActivityReward", 0},
    {"/game/totalActivateReward", 0},
    {"/game/loginTaskReward", 0},
    {"/game/yaoSilverReward", 0},
    {"/game/yaoGoldReward", 0},
    {"/game/receiveChouReward", 0},
    {"/game/chouPaiReward", 0},
    {"/game/turnTableReward", 0},
    {"/game/wishReward", 0},
    {"/game/getLimitReward", 0},
};

inline constexpr fixture::Reply kActivityReplies[] = {
    {"/game/levelRewardRecord", kLevelRewardRecordReply},
    {"/game/levelReward", kLevelRewardReply},
    {"/game/getCheckInDailyList", kCheckInDailyListReply},
    {"/game/doCheckInDaily", kDoCheckInDailyReply},
    {"/game/loginRecord", kLoginRecordReply},
    {"/game/continueLoginReward", kContinueLoginRewardReply},
    {"/game/totalLoginReward", kTotalLoginRewardReply},
    {"/game/timeRewardRecord", kTimeRewardRecordReply},
    {"/game/wishState", kWishStateReply},
    {"/game/yaoGoldWindow", kYaoGoldWindowReply},
    {"/game/yaoSilverWindow", kYaoSilverWindowReply},
    {"/game/totalPayRewardList", kTotalPayRewardListReply},
    {"/game/singlePayRewardList", kSinglePayRewardListReply},
    {"/game/continuousPayRewardList", kContinuousPayRewardListReply},
    {"/game/powerGiftList", kPowerGiftListReply},
    {"/game/turnTableWindow", kTurnTableWindowReply},
    {"/game/chouRewardList", kChouRewardListReply},
    {"/game/allRank", kAllRankReply},
};

}  // namespace devserver::activityreplies
