// The game server's replies of the chance games as a returning player sees them: the lucky
// wheel's window, spin, refresh and claim; the stone cutting's opening and cut; the Nian
// beast's page data, challenge and ranked players' details; the wish page's state, wish and
// claim. The chance-game tests answer with them, and so does the developer loopback server (its wheel window and wish state replace the activity list's empty
// ones).
#pragma once

#include "devserver/Namespace.h"
#include "devserver/FixtureReply.h"

namespace devserver::luckreplies {

// Lucky wheel: every star on the wheel, eight prize rows sent out of groupId order.
inline constexpr const char* kTurnTableWindowReply =
    R"({"result":0,"starList":[1,1,1,1,1,1,1,1],"turnCost":10,"surplusCount":2,"refreshCost":20,)"
    R"("rate":1,"rewardList":[)"
    R"({"groupId":3,"rewardType":4,"rewardId":2004,"rewardCount":3,"rare":0},)"
    R"({"groupId":1,"rewardType":2,"rewardId":0,"rewardCount":5000,"rare":0},)"
    R"({"groupId":2,"rewardType":3,"rewardId":0,"rewardCount":20,"rare":1},)"
    R"({"groupId":10,"rewardType":4,"rewardId":2009,"rewardCount":1,"rare":1},)"
    R"({"groupId":4,"rewardType":6,"rewardId":0,"rewardCount":3000,"rare":0},)"
    R"({"groupId":5,"rewardType":4,"rewardId":2251,"rewardCount":2,"rare":0},)"
    R"({"groupId":6,"rewardType":2,"rewardId":0,"rewardCount":20000,"rare":0},)"
    R"({"groupId":7,"rewardType":3,"rewardId":0,"rewardCount":100,"rare":0}]})";
// The arrow stops on slot 3 (counted from 0: 2).
inline constexpr const char* kYaoTurnTableReply =
    R"({"result":0,"curIndex":2,"turnCost":10,"surplusCount":2,"luckMoney":90})";
inline constexpr const char* kRefreshTurnTableReply =
    R"({"result":0,"surplusCount":1,"luckMoney":90,"rewardList":[)"
    R"({"groupId":1,"rewardType":2,"rewardId":0,"rewardCount":8000,"rare":0},)"
    R"({"groupId":2,"rewardType":3,"rewardId":0,"rewardCount":30,"rare":0}]})";
inline constexpr const char* kTurnTableRewardReply =
    R"({"result":0,"property":["403,30388","402,1239567"],"bagItems":[{"dbId":501,"itemId":2004,"count":3}],)"
    R"("surplusCount":3,"luckMoney":90})";

// Stone cutting: no free cut, two cuts left, a jade stone held.
inline constexpr const char* kOpenCutJadeReply =
    R"({"result":0,"surplusFreeBuyCount":0,"surplusGoldBuyCount":2,"data":[{"_type":101,"count":1}]})";
inline constexpr const char* kOkeyCutJadeReply =
    R"({"result":0,"property":["403,28688","402,1314567"],"surplusFreeBuyCount":0,"surplusGoldBuyCount":1,)"
    R"("_type":102,"count":0,"soldPrice":80000})";

// Nian beast: four ranked players, one free challenge.
inline constexpr const char* kYearBeastInfoReply =
    R"({"result":0,"myRank":0,"mykillSum":3,"beginMonth":1,"beginDay":20,"endMonth":2,"endDay":5,)"
    R"("surplusCount":1,"fixedCostIngot":20,"costIngot":180,"rankList":[)"
    R"({"charId":9001,"campId":1,"name":"青龙","level":60,"killSum":120},)"
    R"({"charId":9002,"campId":2,"name":"白虎","level":58,"killSum":99},)"
    R"({"charId":9003,"campId":3,"name":"朱雀","level":55,"killSum":80},)"
    R"({"charId":9004,"campId":9,"name":"[color=ff0000ff]玄武[/color]","level":50,"killSum":7}]})";
// The details of each ranked player ("lookPlayerInfo?" by charId), as a ranking row opens them.
inline constexpr const char* kPlayerInfoPath = "/game/lookPlayerInfo";
inline constexpr const char* kQingLongInfoReply =
    R"({"result":0,"charId":9001,"charName":"青龙","campId":1,"level":60,"power":98000,)"
    R"("templateId":49,"onLine":true})";
inline constexpr const char* kBaiHuInfoReply =
    R"({"result":0,"charId":9002,"charName":"白虎","campId":2,"level":58,"power":91000,)"
    R"("templateId":48,"onLine":false})";
inline constexpr const char* kZhuQueInfoReply =
    R"({"result":0,"charId":9003,"charName":"朱雀","campId":3,"level":55,"power":86000,)"
    R"("templateId":51,"onLine":true})";
inline constexpr const char* kXuanWuInfoReply =
    R"({"result":0,"charId":9004,"charName":"玄武","campId":1,"level":50,"power":40000,)"
    R"("templateId":1,"onLine":false})";
inline constexpr const char* kChallengeYearBeastReply =
    R"({"result":0,"bagItems":[{"dbId":601,"itemId":2009,"count":4}],)"
    R"("rewardList":[{"rewardType":2,"rewardId":0,"rewardSum":2000},{"rewardType":4,"rewardId":2009,"rewardSum":4}],)"
    R"("playerProperty":["402,1236567"]})";

// Wish page: day 1, three points, two wishes left; wished the item of row 4 twice and the gold
// of row 1 twice; claimable; the next point in 2:05.
inline constexpr const char* kWishStateReply =
    R"({"result":0,"curWishPoint":3,"canWishCount":2,"state":1,"list":[4,1,4,1],"diffTime":125,)"
    R"("dayRevert":4,"beginMonth":12,"beginDay":20,"endMonth":12,"endDay":27,"openDay":1})";
// A wish of the day's slot 3 (row 3, 500 of currency 3).
inline constexpr const char* kMakeWishReply =
    R"({"result":0,"curWishPoint":2,"canWishCount":1,"state":1,"list":[4,1,4,1,3]})";
inline constexpr const char* kWishRewardReply =
    R"({"result":0,"canWishCount":1,"property":["402,1294567"],"bagItems":[{"dbId":701,"itemId":2251,"count":60}]})";

inline constexpr fixture::Reply kLuckGamesReplies[] = {
    {"/game/turnTableWindow", kTurnTableWindowReply},
    {"/game/yaoTurnTable", kYaoTurnTableReply},
    {"/game/refreshTurnTable", kRefreshTurnTableReply},
    {"/game/turnTableReward", kTurnTableRewardReply},
    {"/game/openCutJade", kOpenCutJadeReply},
    {"/game/okeyCutJade", kOkeyCutJadeReply},
    {"/game/yearBeastInfo", kYearBeastInfoReply},
    {"/game/challengeYearBeast", kChallengeYearBeastReply},
    {kPlayerInfoPath, kQingLongInfoReply, "charId=9001"},
    {kPlayerInfoPath, kBaiHuInfoReply, "charId=9002"},
    {kPlayerInfoPath, kZhuQueInfoReply, "charId=9003"},
    {kPlayerInfoPath, kXuanWuInfoReply, "charId=9004"},
    {"/game/wishState", kWishStateReply},
    {"/game/makeWish", kMakeWishReply},
    {"/game/wishReward", kWishRewardReply},
};

}  // namespace devserver::luckreplies
