// A new player plays the first chapter against the developer game server as a player would: the
// starter pick (each hero it offers), the free hero draw, then stages 1-1 to 1-8 in order
// with every hero owned in the line-up, as the client stores them from the server's replies
// (the levels and attributes each win pays). A lost stage is fought again after one more win of
// the stage before it (its hero experience paid once more), a few times at most.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "devserver/GameLoopReplies.h"
#include "devserver/RecruitReplies.h"
#include "devserver/StandIn.h"
#include "engine/platform/Json.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/db/DBTableHero.h"
#include "src/db/LoginUtils.h"
#include "src/layer/selHeroLayer/SelectHeroLaunch.h"
#include "src/layer/stageChapterLayer/StageLayer.h"
#include "tests/game/battle/BattleSceneFixture.h"
#include "tests/support/LoopbackHttpServer.h"

namespace vxtest {
namespace {

namespace json = engine::json;

// A lost stage is fought again at most this often, each time after one more win of the stage
// before it.
constexpr int kReplays = 3;
// Past the stages' 180 s and their closing effects.
constexpr int kMaxFrames = 60 * 200;

class NewPlayerChapterOne : public BattleSceneTest, public testing::WithParamInterface<int> {
 protected:
  Value ask(const std::string& path, std::vector<std::pair<std::string, std::string>> params = {},
            std::string body = R"({"result":0})") {
    RecordedRequest request{.method = "POST", .path = path};
    for (auto& [k, v] : params) request.params.emplace(k, v);
    server.follow(request, body);
    return json::parse(body).value_or(Value::object());
  }
  // The heroes the client stores: all of them, at most a team.
  std::vector<std::int64_t> lineUp() {
    std::vector<std::int64_t> ids;
    for (const auto& hero : DBTableHero::getData(gameUser().getUserId())) {
      if (ids.size() < static_cast<std::size_t>(lineupLaunch::kTeamLimit))
        ids.push_back(json::getInt(hero, "heroid"));
    }
    return ids;
  }
  // One fight of `stage` with the stored heroes, sent for validation; the reply's payment goes
  // into the client. True when the server judged it won.
  bool fight(int stage, std::uint32_t seed) {
    BattleParams p;
    std::vector<UnitParams> team;
    for (auto id : lineUp()) team.push_back({.id = id, ._type = ANIMAL_TYPE::PLAYER});
    p.teamListLeft = {team};
    const Value row =
        gameData().getDataFromCSV("StageInfoList", Value{{"instancingid", std::to_string(stage)}});
    const Value data = StageLayer::battleData(row);
    for (const auto& wave : json::member(data, "monsters"))
      p.teamListRight.push_back({.team = lineupLaunch::replyMonsterUnits(wave)});
    p.battleTime = json::getInteger<int>(row, "maxtime");
    p.instancingid = stage;
    p.isAuto = true;
    results.clear();
    p.battleEndCallback = [this](const BattleResult& r) { results.push_back(r); };
    BattleLayer& b = battle(p, nullptr, seed);
    if (b.start()) {
      for (int f = 0; results.empty() && f < kMaxFrames; ++f) director().step(1.0 / 60);
    }
    for (auto& one : battles) one->removeFromParent();
    battles.clear();
    if (results.empty()) return false;
    const Value reply =
        ask(gameloop::kValidationPath, {{"battleResult", results.front().toJson().dump()}});
    const auto ids = lineUp();
    const auto payment =
        lineupLaunch::stagePayment(reply, std::vector<long long>(ids.begin(), ids.end()));
    if (payment) lineupLaunch::applyStagePayment(*payment);
    return payment && json::getInt(reply, "fightResult") == 1;
  }
  std::string levels() {
    std::string text = "player " + std::to_string(static_cast<int>(gameUser().getLevel()));
    for (const auto& hero : DBTableHero::getData(gameUser().getUserId())) {
      text += ", hero " + std::to_string(json::getInt(hero, "heroid")) + " level " +
              std::to_string(json::getInt(hero, "level", 1));
    }
    return text;
  }

  returning::PlayerState server{returning::Player::New};
};

TEST_P(NewPlayerChapterOne, TheLineUpAsItGrowsWinsEveryStageOfTheFirstChapter) {
  gameUser().initWithData(ask(gameloop::kLoginPath, {}, gameloop::kLoginReply));
  const Value pick = ask(gameloop::kStarterPickPath, {{"petId", std::to_string(GetParam())}});
  LoginUtils::UpdateHerosAndEquipmentsData(Value::array({json::member(pick, "addPet")}));
  const Value draw = ask(recruit::kDrawPath, {{"recruitType", "1"}, {"sum", "1"}},
                         recruit::kHeroDrawOneReply);
  if (json::member(draw, "addPets").is_array()) gameData().saveDataToDB(draw["addPets"], 1);
  std::uint32_t seed = 7;
  int attempts = 0;
  for (int stage = 1; stage <= 8; ++stage) {
    bool won = fight(stage, seed++);
    ++attempts;
    for (int replay = 0; !won && replay < kReplays && stage > 1; ++replay) {
      fight(stage - 1, seed++);
      won = fight(stage, seed++);
      attempts += 2;
    }
    std::printf("stage 1-%d %s after %d fights: %s\n", stage, won ? "won" : "lost", attempts,
                levels().c_str());
    ASSERT_TRUE(won) << "stage 1-" << stage << " with " << levels();
  }
}

// The three heroes the starter pick offers; the claw points at 37.
INSTANTIATE_TEST_SUITE_P(Starters, NewPlayerChapterOne, testing::Values(37, 8, 17),
                         [](const testing::TestParamInfo<int>& info) {
                           return "hero" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace vxtest
