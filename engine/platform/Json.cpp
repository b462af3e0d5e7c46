#include "engine/platform/Json.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine::json {

std::optional<Value> parse(std::string_view text) {
  Value v = Value::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (v.is_discarded()) return std::nullopt;
  return v;
}

namespace {

std::string_view trim(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

std::optional<double> parseNumberText(std::string_view s) {
  s = trim(s);
  if (s.empty()) return std::nullopt;
  if (s.front() == '+') s.remove_prefix(1);
  double out = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
  if (!std::isfinite(out)) return std::nullopt;
  return out;
}

}  // namespace

std::optional<double> toNumber(const Value& v) {
  if (v.is_number()) return v.get<double>();
  if (v.is_boolean()) return v.get<bool>() ? 1.0 : 0.0;
  if (v.is_string()) return parseNumberText(v.get_ref<const std::string&>());
  return std::nullopt;
}

std::string numberText(double n) {
  if (!std::isfinite(n)) return "0";
  if (n == std::floor(n) && std::fabs(n) < 9.2e18) {
    return std::to_string(static_cast<long long>(n));
  }
  char buf[64];
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, n);
  if (ec != std::errc()) return "0";
  return std::string(buf, ptr);
}

std::string toText(const Value& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number_integer()) return v.dump();
  if (v.is_number()) return numberText(v.get<double>());
  if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
  return "";
}

bool isEmpty(const Value& v) { return v.is_null() || v.is_discarded(); }

const Value& member(const Value& obj, std::string_view key) {
  static const Value kNull;
  if (!obj.is_object()) return kNull;
  auto it = obj.find(key);
  if (it == obj.end()) return kNull;
  return *it;
}

double getNumber(const Value& obj, std::string_view key, double def) {
  return toNumber(member(obj, key)).value_or(def);
}

std::int64_t getInt(const Value& obj, std::string_view key, std::int64_t def) {
  const Value& v = member(obj, key);
  if (v.is_number_integer()) return v.get<std::int64_t>();
  auto n = toNumber(v);
  if (!n || std::fabs(*n) > 9.2e18) return def;
  return static_cast<std::int64_t>(*n);
}

std::string getString(const Value& obj, std::string_view key, std::string_view def) {
  const Value& v = member(obj, key);
  if (v.is_string() || v.is_number() || v.is_boolean()) return toText(v);
  return std::string(def);
}

bool getBool(const Value& obj, std::string_view key, bool def) {
  const Value& v = member(obj, key);
  if (v.is_boolean()) return v.get<bool>();
  if (auto n = toNumber(v)) return *n != 0;
  if (v.is_string()) {
    const auto& s = v.get_ref<const std::string&>();
    if (s == "true") return true;
    if (s == "false") return false;
  }
  return def;
}

bool has(const Value& obj, std::string_view key) { return !isEmpty(member(obj, key)); }

}  // namespace engine::json
