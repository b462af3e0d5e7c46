// Field helpers shared by the local store's tables: reading a cell under its stored or reply
// name, and copying the four enhancement fields of an item from a reply entry.
#pragma once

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
