/*
 * Turns loosely shaped records into the values the item and hero tables store. Lookups try one
 * place first and fall back to a second when json::isEmpty holds for the first, and absent fields
 * end as defaults or as NULL.
 */
#include "src/db/StoredFields.h"

#include <cstdio>

#include "engine/platform/Json.h"
#include "src/data/ValueBounds.h"

namespace json = engine::json;
using Value = engine::json::Value;

// Returns a reference that can point into `entry`, so the entry must outlive the result.
const Value& either(const Value& entry, const char* stored, const char* reply) {
  const Value& a = json::member(entry, stored);
  return json::isEmpty(a) ? json::member(entry, reply) : a;
}

namespace {
// The flat field wins: with strengLevel 5 on the entry and 3 in `property`, 5 is taken.
const Value& propertyField(const Value& entry, const char* name) {
  const Value& flat = json::member(entry, name);
  return json::isEmpty(flat) ? json::member(json::member(entry, "property"), name) : flat;
}
}  // namespace

void copyEnhancement(const Value& entry, Value& out) {
  out["baseProperty"] = json::toText(propertyField(entry, "baseProperty"));
  out["strengLevel"] = LocalStore::numberValue(propertyField(entry, "strengLevel"));
  out["phaseProperty"] = json::toText(propertyField(entry, "phaseProperty"));
  out["phaseLevel"] = LocalStore::numberValue(propertyField(entry, "phaseLevel"));
}

std::optional<LocalStore::Bind> heroCondition(const Value& condition) {
  // The size test also refuses a condition with an extra field beside heroid, rather than ignoring
  // that field and matching too much.
  if (!condition.is_object() || condition.size() != 1 || !condition.contains("heroid")) {
    std::printf("local store: heroes are looked up by heroid only\n");
    return std::nullopt;
  }
  return LocalStore::bindOf(condition["heroid"]);
}

StackColumns StackColumns::of(const Value& record) {
  StackColumns columns;
  const Value& count = json::member(record, "count");
  // Absent and unreadable counts stay apart: a record without a count gives 0, one that kCount
  // refuses gives nothing.
  columns.count = json::isEmpty(count) ? std::optional<std::int64_t>(0) : ValueBounds::kCount.read(count);
  columns.quality = json::toNumber(json::member(record, "quality"));
  columns.power = json::toNumber(json::member(record, "power")).value_or(0);
  return columns;
}

LocalStore::Bind StackColumns::qualityBind() const {
  // A quality of 0 is still a value and binds as 0; only a missing one binds NULL.
  if (!quality) return nullptr;
  return *quality;
}
