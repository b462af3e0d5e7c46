/*
 * Turns loosely typed values into display text or numbers; langJoin and text() share
 * shortNumberText, so a number looks the same wherever it is joined.
 */
#include "src/language/LangArg.h"

#include <cmath>
#include <cstdio>

#include "engine/platform/Json.h"

LangArg::LangArg(const engine::json::Value& v) {
  if (v.is_number()) {
    _number = v.get<double>();
  } else if (v.is_string()) {
    _text = v.get<std::string>();
  }
}

std::string shortNumberText(double n) {
  if (!std::isfinite(n)) return "0";
  if (n == std::floor(n)) return engine::json::numberText(n);
  char buf[32];
  // Fourteen digits hide binary rounding: 0.1 + 0.2 prints as 0.3, and %g drops trailing zeros.
  std::snprintf(buf, sizeof buf, "%.14g", n);
  return buf;
}

std::string LangArg::text() const {
  if (_number) return shortNumberText(*_number);
  return _text.value_or("");
}

std::optional<double> LangArg::number() const {
  if (_number) return _number;
  if (_text) return engine::json::toNumber(engine::json::Value(*_text));
  return std::nullopt;
}

std::string langJoin(std::initializer_list<LangArg> pieces) {
  std::string out;
  for (const auto& p : pieces) out += p.text();
  return out;
}
