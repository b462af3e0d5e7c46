// The game server's replies of the warehouse fixture, for the bag kWarehouseBag (user 4242):
// using one small gold pouch (stack 101, 3 owned: 5000 gold), the choose-one pick out of the
// orange chip box (stack 105; the server grants the pick the request names), and the sale of
// ten soul stones (stack 201, 30 owned, 50 gold each); and the boxes of the returning player. The warehouse tests answer with them, and so does the developer loopback server: its
// returning player holds these three stacks under the same ids, and 1234567 gold.
#pragma once

#include "devserver/Namespace.h"
#include "devserver/FixtureReply.h"

namespace devserver::warehouseReplies {

// The stacks as the login's bag sends them.
inline constexpr const char* kWarehouseBag =
    R"([{"dbId":101,"itemId":2005,"count":3},{"dbId":102,"itemId":2405,"count":20},)"
    R"({"dbId":103,"itemId":2004,"count":6},{"dbId":104,"itemId":3952,"count":1},)"
    R"({"dbId":105,"itemId":84001,"count":1},{"dbId":106,"itemId":2000,"count":2},)"
    R"({"dbId":201,"itemId":1001,"count":30},)"
    R"({"dbId":301,"itemId":110011,"count":1,"baseProperty":"314,5#315,8","strengLevel":5},)"
    R"({"dbId":302,"itemId":110041,"count":1,"baseProperty":"301,12","strengLevel":0},)"
    R"({"dbId":401,"itemId":1110021,"count":4}])";

inline constexpr const char* kUseItemPath = "/game/useItem";
inline constexpr const char* kUseGoldPouchReply =
    R"({"result":0,"charType":0,"items":[{"dbId":101,"itemId":2005,"count":2}],)"
    R"("property":["402,1239567"]})";
// The returning player's other stacks that open (ReturningPlayer.h numbers them from 50001):
// the big gold pouch (stack 50001, 2 owned: 50000 gold), the hero stone box (stack 50006, 3
// owned: 5 stones of hero 10 on stack 50010's 120) and the red hero stone box (stack 50007, 1
// owned: 10 stones of hero 51 on stack 50011's 60).
inline constexpr const char* kUseBigGoldPouchReply =
    R"({"result":0,"charType":0,"items":[{"dbId":50001,"itemId":2006,"count":1}],)"
    R"("property":["402,1284567"]})";
inline constexpr const char* kOpenStoneBoxReply =
    R"({"result":0,"charType":0,"items":[{"dbId":50006,"itemId":1201,"count":2},)"
    R"({"dbId":50010,"itemId":1010,"count":125}],"addItem":["1010,5"]})";
inline constexpr const char* kOpenRedStoneBoxReply =
    R"({"result":0,"charType":0,"items":[{"dbId":50007,"itemId":1222,"count":0},)"
    R"({"dbId":50011,"itemId":1051,"count":70}],"addItem":["1051,10"]})";
inline constexpr const char* kUseSpecialItemPath = "/game/useSpecialItem";
inline constexpr const char* kPickChipReply =
    R"({"result":0,"items":[{"dbId":105,"itemId":84001,"count":0},)"
    R"({"dbId":501,"itemId":1009,"count":10}],"addItem":["1009,10"]})";
inline constexpr const char* kSellItemPath = "/game/sellItem";
inline constexpr const char* kSellSoulStonesReply =
    R"({"result":0,"silver":1235067,"dbId":201,"itemCount":20})";

inline constexpr fixture::Reply kWarehouseReplies[] = {
    {kUseItemPath, kUseBigGoldPouchReply, "itemId=2006"},
    {kUseItemPath, kOpenStoneBoxReply, "itemId=1201"},
    {kUseItemPath, kOpenRedStoneBoxReply, "itemId=1222"},
    {kUseItemPath, kUseGoldPouchReply},
    {kUseSpecialItemPath, kPickChipReply},
    {kSellItemPath, kSellSoulStonesReply},
};

}  // namespace devserver::warehouseReplies
