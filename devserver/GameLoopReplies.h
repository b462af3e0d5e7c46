// The game server's replies of the game loop fixture: a new player's login record (no hero, no
// stage cleared, no saved tutorial position), the grant of the starter hero (its skills learned
// at level 1), the stage start and the validation of a won stage. The game loop tests answer
// with them, and so does the developer loopback server that a person plays the same flow against.
#pragma once

#include "devserver/Namespace.h"

namespace devserver::gameloop {

inline constexpr const char* kLoginPath = "/game/newLogin";
inline constexpr const char* kLoginReply =
    R"({"result":0,"id":1001,"name":"玩家","uuid":"u-1","level":1,"gold":500,"ingot":30,)"
    R"("currTili":60,"maxTili":60,"instancingid":0,"guide":""})";
inline constexpr const char* kStarterPickPath = "/game/guidePet";
inline constexpr const char* kStarterPickReply =
    R"({"result":0,"addPet":{"id":37,"starLevel":1,"level":1,"advance":1,"power":120,)"
    R"("skillLevels":"1#1#1#1#1#1"}})";
inline constexpr const char* kGuideSavePath = "/game/updateGuide";
inline constexpr const char* kGuideSaveReply = R"({"result":0})";
inline constexpr const char* kStageStartPath = "/game/ectypeBattleBegin";
inline constexpr const char* kStageStartReply = R"({"result":0})";
inline constexpr const char* kValidationPath = "/game/fightValidation";
inline constexpr const char* kStageWonReply =
    R"({"result":0,"fightResult":1,"star":2,"surplusCount":4,)"
    R"("reward":[{"rewardtype":2,"num":300}]})";
inline constexpr const char* kStageLostReply =
    R"({"result":0,"fightResult":0,"star":0,"surplusCount":5,"reward":[]})";
// The chapter map's claims (src/layer/stageChapterLayer/ChapterClaims.h); the developer server's
// rules answer them from its player.
inline constexpr const char* kStageBoxPath = "/game/stageBoxReward";
inline constexpr const char* kChapterBoxPath = "/game/chapterBoxReward";
inline constexpr const char* kClaimRuledReply = R"({"result":0})";

}  // namespace devserver::gameloop
