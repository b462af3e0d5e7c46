#include "src/network/http/HttpRequest.h"

#include "engine/platform/Json.h"
#include "src/language/LanguageZh.h"

bool isResultOk(const HttpResponse& reply) {
  auto result = engine::json::toNumber(engine::json::member(reply, "result"));
  return result && *result == 0;
}

std::string refusalText(const HttpResponse& reply) {
  return msgOrNetworkText(engine::json::getString(reply, "msg"));
}

std::string msgOrNetworkText(std::string_view msg) {
  return std::string(msg.empty() ? std::string_view(LANGUAGE_TIPS_WEBERROR) : msg);
}
