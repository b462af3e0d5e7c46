/*
 * Builds a logged-in client with one owned hero, opens the team-copy room on the layer stack and
 * trades framed messages with it over the loopback servers. The static builders turn role, hero
 * and ready values into pushes, while sentFrames and waitFrames take what the client sent in
 * return. SetUp loads the tables and saves the hero before any module is registered, and logs the
 * session in last. TearDown drops the layers first, then the room's process-wide state, the
 * modules and the tables.
 */
#include "tests/game/layer/multiCopy/MultiCopyRoomTest.h"

#include "engine/net/HttpClient.h"
#include "engine/platform/Json.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/db/DBTableHero.h"
#include "src/framework/ModuleLoader.h"
#include "src/init/GlobalValues.h"
#include "src/init/ModuleList.h"
#include "src/macro/ScreenModule.h"
#include "src/macro/Toast.h"
#include "src/manager/LayerManager.h"
#include "src/network/http/HttpRequest.h"
#include "src/network/http/HttpSession.h"
#include "tests/support/NodeQuery.h"
#include "tests/support/TableCheck.h"

namespace vxtest {

void MultiCopyRoomTest::SetUp() {
  SocketTest::SetUp();
  gameData().firstInit(staticDataDir());
  GAME_API = http.baseUrl() + "/game/";
  gameUser().initWithData(Value{{"id", kRoomUser}, {"level", 30}});
  gameUser().setUserId(kRoomUser);
  gameUser().setNickname(kRoomNick);
  ASSERT_TRUE(DBTableHero::saveHeroes(
      kRoomUser, Value::array({Value{{"id", 1}, {"starLevel", 3}, {"power", 1234},
                                     {"level", 10}, {"advance", 3}}})));
  ModuleList::registerAll(ModuleLoader::getInstance());
  // The hook captures this fixture, so it must not outlive the test; the room's reset in TearDown
  // is what ends it. A draw of 3 to 8 is logged as {3, 8}, yet the room gets robotDelay.
  MultiCopyPrepareLayer::setDelayDraw([this](int lo, int hi) {
    draws.emplace_back(lo, hi);
    return robotDelay;
  });
  LayerManager::pushModule(nullptr, true);
  loginSession();
}

void MultiCopyRoomTest::TearDown() {
  LayerManager::reset();
  MultiCopyPrepareLayer::reset();
  IS_MULTICOPYPREPARELAYER_EXIT = false;
  ModuleLoader::reset();
  GameData::reset();
  SocketTest::TearDown();
}

MultiCopyPrepareLayer* MultiCopyRoomTest::openRoom(const Value& record) {
  auto layer = vx::createScreen(MultiCopyPrepareLayer::kModulePath, {.data = record});
  if (!layer) return nullptr;
  LayerManager::addLayout(layer);
  stepFrames(1);
  return dynamic_cast<MultiCopyPrepareLayer*>(layer.get());
}

MultiCopyPrepareLayer* MultiCopyRoomTest::openCaptainRoom() {
  return openRoom(Value{{"id", 1}, {"star", 3}, {"_type", 1}, {"fristID", 1}});
}

MultiCopyPrepareLayer* MultiCopyRoomTest::room() {
  for (auto* layer : LayerManager::topModuleLayouts()) {
    if (auto* r = dynamic_cast<MultiCopyPrepareLayer*>(layer)) return r;
  }
  return nullptr;
}

std::vector<Bytes> MultiCopyRoomTest::sentFrames() {
  settle();
  return takeReceived();
}

std::vector<Bytes> MultiCopyRoomTest::waitFrames(std::size_t count) {
  // Counts complete frames without consuming them. The first two bytes are the length, high byte
  // first, header included. With 10 bytes holding lengths 6 and 8, the count is 1, since only 4 of
  // the last 8 bytes are there. A length under 4 ends the walk, as a zero would never advance it.
  auto whole = [this] {
    std::size_t frames = 0, at = 0;
    const Bytes& all = server.received();
    while (all.size() - at >= 4) {
      std::size_t length = (std::size_t{all[at]} << 8) | all[at + 1];
      if (length < 4 || all.size() - at < length) break;
      ++frames;
      at += length;
    }
    return frames;
  };
  // The outcome of the wait is dropped, so the caller may get fewer than `count` frames and has to
  // check the size.
  pump([&] { return whole() >= count; });
  return takeReceived();
}

Bytes MultiCopyRoomTest::memberRecord(std::int64_t roleId, std::string_view name, bool captain,
                                      std::int64_t heroId, std::int64_t fight, int star,
                                      bool ready) {
  return body().i(roleId).str(name).c(captain ? 1 : 0).i(heroId).i(fight).i(star).c(ready ? 1 : 0);
}

Bytes MultiCopyRoomTest::memberListFrame(std::int64_t configId, const std::vector<Bytes>& members) {
  BodyWriter b;
  b.i(configId).c(static_cast<int>(members.size()));
  for (const auto& m : members) b.raw(m);
  return makeFrame(5046, b);
}

Bytes MultiCopyRoomTest::joinedFrame(std::int64_t roleId, std::string_view name) {
  return makeFrame(5045, body().i(roleId).str(name));
}
Bytes MultiCopyRoomTest::heroFrame(std::int64_t roleId, std::int64_t heroId, std::int64_t fight,
                                   int star) {
  return makeFrame(5047, body().i(roleId).i(heroId).i(fight).i(star));
}
Bytes MultiCopyRoomTest::leftFrame(std::int64_t roleId) {
  return makeFrame(5044, body().i(roleId));
}
Bytes MultiCopyRoomTest::captainFrame(std::int64_t pre, std::int64_t now) {
  return makeFrame(5043, body().i(pre).i(now));
}
Bytes MultiCopyRoomTest::phraseFrame(std::int64_t roleId, int phrase) {
  return makeFrame(5048, body().i(roleId).c(phrase));
}
Bytes MultiCopyRoomTest::readyFrame(std::int64_t roleId, bool ready) {
  return makeFrame(5050, body().i(roleId).c(ready ? 1 : 0));
}
Bytes MultiCopyRoomTest::errorFrame(int code, std::string_view text) {
  return makeFrame(5002, body().s(code).str(text));
}

bool MultiCopyRoomTest::stepUntil(const std::function<bool()>& done, int rounds) {
  // The condition is tested before each round, so one that already holds steps no frame, and once
  // more at the end, so the last round counts too.
  for (int i = 0; i < rounds && !done(); ++i) {
    engine::HttpClient::getInstance().waitForActivity(2);
    stepFrames(1);
  }
  return done();
}

void MultiCopyRoomTest::settleHttp() {
  stepUntil([] { return HttpSession::getInstance().inFlight() == 0; });
  stepFrames(3);
}

bool MultiCopyRoomTest::toastShows(std::string_view text) {
  // Looks inside toast nodes only; the same words on a label of the room do not count.
  for (auto* toast : findAllByName(&scene(), vx::kToastName)) {
    if (vxtest::findByText(toast, text)) return true;
  }
  return false;
}

}  // namespace vxtest
