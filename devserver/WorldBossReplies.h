// The game server's replies of the world boss page: the page of a boss fight under way (a third
// of its hit points gone, an hour left, the player third of the ranking behind the Nian
// ranking's players, whose details LuckGamesReplies.h answers), the clearing of the challenge
// wait, and the friend list a ranking row loads before it opens a player (no friends). The boss
// page's tests answer with them, and so does the developer loopback server.
#pragma once

#include "devserver/Namespace.h"
#include "devserver/FixtureReply.h"

namespace devserver::worldbossreplies {

inline constexpr const char* kOpenPath = "/game/openBossWindown";
inline constexpr const char* kOpenReply =
    R"({"result":0,"curHp":2000,"maxHp":"3000","diffTime":3725,"totalSum":88,"openState":1,)"
    R"("deadState":1,"cd":0,"clearCount":0,"myRank":3,"myHurt":800,"hurtList":[)"
    R"({"charId":9001,"campId":1,"name":"青龙","hurt":900},)"
    R"({"charId":9002,"campId":2,"name":"白虎","hurt":850},)"
    R"({"charId":2002,"campId":1,"name":"归来的侠客","hurt":800}],)"
    R"("logList":["青龙 造成了 900 点伤害"]})";
inline constexpr const char* kClearCdPath = "/game/clearBossCD";
inline constexpr const char* kClearCdReply = R"({"result":0})";
inline constexpr const char* kFriendListPath = "/game/friendList";
inline constexpr const char* kNoFriendsReply = R"({"result":0,"friends":[]})";

inline constexpr fixture::Reply kWorldBossReplies[] = {
    {kOpenPath, kOpenReply},
    {kClearCdPath, kClearCdReply},
    {kFriendListPath, kNoFriendsReply},
};

}  // namespace devserver::worldbossreplies
