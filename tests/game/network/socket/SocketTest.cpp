/*
 * Runs both ends of a socket session from the test itself: pump polls the client's connection and
 * the loopback server in turn until a condition holds, and the connect, login and push helpers
 * wait through it. What the session does is recorded by the listeners and hooks that SetUp
 * installs. The server's address must be in the player record before the session is created.
 * Taking events or frames empties their log, so each check sees only what came since the last.
 */
#include "tests/game/network/socket/SocketTest.h"

#include "src/EventName.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/init/CustomEvent.h"
#include "src/network/socket/SocketTCP.h"
#include "src/vx/EventBus.h"
#include "tests/support/TableCheck.h"

namespace vxtest {

void SocketTest::SetUp() {
  EngineTest::SetUp();
  std::vector<std::string_view> names(CUSTOM_EVENT::kAll.begin(), CUSTOM_EVENT::kAll.end());
  names.insert(names.end(), {EVENT_NAME_REFRESH_CHATLIST, EVENT_NAME_CHANGE_CHAT_REDDOT,
                             SocketTCP::EVENT_CONNECTED, SocketTCP::EVENT_CLOSED,
                             SocketTCP::EVENT_CONNECT_FAILURE});
  for (auto name : names) {
    std::string tag(name);
    // The tag is captured as a copy because the listener outlives this loop. Null data logs the
    // bare name, other data the name, a colon and its JSON.
    vx::addEventListener({name, [this, tag](engine::EventCustom& e) {
                            events.push_back(e.data().is_null() ? tag
                                                                : tag + ":" + e.data().dump());
                          }});
  }
  auto& hooks = MsgCenter::record().hooks();
  hooks.toast = [this](const std::string& text) { toasts.push_back(text); };
  hooks.backToLoginLayer = [this](bool cheating) { logouts.push_back(cheating); };
  hooks.doPayFinish = [this] { ++payFinishes; };
  hooks.pingServer = [this](std::function<void(const Value&)> reply, std::function<void()> fail) {
    pings.push_back({std::move(reply), std::move(fail)});
  };
}

void SocketTest::TearDown() {
  MsgCenter::resetInstance();
  GameData::reset();
  EngineTest::TearDown();
}

void SocketTest::useServerAddress() {
  gameUser().setSocketIP("127.0.0.1");
  gameUser().setSocketPort(server.port());
}

void SocketTest::loadTables() {
  gameData().firstInit(staticDataDir());
}

bool SocketTest::stepUntil(const std::function<bool()>& done, int frames) {
  for (int frame = 0; frame < frames; ++frame) {
    if (pump(done, 2)) return true;
    stepFrames(1);
  }
  return pump(done, 2);
}

// The condition is tested before each round and once after the last, so one that already holds
// costs no network work.
bool SocketTest::pump(const std::function<bool()>& done, int rounds) {
  for (int round = 0; round < rounds; ++round) {
    if (done()) return true;
    if (auto* connection = MsgCenter::record().connection()) connection->tcp().pollWaiting(5);
    server.poll();
  }
  return done();
}

void SocketTest::settle() {
  pump([] { return false; }, 6);
}

// A failed ASSERT here leaves only this helper, not the calling test.
void SocketTest::connectSession() {
  useServerAddress();
  MsgCenter::getInstance();
  ASSERT_TRUE(pump([&] {
    auto* c = MsgCenter::record().connection();
    return c && c->isConnected() && server.hasClient();
  }));
}

void SocketTest::loginSession(const std::string& uuid) {
  gameUser().setUUID(uuid);
  connectSession();
  // The login frame is 4 header bytes, 2 of string count and the uuid: 12 for "uuid-1".
  push(makeFrame(5000, body().str("1700000000")),
       [&] { return server.received().size() >= 6 + uuid.size(); });
  ASSERT_EQ(server.received().size(), 6 + uuid.size());
  push(makeFrame(5001, body().c(1)), [] { return MsgCenter::record().isSocketSafe(); });
  ASSERT_TRUE(MsgCenter::record().isSocketSafe());
  server.clearReceived();
}

void SocketTest::push(const Bytes& bytes, const std::function<bool()>& done) {
  // Counted before sending, so the default wait needs a newly logged event. A wait that runs out
  // is not reported; the caller must check the outcome.
  std::size_t before = events.size();
  server.sendRaw(bytes);
  if (done) {
    pump(done);
  } else {
    pump([&] { return events.size() > before; });
  }
  settle();
}

std::vector<Bytes> SocketTest::takeReceived() {
  std::vector<Bytes> frames;
  const Bytes& all = server.received();
  std::size_t at = 0;
  while (all.size() - at >= 2) {
    std::size_t length = (std::size_t{all[at]} << 8) | all[at + 1];
    // The length counts the whole frame, so 00 0D means 13 bytes, header included. Below 4 it is
    // malformed, and 0 would loop forever; a partial frame also ends the cut and is then cleared.
    if (length < 4 || all.size() - at < length) break;
    frames.emplace_back(all.begin() + static_cast<std::ptrdiff_t>(at),
                        all.begin() + static_cast<std::ptrdiff_t>(at + length));
    at += length;
  }
  server.clearReceived();
  return frames;
}

std::vector<std::string> SocketTest::takeEvents() {
  std::vector<std::string> out;
  out.swap(events);
  return out;
}

}  // namespace vxtest
