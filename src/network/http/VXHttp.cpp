/*
 * Hands requests over to the shared HttpSession, by endpoint name or by whole address, keeping no
 * state.
 */
#include "src/network/http/VXHttp.h"

#include <utility>

#include "src/network/http/HttpSession.h"

void VXHttp::requestAsyncInGameWithParams(HttpRequest request) {
  HttpSession::getInstance().sendInGame(std::move(request));
}

void VXHttp::requestAsyncWithParams(HttpRequest request) {
  HttpSession::getInstance().sendToUrl(std::move(request));
}
