// The game server's replies of the continuous recharge, VIP salary and privilege pack tabs of
// the recharge hub and of the rank race's two tabs, as a returning player sees them. The pages'
// tests answer with them, and so does the developer loopback server.
#pragma once

#include "devserver/Namespace.h"
#include "devserver/FixtureReply.h"
#include "devserver/RechargeReplies.h"

namespace devserver::packsreplies {

// Continuous recharge: day 3's goal not met yet (1200 of 6000 diamonds today), two days in a
// row; the milestones come out of order: 3 days not reached, 2 days claimed, 5 days claimable
// (ids 103, 101 and 102 need 5, 2 and 3 days).
inline constexpr const char* kContinuousPayRewardListReply =
    R"({"result":0,"configId":3,"state":0,"continuousPayDay":2,"dayTotalPay":1200,"curPayDay":3,)"
    R"("list":[{"configId":103,"state":0},{"configId":101,"state":2},{"configId":102,"state":1}]})";
// After a payment of 6000 diamonds: the goal is met.
inline constexpr const char* kContinuousPayAfterPaymentReply =
    R"({"result":0,"configId":3,"state":1,"continuousPayDay":3,"dayTotalPay":7200,"curPayDay":3,)"
    R"("list":[{"configId":103,"state":0},{"configId":101,"state":2},{"configId":102,"state":1}]})";
inline constexpr const char* kReceiveContinuousPayReply =
    R"({"result":0,"property":["402,1500000","418,900000"],)"
    R"("bagItems":[{"dbId":5101,"itemId":1055,"count":50},{"dbId":5102,"itemId":2271,"count":200}]})";
inline constexpr const char* kReceiveContinuousPayDayReply =
    R"({"result":0,"property":["403,29388"],)"
    R"("bagItems":[{"dbId":5103,"itemId":2302,"count":80},{"dbId":5104,"itemId":2009,"count":50}]})";

// VIP salary: the VIP 5 salary (with the reply's own key for the items).
inline constexpr const char* kVipDayReply =
    R"({"result":0,"property":[],"items":[{"dbId":5201,"itemId":2302,"count":2},)"
    R"({"dbId":5202,"itemId":2003,"count":10},{"dbId":5203,"itemId":2008,"count":50}]})";

// Privilege packs, out of id order: pack 5 (money) bought with today's claim open, pack 2
// (diamonds) bought and claimed today, the others for sale.
inline constexpr const char* kPowerGiftListReply =
    R"({"result":0,"list":[{"configId":7,"buyState":1,"rewardState":0,"surplusCount":0},)"
    R"({"configId":5,"buyState":0,"rewardState":1,"surplusCount":99990},)"
    R"({"configId":1,"buyState":1,"rewardState":0,"surplusCount":0},)"
    R"({"configId":2,"buyState":0,"rewardState":0,"surplusCount":99998},)"
    R"({"configId":3,"buyState":1,"rewardState":0,"surplusCount":0},)"
    R"({"configId":4,"buyState":1,"rewardState":0,"surplusCount":0},)"
    R"({"configId":6,"buyState":1,"rewardState":0,"surplusCount":0},)"
    R"({"configId":8,"buyState":1,"rewardState":0,"surplusCount":0}]})";
// After the payment of pack 7: the same states in another order, pack 7 bought.
inline constexpr const char* kPowerGiftListAfterPaymentReply =
    R"({"result":0,"list":[{"configId":8,"buyState":1,"rewardState":0,"surplusCount":0},)"
    R"({"configId":7,"buyState":0,"rewardState":1,"surplusCount":99999},)"
    R"({"configId":6,"buyState":1,"rewardState":0,"surplusCount":0},)"
    R"({"configId":5,"buyState":0,"rewardState":1,"surplusCount":99990},)"
    R"({"configId":4,"buyState":1,"rewardState":0,"surplusCount":0},)"
    R"({"configId":3,"buyState":1,"rewardState":0,"surplusCount":0},)"
    R"({"configId":2,"buyState":0,"rewardState":0,"surplusCount":99998},)"
    R"({"configId":1,"buyState":1,"rewardState":0,"surplusCount":0}]})";
// Pack 1 bought for one diamond.
inline constexpr const char* kBuyPowerGiftReply =
    R"({"result":0,"configId":1,"buyState":0,"rewardState":1,"surplusCount":99999,"ingot":28887})";
// Pack 5's claim: 5000000 jade.
inline constexpr const char* kPowerGiftRewardReply =
    R"({"result":0,"configId":5,"rewardState":0,"surplusCount":99989,"property":["418,5000000"]})";

// Rank race: the advance race, 90 seconds before settlement, the player fourth.
inline constexpr const char* kAllRankReply =
    R"({"result":0,"sign":2,"diffTime":90,"des":"比拼英雄进阶","myRank":4,"list":[)"
    R"({"charName":"云中鹤","exp":3520},{"charName":"风清扬","exp":2980},{"charName":"小龙女","exp":2400}]})";

inline constexpr fixture::Reply kPacksReplies[] = {
    {"/game/continuousPayRewardList", kContinuousPayRewardListReply},
    {"/game/receiveContinuousPayReward", kReceiveContinuousPayReply},
    {"/game/receiveContinuousPayDayReward", kReceiveContinuousPayDayReply},
    {"/game/vipDayReward", kVipDayReply},
    {"/game/powerGiftList", kPowerGiftListReply},
    {"/game/buyPowerGift", kBuyPowerGiftReply},
    {"/game/powerGiftReward", kPowerGiftRewardReply},
    {"/game/allRank", kAllRankReply},
};

// After a payment the pack states and today's continuous recharge are those the payment left,
// and today's continuous-recharge claim is open (one more claimable under claim flag 6).
inline constexpr fixture::LaterReply kAfterPaymentReplies[] = {
    {rechargereplies::kDesktopRechargePath, "/game/powerGiftList", kPowerGiftListAfterPaymentReply},
    {rechargereplies::kDesktopRechargePath, "/game/continuousPayRewardList",
     kContinuousPayAfterPaymentReply},
};
inline constexpr int kPaymentClaimPosition = 6;

}  // namespace devserver::packsreplies
