// The game server's replies to the hero screens' requests, as the hero screen tests script them
// and the developer loopback server answers them: a star-up of hero 37 from one to two stars
// (its 40 chips used up), an evolution of the same hero, a failed star-up, and a one-key equip
// and strengthen of its first slot.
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
// One-key equip puts the bronze bow of stack 3711 on hero 37's first slot; one-key strengthen
// then raises it to level 1.
inline constexpr const char* kOneKeyEquipPath = "/game/heroOneKeyEquip";
inline constexpr const char* kOneKeyEquipReply =
    R"({"result":0,"petId":37,"petProperty":["407,230"],)"
    R"("petItems":[{"itemId":130011,"dbId":3711,"position":1,"power":50,"quality":1,)"
    R"("property":{"baseProperty":"","strengLevel":0,"phaseProperty":"","phaseLevel":0}}],)"
    R"("items":[{"dbId":3711,"itemId":130011,"count":0}]})";
inline constexpr const char* kOneKeyStrengthPath = "/game/heroOneKeyStrength";
inline constexpr const char* kOneKeyStrengthReply =
    R"({"result":0,"gold":385,"petId":37,"property":["407,240"],)"
    R"("items":[{"position":1,"dbId":3711,"itemId":130011,"power":60,"quality":1,"strengLevel":1}]})";

}  // namespace vxtest::hero

namespace vxtest::fixture {

inline constexpr Reply kHeroReplies[] = {
    {hero::kStarUpPath, hero::kStarUpReply},
    {hero::kReHandlingPath, hero::kReHandlingReply},
    {hero::kOneKeyEquipPath, hero::kOneKeyEquipReply},
    {hero::kOneKeyStrengthPath, hero::kOneKeyStrengthReply},
};

}  // namespace vxtest::fixture
