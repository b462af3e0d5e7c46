// JSON for outside data (server replies, table rows, pushed records): ordered values that keep
// their key order, and small readers that apply the caller's default and accept numeric texts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/JsonValue.h"

namespace engine::json {

// Parses a text; a malformed text gives nothing (never throws).
std::optional<Value> parse(std::string_view text);

// The number a value stands for: a number, a boolean (1/0) or a text that is a number as a whole
// (surrounding blanks allowed, "12", "0.58", "-3", "1e3"). Anything else gives nothing.
std::optional<double> toNumber(const Value& v);

// A value written as text: texts unchanged, numbers in their shortest decimal form
// (2301.0 -> "2301", 0.58 -> "0.58"), booleans "true"/"false", null and others "".
std::string toText(const Value& v);

// Shortest decimal form of a number: whole numbers without a fraction or exponent.
std::string numberText(double n);

// True when the value is absent or null: an empty cell.
bool isEmpty(const Value& v);

// The member `key` of an object, or a null value when `obj` is no object or lacks the key.
const Value& member(const Value& obj, std::string_view key);

// Readers of one member with a default for an empty or unusable cell.
double getNumber(const Value& obj, std::string_view key, double def = 0);
std::int64_t getInt(const Value& obj, std::string_view key, std::int64_t def = 0);
std::string getString(const Value& obj, std::string_view key, std::string_view def = "");
bool getBool(const Value& obj, std::string_view key, bool def = false);

// True when `obj` is an object holding a non-null member `key`.
bool has(const Value& obj, std::string_view key);

}  // namespace engine::json
