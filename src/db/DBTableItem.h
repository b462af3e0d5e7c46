// DBTableItem: the player's item stacks (`BagItem`) in the local store, keyed by the server's
// stack id. Reply entries come as {dbId, itemId, count, property or its fields flat}; a count of
// 0 (number or text) means the stack is gone.
#pragma once

#include "engine/platform/JsonFwd.h"

class DBTableItem {
 public:
  using Value = engine::json::Value;

  // Every stack, each joined with its item row (name, item_type, quality, effecttype); a list.
  static Value getData(const Value& userId);
  // Stacks matching {itemid = n} or {dbid = n}: empty record, the record, or a list.
  static Value getData(const Value& userId, const Value& condition);
  // How many of an item the player owns: the counts of all its stacks; 0 without a stack.
  static double ownedCount(const Value& userId, const Value& itemId);
  // Every stack of the player whose database is open, as a list.
  static Value getDataByID();
  // Stores a stack from a reply entry (replacing a stack with the same id). An entry whose count
  // no stack can have (negative, a fraction, beyond ValueBounds::kCount) is left out and printed;
  // that is no failure of the store. `updateCount` leaves the stack as it is for such an entry
  // (and gives true likewise).
  static bool insertData(const Value& userId, const Value& entry);
  // Sets the stack's count from the entry; creates the stack when it is not stored and the entry
  // names its item (an entry without an item id creates nothing); a count of 0 removes it; an
  // entry without a count changes nothing.
  static bool updateCount(const Value& userId, const Value& entry, const Value& dbid);
  // Removes a stack; an id not stored changes nothing.
  static bool deleteData(const Value& userId, const Value& dbid);
  // Applies a reply's item list entry by entry (count 0 deletes).
  static void applyReplyItems(const Value& userId, const Value& items);
  // Stores whole reply entries in one transaction, each replacing the stack of its id; an entry
  // with a count of 0 removes its stack.
  static bool replaceStacks(const Value& userId, const Value& items);
  // The whole bag as the login sends it: every stored stack is dropped and the entries with a
  // count above 0 are stored, in one transaction (nothing changes when it fails).
  static bool replaceBag(const Value& userId, const Value& items);

  // The stored form of a reply entry.
  static Value storedForm(const Value& entry);
};
