// The game server's replies of the game loop fixture: the login record, the stage start and the
// validation of a won stage. The game loop tests answer with them, and so does the developer
// loopback server that a person plays the same flow against.
#pragma once

namespace vxtest::gameloop {

inline constexpr const char* kLoginPath = "/game/newLogin";
inline constexpr const char* kLoginReply =
    R"({"result":0,"id":1001,"name":"玩家","uuid":"u-1","level":12,"gold":500,"ingot":30})";
inline constexpr const char* kStageStartPath = "/game/ectypeBattleBegin";
inline constexpr const char* kStageStartReply = R"({"result":0})";
inline constexpr const char* kValidationPath = "/game/fightValidation";
inline constexpr const char* kStageWonReply =
    R"({"result":0,"fightResult":1,"star":2,"surplusCount":4,)"
    R"("reward":[{"rewardtype":2,"num":300}]})";

}  // namespace vxtest::gameloop
