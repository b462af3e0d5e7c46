/*
 * Regroups flat table rows into maps keyed by hero id text, skipping rows whose key cells are
 * empty. byHero collects a list for each hero, while advanceSteps holds a single row for each pair
 * of hero and step.
 */
#include "src/data/HeroTableGroups.h"

#include "engine/platform/Json.h"

namespace json = engine::json;

std::map<std::string, json::Value> HeroTableGroups::byHero(const json::Value& rows,
                                                           std::string_view heroColumn) {
  std::map<std::string, json::Value> groups;
  if (!rows.is_array()) return groups;
  for (const auto& row : rows) {
    const json::Value& hero = json::member(row, heroColumn);
    if (json::isEmpty(hero)) continue;
    auto& group = groups[json::toText(hero)];
    // The lookup creates a null value for a hero seen for the first time, which becomes an array
    // before rows are added.
    if (group.is_null()) group = json::Value::array();
    group.push_back(row);
  }
  return groups;
}

std::map<std::string, std::map<std::string, json::Value>> HeroTableGroups::advanceSteps(
    const json::Value& rows) {
  std::map<std::string, std::map<std::string, json::Value>> steps;
  if (!rows.is_array()) return steps;
  for (const auto& row : rows) {
    const json::Value& hero = json::member(row, "heroid");
    const json::Value& step = json::member(row, "rank");
    if (json::isEmpty(hero) || json::isEmpty(step)) continue;
    // A later row with the same hero and step replaces the earlier one.
    steps[json::toText(hero)][json::toText(step)] = row;
  }
  return steps;
}
