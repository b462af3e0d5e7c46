// The developer game server's verdict on a stage battle as the result screen shows it: a battle
// the record calls won with every hero dead is lost on the screen too, and a won battle shows the
// stars the heroes left standing earn, the stage's gold and its experience.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devserver/StandIn.h"
#include "engine/platform/Json.h"
#include "engine/ui/Label.h"
#include "src/battle/BattleConst.h"
#include "src/battle/BattleResult.h"
#include "src/layer/gameresult_layer/GameResultLayer.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LoopbackHttpServer.h"

namespace vxtest {
namespace {

namespace json = engine::json;

class ServerVerdictScreenTest : public EngineTest {};

TEST_F(ServerVerdictScreenTest, TheResultScreenShowsTheServersVerdictOnTheRecord) {
  struct Case {
    const char* what;
    int result;  // what the record says
    std::vector<double> hpEnd;
    const char* title;
    int stars;
    std::size_t rewards;
  };
  const Case cases[] = {
      {"every hero dead", BATTLE_RESULT::WIN, {0, 0, 0}, "战斗失败", 0, 0},
      {"lost", BATTLE_RESULT::FAIL, {0, 120}, "战斗失败", 0, 0},
      {"won, one hero lost", BATTLE_RESULT::WIN, {0, 800, 900}, "战斗胜利", 2, 2},
  };
  for (const auto& c : cases) {
    returning::PlayerState player;
    BattleResult record{.result = c.result, .instancingid = 27};
    record.left.emplace_back();
    for (double hp : c.hpEnd) record.left[0].push_back({.id = 49, .heroid = 49, .hp_end = hp});
    RecordedRequest request{.method = "POST", .path = "/game/fightValidation"};
    request.params.emplace("battleResult", record.toJson().dump());
    std::string body = R"({"result":0})";
    player.follow(request, body);
    auto reply = json::parse(body);
    ASSERT_TRUE(reply) << c.what;
    auto screen = GameResultPVELayer::create({*reply, [] {}, c.result});
    scene().addChild(screen);
    EXPECT_EQ(screen->titleLabel()->getString(), c.title) << c.what;
    EXPECT_EQ(screen->stars(), c.stars) << c.what;
    EXPECT_EQ(screen->rewardCount(), c.rewards) << c.what;
    screen->removeFromParent();
  }
}

}  // namespace
}  // namespace vxtest
