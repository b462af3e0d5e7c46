// The game server's side of a returning player, beside the new player of GameLoopReplies.h: a
// player of level 50 for whom every function of the unlock table is open, the first two
// chapters cleared with stars, ten heroes of mixed quality, stars and levels wearing equipment,
// a bag with stacks of every warehouse tab, currencies, a VIP level, free draws, every activity
// open and every building built. The login record names the socket address the session then
// greets and accepts. The developer loopback server plays it (`vxloopback --player returning`)
// and the tests log in with it, so what a person plays is what the tests check.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "devserver/Namespace.h"
#include "engine/platform/JsonFwd.h"
#include "devserver/FixtureReply.h"
#include "src/data/PrivilegeGift.h"
#include "devserver/GameLoopReplies.h"

namespace vxtest {
class LoopbackHttpServer;
}

namespace devserver::returning {

using vxtest::LoopbackHttpServer;

inline constexpr const char* kLoginPath = "/game/newLogin";
inline constexpr int kUserId = 2002;
inline constexpr int kLevel = 50;
// Chapters 1 and 2 cleared (nine stages each) and chapter 3 up to its eighth stage.
inline constexpr int kNormalStage = 26;
inline constexpr int kEliteStage = 9;

// One owned hero: its id, the class (`type` of HeroFoundationList) its equipment is made for,
// stars, level, rank level, and the quality and number of the pieces it wears (slots 1..n).
struct Hero {
  int id;
  int type;
  int star;
  int level;
  int advance;
  int gearRank;
  int gearPieces;
};
// None of them is a hero the recruitment fixtures draw as new (5, 9, 12); hero 37 is the one
// the hero fixtures star up from one star and dress on its bare first slot.
inline constexpr Hero kHeroes[] = {
    {.id = 49, .type = 2, .star = 5, .level = 50, .advance = 6, .gearRank = 6, .gearPieces = 6},
    {.id = 48, .type = 3, .star = 4, .level = 48, .advance = 5, .gearRank = 5, .gearPieces = 6},
    {.id = 51, .type = 2, .star = 4, .level = 45, .advance = 4, .gearRank = 5, .gearPieces = 5},
    {.id = 1, .type = 1, .star = 3, .level = 42, .advance = 4, .gearRank = 4, .gearPieces = 6},
    {.id = 17, .type = 2, .star = 3, .level = 40, .advance = 3, .gearRank = 4, .gearPieces = 4},
    {.id = 3, .type = 3, .star = 3, .level = 38, .advance = 3, .gearRank = 3, .gearPieces = 3},
    {.id = 37, .type = 3, .star = 1, .level = 35, .advance = 2, .gearRank = 1, .gearPieces = 0},
    {.id = 8, .type = 1, .star = 2, .level = 30, .advance = 2, .gearRank = 2, .gearPieces = 2},
    {.id = 7, .type = 2, .star = 1, .level = 25, .advance = 1, .gearRank = 2, .gearPieces = 1},
    {.id = 21, .type = 2, .star = 1, .level = 20, .advance = 1, .gearRank = 1, .gearPieces = 0},
};
// Every skill of every hero stands at the hero's level (nothing left to raise), but for the one
// skill hero 1 has not learned yet: its second active skill, at level 0.
inline constexpr int kClosedSkillHero = 1;
inline constexpr int kClosedSkill = 2;

// The equipment piece of the first series for a class, a slot (1..6) and a quality:
// ItemEquipList numbers it slot, class, 00, quality, 1.
constexpr int gearItemId(int type, int slot, int rank) {
  return slot * 100000 + type * 10000 + rank * 10 + 1;
}

// One stack of the bag: the item, how many, and the server's stack id where a feature's fixture
// replies name it (0: numbered from kBagDbIdBase).
struct Stack {
  int itemId;
  int count;
  int dbId = 0;
};
// The stacks the feature fixtures' replies change, by their ids there: the warehouse's gold
// pouch, orange choose-one box and soul stones (devserver/WarehouseReplies.h), and hero
// 37's chips and the bow one-key equip puts on it (devserver/HeroReplies.h).
inline constexpr Stack kBag[] = {
    // Consumables: gold bags, food, experience potions, a VIP card, treasure boxes and the two
    // kinds of choose-one box (hero stones 13, items 14).
    {2005, 3, 101}, {2006, 2}, {2004, 10}, {2002, 15}, {2007, 20}, {2401, 1}, {1201, 3},
    {1222, 1}, {84000, 2}, {84001, 1, 105}, {5002, 2},
    // Soul stones of heroes owned and not owned.
    {1001, 30, 201}, {1037, 40, 3701}, {1010, 120}, {1051, 60},
    // Equipment not worn: a bronze bow for hero 37's bare first slot, pieces of other classes.
    {130011, 1, 3711}, {110041, 1}, {210031, 1}, {620051, 1},
    // Fragments.
    {1110021, 5},
    {1110041, 12},
};
// The server's stack ids: the bag's from here, the worn pieces' from kWornDbIdBase.
inline constexpr int kBagDbIdBase = 50001;
inline constexpr int kWornDbIdBase = 60001;
// The server's id of each stack of kBag, in kBag's order.
std::vector<int> bagDbIds();

// What the returning player claimed and paid before this session, as the server keeps it: the
// rows claimed by claim path (levels 20 and 30, the streak's day 1, the login task's day 1), the
// login days (8 in all, a streak of 3), and per single recharge tier (chargeForOne position) the
// payments of its size and the claims granted (tier 1: three paid, two claimed; tier 2: one
// paid); the cumulative
// recharge (300 yuan, the 100-yuan tier claimed) and the continuous one (a streak of three days,
// 1,200 of today's goal, the 2-day milestone claimed).
struct PlayerAtLogin {
  std::map<std::string, std::set<long long>> claimed;
  int loginDays = 0;
  int loginStreak = 0;
  std::map<int, int> singlePaid;
  std::map<int, int> singleClaimed;
  long long totalPay = 0;
  long long payStreak = 0;
  long long dayTotalPay = 0;
  // The recruitment's free single draws come this long after the login (openRecruit's fixture).
  std::chrono::seconds heroDrawFreeIn{0};
  std::chrono::seconds treasureDrawFreeIn{0};
  // Stone cutting: no free cut, two cuts left today, one jade stone (type 101) held.
  int freeCuts = 0;
  int cutsLeft = 0;
  std::map<long long, int> heldStones;
  // The limited-hero wheel: 8 spins made, the event ends in a day, an hour, a minute and a second.
  long long wheelSpins = 0;
  // The wish page, day 1: three points, two wishes left, rows 4, 1, 4 and 1 wished.
  int wishPoints = 0;
  int wishesLeft = 0;
  std::vector<int> wished;
  // Privilege packs: pack 5 bought with today's claim waiting (nine claims made), pack 2 bought
  // and claimed today (one claim made); the diamonds recharged so far.
  std::map<long long, PrivilegeGift::PackState> packs;
  long long rechargedDiamonds = 0;
  // The slot machines: the gold slot's six digits drawn on earlier days, the last one today; the
  // diamond slot on its first day.
  std::vector<int> goldSlot;
  std::vector<int> diamondSlot;
  // The lucky wheel: two free refreshes left (the login record holds 90 lucky coins).
  int freeRefreshes = 0;
  // The card flip: one free flip made, the next due now; twelve minutes online.
  long long flipsMade = 0;
  long long onlineMinutes = 0;
  // The Nian beast: one free challenge left, three kills.
  int nianFree = 0;
  long long nianKills = 0;
  std::chrono::seconds wheelEndsIn{0};
};
const PlayerAtLogin& playerAtLogin();

// The login reply of the returning player, naming 127.0.0.1:socketPort as its socket session.
engine::json::Value loginRecord(std::uint16_t socketPort);

// The replies the returning player's city itself asks for: its chat history (asked after each
// accepted socket login) and its defence log (none since the last visit); a stage it launches
// starts and is won as the new player's first stage; the chapter map's claims (the server's
// rules answer them); and the tutorial's saves of the steps a newly cleared stage starts (3-9
// opens the rank list's).
inline constexpr fixture::Reply kCityReplies[] = {
    {"/game/chatRecord", R"({"result":0,"chats":[]})"},
    {"/game/defendList", R"({"result":0,"list":[]})"},
    {gameloop::kStageStartPath, gameloop::kStageStartReply},
    {gameloop::kValidationPath, gameloop::kStageWonReply},
    {gameloop::kStageBoxPath, gameloop::kClaimRuledReply},
    {gameloop::kChapterBoxPath, gameloop::kClaimRuledReply},
    {gameloop::kGuideSavePath, gameloop::kGuideSaveReply},
};

// Every list of fixture replies the returning player answers: the city's, then each feature
// screen's (devserver/<Feature>Replies.h), one line per feature file in
// ReturningPlayer.cpp.
std::span<const std::span<const fixture::Reply>> featureReplyLists();

// Scripts `server` to answer as the returning player: the login record and every reply of
// featureReplyLists().
void answerAll(LoopbackHttpServer& server, std::uint16_t socketPort);

}  // namespace devserver::returning
