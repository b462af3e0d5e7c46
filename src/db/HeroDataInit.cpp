/*
 * Builds display records by laying a stored hero from DBTableHero over its static row and filling
 * the gaps with defaults.
 */
#include "src/db/HeroDataInit.h"

#include "engine/platform/Json.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/db/DBTableHero.h"

namespace json = engine::json;
using Value = engine::json::Value;

Value HeroDataInit::displayRecord(const Value& stored) {
  Value record =
      gameData().getRowByPrimaryKey("HeroFoundationList", json::getString(stored, "heroid"));
  if (!record.is_object()) record = Value::object();
  // The stored fields go on second, so the hero's own values win over the static row's.
  for (auto it = stored.begin(); it != stored.end(); ++it) record[it.key()] = it.value();
  for (const char* key :
       {"heroid", "level", "curexp", "maxexp", "star", "rank", "advance", "power", "type"}) {
    // Defaults come last and fill only what neither source gave.
    if (json::isEmpty(json::member(record, key))) record[key] = 0;
  }
  if (json::isEmpty(json::member(record, "name"))) record["name"] = "";
  return record;
}

Value HeroDataInit::InitHeroDataAllOwnHero() {
  Value map = Value::object();
  Value heroes = DBTableHero::getData(gameUser().getUserId());
  for (const auto& hero : heroes) map[json::getString(hero, "heroid")] = displayRecord(hero);
  return map;
}

Value HeroDataInit::InitHeroDataSelectHero(const Value& heroId) {
  Value stored = DBTableHero::getDataByID(heroId);
  // displayRecord fills in defaults even for an empty input, so a hero not owned has to be caught
  // before it.
  if (stored.empty()) return Value::object();
  return displayRecord(stored);
}
