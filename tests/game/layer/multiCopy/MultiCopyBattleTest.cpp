// The team-copy battle the room starts on the battle-open push, against the loopback servers: its
// parameters from the copy row and the start reply, the room's departure (never the screen
// beneath it), the validation of the result record and the result screen 1.5 s later.
#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/Json.h"
#include "src/battle/Animal.h"
#include "src/battle/BattleLayer.h"
#include "src/data/GameData.h"
#include "src/init/GlobalValues.h"
#include "src/language/LanguageZh.h"
#include "src/layer/gameresult_layer/GameResultLayer.h"
#include "src/layer/multiCopy/MultiCopyBattle.h"
#include "src/manager/LayerManager.h"
#include "tests/game/layer/multiCopy/MultiCopyRoomTest.h"
#include "tests/support/NodeQuery.h"
#include "tests/support/ScreenShot.h"

namespace vxtest {
namespace {

using Value = engine::json::Value;
namespace json = engine::json;

// Copies the table row of monster `id` and sets its current hp to full. A null range keeps the
// row's own attackrange; any other value replaces it, and since it is a Value, a text can be put
// there as well as a number.
Value teamBattleMonster(int id, Value range) {
  Value row = gameData().getRowByPrimaryKey("MonsterList", std::to_string(id));
  row["curHp"] = row["hp"];
  if (!range.is_null()) row["attackrange"] = std::move(range);
  return row;
}

// Three members' heroes: hero 4 (range 300), hero 1 (180), hero 3 (220).
Value teamBattleReply() {
  // The order here is deliberately not the order of battle: heroes come as 4, 1, 3 and monsters
  // with ranges 300, 100, 200, so a result in reply order would fail the tests. Hero 3 has its
  // petId as text, which must be read like the numeric ones.
  return Value{{"result", 0},
               {"myTeam", Value::array({Value{{"petId", 4}, {"level", 20}, {"star", 2}, {"charId", 11}},
                                        Value{{"petId", 1}, {"level", 20}, {"star", 2}, {"charId", 1001}},
                                        Value{{"petId", "3"}, {"level", 20}, {"star", 2}, {"charId", 12}}})},
               {"monsters", Value::array({teamBattleMonster(1, 300), teamBattleMonster(2, 100),
                                          teamBattleMonster(3, 200)})}};
}

class MultiCopyBattleTest : public MultiCopyRoomTest {
 protected:
  // Looks only at the layouts of the top module and gives null while no battle is there, so it can
  // be polled until one appears.
  BattleLayer* battle() {
    for (auto* layer : LayerManager::topModuleLayouts()) {
      if (auto* b = dynamic_cast<BattleLayer*>(layer)) return b;
    }
    return nullptr;
  }
  std::string lastParam(const std::string& path, const std::string& key) {
    std::string found = "<none>";
    for (const auto& r : http.requests()) {
      if (r.path != path) continue;
      auto it = r.params.find(key);
      if (it != r.params.end()) found = it->second;
    }
    return found;
  }
};

TEST_F(MultiCopyBattleTest, TheBattleIsMadeFromTheCopyRowAndTheStartReply) {
  auto row = MultiCopyRow::find(1);
  ASSERT_TRUE(row);
  auto p = multiCopyBattle::params(*row, teamBattleReply());
  ASSERT_TRUE(p);
  EXPECT_EQ(p->battleType, BattleType::MULTICOPY_FIGHT);
  EXPECT_EQ(p->bgList, std::vector<std::string>{"res/background/bg_58.jpg"});
  EXPECT_EQ(p->bgm, "res/sound/bgm_02_battle_02.mp3");
  EXPECT_EQ(p->battleTime, 120);
  EXPECT_EQ(p->instancingid, 1);
  // The heroes by their table ranges, the monsters by their own, all monsters one wave.
  ASSERT_EQ(p->teamListLeft.size(), 1u);
  // Ascending range decides the order: 180, 220, 300 gives heroes 1, 3, 4.
  std::vector<long long> heroes;
  for (const auto& u : p->teamListLeft[0]) heroes.push_back(u.id);
  EXPECT_EQ(heroes, (std::vector<long long>{1, 3, 4}));
  // Each hero's data must move with it when sorted: hero 1 was second in the reply and is now
  // first, still with owner 1001.
  EXPECT_EQ(json::getInt(*p->teamListLeft[0][0].data, "charId"), 1001);
  // The reply gives heroes no attackrange, so this 300 had to be filled in from the table.
  EXPECT_EQ(json::getInt(*p->teamListLeft[0][2].data, "attackrange"), 300);
  ASSERT_EQ(p->teamListRight.size(), 1u);
  EXPECT_FALSE(p->teamListRight[0].storyId);
  std::vector<long long> monsters;
  for (const auto& u : p->teamListRight[0].team) monsters.push_back(u.id);
  // Ranges 100, 200 and 300 belong to monsters 2, 3 and 1.
  EXPECT_EQ(monsters, (std::vector<long long>{2, 3, 1}));
  // A missing or unreadable range counts as 0: such a monster goes first.
  Value reply = teamBattleReply();
  reply["monsters"].push_back(teamBattleMonster(4, "far"));
  reply["monsters"][3].erase("attackrange");
  p = multiCopyBattle::params(*row, reply);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->teamListRight[0].team.front().id, 4);

  // No monsters, or no heroes: no battle.
  for (const char* key : {"monsters", "myTeam"}) {
    // A fresh reply for each key, so that exactly one part is missing at a time.
    Value cut = teamBattleReply();
    cut.erase(key);
    EXPECT_FALSE(multiCopyBattle::params(*row, cut)) << key;
  }
}

TEST_F(MultiCopyBattleTest, TheBattleOpenPushRunsTheTeamBattleToItsResult) {
  auto page = engine::Node::create();
  page->setName("teamListPage");
  LayerManager::addLayout(page);
  auto* r = openCaptainRoom();
  ASSERT_NE(r, nullptr);
  // A weak pointer does not keep the room alive, so its expiry later proves the room was destroyed
  // and not merely detached. The raw `r` must not be used after that.
  std::weak_ptr<engine::Node> weakRoom = r->shared_from_this();
  push(joinedFrame(12, "队员乙"));
  // Counted with the room already open, so one more module later means the battle's own, and the
  // same count at the end means only that one was removed.
  std::size_t modules = LayerManager::moduleCount();

  // Both replies are set before the push, because the push itself makes the room send the start
  // request.
  http.answer("/game/startChallenge", {.body = teamBattleReply().dump()});
  http.answer("/game/fightValidation", {.body = R"({"result":0,"fightResult":1})"});
  push(makeFrame(5051, {}));
  ASSERT_TRUE(stepUntil([&] { return battle() != nullptr; }));
  EXPECT_EQ(lastParam("/game/startChallenge", "battleType"),
            std::to_string(static_cast<int>(BattleType::MULTICOPY_FIGHT)));
  // The room is gone, the screen beneath it stays in its module.
  stepFrames(2);
  EXPECT_TRUE(weakRoom.expired());
  EXPECT_FALSE(IS_MULTICOPYPREPARELAYER_EXIT);
  EXPECT_EQ(LayerManager::moduleCount(), modules + 1);
  EXPECT_NE(page->getParent(), nullptr);
  BattleLayer* b = battle();
  ASSERT_EQ(b->leftAnimals().size(), 3u);
  EXPECT_EQ(b->leftAnimals()[0]->getId(), 1);
  EXPECT_EQ(b->getWaveCount(), 1);
  auto* root = b->getParent();
  ASSERT_NE(root, nullptr);
  // No team message reaches the closed room.
  push(joinedFrame(13, "迟到"));

  // The validation goes out only once the fight has been played to its end, so this wait gets a
  // much larger limit.
  ASSERT_TRUE(stepUntil([&] { return http.requestCount("/game/fightValidation") > 0; }, 60 * 200));
  auto record = json::parse(lastParam("/game/fightValidation", "battleResult"));
  ASSERT_TRUE(record);
  // The record keeps the battle's order, not the reply's: heroes 1, 3, 4 belong to 1001, 12, 11.
  std::vector<std::int64_t> owners;
  for (const auto& line : (*record)["left"][0]) owners.push_back(json::getInt(line, "charId"));
  EXPECT_EQ(owners, (std::vector<std::int64_t>{1001, 12, 11}));

  // The validation reply is let in first, then the two steps enclose the delay: nothing at 1.3 s,
  // the result screen by 1.6 s.
  settleHttp();
  stepSeconds(1.3);
  EXPECT_EQ(vxtest::findByName(root, GameResultLayer::kName), nullptr);
  stepSeconds(0.3);
  auto* result = dynamic_cast<GameResultLayer*>(vxtest::findByName(root, GameResultLayer::kName));
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->kind(), GameResultLayer::Kind::MultiCopy);
  EXPECT_EQ(result->getParent(), root);
  EXPECT_NE(scene().getChildByName(LayerManager::kShieldName), nullptr);
  EXPECT_FALSE(b->unitLayer()->isVisible());
  ASSERT_TRUE(saveScreenShot(scene(), "multicopy_battle_result"));

  // Back leaves the battle; the room does not come back.
  stepSeconds(1.1);
  tap(*result->backButton());
  stepFrames(2);
  EXPECT_EQ(LayerManager::moduleCount(), modules);
  EXPECT_EQ(room(), nullptr);
  EXPECT_NE(page->getParent(), nullptr);
}

TEST_F(MultiCopyBattleTest, ARefusedOrUnusableStartKeepsTheRoomOpen) {
  struct TeamStartCase {
    const char* name;
    std::string body;
    std::string_view toast;
  };
  // The result stays 0 here, so the request succeeds and it is the making of the parameters that
  // fails.
  Value noMonsters = teamBattleReply();
  noMonsters.erase("monsters");
  const TeamStartCase cases[] = {
      {"refused", R"({"result":3,"msg":"有人没准备"})", "有人没准备"},
      {"no monsters", noMonsters.dump(), LANGUAGE_TIPS_WORDS233},
  };
  auto* r = openCaptainRoom();
  ASSERT_NE(r, nullptr);
  // Counts on across the cases, so each arrival has an id not yet in the room, which stays open
  // throughout.
  int member = 20;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    http.answer("/game/startChallenge", {.body = c.body});
    // Forgets the previous case's request, so that the count of 1 below can only come from this
    // push.
    http.clearRequests();
    push(makeFrame(5051, {}));
    ASSERT_TRUE(stepUntil([&] { return http.requestCount("/game/startChallenge") == 1; }));
    settleHttp();
    EXPECT_TRUE(toastShows(c.toast));
    EXPECT_EQ(battle(), nullptr);
    // The same pointer as before: the room was kept, not closed and opened again.
    EXPECT_EQ(room(), r);
    EXPECT_TRUE(IS_MULTICOPYPREPARELAYER_EXIT);
    // Still listening.
    push(joinedFrame(++member, "队员"));
    EXPECT_TRUE(r->stand(1).hasHero || r->stand(3).hasHero);
    stepSeconds(2.5);
  }
}

}  // namespace
}  // namespace vxtest
