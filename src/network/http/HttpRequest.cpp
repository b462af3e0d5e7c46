#include "src/network/http/HttpRequest.h"

#include "engine/platform/Json.h"

bool isResultOk(const HttpResponse& reply) {
  auto result = engine::json::toNumber(engine::json::member(reply, "result"));
  return result && *result == 0;
}
