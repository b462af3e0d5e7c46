// The battle launch of the copy line-up against the loopback game server: the start parameters
// of each copy kind, the battle built from the reply and the copy's row (waves, backgrounds,
// music, time limit, carried HP), the kill award, the validation and the result screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/net/HttpClient.h"
#include "engine/platform/Json.h"
#include "src/battle/BattleEvent.h"
#include "src/battle/BattleLayer.h"
#include "src/battle/hud/BattleUIGoldCopyLayer.h"
#include "src/battle/hud/BattleUIWorldBoss.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/db/DBTableHero.h"
#include "src/language/LanguageZh.h"
#include "src/layer/gameresult_layer/GameResultLayer.h"
#include "src/layer/selHeroLayer/SelectHeroCopyLaunch.h"
#include "src/layer/selHeroLayer/SelectHeroCopyLayer.h"
#include "src/manager/LayerManager.h"
#include "src/network/http/HttpSession.h"
#include "src/vx/EventBus.h"
#include "src/vx/PlainEventName.h"
#include "tests/game/layer/selHeroLayer/BattleLaunchTestBase.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/NodeQuery.h"
#include "tests/support/TableCheck.h"

namespace vxtest {
namespace {

using Value = engine::json::Value;
using CopyScreen = SelectHeroCopyLayer;
namespace json = engine::json;

constexpr int kCopyLaunchUser = 1001;

// Replaces cells of a table's rows that match `key` = `id`.
void patchRow(const char* table, const char* key, int id, const Value& cells) {
  // Works on the whole table: the rows are read, changed and set again, and the key index is
  // rebuilt last so that lookups by primary key find the new cells.
  Value rows = gameData().getDataFromCSV(table);
  for (auto& r : rows) {
    // Each matching row is changed, and `key` need not be the primary key: goldstage is patched by
    // level in one test and by instancingid in others. Cells the patch does not name stay as
    // shipped, and an id without a row changes nothing, silently.
    if (r[key] == id) {
      for (const auto& [k, v] : cells.items()) r[k] = v;
    }
  }
  gameData().setTable(table, rows);
  gameData().analyseDataByPrimaryKey();
}

// Logs the kill awards the gold copy's HUD is sent.
void listenForKillAwards(std::vector<long long>& awards) {
  // The listener keeps a reference to the caller's vector, which therefore has to live as long as
  // events can arrive. Events of the same name with another payload, or without a kill award, are
  // passed over.
  vx::addEventListener({BattleUIGoldCopyLayer::kGoldEvent, [&awards](engine::EventCustom& e) {
                          auto* d = BattleEvent::payloadOf<GoldCopyGoldNum>(e);
                          if (d && d->killmoney) awards.push_back(*d->killmoney);
                        }});
}

// Tests work at two depths. Some call copyLaunch::plan with a reply made by hand and read the
// battle parameters; the others call BattleClickCallback and follow the request, the battle and
// the validation through the loopback server.
class CopyLaunchTest : public BattleLaunchTestBase {
 protected:
  // Player and heroes both start at level 60, the value the last test expects to find unchanged
  // after a refused reply.
  void SetUp() override { setUpLaunch(kCopyLaunchUser, 60, 60); }

  static void stage(CopyScreen& s, std::vector<std::pair<long long, double>> figures) {
    // Puts figures straight into the line-up, past the taps and whatever they check, so even a
    // hero the player does not own (5 below) can stand there. Each has 3 stars, no node and the
    // given attack range.
    for (auto [id, range] : figures) s._Spine_List.push_back({id, 3, nullptr, range});
  }
  template <typename T>
  T* childOf(engine::Node* root) {
    // Looks at direct children only and returns the first of the type, so a HUD nested deeper
    // counts as absent.
    for (const auto& c : root->getChildren()) {
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
};

TEST_F(CopyLaunchTest, StartParametersPerCopyKind) {
  // The ids go out as one text, "[101,205]", and only for the jade copy and the world boss. The
  // other kinds send just the copy's id, under ectypeId or configId depending on the kind.
  const std::vector<long long> ids{101, 205};
  struct ParamCase {
    BattleType type;
    Value copyId;
    Value expected;
  };
  const ParamCase cases[] = {
      {BattleType::GOLD_COPY_PVE, 4, Value{{"ectypeId", 4}}},
      {BattleType::JADITE_COPY_PVE, 4, Value{{"ectypeId", 4}, {"myTeam", "[101,205]"}}},
      {BattleType::EQUIP_PVE, 4, Value{{"ectypeId", 4}}},
      {BattleType::GODBEASE_PVE, 4, Value{{"ectypeId", 4}}},
      {BattleType::OFFERREWARD_PVE, 4, Value{{"configId", 4}}},
      {BattleType::WORLDBOSS_PVE, nullptr, Value{{"myTeam", "[101,205]"}}},
      {BattleType::GUILD_BOSS_PVE, 4, Value{{"configId", 4}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    EXPECT_EQ(copyLaunch::startParams(c.type, c.copyId, ids), c.expected);
  }
  // An ordinary stage is no copy kind, so there are no parameters at all, as opposed to an empty
  // set.
  EXPECT_FALSE(copyLaunch::startParams(BattleType::PVE, 4, ids));
  // The record has five slots: the given order is kept, 3 before 1, and free slots are filled with
  // 0.
  EXPECT_EQ(copyLaunch::stageTeamRecord({3, 1}),
            (Value{{"heroid1", 3}, {"heroid2", 1}, {"heroid3", 0}, {"heroid4", 0}, {"heroid5", 0},
                   {"teamid", 1}}));
}

// The gold copy takes its row, level and id from the reply's level, not from the copy id.
TEST_F(CopyLaunchTest, GoldCopyFollowsTheLevelOfTheReply) {
  // Time and gold are blanked so that the fallbacks show: 60 seconds and a rate of 0.1. The other
  // cells get values that can be recognised in the plan.
  patchRow("goldstage", "instancingid", 3,
           Value{{"maxtime", ""}, {"gold", ""}, {"killaward", 700}, {"sound", "bgm_gold"},
                 {"background", 44}});
  // The screen is opened for copy 1 while the reply says level 3, so any value taken from the
  // wrong row shows up below.
  auto s = CopyScreen::create(BattleType::GOLD_COPY_PVE, 1);
  stage(*s, {{1, 100}});
  auto p =
      copyLaunch::plan(*s, Value{{"ectypeLevel", 3}, {"monsterProperty", launchMonster(1)}}, 1);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->params.instancingid, 3);
  EXPECT_EQ(p->ectypeLevel, 3);
  EXPECT_EQ(p->params.battleTime, 60);  // no maxtime
  EXPECT_EQ(p->goldRate, 0.1);           // no gold
  EXPECT_EQ(p->killaward, 700);
  EXPECT_EQ(p->params.bgm, "res/sound/bgm_gold.mp3");
  EXPECT_EQ(p->params.bgList, std::vector<std::string>{"res/background/bg_44.jpg"});
  // The reply carries a single monster record, which becomes one wave.
  ASSERT_EQ(p->params.teamListRight.size(), 1u);
  EXPECT_EQ(p->params.teamListLeft[0][0].star, 3);
  // No monster, or a level without a row: no battle.
  EXPECT_FALSE(copyLaunch::plan(*s, Value{{"ectypeLevel", 3}}, 1));
  // The monster is valid here, so the missing row of level 999 is the sole reason for the refusal.
  EXPECT_FALSE(
      copyLaunch::plan(*s, Value{{"ectypeLevel", 999}, {"monsterProperty", launchMonster(1)}}, 1));
}

TEST_F(CopyLaunchTest, PlayerTeamComesFromTheReplyOnlyWhereTheCopyTakesIt) {
  // The reply names heroes by id alone, so their order has to come from the range in the hero
  // table. The expectation reads the same table instead of fixing an order that a table change
  // would break.
  auto heroRange = [](int id) {
    return json::getNumber(gameData().getRowByPrimaryKey("HeroFoundationList", std::to_string(id)),
                           "attackrange");
  };
  // One id is a number and the other a text; both forms have to be understood.
  const Value reply{{"heros", Value::array({Value{{"petId", 3}}, Value{{"petId", "1"}}})},
                    {"monsters", Value::array({launchMonster(1)})}};
  struct TeamCase {
    BattleType type;
    bool fromReply;
  };
  for (const auto& c : {TeamCase{BattleType::JADITE_COPY_PVE, true},
                        TeamCase{BattleType::EQUIP_PVE, true},
                        TeamCase{BattleType::GUILD_BOSS_PVE, false}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    auto s = CopyScreen::create(c.type, 1);
    // Hero 5 is staged but absent from the reply, so the ids in the team tell which of the two
    // sources was used.
    stage(*s, {{5, 10}});
    auto p = copyLaunch::plan(*s, reply, 1);
    ASSERT_TRUE(p);
    const auto& team = p->params.teamListLeft[0];
    if (!c.fromReply) {
      ASSERT_EQ(team.size(), 1u);
      EXPECT_EQ(team[0].id, 5);
      continue;
    }
    ASSERT_EQ(team.size(), 2u);
    EXPECT_EQ(team[0].id, heroRange(1) <= heroRange(3) ? 1 : 3);
    EXPECT_TRUE(team[0].data.has_value());
  }

  // A reply naming more heroes than the copy's limit fields the limit only (its `herolimit`).
  Value many = reply;
  many["heros"] = Value::array();
  // Heroes 3 and 1 alternate over 10000 entries. A limit of 5 must still give a team of 5, which
  // shows that repeated ids are counted one by one and not merged.
  for (int i = 0; i < 10000; ++i) many["heros"].push_back(Value{{"petId", i % 2 ? 1 : 3}});
  for (int limit : {5, 2}) {
    SCOPED_TRACE(limit);
    auto s = CopyScreen::create(BattleType::EQUIP_PVE, 1);
    stage(*s, {{5, 10}});
    // Set after creation, this replaces the limit the screen got when it was made, so one copy row
    // serves both passes.
    s->_hero_num_limit = limit;
    auto p = copyLaunch::plan(*s, many, 1);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->params.teamListLeft[0].size(), static_cast<std::size_t>(limit));
  }
}

TEST_F(CopyLaunchTest, SaintBeastCarriesHpIntoTheBattle) {
  // The carried state comes in with the screen's parameters: hero 1 at 420 HP and 30 SP, and two
  // entries for monster 2, at 70 and then 55.
  auto s = CopyScreen::createWithParams(Value{
      {"battle_type", static_cast<int>(BattleType::GODBEASE_PVE)},
      {"instancingid", 1},
      {"godBeast_data",
       Value{{"hps", Value{{"players", Value::array({Value{{"petId", 1}, {"hp", 420}, {"sp", 30}}})},
                           {"enemys", Value::array({Value{{"petId", 2}, {"hp", 70}},
                                                    Value{{"petId", 2}, {"hp", 55}}})}}}}}});
  // The carried record has no full HP, so it is given here; 420 of 1000 then keeps current and
  // full HP apart in the checks.
  s->_godBeast_selfInfo[1].maxHp = 1000;
  stage(*s, {{1, 100}, {3, 300}});
  // Three monsters with ranges 10, 20 and 5. The first is at 0 HP and drops out; the other two are
  // sorted by range, so monster 3 (5) stands ahead of monster 2 (20) although the reply lists it
  // last.
  const Value reply{{"monsterList", Value::array({launchMonster(1, 10, 0), launchMonster(2, 20),
                                                  launchMonster(3, 5)})}};
  auto p = copyLaunch::plan(*s, reply, 1);
  ASSERT_TRUE(p);
  const auto& team = p->params.teamListLeft[0];
  ASSERT_EQ(team.size(), 2u);
  EXPECT_EQ(team[0].startHp, 420);
  EXPECT_EQ(team[0].startMaxHp, 1000);
  EXPECT_EQ(team[0].startSp, 30);
  // Hero 3 was never carried: it came in at full HP when the screen opened.
  EXPECT_EQ(team[1].startHp, s->_godBeast_selfInfo.at(3).maxHp);
  EXPECT_EQ(team[1].startSp, 0);
  // The monster at 0 HP is left out; the last carried item of monster 2 wins.
  const auto& wave = p->params.teamListRight.at(0).team;
  ASSERT_EQ(wave.size(), 2u);
  EXPECT_EQ(wave[0].id, 3);
  EXPECT_EQ(wave[1].id, 2);
  // Monster 2 arrives at full HP in the reply; the carried 55 replaces that.
  EXPECT_EQ(json::getNumber(*wave[1].monster, "curHp"), 55);
  EXPECT_FALSE(p->params.instancingid);

  // A hero carried at 0 that reached the stage is left out, never sent in at full HP.
  s->_godBeast_selfInfo[3].hp = 0;
  p = copyLaunch::plan(*s, reply, 1);
  ASSERT_TRUE(p);
  ASSERT_EQ(p->params.teamListLeft[0].size(), 1u);
  EXPECT_EQ(p->params.teamListLeft[0][0].id, 1);
}

TEST_F(CopyLaunchTest, WavesAndBackgroundsOfTheBountyGuildAndWorldBoss) {
  // The three numbers joined by # become one background per wave, in order. The time limit sits in
  // `maxtime` for the bounty but in `time` for the guild boss, and the guild's blank background
  // leads to bg_1.
  patchRow("WantedStage", "instancingid", 1, Value{{"background", "7#8#9"}, {"maxtime", 90}});
  patchRow("FactionBoss", "id", 2, Value{{"background", ""}, {"time", 75}, {"bgm", "bgm_guild"}});
  auto bounty = CopyScreen::create(BattleType::OFFERREWARD_PVE, 1);
  stage(*bounty, {{1, 100}});
  // Bounty monsters come as a list of waves, each a list of its own. Within the first wave the
  // range decides again: monster 2 (50) stands before monster 1 (300).
  auto p = copyLaunch::plan(
      *bounty,
      Value{{"monsters", Value::array({Value::array({launchMonster(1, 300), launchMonster(2, 50)}),
                                       Value::array(), Value::array({launchMonster(3)})})}},
      1);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->params.bgList,
            (std::vector<std::string>{"res/background/bg_7.jpg", "res/background/bg_8.jpg",
                                      "res/background/bg_9.jpg"}));
  // The empty wave keeps its place, as in the record and beside its background.
  ASSERT_EQ(p->params.teamListRight.size(), 3u);
  EXPECT_EQ(p->params.teamListRight[0].team[0].id, 2);
  EXPECT_TRUE(p->params.teamListRight[1].team.empty());
  EXPECT_EQ(p->params.teamListRight[2].team[0].id, 3);
  EXPECT_EQ(p->params.battleTime, 90);

  auto guild = CopyScreen::create(BattleType::GUILD_BOSS_PVE, 2);
  stage(*guild, {{1, 100}});
  // The guild's monsters come as one flat list, not as waves.
  p = copyLaunch::plan(*guild,
                       Value{{"monsters", Value::array({launchMonster(1), launchMonster(2)})}}, 2);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->params.bgList, std::vector<std::string>{"res/background/bg_1.jpg"});
  EXPECT_EQ(p->params.battleTime, 75);
  EXPECT_EQ(p->params.bgm, "res/sound/bgm_guild.mp3");
  EXPECT_EQ(json::getInt(p->boss, "monsterid"), 2);  // the last record

  auto world = CopyScreen::create(BattleType::WORLDBOSS_PVE);
  stage(*world, {{1, 100}});
  // The world boss has no copy id, hence the null, and no row is patched for it: background, music
  // and the 180 seconds are expected as they are. Its monster is a single record under `boss`.
  p = copyLaunch::plan(*world, Value{{"boss", launchMonster(4)}}, nullptr);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->params.bgList, std::vector<std::string>{"res/background/bg_53.jpg"});
  EXPECT_EQ(p->params.bgm, "res/sound/bgm_world_boss.mp3");
  EXPECT_EQ(p->params.battleTime, 180);
  ASSERT_EQ(p->params.teamListRight.at(0).team.size(), 1u);
  EXPECT_TRUE(p->params.teamListRight[0].team[0].isWorldBoss);
  EXPECT_FALSE(copyLaunch::plan(*world, Value::object(), nullptr));  // no boss, no battle
}

TEST_F(CopyLaunchTest, AMissingRowOrARefusedStartKeepsTheLineup) {
  // `sent` tells whether the start request may reach the server. Copy 9999 has no row and is
  // turned down before anything is sent; the other cases fail on the reply, after exactly one
  // request.
  struct KeepCase {
    const char* name;
    BattleType type;
    Value copyId;
    ScriptedReply reply;
    std::string toast;
    bool sent;
  };
  const KeepCase cases[] = {
      {"no row", BattleType::EQUIP_PVE, 9999, {}, std::string(LANGUAGE_TIPS_STAGE_NOT_FOUND), false},
      {"refused", BattleType::EQUIP_PVE, 1, {.body = R"({"result":2,"msg":"次数不足"})"}, "次数不足", true},
      {"no wave", BattleType::EQUIP_PVE, 1, {.body = R"({"result":0,"monsters":[]})"},
       std::string(LANGUAGE_TIPS_WORDS233), true},
      {"gold level without row", BattleType::GOLD_COPY_PVE, 1,
       {.body = R"({"result":0,"ectypeLevel":999})"}, std::string(LANGUAGE_TIPS_STAGE_NOT_FOUND), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto s = openLaunchScreen(CopyScreen::create(c.type, c.copyId));
    stage(*s, {{1, 100}});
    auto* root = s->getParent();
    // The server's log runs on through the loop, so it is cleared to count this case's requests
    // alone.
    server.clearRequests();
    server.answer("/game/startChallenge", c.reply);
    copyLaunch::BattleClickCallback(*s, c.copyId);
    settle();
    EXPECT_EQ(server.requestCount("/game/startChallenge"), c.sent ? 1u : 0u);
    EXPECT_NE(findOnScreenByText(c.toast), nullptr);
    EXPECT_EQ(s->getParent(), root);
    EXPECT_EQ(battleIn(root), nullptr);
    // Closes the line-up and gives its toast time to go. Two cases expect the same text, so a
    // toast left over from the first could pass for that of the last.
    s->selfDestroy();
    stepSeconds(3);
  }
}

// A won gold copy: the refresh event, the battle with its HUD in the line-up's module, the kill
// award, the validation and the result screen 2 s after its reply.
TEST_F(CopyLaunchTest, GoldCopyRunsToItsResultWithTheKillAward) {
  std::vector<std::string> heard;
  std::vector<long long> awards;
  vx::addEventListener({PlainEventName::JADITE_IS_NEED_REFRESH,
                        [&heard](engine::EventCustom&) { heard.push_back("refresh"); }});
  listenForKillAwards(awards);
  // The row is picked by level here, since level 2 is what the reply names.
  patchRow("goldstage", "level", 2, Value{{"killaward", 800}});
  auto s = openLaunchScreen(CopyScreen::create(BattleType::GOLD_COPY_PVE, 1));
  stage(*s, {{1, 100}, {3, 300}});
  auto* root = s->getParent();
  // With 1 HP the monster falls to the first damage, so the battle is won long before its time is
  // up.
  Value reply{{"result", 0}, {"ectypeLevel", 2}, {"monsterProperty", launchMonster(1, 100, 1)}};
  server.answer("/game/startChallenge", {.body = reply.dump()});
  server.answer("/game/fightValidation", {.body = R"({"result":0,"fightResult":1})"});
  copyLaunch::BattleClickCallback(*s, 1);
  ASSERT_TRUE(stepUntil([&] { return battleIn(root) != nullptr; }));
  // The request carries the copy's id, 1, while the battle's record further down carries 2, from
  // the row of the reply's level.
  EXPECT_EQ(param("/game/startChallenge", "ectypeId"), "1");
  EXPECT_EQ(heard, std::vector<std::string>{"refresh"});
  EXPECT_EQ(s->getParent(), nullptr);
  EXPECT_NE(childOf<BattleUIGoldCopyLayer>(root), nullptr);
  BattleLayer* battle = battleIn(root);
  // The battle is played out frame by frame, which needs more rounds than the default 4000, here
  // up to 7200.
  ASSERT_TRUE(stepUntil([&] { return server.requestCount("/game/fightValidation") > 0; },
                        60 * 120));
  // The award has been sent by the time the validation request goes out, and only once.
  EXPECT_EQ(awards, std::vector<long long>{800});
  auto record = json::parse(param("/game/fightValidation", "battleResult"));
  ASSERT_TRUE(record);
  EXPECT_EQ(json::getInt(*record, "instancingid"), 2);
  settle();
  // The reply is in by now, but the result screen waits 2 seconds. Checking before and after a
  // step of 2.1 seconds shows both that it waits and that it comes.
  EXPECT_EQ(vxtest::findByName(root, GameResultLayer::kName), nullptr);
  stepSeconds(2.1);
  auto* result = dynamic_cast<GameResultLayer*>(vxtest::findByName(root, GameResultLayer::kName));
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->getParent(), battle);
  EXPECT_EQ(result->kind(), GameResultLayer::Kind::PVE);
  // Leaving the result closes the module the battle runs in, so exactly one module goes from the
  // stack.
  const std::size_t modules = LayerManager::moduleCount();
  result->back();
  stepFrames(2);
  EXPECT_EQ(LayerManager::moduleCount(), modules - 1);
}

TEST_F(CopyLaunchTest, AGoldCopyThatIsNotWonSendsNoKillAward) {
  std::vector<long long> awards;
  listenForKillAwards(awards);
  // Two seconds against a monster with a billion HP: time runs out first. The row still holds an
  // award of 800, so an empty list means that it was held back, not that there was none.
  patchRow("goldstage", "instancingid", 2, Value{{"maxtime", 2}, {"killaward", 800}});
  auto s = openLaunchScreen(CopyScreen::create(BattleType::GOLD_COPY_PVE, 1));
  stage(*s, {{1, 100}});
  auto* root = s->getParent();
  Value reply{{"result", 0}, {"ectypeLevel", 2}, {"monsterProperty", launchMonster(1, 100, 1e9)}};
  server.answer("/game/startChallenge", {.body = reply.dump()});
  server.answer("/game/fightValidation", {.body = R"({"result":0,"fightResult":0})"});
  copyLaunch::BattleClickCallback(*s, 1);
  ASSERT_TRUE(stepUntil([&] { return battleIn(root) != nullptr; }));
  ASSERT_TRUE(stepUntil([&] { return server.requestCount("/game/fightValidation") > 0; },
                        60 * 30));
  auto record = json::parse(param("/game/fightValidation", "battleResult"));
  ASSERT_TRUE(record);
  EXPECT_NE(json::getInt(*record, "result"), 1);
  EXPECT_TRUE(awards.empty());
}

// The saint stone and the result kinds of the other copies.
TEST_F(CopyLaunchTest, ValidationRepliesShowTheResultScreenOfTheCopyKind) {
  std::vector<std::string> heard;
  vx::addEventListener({PlainEventName::JADITE_IS_NEED_REFRESH,
                        [&heard](engine::EventCustom&) { heard.push_back("refresh"); }});
  struct ResultCase {
    BattleType type;
    Value reply;
    const char* validation;
    GameResultLayer::Kind kind;
  };
  // Each kind has its monsters in another place: a flat `monsterList`, `monsters` as a list of
  // waves, or a single `boss`. The saint stones of the first come as a text, and the other two
  // replies name none.
  const ResultCase cases[] = {
      {BattleType::GODBEASE_PVE,
       Value{{"result", 0}, {"monsterList", Value::array({launchMonster(1, 100, 1)})}},
       R"({"result":0,"fightResult":1,"bagGodStone":"321"})", GameResultLayer::Kind::PVE},
      {BattleType::OFFERREWARD_PVE,
       Value{{"result", 0}, {"monsters", Value::array({Value::array({launchMonster(1, 100, 1)})})}},
       R"({"result":0,"fightResult":1})", GameResultLayer::Kind::WorldBoss},
      {BattleType::WORLDBOSS_PVE, Value{{"result", 0}, {"boss", launchMonster(2, 100, 1)}},
       R"({"result":0,"fightResult":1})", GameResultLayer::Kind::WorldBoss},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // Set again for each case, as the first one leaves 321 behind.
    gameUser().setSaintStone(5);
    // The world boss is opened and started without a copy id, so both calls get null.
    const Value copyId = c.type == BattleType::WORLDBOSS_PVE ? Value() : Value(1);
    auto s = openLaunchScreen(CopyScreen::create(c.type, copyId));
    s->_Spine_List.push_back({1, 3, nullptr, 100});
    auto* root = s->getParent();
    server.clearRequests();
    server.answer("/game/startChallenge", {.body = c.reply.dump()});
    server.answer("/game/fightValidation", {.body = c.validation});
    copyLaunch::BattleClickCallback(*s, copyId);
    ASSERT_TRUE(stepUntil([&] { return battleIn(root) != nullptr; }));
    if (c.type == BattleType::WORLDBOSS_PVE) {
      EXPECT_NE(childOf<BattleUIWorldBoss>(root), nullptr);
    }
    ASSERT_TRUE(stepUntil([&] { return server.requestCount("/game/fightValidation") > 0; },
                          60 * 200));
    settle();
    // The reply's figure is the new total, not a gain: 5 becomes 321, not 326. A reply that names
    // no stones leaves the 5 alone.
    EXPECT_EQ(gameUser().getSaintStone(), c.type == BattleType::GODBEASE_PVE ? 321 : 5);
    stepSeconds(2.1);
    auto* result = dynamic_cast<GameResultLayer*>(vxtest::findByName(root, GameResultLayer::kName));
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->kind(), c.kind);
    EXPECT_TRUE(heard.empty());  // only the gold, jade and equipment copies refresh their page
    // Removes the battle with its result screen, so that the next case does not find this one's.
    LayerManager::popModule();
    stepSeconds(1);
  }
}

// A copy's validation reply is taken whole or not at all, as a stage's is, and only for the
// heroes that fought: one with a verdict other than 0 or 1, with a list past its bound or of
// another shape, a hero that did not fight (hero 3 is owned but stays out) or without a whole
// id, or a value no hero or player can have pays no saint stones, under the toast that says
// so, and its result shows no victory. A reply without a verdict is judged by the battle's own
// outcome (won here) and pays its stones.
TEST_F(CopyLaunchTest, ACopyValidationReplyIsTakenWholeOrNotAtAll) {
  // Joins n copies with commas and no trailing one, so repeated(2, "x") gives x,x, ready to go
  // between brackets.
  auto repeated = [](int n, const std::string& entry) {
    std::string list;
    for (int i = 0; i < n; ++i) list += (i ? "," : "") + entry;
    return list;
  };
  struct Case {
    const char* what;
    std::string head;  // the verdict and the saint stones
    std::string property;
    std::string heroes;  // petProperties
    std::string toast;
    bool whole;
  };
  // The valid parts the cases draw on. A case normally spoils one of them and keeps the rest, so a
  // refusal can be traced to that one part.
  const std::string won = R"("fightResult":1,"bagGodStone":"321")";
  const std::string paid = R"(["402,1500","400,31"])";
  const std::string goodHeroes = R"([{"petId":1,"petProperty":["400,12","413,40"]}])";
  const std::string tooLong(LANGUAGE_TIPS_REPLY_TOO_LONG), network(LANGUAGE_TIPS_WEBERROR);
  // A verdict that cannot be read brings the network toast; any other fault brings the one for a
  // reply past its bounds. The lists that are too long repeat one valid entry, six times hero 1 or
  // 83 times the same player value, so their length alone is what gets them refused.
  std::vector<Case> cases = {
      {"whole", won, paid, goodHeroes, "", true},
      {"no fightResult", R"("bagGodStone":321)", paid, goodHeroes, "", true},
      {"fightResult null", R"("fightResult":null,"bagGodStone":321)", paid, goodHeroes, "", true},
      {"fightResult abc", R"("fightResult":"abc","bagGodStone":321)", paid, goodHeroes, network,
       false},
      {"fightResult 2", R"("fightResult":2,"bagGodStone":321)", paid, goodHeroes, network, false},
      {"fightResult true", R"("fightResult":true,"bagGodStone":321)", paid, goodHeroes, network,
       false},
      {"saint stones true", R"("fightResult":1,"bagGodStone":true)", paid, goodHeroes, tooLong,
       false},
      {"six heroes", won, paid, "[" + repeated(6, R"({"petId":1,"petProperty":["400,20"]})") + "]",
       tooLong, false},
      {"83 player values", won, "[" + repeated(83, R"("402,1500")") + "]", goodHeroes, tooLong,
       false},
      {"a hero that did not fight", won, paid,
       R"([{"petId":1,"petProperty":["400,12"]},{"petId":3,"petProperty":["400,77","407,1"]}])",
       tooLong, false},
      {"hero 1.5", won, paid, R"([{"petId":1.5,"petProperty":["400,12"]}])", tooLong, false},
      {"a level no hero has", won, paid, R"([{"petId":1,"petProperty":["400,5000"]}])", tooLong,
       false},
      {"a dodge no hero has", won, paid, R"([{"petId":1,"petProperty":["301,1e300"]}])", tooLong,
       false},
      {"a player level out of range", won, R"(["400,5000"])", goodHeroes, tooLong, false},
      {"saint stones no player has", R"("fightResult":1,"bagGodStone":-1)", paid, goodHeroes,
       tooLong, false},
      {"saint stones abc", R"("fightResult":1,"bagGodStone":"abc")", paid, goodHeroes, tooLong,
       false},
  };
  // The misshapen lists shared with the other launch tests join under a valid verdict and valid
  // stones, so only their shape can be the cause.
  for (const auto& m : misshapenValidations()) {
    cases.push_back({m.what, won, m.property, m.heroes, tooLong, false});
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case gets a fresh player, store and stack, or the values paid by the whole replies
    // would leak into later ones. The pairs stay balanced: the first TearDown answers the
    // framework's SetUp, and the last SetUp is answered by the framework's TearDown.
    TearDown();
    SetUp();
    // Known starting values, both different from what the replies would pay, so that any part
    // applied by mistake can be seen.
    gameUser().setSaintStone(5);
    gameUser().setGold(Value(500));
    auto s = openLaunchScreen(CopyScreen::create(BattleType::GODBEASE_PVE, 1));
    stage(*s, {{1, 100}});
    auto* root = s->getParent();
    server.answer("/game/startChallenge",
                  {.body = Value{{"result", 0},
                                 {"monsterList", Value::array({launchMonster(1, 100, 1)})}}
                               .dump()});
    server.answer("/game/fightValidation",
                  {.body = R"({"result":0,)" + c.head + R"(,"property":)" + c.property +
                           R"(,"petProperties":)" + c.heroes + "}"});
    // The server is a member and keeps its log through the inner TearDown and SetUp. Waiting for
    // more than this count keeps an earlier case's request from ending the wait too soon.
    const auto sent = server.requestCount("/game/fightValidation");
    copyLaunch::BattleClickCallback(*s, 1);
    ASSERT_TRUE(stepUntil([&] { return battleIn(root) != nullptr; }));
    ASSERT_TRUE(stepUntil([&] { return server.requestCount("/game/fightValidation") > sent; },
                          60 * 200));
    settle();
    if (c.whole) {
      // A whole reply must raise neither of the two toasts.
      EXPECT_EQ(vxtest::findByText(&scene(), tooLong), nullptr);
      EXPECT_EQ(vxtest::findByText(&scene(), network), nullptr);
    } else {
      EXPECT_NE(vxtest::findByText(&scene(), c.toast), nullptr);
      // Nothing of a refused reply may stick, not even its valid parts: gold stays at 500 and hero
      // 1 at level 60, though most of these replies also hold a well-formed list.
      EXPECT_EQ(json::toNumber(gameUser().getGold()), 500);
      EXPECT_EQ(json::getInt(DBTableHero::getDataByID(1), "level"), 60);
    }
    EXPECT_EQ(gameUser().getSaintStone(), c.whole ? 321 : 5);
    // Hero 3 is owned but never staged, so it keeps level 60 in every case, including the one
    // whose reply has values for it.
    EXPECT_EQ(json::getInt(DBTableHero::getDataByID(3), "level"), 60);
    stepSeconds(2.1);
    auto* result = dynamic_cast<GameResultLayer*>(vxtest::findByName(root, GameResultLayer::kName));
    ASSERT_NE(result, nullptr);
    // The battle is won in all cases, so a refused reply has to override that win on the result
    // screen.
    EXPECT_EQ(result->outcome() == BATTLE_RESULT::WIN, c.whole);
  }
}

}  // namespace
}  // namespace vxtest
