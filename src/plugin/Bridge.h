// The native bridge and the publishing layer as the game uses them: the channel and device
// globals, the generic static-method call (nativeBridgeCall of vx), the device information,
// customer service and the embedded-publisher check, and vxtech, the publisher's payment, role
// report, account logout, exit and avatar calls. Everything goes through engine::NativeBridge;
// on a platform the call has no meaning for, nothing is called.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/platform/JsonValue.h"
#include "engine/platform/NativeBridge.h"

// The class whose static methods "getGameInfo" and "enterCustomerServiceCenter" are called.
inline std::string NATIVE_BRIDGE_CLASS;
// The distribution channel codes per platform table; "Android" holds CHANNEL_CODE_CN (the
// official channel), CHANNEL_CODE_BD, CHANNEL_CODE_XM and CHANNEL_CODE_HW.
inline engine::json::Value CHANNEL;
// The channel the application was published for (the native side reports it).
inline std::string GAME_CHANNEL;
// Device data the native side reports; never printed.
inline std::string GAME_MAC;
inline std::string GAME_ANDROIDID;
inline std::string GAME_IDFA;
inline std::string GAME_OS_VERSION;
inline std::string GAME_PAY_CHECK_ORDER;
// Internal-test builds.
inline bool IS_NEI_TEST = false;

namespace plugin {
// The payment and native plug-in step of start-up: the channel codes, the default channel,
// the bridge class, then the device and channel data from the native side.
void loadPlugins();
}  // namespace plugin

namespace vx {

using NativeCallback = std::function<void(const engine::json::Value& reply)>;

// A static method of a native class: on Android with `args` as positional arguments and
// `signature`, on iPhone, iPad and Mac with `args` as one record (signature unused); elsewhere
// nothing is called. The outcome is only logged (never the returned value, which may carry
// device data); replies come through `callback`.
void nativeBridgeCall(std::string_view className, std::string_view methodName,
                      const engine::json::Value& args = nullptr, std::string_view signature = "",
                      NativeCallback callback = {});
// Asks the native side for the channel and device data and fills the globals.
void getGameInfoFromSdk();
// The native customer-service page with the player's identity.
void enterCustomerServiceCenter();
// False in internal-test builds and on Mac; else whether GAME_CHANNEL is one of the codes.
bool isEmbeddedSdk();
// Hands the account-logout sequence to the native side: the socket session ends, "exit?" is
// sent, the role is reported with kind 5 and the login screen comes back.
void setSdkLogoutCallback();
// setSdkLogoutCallback, then the native account logout.
void LogoutSDK();

}  // namespace vx

namespace vxtech {

// Starts the platform payment of a product; the server confirms it later on the socket.
void sdkRecharge(const std::string& orderJson, double amount, double userId, double level,
                 const std::string& nickname, const std::string& serverId,
                 const std::string& serverName, const std::string& vip);
// The payment of a `recharge` row's product as the player: the amount is always the row's
// price, whatever the player holds.
void payForProduct(const engine::json::Value& product, const engine::json::Value& rechargeRow);
// The desktop's payment handler (DesktopNativeBackend): with no payment provider, the purchase
// (the "sdkRecharge" arguments) is reported to the game server as "desktopRecharge?", which a
// developer server books and announces on the socket like a finished payment; the reply
// carries nothing the client uses.
void reportDesktopPayment(const engine::json::Value& args);
// The role report: 1 then 3 when the main city is built, 2 when the starter hero was granted,
// 5 before the game exits and on account logout.
void submitData(double userId, const std::string& nickname, double level,
                const std::string& serverName, double vip, int kind, double diamonds,
                double serverId, double campId);
// The report of the current player.
void submitPlayerData(int kind);
void sdkLogoutCallback(std::function<void()> fn);
void sdkLogout();
void gameExit();
void toExitGame(std::function<void()> fn);
void VXGameBack();
// The image path of an avatar; the game's own path where the native side names none.
std::string getHeroAvatorImgById(int templateId);

}  // namespace vxtech
