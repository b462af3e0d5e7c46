// The game server's replies to the hero screens' requests, as the hero screen tests script them
// and the developer loopback server answers them for its returning player (ReturningPlayer.h:
// hero 37 at one star with a bare first slot, its 40 chips in stack 3701 and a bronze bow in
// stack 3711, 66666 jade and 1234567 gold, level 50): a star-up of hero 37 from one to two stars
// (its chips and 20000 jade used up), an evolution of the same hero, a failed star-up, and a
// one-key equip and strengthen of its first slot. The developer server sends its own power figures
// in the place of these replies' (devserver/StandIn.h) and answers one-key equip by its rule
// (devserver/HeroRules.cpp), which dresses hero 37 so.
#pragma once

#include "devserver/Namespace.h"
#include "devserver/FixtureReply.h"

namespace devserver::hero {

inline constexpr const char* kStarUpPath = "/game/heroStarUp";
inline constexpr const char* kStarUpReply =
    R"({"result":0,"feicui":46666,"petId":37,"petProperty":["415,2","407,4350"],)"
    R"("items":[{"dbId":3701,"itemId":1037,"count":0}]})";
inline constexpr const char* kReHandlingPath = "/game/reHandling";
inline constexpr const char* kReHandlingReply =
    R"({"result":0,"feicui":0,"petId":37,"petProperty":["415,6","407,2600"],)"
    R"("items":[{"dbId":9001,"itemId":9000,"count":0}]})";
inline constexpr const char* kStarUpRefusedReply = R"({"result":1,"msg":"勾玉不足"})";
// One-key equip puts the bronze bow of stack 3711 on hero 37's first slot; one-key strengthen
// then raises it to the level-50 player's level for 59110 gold.
inline constexpr const char* kOneKeyEquipPath = "/game/heroOneKeyEquip";
inline constexpr const char* kOneKeyEquipReply =
    R"({"result":0,"petId":37,"petProperty":["407,4580"],)"
    R"("petItems":[{"itemId":130011,"dbId":3711,"position":1,"power":50,"quality":1,)"
    R"("property":{"baseProperty":"","strengLevel":0,"phaseProperty":"","phaseLevel":0}}],)"
    R"("items":[{"dbId":3711,"itemId":130011,"count":0}]})";
inline constexpr const char* kOneKeyStrengthPath = "/game/heroOneKeyStrength";
inline constexpr const char* kOneKeyStrengthReply =
    R"({"result":0,"gold":1175457,"petId":37,"property":["407,4600"],)"
    R"("items":[{"position":1,"dbId":3711,"itemId":130011,"power":60,"quality":1,"strengLevel":50}]})";

}  // namespace devserver::hero

namespace devserver::fixture {

inline constexpr Reply kHeroReplies[] = {
    {hero::kStarUpPath, hero::kStarUpReply},
    {hero::kReHandlingPath, hero::kReHandlingReply},
    {hero::kOneKeyEquipPath, hero::kOneKeyEquipReply},
    {hero::kOneKeyStrengthPath, hero::kOneKeyStrengthReply},
};

}  // namespace devserver::fixture
