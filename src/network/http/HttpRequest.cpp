#include "src/network/http/HttpRequest.h"

#include "engine/platform/Json.h"
#include "src/language/LanguageZh.h"

bool isResultOk(const HttpResponse& reply) {
  auto result = engine::json::toNumber(engine::json::member(reply, "result"));
  return result && *result == 0;
}

std::string refusalText(const HttpResponse& reply) {
  std::string msg = engine::json::getString(reply, "msg");
  return msg.empty() ? std::string(LANGUAGE_TIPS_WEBERROR) : msg;
}
