// DBUpdateFunc: applies one player value update to the stored player data ("userdata") of the
// local store and to the player record, with the record's events.
#pragma once

#include <string_view>

#include "engine/platform/JsonFwd.h"

class DBUpdateFunc {
 public:
  using Value = engine::json::Value;

  // `table` must be "userdata"; the value is kept under the code's text in the stored player
  // data, then applied exactly as updateDataById of gameUser applies it.
  static void UpdateProperty(std::string_view table, const Value& code, const Value& value);
  // A reply's whole list of "code,value" entries, in order, as UpdateProperty applies each: the
  // stored player data is read and written once, and the events the entries raise are delivered
  // once, after the last. Entries that are no "code,value" are skipped.
  static void UpdateProperties(std::string_view table, const Value& list);
  // The stored player data of the open database (an empty record when none).
  static Value getUserData();
};
