#include "devserver/ReturningPlayer.h"

#include <array>
#include <string>
#include <string_view>

#include "devserver/ServerTables.h"
#include "engine/platform/Json.h"
#include "tests/support/LoopbackHttpServer.h"
// The feature screens' fixture replies (one include per feature file).
#include "devserver/ActivityReplies.h"
#include "devserver/CarnivalReplies.h"
#include "devserver/HeroReplies.h"
#include "devserver/LuckGamesReplies.h"
#include "devserver/LuckDrawReplies.h"
#include "devserver/PacksReplies.h"
#include "devserver/RecruitReplies.h"
#include "devserver/RechargeReplies.h"
#include "devserver/SessionReplies.h"
#include "devserver/WarehouseReplies.h"
#include "devserver/WorldBossReplies.h"

namespace devserver::returning {

namespace {

using Value = engine::json::Value;

// Every list the returning player answers: the city's own first, then one line per feature
// file (devserver/<Feature>Replies.h), e.g. `std::span<const fixture::Reply>(kHeroReplies),`.
const std::span<const fixture::Reply> kReplyLists[] = {
    kCityReplies,
    recruit::kRecruitReplies,
    activityreplies::kActivityReplies,
    rechargereplies::kRechargeReplies,
    packsreplies::kPacksReplies,
    luckreplies::kLuckGamesReplies,  // after the activity list: its wheel window and wish state win
    luckdrawreplies::kLuckDrawReplies,
    warehouseReplies::kWarehouseReplies,
    fixture::kHeroReplies,
    carnivalreplies::kCarnivalReplies,
    worldbossreplies::kWorldBossReplies,
    sessionreplies::kSessionReplies,
};

// A piece's base properties: hit points and the class's attack, growing with its quality.
std::string baseProperty(int type, int rank) {
  const int attack = type == 2 ? 203 : 201;
  return "200," + std::to_string(120 * rank) + "#" + std::to_string(attack) + "," +
         std::to_string(18 * rank);
}

// The hero's six skill levels as the server sends them (talent, normal attack, super, skills
// 1 to 3).
std::string skillLevels(const Hero& hero) {
  std::string text;
  for (int slot = 0; slot < 6; ++slot) {
    const bool closed = hero.id == kClosedSkillHero && slot == 2 + kClosedSkill;
    text += (slot ? "#" : "") + std::to_string(closed ? 0 : hero.level);
  }
  return text;
}

Value heroes() {
  Value list = Value::array();
  int dbId = kWornDbIdBase;
  for (const auto& hero : kHeroes) {
    Value worn = Value::array();
    for (int slot = 1; slot <= hero.gearPieces; ++slot) {
      worn.push_back({{"itemId", gearItemId(hero.type, slot, hero.gearRank)},
                      {"dbId", dbId++},
                      {"position", slot},
                      {"power", 40 * hero.gearRank},
                      {"quality", hero.gearRank},
                      {"property",
                       {{"baseProperty", baseProperty(hero.type, hero.gearRank)},
                        {"strengLevel", hero.level / 5},
                        {"phaseProperty", ""},
                        {"phaseLevel", hero.advance - 1}}}});
    }
    list.push_back({{"id", hero.id},
                    {"starLevel", hero.star},
                    {"level", hero.level},
                    {"advance", hero.advance},
                    {"curexp", hero.level * 10},
                    {"maxexp", hero.level * 100},
                    {"power", 600 * hero.star + 90 * hero.level + 160 * hero.gearPieces},
                    {"skillLevels", skillLevels(hero)},
                    {"petItems", worn}});
  }
  return list;
}

Value bag() {
  Value list = Value::array();
  const auto dbIds = bagDbIds();
  for (std::size_t i = 0; i < std::size(kBag); ++i) {
    const Stack& stack = kBag[i];
    Value entry = {{"dbId", dbIds[i]}, {"itemId", stack.itemId}, {"count", stack.count}};
    if (stack.itemId >= 100000 && stack.itemId < 1000000) {
      const int type = stack.itemId / 10000 % 10, rank = stack.itemId / 10 % 10;
      entry["property"] = {{"baseProperty", baseProperty(type, rank)},
                           {"strengLevel", 0},
                           {"phaseProperty", ""},
                           {"phaseLevel", 0}};
    }
    list.push_back(entry);
  }
  return list;
}

// Stars of the stages won, one to three on a battle stage, so the chapter totals are mixed; a
// treasure point (`bossid` 0 or below) is passed with no stars, as no battle is fought there.
Value stageRecords(std::string_view table, int last) {
  Value list = Value::array();
  for (int id = 1; id <= last; ++id) {
    const Value row = devserver::ServerTables::get().rowWhere(table, "instancingid", id);
    const int star = engine::json::getInt(row, "bossid") > 0 ? 3 - id % 3 / 2 - id % 5 / 4 : 0;
    list.push_back({{"instancingid", id}, {"star", star}, {"surplusCount", 5}});
  }
  return list;
}

// The normal chapters whose star box was taken before, as the login record sends them: an entry
// by chapter with the time it was taken.
Value chapterBoxesTaken() {
  Value taken = Value::object();
  for (int chapter : {1, 2}) {
    taken[std::to_string(chapter)] = {{"normal_times", "1766880000"}};
  }
  return taken;
}

// Every building of the city (1 to 10; 7 has none), at levels from 3 to 12.
Value buildings() {
  Value list = Value::array();
  for (int id : {1, 2, 3, 4, 5, 6, 8, 9, 10}) {
    list.push_back({{"buildId", id},
                    {"level", 3 + id},
                    {"gold", id == 3 ? 800 : 0},
                    {"feicui", id == 3 ? 20 : 0},
                    {"upEndTime", 0},
                    {"addSpeedEndTime", 0}});
  }
  return list;
}

// Every activity of the activity list open (ids 1 to 18).
Value activities() {
  Value list = Value::array();
  for (int id = 1; id <= 18; ++id) list.push_back({{"huodongId", id}, {"state", 1}});
  return list;
}

}  // namespace

std::vector<int> bagDbIds() {
  std::vector<int> ids;
  int next = kBagDbIdBase;
  for (const auto& stack : kBag) ids.push_back(stack.dbId ? stack.dbId : next++);
  return ids;
}

Value loginRecord(std::uint16_t socketPort) {
  return {
      {"result", 0},
      {"id", kUserId},
      {"name", "归来的侠客"},
      {"uuid", "u-returning"},
      {"serverId", 1},
      {"socketIp", "127.0.0.1"},
      {"socketPort", std::to_string(socketPort)},
      {"level", kLevel},
      {"curExp", 4200},
      {"maxExp", 9000},
      {"vip", 6},
      {"totalIngot", 3000},
      {"ingot", 28888},
      {"gold", 1234567},
      {"feicui", 66666},
      {"currTili", 100},
      {"maxTili", 120},
      {"energy", 30},
      {"curSkillPoint", 10},
      {"honor", 520},
      {"luckMoney", 90},
      {"godStone", 12},
      {"smeltPoint", 300},
      {"medal", 45},
      {"bounty", 80},
      {"campId", 1},
      {"instancingid", kNormalStage},
      {"eliteinstancingid", kEliteStage},
      {"recruitPetState", 1},
      {"recruitItemState", 1},
      {"newEmail", 2},
      {"fristPayState", 1},
      {"liucunReward", 0},
      {"changeNameCount", 1},
      {"activityStates", activities()},
      {"baseContent",
       {{"duanId", 3},
        {"rankId", 120},
        {"shengwang", 900},
        {"recruitTotal", 4},
        {"guildId", 0},
        {"guildRole", 0}}},
      // The tutorial lies behind: a saved position past every step.
      {"guide", {{"group", 22}, {"index", 3}, {"version", 1}}},
      {"builds", buildings()},
      {"pets", heroes()},
      {"items", bag()},
      // War spirits (ArtifactRecord; templateId is a GodBeastUpgrade row), one bound to a hero.
      {"gods",
       {{{"godid", 70001}, {"templateId", 4}, {"petId", kHeroes[0].id}},
        {{"godid", 70002}, {"templateId", 14}, {"petId", 0}}}},
      {"stageRecords", stageRecords("StageInfoList", kNormalStage)},
      {"eliteStageRecords", stageRecords("EliteStageInfoList", kEliteStage)},
      {"copiesReward", chapterBoxesTaken()},
  };
}

const PlayerAtLogin& playerAtLogin() {
  static const PlayerAtLogin at{
      .claimed = {{"/game/levelReward", {20, 30}},
                  {"/game/continueLoginReward", {1}},
                  {"/game/loginTaskReward", {1}},
                  {"/game/receiveTotalPayReward", {100000}},
                  {"/game/receiveContinuousPayDayReward", {101}}},
      .loginDays = 8,
      .loginStreak = 3,
      .singlePaid = {{1, 3}, {2, 1}},
      .singleClaimed = {{1, 2}},
      .totalPay = 300000,
      .payStreak = 3,
      .dayTotalPay = 1200,
      .heroDrawFreeIn = std::chrono::seconds(30),
      .treasureDrawFreeIn = std::chrono::seconds(90),
      .freeCuts = 0,
      .cutsLeft = 2,
      .heldStones = {{101, 1}},
      .wheelSpins = 8,
      .wishPoints = 3,
      .wishesLeft = 2,
      .wished = {4, 1, 4, 1},
      .packs = {{5, {.buyState = 0, .rewardState = 1, .surplusCount = 99990}},
                {2, {.buyState = 0, .rewardState = 0, .surplusCount = 99998}}},
      .rechargedDiamonds = 3000,
      .goldSlot = {3, 1, 4, 1, 5, 2, -1},
      .diamondSlot = {-1, -1, -1, -1},
      .freeRefreshes = 2,
      .flipsMade = 1,
      .onlineMinutes = 12,
      .nianFree = 1,
      .nianKills = 3,
      .wheelEndsIn = std::chrono::seconds(90061),
  };
  return at;
}

std::span<const std::span<const fixture::Reply>> featureReplyLists() {
  return kReplyLists;
}

void answerAll(LoopbackHttpServer& server, std::uint16_t socketPort) {
  server.answer(kLoginPath, {.body = loginRecord(socketPort).dump()});
  for (const auto& list : featureReplyLists()) {
    for (const auto& reply : list) {
      if (reply.when) {
        server.answerWhen(reply.path, reply.when, {.body = reply.body});
      } else {
        server.answer(reply.path, {.body = reply.body});
      }
    }
  }
}

}  // namespace devserver::returning
