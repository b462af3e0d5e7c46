/*
 * Tests a reply for success and picks the text a player sees, with refusals going through
 * msgOrNetworkText and failures through HttpSession's flag.
 */
#include "src/network/http/HttpRequest.h"

#include "engine/platform/Json.h"
#include "src/language/LanguageZh.h"
#include "src/network/http/HttpSession.h"

bool isResultOk(const HttpResponse& reply) {
  auto result = engine::json::toNumber(engine::json::member(reply, "result"));
  return result && *result == 0;
}

std::string refusalText(const HttpResponse& reply) {
  return msgOrNetworkText(engine::json::getString(reply, "msg"));
}

std::string failureText(std::string_view text) {
  const bool timeOutText = text == std::string_view(LANGUAGE_KEY_ERROR_NETWORK);
  // finish raises the flag just around failedCallback, so a call made later gets the web-error
  // text.
  if (timeOutText && !HttpSession::getInstance().failureUnanswered()) {
    return std::string(LANGUAGE_TIPS_WEBERROR);
  }
  return std::string(text);
}

std::string msgOrNetworkText(std::string_view msg) {
  return std::string(msg.empty() ? std::string_view(LANGUAGE_TIPS_WEBERROR) : msg);
}
