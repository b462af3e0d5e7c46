// The game server's replies of the standalone task pages: the seven-day carnival's list and
// claim, the daily rebate page's activity and claim, and the login task page's data and claim,
// as a returning player sees them. The pages' tests answer with them, and so does the
// developer loopback server.
#pragma once

#include "devserver/Namespace.h"
#include "devserver/FixtureReply.h"

namespace devserver::carnivalreplies {

// Day 3 of the carnival, 1:2:5 left. Day 1, category 1: task 1 claimed, 2 claimable (a target
// above 1000 reads as a share), 3 and 4 on the way (go-to buttons), 5 claimed; category 2 has
// task 6 to claim; day 2 has task 23; day 3 task 45 on the way; a task of day 4 to claim (after
// today: no red point); an id without a row.
inline constexpr const char* kCarnivalListReply =
    R"({"result":0,"diffTime":3725,"day":"3","list":[)"
    R"({"configId":1,"state":2,"curNum":1,"maxNum":1},)"
    R"({"configId":2,"state":1,"curNum":6000,"maxNum":6000},)"
    R"({"configId":3,"state":0,"curNum":4,"maxNum":10},)"
    R"({"configId":4,"state":0,"curNum":3,"maxNum":10},)"
    R"({"configId":5,"state":2,"curNum":10,"maxNum":10},)"
    R"({"configId":6,"state":1,"curNum":10,"maxNum":10},)"
    R"({"configId":23,"state":1,"curNum":2,"maxNum":2},)"
    R"({"configId":45,"state":0,"curNum":2,"maxNum":3},)"
    R"({"configId":67,"state":1,"curNum":4,"maxNum":4},)"
    R"({"configId":9999,"state":1,"curNum":1,"maxNum":1}]})";
// The claim of task 2: diamonds and gold; one stack grows, one is used up.
inline constexpr const char* kCarnivalRewardReply =
    R"({"result":0,"property":["403,29388","402,1334567"],)"
    R"("bagItems":[{"dbId":5101,"itemId":2251,"count":500},{"dbId":5102,"itemId":2008,"count":0}]})";

// The recharge rebate: goal 5 claimed, 3 claimable, 4 on the way (55 of 600 tenths: 5.5/60).
inline constexpr const char* kActivateListReply =
    R"({"result":0,"beginMonth":12,"beginDay":20,"endMonth":12,"endDay":31,"surplusTime":3606,"list":[)"
    R"({"configId":5,"state":2,"param":1000,"curSum":1200,"rewardList":[{"rewardType":3,"rewardId":0,"rewardSum":300}]},)"
    R"({"configId":3,"state":1,"param":300,"curSum":1200,"rewardList":[{"rewardType":3,"rewardId":0,"rewardSum":100},)"
    R"({"rewardType":4,"rewardId":2251,"rewardSum":20}]},)"
    R"({"configId":4,"state":0,"param":600,"curSum":55,"rewardList":[{"rewardType":2,"rewardId":0,"rewardSum":50000}]}]})";
inline constexpr const char* kActivateRewardReply =
    R"({"result":0,"property":["403,28988"],"bagItems":[{"dbId":5201,"itemId":2251,"count":20}]})";

// Login tasks: three days logged in, day 1 claimed, days 2 and 3 claimable.
inline constexpr const char* kLoginTaskListReply =
    R"({"result":0,"totalDay":3,"list":[{"day":3,"state":1},{"day":1,"state":0},{"day":2,"state":1},)"
    R"({"day":4,"state":-1},{"day":5,"state":-1}]})";
// The claim of day 2: gold, the day's stack and a stack used up.
inline constexpr const char* kLoginTaskRewardReply =
    R"({"result":0,"property":["402,1254567"],)"
    R"("bagItems":[{"dbId":5301,"itemId":2003,"count":20},{"dbId":5302,"itemId":2004,"count":0}]})";

inline constexpr fixture::Reply kCarnivalReplies[] = {
    {"/game/openServerActivityList", kCarnivalListReply},
    {"/game/openServerActivityReward", kCarnivalRewardReply},
    {"/game/totalActivateList", kActivateListReply},
    {"/game/totalActivateReward", kActivateRewardReply},
    {"/game/loginTaskList", kLoginTaskListReply},
    {"/game/loginTaskReward", kLoginTaskRewardReply},
};

}  // namespace devserver::carnivalreplies
