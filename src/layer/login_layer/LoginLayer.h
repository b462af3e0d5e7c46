// LoginLayer: the login screen. The player gives the game server's address and a login token;
// the button signs in with "newLogin?token=", fills the player record, the owned heroes, the bag,
// the war spirits and the stages won from the reply and lands on the main city; a new player
// (level 1, no stage cleared, no hero) goes to the starter hero pick first. A refusal or a network failure is shown
// and the screen stays.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "src/layer/login_layer/LoginArgs.h"
#include "src/network/http/HttpRequest.h"

namespace engine {
class EditBox;
class Label;
}  // namespace engine
class VXPushButton;

struct LoginParams {
  std::string server;  // empty: LoginArgs::defaultServer()
  std::string token;
  bool autoLogin = false;  // press the button as soon as the screen is shown
  bool cheat = false;      // the server ended the last session for cheating
};

class LoginLayer : public engine::Node {
 public:
  static constexpr const char* kName = "LoginLayer";

  static std::shared_ptr<LoginLayer> create(const LoginParams& params = {});
  // Replaces the running scene (or starts the first one) by a scene with the login screen.
  static LoginLayer* showOnNewScene(const LoginParams& params = {});
  // Runs the scene, replacing the running one when there is one.
  static void presentScene(std::shared_ptr<engine::Scene> scene);
  // The start of the client: the loading screen with the tip, then the login screen, filled
  // (and pressed) from the command line.
  static void startClient(const LoginArgs& args);
  // Fills the player state from an accepted login record: the player record, the city's
  // buildings, the session uuid of the requests, the socket session (opened when none is) and
  // the owned heroes in the local store. The login and the move to another server share it.
  static void applyLoginRecord(const HttpResponse& reply);
  // True for a login record the client can keep: a usable player id, and a session uuid (when
  // it has one) free of control characters and no longer than HttpEndpoints::kMaxSessionUuid.
  static bool isUsableLogin(const HttpResponse& reply);

  void setServerAddress(const std::string& address);
  void setToken(const std::string& token);
  // The button: signs in with the address and token of the fields.
  void login();
  bool isSigningIn() const { return _signingIn; }
  // The last refusal or failure toasted, or the cheating notice ("" while none).
  const std::string& getNotice() const { return _notice; }

  void onEnter() override;

  LoginLayer() = default;

 private:
  void init(const LoginParams& params);
  void onReply(const HttpResponse& reply);
  void onFailure();
  // After the login fill: a player of level 1 who has cleared no stage and owns no hero.
  static bool isNewPlayer();
  // The lead-in text and the starter hero pick on a new scene.
  static void showStarterPick();
  void showNotice(const std::string& text);
  void setSigningIn(bool on);

  std::shared_ptr<engine::EditBox> _server;
  std::shared_ptr<engine::EditBox> _token;
  std::shared_ptr<VXPushButton> _button;
  std::shared_ptr<engine::Label> _noticeLabel;
  std::string _notice;
  bool _signingIn = false;
  bool _autoLogin = false;
};
