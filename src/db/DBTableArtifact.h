// DBTableArtifact: the player's war spirits (`ArtifactRecord`) in the local store, keyed by
// `godid`, each with the hero it is bound to (`petId`, none when unbound).
#pragma once

#include "engine/platform/JsonFwd.h"

// The table name the access point of gameData knows the war spirits by.
inline constexpr const char* DB_TABLE_NAME_ARTIFACT = "artifact";

class DBTableArtifact {
 public:
  using Value = engine::json::Value;

  // Every war spirit of the player, as a list.
  static Value getData(const Value& userId);
  // The war spirit bound to a hero, or an empty record (no templateId) when none.
  static Value getDataByHeroid(const Value& heroId);
  // Stores or updates one entry of a reply's `gods` list (for the open player's database).
  static bool analysDataAndUpdate(const Value& entry);
};
