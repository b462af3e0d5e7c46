/*
 * Connects the game to the native side by two routes. Static-method calls go through
 * nativeBridgeCall, which shapes the arguments for the platform and delivers replies to a
 * callback; the vxtech functions go through publish with one named record. At start-up loadPlugins
 * sets the channel table, class name and default channel, and only then asks for the device data,
 * whose reply overwrites the globals. The player's details are read from gameUser at the moment of
 * each call.
 */
#include "src/plugin/Bridge.h"

#include <cstdio>

#include "engine/platform/Json.h"
#include "src/data/GameUser.h"
#include "src/data/RechargeProduct.h"
#include "src/macro/SceneChange.h"
#include "src/network/http/ClientHttp.h"
#include "src/network/http/HttpEndpoints.h"
#include "src/network/socket/MsgCenter.h"
#include "src/resource/Resource.h"

namespace json = engine::json;
using engine::NativePlatform;
using Value = json::Value;

namespace {

NativePlatform platform() {
  return engine::NativeBridge::backend().platform();
}

// Mac is left out on purpose of the test: nativeBridgeCall accepts it separately, while the other
// callers treat it like any remaining platform.
bool isApplePhone(NativePlatform p) {
  return p == NativePlatform::IPhone || p == NativePlatform::IPad;
}

// The bridge class and the channel codes of this build.
constexpr const char* kBridgeClass = "org/vxgame/client/AppBridge";
constexpr const char* kDesktopChannel = "desktop";

// A value that does not convert to a number counts as 0, so ids passed on as numbers always have a
// value.
double numberOf(const Value& v) {
  return json::toNumber(v).value_or(0);
}

// A key missing from the reply leaves the global at its earlier value, so a partial reply never
// blanks what is already known.
void setFromReply(std::string& global, const Value& reply, std::string_view key) {
  if (json::has(reply, key)) global = json::toText(json::member(reply, key));
}

// The Android reply: one JSON text with the channel and device data.
void onAndroidGameInfo(const Value& reply) {
  // The text is only extracted once the reply is known to be a string; any other type ends up in
  // the same branch as broken JSON.
  auto decoded = reply.is_string() ? json::parse(reply.get<std::string>()) : std::nullopt;
  if (!decoded || !decoded->is_object()) {
    std::printf("native: getGameInfo answered no JSON record; the channel stays\n");
    return;
  }
  setFromReply(GAME_CHANNEL, *decoded, "channel");
  setFromReply(GAME_MAC, *decoded, "macAddr");
  setFromReply(GAME_OS_VERSION, *decoded, "os_version");
  setFromReply(GAME_ANDROIDID, *decoded, "androidId");
  setFromReply(GAME_PAY_CHECK_ORDER, *decoded, "checkOrder");
}

// The iPhone and iPad reply: a record; one without a channel changes nothing.
void onAppleGameInfo(const Value& reply) {
  if (!json::has(reply, "channel")) return;
  setFromReply(GAME_CHANNEL, reply, "channel");
  setFromReply(GAME_IDFA, reply, "idfa");
  setFromReply(GAME_OS_VERSION, reply, "os_version");
  setFromReply(GAME_PAY_CHECK_ORDER, reply, "checkOrder");
}

// Hands one named call to the backend and returns its answer. Of the callers here only
// getHeroAvatorImgById reads that answer; the logout and exit calls pass a handler instead.
Value publish(const char* function, Value args = Value::object(),
              std::function<void()> handler = {}) {
  return engine::NativeBridge::backend().publish(
      {.function = function, .args = std::move(args), .handler = std::move(handler)});
}

}  // namespace

namespace plugin {

void loadPlugins() {
  // The table and the class name have to be in place before getGameInfoFromSdk, which reads both.
  CHANNEL = {{"Android",
              {{"CHANNEL_CODE_CN", 10001},
               {"CHANNEL_CODE_BD", 10002},
               {"CHANNEL_CODE_XM", 10003},
               {"CHANNEL_CODE_HW", 10004}}}};
  NATIVE_BRIDGE_CLASS = kBridgeClass;
  NativePlatform p = platform();
  bool phone = p == NativePlatform::Android || isApplePhone(p);
  // The default for iPhone and iPad comes from the "Android" table too. The numeric code is stored
  // as text, the form isEmbeddedSdk compares with.
  GAME_CHANNEL = phone ? json::toText(CHANNEL["Android"]["CHANNEL_CODE_CN"]) : kDesktopChannel;
  vx::getGameInfoFromSdk();
}

}  // namespace plugin

namespace vx {

void nativeBridgeCall(std::string_view className, std::string_view methodName, const Value& args,
                      std::string_view signature, NativeCallback callback) {
  NativePlatform p = platform();
  engine::NativeCall call{.className = std::string(className),
                          .method = std::string(methodName),
                          .callback = std::move(callback)};
  if (p == NativePlatform::Android) {
    // Android takes positional arguments, so a call without any passes an empty array instead of
    // null.
    call.args = args.is_null() ? Value::array() : args;
    call.signature = std::string(signature);
  } else if (isApplePhone(p) || p == NativePlatform::Mac) {
    call.args = args;
  } else {
    // This leaves before the call and its log line, so the callback is never invoked and a caller
    // gets no sign that nothing happened.
    return;
  }
  auto result = engine::NativeBridge::backend().callStaticMethod(call);
  if (result.ok) {
    std::printf("native: %s.%s done\n", call.className.c_str(), call.method.c_str());
  } else {
    std::printf("native: %s.%s failed: %s\n", call.className.c_str(), call.method.c_str(),
                result.error.c_str());
  }
}

void getGameInfoFromSdk() {
  NativePlatform p = platform();
  if (p == NativePlatform::Android) {
    // The default is put back before asking, so an unusable reply, or one without a channel,
    // leaves the official code and not the result of an earlier query.
    GAME_CHANNEL = json::toText(json::member(json::member(CHANNEL, "Android"), "CHANNEL_CODE_CN"));
    nativeBridgeCall(NATIVE_BRIDGE_CLASS, "getGameInfo", Value::array(), "(I)V", onAndroidGameInfo);
  } else if (isApplePhone(p)) {
    nativeBridgeCall(NATIVE_BRIDGE_CLASS, "getGameInfo", Value::object(), "", onAppleGameInfo);
  } else {
    // No callback is given, so the globals keep their values. Of the platforms that get here only
    // Mac passes the platform test in nativeBridgeCall; for the rest nothing is called.
    nativeBridgeCall(NATIVE_BRIDGE_CLASS, "getGameInfo");
  }
}

void enterCustomerServiceCenter() {
  auto& user = gameUser();
  Value record = {
      {"uid", json::toText(user.getUserId())},       {"nickName", user.getNickname()},
      {"level", json::numberText(user.getLevel())},  {"serverId", json::toText(user.getServerId())},
      {"serverName", user.getServerName()},          {"vip", json::numberText(user.getVip())},
      {"appUId", json::toText(user.getPassportID())}};
  NativePlatform p = platform();
  if (p == NativePlatform::Android) {
    // The signature names a single String parameter, so the record is serialized to JSON text and
    // wrapped in an array of one element. The Apple branch passes the record itself.
    nativeBridgeCall(NATIVE_BRIDGE_CLASS, "enterCustomerServiceCenter",
                     Value::array({record.dump()}), "(Ljava/lang/String;)V");
  } else if (isApplePhone(p)) {
    nativeBridgeCall(NATIVE_BRIDGE_CLASS, "enterCustomerServiceCenter", record);
  } else {
    nativeBridgeCall(NATIVE_BRIDGE_CLASS, "enterCustomerServiceCenter");
  }
}

bool isEmbeddedSdk() {
  if (IS_NEI_TEST || platform() == NativePlatform::Mac) return false;
  if (!CHANNEL.is_object()) return false;
  for (const auto& [name, codes] : CHANNEL.items()) {
    if (!codes.is_object()) continue;
    for (const auto& [code, value] : codes.items()) {
      // The codes are numbers and the channel is text, so they are compared as text: 10002 matches
      // "10002", while "desktop" matches no code and the result is false.
      if (json::toText(value) == GAME_CHANNEL) return true;
    }
  }
  return false;
}

void setSdkLogoutCallback() {
  // This only registers the sequence; it runs when the native side invokes the handler. The role
  // report reads the current player, so it is made before the switch to the login scene.
  vxtech::sdkLogoutCallback([] {
    MsgCenter::record().reset();
    ClientHttp::requestAsyncInGameWithParams({.modules = "exit?",
                                              .successCallback = [](const HttpResponse&) {},
                                              .failedCallback = [] {},
                                              .loadingType = HTTP_LOADING_TYPE::NONE,
                                              .sendAfterSessionEnd = true});
    vxtech::submitPlayerData(5);
    replaceToLoginScene();
  });
}

void LogoutSDK() {
  // Registered first, so that a logout which finishes at once already finds its handler.
  setSdkLogoutCallback();
  vxtech::sdkLogout();
}

}  // namespace vx

namespace vxtech {

void sdkRecharge(const std::string& orderJson, double amount, double userId, double level,
                 const std::string& nickname, const std::string& serverId,
                 const std::string& serverName, const std::string& vip) {
  publish("sdkRecharge", {{"orderJson", orderJson},
                          {"amount", amount},
                          {"userId", userId},
                          {"level", level},
                          {"nickname", nickname},
                          {"serverId", serverId},
                          {"serverName", serverName},
                          {"vip", vip}});
}

void payForProduct(const Value& product, const Value& rechargeRow) {
  auto& user = gameUser();
  // The amount is taken from the recharge row, not from the product, which travels along as order
  // text. The user id goes out as a number and the server id as text, as sdkRecharge declares
  // them.
  sdkRecharge(RechargeProduct::toText(product), RechargeProduct::paymentAmount(rechargeRow),
              numberOf(user.getUserId()), user.getLevel(), user.getNickname(),
              json::toText(user.getServerId()), user.getServerName(),
              json::numberText(user.getVip()));
}

void reportDesktopPayment(const Value& args) {
  // Of the eight sdkRecharge arguments only the order and the amount are sent on. Both callbacks
  // are empty, so a failed report passes without notice to the player.
  ClientHttp::requestAsyncInGameWithParams(
      {.modules = std::string(HttpEndpoints::kDesktopRecharge),
       .params = Value{{"orderJson", json::member(args, "orderJson")},
                       {"amount", json::member(args, "amount")}},
       .successCallback = [](const HttpResponse&) {},
       .failedCallback = [] {},
       .loadingType = HTTP_LOADING_TYPE::NONE});
}

void submitData(double userId, const std::string& nickname, double level,
                const std::string& serverName, double vip, int kind, double diamonds,
                double serverId, double campId) {
  publish("submitData", {{"userId", userId},
                         {"nickname", nickname},
                         {"level", level},
                         {"serverName", serverName},
                         {"vip", vip},
                         {"kind", kind},
                         {"diamonds", diamonds},
                         {"serverId", serverId},
                         {"campId", campId}});
}

void submitPlayerData(int kind) {
  auto& user = gameUser();
  // The parameters are mostly doubles, so a swapped pair would still compile; keep the order of
  // submitData. The ingot count fills the diamonds field.
  submitData(numberOf(user.getUserId()), user.getNickname(), user.getLevel(), user.getServerName(),
             user.getVip(), kind, user.getIngot(), numberOf(user.getServerId()),
             numberOf(user.getCampID()));
}

void sdkLogoutCallback(std::function<void()> fn) {
  publish("sdkLogoutCallback", Value::object(), std::move(fn));
}

void sdkLogout() {
  publish("sdkLogout");
}

void gameExit() {
  publish("gameExit");
}

void toExitGame(std::function<void()> fn) {
  publish("toExitGame", Value::object(), std::move(fn));
}

void VXGameBack() {
  publish("VXGameBack");
}

std::string getHeroAvatorImgById(int templateId) {
  Value path = publish("getHeroAvatorImgById", {{"templateId", templateId}});
  // Only an image below res/ is taken from the native side.
  if (path.is_string()) {
    std::string text = path.get<std::string>();
    // The path must begin with res/ and contain no "..": "res/hero/7.png" is returned, while
    // "/res/7.png" and "res/../7.png" fall through to the game's own path, as does an answer that
    // is not a string.
    if (text.rfind("res/", 0) == 0 && text.find("..") == std::string::npos) return text;
  }
  return vx::resource.getHeroAvatorImgById(templateId);
}

}  // namespace vxtech
