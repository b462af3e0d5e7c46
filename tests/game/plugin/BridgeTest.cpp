// The native bridge per platform through a recording backend, the embedded-publisher rule,
// and the account logout through the recording backend and the desktop stand-in.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Json.h"
#include "engine/platform/NativeBridge.h"
#include "src/data/GameUser.h"
#include "src/data/RechargeProduct.h"
#include "src/layer/login_layer/LoginLayer.h"
#include "src/manager/LayerManager.h"
#include "src/plugin/Bridge.h"
#include "devserver/SessionReplies.h"
#include "tests/game/network/NetworkTestBase.h"

namespace {

using engine::NativePlatform;
using engine::RecordingNativeBackend;
using engine::json::Value;

// The channel, the device values and the installed backend are process-wide, so a test sees what
// an earlier step left unless it sets them anew. Tests pick their platform through use().
class BridgeTest : public vxtest::NetworkTest {
 protected:
  void SetUp() override {
    NetworkTest::SetUp();
    // EmbeddedPublisherRule switches this global on, and it outlives the test body. Clearing it
    // first keeps one test's value out of the next.
    IS_NEI_TEST = false;
  }
  // The recorder must be installed before the plugins load, because loading already makes native
  // calls and these are what the tests read as calls[0]. The bridge owns the recorder, so the
  // returned reference is good only until another backend is set.
  RecordingNativeBackend& use(NativePlatform platform) {
    auto backend = std::make_unique<RecordingNativeBackend>(platform);
    // Taken before the move, which leaves `backend` empty.
    auto* raw = backend.get();
    engine::NativeBridge::setBackend(std::move(backend));
    plugin::loadPlugins();
    return *raw;
  }
};

TEST_F(BridgeTest, GameInfoPerPlatform) {
  // Android: the official channel first, then what the native side answers as a JSON text.
  auto& android = use(NativePlatform::Android);
  // Nothing but the plugin load has run, so this single call is the load asking for the game info.
  ASSERT_EQ(android.calls.size(), 1u);
  EXPECT_EQ(android.calls[0].className, NATIVE_BRIDGE_CLASS);
  EXPECT_EQ(android.calls[0].method, "getGameInfo");
  // JNI notation for one int argument and no return value; the answer comes later through the
  // recorded callback, which the test fires by hand.
  EXPECT_EQ(android.calls[0].signature, "(I)V");
  EXPECT_EQ(GAME_CHANNEL, "10001");
  ASSERT_TRUE(android.calls[0].callback);
  android.calls[0].callback("not json");
  EXPECT_EQ(GAME_CHANNEL, "10001") << "an unreadable reply leaves the channel";
  android.calls[0].callback(
      R"({"channel":10003,"macAddr":"m","os_version":"9","androidId":"a","checkOrder":1})");
  // The reply holds channel and checkOrder as JSON numbers, yet the globals are texts: 10003
  // becomes "10003" and 1 becomes "1".
  EXPECT_EQ(GAME_CHANNEL, "10003");
  EXPECT_EQ(GAME_MAC, "m");
  EXPECT_EQ(GAME_OS_VERSION, "9");
  EXPECT_EQ(GAME_ANDROIDID, "a");
  EXPECT_EQ(GAME_PAY_CHECK_ORDER, "1");

  // iPhone: a record; one without a channel changes nothing.
  auto& phone = use(NativePlatform::IPhone);
  ASSERT_EQ(phone.calls.size(), 1u);
  EXPECT_TRUE(phone.calls[0].args.is_object());
  // A marker value: if the reply without a channel were taken in part, os_version "17" would
  // replace it. The whole record has to be dropped, not just the channel.
  GAME_OS_VERSION = "old";
  std::string before = GAME_CHANNEL;
  phone.calls[0].callback({{"idfa", "i"}, {"os_version", "17"}});
  EXPECT_EQ(GAME_CHANNEL, before);
  EXPECT_EQ(GAME_OS_VERSION, "old");
  phone.calls[0].callback({{"channel", "ios1"}, {"idfa", "i"}, {"os_version", "17"}});
  EXPECT_EQ(GAME_CHANNEL, "ios1");
  EXPECT_EQ(GAME_IDFA, "i");

  // Mac: the call without a callback; Linux: nothing is called and the channel stays.
  auto& mac = use(NativePlatform::Mac);
  ASSERT_EQ(mac.calls.size(), 1u);
  EXPECT_FALSE(mac.calls[0].callback);
  auto& desktop = use(NativePlatform::Linux);
  EXPECT_TRUE(desktop.calls.empty());
  // The iPhone block left "ios1", so "desktop" was set by one of the two plugin loads since then.
  EXPECT_EQ(GAME_CHANNEL, "desktop");
}

TEST_F(BridgeTest, CustomerServiceCarriesThePlayer) {
  gameUser().setUserId(1001);
  gameUser().setNickname("甲");
  gameUser().setLevel(12);
  auto& android = use(NativePlatform::Android);
  vx::enterCustomerServiceCenter();
  // Index 0 is the game info call of the plugin load, which puts the customer service call at
  // index 1.
  ASSERT_EQ(android.calls.size(), 2u);
  const auto& call = android.calls[1];
  EXPECT_EQ(call.signature, "(Ljava/lang/String;)V");
  // Android takes one Java string, so the player record travels as JSON text in an array of one.
  // The iPad below gets the record itself as its arguments.
  ASSERT_TRUE(call.args.is_array() && call.args.size() == 1u && call.args[0].is_string());
  auto record = engine::json::parse(call.args[0].get<std::string>());
  ASSERT_TRUE(record);
  EXPECT_EQ((*record)["uid"], "1001");
  EXPECT_EQ((*record)["nickName"], "甲");
  EXPECT_EQ((*record)["level"], "12");
  // Three of the seven fields are checked by value; the size catches one that is added or dropped.
  EXPECT_EQ(record->size(), 7u);

  auto& phone = use(NativePlatform::IPad);
  vx::enterCustomerServiceCenter();
  ASSERT_EQ(phone.calls.size(), 2u);
  EXPECT_EQ(phone.calls[1].args["uid"], "1001");

  auto& desktop = use(NativePlatform::Linux);
  vx::enterCustomerServiceCenter();
  EXPECT_TRUE(desktop.calls.empty());
}

// Channel "10002" counts as embedded on Android but not on Mac, and the nei flag turns it off on
// Android too.
TEST_F(BridgeTest, EmbeddedPublisherRule) {
  struct Case {
    NativePlatform platform;
    std::string channel;
    bool neiTest;
    bool embedded;
  } cases[] = {
      {NativePlatform::Android, "10002", false, true},
      {NativePlatform::Android, "99", false, false},
      {NativePlatform::Android, "10002", true, false},
      {NativePlatform::Mac, "10002", false, false},
      {NativePlatform::Linux, "10004", false, true},
      {NativePlatform::Linux, "desktop", false, false},
  };
  for (const auto& c : cases) {
    use(c.platform);
    // Set after use(), since loading the plugins writes the channel itself and would overwrite the
    // case's value.
    GAME_CHANNEL = c.channel;
    IS_NEI_TEST = c.neiTest;
    EXPECT_EQ(vx::isEmbeddedSdk(), c.embedded) << c.channel << " nei " << c.neiTest;
  }
  IS_NEI_TEST = false;
}

TEST_F(BridgeTest, LogoutEndsTheSocketSendsExitReportsAndReturnsToLogin) {
  server.answer(vxtest::sessionreplies::kExitPath, {.body = vxtest::sessionreplies::kExitReply});
  auto& native = use(NativePlatform::Android);
  gameUser().setUserId(1001);
  gameUser().setLevel(20);
  // Puts the player in the game, so that the flag's fall to false shows the session was ended.
  gameUser().field("_isInGame") = true;
  LayerManager::pushModule(nullptr, true);
  native.published.clear();  // the main city's own role reports at its build
  native.log.clear();

  // What the world looks like when the role is reported.
  bool socketEnded = false, exitSent = false, loginShown = true;
  Value report;
  // Runs in the middle of the logout, at the moment the role is reported, because a look
  // afterwards would show only the final state. The three flags start at the opposite of what is
  // expected, so a report that never comes fails the test.
  native.publishAnswer = [&](const engine::PublishCall& call) {
    if (call.function == "submitData") {
      report = call.args;
      socketEnded = gameUser().peek("_isInGame") == Value(false);
      // One request in flight means the exit call has left but has no answer yet.
      exitSent = HttpSession::getInstance().inFlight() == 1;
      loginShown = findByName(LoginLayer::kName) != nullptr;
    }
    return Value(nullptr);
  };
  vx::LogoutSDK();
  // The recordings were cleared above, so indexes 0 and 1 belong to the logout. The callback is
  // registered before the logout is asked for.
  ASSERT_GE(native.published.size(), 2u);
  EXPECT_EQ(native.published[0].function, "sdkLogoutCallback");
  EXPECT_EQ(native.published[1].function, "sdkLogout");
  EXPECT_TRUE(report.is_null()) << "nothing before the native side logs out";

  native.published[0].handler();  // the native side: the account is logged out
  EXPECT_TRUE(socketEnded);
  EXPECT_TRUE(exitSent);
  EXPECT_FALSE(loginShown);
  EXPECT_EQ(report["kind"], 5);
  EXPECT_EQ(report["userId"], 1001);
  EXPECT_EQ(report["level"], 20);
  EXPECT_EQ(LayerManager::getBaseLayer(), nullptr);
  EXPECT_NE(findByName(LoginLayer::kName), nullptr);
  EXPECT_TRUE(stepUntil([&] { return server.requestCount("/game/exit") == 1; }))
      << "exit? still reaches the server";
}

TEST_F(BridgeTest, DesktopStandInLogsOutAtOnce) {
  server.answer(vxtest::sessionreplies::kExitPath, {.body = vxtest::sessionreplies::kExitReply});
  plugin::loadPlugins();  // the desktop stand-in
  LayerManager::pushModule(nullptr, true);
  vx::LogoutSDK();
  // No handler is fired by hand here: the login layer is already up when LogoutSDK returns.
  EXPECT_NE(findByName(LoginLayer::kName), nullptr);
  EXPECT_EQ(LayerManager::getBaseLayer(), nullptr);
  EXPECT_TRUE(stepUntil([&] { return server.requestCount("/game/exit") == 1; }));
  // The exit request hands back to the game's own confirmation; gameExit asks the application.
  bool confirm = false, exited = false;
  // Leaving the application ends in this callback, so the test can see the request without the
  // process ending.
  engine::NativeBridge::setBackend(
      std::make_unique<engine::DesktopNativeBackend>([&] { exited = true; }));
  vxtech::toExitGame([&] { confirm = true; });
  EXPECT_TRUE(confirm);
  vxtech::gameExit();
  EXPECT_TRUE(exited);
}

TEST_F(BridgeTest, PaymentAmountIsThePriceNeverTheBalance) {
  auto& native = use(NativePlatform::Android);
  gameUser().setUserId(1001);
  // Price 30 and balance 5000 lie far apart, so a mix-up of the two shows in the amount.
  gameUser().setIngot(5000);
  gameUser().setVip(3);
  Value row = {{"id", 7}, {"rmb", 30}, {"miaoshu", "礼包"}};
  vxtech::payForProduct(RechargeProduct::shortForm(row), row);
  ASSERT_EQ(native.published.size(), 1u);
  const auto& args = native.published[0].args;
  EXPECT_EQ(native.published[0].function, "sdkRecharge");
  EXPECT_EQ(args["amount"], 30);
  EXPECT_EQ(args["userId"], 1001);
  EXPECT_EQ(args["vip"], "3");
  // The order is JSON text nested inside the arguments, and its needRMB must repeat the amount of
  // 30.
  auto order = engine::json::parse(args["orderJson"].get<std::string>());
  ASSERT_TRUE(order);
  EXPECT_EQ((*order)["needRMB"], 30);
}

TEST_F(BridgeTest, AvatarPathFromTheNativeSideStaysBelowRes) {
  auto& native = use(NativePlatform::Android);
  native.publishAnswer = [](const engine::PublishCall&) { return Value("../../etc/passwd"); };
  std::string own = vxtech::getHeroAvatorImgById(3);
  // rfind from position 0 can match only at the start, so this is a prefix test: the answer
  // outside res/ was replaced by a path of the client's own.
  EXPECT_EQ(own.rfind("res/", 0), 0u);
  native.publishAnswer = [](const engine::PublishCall&) { return Value("res/head/head_9.png"); };
  EXPECT_EQ(vxtech::getHeroAvatorImgById(3), "res/head/head_9.png");
}

}  // namespace
