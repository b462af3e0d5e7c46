// The uses of the JSON value type that nearly every unit makes, for the precompiled headers only:
// clang performs the template instantiations a precompiled header asks for once, while building
// it (-fpch-instantiate-templates), instead of again in every unit that includes it. Nothing calls
// these functions and no unit includes this header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/platform/JsonValue.h"

namespace engine::json::instances {

// Key and value texts are written as literals; each length is a type of its own.
template <std::size_t N>
struct Literal {
  static constexpr char text[N + 1] = {};
};

template <std::size_t... N>
inline void useLiterals(Value& v, std::index_sequence<N...>) {
  ((void)Value(Literal<N>::text), ...);
  ((void)Value{{Literal<N>::text, 0}}, ...);
  ((void)Value{{"", Literal<N>::text}}, ...);
  ((void)v.contains(Literal<N>::text), ...);
  ((void)(v == Literal<N>::text), ...);
}

inline void useMembers(Value& v, const Value& c, std::string& s) {
  useLiterals(v, std::make_index_sequence<32>{});
  Value a;
  Value b = c;
  Value m = std::move(b);
  a = c;
  a = std::move(m);
  Value list = Value::array();
  Value obj = Value::object();
  Value fromList{1, 2};
  Value fromPairs{{"", 1}, {"", true}};
  Value n = nullptr;
  Value t = Value::value_t::object;
  Value fromValues[] = {Value(true), Value(1), Value(1u), Value(1L), Value(1LL), Value(1UL),
                        Value(1ULL), Value(std::int64_t{1}), Value(1.0), Value(1.0f), Value(s),
                        Value(std::string()), Value(s.c_str())};
  (void)fromValues;
  list.push_back(c);
  list.push_back(Value());
  list.emplace_back(1);
  (void)list.size();
  (void)list.empty();
  (void)list[0];
  (void)c[0];
  (void)v[s];
  (void)c[s];
  (void)v[""];
  (void)c[""];
  (void)v.at(0);
  (void)c.at(0);
  (void)c.find(s);
  (void)c.contains(s);
  (void)v.erase(s);
  for (const auto& e : c) (void)e;
  for (auto& e : v) (void)e;
  for (const auto& item : c.items()) (void)item.key(), (void)item.value();
  for (auto& item : v.items()) (void)item.key(), (void)item.value();
  (void)c.dump();
  (void)c.dump(2);
  (void)c.get<int>();
  (void)c.get<std::int64_t>();
  (void)c.get<double>();
  (void)c.get<bool>();
  (void)c.get<std::string>();
  (void)c.get_ref<const std::string&>();
  (void)(c == v);
  (void)(c != v);
  (void)(c == 0);
  (void)(c == s);
  (void)c.is_null(), (void)c.is_object(), (void)c.is_array(), (void)c.is_string();
  (void)c.is_number(), (void)c.is_boolean();
  v.clear();
  (void)n;
  (void)t;
  (void)fromList;
  (void)fromPairs;
  (void)obj;
}

}  // namespace engine::json::instances
