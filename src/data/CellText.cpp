#include "src/data/CellText.h"

#include <cmath>

#include "engine/platform/Json.h"

namespace cellText {

std::optional<double> number(std::string_view part) {
  return engine::json::toNumber(engine::json::Value(std::string(part)));
}

std::optional<long long> wholeNumber(std::string_view part) {
  auto n = number(part);
  if (!n || !std::isfinite(*n) || std::fabs(*n) > 9e15) return std::nullopt;
  return static_cast<long long>(*n);
}

}  // namespace cellText
