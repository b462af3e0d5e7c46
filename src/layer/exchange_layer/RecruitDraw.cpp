#include "src/layer/exchange_layer/RecruitDraw.h"

#include <cstdio>
#include <string>

#include "engine/net/HttpClient.h"
#include "engine/platform/Json.h"
#include "engine/platform/UserDefault.h"
#include "src/config/Config.h"
#include "src/data/GameUser.h"
#include "src/key/Key.h"
#include "src/layer/login_layer/LoginLayer.h"
#include "src/macro/ScreenModule.h"
#include "src/manager/LayerManager.h"
#include "src/network/http/HttpEndpoints.h"
#include "src/network/http/VXHttp.h"
#include "src/network/socket/MsgCenter.h"

namespace RecruitDraw {

namespace {

namespace json = engine::json;

// The login at the new server was refused or failed: the requests stay on the old server (the
// base was never switched), the token is dropped, and the player signs in again.
void moveFailed() {
  std::printf("recruit: the login at the other game server failed; back to the login screen\n");
  gameUser().setToken("");
  LayerManager::backToLoginLayer();
}

// The login at the new server was accepted: from now on the player is that server's.
void moved(const std::string& base, const HttpResponse& login, const json::Value& draw) {
  GAME_API = base;
  auto& defaults = engine::UserDefault::getInstance();
  defaults.setStringForKey(KEY_NAME_LAST_UUID, json::getString(login, "uuid"));
  defaults.flush();
  // The old server's socket session ends; the new one starts at the address of the new record.
  MsgCenter::record().reset();
  gameUser().setSocketIP(0);
  gameUser().setSocketPort(0);
  LoginLayer::applyLoginRecord(login);
  pushShow(kHeroRewardPath, draw);
}

void moveTo(const std::string& origin, const std::string& token, const json::Value& draw) {
  gameUser().setToken(token);
  gameUser().setNewLoginToken(token);
  std::string base = origin + "/game/";
  std::printf("recruit: signing in again at %s\n", origin.c_str());
  VXHttp::requestAsyncWithParams({
      .url = base + std::string(HttpEndpoints::kNewLogin) +
             engine::HttpClient::urlEncode(gameUser().getNewLoginToken()),
      .successCallback =
          [base, draw](const HttpResponse& login) {
            if (!isResultOk(login)) return moveFailed();
            moved(base, login, draw);
          },
      .failedCallback = [] { moveFailed(); },
      .loadingType = HTTP_LOADING_TYPE::CIRCLE,
  });
}

}  // namespace

void pushShow(const char* path, const json::Value& reply) {
  if (auto show = vx::createScreen(path, {.data = reply})) LayerManager::pushModule(show);
}

void getHeroReward(const RecruitReply& reply) {
  if (!reply.opensShow()) return;
  if (reply.namesServer()) {
    if (auto origin = vx::config().allowedGameServer(*reply.serverAddress)) {
      return moveTo(*origin, *reply.token, reply.whole);
    }
    std::printf("recruit: the draw names a game server off the allow list; staying here\n");
  }
  if (!(reply.serverAddress && reply.serverAddress->empty())) MsgCenter::getInstance();
  pushShow(kHeroRewardPath, reply.whole);
}

}  // namespace RecruitDraw
