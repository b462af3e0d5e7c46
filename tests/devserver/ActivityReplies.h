// The game server's replies of the activity hubs and their tabs: each hub's tab fetches as a
// returning player sees them, and the claims of the tab pages. The activity tests answer with
// them, and so does the developer loopback server.
#pragma once

#include "tests/devserver/FixtureReply.h"

namespace vxtest::activityreplies {

// --- Hub tab fetches ---
// Level reward: levels 20 and 30 already claimed.
inline constexpr const char* kLevelRewardRecordReply = R"({"result":0,"levelReward":[20,30]})";
inline constexpr const char* kCheckInDailyListReply =
    R"({"result":0,"month":12,"day":27,"list":[],"list_allduty":[]})";
inline constexpr const char* kLoginRecordReply =
    R"({"result":0,"continueDay":3,"totalDay":5,"continueList":[1],"totalList":[]})";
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

inline constexpr vxtest::fixture::Reply kActivityReplies[] = {
    {"/game/levelRewardRecord", kLevelRewardRecordReply},
    {"/game/getCheckInDailyList", kCheckInDailyListReply},
    {"/game/loginRecord", kLoginRecordReply},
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

}  // namespace vxtest::activityreplies
