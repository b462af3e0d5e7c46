// The game server's replies of the recruitment fixture: the page's opening countdowns (hero
// free in 30 s, treasure in 90 s, three treasure exchanges left), a hero draw of one (a new
// hero), a hero draw of ten (two new heroes, owned heroes turned into stones, plain items) and
// a treasure draw of one; the limited-hero wheel, its spin and claim, and the limited-time hero
// offer. The recruitment tests answer with them, and so does the developer loopback server's
// returning player.
#pragma once

#include "devserver/Namespace.h"
#include "devserver/FixtureReply.h"

namespace devserver::recruit {

inline constexpr const char* kOpenPath = "/game/openRecruit";
inline constexpr const char* kOpenReply =
    R"({"result":0,"petCD":30,"itemCD":90,"exchangePetSum":2,"exchangeItemSum":3})";

inline constexpr const char* kDrawPath = "/game/recruitRequest";
inline constexpr const char* kHeroDrawOneReply =
    R"({"result":0,"ingot":27888,"petCD":86400,"itemCD":90,)"
    R"("addPets":[{"id":12,"starLevel":3,"level":1,"advance":1,"power":260,)"
    R"("skillLevels":"1#1#1#1#1#1"}],)"
    R"("bagItems":[],)"
    R"("resultList":[{"showType":1,"petId":12,"starLevel":3,"itemId":0,"itemCount":0}],)"
    R"("serverAddress":"","token":""})";

inline constexpr const char* kHeroDrawTenReply =
    R"({"result":0,"ingot":18888,"petCD":86400,"itemCD":90,"recruitTotal":7,)"
    R"("addPets":[{"id":9,"starLevel":3,"level":1,"advance":1,"power":240,)"
    R"("skillLevels":"1#1#1#1#1#1"},)"
    R"({"id":5,"starLevel":1,"level":1,"advance":1,"power":110,"skillLevels":"1#1#1#1#1#1"}],)"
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
    R"({"result":0,"ingot":28288,"petCD":30,"itemCD":600,)"
    R"("addPets":[],"bagItems":[{"dbId":9201,"itemId":2301,"count":4}],)"
    R"("resultList":[{"showType":3,"petId":0,"starLevel":0,"itemId":2301,"itemCount":1}]})";

// The limited-hero wheel: a day, an hour, a minute and a second left, 8 spins made, a rare
// prize in slot 5, one row claimable and three to earn; a spin stopping on slot 4 (index 3) that
// reaches 12 spins; a claim; and the limited-time hero offer with its purchase.
inline constexpr const char* kWheelPath = "/game/limitPetList";
inline constexpr const char* kWheelReply =
    R"({"result":0,"diffTime":90061,"turnCount":8,"turnList":[)"
    R"({"itemType":4,"itemId":1012,"itemCount":1,"isXiyou":false,"costItemCount":200},)"
    R"({"itemType":3,"itemId":0,"itemCount":100},)"
    R"({"itemType":2,"itemId":0,"itemCount":20000},)"
    R"({"itemType":4,"itemId":2302,"itemCount":5},)"
    R"({"itemType":4,"itemId":1012,"itemCount":10,"isXiyou":true},)"
    R"({"itemType":6,"itemId":0,"itemCount":50},)"
    R"({"itemType":4,"itemId":2251,"itemCount":2},)"
    R"({"itemType":4,"itemId":9000,"itemCount":1}],)"
    R"("rewardList":[)"
    R"({"configId":1,"times":5,"state":2,"reward":[{"rewardType":4,"rewardId":2302,"rewardCount":10}]},)"
    R"({"configId":2,"times":10,"state":0,"reward":[{"rewardType":3,"rewardId":0,"rewardCount":200}]},)"
    R"({"configId":3,"times":12,"state":0,"reward":[{"rewardType":4,"rewardId":1012,"rewardCount":5}]},)"
    R"({"configId":4,"times":50,"state":0,"reward":[{"rewardType":4,"rewardId":1012,"rewardCount":30}]}]})";
inline constexpr const char* kSpinPath = "/game/turnLimitPet";
inline constexpr const char* kSpinReply =
    R"({"result":0,"ingot":28688,"silver":1234567,"turnCount":12,"index":3,)"
    R"("configs":[{"rewardType":4,"rewardId":2302,"rewardSum":5}],)"
    R"("bagItems":[{"dbId":9301,"itemId":2302,"count":17}]})";
inline constexpr const char* kClaimPath = "/game/getLimitReward";
inline constexpr const char* kClaimReply =
    R"({"result":0,"configs":[{"rewardType":4,"rewardId":2302,"rewardSum":10}],)"
    R"("bagItems":[{"dbId":9301,"itemId":2302,"count":27}]})";
inline constexpr const char* kOfferData =
    R"({"beginMonth":1,"beginDay":20,"endMonth":2,"endDay":3,"list":[)"
    R"({"configId":7,"petId":12,"costType":4,"costItemSum":300,"surplusCount":42}]})";
inline constexpr const char* kOfferBuyPath = "/game/exchangeLimitPet";
inline constexpr const char* kOfferBuyReply =
    R"({"result":0,"surplusCount":41,"bagItems":[{"dbId":9301,"itemId":2302,"count":0}],)"
    R"("playerProperty":["403,28888"],"petInfo":{"id":12,"starLevel":3,"level":1,"advance":1,)"
    R"("skillLevels":"1#1#1#1#1#1"}})";

// A hero drawn again once owned comes as soul-stone fragments (showType 2), as the draw of ten
// shows heroes 1 and 3: this many of this item for each star of the hero drawn.
inline constexpr int kOwnedHeroFragmentItem = 2302;
inline constexpr int kOwnedHeroFragmentsPerStar = 5;
inline constexpr int kFragmentStack = 9101;  // the stack the draw of ten puts them on

// The returning player answers a treasure draw with the treasure reply, a draw of ten with the
// ten heroes and any other draw with the single new hero.
inline constexpr fixture::Reply kRecruitReplies[] = {
    {kOpenPath, kOpenReply},
    {kDrawPath, kEquipDrawOneReply, "recruitType=2"},
    {kDrawPath, kHeroDrawTenReply, "sum=10"},
    {kDrawPath, kHeroDrawOneReply},
    {kWheelPath, kWheelReply},
    {kSpinPath, kSpinReply},
    {kClaimPath, kClaimReply},
    {kOfferBuyPath, kOfferBuyReply},
};

}  // namespace devserver::recruit
