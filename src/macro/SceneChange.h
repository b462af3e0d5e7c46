// The return to the login screen: ends the running game on the client (the screen stack, the
// socket session and every store of the logged-in player) and puts the login screen in a fresh
// scene. The account logout and the server's forced logout end with it.
#pragma once

#include "engine/core/Scene.h"
#include "src/layer/login_layer/LoginLayer.h"

namespace vx {

inline constexpr const char* kLoginContainerName = "loginContainer";

// In this order: the screen stack (with every reply still awaited), the socket session, the
// player's stores, then a new scene holding a container with the login screen made from
// `relogin`, which replaces the running scene. The new scene.
engine::Scene* replaceToLoginScene(const LoginParams& relogin = {});

}  // namespace vx
