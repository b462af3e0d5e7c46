// ArenaDraftFixture: the fixture of the hero draft and draft series suites: a logged-in socket
// session against the loopback socket server (the rival's client is played by the test through
// it), the loopback game server for the series' requests, the shipped tables, and a player with
// owned heroes whose power falls with the hero id (hero 1 is the strongest).
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/HttpClient.h"
#include "engine/platform/Json.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/db/DBTableHero.h"
#include "src/init/ModuleList.h"
#include "src/layer/arena_layer/ArenaSelectHeroLayer.h"
#include "src/macro/ScreenModule.h"
#include "src/manager/LayerManager.h"
#include "src/network/http/HttpRequest.h"
#include "src/network/http/HttpSession.h"
#include "tests/game/network/socket/SocketTest.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/NodeQuery.h"
#include "tests/support/TableCheck.h"
#include "tests/support/TouchDriver.h"

namespace vxtest {

class ArenaDraftFixture : public SocketTest {
 protected:
  static constexpr int kDraftUser = 1001;
  static constexpr int kDraftRival = 42;

  void SetUp() override {
    SocketTest::SetUp();
    gameData().firstInit(staticDataDir());
    GAME_API = http.baseUrl() + "/game/";
    gameUser().initWithData(Value{{"id", kDraftUser}, {"level", 30}, {"name", "玩家"}});
    gameUser().setCampID(1);
    LayerManager::pushModule(nullptr, true);
    ownHeroes(draftHeroCount());
    loginSession();
  }
  void TearDown() override {
    SocketTest::TearDown();
    GameData::reset();
  }

  // The heroes the player owns when the test starts.
  virtual int draftHeroCount() const { return 8; }
  // Owned heroes 1..n, hero 1 the strongest.
  void ownHeroes(int n) {
    Value list = Value::array();
    for (int id = 1; id <= n; ++id) {
      list.push_back(
          Value{{"id", id}, {"starLevel", 3}, {"power", 1000 - id}, {"level", 20}, {"advance", 1}});
    }
    ASSERT_TRUE(DBTableHero::saveHeroes(kDraftUser, list));
  }

  // Opens the draft as the matching screen does: the module of its path made from the rival's
  // record, shown through the screen stack.
  std::shared_ptr<ArenaSelectHeroLayer> openDraft(int first) {
    ModuleList::registerAll(ModuleLoader::getInstance());
    auto screen =
        vx::createScreen(ArenaSelectHeroLayer::kModulePath, {.data = Value{{"charId", kDraftRival},
                                                                           {"name", "阿明"},
                                                                           {"level", 31},
                                                                           {"templateId", 3},
                                                                           {"campId", 2},
                                                                           {"first", first},
                                                                           {"time", 20}}});
    auto draft = std::dynamic_pointer_cast<ArenaSelectHeroLayer>(screen);
    EXPECT_NE(draft, nullptr);
    LayerManager::addLayout(screen);
    return draft;
  }
  // Bars, coin toss and the order banner.
  void finishDraftIntro() { stepSeconds(7); }

  // A list tap on the hero's portrait (the hero's cell must be in view).
  void tapDraftHero(const ArenaSelectHeroLayer& draft, std::int64_t id) {
    auto ids = draft.candidates();
    auto it = std::find(ids.begin(), ids.end(), id);
    ASSERT_NE(it, ids.end()) << id;
    auto* cell = draft.heroList()->cellAtIndex(static_cast<long>(it - ids.begin()));
    ASSERT_NE(cell, nullptr) << id;
    auto* portrait = vxtest::findByName(cell, "draftHero");
    ASSERT_NE(portrait, nullptr);
    tap(*portrait);
    stepFrames(1);
  }

  // The rival's client sends its whole pick list so far (socket message 5031).
  void rivalSends(const std::vector<int>& heroes, std::int64_t sender = kDraftRival) {
    auto b = body();
    b.i(sender).c(static_cast<int>(heroes.size()));
    for (int id : heroes) b.i(id).s(40).c(4).c(2);
    push(makeFrame(5031, b));
    stepFrames(1);
  }

  // The hero lists of the 1005 messages the server has received since the last call.
  std::vector<std::vector<std::int64_t>> sentChoices(std::size_t atLeast = 0) {
    pump([&] { return countChoices(server.received()) >= atLeast; });
    std::vector<std::vector<std::int64_t>> out;
    for (const auto& frame : takeReceived()) {
      if (frame.size() < 5 || ((frame[2] << 8) | frame[3]) != 1005) continue;
      std::vector<std::int64_t> ids;
      for (std::size_t at = 5; at + 4 <= frame.size(); at += 4) {
        ids.push_back((std::int64_t{frame[at]} << 24) | (frame[at + 1] << 16) |
                      (frame[at + 2] << 8) | frame[at + 3]);
      }
      EXPECT_EQ(ids.size(), frame[4]);
      out.push_back(std::move(ids));
    }
    return out;
  }

  // Steps frames, letting replies of the loopback game server in, until `done` holds.
  bool stepDraftUntil(const std::function<bool()>& done, int rounds = 6000) {
    for (int i = 0; i < rounds && !done(); ++i) {
      engine::HttpClient::getInstance().waitForActivity(1);
      stepFrames(1);
    }
    return done();
  }

  LoopbackHttpServer http;

 private:
  static std::size_t countChoices(const Bytes& all) {
    std::size_t n = 0, at = 0;
    while (all.size() - at >= 4) {
      std::size_t length = (std::size_t{all[at]} << 8) | all[at + 1];
      if (length < 4 || all.size() - at < length) break;
      if (((all[at + 2] << 8) | all[at + 3]) == 1005) ++n;
      at += length;
    }
    return n;
  }
};

}  // namespace vxtest
