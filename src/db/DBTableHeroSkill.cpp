/*
 * Keeps one skill record per hero and fills it from the level text of a reply. `saveFromReply`
 * takes the text, `readLevels` checks it, and `saveData` writes the levels as one field per slot,
 * named by the slot plus "lv", the same name `levelOf` reads back.
 */
#include "src/db/DBTableHeroSkill.h"

#include <cstdio>
#include <string>

#include "engine/platform/Json.h"
#include "src/data/IdList.h"
#include "src/data/SkillLevelList.h"
#include "src/db/LocalStore.h"
#include "src/db/StoredFields.h"
#include "src/network/http/HttpEndpoints.h"

namespace json = engine::json;
using Value = engine::json::Value;

Value DBTableHeroSkill::getData(const Value& userId, const Value& condition) {
  auto& store = LocalStore::getInstance();
  auto hero = heroCondition(condition);
  if (!hero || !store.use(userId)) return Value::object();
  auto found = store.queryRecords("SELECT data FROM heroskill WHERE heroid = ?", {*hero});
  return found.empty() ? Value::object() : found.front();
}

bool DBTableHeroSkill::saveData(const Value& userId, const Value& heroId, const Value& record) {
  auto& store = LocalStore::getInstance();
  if (!record.is_object() || !store.use(userId)) return false;
  // Replaces the hero's whole record; fields missing from the new one are gone.
  return store.exec("INSERT OR REPLACE INTO heroskill (heroid, data) VALUES (?, ?)",
                    {LocalStore::bindOf(heroId), record.dump()});
}

std::optional<int> DBTableHeroSkill::levelOf(const Value& record, std::string_view slot) {
  return json::toInteger<int>(json::member(record, std::string(slot) + "lv"), 0, kMaxLevel);
}

std::optional<std::array<int, 6>> DBTableHeroSkill::readLevels(const Value& text) {
  if (!text.is_string()) return std::nullopt;
  auto entries = IdList::splitText(text.get<std::string>(), '#');
  std::array<int, 6> levels{};
  // "1#2#3#4#5#6" has the six entries needed; five or seven give nothing.
  if (entries.size() != levels.size()) return std::nullopt;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    auto level = json::toInteger<int>(Value(entries[i]));
    // One bad level refuses the whole text, so a partly read set is never returned.
    if (!level || *level < 0 || *level > kMaxLevel) return std::nullopt;
    levels[i] = *level;
  }
  return levels;
}

bool DBTableHeroSkill::saveFromReply(const Value& userId, const Value& heroId, const Value& holder) {
  const Value& text = json::member(holder, HttpEndpoints::kHeroSkillLevels);
  // Leaves before any write, so a reply without levels keeps the stored record.
  if (json::isEmpty(text)) return false;
  auto levels = readLevels(text);
  if (!levels) {
    std::printf("local store: hero %s: skill levels are no six levels of 0 to %d, not stored\n",
                json::toText(heroId).c_str(), kMaxLevel);
    return false;
  }
  Value record = Value::object();
  for (std::size_t i = 0; i < levels->size(); ++i) {
    // Levels are matched by position: the first number goes to the first entry of `kSlots`.
    record[std::string(SkillLevelList::kSlots[i]) + "lv"] = (*levels)[i];
  }
  return saveData(userId, heroId, record);
}
