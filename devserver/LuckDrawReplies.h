// The game server's replies of the chance games: the slot machines (gold and jade, diamonds),
// the lucky draw and the online card flip, each tab's fetch as a returning player sees it and
// the plays and claims of its page. The chance-game tests answer with them, and so does the
// developer loopback server (listed after the hubs' own fetches, so these win).
#pragma once

#include "devserver/Namespace.h"
#include "devserver/FixtureReply.h"

namespace devserver::luckdrawreplies {

// --- Gold and jade slot: five digits drawn, today's spin open; the spin draws 9 ---
inline constexpr const char* kYaoSilverWindowReply =
    R"({"result":0,"list":[3,1,4,1,5,-1,-1],"yaoState":1,"rewardState":0,"finishState":1,)"
    R"("beginMonth":12,"beginDay":20,"endMonth":12,"endDay":31})";
inline constexpr const char* kYaoSilverReply =
    R"({"result":0,"list":[3,1,4,1,5,-1,9],"finishState":1})";
// The day after the last digit: all seven drawn, the prize claimable.
inline constexpr const char* kYaoSilverWindowDrawnReply =
    R"({"result":0,"list":[3,1,4,1,5,2,9],"yaoState":0,"rewardState":1,"finishState":0,)"
    R"("beginMonth":12,"beginDay":20,"endMonth":12,"endDay":31})";
inline constexpr const char* kYaoSilverRewardReply =
    R"({"result":0,"gold":1500000,"feicui":200000})";

// --- Diamond slot: its first day; the spin draws 0 ---
inline constexpr const char* kYaoGoldWindowReply =
    R"({"result":0,"list":[-1,-1,-1,-1],"yaoState":1,"rewardState":0,"finishState":1,)"
    R"("beginMonth":12,"beginDay":24,"endMonth":12,"endDay":31})";
inline constexpr const char* kYaoGoldReply = R"({"result":0,"list":[-1,-1,-1,0],"finishState":1})";
inline constexpr const char* kYaoGoldRewardReply = R"({"result":0,"ingot":30388})";

// --- Lucky draw: a free pull first; it wins prize 6 (200000 jade), the next costs 50 ---
inline constexpr const char* kChouRewardListReply =
    R"({"result":0,"beginMonth":2,"beginDay":1,"endMonth":2,"endDay":15,"cost":0})";
inline constexpr const char* kReceiveChouRewardReply =
    R"({"result":0,"configId":6,"cost":50,"property":["418,1200000"],"bagItems":[]})";

// --- Online card flip: one free flip made, the next one due; the flip of card 2 ---
inline constexpr const char* kTimeRewardRecordReply =
    R"({"result":0,"surplusTime":0,"totalChouPai":1,"ingotChouPai":0,"list":[],"times":12})";
inline constexpr const char* kTimeRewardReply =
    R"({"result":0,"totalChouPai":2,"ingotChouPai":0,"surplusTime":0,"rewardList":[)"
    R"({"index":3,"rewardType":2,"rewardId":0,"rewardSum":20000,"state":0},)"
    R"({"index":2,"rewardType":4,"rewardId":2008,"rewardSum":10,"state":1},)"
    R"({"index":1,"rewardType":3,"rewardId":0,"rewardSum":300,"state":0}],)"
    R"("curReward":"4,2008,10","property":[],"items":[{"dbId":311,"itemId":2008,"count":10}]})";
inline constexpr const char* kChouPaiRewardReply =
    R"({"result":0,"number":4,"property":["403,29188"],"items":[]})";

inline constexpr fixture::Reply kLuckDrawReplies[] = {
    {"/game/yaoSilverWindow", kYaoSilverWindowReply},
    {"/game/yaoSilver", kYaoSilverReply},
    {"/game/yaoSilverReward", kYaoSilverRewardReply},
    {"/game/yaoGoldWindow", kYaoGoldWindowReply},
    {"/game/yaoGold", kYaoGoldReply},
    {"/game/yaoGoldReward", kYaoGoldRewardReply},
    {"/game/chouRewardList", kChouRewardListReply},
    {"/game/receiveChouReward", kReceiveChouRewardReply},
    {"/game/timeRewardRecord", kTimeRewardRecordReply},
    {"/game/timeReward", kTimeRewardReply},
    {"/game/chouPaiReward", kChouPaiRewardReply},
};

// The gold and jade slot's window once its spin is made.
inline constexpr fixture::LaterReply kLaterReplies[] = {
    {"/game/yaoSilver", "/game/yaoSilverWindow", kYaoSilverWindowDrawnReply},
};

// --- Win notices (socket message 5055) ---
// Who won which prize (a GongXiFaCai id), as the server announces one now and then.
struct WinNotice {
  const char* name;
  int prizeId;
};
inline constexpr WinNotice kWinNotices[] = {
    {"云中鹤", 3}, {"风清扬", 1}, {"小龙女", 2}, {"江南客", 5}, {"北山樵", 4},
};

}  // namespace devserver::luckdrawreplies
