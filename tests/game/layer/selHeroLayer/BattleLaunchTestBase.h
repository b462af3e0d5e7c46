// The fixture the battle launch tests share: the shipped tables, the game API on a loopback
// server, a logged-in player with heroes 1 (attack range 100) and 3 (range 300) in the local
// store, the main city's module, and steps that wait for replies on the virtual clock.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/HttpClient.h"
#include "engine/platform/Json.h"
#include "src/battle/BattleLayer.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/db/DBTableHero.h"
#include "src/manager/LayerManager.h"
#include "src/network/http/HttpRequest.h"
#include "src/network/http/HttpSession.h"
#include "tests/game/data/PlayerStateTest.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TableCheck.h"

namespace vxtest {

// A validation reply's player values (`property`) and heroes' values (`petProperties`) in a
// shape no reply is applied in, each beside a verdict and a part that would pay; hero 1 fought.
struct MisshapenValidation {
  const char* what;
  std::string property;
  std::string heroes;
};
inline std::vector<MisshapenValidation> misshapenValidations() {
  const std::string paid = R"(["402,1500","400,31"])";
  const std::string heroes = R"([{"petId":1,"petProperty":["400,12","413,40"]}])";
  return {
      {"property as an object", R"({"402":77777})", heroes},
      {"property as a text", R"("402,1500")", heroes},
      {"property as a number", "402", heroes},
      {"a property entry null", R"(["402,1500",null])", heroes},
      {"a property entry without a value", R"(["402,1500","400"])", heroes},
      {"a property value that is no number", R"(["402,1500","400,abc"])", heroes},
      {"a property value true", R"(["402,1500","400,true"])", heroes},
      {"a property entry true", R"(["402,1500",true])", heroes},
      {"a property entry that is a number", R"(["402,1500",400])", heroes},
      {"a property code that is no number", R"(["402,1500","x,5"])", heroes},
      {"a property code no record has", R"(["402,1500","99999,5"])", heroes},
      {"petProperties as an object", paid, R"({"petId":1,"petProperty":["400,12"]})"},
      {"petProperties as a text", paid, R"("1")"},
      {"a hero entry that is no record", paid, R"([{"petId":1,"petProperty":["400,12"]},null])"},
      {"a hero's values as an object", paid, R"([{"petId":1,"petProperty":{"400":12}}])"},
      {"a hero's values as a text", paid, R"([{"petId":1,"petProperty":"400,12"}])"},
      {"a hero value entry null", paid, R"([{"petId":1,"petProperty":["400,12",null]}])"},
      {"a hero value true", paid, R"([{"petId":1,"petProperty":["400,true"]}])"},
      {"hero true", paid, R"([{"petId":true,"petProperty":["400,12"]}])"},
  };
}

class BattleLaunchTestBase : public PlayerStateTest {
 protected:
  void setUpLaunch(int userId, int playerLevel, int heroLevel) {
    PlayerStateTest::SetUp();
    gameData().firstInit(staticDataDir());
    GAME_API = server.baseUrl() + "/game/";
    gameUser().initWithData(engine::json::Value{{"id", userId}, {"level", playerLevel}});
    LayerManager::pushModule(nullptr, true);
    engine::json::Value list = engine::json::Value::array();
    for (auto [id, range] : {std::pair{1, 100}, std::pair{3, 300}}) {
      list.push_back(engine::json::Value{{"id", id},
                                         {"starLevel", 3},
                                         {"power", 100},
                                         {"attackrange", range},
                                         {"level", heroLevel},
                                         {"advance", 1}});
    }
    ASSERT_TRUE(DBTableHero::saveHeroes(userId, list));
  }
  void TearDown() override {
    PlayerStateTest::TearDown();
    GameData::reset();
  }

  bool stepUntil(const std::function<bool()>& done, int rounds = 4000) {
    for (int i = 0; i < rounds && !done(); ++i) {
      engine::HttpClient::getInstance().waitForActivity(2);
      stepFrames(1);
    }
    return done();
  }
  void settle() {
    stepUntil([] { return HttpSession::getInstance().inFlight() == 0; });
    stepFrames(3);
  }
  // Shows a line-up screen and lets its opening sequence end.
  template <class Screen>
  std::shared_ptr<Screen> openLaunchScreen(std::shared_ptr<Screen> s) {
    Screen::show(s);
    stepSeconds(1);
    return s;
  }
  // The parameter of the last request to a path, "<none>" when it had none.
  std::string param(const std::string& path, const std::string& key) const {
    std::string last = "<none>";
    for (const auto& r : server.requests()) {
      if (r.path != path) continue;
      auto it = r.params.find(key);
      last = it == r.params.end() ? "<none>" : it->second;
    }
    return last;
  }
  // A monster's table row as a reply sends it: at full HP (or at `hp`, which then is also its
  // full HP), with another attack range where one is given.
  static engine::json::Value launchMonster(int id, std::optional<int> range = {},
                                           std::optional<double> hp = {}) {
    engine::json::Value row = gameData().getRowByPrimaryKey("MonsterList", std::to_string(id));
    row["curHp"] = hp ? engine::json::Value(*hp) : row["hp"];
    if (hp) row["hp"] = *hp;
    if (range) row["attackrange"] = *range;
    return row;
  }
  static BattleLayer* battleIn(engine::Node* root) {
    for (const auto& c : root->getChildren()) {
      if (auto* b = dynamic_cast<BattleLayer*>(c.get())) return b;
    }
    return nullptr;
  }

  LoopbackHttpServer server;
};

}  // namespace vxtest
