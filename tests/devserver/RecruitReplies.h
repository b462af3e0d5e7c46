// The game server's replies of the recruitment fixture: the page's opening countdowns (hero
// free in 30 s, treasure in 90 s, three treasure exchanges left), a hero draw of one (a new
// hero), a hero draw of ten (two new heroes, owned heroes turned into stones, plain items) and
// a treasure draw of one. The recruitment tests answer with them, and so does the developer
// loopback server's returning player.
#pragma once

#include "tests/devserver/FixtureReply.h"

namespace vxtest::recruit {

inline constexpr const char* kOpenPath = "/game/openRecruit";
inline constexpr const char* kOpenReply =
    R"({"result":0,"petCD":30,"itemCD":90,"exchangePetSum":2,"exchangeItemSum":3})";

inline constexpr const char* kDrawPath = "/game/recruitRequest";
inline constexpr const char* kHeroDrawOneReply =
    R"({"result":0,"ingot":1500,"petCD":86400,"itemCD":90,)"
    R"("addPets":[{"id":12,"starLevel":3,"level":1,"advance":1,"power":260}],)"
    R"("bagItems":[],)"
    R"("resultList":[{"showType":1,"petId":12,"starLevel":3,"itemId":0,"itemCount":0}],)"
    R"("serverAddress":"","token":""})";

inline constexpr const char* kHeroDrawTenReply =
    R"({"result":0,"ingot":500,"petCD":86400,"itemCD":90,"recruitTotal":7,)"
    R"("addPets":[{"id":9,"starLevel":3,"level":1,"advance":1,"power":240},)"
    R"({"id":5,"starLevel":1,"level":1,"advance":1,"power":110}],)"
    R"("bagItems":[{"dbId":9101,"itemId":2302,"count":25},{"dbId":9102,"itemId":1005,"count":4}],)"
    R"("resultList":[)"
    R"({"showType":3,"petId":0,"starLevel":0,"itemId":1005,"itemCount":2},)"
    R"({"showType":2,"petId":1,"starLevel":2,"itemId":2302,"itemCount":10},)"
    R"({"showType":1,"petId":9,"starLevel":3,"itemId":0,"itemCount":0},)"
    R"({"showType":3,"petId":0,"starLevel":0,"itemId":1005,"itemCount":2},)"
    R"({"showType":3,"petId":0,"starLevel":0,"itemId":2251,"itemCount":1},)"
    R"({"showType":3,"petId":0,"starLevel":0,"itemId":9000,"itemCount":1},)"
    R"({"showType":2,"petId":3,"starLevel":2,"itemId":2302,"itemCount":15},)"
    R"({"showType":3,"petId":0,"starLevel":0,"itemId":2251,"itemCount":1},)"
    R"({"showType":3,"petId":0,"starLevel":0,"itemId":9000,"itemCount":1},)"
    R"({"showType":1,"petId":5,"starLevel":1,"itemId":0,"itemCount":0}],)"
    R"("serverAddress":"","token":""})";

inline constexpr const char* kEquipDrawOneReply =
    R"({"result":0,"ingot":900,"petCD":30,"itemCD":600,)"
    R"("addPets":[],"bagItems":[{"dbId":9201,"itemId":2301,"count":4}],)"
    R"("resultList":[{"showType":3,"petId":0,"starLevel":0,"itemId":2301,"itemCount":1}]})";

// The returning player answers every draw with a single new hero.
inline constexpr vxtest::fixture::Reply kRecruitReplies[] = {
    {kOpenPath, kOpenReply},
    {kDrawPath, kHeroDrawOneReply},
};

}  // namespace vxtest::recruit
