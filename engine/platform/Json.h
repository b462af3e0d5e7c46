// JSON for outside data (server replies, table rows, pushed records): ordered values that keep
// their key order, and small readers that apply the caller's default and accept numeric texts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/JsonValue.h"

namespace engine::json {

// The deepest nesting of lists and objects a text from outside may have. No reply, push, table
// or descriptor comes near it; anything deeper is refused like a text that is no JSON, so no
// reader or copy of a parsed value ever recurses deeper than this.
inline constexpr std::size_t kMaxDepth = 64;

// Parses a text from outside; a malformed text, or one nested deeper than `kMaxDepth`, gives
// nothing (never throws).
std::optional<Value> parse(std::string_view text);

// True when no list or object in `text` lies deeper than `maxDepth` (brackets inside strings do
// not count). Says nothing about whether the text is well-formed.
bool nestingWithin(std::string_view text, std::size_t maxDepth = kMaxDepth);

// The entries of the longest list in `text` (0 without lists), counted by its commas without
// building a value, strings skipped: a reply may be refused by the length of its lists before
// it is decoded. The count stops where the text nests deeper than `kMaxDepth` (so it needs no
// memory of its own); the lists opened before then count as far as they got. Says nothing about
// whether the text is well-formed.
std::size_t longestList(std::string_view text);

// The number a value stands for: a number, a boolean (1/0) or a text that is a number as a whole
// (surrounding blanks allowed, "12", "0.58", "-3", "1e3"). Anything else, and a number too
// large for a double, gives nothing.
std::optional<double> toNumber(const Value& v);

// The one bounded reader of whole numbers from outside: the whole part of `n` (the fraction
// dropped) as a T, or nothing when `n` is NaN, infinite or its whole part lies outside T's range.
// Defined for the standard integer types.
template <typename T>
std::optional<T> toInteger(double n);

// The same for a value as `toNumber` reads it; integers written without a fraction are taken
// exactly, so 9007199254740993 stays itself and 18446744073709551615 is no std::int64_t.
template <typename T>
std::optional<T> toInteger(const Value& v);

// The same within the closed range [low, high], for a value that must be a whole number of a
// kind (a level, a count, a price): nothing for a fraction, for a boolean, for a number outside
// the range and for anything `toInteger` refuses.
template <typename T>
std::optional<T> toInteger(const Value& v, T low, T high);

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
// The member as a whole number of type T; `def` when it is empty, no number or outside T's range.
template <typename T>
T getInteger(const Value& obj, std::string_view key, T def = 0);
// The member within [low, high] as `toInteger` with a range reads it; `def` otherwise.
template <typename T>
T getInteger(const Value& obj, std::string_view key, T def, T low, T high);
std::string getString(const Value& obj, std::string_view key, std::string_view def = "");
bool getBool(const Value& obj, std::string_view key, bool def = false);

// True when `obj` is an object holding a non-null member `key`.
bool has(const Value& obj, std::string_view key);

}  // namespace engine::json
