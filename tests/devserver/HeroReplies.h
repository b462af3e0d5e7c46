// The game server's replies to the hero screens' requests, as the hero screen tests script them
// and the developer loopback server answers them: a star-up of hero 37 from one to two stars
// (its 40 chips used up), an evolution of the same hero, and a failed star-up.
#pragma once

#include "tests/devserver/FixtureReply.h"

namespace vxtest::hero {

inline constexpr const char* kStarUpPath = "/game/heroStarUp";
inline constexpr const char* kStarUpReply =
    R"({"result":0,"feicui":0,"petId":37,"petProperty":["415,2","407,180"],)"
    R"("items":[{"dbId":3701,"itemId":1037,"count":0}]})";
inline constexpr const char* kReHandlingPath = "/game/reHandling";
inline constexpr const char* kReHandlingReply =
    R"({"result":0,"feicui":0,"petId":37,"petProperty":["415,6","407,2600"],)"
    R"("items":[{"dbId":9001,"itemId":9000,"count":0}]})";
inline constexpr const char* kStarUpRefusedReply = R"({"result":1,"msg":"勾玉不足"})";

}  // namespace vxtest::hero

namespace vxtest::fixture {

inline constexpr Reply kHeroReplies[] = {
    {hero::kStarUpPath, hero::kStarUpReply},
    {hero::kReHandlingPath, hero::kReHandlingReply},
};

}  // namespace vxtest::fixture
