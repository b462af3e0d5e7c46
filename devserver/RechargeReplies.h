// The game server's replies of the recharge reward tabs: the cumulative and single recharge
// lists as a returning player in the middle of the activities sees them, the claims of the four
// pages and the bonus pop-up, and the payment finish that follows a 5052 push. Amounts are in
// diamonds, 1000 to the yuan. The recharge tests answer with them, and so does the developer
// loopback server.
#pragma once

#include "devserver/Namespace.h"
#include "devserver/FixtureReply.h"

namespace devserver::rechargereplies {

// --- Tab fetches ---
// Activity 10 (also shown on the New-Year hub's red packets): 300 yuan recharged; tier 1
// claimed, tier 2 claimable, the others not reached; the first bonus row claimable.
inline constexpr const char* kTotalPayRewardListReply =
    R"({"result":0,"activityId":10,"totalPay":300000,"beginMonth":12,"beginDay":20,"endMonth":1,"endDay":5,)"
    R"("list":[{"configId":1,"state":2},{"configId":2,"state":1},{"configId":3,"state":0}],)"
    R"("totalList":[{"configId":101,"state":1},{"configId":102,"state":0}]})";
// Counts of the eight single-recharge sizes, out of order as the server may send them.
inline constexpr const char* kSinglePayRewardListReply =
    R"({"result":0,"beginMonth":12,"beginDay":20,"endMonth":1,"endDay":5,"list":[)"
    R"({"configId":2,"curCount":0,"maxCount":5},{"configId":1,"curCount":1,"maxCount":5},)"
    R"({"configId":3,"curCount":0,"maxCount":5},{"configId":4,"curCount":0,"maxCount":5},)"
    R"({"configId":5,"curCount":0,"maxCount":5},{"configId":6,"curCount":0,"maxCount":5},)"
    R"({"configId":7,"curCount":0,"maxCount":5},{"configId":8,"curCount":0,"maxCount":5}]})";

// --- Claims ---
// The first recharge gift: the state becomes 2 (property 458), diamonds and the first item.
inline constexpr const char* kFristPayRewardReply =
    R"({"result":0,"property":["458,2","403,30600"],"bagItems":[{"dbId":5501,"itemId":1055,"count":300}]})";
// A cumulative tier (the server's next list then shows it claimed).
inline constexpr const char* kReceiveTotalPayRewardReply =
    R"({"result":0,"property":["403,30800"],"bagItems":[{"dbId":5502,"itemId":1031,"count":200}]})";
// A bonus row of the cumulative recharge.
inline constexpr const char* kReceiveTotalPaySumRewardReply =
    R"({"result":0,"property":["403,30900"],"bagItems":[{"dbId":5503,"itemId":2251,"count":1000}]})";
// One reward of the selected single-recharge size: its new count.
inline constexpr const char* kSinglePayRewardReply =
    R"({"result":0,"configId":1,"curCount":2,"property":["403,31000"],)"
    R"("bagItems":[{"dbId":5504,"itemId":2008,"count":300}]})";

// --- Payment finish (after the socket's 5052) ---
// The first recharge is made (458 = 1), diamonds and VIP experience rise.
inline constexpr const char* kPayFinishReply =
    R"({"result":0,"property":["458,1","403,36600"],"totalIngot":6000})";

// --- The desktop's payment ---
// The client's desktop stand-in of the phone's payment reports each purchase here (what the
// payment provider tells a live server); the server then announces it on the socket (5052).
inline constexpr const char* kDesktopRechargePath = "/game/desktopRecharge";
inline constexpr const char* kDesktopRechargeReply = R"({"result":0})";

inline constexpr fixture::Reply kRechargeReplies[] = {
    {"/game/totalPayRewardList", kTotalPayRewardListReply},
    {"/game/singlePayRewardList", kSinglePayRewardListReply},
    {"/game/fristPayReward", kFristPayRewardReply},
    {"/game/receiveTotalPayReward", kReceiveTotalPayRewardReply},
    {"/game/receiveTotalPaySumReward", kReceiveTotalPaySumRewardReply},
    {"/game/singlePayReward", kSinglePayRewardReply},
    {"/game/payFinish", kPayFinishReply},
    {kDesktopRechargePath, kDesktopRechargeReply},
};

}  // namespace devserver::rechargereplies
