// RecruitDraw: what the recruitment pages do with an accepted hero draw: the result show, and
// before it the move to another game server when the reply names one. A move goes only to an
// origin on the allow list of the server settings (vx::Config): the client signs in there again
// with the reply's token, and only when that login is accepted does every game request go
// there, the new uuid get saved, the player state get refilled from that login and the socket
// session start again at the new record's address; then the show opens. A refused or failed
// login leaves the requests on the old server and returns to the login screen.
#pragma once

#include <functional>
#include <string>

#include "src/layer/exchange_layer/ExchangeRecords.h"

namespace RecruitDraw {

inline constexpr const char* kHeroRewardPath = "src/layer/exchange_layer/ExShowHeroRewardPop";
inline constexpr const char* kEquipRewardPath = "src/layer/exchange_layer/ExShowEquipRewardPop";

// Nothing for a reply without addPets or resultList. A reply naming an allowed server starts
// the move, which shows the result once it succeeds; a reply naming a server off the list is
// shown here (with one developer line). Otherwise the socket session is asked for (unless the
// reply's serverAddress is the empty text) and the hero result show is pushed.
void getHeroReward(const RecruitReply& reply);

// Pushes the result show of `path` made from the whole reply; nothing (and a developer line)
// while that show is not registered.
void pushShow(const char* path, const engine::json::Value& reply);

}  // namespace RecruitDraw
