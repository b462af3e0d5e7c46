#include "src/network/http/ClientHttp.h"

#include <utility>

#include "src/network/http/HttpSession.h"

void ClientHttp::requestAsyncInGameWithParams(HttpRequest request) {
  HttpSession::getInstance().sendInGame(std::move(request));
}
