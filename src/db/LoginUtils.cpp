/*
 * Replaces the player's stored copies with the lists of a server reply. StoreLoginRecord opens the
 * player's database, empties the copies and then runs the other methods inside one Together, so
 * the clearing and the refilling are committed as one. The hero step also works by itself, opening
 * the database first.
 */
#include "src/db/LoginUtils.h"

#include "engine/platform/Json.h"
#include "src/data/GameUser.h"
#include "src/db/CopiesData.h"
#include "src/db/DBTableArtifact.h"
#include "src/db/DBTableEquipment.h"
#include "src/db/DBTableHero.h"
#include "src/db/DBTableItem.h"
#include "src/db/LocalStore.h"
#include "src/init/GameConstants.h"

namespace json = engine::json;
using Value = engine::json::Value;

void LoginUtils::UpdateHerosAndEquipmentsData(const Value& heroes) {
  Value list = heroes.is_object() ? Value::array({heroes}) : heroes;
  if (!list.is_array()) return;
  Value userId = gameUser().getUserId();
  if (!LocalStore::getInstance().use(userId)) return;
  // Must follow use(): a Together made while no database is open does nothing.
  LocalStore::Together oneCommit;  // the heroes and what they wear, stored together
  DBTableHero::saveHeroes(userId, list);
  for (const auto& entry : list) {
    // When `petItems` is found, `items` is not looked at, even if `petItems` turns out to be no
    // list.
    const Value& worn =
        json::has(entry, "petItems") ? entry["petItems"] : json::member(entry, "items");
    // Only a missing or malformed list keeps the stored items; an empty list still goes to
    // replaceHeroItems.
    if (!worn.is_array()) continue;
    Value heroId = DBTableHero::storedForm(entry)["heroid"];
    if (heroId == 0) continue;
    DBTableEquipment::replaceHeroItems(userId, heroId, worn);
  }
}

void LoginUtils::UpdateBagData(const Value& items) {
  if (items.is_array()) DBTableItem::replaceBag(gameUser().getUserId(), items);
}

void LoginUtils::UpdateArtifactData(const Value& gods) {
  if (!gods.is_array()) return;
  LocalStore::Together oneCommit;
  for (const auto& entry : gods) {
    if (entry.is_object()) DBTableArtifact::analysDataAndUpdate(entry);
  }
}

void LoginUtils::UpdateStageRecords(const Value& normal, const Value& elite) {
  LocalStore::Together oneCommit;
  CopiesData::storeWins(ChapterType::Normal, normal);
  CopiesData::storeWins(ChapterType::ELite, elite);
}

void LoginUtils::StoreLoginRecord(const Value& record) {
  auto& store = LocalStore::getInstance();
  if (!store.use(gameUser().getUserId())) return;
  LocalStore::Together oneCommit;
  // A failed clearing changes nothing, so leaving here avoids mixing new records into the old
  // copies.
  if (!store.clearServerCopies()) return;
  const Value& pets = json::member(record, "pets");
  if (pets.is_array() && !pets.empty()) UpdateHerosAndEquipmentsData(pets);
  UpdateBagData(json::member(record, "items"));
  UpdateArtifactData(json::member(record, "gods"));
  UpdateStageRecords(json::member(record, "stageRecords"),
                     json::member(record, "eliteStageRecords"));
}
