/*
 * Turns stored hero, item and equipment records and the catalogue rows into lists, maps and
 * answers for a screen, as free functions that keep no state between calls. Fields that are
 * missing or not numeric are read as 0 or a stated fallback instead of failing. Items must pass
 * through buildItemsData first, because slotCandidates reads the `level`, `quality` and
 * `equipment` it fills in, and isBetterItem in turn relies on the order slotCandidates gives.
 * Catalogue rows are looked up by text key, the shape keyedBy produces. The two prompt functions
 * take their costs from EquipRules and only compare them with the gold and the owned counts.
 */
#include "src/layer/herolayer/HeroInfoRecords.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/platform/Json.h"
#include "src/data/EquipRules.h"

namespace json = engine::json;

namespace heroInfo {

namespace {

// Stands in on both sides of the subtraction in shenqiName, so when the first row has no `_type`
// either, the difference is 0 and the art number is 1.
constexpr int kLowestWarSpiritKind = 30;

double numberOf(const Value& record, std::string_view key) {
  return json::toNumber(json::member(record, key)).value_or(0);
}

long long heroIdOf(const Value& record) {
  return json::toInteger<long long>(json::member(record, "heroid")).value_or(0);
}

// Gives a reference into `rows`, or to one static null value for an empty key, so the result must
// not outlive `rows`.
const Value& rowOf(const Value& rows, const Value& key) {
  static const Value kNone;
  if (json::isEmpty(key)) return kNone;
  return json::member(rows, json::toText(key));
}

// Returns by value because callers pass fallbacks such as 0, which become temporaries that a
// returned reference would outlive.
Value cellOr(const Value& row, std::string_view column, const Value& fallback) {
  const Value& cell = json::member(row, column);
  return json::isEmpty(cell) ? fallback : cell;
}

}  // namespace

// The result views the static table and not the argument, so it stays valid after the caller's
// string is gone.
std::string_view tabKeyOf(std::string_view key) {
  for (const auto& tab : kTabs) {
    if (tab.key == key) return tab.key;
  }
  return kDefaultTab;
}

std::string stateOf(std::string_view key) { return std::string(key) + "_layer"; }

std::string functionButtonImage(std::string_view art, std::string_view state) {
  return "res/plugin/hero/hero" + std::string(art) + "_" + std::string(state) + ".png";
}

Value asList(const Value& storeResult) {
  if (storeResult.is_array()) return storeResult;
  // An empty object falls through to the empty list, so callers can loop over the result without a
  // check.
  if (storeResult.is_object() && !storeResult.empty()) return Value::array({storeResult});
  return Value::array();
}

Value equipmentsOf(const Value& worn, long long heroId) {
  Value list = Value::array();
  for (const auto& piece : asList(worn)) {
    if (heroIdOf(piece) == heroId) list.push_back(piece);
  }
  return list;
}

Value orderedHeroList(const Value& heroesById, const Value& worn) {
  Value list = Value::array();
  if (!heroesById.is_object()) return list;
  for (const auto& [key, hero] : heroesById.items()) {
    // Works on a copy, so the caller's hero map does not gain the `equipments` field.
    Value record = hero;
    record["equipments"] = equipmentsOf(worn, heroIdOf(hero));
    list.push_back(std::move(record));
  }
  if (list.size() > 1) {
    // For example level 30 with 5 experience comes before level 30 with 2, and both come before
    // level 29 with 900. The id settles full ties, so the order does not depend on how the store
    // listed the heroes.
    std::stable_sort(list.begin(), list.end(), [](const Value& a, const Value& b) {
      const double la = numberOf(a, "level"), lb = numberOf(b, "level");
      if (la != lb) return la > lb;
      const double ea = numberOf(a, "curexp"), eb = numberOf(b, "curexp");
      if (ea != eb) return ea > eb;
      return heroIdOf(a) < heroIdOf(b);
    });
  }
  return list;
}

int positionOfHero(const Value& heroes, long long heroId) {
  if (!heroes.is_array()) return 0;
  for (std::size_t i = 0; i < heroes.size(); ++i) {
    if (heroIdOf(heroes[i]) == heroId) return static_cast<int>(i) + 1;
  }
  return 0;
}

int firstHeroPosition(const Value& heroes, std::optional<int> dataNumber, const Value& heroId) {
  const int count = heroes.is_array() ? static_cast<int>(heroes.size()) : 0;
  if (count == 0) return 0;
  // In a list of 4, position 9 gives 4 and position 0 gives 1. The early return for an empty list
  // guarantees the upper bound is at least 1, which clamp requires.
  if (dataNumber) return std::clamp(*dataNumber, 1, count);
  if (auto id = json::toInteger<long long>(heroId)) {
    if (int at = positionOfHero(heroes, *id)) return at;
  }
  return 1;
}

Value buildItemsData(Value& items, const Value& itemRows, const Value& equipRows) {
  Value map = Value::object();
  if (!items.is_array()) return map;
  // A new dbid goes straight to the end of the object's storage (looking each one up would cost
  // the square of a large bag); only a dbid met again replaces its entry.
  auto& members = static_cast<std::vector<std::pair<const std::string, Value>>&>(
      map.get_ref<Value::object_t&>());
  members.reserve(items.size());
  std::unordered_set<std::string> seen;
  for (auto& item : items) {
    if (!item.is_object()) continue;
    // This reference points into the item, whose members may move when fields are added below.
    // Both rows are therefore looked up before the first write, and `dbid` is fetched only after
    // the last one.
    const Value& itemId = json::member(item, "itemid");
    const Value& row = rowOf(itemRows, itemId);
    const Value& equip = rowOf(equipRows, itemId);
    // This is the hero level the item asks for, which slotCandidates compares with the hero's; it
    // replaces any `level` the stack was stored with.
    item["level"] = cellOr(row, "levelfloor", 0);
    item["resourceid"] = cellOr(row, "resourceid", 0);
    // A stack stored without its quality has its catalogue rank.
    if (json::isEmpty(json::member(item, "quality"))) item["quality"] = cellOr(row, "rank", 0);
    item["equipment"] = {{"herotype", cellOr(equip, "herotype", 1)},
                         {"equippos", cellOr(equip, "equippos", 0)}};
    const Value& dbid = json::member(item, "dbid");
    // A stack without a dbid still gets its added fields in `items` but has no entry in the map.
    if (json::isEmpty(dbid)) continue;
    std::string key = json::toText(dbid);
    // `key` is moved only in the branch for a new dbid; a repeated one keeps its first place in
    // the order but takes the later stack's data.
    if (seen.insert(key).second) {
      members.emplace_back(std::move(key), item);
    } else {
      map[key] = item;
    }
  }
  return map;
}

void addEquipedFields(Value& worn, const Value& itemRows, const Value& equipRows) {
  if (!worn.is_array()) return;
  for (auto& piece : worn) {
    if (!piece.is_object()) continue;
    // A copy: the fields added below may move the piece's members.
    const Value itemId = json::member(piece, "itemid");
    const Value& row = rowOf(itemRows, itemId);
    piece["level"] = cellOr(row, "levelfloor", 0);
    piece["name"] = cellOr(row, "name", 0);
    piece["resourceid"] = cellOr(row, "resourceid", 0);
    piece["herotype"] = cellOr(rowOf(equipRows, itemId), "herotype", 1);
  }
}

int expPercent(const Value& curexp, const Value& maxexp) {
  auto cur = json::toNumber(curexp);
  auto max = json::toNumber(maxexp);
  if (!cur || !max || !std::isfinite(*cur) || !std::isfinite(*max) || *max <= 0) return 0;
  // Rounding up makes 1 of 1000 show as 1, and 999 of 1000 already as 100. Clamping before the
  // cast keeps a huge ratio from overflowing the int and turns negative experience into 0.
  return static_cast<int>(std::clamp(std::ceil(100 * *cur / *max), 0.0, 100.0));
}

std::string shenqiName(const Value& artifact, const Value& godBeastRows) {
  const long long templateId =
      json::toInteger<long long>(json::member(artifact, "templateId")).value_or(0);
  if (templateId < 1 || !godBeastRows.is_array() || godBeastRows.empty()) return "Shenqi";
  auto kindOf = [](const Value& row) {
    return json::toInteger<long long>(json::member(row, "_type")).value_or(kLowestWarSpiritKind);
  };
  // The first row's kind is the base for counting, and templates are 1-based positions in the
  // rows. With a first `_type` of 30, a template whose row has 32 gives 32 - 30 + 1, so
  // "Shenqi_3"; a kind below the first is raised to 1.
  const long long lowest = kindOf(godBeastRows[0]);
  const auto at = static_cast<std::size_t>(templateId - 1);
  const long long kind = at < godBeastRows.size() ? kindOf(godBeastRows[at]) : kLowestWarSpiritKind;
  const long long n = std::max<long long>(1, kind - lowest + 1);
  return "Shenqi_" + std::to_string(n);
}

bool holdsHeroType(const Value& heroTypes, int heroType) {
  // The bare list is wrapped in a one-field record because wearerTypes takes an equipment row.
  for (int type : EquipRules::wearerTypes(Value{{"herotype", heroTypes}})) {
    if (type == heroType) return true;
  }
  return false;
}

Value slotCandidates(const Value& itemsData, int slot, int heroType, int heroLevel) {
  Value list = Value::array();
  if (!itemsData.is_object()) return list;
  for (const auto& [key, item] : itemsData.items()) {
    const Value& equipment = json::member(item, "equipment");
    if (json::getInteger<int>(equipment, "equippos") != slot) continue;
    if (!holdsHeroType(json::member(equipment, "herotype"), heroType)) continue;
    Value candidate = item;
    candidate["equipState"] = heroLevel >= json::getNumber(item, "level") ? 1 : 0;
    list.push_back(std::move(candidate));
  }
  std::stable_sort(list.begin(), list.end(), [](const Value& a, const Value& b) {
    // A wearable item of quality 2 scores 102 and so precedes an unwearable one of quality 5,
    // which scores 5. This grouping holds while qualities differ by less than 100.
    const double ka = numberOf(a, "equipState") * 100 + numberOf(a, "quality");
    const double kb = numberOf(b, "equipState") * 100 + numberOf(b, "quality");
    if (ka != kb) return ka > kb;
    return numberOf(a, "power") > numberOf(b, "power");
  });
  return list;
}

bool isBetterItem(const Value& worn, const Value& candidates) {
  if (!candidates.is_array() || candidates.empty()) return false;
  const Value& best = candidates[0];
  if (json::getInteger<int>(best, "equipState") != 1) return false;
  for (const auto& candidate : candidates) {
    // Wearable candidates come first in the sorted list, so the first unwearable one ends the
    // search. Against a worn piece of quality 3 and power 500, quality 3 with power 520 wins,
    // while quality 2 with power 900 does not. An empty worn record counts as 0 for both.
    if (json::getInteger<int>(candidate, "equipState") != 1) break;
    const double q = numberOf(candidate, "quality"), wq = numberOf(worn, "quality");
    if (q > wq || (q == wq && numberOf(candidate, "power") > numberOf(worn, "power"))) return true;
  }
  return false;
}

StrengthReadiness strongerReadiness(StrengthReadiness a, StrengthReadiness b) {
  // Compares by enumerator position, so reordering StrengthReadiness would change the answer;
  // NoItem against NoCoin gives NoCoin.
  return static_cast<int>(a) >= static_cast<int>(b) ? a : b;
}

StrengthPrompt strengthPrompt(const Value& worn, const Value& upRows, int playerLevel, double gold,
                              const std::map<long long, double>& owned) {
  const int level = json::getInteger<int>(worn, "strengLevel");
  if (level >= playerLevel) return {};
  // Rows are keyed by the level being reached: a piece at level 4 reads row "5".
  const Value& row = json::member(upRows, std::to_string(level + 1));
  if (!row.is_object() || row.empty()) return {};  // the table ends here: nothing to say
  const auto cost =
      EquipRules::strengthenCost(row, json::getInteger<int>(worn, "quality"), level, playerLevel);
  // Gold is checked before material, so a player short of both is told NoCoin. Gold exactly equal
  // to the cost is enough.
  if (!cost || cost->gold > gold) return {false, StrengthReadiness::NoCoin};
  // A level that needs no material is ready here, without a look at the owned counts.
  if (cost->itemCount < 1) return {true, StrengthReadiness::Yes};
  auto it = owned.find(cost->itemId);
  const double have = it == owned.end() ? 0 : it->second;
  if (have >= cost->itemCount) return {true, StrengthReadiness::Yes};
  return {false, StrengthReadiness::NoItem};
}

bool advancePrompt(const Value& worn, const Value& equipRow, const Value& advanceRows,
                   double gold, const std::map<long long, double>& owned, bool advancingOpen) {
  if (!advancingOpen) return false;
  const int stage = json::getInteger<int>(worn, "phaseLevel");
  // As with strengthening, the row is that of the next stage: `phaseLevel` 2 reads row "3".
  const Value& row = json::member(advanceRows, std::to_string(stage + 1));
  const auto cost =
      EquipRules::advanceCost(row, equipRow, json::getInteger<int>(worn, "quality"), stage, 1);
  // Unlike strengthPrompt, a cost that names no material counts as not possible instead of free.
  if (!cost || cost->itemId < 1 || cost->itemCount < 1 || gold < cost->gold) return false;
  auto it = owned.find(cost->itemId);
  return it != owned.end() && it->second >= cost->itemCount;
}

Value keyedBy(const Value& rows, std::string_view column) {
  Value map = Value::object();
  if (!rows.is_array()) return map;
  for (const auto& row : rows) {
    const Value& key = json::member(row, column);
    if (!json::isEmpty(key)) map[json::toText(key)] = row;
  }
  return map;
}

}  // namespace heroInfo
