// Field helpers shared by the local store's tables: reading a cell under its stored or reply
// name, copying the four enhancement fields of an item from a reply entry, and the columns a
// stack's record fills.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/platform/JsonFwd.h"
#include "src/db/LocalStore.h"

// A cell under its stored name, else under its reply name.
const engine::json::Value& either(const engine::json::Value& entry, const char* stored,
                                  const char* reply);

// Sets baseProperty, strengLevel, phaseProperty and phaseLevel of `out` from the entry's flat
// fields or its `property` record ("" and 0 when absent).
void copyEnhancement(const engine::json::Value& entry, engine::json::Value& out);

// The bound hero id of a condition {heroid = id}; nothing (and a printed line) otherwise.
std::optional<LocalStore::Bind> heroCondition(const engine::json::Value& condition);

// What a stack's record puts in the item table's columns beside it, read the one way for every
// write of a stack: a reply entry stored, and each record of a first-version store when its
// columns are added. The count is a whole number within ValueBounds::kCount (an absent count is
// 0), the quality a number (none when absent or no number: the catalogue's rank stands), the
// power a number (else 0).
struct StackColumns {
  std::optional<std::int64_t> count;  // nothing: set, but no count a stack can have
  std::optional<double> quality;
  double power = 0;

  static StackColumns of(const engine::json::Value& record);
  // The quality as a statement binds it (NULL when none).
  LocalStore::Bind qualityBind() const;
};
