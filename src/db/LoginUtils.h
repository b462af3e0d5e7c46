// LoginUtils: stores heroes received whole from the server (the starter pick, login data)
// together with the items they wear.
#pragma once

#include "engine/platform/JsonFwd.h"

class LoginUtils {
 public:
  using Value = engine::json::Value;

  // Stores each hero entry (reply form, `id` and `starLevel` at least) for the logged-in player.
  // An entry that carries its worn items (`petItems` or `items`) replaces that hero's worn items
  // by them; an entry without such a list leaves them as stored. A single record counts as a
  // one-entry list.
  static void UpdateHerosAndEquipmentsData(const Value& heroes);
};
