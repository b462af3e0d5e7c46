// LoginUtils: stores what the server sends whole (the starter pick, the login record): heroes
// together with the items they wear, the bag, the war spirits and the stages won with their
// stars.
#pragma once

#include "engine/platform/JsonFwd.h"

class LoginUtils {
 public:
  using Value = engine::json::Value;

  // The login record is the truth of what the player owns: the stored copies of an earlier run
  // are dropped (LocalStore::clearServerCopies), then the record's heroes (`pets`) with what they
  // wear, bag (`items`), war spirits (`gods`) and stages won (`stageRecords`,
  // `eliteStageRecords`) are stored, all in one transaction. A record without a list stores none
  // of that kind. Nothing happens when the player's database cannot be opened.
  static void StoreLoginRecord(const Value& record);
  // Stores each hero entry (reply form, `id` and `starLevel` at least) for the logged-in player.
  // An entry that carries its worn items (`petItems` or `items`) replaces that hero's worn items
  // by them; an entry without such a list leaves them as stored. A single record counts as a
  // one-entry list.
  static void UpdateHerosAndEquipmentsData(const Value& heroes);
  // The login record's bag (`items`, every owned stack as `BagItem`s) replaces the stored bag
  // whole; a record without such a list leaves the bag as stored.
  static void UpdateBagData(const Value& items);
  // The login record's war spirits (`gods`, `ArtifactRecord`s), each stored or updated.
  static void UpdateArtifactData(const Value& gods);
  // The login record's stages won (`stageRecords` normal, `eliteStageRecords` elite; each
  // {instancingid, star, surplusCount}) go to the stage store in one pass, as a won battle
  // stores them: records of stages the kind's table does not have are left out.
  static void UpdateStageRecords(const Value& normal, const Value& elite);
};
