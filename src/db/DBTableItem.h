// DBTableItem: the player's item stacks (`BagItem`) in the local store, keyed by the server's
// stack id. Reply entries come as {dbId, itemId, count, property or its fields flat}; a count of
// 0 (number or text) means the stack is gone.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/platform/JsonFwd.h"

class DBTableItem {
 public:
  using Value = engine::json::Value;

  // What the bag holds of one item: its stacks and their units summed.
  struct Holding {
    std::int64_t itemid = 0;
    std::int64_t stacks = 0;
    std::int64_t units = 0;
    bool operator==(const Holding&) const = default;
  };
  // One stack's item and count, and its place among the stacks of its item (from 0, in stored
  // order: by dbid).
  struct Place {
    std::int64_t itemid = 0;
    std::int64_t count = 0;
    std::int64_t index = 0;
    bool operator==(const Place&) const = default;
  };

  // The open player's holdings, one per item id in ascending order, read from the store's index
  // (no stack record is read): the time of a pass over the index, the memory of one entry per
  // item id. Empty with no database open.
  static std::vector<Holding> holdings();
  // The units of each item held, by item id.
  static std::map<std::int64_t, std::int64_t> unitsByItem();
  // The units held of one item (0 when none).
  static std::int64_t unitsOf(std::int64_t itemId);
  // A stored stack's item and count (index 0); nothing when it is not stored.
  static std::optional<Place> stackOf(const Value& dbid);
  // Where a stack stands; nothing when it is not stored.
  static std::optional<Place> placeOf(const Value& dbid);
  // At most `limit` records of one item's stacks in the order its pieces are offered: quality
  // (the stack's, else `rank`, the catalogue's) and then power, both descending, then dbid.
  static std::vector<Value> bestStacksOf(std::int64_t itemId, double rank, std::int64_t limit);
  // At most `limit` records of one item's stacks in stored order, from its `offset`-th.
  static std::vector<Value> stacksOf(std::int64_t itemId, std::int64_t offset, std::int64_t limit);

  // Every stack, each joined with its item row (name, item_type, quality, effecttype); a list.
  // It reads every stack's record: screens over the bag use the holdings and the stacks in view.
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
  // What a reply entry of count 0, or without a count, does to its stack.
  enum class EmptyEntry { Deletes, Skipped };
  // Applies a reply's item list entry by entry, in one transaction: each entry with a count other
  // than 0 through updateCount (so an entry without an item id sets the count of a stack already
  // stored), each of count 0 or without a count as `empty` says. Entries without a dbId are
  // skipped.
  static void applyReplyItems(const Value& userId, const Value& items,
                              EmptyEntry empty = EmptyEntry::Deletes);
  // Stores whole reply entries in one transaction, each replacing the stack of its id; an entry
  // with a count of 0 removes its stack.
  static bool replaceStacks(const Value& userId, const Value& items);
  // The whole bag as the login sends it: every stored stack is dropped and the entries with a
  // count above 0 are stored, in one transaction (nothing changes when it fails).
  static bool replaceBag(const Value& userId, const Value& items);

  // The stored form of a reply entry.
  static Value storedForm(const Value& entry);
};
