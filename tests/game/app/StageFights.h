// Stages fought by the battle harness against the developer game server's rules, as a player
// fights them: the line-up a player puts up, the stage's waves as the stage screen hands them on,
// the result sent for validation and the reply's payment applied to the client (the levels and
// attributes each win pays). The player is the server's new one or its returning one.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "devserver/GameLoopReplies.h"
#include "devserver/RecruitReplies.h"
#include "devserver/StandIn.h"
#include "engine/platform/Json.h"
#include "src/battle/BattleConst.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/db/DBTableHero.h"
#include "src/db/LoginUtils.h"
#include "src/layer/selHeroLayer/SelectHeroLaunch.h"
#include "src/layer/stageChapterLayer/StageLayer.h"
#include "tests/game/battle/BattleSceneFixture.h"
#include "tests/support/LoopbackHttpServer.h"

namespace vxtest {

class StageFights : public BattleSceneTest {
 public:
  // The row of stage `id` of the normal copy, or of the elite one with `elite`.
  static Value stageRow(int id, bool elite = false) {
    return gameData().getDataFromCSV(elite ? "EliteStageInfoList" : "StageInfoList",
                                     Value{{"instancingid", std::to_string(id)}});
  }

 protected:
  // Past the stages' 180 s and their closing effects.
  static constexpr int kMaxFrames = 60 * 200;
  // A lost stage is fought again at most this often, each time after one more win of the stage
  // before it.
  static constexpr int kReplays = 3;

  explicit StageFights(returning::Player player = returning::Player::New) : server(player) {
    server.setClock([this] { return started_ + waited_; });
  }
  // Waits, as a player does, until the server's stamina covers `cost` (the server's clock runs
  // on by whole recovery intervals; nothing sleeps).
  void waitForStamina(long long cost) {
    for (int i = 0; server.stamina() < cost && i < 1000; ++i) {
      waited_ += returning::PlayerState::kStaminaEvery;
    }
  }

  Value ask(const std::string& path, std::vector<std::pair<std::string, std::string>> params = {},
            std::string body = R"({"result":0})") {
    RecordedRequest request{.method = "POST", .path = path};
    for (auto& [k, v] : params) request.params.emplace(k, v);
    server.follow(request, body);
    return engine::json::parse(body).value_or(Value::object());
  }
  // The heroes the client stores, in its order: all of them, at most a team.
  std::vector<std::int64_t> lineUp() {
    std::vector<std::int64_t> ids;
    for (const auto& hero : DBTableHero::getData(gameUser().getUserId())) {
      if (ids.size() < static_cast<std::size_t>(lineupLaunch::kTeamLimit))
        ids.push_back(engine::json::getInt(hero, "heroid"));
    }
    return ids;
  }
  // One fight of `stage` (of the elite copy with `elite`) with `team`, the stored heroes when
  // empty, sent for validation; the reply's payment goes into the client. True when the server
  // judged it won.
  bool fight(int stage, bool elite = false, std::vector<std::int64_t> team = {}) {
    namespace json = engine::json;
    if (team.empty()) team = lineUp();
    BattleParams p;
    std::vector<UnitParams> left;
    for (auto id : team) left.push_back({.id = id, ._type = ANIMAL_TYPE::PLAYER});
    p.teamListLeft = {left};
    p.battleType = elite ? BattleType::ELITE_PVE : BattleType::PVE;
    const Value row = stageRow(stage, elite);
    const Value data = StageLayer::battleData(row);
    for (const auto& wave : json::member(data, "monsters"))
      p.teamListRight.push_back({.team = lineupLaunch::replyMonsterUnits(wave)});
    p.battleTime = json::getInteger<int>(row, "maxtime");
    p.instancingid = stage;
    waitForStamina(json::getInt(row, "hpcost"));
    p.isAuto = true;
    results.clear();
    p.battleEndCallback = [this](const BattleResult& r) { results.push_back(r); };
    BattleLayer& b = battle(p, nullptr, seed++);
    if (b.start()) {
      for (int f = 0; results.empty() && f < kMaxFrames; ++f) director().step(1.0 / 60);
    }
    for (auto& one : battles) one->removeFromParent();
    battles.clear();
    if (results.empty()) return false;
    const Value reply =
        ask(gameloop::kValidationPath, {{"battleResult", results.front().toJson().dump()}});
    const auto payment =
        lineupLaunch::stagePayment(reply, std::vector<long long>(team.begin(), team.end()));
    if (payment) lineupLaunch::applyStagePayment(*payment);
    return payment && json::getInt(reply, "fightResult") == 1;
  }
  // Logs in as the new player and picks `starter`, as the client stores the replies.
  void startAsNewPlayer(int starter) {
    gameUser().initWithData(ask(gameloop::kLoginPath, {}, gameloop::kLoginReply));
    const Value pick = ask(gameloop::kStarterPickPath, {{"petId", std::to_string(starter)}});
    LoginUtils::UpdateHerosAndEquipmentsData(Value::array({engine::json::member(pick, "addPet")}));
  }
  // The new player's free hero draw, the tutorial's.
  void takeTheFreeDraw() {
    const Value draw =
        ask(recruit::kDrawPath, {{"recruitType", "1"}, {"sum", "1"}}, recruit::kHeroDrawOneReply);
    if (engine::json::member(draw, "addPets").is_array())
      gameData().saveDataToDB(draw["addPets"], 1);
  }
  // Plays stages `ids` of one copy in order with the stored heroes: a box point (`bossid` 0 or
  // below) is settled, a battle stage fought. A lost stage is fought again after one more win of
  // the battle stage before it in the list (its hero experience paid once more), kReplays times
  // at most. Prints each stage's outcome; the first stage not won, 0 when every one was.
  int playInOrder(const std::vector<int>& ids, bool elite = false) {
    namespace json = engine::json;
    int attempts = 0;
    int before = 0;  // the battle stage before, in the list
    for (int id : ids) {
      const Value row = stageRow(id, elite);
      const std::string name = json::toText(json::member(row, "name"));
      if (json::getInt(row, "bossid") <= 0) {
        if (!settleBox(id, elite ? "elite" : "normal")) return id;
        continue;
      }
      bool won = fight(id, elite);
      ++attempts;
      for (int replay = 0; !won && replay < kReplays && before > 0; ++replay) {
        fight(before, elite);
        won = fight(id, elite);
        attempts += 2;
      }
      std::printf("stage %d %s %s after %d fights: %s\n", id, name.c_str(), won ? "won" : "lost",
                  attempts, levels().c_str());
      if (!won) return id;
      before = id;
    }
    return 0;
  }
  // Settles the box point `stage` of the copy ("normal" or "elite"): true when the server did.
  bool settleBox(int stage, const char* kind) {
    const Value reply =
        ask(gameloop::kStageBoxPath, {{"instancingid", std::to_string(stage)}, {"kind", kind}});
    return engine::json::getInt(reply, "result", -1) == 0;
  }
  std::string levels() {
    namespace json = engine::json;
    std::string text = "player " + std::to_string(static_cast<int>(gameUser().getLevel()));
    for (const auto& hero : DBTableHero::getData(gameUser().getUserId())) {
      text += ", hero " + std::to_string(json::getInt(hero, "heroid")) + " level " +
              std::to_string(json::getInt(hero, "level", 1));
    }
    return text;
  }

  returning::PlayerState server;
  std::uint32_t seed = 7;

 private:
  // The server's clock: a fixed start, and the time the player waited for stamina since.
  const returning::PlayerState::Clock::time_point started_ = returning::PlayerState::Clock::now();
  returning::PlayerState::Clock::duration waited_{};
};

}  // namespace vxtest
